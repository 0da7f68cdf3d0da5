// Backup files as vrdx4ctl writes and reads them: the tool's export restored through the binding,
// the binding's file imported by the tool (each tool run a process of its own, on the serial unit
// that vrdx4-sim serves), a restore that reads back the same, and files refused before anything is
// sent.
using System;
using System.Diagnostics;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Runtime.Serialization.Json;
using System.Text;
using System.Xml;
using System.Xml.Linq;
using Vardo.Vrdx4.Interop;

namespace Vardo.Vrdx4.Tests
{
    static class BackupTests
    {
        // Beside the wire log, in the build folder, one folder for each transport.
        static string Folder
        {
            get
            {
                return Path.Combine(Path.GetDirectoryName(Path.GetFullPath(Environment.GetEnvironmentVariable("VRDX4_TEST_WIRE_LOG"))),
                                    "backups-" + TestEnvironment.Transport);
            }
        }

        static string PathOf(string name)
        {
            Directory.CreateDirectory(Folder);
            return Path.Combine(Folder, name);
        }

        sealed class ToolRun
        {
            public int Status;
            public string Out, Err;
            public override string ToString() { return "exit " + Status + "\n" + Out + Err; }
        }

        // vrdx4ctl on the serial unit of this process, which gives the line up for it first.
        static ToolRun Tool(params string[] arguments)
        {
            TestEnvironment.GiveUpTheLine();
            string tool = Environment.GetEnvironmentVariable("VRDX4CTL");
            if (string.IsNullOrEmpty(tool)) throw new AssertionFailed("VRDX4CTL must name the vrdx4ctl program");
            string port = Environment.GetEnvironmentVariable("LIBSERIAL_PORT3");
            var start = new ProcessStartInfo(tool, string.Join(" ", new[] { "--transport", "serial", "--port", "3=" + port }
                                                                 .Concat(arguments).Select(a => "\"" + a + "\""))) {
                UseShellExecute = false, RedirectStandardOutput = true, RedirectStandardError = true,
            };
            using (Process process = Process.Start(start))
            {
                var output = process.StandardOutput.ReadToEndAsync();
                var error = process.StandardError.ReadToEndAsync();
                if (!process.WaitForExit(120000))
                {
                    process.Kill();
                    throw new AssertionFailed("vrdx4ctl " + string.Join(" ", arguments) + " did not end");
                }
                return new ToolRun { Status = process.ExitCode, Out = output.Result, Err = error.Result };
            }
        }

        static XElement Load(string path)
        {
            using (var reader = JsonReaderWriterFactory.CreateJsonReader(File.ReadAllBytes(path), XmlDictionaryReaderQuotas.Max))
                return XElement.Load(reader);
        }

        static void Write(XElement document, string path)
        {
            using (var stream = File.Create(path))
            using (var writer = JsonReaderWriterFactory.CreateJsonWriter(stream, new UTF8Encoding(false)))
                document.WriteTo(writer);
        }

        static string Key(XElement e) { return e.Attribute("item") != null ? e.Attribute("item").Value : e.Name.LocalName; }

        // Where two files' JSON differ (numbers as numbers, the time taken aside), or null.
        static string Difference(XElement a, XElement b, string path)
        {
            string type = (string)a.Attribute("type") ?? "string";
            if (type != ((string)b.Attribute("type") ?? "string")) return path + ": " + a + " / " + b;
            if (type == "object")
            {
                var keys = a.Elements().Select(Key).Where(k => k != "takenAt").OrderBy(k => k, StringComparer.Ordinal).ToList();
                var other = b.Elements().Select(Key).Where(k => k != "takenAt").OrderBy(k => k, StringComparer.Ordinal).ToList();
                if (!keys.SequenceEqual(other)) return path + ": items " + string.Join(",", keys) + " / " + string.Join(",", other);
                foreach (string key in keys)
                {
                    string found = Difference(a.Elements().First(e => Key(e) == key), b.Elements().First(e => Key(e) == key), path + "." + key);
                    if (found != null) return found;
                }
                return null;
            }
            if (type == "array")
            {
                XElement[] x = a.Elements().ToArray(), y = b.Elements().ToArray();
                if (x.Length != y.Length) return path + ": " + x.Length + " / " + y.Length + " items";
                for (int i = 0; i < x.Length; ++i)
                {
                    string found = Difference(x[i], y[i], path + "[" + i + "]");
                    if (found != null) return found;
                }
                return null;
            }
            if (type == "number")
            {
                return double.Parse(a.Value, CultureInfo.InvariantCulture) == double.Parse(b.Value, CultureInfo.InvariantCulture)
                    ? null : path + ": " + a.Value + " / " + b.Value;
            }
            return a.Value == b.Value ? null : path + ": " + a.Value + " / " + b.Value;
        }

