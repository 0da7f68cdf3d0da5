// The buffers the binding allocates are as long as the library fills them: each output is
// passed with guard bytes behind the header's length, and the library must write up to that
// length and not past it.
using System;
using System.Linq;
using Vardo.Vrdx4.Interop;

namespace Vardo.Vrdx4.Tests
{
    static class BufferTests
    {
        const int Guard = 4;
        const byte GuardByte = 0xEE;
        const double GuardValue = -12345.678;

        [Test("monitor", "serial")]
        static void TheLibraryWritesNoFurtherThanTheStatedLengths()
        {
            Unit unit = TestEnvironment.FindTheUnit();
            int h = unit.Handle;
            int year, month, day, type;
            double bright, temperature, gamma, threshold;
            var texts = new[] {
                new { What = "serial number", Length = NativeLengths.SerialNumber,
                      Call = (Func<byte[], int>)(b => NativeMethods.VRDX4_GetSerialModel(h, b, null)) },
                new { What = "model name", Length = NativeLengths.ModelName,
                      Call = (Func<byte[], int>)(b => NativeMethods.VRDX4_GetSerialModel(h, null, b)) },
                new { What = "colour sensor serial number", Length = NativeLengths.ColorSensorSerial,
                      Call = (Func<byte[], int>)(b => NativeMethods.VRDX4_GetColorSensorSerial(h, b)) },
                new { What = "colour sensor firmware version", Length = NativeLengths.ColorSensorFirmVersion,
                      Call = (Func<byte[], int>)(b => NativeMethods.VRDX4_GetColorSensorFirmVersion(h, b)) },
                new { What = "description", Length = NativeLengths.Description,
                      Call = (Func<byte[], int>)(b => NativeMethods.VRDX4_GetColorSensorDateDesc(h, b, out year, out month, out day)) },
            };
            foreach (var t in texts)
            {
                byte[] buffer = Enumerable.Repeat(GuardByte, t.Length + Guard).ToArray();
                Vrdx4Exception.Check(t.Call(buffer), t.What);
                Assert.True(buffer.Skip(t.Length).All(b => b == GuardByte), t.What + ": written past its " + t.Length + " bytes");
                Assert.True(buffer[t.Length - 1] != GuardByte, t.What + ": its last byte was not written");
            }

            var reference = new CorrectionReference();
            var arrays = new[] {
                new { What = "calibration values", Length = NativeLengths.CalibValues,
                      Call = (Func<double[], int>)(v => NativeMethods.VRDX4_GetColorSensorCalibData(h, out bright, out temperature, out type, v, null)) },
                new { What = "correction values", Length = NativeLengths.CorrectionValues,
                      Call = (Func<double[], int>)(v => NativeMethods.VRDX4_GetColorSensorCorrectionData(h, v, null, null, out gamma, out threshold)) },
                new { What = "point values", Length = NativeLengths.PointValues,
                      Call = (Func<double[], int>)(v => NativeMethods.VRDX4_GetColorSensorCorrectionData(h, null, v, reference, out gamma, out threshold)) },
                new { What = "current calibration values", Length = NativeLengths.CalibValues,
                      Call = (Func<double[], int>)(v => NativeMethods.VRDX4_GetColorSensorCurrentCalibData(h, out type, v)) },
                new { What = "current correction values", Length = NativeLengths.CorrectionValues,
                      Call = (Func<double[], int>)(v => NativeMethods.VRDX4_GetColorSensorCurrentCorrectionData(h, v)) },
                new { What = "maker calibration values", Length = NativeLengths.CalibValues,
                      Call = (Func<double[], int>)(v => NativeMethods.VRDX4_GetColorSensorMakerCalibData(h, v)) },
            };
            foreach (var a in arrays)
            {
                double[] values = Enumerable.Repeat(GuardValue, a.Length + Guard).ToArray();
                Vrdx4Exception.Check(a.Call(values), a.What);
                Assert.True(values.Skip(a.Length).All(v => v == GuardValue), a.What + ": written past its " + a.Length + " values");
                Assert.True(values[a.Length - 1] != GuardValue, a.What + ": its last value was not written");
            }
        }
    }
}
