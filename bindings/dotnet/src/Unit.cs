using System;
using Vardo.Vrdx4.Interop;

namespace Vardo.Vrdx4
{
    /// <summary>
    /// A unit that <see cref="Library.Find"/> found or <see cref="Library.Register"/> registered.
    /// Every method runs one exported VRDX4_* call (which keeps calls on one device apart), checks
    /// its arguments before the call and throws a <see cref="Vrdx4Exception"/> for a failing result.
    /// Writes need control: <c>using (unit.TakeControl()) { ... }</c>.
    /// </summary>
    public sealed partial class Unit
    {
        readonly int foundHandle;
        readonly int generation;
        readonly int? monitorDeviceHandle;

        /// <summary>Sensor unit or TQ580 device.</summary>
        public DeviceKind Kind { get; private set; }

        Unit(int foundHandle, int generation, int? monitorDeviceHandle, DeviceKind kind)
        {
            this.foundHandle = foundHandle;
            this.generation = generation;
            this.monitorDeviceHandle = monitorDeviceHandle;
            Kind = kind;
        }

        internal static Unit Found(int handle, int generation)
        {
            return new Unit(handle, generation, null, DeviceKind.SensorUnit).Described();
        }

        internal static Unit Registered(int monitorDeviceHandle, DeviceKind kind)
        {
            return new Unit(-1, 0, monitorDeviceHandle, kind).Described();
        }

        /// <summary>
        /// The library's device handle. A found unit keeps its handle until the next search; a
        /// registered device is looked up by its monitor handle, since its position in the library's
        /// table moves when an earlier registered device vanishes.
        /// </summary>
        public int Handle
        {
            get
            {
                if (monitorDeviceHandle.HasValue)
                {
                    int handle = NativeMethods.VRDX4_GetHandleIndex(monitorDeviceHandle.Value);
                    if (handle < 0)
                    {
                        throw new InvalidOperationException(string.Format(
                            "The monitor device {0} is no longer registered.", monitorDeviceHandle.Value));
                    }
                    return handle;
                }
                if (IsStale) throw new StaleUnitException("Unit.Handle", ToString());
                return foundHandle;
            }
        }

        /// <summary>The monitor-control handle of a registered device; null for a found unit.</summary>
        public int? MonitorDeviceHandle { get { return monitorDeviceHandle; } }

        public CommunicationPath CommunicationPath
        {
            get { return (CommunicationPath)NativeMethods.VRDX4_GetCommunicationPath(Handle); }
        }

        void Check(int result, string function) { Vrdx4Exception.Check(result, function, ToString()); }

        // ---- Identity and sensor mode ----------------------------------------------------------

        public Identity GetIdentity()
        {
            var serial = new byte[NativeLengths.SerialNumber];
            var model = new byte[NativeLengths.ModelName];
            Check(NativeMethods.VRDX4_GetSerialModel(Handle, serial, model), nameof(NativeMethods.VRDX4_GetSerialModel));
            return new Identity(Checks.FromBuffer(serial), Checks.FromBuffer(model));
        }

        /// <summary>
        /// Writes the serial number (up to 8 characters) and the model name (up to 32, 16 on a
        /// TQ580 device); null leaves that part as it is.
        /// </summary>
        public void SetIdentity(string serialNumber, string modelName)
        {
            if (serialNumber == null && modelName == null)
                throw new ArgumentException("Give a serial number, a model name or both.");
            byte[] serial = serialNumber == null ? null
                : Checks.Text("serialNumber", serialNumber, NativeLengths.SerialNumber - 1, NativeLengths.SerialNumber);
            int modelLength = Kind == DeviceKind.Tq580 ? NativeLengths.Tq580ModelNameText : NativeLengths.ModelName - 1;
            byte[] model = modelName == null ? null
                : Checks.Text("modelName", modelName, modelLength, NativeLengths.ModelName);
            Check(NativeMethods.VRDX4_SetSerialModel(ControlledHandle(), serial, model), nameof(NativeMethods.VRDX4_SetSerialModel));
        }

        public FirmwareVersion GetFirmwareVersion()
        {
            int first, second;
            Check(NativeMethods.VRDX4_GetFirmVersion(Handle, out first, out second), nameof(NativeMethods.VRDX4_GetFirmVersion));
            return new FirmwareVersion(first, second);
        }

