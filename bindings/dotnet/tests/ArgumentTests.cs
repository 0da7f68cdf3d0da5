// Bad arguments are refused by the binding with a message that names the argument and its
// limits, before the library is called: nothing reaches the unit.
using System;

namespace Vardo.Vrdx4.Tests
{
    static class ArgumentTests
    {
        sealed class Case
        {
            public string What;
            public Action Call;
            public Type Exception;
            public string Message;
        }

        static Case Refused<T>(string what, Action call, string message) where T : ArgumentException
        {
            return new Case { What = what, Call = call, Exception = typeof(T), Message = message };
        }

        static double[] Values(int count) { return new double[count]; }

        static double[] With(int count, int at, double value)
        {
            double[] values = Values(count);
            values[at] = value;
            return values;
        }

        static CalibrationData Calibration(double targetBrightness = 120, int calibType = 0, double[] values = null, double[] refXyz = null)
        {
            return new CalibrationData(targetBrightness, 6500, calibType, values ?? Values(24), refXyz ?? Values(15), Values(15));
        }

        static CorrectionData Correction(double[] values = null, double[] pointValues = null, double[] rgb = null,
                                         double gamma = 2.2, double threshold = 1)
        {
            return new CorrectionData(values ?? Values(54), pointValues ?? Values(9), Values(27), rgb ?? Values(27), gamma, threshold);
        }

