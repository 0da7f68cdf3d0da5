#!/usr/bin/python3
"""Writes src/NativeMethods.g.cs, the P/Invoke declarations of libVRDX4, from include/VRDX4.h, and
src/ResultCodes.g.cs, the exception of each result code, from bindings/result_codes.json.

Usage: generate_native.py [--header PATH] [--codes PATH] [--output-dir DIR]

The imports themselves are private (NativeMethods.Imports); NativeMethods has a public method of
the same name and signature for each, which checks the length of every array it passes, logs the
call and its result (Tracing) and calls the import.

Mapping of the header's C types (the shapes the test program checks by reflection):
  int32_t / uint32_t / uint16_t / uint8_t / double by value -> int / uint / ushort / byte / double
  T *name (non-const, one value)                              -> out T name
  char *name / const char *name                               -> [Out] byte[] / [In] byte[]
  double *name / const double *name for the array arguments   -> [Out] double[] / [In] double[]
  CalibReference * / const CalibReference * (and Correction)  -> [In, Out] CalibReference / [In] CalibReference
Text buffers are byte arrays, not strings or StringBuilder: several fields carry no terminator
(the colour sensor's serial number and firmware version) or are byte fields of a fixed length (the
data set description), so the caller sizes them exactly and decodes them itself. The records are
sequential classes so that null can be passed where the library skips an item.
"""
import argparse
import json
import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
DEFAULT_HEADER = HERE.parent.parent / "include" / "VRDX4.h"
DEFAULT_CODES = HERE.parent / "result_codes.json"
DEFAULT_OUTPUT_DIR = HERE / "src"

SCALARS = {"int32_t": "int", "uint32_t": "uint", "uint16_t": "ushort", "uint8_t": "byte", "double": "double"}
RECORDS = {"CalibReference", "CorrectionReference"}
# double pointers that address arrays rather than one value.
ARRAY_ARGUMENTS = {"calibValues", "correctionValues", "pointValues"}
# The NativeLengths constant each array must reach, by (argument name, const). Text outputs are
# filled in full; a text input is read up to its NUL or its field length.
ARRAY_LENGTHS = {
    ("serialNumber", False): "SerialNumber", ("modelName", False): "ModelName",
    ("serial", False): "ColorSensorSerial", ("version", False): "ColorSensorFirmVersion",
    ("description", False): "Description",
    ("calibValues", False): "CalibValues", ("calibValues", True): "CalibValues",
    ("correctionValues", False): "CorrectionValues", ("correctionValues", True): "CorrectionValues",
    ("pointValues", False): "PointValues", ("pointValues", True): "PointValues",
}
TEXT_INPUT_FIELDS = {"serialNumber": "SerialNumber - 1", "modelName": "ModelName - 1", "description": "DescriptionText"}

DECLARATION = re.compile(
    r"VRDX4_API\s+int32_t\s+VRDX4_CALL\s+(\w+)\s*\(([^;]*?)\)\s*;\s*/\*\s*@(\d+)\s*\*/", re.S)
PARAMETER = re.compile(r"^(const\s+)?(\w+)\s*(\*?)\s*(\w+)$")
DEFINE = re.compile(r"#define\s+(VRDX4_(?:OK|ERR_\w+|PATH_\w+))\s+(.+)")
STRUCT = re.compile(r"typedef\s+struct\s+(\w+)\s*\{(.*?)\}\s*(\w+)\s*;", re.S)
FIELD = re.compile(r"double\s+(\w+)\s*\[\s*(\d+)\s*\]\s*;")
FIELD_COMMENT = re.compile(r"double\s+(\w+)\s*\[[^]]*\]\s*;\s*/\*\*<\s*(.*?)\s*\*/", re.S)


def fail(message):
    sys.exit(f"generate_native.py: {message}")


def strip_comments(text):
    return re.sub(r"/\*.*?\*/", " ", text, flags=re.S)


def comment_before(text, start):
    """The comment block that ends right before a declaration (only blank space between)."""
    head = text[:start].rstrip()
    if not head.endswith("*/"):
        return ""
    begin = head.rfind("/*")
    body = head[begin + 2:-2]
    if body.lstrip().startswith("----"):  # a section rule, not about this declaration
        return ""
    # The first paragraph: the parameters and result codes that follow it belong to the header's
    # reference, not to an IntelliSense summary.
    paragraph = []
    for line in (line.strip(" *") for line in body.splitlines()):
        if line.startswith("@") or (not line and paragraph):
            break
        if line:
            paragraph.append(line)
    return " ".join(paragraph)