        /// <summary>Sensor mode 0 or 1 as the unit reports it.</summary>
        public int GetSensorMode()
        {
            int mode;
            Check(NativeMethods.VRDX4_GetSensorMode(Handle, out mode), nameof(NativeMethods.VRDX4_GetSensorMode));
            return mode;
        }

        /// <summary>Sets sensor mode 0 or 1 (a TQ580 device then takes 3 s).</summary>
        public void SetSensorMode(int mode)
        {
            Checks.Range("mode", mode, 0, 1);
            Check(NativeMethods.VRDX4_SetSensorMode(ControlledHandle(), mode), nameof(NativeMethods.VRDX4_SetSensorMode));
        }

        /// <summary>Resets one of the unit's five targets, 0 to 4.</summary>
        public void Reset(int target)
        {
            Checks.Range("target", target, 0, 4);
            Check(NativeMethods.VRDX4_Reset(ControlledHandle(), target), nameof(NativeMethods.VRDX4_Reset));
        }

        // ---- Illuminance ---------------------------------------------------------------------

        public double MeasureIlluminanceLux(IlluminanceSensor sensor)
        {
            Checks.Defined("sensor", sensor);
            double lux;
            if (sensor == IlluminanceSensor.Front)
                Check(NativeMethods.VRDX4_MeasureFrontIlluminanceByLux(ControlledHandle(), out lux), nameof(NativeMethods.VRDX4_MeasureFrontIlluminanceByLux));
            else
                Check(NativeMethods.VRDX4_MeasureUpperIlluminanceByLux(ControlledHandle(), out lux), nameof(NativeMethods.VRDX4_MeasureUpperIlluminanceByLux));
            return lux;
        }

        /// <summary>The sensor's voltage reading, 0 to 65535.</summary>
        public uint MeasureIlluminanceVolt(IlluminanceSensor sensor)
        {
            Checks.Defined("sensor", sensor);
            uint volt;
            if (sensor == IlluminanceSensor.Front)
                Check(NativeMethods.VRDX4_MeasureFrontIlluminanceByVolt(ControlledHandle(), out volt), nameof(NativeMethods.VRDX4_MeasureFrontIlluminanceByVolt));
            else
                Check(NativeMethods.VRDX4_MeasureUpperIlluminanceByVolt(ControlledHandle(), out volt), nameof(NativeMethods.VRDX4_MeasureUpperIlluminanceByVolt));
            return volt;
        }

        /// <summary>The front sensor's range, 0 or 1.</summary>
        public int GetFrontIlluminanceRange()
        {
            int range;
            Check(NativeMethods.VRDX4_GetFrontIlluminanceSensorRange(Handle, out range), nameof(NativeMethods.VRDX4_GetFrontIlluminanceSensorRange));
            return range;
        }

        public void SetFrontIlluminanceRange(int range)
        {
            Checks.Range("range", range, 0, 1);
            Check(NativeMethods.VRDX4_SetFrontIlluminanceSensorRange(ControlledHandle(), range), nameof(NativeMethods.VRDX4_SetFrontIlluminanceSensorRange));
        }

        static void CheckCorrection(IlluminanceCorrection point)
        {
            Checks.Range("point.Lux", point.Lux, 0.0, 4000.0);
            Checks.Range("point.Volt", point.Volt, 0, 1023);
        }

        /// <summary>Writes a front sensor correction point (needs sensor mode 1).</summary>
        public void SetFrontIlluminanceCorrection(CorrectionSet set, CorrectionLevel level, IlluminanceCorrection point)
        {
            Checks.Defined("set", set);
            Checks.Defined("level", level);
            CheckCorrection(point);
            Check(NativeMethods.VRDX4_SetFrontIlluminanceSensorCorrection(ControlledHandle(), (int)set, (int)level, point.Lux, point.Volt),
                  nameof(NativeMethods.VRDX4_SetFrontIlluminanceSensorCorrection));
        }

        public IlluminanceCorrection GetFrontIlluminanceCorrection(CorrectionSet set, CorrectionLevel level)
        {
            Checks.Defined("set", set);
            Checks.Defined("level", level);
            double lux;
            uint volt;
            Check(NativeMethods.VRDX4_GetFrontIlluminanceSensorCorrection(Handle, (int)set, (int)level, out lux, out volt),
                  nameof(NativeMethods.VRDX4_GetFrontIlluminanceSensorCorrection));
            return new IlluminanceCorrection(lux, volt);
        }