        static void SameContent(string expected, string actual, string what)
        {
            string difference = Difference(Load(expected), Load(actual), "");
            if (difference != null) throw new AssertionFailed(what + ": the files differ at " + difference);
        }

        static double[] Series(int count, double start) { return Enumerable.Range(0, count).Select(i => start + i * 0.25).ToArray(); }

        // Another state of every item but the user set's type-2 calibration data, which the unit cannot take.
        static void ChangeEverything(Unit unit, double start)
        {
            foreach (DataSet set in new[] { DataSet.Factory, DataSet.User })
            {
                unit.SelectDataSet(set, 2);
                unit.SetDescription("changed " + set);
                unit.SetCorrectionDay(new CorrectionDay(2030, 1, 2));
                unit.SetCorrection(new CorrectionUpdate(Series(54, start), Series(9, start + 1), Series(27, start + 2), Series(27, start + 3),
                                                        start + 0.5, start + 0.75));
                CalibrationData held = unit.GetCalibration();
                if (held.CalibType != CalibrationData.UnknownCalibType)
                    unit.SetCalibration(new CalibrationData(100.25, 5000, 1, Series(24, start), Series(15, start), Series(15, start)));
                else
                    unit.SetCalibration(new CalibrationUpdate(refXyz: Series(15, start), xyzCounts: Series(15, start + 1)));
            }
        }

        // Runs the test under control in sensor mode 1 and puts the unit back as a backup of it found it.
        static void FromAndBackTo(Action<Unit> test)
        {
            Unit unit = TestEnvironment.FindTheUnit();
            string start = PathOf("start.json");
            using (unit.TakeControl())
            {
                RoundTripTests.InModeOne(unit, () => Backup.Save(unit, start));
            }
            try
            {
                test(unit);
            }
            finally
            {
                unit = TestEnvironment.FindTheUnit();
                using (unit.TakeControl())
                {
                    RoundTripTests.InModeOne(unit, () => Backup.Restore(unit, start));
                }
            }
        }

        [Test("serial")]
        static void TheToolsExportRestoresThroughTheBinding()
        {
            FromAndBackTo(_ => {
                string exported = PathOf("exported.json");
                ToolRun export = Tool("dataset", "export", "--force", exported);
                Assert.Equal(0, export.Status, "vrdx4ctl dataset export: " + export);

                Unit unit = TestEnvironment.FindTheUnit();
                using (unit.TakeControl())
                {
                    RoundTripTests.InModeOne(unit, () => {
                        ChangeEverything(unit, 3.0);
                        Backup.Restore(unit, exported);
                        Backup.Save(unit, PathOf("restored.json"));
                    });
                }
                SameContent(exported, PathOf("restored.json"), "the tool's export and the restored unit");
                ToolRun diff = Tool("dataset", "diff", exported);
                Assert.Equal(0, diff.Status, "vrdx4ctl dataset diff: " + diff);
            });
        }

        [Test("serial")]
        static void TheBindingsFileImportsThroughTheTool()
        {
            FromAndBackTo(_ => {
                string saved = PathOf("saved.json");
                Unit unit = TestEnvironment.FindTheUnit();
                using (unit.TakeControl())
                {
                    RoundTripTests.InModeOne(unit, () => {
                        ChangeEverything(unit, 5.0);
                        // A description that is no text, and point values that differ beside XYZ and beside RGB.
                        var description = new byte[17];
                        description[0] = 0x01;
                        Encoding.ASCII.GetBytes("ABC").CopyTo(description, 1);
                        Vrdx4Exception.Check(NativeMethods.VRDX4C_SetColorSensorUserDataDesc(unit.Handle, description), "description");
                        var points = new CorrectionReference { refXyzForCorrection = Series(27, 9), rgbForCorrection = Series(27, 10) };
                        Vrdx4Exception.Check(NativeMethods.VRDX4C_SetColorSensorUserRefXYZForCorrectionData(unit.Handle, Series(9, 11), points), "points");
                        unit.SetCorrection(new CorrectionUpdate(gamma: 0.0));
                        Backup.Save(unit, saved);
                        ChangeEverything(unit, 7.0);
                    });
                }
                string text = File.ReadAllText(saved);
                Assert.Contains("\"descriptionHex\": \"01414243" + string.Concat(Enumerable.Repeat("00", 12)) + "\"", text, "the description as hex");
                Assert.Contains("\"valuesWithXyz\"", text, "the point values beside XYZ, which differ");

                ToolRun import = Tool("dataset", "import", "--factory", "--switch-mode", saved);
                Assert.Equal(0, import.Status, "vrdx4ctl dataset import: " + import);
                ToolRun diff = Tool("dataset", "diff", saved);
                Assert.Equal(0, diff.Status, "vrdx4ctl dataset diff: " + diff);
                unit = TestEnvironment.FindTheUnit();
                using (unit.TakeControl())
                {
                    RoundTripTests.InModeOne(unit, () => Backup.Save(unit, PathOf("imported.json")));
                }
                SameContent(saved, PathOf("imported.json"), "the binding's file and the unit the tool imported it to");
            });
        }