def tags_before(text, start):
    """The @param descriptions (name, text) and the @return text of the comment before a declaration."""
    head = text[:start].rstrip()
    if not head.endswith("*/"):
        return [], ""
    params, returns, current = [], [], None
    for line in (line.strip(" *") for line in head[head.rfind("/*") + 2:-2].splitlines()):
        param = re.match(r"@param(?:\[[\w,]+\])?\s+(\w+)\s*(.*)", line)
        if param:
            params.append([param.group(1), param.group(2)])
            current = params[-1]
        elif line.startswith("@return "):
            returns.append(line[len("@return "):])
            current = None
        elif line.startswith("@") or not line:
            current = None
        elif current is not None:
            current[1] += " " + line
    result = " ".join(returns)
    return [(name, " ".join(words.split())) for name, words in params], result[:-1] + "." if result.endswith(":") else result


def parse_parameters(function, text):
    text = " ".join(strip_comments(text).split())
    if text in ("", "void"):
        return []
    parameters = []
    for item in text.split(","):
        match = PARAMETER.match(item.strip())
        if not match:
            fail(f"{function}: cannot read the argument '{item.strip()}'")
        const, ctype, pointer, name = match.groups()
        parameters.append((bool(const), ctype, bool(pointer), name))
    return parameters


def csharp_parameter(function, const, ctype, pointer, name):
    if not pointer:
        if ctype not in SCALARS:
            fail(f"{function}: argument {name} of type {ctype} is passed by value, which has no mapping")
        return f"{SCALARS[ctype]} {name}"
    if ctype == "char":
        return f"[In] byte[] {name}" if const else f"[Out] byte[] {name}"
    if ctype in RECORDS:
        return f"[In] {ctype} {name}" if const else f"[In, Out] {ctype} {name}"
    if ctype == "double" and name in ARRAY_ARGUMENTS:
        return f"[In] double[] {name}" if const else f"[Out] double[] {name}"
    if ctype in SCALARS:
        if const:
            fail(f"{function}: const pointer {name} to one {ctype} has no mapping")
        return f"out {SCALARS[ctype]} {name}"
    fail(f"{function}: pointer argument {name} of type {ctype} has no mapping")


def length_check(function, const, ctype, pointer, name):
    """The statement that checks an array argument's length before the call, or None."""
    if not pointer:
        return None
    if ctype == "char" and const:
        if name not in TEXT_INPUT_FIELDS:
            fail(f"{function}: text input {name} has no field length")
        return f'NativeBuffers.Text("{name}", {name}, NativeLengths.{TEXT_INPUT_FIELDS[name]});'
    if ctype == "char" or (ctype == "double" and name in ARRAY_ARGUMENTS):
        constant = ARRAY_LENGTHS.get((name, const))
        if constant is None:
            fail(f"{function}: array argument {name} has no length")
        return f'NativeBuffers.Array("{name}", {name}, NativeLengths.{constant});'
    if ctype in RECORDS:
        return f'NativeBuffers.Record("{name}", {name});'
    return None


def call_argument(const, ctype, pointer, name):
    return f"out {name}" if pointer and ctype in SCALARS and ctype != "char" and not (
        ctype == "double" and name in ARRAY_ARGUMENTS) else name