        /// <summary>Writes an upper sensor correction point (needs sensor mode 1).</summary>
        public void SetUpperIlluminanceCorrection(CorrectionLevel level, IlluminanceCorrection point)
        {
            Checks.Defined("level", level);
            CheckCorrection(point);
            Check(NativeMethods.VRDX4_SetUpperIlluminanceSensorCorrection(ControlledHandle(), (int)level, point.Lux, point.Volt),
                  nameof(NativeMethods.VRDX4_SetUpperIlluminanceSensorCorrection));
        }

        public IlluminanceCorrection GetUpperIlluminanceCorrection(CorrectionLevel level)
        {
            Checks.Defined("level", level);
            double lux;
            uint volt;
            Check(NativeMethods.VRDX4_GetUpperIlluminanceSensorCorrection(Handle, (int)level, out lux, out volt),
                  nameof(NativeMethods.VRDX4_GetUpperIlluminanceSensorCorrection));
            return new IlluminanceCorrection(lux, volt);
        }

        // ---- Presence sensor -------------------------------------------------------------------

        /// <summary>Whether presence detection is on (refused in sensor mode 1).</summary>
        public bool GetPresenceDetection()
        {
            int flag;
            Check(NativeMethods.VRDX4_GetHumanDetectOnOff(Handle, out flag), nameof(NativeMethods.VRDX4_GetHumanDetectOnOff));
            return flag != 0;
        }

        public void SetPresenceDetection(bool on)
        {
            Check(NativeMethods.VRDX4_SetHumanDetectOnOff(ControlledHandle(), on ? 1 : 0), nameof(NativeMethods.VRDX4_SetHumanDetectOnOff));
        }

        /// <summary>The detection mode, 0 to 3 (refused in sensor mode 1).</summary>
        public int GetPresenceDetectMode()
        {
            int mode;
            Check(NativeMethods.VRDX4_GetHumanDetectMode(Handle, out mode), nameof(NativeMethods.VRDX4_GetHumanDetectMode));
            return mode;
        }

        public void SetPresenceDetectMode(int mode)
        {
            // The library would send any other value as 0 without an error.
            Checks.Range("mode", mode, 0, 3);
            Check(NativeMethods.VRDX4_SetHumanDetectMode(ControlledHandle(), mode), nameof(NativeMethods.VRDX4_SetHumanDetectMode));
        }

        /// <summary>The detection status, 0 to 3, or 0xFFFF when the unit replied otherwise (refused in sensor mode 1).</summary>
        public int GetPresenceStatus()
        {
            int status;
            Check(NativeMethods.VRDX4_GetHumanDetectStatus(Handle, out status), nameof(NativeMethods.VRDX4_GetHumanDetectStatus));
            return status;
        }

        /// <summary>The presence sensor's voltage reading (needs sensor mode 1).</summary>
        public uint MeasurePresenceVolt()
        {
            uint volt;
            Check(NativeMethods.VRDX4_MeasureHumanDetectVolt(ControlledHandle(), out volt), nameof(NativeMethods.VRDX4_MeasureHumanDetectVolt));
            return volt;
        }

        /// <summary>The presence sensor's distance reading (needs sensor mode 1).</summary>
        public uint MeasurePresenceDistance()
        {
            uint distance;
            Check(NativeMethods.VRDX4_MeasureHumanDetectDistance(ControlledHandle(), out distance), nameof(NativeMethods.VRDX4_MeasureHumanDetectDistance));
            return distance;
        }

        public void SetPresenceCorrection(PresenceCorrectionKind kind, PresenceCorrection record)
        {
            Checks.Defined("kind", kind);
            Checks.Range("record.First", record.First, 0, 65535);
            Checks.Range("record.Second", record.Second, 0, 1023);
            Check(NativeMethods.VRDX4_SetHumanDetectCorrectionData(ControlledHandle(), (int)kind, record.First, record.Second),
                  nameof(NativeMethods.VRDX4_SetHumanDetectCorrectionData));
        }

        public PresenceCorrection GetPresenceCorrection(PresenceCorrectionKind kind)
        {
            Checks.Defined("kind", kind);
            uint first, second;
            Check(NativeMethods.VRDX4_GetHumanDetectCorrectionData(Handle, (int)kind, out first, out second),
                  nameof(NativeMethods.VRDX4_GetHumanDetectCorrectionData));
            return new PresenceCorrection(first, second);
        }

