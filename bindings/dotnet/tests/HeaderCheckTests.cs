// Checks the built binding against include/VRDX4.h: every export with its name, calling
// convention, and every argument's C# type (so its size) and direction; the two records; the
// result codes; the buffer lengths the header states. A header change that the binding does not
// follow fails here.
using System;
using System.Collections.Generic;
using System.IO;
using System.Linq;
using System.Reflection;
using System.Runtime.InteropServices;
using System.Text.RegularExpressions;
using Vardo.Vrdx4.Interop;

namespace Vardo.Vrdx4.Tests
{
    static class HeaderCheckTests
    {
        sealed class CParameter
        {
            public bool Const, Pointer;
            public string Type, Name;
        }

        sealed class CFunction
        {
            public string Name;
            public List<CParameter> Parameters;
        }

        // The C types an argument may have, with the C# type that has the same size and signedness.
        static readonly Dictionary<string, Type> Scalars = new Dictionary<string, Type> {
            { "int32_t", typeof(int) }, { "uint32_t", typeof(uint) }, { "uint16_t", typeof(ushort) },
            { "uint8_t", typeof(byte) }, { "double", typeof(double) },
        };
        static readonly Dictionary<string, int> CSizes = new Dictionary<string, int> {
            { "int32_t", 4 }, { "uint32_t", 4 }, { "uint16_t", 2 }, { "uint8_t", 1 }, { "double", 8 }, { "char", 1 },
        };
        static readonly Dictionary<string, Type> Records = new Dictionary<string, Type> {
            { "CalibReference", typeof(CalibReference) }, { "CorrectionReference", typeof(CorrectionReference) },
        };
        // double pointers that address arrays, with the length the binding allocates.
        static readonly Dictionary<string, int> Arrays = new Dictionary<string, int> {
            { "calibValues", NativeLengths.CalibValues }, { "correctionValues", NativeLengths.CorrectionValues },
            { "pointValues", NativeLengths.PointValues },
        };

        static string HeaderPath
        {
            get
            {
                string path = Environment.GetEnvironmentVariable("VRDX4_HEADER");
                if (string.IsNullOrEmpty(path)) throw new AssertionFailed("VRDX4_HEADER must name include/VRDX4.h");
                return path;
            }
        }

        static string StripComments(string text) { return Regex.Replace(text, @"/\*.*?\*/", " ", RegexOptions.Singleline); }

        static List<CFunction> ParseFunctions(string header)
        {
            var functions = new List<CFunction>();
            var declaration = new Regex(@"VRDX4_API\s+int32_t\s+VRDX4_CALL\s+(\w+)\s*\(([^;]*?)\)\s*;", RegexOptions.Singleline);
            foreach (Match match in declaration.Matches(header))
            {
                var function = new CFunction { Name = match.Groups[1].Value, Parameters = new List<CParameter>() };
                string list = Regex.Replace(StripComments(match.Groups[2].Value), @"\s+", " ").Trim();
                if (list != "" && list != "void")
                {
                    foreach (string item in list.Split(','))
                    {
                        Match p = Regex.Match(item.Trim(), @"^(const\s+)?(\w+)\s*(\*?)\s*(\w+)$");
                        Assert.True(p.Success, function.Name + ": cannot read the argument '" + item.Trim() + "'");
                        function.Parameters.Add(new CParameter {
                            Const = p.Groups[1].Success, Type = p.Groups[2].Value, Pointer = p.Groups[3].Value == "*",
                            Name = p.Groups[4].Value,
                        });
                    }
                }
                functions.Add(function);
            }
            return functions;
        }

        static string Describe(CParameter p)
        {
            int size;
            string sized = CSizes.TryGetValue(p.Type, out size) ? string.Format("{0} ({1} bytes)", p.Type, size) : p.Type;
            return (p.Const ? "const " : "") + sized + (p.Pointer ? " *" : "") + " " + p.Name;
        }

        static string Describe(ParameterInfo p)
        {
            Type type = p.ParameterType.IsByRef ? p.ParameterType.GetElementType() : p.ParameterType;
            string size = type.IsArray ? Marshal.SizeOf(type.GetElementType()) + "-byte elements"
                        : type.IsValueType ? Marshal.SizeOf(type) + " bytes" : Marshal.SizeOf(type) + "-byte record";
            string direction = p.ParameterType.IsByRef ? (p.IsOut ? "out " : "ref ")
                             : (p.IsIn ? "[In" + (p.IsOut ? ", Out] " : "] ") : p.IsOut ? "[Out] " : "");
            return string.Format("{0}{1} ({2}) {3}", direction, type.Name, size, p.Name);
        }