def xml_escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def generate(header_text, header_name):
    out = []
    emit = out.append
    emit("// <auto-generated>")
    emit(f"// Written by bindings/dotnet/generate_native.py from {header_name}; do not edit by hand.")
    emit("// Regenerate with: /usr/bin/python3 bindings/dotnet/generate_native.py")
    emit("// </auto-generated>")
    emit("using System.Runtime.InteropServices;")
    emit("")
    emit("namespace Vardo.Vrdx4.Interop")
    emit("{")

    emit("    /// <summary>The result codes and communication paths that the header defines.</summary>")
    emit("    public static class NativeConstants")
    emit("    {")
    defines = [(m.group(1), m.group(2), comment_before(header_text, m.start())) for m in DEFINE.finditer(header_text)]
    if [(n, v) for n, v, _ in defines] != DEFINE.findall(strip_comments(header_text)):
        fail("a result code is defined inside a comment")
    if not defines:
        fail("no result codes found")
    for name, value, comment in defines:
        number = re.fullmatch(r"\(*\s*(?:\(\s*int32_t\s*\)\s*)?(0x[0-9A-Fa-f]+|\d+)u?\s*\)*\s*", value.strip())
        if not number:
            fail(f"cannot read the value of {name}")
        literal = number.group(1)
        emit(f"        /// <summary>{xml_escape(comment) if comment else name}</summary>")
        if int(literal, 0) >= 0x80000000:
            emit(f"        public const int {name} = unchecked((int){literal}u);")
        else:
            emit(f"        public const int {name} = {literal};")
    emit("    }")

    structs = STRUCT.findall(header_text)
    if {tag for tag, _, _ in structs} != RECORDS:
        fail(f"expected the records {sorted(RECORDS)}, found {sorted(t for t, _, _ in structs)}")
    for tag, commented_body, name in structs:
        body = strip_comments(commented_body)
        field_comments = dict(FIELD_COMMENT.findall(commented_body))
        fields = FIELD.findall(body)
        if not fields or strip_comments(FIELD.sub("", body)).strip():
            fail(f"{tag}: only double arrays are mapped")
        total = sum(int(n) for _, n in fields)
        emit("")
        emit(f"    /// <summary>The header's {name}: {total} doubles ({total * 8} bytes), in this order.</summary>")
        emit("    [StructLayout(LayoutKind.Sequential)]")
        emit(f"    public sealed class {name}")
        emit("    {")
        for field, count in fields:
            emit(f"        /// <summary>{xml_escape(field_comments.get(field, field))}</summary>")
            emit(f"        [MarshalAs(UnmanagedType.ByValArray, SizeConst = {count})]")
            emit(f"        public double[] {field} = new double[{count}];")
        emit("    }")

    emit("")
    emit("    /// <summary>")
    emit("    /// Every export of libVRDX4, with the header's names and arguments. Each method checks the")
    emit("    /// length of every array it passes (ArgumentException, nothing called), logs the call and its")
    emit("    /// result to <see cref=\"Vardo.Vrdx4.Tracing.Source\"/> and returns the library's result.")
    emit("    /// </summary>")
    emit("    public static class NativeMethods")
    emit("    {")
    emit("        /// <summary>libVRDX4.so on Linux, libVRDX4.dll on Windows.</summary>")
    emit('        public const string LibraryName = "libVRDX4";')
    imports = []
    wrappers = []
    names = set()
    for match in DECLARATION.finditer(header_text):
        function, parameter_text, ordinal = match.group(1), match.group(2), match.group(3)
        if function in names:
            fail(f"{function} is declared twice")
        names.add(function)
        parameters = parse_parameters(function, parameter_text)
        comment = comment_before(header_text, match.start())
        param_texts, returns = tags_before(header_text, match.start())
        described = dict(param_texts)
        arguments = ", ".join(csharp_parameter(function, *p) for p in parameters)
        imports.append("")
        imports.append(f'            [DllImport(LibraryName, EntryPoint = "{function}", '
                       "CallingConvention = CallingConvention.StdCall, ExactSpelling = true)]")
        imports.append(f"            internal static extern int {function}({arguments});")
        wrappers.append("")
        wrappers.append(f"        /// <summary>{xml_escape(comment) if comment else function}</summary>")
        for _, _, _, name in parameters:
            wrappers.append(f"        /// <param name=\"{name}\">{xml_escape(described.get(name, name))}</param>")
        wrappers.append(f"        /// <returns>{xml_escape(returns) if returns else 'The result code.'}</returns>")
        wrappers.append(f"        /// <remarks>Ordinal {ordinal}.</remarks>")
        wrappers.append(f"        public static int {function}({arguments})")
        wrappers.append("        {")
        for p in parameters:
            check = length_check(function, *p)
            if check:
                wrappers.append(f"            {check}")
        call = ", ".join(call_argument(*p) for p in parameters)
        wrappers.append(f"            int result = Imports.{function}({call});")
        scalars = [name for _, _, pointer, name in parameters if not pointer]
        shown = ' + ", " + '.join(f'"{name}=" + {name}' for name in scalars)
        shown = f" + {shown}" if scalars else ""
        wrappers.append(f'            if (Tracing.On) Tracing.Call("{function}("{shown} + ")", result);')
        wrappers.append("            return result;")
        wrappers.append("        }")
    out.extend(wrappers)
    emit("")
    emit("        /// <summary>The exports themselves, declared exactly as the header declares them.</summary>")
    emit("        static class Imports")
    emit("        {")
    emit("            // Before the first call: on Windows, the DLL of the process's bitness, when it is shipped.")
    emit("            static Imports() { NativeLibraryLocation.Preload(); }")
    out.extend(imports)
    emit("        }")
    emit("    }")
    emit("}")
    declared = len(re.findall(r"VRDX4_API\s+int32_t\s+VRDX4_CALL", header_text))
    if declared != len(names):
        fail(f"read {len(names)} of the header's {declared} declarations")
    return "\n".join(out) + "\n"