        // ---- Colour sensor ---------------------------------------------------------------------

        /// <summary>The colour sensor's own serial number (8 bytes as the unit sends them).</summary>
        public string GetColorSensorSerial()
        {
            var serial = new byte[NativeLengths.ColorSensorSerial];
            Check(NativeMethods.VRDX4_GetColorSensorSerial(Handle, serial), nameof(NativeMethods.VRDX4_GetColorSensorSerial));
            return Checks.FromBuffer(serial);
        }

        /// <summary>The colour sensor's firmware version (10 bytes as the unit sends them).</summary>
        public string GetColorSensorFirmwareVersion()
        {
            var version = new byte[NativeLengths.ColorSensorFirmVersion];
            Check(NativeMethods.VRDX4_GetColorSensorFirmVersion(Handle, version), nameof(NativeMethods.VRDX4_GetColorSensorFirmVersion));
            return Checks.FromBuffer(version);
        }

        public void OpenArm()
        {
            Check(NativeMethods.VRDX4_ColorSensorOpen(ControlledHandle()), nameof(NativeMethods.VRDX4_ColorSensorOpen));
        }

        public void CloseArm()
        {
            Check(NativeMethods.VRDX4_ColorSensorClose(ControlledHandle()), nameof(NativeMethods.VRDX4_ColorSensorClose));
        }

        public ArmStatus GetArmStatus()
        {
            int status;
            Check(NativeMethods.VRDX4_ColorSensorStatus(Handle, out status), nameof(NativeMethods.VRDX4_ColorSensorStatus));
            return Enum.IsDefined(typeof(ArmStatus), status) ? (ArmStatus)status : ArmStatus.Unknown;
        }

        public uint GetArmMoveCount()
        {
            uint count;
            Check(NativeMethods.VRDX4_GetColorSensorNumMove(Handle, out count), nameof(NativeMethods.VRDX4_GetColorSensorNumMove));
            return count;
        }

        /// <summary>Sets the arm move counter (needs sensor mode 1).</summary>
        public void SetArmMoveCount(uint count)
        {
            Check(NativeMethods.VRDX4_SetColorSensorNumMove(ControlledHandle(), count), nameof(NativeMethods.VRDX4_SetColorSensorNumMove));
        }

        public bool GetWarmingUp()
        {
            int warmingUp;
            Check(NativeMethods.VRDX4_GetColorSensorWarmingUp(Handle, out warmingUp), nameof(NativeMethods.VRDX4_GetColorSensorWarmingUp));
            return warmingUp != 0;
        }

        public void SetWarmingUp(bool warmingUp)
        {
            Check(NativeMethods.VRDX4_SetColorSensorWarmingUp(ControlledHandle(), warmingUp ? 1 : 0), nameof(NativeMethods.VRDX4_SetColorSensorWarmingUp));
        }

        /// <summary>
        /// Whether jig mode is on. The unit keeps "off" as the word 2 and the library reports any
        /// non-zero word as on, so a unit that replies with the stored word reads as on either way.
        /// </summary>
        public bool GetJigMode()
        {
            int jigMode;
            Check(NativeMethods.VRDX4_GetColorSensorJiguMode(Handle, out jigMode), nameof(NativeMethods.VRDX4_GetColorSensorJiguMode));
            return jigMode != 0;
        }

        public void SetJigMode(bool on)
        {
            Check(NativeMethods.VRDX4_SetColorSensorJiguMode(ControlledHandle(), on ? 1 : 0), nameof(NativeMethods.VRDX4_SetColorSensorJiguMode));
        }

        /// <summary>Runs the zero calibration; throws <see cref="FailException"/> unless the unit reports success.</summary>
        public void DoZeroCalibration()
        {
            Check(NativeMethods.VRDX4_DoColorSensorZeroCalib(ControlledHandle()), nameof(NativeMethods.VRDX4_DoColorSensorZeroCalib));
        }

        /// <summary>The last zero calibration's result: 0 success, 1 failure, 0xFFFF another reply.</summary>
        public int GetZeroCalibrationResult()
        {
            int result;
            Check(NativeMethods.VRDX4_GetColorSensorZeroCalibStatus(Handle, out result), nameof(NativeMethods.VRDX4_GetColorSensorZeroCalibStatus));
            return result;
        }