        // Why the C# argument does not match the C argument, or null when it does.
        static string Mismatch(CParameter c, ParameterInfo cs)
        {
            Type type = cs.ParameterType;
            if (cs.Name != c.Name) return "its name differs";
            if (!c.Pointer)
            {
                Type expected;
                if (!Scalars.TryGetValue(c.Type, out expected)) return "the header's type has no mapping";
                return type == expected ? null : "a value of " + expected.Name + " is needed";
            }
            bool isIn = cs.IsIn, isOut = cs.IsOut;
            Type expectedBuffer = null;
            if (c.Type == "char") expectedBuffer = typeof(byte[]);
            else if (c.Type == "double" && Arrays.ContainsKey(c.Name)) expectedBuffer = typeof(double[]);
            else if (Records.ContainsKey(c.Type)) expectedBuffer = Records[c.Type];
            if (expectedBuffer != null)
            {
                if (type != expectedBuffer) return "a " + expectedBuffer.Name + " is needed";
                if (c.Const) return isIn && !isOut ? null : "an input needs [In] and no [Out]";
                if (Records.ContainsKey(c.Type)) return isIn && isOut ? null : "a record the library updates needs [In, Out]";
                return isOut && !isIn ? null : "an output buffer needs [Out]";
            }
            Type scalar;
            if (!Scalars.TryGetValue(c.Type, out scalar)) return "the header's type has no mapping";
            if (c.Const) return "a const pointer to one value has no mapping";
            if (type != scalar.MakeByRefType() || !isOut) return "out " + scalar.Name + " is needed";
            return null;
        }

        [Test("header")]
        static void EveryExportIsDeclaredWithTheHeadersArguments()
        {
            string header = File.ReadAllText(HeaderPath);
            var functions = ParseFunctions(header);
            Assert.Equal(Regex.Matches(header, @"VRDX4_API\s+int32_t\s+VRDX4_CALL").Count, functions.Count,
                         "declarations read from the header");
            // The public methods check buffers and call the private imports of the same signature.
            var methods = typeof(NativeMethods).GetMethods(BindingFlags.Public | BindingFlags.Static)
                .ToDictionary(m => m.Name);
            var imports = typeof(NativeMethods).GetNestedType("Imports", BindingFlags.NonPublic)
                .GetMethods(BindingFlags.NonPublic | BindingFlags.Static)
                .Where(m => m.GetCustomAttributes(typeof(DllImportAttribute), false).Length > 0)
                .ToDictionary(m => m.Name);
            var problems = new List<string>();
            foreach (CFunction function in functions)
            {
                MethodInfo method;
                if (!methods.TryGetValue(function.Name, out method))
                {
                    problems.Add(function.Name + ": not declared");
                    continue;
                }
                MethodInfo imported;
                if (!imports.TryGetValue(function.Name, out imported))
                {
                    problems.Add(function.Name + ": not imported");
                    continue;
                }
                var import = (DllImportAttribute)imported.GetCustomAttributes(typeof(DllImportAttribute), false)[0];
                if (import.Value != "libVRDX4") problems.Add(function.Name + ": imported from " + import.Value);
                if (import.EntryPoint != function.Name) problems.Add(function.Name + ": entry point " + import.EntryPoint);
                if (import.CallingConvention != CallingConvention.StdCall)
                    problems.Add(function.Name + ": calling convention " + import.CallingConvention);
                if (!import.ExactSpelling) problems.Add(function.Name + ": ExactSpelling is off");
                if (method.ReturnType != typeof(int)) problems.Add(function.Name + ": returns " + method.ReturnType.Name + ", not int");
                ParameterInfo[] parameters = method.GetParameters();
                if (string.Join(", ", parameters.Select(Describe)) != string.Join(", ", imported.GetParameters().Select(Describe)))
                    problems.Add(function.Name + ": the public method's arguments differ from the import's");
                if (parameters.Length != function.Parameters.Count)
                {
                    problems.Add(string.Format("{0}: {1} arguments, the header has {2}", function.Name,
                                               parameters.Length, function.Parameters.Count));
                    continue;
                }
                for (int i = 0; i < parameters.Length; ++i)
                {
                    string why = Mismatch(function.Parameters[i], parameters[i]);
                    if (why != null)
                    {
                        problems.Add(string.Format("{0}, argument {1}: header {2}, binding {3}: {4}", function.Name, i + 1,
                                                   Describe(function.Parameters[i]), Describe(parameters[i]), why));
                    }
                }
            }
            foreach (string extra in imports.Keys.Union(methods.Keys).Except(functions.Select(f => f.Name)))
                problems.Add(extra + ": declared, but not in the header");
            Assert.True(problems.Count == 0, "the binding differs from the header:\n  " + string.Join("\n  ", problems));
        }

