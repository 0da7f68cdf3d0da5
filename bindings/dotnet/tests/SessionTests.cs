// A whole session against the simulated unit, on the transport that run-tests chose for this
// process: find, identity, control, measurements, data set items written and read back, control
// given back.
using System;
using System.Linq;
using Vardo.Vrdx4.Interop;

namespace Vardo.Vrdx4.Tests
{
    static class SessionTests
    {
        // The colour patch the simulator shows by default: a D65 white of 120 cd/m2.
        static readonly Xyz Patch = new Xyz(114.05, 120.0, 130.67);

        static double[] Series(int count, double start, double step)
        {
            return Enumerable.Range(0, count).Select(i => Math.Round(start + i * step, 6)).ToArray();
        }

        [Test("monitor", "serial")]
        static void WholeSession()
        {
            Unit unit = TestEnvironment.FindTheUnit();
            Assert.Equal(TestEnvironment.Path, unit.CommunicationPath, "communication path");
            Assert.Equal(DeviceKind.SensorUnit, unit.Kind, "kind");

            Identity identity = unit.GetIdentity();
            Assert.Equal("Vardo Orbit Probe Mk-II", identity.ModelName, "model name");
            Assert.True(identity.SerialNumber.Length > 0 && identity.SerialNumber.Length <= 8, "serial number: " + identity.SerialNumber);
            FirmwareVersion firmware = unit.GetFirmwareVersion();
            Assert.True(firmware.First != 0 || firmware.Second != 0, "firmware version " + firmware);
            Assert.Equal(8, unit.GetColorSensorSerial().Length, "colour sensor serial number length");

            Assert.Throws<NoControlException>(() => unit.OpenArm(), "a write before taking control");

            using (UnitControl control = unit.TakeControl())
            {
                Assert.True(control.Pin > 0 && control.Pin <= 0xFFFF, "PIN " + control.Pin);
                Assert.Throws<ControlHeldException>(() => unit.TakeControl(), "taking control twice");

                Xyz xyz = unit.MeasureXyz();
                Assert.Near(Patch.X, xyz.X, Patch.X * 0.02, "X");
                Assert.Near(Patch.Y, xyz.Y, Patch.Y * 0.02, "Y");
                Assert.Near(Patch.Z, xyz.Z, Patch.Z * 0.02, "Z");
                Xyz counts = unit.MeasureXyzCounts();
                Assert.True(counts.X > 0 && counts.Y > 0 && counts.Z > 0, "XYZ counts " + counts);
                double lux = unit.MeasureIlluminanceLux(IlluminanceSensor.Front);
                Assert.True(lux > 0 && lux < 65535 + 655.35, "front illuminance " + lux);

                // The user data set: selection, description, correction day, calibration and
                // correction data, each written and read back.
                unit.SelectDataSet(DataSet.User, 2);
                DataIndex index = unit.GetDataIndex();
                Assert.Equal(DataSet.User, index.DataSet, "selected data set");
                Assert.Equal(2, index.CorrectionDataIndex, "correction data index");

                string description = "net " + TestEnvironment.Transport;
                unit.SetDescription(description);
                Assert.Equal(description, unit.GetDescription(), "description");
                unit.SetDescription("sixteen chars ok");
                Assert.Equal("sixteen chars ok", unit.GetDescription(), "description of the full 16 characters");
                unit.SetCorrectionDay(new CorrectionDay(2031, 7, 9));
                CorrectionDay day = unit.GetCorrectionDay();
                Assert.Equal("2031-07-09", day.ToString(), "correction day");

                var calibration = new CalibrationData(120.5, 6500.0, 1, Series(CalibrationData.ValueCount, -3.0, 1.25),
                                                      Series(CalibrationData.ReferenceCount, 95.047, 0.5),
                                                      Series(CalibrationData.ReferenceCount, 1819297, 1000));
                unit.SetCalibration(calibration);
                CalibrationData read = unit.GetCalibration();
                Assert.Near(120.5, read.TargetBrightness, 1e-9, "target brightness");
                Assert.Near(6500.0, read.TargetTemperature, 1e-9, "target temperature");
                Assert.Equal(1, read.CalibType, "calibration type");
                // Eleven characters of text keep at least three decimals for these values.
                Assert.Near(calibration.Values, read.Values, 1e-3, "calibration values");
                Assert.Near(calibration.RefXyz, read.RefXyz, 1e-3, "reference XYZ");
                Assert.Near(calibration.XyzCounts, read.XyzCounts, 1e-3, "XYZ counts");

                var correction = new CorrectionData(Series(CorrectionData.ValueCount, 0.0, 0.5),
                                                    Series(CorrectionData.PointCount, 1.0, 10.0),
                                                    Series(CorrectionData.TripleValueCount, 10.0, 3.5),
                                                    Series(CorrectionData.TripleValueCount, 200.0, -7.25), 2.2, 12.34);
                unit.SetCorrection(correction);
                CorrectionData back = unit.GetCorrection();
                Assert.Near(correction.Values, back.Values, 1e-3, "correction values");
                Assert.Near(correction.PointValues, back.PointValues, 1e-3, "point values");
                Assert.Near(correction.RefXyz, back.RefXyz, 1e-3, "point reference XYZ");
                Assert.Near(correction.Rgb, back.Rgb, 1e-3, "point RGB");
                Assert.Near(2.2, back.Gamma, 1e-9, "gamma");
                Assert.Near(12.34, back.Threshold, 1e-9, "threshold");

                // Only the gamma: the rest stays as written.
                unit.SetCorrection(new CorrectionUpdate(gamma: 1.8));
                back = unit.GetCorrection();
                Assert.Near(1.8, back.Gamma, 1e-9, "gamma written alone");
                Assert.Near(12.34, back.Threshold, 1e-9, "threshold left as it was");
                Assert.Near(correction.Values, back.Values, 1e-3, "correction values left as they were");
            }

            // Disposing gave control back: writes are refused again, and control can be taken anew.
            Assert.Throws<NoControlException>(() => unit.OpenArm(), "a write after giving control back");
            using (UnitControl again = unit.TakeControl()) Assert.True(again.Pin != 0, "control taken again");
        }