        public Xyz MeasureXyz()
        {
            double x, y, z;
            Check(NativeMethods.VRDX4_MeasureXYZ(ControlledHandle(), out x, out y, out z), nameof(NativeMethods.VRDX4_MeasureXYZ));
            return new Xyz(x, y, z);
        }

        public Rgb MeasureRgb()
        {
            double r, g, b;
            Check(NativeMethods.VRDX4_MeasureRGB(ControlledHandle(), out r, out g, out b), nameof(NativeMethods.VRDX4_MeasureRGB));
            return new Rgb(r, g, b);
        }

        public Xyz MeasureXyzCounts()
        {
            double x, y, z;
            Check(NativeMethods.VRDX4_MeasureXYZCount(ControlledHandle(), out x, out y, out z), nameof(NativeMethods.VRDX4_MeasureXYZCount));
            return new Xyz(x, y, z);
        }

        /// <summary>XYZ counts measured in jig mode.</summary>
        public Xyz MeasureJigXyzCounts()
        {
            double x, y, z;
            Check(NativeMethods.VRDX4_MeasureJiguXYZCount(ControlledHandle(), out x, out y, out z), nameof(NativeMethods.VRDX4_MeasureJiguXYZCount));
            return new Xyz(x, y, z);
        }

        /// <summary>
        /// Writes the gain mode, then the gain flags. The library reports a failure only when both
        /// writes failed, so a failure of one of them goes unreported.
        /// </summary>
        public void SetGain(GainSetting gain)
        {
            Check(NativeMethods.VRDX4_SetColorSensorGainSetting(ControlledHandle(), gain.Mode ? 1 : 0, gain.Flag1 ? 1 : 0,
                                                                 gain.Flag2 ? 1 : 0, gain.Flag3 ? 1 : 0),
                  nameof(NativeMethods.VRDX4_SetColorSensorGainSetting));
        }

        /// <summary>Reads the gain mode and flags; a part whose read failed reads as false (the library reports only a failure of both).</summary>
        public GainSetting GetGain()
        {
            int mode, flag1, flag2, flag3;
            Check(NativeMethods.VRDX4_GetColorSensorGainSetting(Handle, out mode, out flag1, out flag2, out flag3),
                  nameof(NativeMethods.VRDX4_GetColorSensorGainSetting));
            return new GainSetting(mode != 0, flag1 != 0, flag2 != 0, flag3 != 0);
        }

        // ---- Colour data sets ------------------------------------------------------------------

        /// <summary>
        /// Selects the data set that the data set calls below work on, with its correction data
        /// index (0 to 3). The factory set is selected with factory data index 0.
        /// </summary>
        public void SelectDataSet(DataSet set, int correctionDataIndex)
        {
            Checks.Defined("set", set);
            Checks.Range("correctionDataIndex", correctionDataIndex, 0, 3);
            Check(NativeMethods.VRDX4_SetColorSensorDataIndex(ControlledHandle(), (int)set, correctionDataIndex),
                  nameof(NativeMethods.VRDX4_SetColorSensorDataIndex));
        }

        public DataIndex GetDataIndex()
        {
            int index, correctionIndex;
            Check(NativeMethods.VRDX4_GetColorSensorDataIndex(Handle, out index, out correctionIndex),
                  nameof(NativeMethods.VRDX4_GetColorSensorDataIndex));
            return new DataIndex(index, correctionIndex);
        }

        /// <summary>Writes the selected data set's description: up to 16 printable ASCII characters.</summary>
        public void SetDescription(string description)
        {
            if (description == null) throw new ArgumentNullException("description");
            // Sent as a zero-filled 16-byte field (one more byte keeps it terminated).
            byte[] field = Checks.Text("description", description, NativeLengths.DescriptionText, NativeLengths.Description);
            // A zero date tells the library to leave the correction day alone.
            Check(NativeMethods.VRDX4_SetColorSensorDateDesc(ControlledHandle(), field, 0, 0, 0), nameof(NativeMethods.VRDX4_SetColorSensorDateDesc));
        }

        /// <summary>Writes the selected data set's correction day (year 1 to 3000).</summary>
        public void SetCorrectionDay(CorrectionDay day)
        {
            // The library writes the date only when all three parts are non-zero.
            Checks.Range("day.Year", day.Year, 1, 3000);
            Checks.Range("day.Month", day.Month, 1, 12);
            Checks.Range("day.Day", day.Day, 1, 31);
            Check(NativeMethods.VRDX4_SetColorSensorDateDesc(ControlledHandle(), null, day.Year, day.Month, day.Day),
                  nameof(NativeMethods.VRDX4_SetColorSensorDateDesc));
        }

