// The buffers the binding allocates are as long as the library fills them: each output is
// passed with guard bytes behind the header's length, and the library must write up to that
// length and not past it. A shorter array is refused by NativeMethods before the library is called.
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
        static void TooShortArraysAreRefusedBeforeTheLibraryIsCalled()
        {
            Unit unit = TestEnvironment.FindTheUnit();
            int h = unit.Handle;
            int year, month, day, type;
            double bright, temperature, gamma, threshold;
            var shortReference = new CorrectionReference();
            shortReference.rgbForCorrection = new double[26];
            var cases = new[] {
                new { Argument = "serialNumber", Needed = 9, Given = 8,
                      Call = (Action)(() => NativeMethods.VRDX4_GetSerialModel(h, new byte[8], null)) },
                new { Argument = "modelName", Needed = 33, Given = 0,
                      Call = (Action)(() => NativeMethods.VRDX4C_GetModelName(h, new byte[0])) },
                new { Argument = "serial", Needed = 8, Given = 7,
                      Call = (Action)(() => NativeMethods.VRDX4_GetColorSensorSerial(h, new byte[7])) },
                new { Argument = "version", Needed = 10, Given = 9,
                      Call = (Action)(() => NativeMethods.VRDX4_GetColorSensorFirmVersion(h, new byte[9])) },
                new { Argument = "description", Needed = 17, Given = 16,
                      Call = (Action)(() => NativeMethods.VRDX4_GetColorSensorDateDesc(h, new byte[16], out year, out month, out day)) },
                new { Argument = "calibValues", Needed = 24, Given = 23,
                      Call = (Action)(() => NativeMethods.VRDX4_GetColorSensorCalibData(h, out bright, out temperature, out type, new double[23], null)) },
                new { Argument = "calibValues", Needed = 24, Given = 1,
                      Call = (Action)(() => NativeMethods.VRDX4_SetColorSensorCalibData(h, 120, 6500, 0, new double[1], null)) },
                new { Argument = "correctionValues", Needed = 54, Given = 53,
                      Call = (Action)(() => NativeMethods.VRDX4_GetColorSensorCurrentCorrectionData(h, new double[53])) },
                new { Argument = "correctionValues", Needed = 54, Given = 0,
                      Call = (Action)(() => NativeMethods.VRDX4_SetColorSensorCorrectionData(h, new double[0], null, null, 2.2, 0)) },
                new { Argument = "pointValues", Needed = 9, Given = 8,
                      Call = (Action)(() => NativeMethods.VRDX4_GetColorSensorCorrectionData(h, null, new double[8], null, out gamma, out threshold)) },
                new { Argument = "calibValues", Needed = 24, Given = 2,
                      Call = (Action)(() => NativeMethods.VRDX4_GetColorSensorMakerCalibData(h, new double[2])) },
            };
            long before = WireLog.Settled();
            foreach (var c in cases)
            {
                string what = string.Format("{0} of {1} for {2}", c.Argument, c.Given, c.Needed);
                var e = Assert.Throws<ArgumentException>(c.Call, what);
                Assert.Equal(c.Argument, e.ParamName, what + ": the argument named");
                Assert.Contains(string.Format("{0} must hold at least {1} elements; the array given has {2}.", c.Argument, c.Needed, c.Given),
                                e.Message, what + ": message");
            }
            // A text input without its NUL, shorter than its field; a record with a short array.
            var text = Assert.Throws<ArgumentException>(() => NativeMethods.VRDX4C_SetSerialNumber(h, new byte[] { 0x41, 0x42 }), "unterminated serial number");
            Assert.Contains("serialNumber must hold a NUL within its bytes or be at least 8 bytes long; it has 2 bytes", text.Message, "message");
            var record = Assert.Throws<ArgumentException>(() => NativeMethods.VRDX4_GetColorSensorCorrectionData(
                h, null, new double[9], shortReference, out gamma, out threshold), "a record with a short array");
            Assert.Contains("reference.rgbForCorrection must hold 27 values, not 26", record.Message, "message");
            Assert.Equal(before, WireLog.Settled(), "wire log length: nothing reached the unit");
        }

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
