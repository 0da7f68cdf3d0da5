// The records are values: equal when every item is, the lists element by element; copied in, so
// that neither the caller's array nor the record's list changes a record afterwards; readable text.
using System;
using System.Collections.Generic;
using System.Linq;

namespace Vardo.Vrdx4.Tests
{
    static class RecordTests
    {
        static double[] Series(int count, double start) { return Enumerable.Range(0, count).Select(i => start + i).ToArray(); }

        static CalibrationData Calibration(double[] values) { return new CalibrationData(120, 6500, 1, values, Series(15, 0), Series(15, 100)); }

        static CorrectionData Correction(double gamma) { return new CorrectionData(Series(54, 0), Series(9, 1), Series(27, 2), Series(27, 3), gamma, 0.5); }

        static void EqualValues<T>(T a, T b, string what)
        {
            Assert.True(a.Equals(b) && a.Equals((object)b) && a.GetHashCode() == b.GetHashCode(), what + ": equal, with equal hashes");
        }

        static void DifferentValues<T>(T a, T b, string what)
        {
            Assert.True(!a.Equals(b) && !a.Equals((object)b), what + ": different");
        }

        [Test("offline")]
        static void RecordsAreEqualWhenEveryItemIs()
        {
            var cases = new[] {
                new { What = "Xyz", A = (object)new Xyz(1, 2, 3), B = (object)new Xyz(1, 2, 3), C = (object)new Xyz(1, 2, 4) },
                new { What = "Rgb", A = (object)new Rgb(1, 2, 3), B = (object)new Rgb(1, 2, 3), C = (object)new Rgb(0, 2, 3) },
                new { What = "Identity", A = (object)new Identity("A1", "M"), B = (object)new Identity("A1", "M"), C = (object)new Identity("A2", "M") },
                new { What = "FirmwareVersion", A = (object)new FirmwareVersion(1, 9), B = (object)new FirmwareVersion(1, 9), C = (object)new FirmwareVersion(1, 8) },
                new { What = "IlluminanceCorrection", A = (object)new IlluminanceCorrection(10, 5), B = (object)new IlluminanceCorrection(10, 5), C = (object)new IlluminanceCorrection(10, 6) },
                new { What = "PresenceCorrection", A = (object)new PresenceCorrection(1, 2), B = (object)new PresenceCorrection(1, 2), C = (object)new PresenceCorrection(2, 1) },
                new { What = "GainSetting", A = (object)new GainSetting(true, false, true, false), B = (object)new GainSetting(true, false, true, false), C = (object)new GainSetting(true, false, true, true) },
                new { What = "DataIndex", A = (object)new DataIndex(3, 1), B = (object)new DataIndex(3, 1), C = (object)new DataIndex(3, 2) },
                new { What = "CorrectionDay", A = (object)new CorrectionDay(2024, 3, 18), B = (object)new CorrectionDay(2024, 3, 18), C = (object)new CorrectionDay(2024, 3, 19) },
                new { What = "CalibrationData", A = (object)Calibration(Series(24, 0)), B = (object)Calibration(Series(24, 0)), C = (object)Calibration(Series(24, 1)) },
                new { What = "CorrectionData", A = (object)Correction(2.2), B = (object)Correction(2.2), C = (object)Correction(0) },
                new { What = "CurrentCalibration", A = (object)new CurrentCalibration(1, Series(24, 0)), B = (object)new CurrentCalibration(1, Series(24, 0)), C = (object)new CurrentCalibration(0, Series(24, 0)) },
                new { What = "CalibrationUpdate", A = (object)new CalibrationUpdate(refXyz: Series(15, 0), xyzCounts: Series(15, 1)),
                      B = (object)new CalibrationUpdate(refXyz: Series(15, 0), xyzCounts: Series(15, 1)), C = (object)new CalibrationUpdate(Calibration(Series(24, 0))) },
                new { What = "CorrectionUpdate", A = (object)new CorrectionUpdate(gamma: 0.0), B = (object)new CorrectionUpdate(gamma: 0.0), C = (object)new CorrectionUpdate() },
            };
            foreach (var c in cases)
            {
                EqualValues(c.A, c.B, c.What);
                DifferentValues(c.A, c.C, c.What);
                Assert.True(c.A.ToString() != c.A.GetType().FullName, c.What + " reads as its items: " + c.A);
            }
            Assert.True(new Xyz(1, 2, 3) == new Xyz(1, 2, 3) && new Xyz(1, 2, 3) != new Xyz(3, 2, 1), "Xyz == and !=");
            Assert.True(Correction(2.2) == Correction(2.2) && Correction(2.2) != Correction(2.3), "CorrectionData == and !=");
            Assert.True((CalibrationData)null == null && Calibration(Series(24, 0)) != null, "a record and null");
            EqualValues(new Xyz(0.0, 0, 0), new Xyz(-0.0, 0, 0), "0 and -0");
            EqualValues(Correction(0.0), Correction(-0.0), "0 and -0 in a record");
            Assert.Equal(new CorrectionUpdate(Correction(2.2)), new CorrectionUpdate(Correction(2.2)), "an update of every item of a record");
        }

