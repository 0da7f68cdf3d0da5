// Every result code reaches the exception that bindings/result_codes.json gives it, carrying the
// code, its name, meaning and advice: the mapping itself, and the codes as the library returns them.
using System;
using System.IO;
using System.Linq;
using System.Text.RegularExpressions;
using Vardo.Vrdx4.Interop;

namespace Vardo.Vrdx4.Tests
{
    static class ResultCodeTests
    {
        static string ResultCodesPath
        {
            get
            {
                string header = Environment.GetEnvironmentVariable("VRDX4_HEADER");
                if (string.IsNullOrEmpty(header)) throw new AssertionFailed("VRDX4_HEADER must name include/VRDX4.h");
                return Path.Combine(Path.GetDirectoryName(header), "..", "bindings", "result_codes.json");
            }
        }

        [Test("offline")]
        static void EveryCodeOfTheTableMapsToItsException()
        {
            string table = File.ReadAllText(ResultCodesPath);
            var entries = Regex.Matches(table, @"\{""name"": ""(\w+)"", ""python"": ""\w+"", ""dotnet"": ""(\w+)"",\s*""meaning"": ""([^""]*)"",\s*""advice"": ""([^""]*)""\}");
            Assert.Equal(7, entries.Count, "codes read from result_codes.json");
            var cases = entries.Cast<Match>().Select(m => new {
                Code = (int)typeof(NativeConstants).GetField(m.Groups[1].Value).GetValue(null), Name = m.Groups[1].Value,
                Type = m.Groups[2].Value, Meaning = m.Groups[3].Value, Advice = m.Groups[4].Value,
            }).ToList();
            // Any other negative result is the monitor-control library's own: the raw code in hex.
            string other = Regex.Match(table, @"""other_negative"": \{\s*""python"": ""\w+"", ""dotnet"": ""(\w+)""").Groups[1].Value;
            Assert.Equal("MonitorTransferException", other, "the class of other negative codes");
            foreach (int code in new[] { -1, -2, -5, -6, unchecked((int)0x80000002u), int.MinValue + 0x7F })
            {
                cases.Add(new { Code = code, Name = "MonitorTransfer", Type = other, Meaning = MonitorTransferException.Meaning,
                                Advice = MonitorTransferException.Advice });
            }
            foreach (var c in cases)
            {
                Vrdx4Exception e = Vrdx4Exception.FromCode(c.Code, "VRDX4_MeasureXYZ");
                string what = string.Format("code 0x{0:X8}", c.Code);
                Assert.Equal(c.Type, e.GetType().Name, what + " exception");
                Assert.Equal(c.Code, e.Code, what + " code carried");
                Assert.Equal(c.Name, e.CodeName, what + " name carried");
                Assert.Equal("VRDX4_MeasureXYZ", e.Function, what + " function carried");
                Assert.Equal(string.Format("VRDX4_MeasureXYZ failed: {0} (0x{1:X8}): {2}. {3}", c.Name, c.Code, c.Meaning, c.Advice),
                             e.Message, what + " message");
                try
                {
                    Vrdx4Exception.Check(c.Code, "VRDX4_MeasureXYZ");
                    throw new AssertionFailed(what + ": Check passed a failure");
                }
                catch (Vrdx4Exception thrown)
                {
                    Assert.Equal(e.GetType(), thrown.GetType(), what + " thrown by Check");
                }
            }
            // 0 and positive results are successes, returned (a count, a status).
            foreach (int success in new[] { 0, 1, 3, 7, int.MaxValue })
            {
                Assert.Equal(success, Vrdx4Exception.Check(success, "VRDX4_Find"), "result " + success + " returned");
                Assert.Throws<ArgumentOutOfRangeException>(() => Vrdx4Exception.FromCode(success, "VRDX4_Find"), "no exception for " + success);
            }
        }

        [Test("monitor", "serial")]
        static void TheLibrarysCodesReachTheirExceptions()
        {
            Unit unit = TestEnvironment.FindTheUnit();
            int mode;
            // Through the raw declarations, which check nothing themselves.
            var raw = new[] {
                new { What = "a handle that names no device", Call = (Func<int>)(() => NativeMethods.VRDX4_GetSensorMode(999, out mode)),
                      Type = typeof(HandleException) },
                new { What = "sensor mode 2", Call = (Func<int>)(() => NativeMethods.VRDX4C_SetSensorMode(unit.Handle, 2)),
                      Type = typeof(ParamException) },
                new { What = "a write without control", Call = (Func<int>)(() => NativeMethods.VRDX4_ColorSensorOpen(unit.Handle)),
                      Type = typeof(NoControlException) },
                new { What = "giving back control that is not held", Call = (Func<int>)(() => NativeMethods.VRDX4_ReleaseControl(unit.Handle)),
                      Type = typeof(NoControlException) },
                new { What = "a zero calibration without control", Call = (Func<int>)(() => NativeMethods.VRDX4_DoColorSensorZeroCalib(unit.Handle)),
                      Type = typeof(FailException) },
            };
            foreach (var c in raw)
            {
                int result = c.Call();
                Vrdx4Exception e = Vrdx4Exception.FromCode(result, "call");
                Assert.Equal(c.Type, e.GetType(), c.What + string.Format(" (result 0x{0:X8})", result));
            }
            using (unit.TakeControl())
            {
                // The binding refuses a second block before the library is asked.
                Assert.Throws<ControlHeldException>(() => unit.TakeControl(), "taking control twice");
                int pin;
                Assert.Equal(NativeConstants.VRDX4_ERR_ALREADY, NativeMethods.VRDX4_GetControl(unit.Handle, out pin), "the library's own answer");
            }
        }

        [Test("monitor-faults")]
        static void MonitorTransferFailuresCarryTheMonitorLibrarysCode()
        {
            // run-tests makes the simulated monitor fail these exchanges (see LIBMCTRL_FAULTS there).
            Unit unit = TestEnvironment.FindTheUnit();
            var refused = Assert.Throws<MonitorTransferException>(() => unit.GetColorSensorFirmwareVersion(), "a transfer error");
            Assert.Equal(-5, refused.Code, "transfer error code");
            Assert.Equal("MonitorTransfer", refused.CodeName, "name");
            Assert.Equal("VRDX4_GetColorSensorFirmVersion", refused.Function, "function");
            var silent = Assert.Throws<MonitorTransferException>(() => unit.GetFirmwareVersion(), "no reply");
            Assert.Equal(-6, silent.Code, "no-reply code");
            using (unit.TakeControl())
            {
                var failed = Assert.Throws<FailException>(() => unit.SetWarmingUp(true), "a write whose completion failed");
                Assert.Equal(NativeConstants.VRDX4_ERR_FAIL, failed.Code, "code");
            }
            // Exchanges without a fault still go through.
            Assert.Equal("Vardo Orbit Probe Mk-II", unit.GetIdentity().ModelName, "model name");
        }
    }
}