        public string GetDescription()
        {
            var field = new byte[NativeLengths.Description];
            int year, month, day;
            Check(NativeMethods.VRDX4_GetColorSensorDateDesc(Handle, field, out year, out month, out day),
                  nameof(NativeMethods.VRDX4_GetColorSensorDateDesc));
            return Checks.FromBuffer(field);
        }

        public CorrectionDay GetCorrectionDay()
        {
            int year, month, day;
            Check(NativeMethods.VRDX4_GetColorSensorDateDesc(Handle, null, out year, out month, out day),
                  nameof(NativeMethods.VRDX4_GetColorSensorDateDesc));
            return new CorrectionDay(year, month, day);
        }

        /// <summary>
        /// Writes the selected data set's calibration data. <see cref="CalibrationData.Values"/>
        /// (with the target values and type) and the pair RefXyz/XyzCounts are each written only
        /// when given.
        /// </summary>
        public void SetCalibration(CalibrationData data)
        {
            if (data == null) throw new ArgumentNullException("data");
            double[] values = null;
            if (data.Values != null)
            {
                Checks.Range("data.TargetBrightness", data.TargetBrightness, 0.0, 65535.99);
                Checks.Range("data.TargetTemperature", data.TargetTemperature, 0.0, 65535.99);
                Checks.Range("data.CalibType", data.CalibType, 0, 1);
                Checks.Length("data.Values", data.Values, CalibrationData.ValueCount);
                Checks.DecimalTexts("data.Values", data.Values);
                values = data.Values;
            }
            CalibReference reference = null;
            if (data.RefXyz != null || data.XyzCounts != null)
            {
                Checks.Length("data.RefXyz", data.RefXyz, CalibrationData.ReferenceCount);
                Checks.Length("data.XyzCounts", data.XyzCounts, CalibrationData.ReferenceCount);
                Checks.DecimalTexts("data.RefXyz", data.RefXyz);
                Checks.DecimalTexts("data.XyzCounts", data.XyzCounts);
                reference = new CalibReference();
                Array.Copy(data.RefXyz, reference.refXyzForCalib, CalibrationData.ReferenceCount);
                Array.Copy(data.XyzCounts, reference.xyzCountForCalib, CalibrationData.ReferenceCount);
            }
            if (values == null && reference == null)
                throw new ArgumentException("data has neither Values nor RefXyz and XyzCounts: nothing to write.", "data");
            Check(NativeMethods.VRDX4_SetColorSensorCalibData(ControlledHandle(), data.TargetBrightness, data.TargetTemperature,
                                                              data.CalibType, values, reference),
                  nameof(NativeMethods.VRDX4_SetColorSensorCalibData));
        }

        public CalibrationData GetCalibration()
        {
            var values = new double[CalibrationData.ValueCount];
            var reference = new CalibReference();
            double bright, temperature;
            int type;
            Check(NativeMethods.VRDX4_GetColorSensorCalibData(Handle, out bright, out temperature, out type, values, reference),
                  nameof(NativeMethods.VRDX4_GetColorSensorCalibData));
            return new CalibrationData {
                TargetBrightness = bright, TargetTemperature = temperature, CalibType = type, Values = values,
                RefXyz = reference.refXyzForCalib, XyzCounts = reference.xyzCountForCalib,
            };
        }

        /// <summary>Tells the unit to use the calibration data.</summary>
        public void SendCalibration()
        {
            Check(NativeMethods.VRDX4_SendColorSensorCalibData(ControlledHandle()), nameof(NativeMethods.VRDX4_SendColorSensorCalibData));
        }

