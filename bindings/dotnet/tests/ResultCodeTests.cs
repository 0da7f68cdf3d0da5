// Every result code reaches its own exception, carrying the code and its name: the mapping
// itself, and the codes as the library returns them for real.
using System;
using Vardo.Vrdx4.Interop;

namespace Vardo.Vrdx4.Tests
{
    static class ResultCodeTests
    {
        [Test("offline")]
        static void EveryCodeMapsToItsException()
        {
            var cases = new[] {
                new { Code = NativeConstants.VRDX4_ERR_FAIL, Type = typeof(FailException), Name = "VRDX4_ERR_FAIL" },
                new { Code = NativeConstants.VRDX4_ERR_PARAM, Type = typeof(ParamException), Name = "VRDX4_ERR_PARAM" },
                new { Code = NativeConstants.VRDX4_ERR_ALREADY, Type = typeof(AlreadyException), Name = "VRDX4_ERR_ALREADY" },
                new { Code = NativeConstants.VRDX4_ERR_NOT_AVAILABLE, Type = typeof(NotAvailableException), Name = "VRDX4_ERR_NOT_AVAILABLE" },
                new { Code = NativeConstants.VRDX4_ERR_HANDLE, Type = typeof(HandleException), Name = "VRDX4_ERR_HANDLE" },
                new { Code = NativeConstants.VRDX4_ERR_BUSY, Type = typeof(BusyException), Name = "VRDX4_ERR_BUSY" },
                new { Code = NativeConstants.VRDX4_ERR_NO_CONTROL, Type = typeof(NoControlException), Name = "VRDX4_ERR_NO_CONTROL" },
                // The monitor-control library's own failures, passed on unchanged.
                new { Code = -2, Type = typeof(MonitorTransferException), Name = "MonitorTransfer" },
                new { Code = -5, Type = typeof(MonitorTransferException), Name = "MonitorTransfer" },
                new { Code = -6, Type = typeof(MonitorTransferException), Name = "MonitorTransfer" },
                // Neither: a failure code the header does not define, and a positive result.
                new { Code = unchecked((int)0x80000002u), Type = typeof(UnknownResultException), Name = "Unknown" },
                new { Code = 7, Type = typeof(UnknownResultException), Name = "Unknown" },
            };
            foreach (var c in cases)
            {
                Vrdx4Exception e = Vrdx4Exception.FromCode(c.Code, "VRDX4_MeasureXYZ");
                string what = string.Format("code 0x{0:X8}", c.Code);
                Assert.Equal(c.Type, e.GetType(), what + " exception");
                Assert.Equal(c.Code, e.Code, what + " code carried");
                Assert.Equal(c.Name, e.CodeName, what + " name carried");
                Assert.Equal("VRDX4_MeasureXYZ", e.Function, what + " function carried");
                Assert.Contains("VRDX4_MeasureXYZ failed: " + c.Name + " (0x" + c.Code.ToString("X8") + ")", e.Message, what + " message");
            }
            Vrdx4Exception.Check(NativeConstants.VRDX4_OK, "VRDX4_MeasureXYZ");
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
                Assert.Throws<AlreadyException>(() => unit.TakeControl(), "taking control twice");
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