        [Test("header")]
        static void RecordsHaveTheHeadersLayout()
        {
            string header = StripComments(File.ReadAllText(HeaderPath));
            var structs = Regex.Matches(header, @"typedef\s+struct\s+(\w+)\s*\{(.*?)\}\s*(\w+)\s*;", RegexOptions.Singleline);
            Assert.Equal(Records.Count, structs.Count, "records in the header");
            foreach (Match s in structs)
            {
                string name = s.Groups[3].Value;
                Assert.True(Records.ContainsKey(name), name + " has no class in the binding");
                Type type = Records[name];
                var cFields = Regex.Matches(s.Groups[2].Value, @"double\s+(\w+)\s*\[\s*(\d+)\s*\]\s*;").Cast<Match>()
                    .Select(f => f.Groups[1].Value + "[" + f.Groups[2].Value + "]").ToList();
                var csFields = type.GetFields(BindingFlags.Public | BindingFlags.Instance)
                    .OrderBy(f => (long)Marshal.OffsetOf(type, f.Name))
                    .Select(f => {
                        var marshal = (MarshalAsAttribute)f.GetCustomAttributes(typeof(MarshalAsAttribute), false).Single();
                        Assert.Equal(typeof(double[]), f.FieldType, name + "." + f.Name + " type");
                        Assert.Equal(UnmanagedType.ByValArray, marshal.Value, name + "." + f.Name + " marshalling");
                        return f.Name + "[" + marshal.SizeConst + "]";
                    }).ToList();
                Assert.Equal(string.Join(", ", cFields), string.Join(", ", csFields), name + " fields");
                // The unit layer copies whole halves of the records.
                int half = type == typeof(CalibReference) ? CalibrationData.ReferenceCount : CorrectionData.TripleValueCount;
                foreach (string field in cFields) Assert.Equal(half, int.Parse(Regex.Match(field, @"\[(\d+)\]").Groups[1].Value), name + " " + field);
                Match size = Regex.Match(header, @"sizeof\(" + name + @"\)\s*==\s*(\d+)");
                Assert.True(size.Success, name + ": the header states no size");
                Assert.Equal(int.Parse(size.Groups[1].Value), Marshal.SizeOf(type), name + " size in bytes");
            }
        }

        [Test("header")]
        static void ResultCodesMatchTheHeader()
        {
            string header = StripComments(File.ReadAllText(HeaderPath));
            var defines = Regex.Matches(header, @"#define\s+(VRDX4_(?:OK|ERR_\w+|PATH_\w+))\s+\(*(?:\(int32_t\))?(0x[0-9A-Fa-f]+|\d+)u?\)*");
            var constants = typeof(NativeConstants).GetFields().ToDictionary(f => f.Name, f => (int)f.GetValue(null));
            Assert.Equal(string.Join(" ", defines.Cast<Match>().Select(d => d.Groups[1].Value)),
                         string.Join(" ", constants.Keys), "constants");
            foreach (Match define in defines)
            {
                string name = define.Groups[1].Value, literal = define.Groups[2].Value;
                int value = literal.StartsWith("0x") ? unchecked((int)Convert.ToUInt32(literal, 16)) : int.Parse(literal);
                Assert.Equal(value, constants[name], name);
                if (!name.StartsWith("VRDX4_ERR_")) continue;
                // Each failing code has its own exception, named after it.
                Vrdx4Exception e = Vrdx4Exception.FromCode(value, "VRDX4_Test");
                Assert.Equal(name, e.CodeName, "exception for " + name);
                Assert.Equal(value, e.Code, name + " carried by its exception");
            }
        }

        static readonly Dictionary<string, int> NumberWords = new Dictionary<string, int> {
            { "three", 3 }, { "six", 6 }, { "nine", 9 }, { "twelve", 12 },
        };

        [Test("header")]
        static void BufferLengthsMatchTheHeader()
        {
            string header = File.ReadAllText(HeaderPath);
            // Each length the binding allocates, with the header's ways of stating it.
            var statements = new[] {
                new { Length = NativeLengths.SerialNumber, Patterns = new[] { @"serialNumber \((\d+) bytes\)", @"serialNumber: (\d+) bytes" } },
                new { Length = NativeLengths.ModelName, Patterns = new[] { @"modelName \((\d+) bytes\)", @"modelName: (\d+) bytes" } },
                new { Length = NativeLengths.Tq580ModelNameText, Patterns = new[] { @"\((\d+) on a TQ580 device\)" } },
                new { Length = NativeLengths.ColorSensorSerial, Patterns = new[] { @"char \*serial /\* (\d+) bytes \*/" } },
                new { Length = NativeLengths.ColorSensorFirmVersion, Patterns = new[] { @"char \*version /\* (\d+) bytes \*/" } },
                new { Length = NativeLengths.Description, Patterns = new[] { @"description: a buffer of at least (\d+) bytes" } },
                new { Length = NativeLengths.DescriptionText, Patterns = new[] { @"description: (\d+) bytes" } },
                new { Length = NativeLengths.CalibValues, Patterns = new[] { @"calibValues: (\d+) doubles" } },
                new { Length = NativeLengths.CorrectionValues, Patterns = new[] { @"Correction values: (\d+) doubles" } },
                new { Length = NativeLengths.PointValues, Patterns = new[] { @"(\w+) point values" } },
            };
            foreach (var statement in statements)
            {
                var found = statement.Patterns.SelectMany(p => Regex.Matches(header, p).Cast<Match>()).ToList();
                string patterns = string.Join(" or ", statement.Patterns);
                Assert.True(found.Count > 0, "the header no longer states " + patterns);
                foreach (Match match in found)
                {
                    string text = match.Groups[1].Value;
                    int length = NumberWords.ContainsKey(text) ? NumberWords[text] : int.Parse(text);
                    Assert.Equal(statement.Length, length, "the header's \"" + match.Value + "\"");
                }
            }
        }
    }
}
