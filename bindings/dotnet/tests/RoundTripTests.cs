// Records read from the unit write back as they are, on the transport that run-tests chose: both
// data sets of a new unit (whose user set has calibration type 2, no correction day, gamma and
// threshold 0), a gamma and threshold of 0 on the wire, type-2 data the unit cannot take.
using System;
using System.Text.RegularExpressions;

namespace Vardo.Vrdx4.Tests
{
    static class RoundTripTests
    {
        // A write of 0 to the user set's gamma (colour data page FF14, code 9A, tenths in one word)
        // or threshold (9B, integer and hundredths in two words).
        static bool ZeroWritten(string sent, int code, int bytes)
        {
            string zeros = string.Join(" ", System.Linq.Enumerable.Repeat("00", bytes));
            string pattern = TestEnvironment.Transport == "serial"
                ? string.Format(@"page FF14 code {0:X2} write pin [0-9A-F]+ data {1} -> status 80", code, zeros)
                : string.Format(@"DvSetFeatureArray \d+ 65300 {0} [0-9A-F]{{2}} [0-9A-F]{{2}} {1} -> 0", code, zeros);
            return Regex.IsMatch(sent, pattern);
        }

        /// <summary>Whether anything was written to the unit in this part of the wire log.</summary>
        internal static bool AnyWrite(string sent)
        {
            return sent.Contains(TestEnvironment.Transport == "serial" ? " write " : "DvSetFeatureArray");
        }

        /// <summary>Runs the action with sensor mode 1 (the factory set's writes need it) and gives the mode back.</summary>
        internal static void InModeOne(Unit unit, Action action)
        {
            int mode = unit.GetSensorMode();
            unit.SetSensorMode(1);
            try { action(); }
            finally { unit.SetSensorMode(mode); }
        }

        [Test("monitor", "serial")]
        static void EveryRecordOfBothDataSetsWritesBackAsItIs()
        {
            Unit unit = TestEnvironment.FindTheUnit();
            using (unit.TakeControl())
            {
                InModeOne(unit, () => {
                    foreach (DataSet set in new[] { DataSet.Factory, DataSet.User })
                    {
                        unit.SelectDataSet(set, 0);
                        DataIndex index = unit.GetDataIndex();
                        string description = unit.GetDescription();
                        CorrectionDay day = unit.GetCorrectionDay();
                        CalibrationData calibration = unit.GetCalibration();
                        CorrectionData correction = unit.GetCorrection();
                        if (set == DataSet.User)
                        {
                            Assert.Equal(CalibrationData.UnknownCalibType, calibration.CalibType, "a new unit's user calibration type");
                            Assert.True(day.IsNone, "a new unit's user correction day: " + day);
                            Assert.Equal(0.0, correction.Gamma, "a new unit's user gamma");
                            Assert.Equal(0.0, correction.Threshold, "a new unit's user threshold");
                        }

                        long before = WireLog.Settled();
                        unit.SelectDataSet(index.DataSet, index.CorrectionDataIndex);
                        unit.SetDescription(description);
                        unit.SetCorrectionDay(day);
                        unit.SetCalibration(calibration);
                        unit.SetCorrection(correction);
                        string sent = WireLog.Since(before);
                        Assert.True(AnyWrite(sent), set + ": the records were written");

                        Assert.Equal(index, unit.GetDataIndex(), set + " data index");
                        Assert.Equal(description, unit.GetDescription(), set + " description");
                        Assert.Equal(day, unit.GetCorrectionDay(), set + " correction day");
                        Assert.Equal(calibration, unit.GetCalibration(), set + " calibration data");
                        Assert.Equal(correction, unit.GetCorrection(), set + " correction data");
                        if (set == DataSet.User)
                        {
                            Assert.True(ZeroWritten(sent, 0x9A, 2), "the user gamma of 0 was written:\n" + sent);
                            Assert.True(ZeroWritten(sent, 0x9B, 4), "the user threshold of 0 was written:\n" + sent);
                        }
                    }
                });
            }
        }

        [Test("monitor", "serial")]
        static void GammaAndThresholdOfZeroAreWrittenAndNullLeavesThem()
        {
            Unit unit = TestEnvironment.FindTheUnit();
            using (unit.TakeControl())
            {
                unit.SelectDataSet(DataSet.User, 0);
                CorrectionData held = unit.GetCorrection();
                unit.SetCorrection(new CorrectionUpdate(gamma: 1.5, threshold: 2.5));
                CorrectionData set = unit.GetCorrection();
                Assert.Equal(1.5, set.Gamma, "gamma");
                Assert.Equal(2.5, set.Threshold, "threshold");
                Assert.True(RecordsEqualBut(held, set), "the other items are left as they were");

                long before = WireLog.Settled();
                unit.SetCorrection(new CorrectionUpdate(gamma: 0.0));
                string sent = WireLog.Since(before);
                Assert.True(ZeroWritten(sent, 0x9A, 2), "gamma 0 on the wire:\n" + sent);
                Assert.True(!ZeroWritten(sent, 0x9B, 4), "the threshold, not given, is not written");
                CorrectionData back = unit.GetCorrection();
                Assert.Equal(0.0, back.Gamma, "gamma 0 read back");
                Assert.Equal(2.5, back.Threshold, "threshold left as it was");

                unit.SetCorrection(new CorrectionUpdate(threshold: 0.0));
                Assert.Equal(held, unit.GetCorrection(), "the correction data as it was");
            }
        }

        static bool RecordsEqualBut(CorrectionData a, CorrectionData b)
        {
            return new CorrectionData(a.Values, a.PointValues, a.RefXyz, a.Rgb, 0, 0) ==
                   new CorrectionData(b.Values, b.PointValues, b.RefXyz, b.Rgb, 0, 0);
        }

        [Test("monitor", "serial")]
        static void TypeTwoCalibrationDataIsComparedBeforeAnythingIsWritten()
        {
            Unit unit = TestEnvironment.FindTheUnit();
            using (unit.TakeControl())
            {
                unit.SelectDataSet(DataSet.User, 0);
                CalibrationData held = unit.GetCalibration();
                Assert.Equal(CalibrationData.UnknownCalibType, held.CalibType, "a new unit's user calibration type");
                var other = new CalibrationData(held.TargetBrightness + 1, held.TargetTemperature, held.CalibType, held.Values,
                                                held.RefXyz, held.XyzCounts);
                long before = WireLog.Settled();
                var refused = Assert.Throws<InvalidOperationException>(() => unit.SetCalibration(other), "other type-2 data");
                Assert.Contains("Type-2 calibration data", refused.Message, "message");
                Assert.Contains("nothing was written", refused.Message, "message");
                string sent = WireLog.Since(before);
                Assert.True(!AnyWrite(sent), "nothing written, but the wire log shows:\n" + sent);

                // Equal type-2 data is skipped and the reference beside it written.
                var reference = new CalibrationUpdate(held.TargetBrightness, held.TargetTemperature, held.CalibType, held.Values,
                                                      held.XyzCounts, held.RefXyz);
                unit.SetCalibration(reference);
                CalibrationData back = unit.GetCalibration();
                Assert.Equal(new CalibrationData(held.TargetBrightness, held.TargetTemperature, held.CalibType, held.Values,
                                                 held.XyzCounts, held.RefXyz), back, "the reference written, the type-2 record kept");
                unit.SetCalibration(held);
                Assert.Equal(held, unit.GetCalibration(), "the calibration data as it was");
            }
        }
    }
}