        [Test("monitor", "serial")]
        static void ARestoredBackupReadsTheSame()
        {
            Unit unit = TestEnvironment.FindTheUnit();
            using (unit.TakeControl())
            {
                RoundTripTests.InModeOne(unit, () => {
                    Backup.Save(unit, PathOf("before.json"));
                    ChangeEverything(unit, 2.0);
                    Backup.Restore(unit, PathOf("before.json"));
                    Backup.Save(unit, PathOf("after.json"));
                });
            }
            SameContent(PathOf("before.json"), PathOf("after.json"), "the backup and the restored unit");
        }

        static void Changed(string from, string to, Action<XElement> change)
        {
            XElement document = Load(from);
            change(document);
            Write(document, to);
        }

        static XElement At(XElement e, params string[] keys)
        {
            foreach (string key in keys) e = e.Elements().First(c => Key(c) == key);
            return e;
        }

        [Test("monitor", "serial")]
        static void FaultyFilesAreRefusedBeforeAnythingIsWritten()
        {
            Unit unit = TestEnvironment.FindTheUnit();
            string good = PathOf("good.json");
            Backup.Save(unit, good);
            string bad = PathOf("bad.json");
            var cases = new[] {
                new { What = "an unknown item", Change = (Action<XElement>)(d => At(d, "user").Add(new XElement("colour", new XAttribute("type", "number"), "1"))),
                      Message = "user.colour is not an item of this format" },
                new { What = "a negative gamma", Change = (Action<XElement>)(d => At(d, "factory", "gamma").Value = "-1"),
                      Message = "factory.gamma is -1, outside what its record holds (0 to 6553.5)" },
                new { What = "23 calibration values", Change = (Action<XElement>)(d => At(d, "user", "calibration", "values").Elements().First().Remove()),
                      Message = "user.calibration.values must be a list of 24 numbers" },
                new { What = "no threshold", Change = (Action<XElement>)(d => At(d, "user", "threshold").Remove()),
                      Message = "user.threshold is missing" },
                new { What = "2024-02-30", Change = (Action<XElement>)(d => {
                          At(d, "factory", "correctionDay", "year").Value = "2024";
                          At(d, "factory", "correctionDay", "month").Value = "2";
                          At(d, "factory", "correctionDay", "day").Value = "30"; }),
                      Message = "factory.correctionDay is 2024-02-30: it is not a calendar date" },
                new { What = "a fractional index", Change = (Action<XElement>)(d => At(d, "factory", "dataIndex").Value = "1.5"),
                      Message = "factory.dataIndex must be a whole number" },
                new { What = "version 2", Change = (Action<XElement>)(d => At(d, "version").Value = "2"),
                      Message = "has format version 2; this binding reads version 1 only" },
            };
            using (unit.TakeControl())
            {
                RoundTripTests.InModeOne(unit, () => {
                    foreach (var c in cases)
                    {
                        Changed(good, bad, c.Change);
                        long before = WireLog.Settled();
                        var refused = Assert.Throws<InvalidDataException>(() => Backup.Restore(unit, bad), c.What);
                        Assert.Contains(c.Message, refused.Message, c.What + ": message");
                        Assert.Equal(before, WireLog.Settled(), c.What + ": nothing reaches the unit");
                    }
                    File.WriteAllText(bad, File.ReadAllText(good).Substring(0, 200));
                    Assert.Contains("is not valid JSON", Assert.Throws<InvalidDataException>(() => Backup.Restore(unit, bad), "a cut file").Message,
                                    "a cut file: message");

                    // Type-2 calibration data other than the unit's: read, compared, nothing written.
                    Changed(good, bad, d => At(d, "user", "calibration", "targetBrightness").Value = "1");
                    long start = WireLog.Settled();
                    var unwritable = Assert.Throws<InvalidOperationException>(() => Backup.Restore(unit, bad), "other type-2 data");
                    Assert.Contains("The user calibration data of " + bad + " has calibration type 2", unwritable.Message, "message");
                    string sent = WireLog.Since(start);
                    Assert.True(!RoundTripTests.AnyWrite(sent), "nothing written, but the wire log shows:\n" + sent);
                });
            }
        }
    }
}