        /// <summary>
        /// Writes the selected data set's correction data: each of the correction values, the points
        /// (PointValues with RefXyz and Rgb), the gamma and the threshold only when given.
        /// </summary>
        public void SetCorrection(CorrectionData data)
        {
            if (data == null) throw new ArgumentNullException("data");
            if (data.Values != null)
            {
                Checks.Length("data.Values", data.Values, CorrectionData.ValueCount);
                Checks.DecimalTexts("data.Values", data.Values);
            }
            CorrectionReference reference = null;
            if (data.PointValues != null || data.RefXyz != null || data.Rgb != null)
            {
                Checks.Length("data.PointValues", data.PointValues, CorrectionData.PointCount);
                Checks.Length("data.RefXyz", data.RefXyz, CorrectionData.TripleValueCount);
                Checks.Length("data.Rgb", data.Rgb, CorrectionData.TripleValueCount);
                Checks.DecimalTexts("data.PointValues", data.PointValues);
                Checks.DecimalTexts("data.RefXyz", data.RefXyz);
                Checks.DecimalTexts("data.Rgb", data.Rgb);
                reference = new CorrectionReference();
                Array.Copy(data.RefXyz, reference.refXyzForCorrection, CorrectionData.TripleValueCount);
                Array.Copy(data.Rgb, reference.rgbForCorrection, CorrectionData.TripleValueCount);
            }
            // The library takes a gamma or threshold of exactly 0 as "leave it", so 0 cannot be written here.
            if (data.Gamma.HasValue) CheckNotZero("data.Gamma", data.Gamma.Value, 6553.5);
            if (data.Threshold.HasValue) CheckNotZero("data.Threshold", data.Threshold.Value, 65535.99);
            if (data.Values == null && reference == null && !data.Gamma.HasValue && !data.Threshold.HasValue)
                throw new ArgumentException("data holds no item: nothing to write.", "data");
            Check(NativeMethods.VRDX4_SetColorSensorCorrectionData(ControlledHandle(), data.Values, reference == null ? null : data.PointValues,
                                                                   reference, data.Gamma ?? 0.0, data.Threshold ?? 0.0),
                  nameof(NativeMethods.VRDX4_SetColorSensorCorrectionData));
        }

        static void CheckNotZero(string name, double value, double high)
        {
            if (value == 0.0)
            {
                throw new ArgumentOutOfRangeException(name, value, name +
                    " of 0 cannot be written: the library takes 0 as \"leave the stored value\"; use null for that.");
            }
            Checks.Range(name, value, 0.0, high);
        }

        public CorrectionData GetCorrection()
        {
            var values = new double[CorrectionData.ValueCount];
            var points = new double[CorrectionData.PointCount];
            var reference = new CorrectionReference();
            double gamma, threshold;
            Check(NativeMethods.VRDX4_GetColorSensorCorrectionData(Handle, values, points, reference, out gamma, out threshold),
                  nameof(NativeMethods.VRDX4_GetColorSensorCorrectionData));
            return new CorrectionData {
                Values = values, PointValues = points, RefXyz = reference.refXyzForCorrection,
                Rgb = reference.rgbForCorrection, Gamma = gamma, Threshold = threshold,
            };
        }

        /// <summary>Tells the unit to use the correction data.</summary>
        public void SendCorrection()
        {
            Check(NativeMethods.VRDX4_SendColorSensorCorrectionData(ControlledHandle()), nameof(NativeMethods.VRDX4_SendColorSensorCorrectionData));
        }

        public void DeleteCorrection()
        {
            Check(NativeMethods.VRDX4_DeleteColorSensorCorrectionData(ControlledHandle()), nameof(NativeMethods.VRDX4_DeleteColorSensorCorrectionData));
        }

        public CurrentCalibration GetCurrentCalibration()
        {
            var values = new double[CalibrationData.ValueCount];
            int type;
            Check(NativeMethods.VRDX4_GetColorSensorCurrentCalibData(Handle, out type, values),
                  nameof(NativeMethods.VRDX4_GetColorSensorCurrentCalibData));
            return new CurrentCalibration(type, values);
        }

        /// <summary>The 54 correction values that the unit currently works with.</summary>
        public double[] GetCurrentCorrectionValues()
        {
            var values = new double[CorrectionData.ValueCount];
            Check(NativeMethods.VRDX4_GetColorSensorCurrentCorrectionData(Handle, values),
                  nameof(NativeMethods.VRDX4_GetColorSensorCurrentCorrectionData));
            return values;
        }

        /// <summary>The maker's 24 calibration values.</summary>
        public double[] GetMakerCalibration()
        {
            var values = new double[CalibrationData.ValueCount];
            Check(NativeMethods.VRDX4_GetColorSensorMakerCalibData(Handle, values),
                  nameof(NativeMethods.VRDX4_GetColorSensorMakerCalibData));
            return values;
        }
    }
}