        [Test("monitor", "serial")]
        static void BadArgumentsAreRefusedBeforeTheLibraryIsCalled()
        {
            Unit unit = TestEnvironment.FindTheUnit();
            var cases = new[] {
                Refused<ArgumentOutOfRangeException>("sensor mode 2", () => unit.SetSensorMode(2), "mode must be 0 to 1, not 2"),
                Refused<ArgumentOutOfRangeException>("reset target 5", () => unit.Reset(5), "target must be 0 to 4, not 5"),
                Refused<ArgumentOutOfRangeException>("front range -1", () => unit.SetFrontIlluminanceRange(-1), "range must be 0 to 1"),
                Refused<ArgumentOutOfRangeException>("4000.01 lux", () => unit.SetFrontIlluminanceCorrection(
                    CorrectionSet.Full, CorrectionLevel.High, new IlluminanceCorrection(4000.01, 10)), "point.Lux must be 0 to 4000"),
                Refused<ArgumentOutOfRangeException>("NaN lux", () => unit.SetUpperIlluminanceCorrection(
                    CorrectionLevel.Low, new IlluminanceCorrection(double.NaN, 10)), "point.Lux must be 0 to 4000, not NaN"),
                Refused<ArgumentOutOfRangeException>("voltage 1024", () => unit.SetUpperIlluminanceCorrection(
                    CorrectionLevel.Middle, new IlluminanceCorrection(10, 1024)), "point.Volt must be 0 to 1023, not 1024"),
                Refused<ArgumentOutOfRangeException>("correction set 2", () => unit.GetFrontIlluminanceCorrection(
                    (CorrectionSet)2, CorrectionLevel.Low), "set must be one of Low, Full, not 2"),
                Refused<ArgumentOutOfRangeException>("sensor 5", () => unit.MeasureIlluminanceLux((IlluminanceSensor)5), "sensor must be one of Front, Upper"),
                Refused<ArgumentOutOfRangeException>("presence first 65536", () => unit.SetPresenceCorrection(
                    PresenceCorrectionKind.Short, new PresenceCorrection(65536, 0)), "record.First must be 0 to 65535"),
                Refused<ArgumentOutOfRangeException>("presence kind 2", () => unit.GetPresenceCorrection((PresenceCorrectionKind)2), "kind must be one of Short, Long"),
                Refused<ArgumentOutOfRangeException>("detection mode 4", () => unit.SetPresenceDetectMode(4), "mode must be 0 to 3, not 4"),
                Refused<ArgumentException>("a 9-character serial number", () => unit.SetIdentity("VRD000012", null),
                    "serialNumber holds at most 8 characters"),
                Refused<ArgumentException>("a 33-character model name", () => unit.SetIdentity(null, new string('M', 33)),
                    "modelName holds at most 32 characters"),
                Refused<ArgumentException>("a non-ASCII serial number", () => unit.SetIdentity("VRD\u00e9", null),
                    "serialNumber takes printable ASCII characters only; character 3 is U+00E9"),
                Refused<ArgumentException>("a 17-character description", () => unit.SetDescription("seventeen letters"),
                    "description holds at most 16 characters"),
                Refused<ArgumentOutOfRangeException>("year 3001", () => unit.SetCorrectionDay(new CorrectionDay(3001, 1, 1)),
                    "day 3001-01-01 cannot be written: its year must be 1 to 3000 (or the whole day 0-0-0); nothing was sent"),
                Refused<ArgumentOutOfRangeException>("month 0", () => unit.SetCorrectionDay(new CorrectionDay(2024, 0, 1)), "its month must be 1 to 12"),
                Refused<ArgumentOutOfRangeException>("2024-02-30", () => unit.SetCorrectionDay(new CorrectionDay(2024, 2, 30)),
                    "day 2024-02-30 cannot be written: it is not a calendar date"),
                Refused<ArgumentOutOfRangeException>("2023-02-29", () => unit.SetCorrectionDay(new CorrectionDay(2023, 2, 29)), "not a calendar date"),
                Refused<ArgumentOutOfRangeException>("2024-04-31", () => unit.SetCorrectionDay(new CorrectionDay(2024, 4, 31)), "not a calendar date"),
                Refused<ArgumentOutOfRangeException>("year 0 of a date", () => unit.SetCorrectionDay(new CorrectionDay(0, 1, 1)), "its year must be 1 to 3000"),
                Refused<ArgumentOutOfRangeException>("data set 1", () => unit.SelectDataSet((DataSet)1, 0), "set must be one of Factory, User"),
                Refused<ArgumentOutOfRangeException>("correction data index 4", () => unit.SelectDataSet(DataSet.User, 4),
                    "correctionDataIndex must be 0 to 3"),
                Refused<ArgumentException>("23 calibration values", () => unit.SetCalibration(Calibration(values: Values(23))),
                    "values must hold exactly 24 values, not 23"),
                Refused<ArgumentException>("reference XYZ without the counts", () => unit.SetCalibration(new CalibrationUpdate(refXyz: Values(15))),
                    "refXyz and xyzCounts are written together"),
                Refused<ArgumentException>("target brightness without the values", () => unit.SetCalibration(new CalibrationUpdate(targetBrightness: 120)),
                    "give all four or none"),
                Refused<ArgumentOutOfRangeException>("target brightness 65536", () => unit.SetCalibration(Calibration(targetBrightness: 65536)),
                    "data.TargetBrightness must be 0 to 65535.99"),
                Refused<ArgumentOutOfRangeException>("calibration type 3", () => unit.SetCalibration(Calibration(calibType: 3)),
                    "data.CalibType must be 0 to 2, not 3"),
                Refused<ArgumentOutOfRangeException>("a value of 1e11", () => unit.SetCalibration(Calibration(values: With(24, 5, 1e11))),
                    "data.Values[5] is 100000000000: the unit keeps 11 characters of text"),
                Refused<ArgumentOutOfRangeException>("a value of -1e10", () => unit.SetCalibration(Calibration(refXyz: With(15, 0, -1e10))),
                    "data.RefXyz[0] is -10000000000"),
                Refused<ArgumentException>("no calibration item", () => unit.SetCalibration(new CalibrationUpdate()), "nothing to write"),
                Refused<ArgumentException>("53 correction values", () => unit.SetCorrection(Correction(values: Values(53))),
                    "values must hold exactly 54 values, not 53"),
                Refused<ArgumentException>("8 point values", () => unit.SetCorrection(Correction(pointValues: Values(8))),
                    "pointValues must hold exactly 9 values, not 8"),
                Refused<ArgumentException>("point values alone", () => unit.SetCorrection(new CorrectionUpdate(pointValues: Values(9))),
                    "pointValues, refXyz and rgb are written together"),
                Refused<ArgumentOutOfRangeException>("an infinite RGB value", () => unit.SetCorrection(Correction(rgb: With(27, 26, double.PositiveInfinity))),
                    "data.Rgb[26] is Infinity"),
                Refused<ArgumentOutOfRangeException>("gamma 6553.6", () => unit.SetCorrection(Correction(gamma: 6553.6)),
                    "data.Gamma must be 0 to 6553.5"),
                Refused<ArgumentOutOfRangeException>("threshold -1", () => unit.SetCorrection(new CorrectionUpdate(threshold: -1)),
                    "data.Threshold must be 0 to 65535.99"),
                Refused<ArgumentException>("no correction item", () => unit.SetCorrection(new CorrectionUpdate()), "nothing to write"),
                Refused<ArgumentOutOfRangeException>("search type 7", () => Library.Find((SearchType)7), "type must be one of All, Monitor, Serial"),
            };
            // With control held, so that a call that got through would reach the unit.
            using (unit.TakeControl())
            {
                long before = WireLog.Settled();
                foreach (Case c in cases)
                {
                    try
                    {
                        c.Call();
                        throw new AssertionFailed(c.What + ": not refused");
                    }
                    catch (ArgumentException e)
                    {
                        Assert.Equal(c.Exception, e.GetType(), c.What + ": exception (" + e.Message + ")");
                        Assert.Contains(c.Message, e.Message, c.What + ": message");
                    }
                }
                string sent = WireLog.Since(before);
                Assert.True(WireLog.Settled() == before, "nothing may reach the unit, but the wire log shows:\n" + sent);
            }
        }
    }
}