        [Test("offline")]
        static void ARecordCannotBeChangedAfterTheFact()
        {
            double[] values = Series(24, 0);
            CalibrationData record = Calibration(values);
            values[0] = 99;
            Assert.Equal(0.0, record.Values[0], "the caller's array, changed, leaves the record");
            Assert.Throws<NotSupportedException>(() => ((IList<double>)record.Values)[0] = 99, "writing to the record's list");
            Assert.True(!(record.Values is double[]), "the list is not the array it was made from");
            Assert.Equal(Calibration(Series(24, 0)), record, "the record as it was made");
        }

        [Test("offline")]
        static void RecordsRefuseListsOfAnotherLength()
        {
            var cases = new[] {
                new { What = "23 calibration values", Make = (Action)(() => Calibration(Series(23, 0))), Message = "values must hold exactly 24 values, not 23" },
                new { What = "no calibration values", Make = (Action)(() => Calibration(null)), Message = "values must hold 24 values" },
                new { What = "26 RGB values", Make = (Action)(() => new CorrectionData(Series(54, 0), Series(9, 0), Series(27, 0), Series(26, 0), 1, 1)),
                      Message = "rgb must hold exactly 27 values, not 26" },
                new { What = "the type without the values", Make = (Action)(() => new CalibrationUpdate(calibType: 1)), Message = "give all four or none" },
                new { What = "RGB without the point values", Make = (Action)(() => new CorrectionUpdate(rgb: Series(27, 0))), Message = "give all three or none" },
            };
            foreach (var c in cases)
            {
                try
                {
                    c.Make();
                    throw new AssertionFailed(c.What + ": not refused");
                }
                catch (ArgumentException e)
                {
                    Assert.Contains(c.Message, e.Message, c.What);
                }
            }
        }

        [Test("offline")]
        static void RecordsReadAsTheirItems()
        {
            Assert.Equal("2024-03-18", new CorrectionDay(2024, 3, 18).ToString(), "CorrectionDay");
            Assert.Equal("0001.0009", new FirmwareVersion(1, 9).ToString(), "FirmwareVersion");
            Assert.Equal("X 1.5, Y 2, Z 3", new Xyz(1.5, 2, 3).ToString(), "Xyz");
            Assert.Contains("gamma 0, threshold unchanged", new CorrectionUpdate(gamma: 0.0).ToString(), "CorrectionUpdate");
            Assert.Contains("values [0, 1, 2,", Calibration(Series(24, 0)).ToString(), "CalibrationData");
            Assert.Contains("target 120 cd/m², 6500 K", Calibration(Series(24, 0)).ToString(), "CalibrationData units");
        }
    }
}