        [Test("monitor", "serial")]
        static void UnitsOfAnEarlierSearchRefuseToAct()
        {
            Unit earlier = TestEnvironment.FindTheUnit();
            Unit later = TestEnvironment.FindTheUnit();
            var e = Assert.Throws<StaleUnitException>(() => earlier.GetIdentity(), "a unit of the earlier search");
            Assert.Contains("earlier search", e.Message, "message");
            Assert.Contains("search again", e.Message, "message");
            Assert.Equal("Vardo Orbit Probe Mk-II", later.GetIdentity().ModelName, "the unit of the last search");
        }

        [Test("monitor", "serial")]
        static void SensorModeGatesReachTheirExceptions()
        {
            Unit unit = TestEnvironment.FindTheUnit();
            Assert.Equal(0, unit.GetSensorMode(), "the simulator starts in sensor mode 0");
            using (unit.TakeControl())
            {
                // Refused in sensor mode 0 by the library itself, before any exchange.
                var e = Assert.Throws<NotAvailableException>(() => unit.SetArmMoveCount(5), "arm counter in sensor mode 0");
                Assert.Equal("VRDX4_ERR_NOT_AVAILABLE", e.CodeName, "code name");
                Assert.Equal("VRDX4_SetColorSensorNumMove", e.Function, "function");
                unit.SetSensorMode(1);
                try
                {
                    unit.SetArmMoveCount(5);
                    Assert.Equal(5u, unit.GetArmMoveCount(), "arm move counter in sensor mode 1");
                    Assert.Throws<NotAvailableException>(() => unit.GetPresenceStatus(), "presence status in sensor mode 1");
                    unit.SetUpperIlluminanceCorrection(CorrectionLevel.Middle, new IlluminanceCorrection(1234.56, 512));
                    IlluminanceCorrection point = unit.GetUpperIlluminanceCorrection(CorrectionLevel.Middle);
                    Assert.Near(1234.56, point.Lux, 1e-9, "correction point lux");
                    Assert.Equal(512u, point.Volt, "correction point voltage reading");
                    unit.SetPresenceCorrection(PresenceCorrectionKind.Long, new PresenceCorrection(65535, 1023));
                    PresenceCorrection record = unit.GetPresenceCorrection(PresenceCorrectionKind.Long);
                    Assert.Equal(65535u, record.First, "presence correction, first");
                    Assert.Equal(1023u, record.Second, "presence correction, second");
                }
                finally
                {
                    unit.SetSensorMode(0);
                }
            }
        }

        [Test("serial")]
        static void LastCommandStatusIsNotAvailableOnTheSerialLine()
        {
            Unit unit = TestEnvironment.FindTheUnit();
            ushort last;
            int completed, succeeded;
            int result = NativeMethods.VRDX4C_GetResultLastCommand(unit.Handle, out last, out completed, out succeeded);
            var e = Assert.Throws<NotAvailableException>(() => Vrdx4Exception.Check(result, "VRDX4C_GetResultLastCommand"), "result");
            Assert.Equal(NativeConstants.VRDX4_ERR_NOT_AVAILABLE, e.Code, "code");
        }

        [Test("monitor")]
        static void LastCommandStatusReportsTheGiveBackOfControl()
        {
            Unit unit = TestEnvironment.FindTheUnit();
            using (unit.TakeControl()) unit.SetWarmingUp(false);
            ushort last;
            int completed, succeeded;
            Vrdx4Exception.Check(NativeMethods.VRDX4C_GetResultLastCommand(unit.Handle, out last, out completed, out succeeded),
                                 "VRDX4C_GetResultLastCommand");
            // The give-back of control (code 8) was the unit's last command.
            Assert.Equal((ushort)8, last, "last command");
            Assert.Equal(1, completed, "completed");
            Assert.Equal(1, succeeded, "succeeded");
        }
    }
}