def csharp_string(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def generate_codes(codes, header_text):
    """ResultCodes.g.cs: one exception class for each code of the table, and the mapping."""
    values = dict(DEFINE.findall(strip_comments(header_text)))
    out = []
    emit = out.append
    emit("// <auto-generated>")
    emit("// Written by bindings/dotnet/generate_native.py from bindings/result_codes.json; do not edit by hand.")
    emit("// Regenerate with: /usr/bin/python3 bindings/dotnet/generate_native.py")
    emit("// </auto-generated>")
    emit("using Vardo.Vrdx4.Interop;")
    emit("")
    emit("namespace Vardo.Vrdx4")
    emit("{")
    for code in codes["codes"]:
        name, cls = code["name"], code["dotnet"]
        if name not in values:
            fail(f"result_codes.json names {name}, which the header does not define")
        emit(f"    /// <summary>{name}: {xml_escape(code['meaning'])}.</summary>")
        emit(f"    public class {cls} : Vrdx4Exception")
        emit("    {")
        emit("        /// <summary>What the code means.</summary>")
        emit(f"        public const string Meaning = {csharp_string(code['meaning'])};")
        emit("        /// <summary>What to do about it.</summary>")
        emit(f"        public const string Advice = {csharp_string(code['advice'])};")
        emit("")
        emit("        internal " + cls + "(string function, string context = null, string advice = null)")
        emit(f'            : base(NativeConstants.{name}, "{name}", function, Meaning, advice ?? Advice, context) {{ }}')
        emit("    }")
        emit("")
    other = codes["other_negative"]
    cls = other["dotnet"]
    emit(f"    /// <summary>A negative result that is none of the library's codes: {xml_escape(other['meaning'])}.</summary>")
    emit(f"    public sealed class {cls} : Vrdx4Exception")
    emit("    {")
    emit("        /// <summary>What such a result means.</summary>")
    emit(f"        public const string Meaning = {csharp_string(other['meaning'])};")
    emit("        /// <summary>What to do about it.</summary>")
    emit(f"        public const string Advice = {csharp_string(other['advice'])};")
    emit("")
    emit(f"        internal {cls}(int code, string function, string context = null)")
    emit('            : base(code, "MonitorTransfer", function, Meaning, Advice, context) { }')
    emit("    }")
    emit("")
    emit("    /// <summary>Which exception each failing result raises.</summary>")
    emit("    static class ResultCodes")
    emit("    {")
    emit("        /// <summary>The exception of a negative result.</summary>")
    emit("        internal static Vrdx4Exception ExceptionFor(int code, string function, string context)")
    emit("        {")
    emit("            switch (code)")
    emit("            {")
    for code in codes["codes"]:
        emit(f"                case NativeConstants.{code['name']}: return new {code['dotnet']}(function, context);")
    emit(f"                default: return new {cls}(code, function, context);")
    emit("            }")
    emit("        }")
    emit("")
    emit("        /// <summary>The header's name of a result: VRDX4_OK for 0 and the other successes, else the code's name or MonitorTransfer.</summary>")
    emit("        internal static string NameOf(int code)")
    emit("        {")
    emit("            if (code >= 0) return \"VRDX4_OK\";")
    emit("            switch (code)")
    emit("            {")
    for code in codes["codes"]:
        emit(f"                case NativeConstants.{code['name']}: return \"{code['name']}\";")
    emit("                default: return \"MonitorTransfer\";")
    emit("            }")
    emit("        }")
    emit("    }")
    emit("}")
    return "\n".join(out) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--header", type=Path, default=DEFAULT_HEADER)
    parser.add_argument("--codes", type=Path, default=DEFAULT_CODES)
    parser.add_argument("--output-dir", type=Path, default=DEFAULT_OUTPUT_DIR)
    args = parser.parse_args()
    header_text = args.header.read_text()
    codes = json.loads(args.codes.read_text())
    args.output_dir.mkdir(parents=True, exist_ok=True)
    (args.output_dir / "NativeMethods.g.cs").write_text(generate(header_text, "include/VRDX4.h"))
    (args.output_dir / "ResultCodes.g.cs").write_text(generate_codes(codes, header_text))


if __name__ == "__main__":
    main()
