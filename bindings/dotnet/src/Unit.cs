using System;
using Vardo.Vrdx4.Interop;

namespace Vardo.Vrdx4
{
    /// <summary>
    /// A unit that <see cref="Library.Find"/> found or <see cref="Library.Register"/> registered.
    /// Every method runs one exported VRDX4_* call (which keeps calls on one device apart; a few
    /// writes, where they say so, run more), checks its arguments before the call and throws a
    /// <see cref="Vrdx4Exception"/> for a failing result.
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

        /// <summary>How the library reaches the unit now.</summary>
        /// <exception cref="InvalidOperationException">The unit is from an earlier search, or the registered device is gone.</exception>
        public CommunicationPath CommunicationPath
        {
            get { return (CommunicationPath)NativeMethods.VRDX4_GetCommunicationPath(Handle); }
        }

        void Check(int result, string function) { Vrdx4Exception.Check(result, function, ToString()); }

        // ---- Identity and sensor mode ----------------------------------------------------------

        /// <summary>Reads the serial number and model name.</summary>
        /// <returns>The identity.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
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
        /// <param name="serialNumber">The serial number, or null.</param>
        /// <param name="modelName">The model name, or null.</param>
        /// <exception cref="ArgumentException">Both are null, or a text is too long or not printable ASCII.</exception>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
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

        /// <summary>Reads the unit's firmware version.</summary>
        /// <returns>The version.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public FirmwareVersion GetFirmwareVersion()
        {
            int first, second;
            Check(NativeMethods.VRDX4_GetFirmVersion(Handle, out first, out second), nameof(NativeMethods.VRDX4_GetFirmVersion));
            return new FirmwareVersion(first, second);
        }

        /// <summary>Sensor mode 0 or 1 as the unit reports it.</summary>
        /// <returns>0 or 1.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public int GetSensorMode()
        {
            int mode;
            Check(NativeMethods.VRDX4_GetSensorMode(Handle, out mode), nameof(NativeMethods.VRDX4_GetSensorMode));
            return mode;
        }

        /// <summary>Sets sensor mode 0 or 1 (a TQ580 device then takes 3 s).</summary>
        /// <param name="mode">0 or 1.</param>
        /// <exception cref="ArgumentOutOfRangeException"><paramref name="mode"/> is outside its range; nothing is sent.</exception>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void SetSensorMode(int mode)
        {
            Checks.Range("mode", mode, 0, 1);
            Check(NativeMethods.VRDX4_SetSensorMode(ControlledHandle(), mode), nameof(NativeMethods.VRDX4_SetSensorMode));
        }

        /// <summary>Resets one of the unit's five targets, 0 to 4.</summary>
        /// <param name="target">The target, 0 to 4.</param>
        /// <exception cref="ArgumentOutOfRangeException"><paramref name="target"/> is outside its range; nothing is sent.</exception>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void Reset(int target)
        {
            Checks.Range("target", target, 0, 4);
            Check(NativeMethods.VRDX4_Reset(ControlledHandle(), target), nameof(NativeMethods.VRDX4_Reset));
        }

        // ---- Illuminance ---------------------------------------------------------------------

        /// <summary>Measures the illuminance.</summary>
        /// <param name="sensor">Which sensor.</param>
        /// <returns>The illuminance in lx.</returns>
        /// <exception cref="ArgumentOutOfRangeException"><paramref name="sensor"/> is outside its range; nothing is sent.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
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
        /// <param name="sensor">Which sensor.</param>
        /// <returns>The voltage reading.</returns>
        /// <exception cref="ArgumentOutOfRangeException"><paramref name="sensor"/> is outside its range; nothing is sent.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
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
        /// <returns>0 or 1.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public int GetFrontIlluminanceRange()
        {
            int range;
            Check(NativeMethods.VRDX4_GetFrontIlluminanceSensorRange(Handle, out range), nameof(NativeMethods.VRDX4_GetFrontIlluminanceSensorRange));
            return range;
        }

        /// <summary>Sets the front sensor's range.</summary>
        /// <param name="range">0 or 1.</param>
        /// <exception cref="ArgumentOutOfRangeException"><paramref name="range"/> is outside its range; nothing is sent.</exception>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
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
        /// <param name="set">Which set of points.</param>
        /// <param name="level">Which point.</param>
        /// <param name="point">The point: lx 0 to 4000, voltage reading 0 to 1023.</param>
        /// <exception cref="ArgumentOutOfRangeException">An argument is outside its range; nothing is sent.</exception>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void SetFrontIlluminanceCorrection(CorrectionSet set, CorrectionLevel level, IlluminanceCorrection point)
        {
            Checks.Defined("set", set);
            Checks.Defined("level", level);
            CheckCorrection(point);
            Check(NativeMethods.VRDX4_SetFrontIlluminanceSensorCorrection(ControlledHandle(), (int)set, (int)level, point.Lux, point.Volt),
                  nameof(NativeMethods.VRDX4_SetFrontIlluminanceSensorCorrection));
        }

        /// <summary>Reads a front sensor correction point.</summary>
        /// <param name="set">Which set of points.</param>
        /// <param name="level">Which point.</param>
        /// <returns>The point.</returns>
        /// <exception cref="ArgumentOutOfRangeException">An argument is not defined.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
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
        /// <param name="level">Which point.</param>
        /// <param name="point">The point: lx 0 to 4000, voltage reading 0 to 1023.</param>
        /// <exception cref="ArgumentOutOfRangeException">An argument is outside its range; nothing is sent.</exception>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void SetUpperIlluminanceCorrection(CorrectionLevel level, IlluminanceCorrection point)
        {
            Checks.Defined("level", level);
            CheckCorrection(point);
            Check(NativeMethods.VRDX4_SetUpperIlluminanceSensorCorrection(ControlledHandle(), (int)level, point.Lux, point.Volt),
                  nameof(NativeMethods.VRDX4_SetUpperIlluminanceSensorCorrection));
        }

        /// <summary>Reads an upper sensor correction point.</summary>
        /// <param name="level">Which point.</param>
        /// <returns>The point.</returns>
        /// <exception cref="ArgumentOutOfRangeException"><paramref name="level"/> is outside its range; nothing is sent.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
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
        /// <returns>True when on.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public bool GetPresenceDetection()
        {
            int flag;
            Check(NativeMethods.VRDX4_GetHumanDetectOnOff(Handle, out flag), nameof(NativeMethods.VRDX4_GetHumanDetectOnOff));
            return flag != 0;
        }

        /// <summary>Turns presence detection on or off.</summary>
        /// <param name="on">True for on.</param>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void SetPresenceDetection(bool on)
        {
            Check(NativeMethods.VRDX4_SetHumanDetectOnOff(ControlledHandle(), on ? 1 : 0), nameof(NativeMethods.VRDX4_SetHumanDetectOnOff));
        }

        /// <summary>The detection mode, 0 to 3 (refused in sensor mode 1).</summary>
        /// <returns>The mode.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public int GetPresenceDetectMode()
        {
            int mode;
            Check(NativeMethods.VRDX4_GetHumanDetectMode(Handle, out mode), nameof(NativeMethods.VRDX4_GetHumanDetectMode));
            return mode;
        }

        /// <summary>Sets the detection mode.</summary>
        /// <param name="mode">0 to 3.</param>
        /// <exception cref="ArgumentOutOfRangeException"><paramref name="mode"/> is outside its range; nothing is sent.</exception>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void SetPresenceDetectMode(int mode)
        {
            // The library would send any other value as 0 without an error.
            Checks.Range("mode", mode, 0, 3);
            Check(NativeMethods.VRDX4_SetHumanDetectMode(ControlledHandle(), mode), nameof(NativeMethods.VRDX4_SetHumanDetectMode));
        }

        /// <summary>The detection status, 0 to 3, or 0xFFFF when the unit replied otherwise (refused in sensor mode 1).</summary>
        /// <returns>The status.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public int GetPresenceStatus()
        {
            int status;
            Check(NativeMethods.VRDX4_GetHumanDetectStatus(Handle, out status), nameof(NativeMethods.VRDX4_GetHumanDetectStatus));
            return status;
        }

        /// <summary>The presence sensor's voltage reading (needs sensor mode 1).</summary>
        /// <returns>The voltage reading.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public uint MeasurePresenceVolt()
        {
            uint volt;
            Check(NativeMethods.VRDX4_MeasureHumanDetectVolt(ControlledHandle(), out volt), nameof(NativeMethods.VRDX4_MeasureHumanDetectVolt));
            return volt;
        }

        /// <summary>The presence sensor's distance reading (needs sensor mode 1).</summary>
        /// <returns>The distance reading.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public uint MeasurePresenceDistance()
        {
            uint distance;
            Check(NativeMethods.VRDX4_MeasureHumanDetectDistance(ControlledHandle(), out distance), nameof(NativeMethods.VRDX4_MeasureHumanDetectDistance));
            return distance;
        }

        /// <summary>Writes a presence correction record.</summary>
        /// <param name="kind">Which record.</param>
        /// <param name="record">First value 0 to 65535, second 0 to 1023.</param>
        /// <exception cref="ArgumentOutOfRangeException">An argument is outside its range; nothing is sent.</exception>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void SetPresenceCorrection(PresenceCorrectionKind kind, PresenceCorrection record)
        {
            Checks.Defined("kind", kind);
            Checks.Range("record.First", record.First, 0, 65535);
            Checks.Range("record.Second", record.Second, 0, 1023);
            Check(NativeMethods.VRDX4_SetHumanDetectCorrectionData(ControlledHandle(), (int)kind, record.First, record.Second),
                  nameof(NativeMethods.VRDX4_SetHumanDetectCorrectionData));
        }

        /// <summary>Reads a presence correction record.</summary>
        /// <param name="kind">Which record.</param>
        /// <returns>The record.</returns>
        /// <exception cref="ArgumentOutOfRangeException"><paramref name="kind"/> is outside its range; nothing is sent.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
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
        /// <returns>The serial number.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public string GetColorSensorSerial()
        {
            var serial = new byte[NativeLengths.ColorSensorSerial];
            Check(NativeMethods.VRDX4_GetColorSensorSerial(Handle, serial), nameof(NativeMethods.VRDX4_GetColorSensorSerial));
            return Checks.FromBuffer(serial);
        }

        /// <summary>The colour sensor's firmware version (10 bytes as the unit sends them).</summary>
        /// <returns>The version text.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public string GetColorSensorFirmwareVersion()
        {
            var version = new byte[NativeLengths.ColorSensorFirmVersion];
            Check(NativeMethods.VRDX4_GetColorSensorFirmVersion(Handle, version), nameof(NativeMethods.VRDX4_GetColorSensorFirmVersion));
            return Checks.FromBuffer(version);
        }

        /// <summary>Opens the colour sensor arm.</summary>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void OpenArm()
        {
            Check(NativeMethods.VRDX4_ColorSensorOpen(ControlledHandle()), nameof(NativeMethods.VRDX4_ColorSensorOpen));
        }

        /// <summary>Closes the colour sensor arm.</summary>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void CloseArm()
        {
            Check(NativeMethods.VRDX4_ColorSensorClose(ControlledHandle()), nameof(NativeMethods.VRDX4_ColorSensorClose));
        }

        /// <summary>Reads the arm's status.</summary>
        /// <returns>Open, closed, or Unknown for another reply.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public ArmStatus GetArmStatus()
        {
            int status;
            Check(NativeMethods.VRDX4_ColorSensorStatus(Handle, out status), nameof(NativeMethods.VRDX4_ColorSensorStatus));
            return Enum.IsDefined(typeof(ArmStatus), status) ? (ArmStatus)status : ArmStatus.Unknown;
        }

        /// <summary>Reads the arm move counter.</summary>
        /// <returns>The count.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public uint GetArmMoveCount()
        {
            uint count;
            Check(NativeMethods.VRDX4_GetColorSensorNumMove(Handle, out count), nameof(NativeMethods.VRDX4_GetColorSensorNumMove));
            return count;
        }

        /// <summary>Sets the arm move counter (needs sensor mode 1).</summary>
        /// <param name="count">The count.</param>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void SetArmMoveCount(uint count)
        {
            Check(NativeMethods.VRDX4_SetColorSensorNumMove(ControlledHandle(), count), nameof(NativeMethods.VRDX4_SetColorSensorNumMove));
        }

        /// <summary>Reads whether the colour sensor is warming up.</summary>
        /// <returns>True while warming up.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public bool GetWarmingUp()
        {
            int warmingUp;
            Check(NativeMethods.VRDX4_GetColorSensorWarmingUp(Handle, out warmingUp), nameof(NativeMethods.VRDX4_GetColorSensorWarmingUp));
            return warmingUp != 0;
        }

        /// <summary>Sets the warming-up flag.</summary>
        /// <param name="warmingUp">The flag.</param>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void SetWarmingUp(bool warmingUp)
        {
            Check(NativeMethods.VRDX4_SetColorSensorWarmingUp(ControlledHandle(), warmingUp ? 1 : 0), nameof(NativeMethods.VRDX4_SetColorSensorWarmingUp));
        }

        /// <summary>
        /// Whether jig mode is on. The unit keeps "off" as the word 2 and the library reports any
        /// non-zero word as on, so a unit that replies with the stored word reads as on either way.
        /// </summary>
        /// <returns>True when on.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public bool GetJigMode()
        {
            int jigMode;
            Check(NativeMethods.VRDX4_GetColorSensorJiguMode(Handle, out jigMode), nameof(NativeMethods.VRDX4_GetColorSensorJiguMode));
            return jigMode != 0;
        }

        /// <summary>Turns jig mode on or off.</summary>
        /// <param name="on">True for on.</param>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void SetJigMode(bool on)
        {
            Check(NativeMethods.VRDX4_SetColorSensorJiguMode(ControlledHandle(), on ? 1 : 0), nameof(NativeMethods.VRDX4_SetColorSensorJiguMode));
        }

        /// <summary>Runs the zero calibration; throws <see cref="FailException"/> unless the unit reports success.</summary>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void DoZeroCalibration()
        {
            Check(NativeMethods.VRDX4_DoColorSensorZeroCalib(ControlledHandle()), nameof(NativeMethods.VRDX4_DoColorSensorZeroCalib));
        }

        /// <summary>The last zero calibration's result: 0 success, 1 failure, 0xFFFF another reply.</summary>
        /// <returns>The result.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public int GetZeroCalibrationResult()
        {
            int result;
            Check(NativeMethods.VRDX4_GetColorSensorZeroCalibStatus(Handle, out result), nameof(NativeMethods.VRDX4_GetColorSensorZeroCalibStatus));
            return result;
        }

        /// <summary>Measures the tristimulus values.</summary>
        /// <returns>X, Y (luminance in cd/m²) and Z.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public Xyz MeasureXyz()
        {
            double x, y, z;
            Check(NativeMethods.VRDX4_MeasureXYZ(ControlledHandle(), out x, out y, out z), nameof(NativeMethods.VRDX4_MeasureXYZ));
            return new Xyz(x, y, z);
        }

        /// <summary>Measures RGB.</summary>
        /// <returns>R, G and B.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public Rgb MeasureRgb()
        {
            double r, g, b;
            Check(NativeMethods.VRDX4_MeasureRGB(ControlledHandle(), out r, out g, out b), nameof(NativeMethods.VRDX4_MeasureRGB));
            return new Rgb(r, g, b);
        }

        /// <summary>Measures the XYZ counts.</summary>
        /// <returns>The counts.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public Xyz MeasureXyzCounts()
        {
            double x, y, z;
            Check(NativeMethods.VRDX4_MeasureXYZCount(ControlledHandle(), out x, out y, out z), nameof(NativeMethods.VRDX4_MeasureXYZCount));
            return new Xyz(x, y, z);
        }

        /// <summary>XYZ counts measured in jig mode.</summary>
        /// <returns>The counts.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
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
        /// <param name="gain">Mode and flags.</param>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void SetGain(GainSetting gain)
        {
            Check(NativeMethods.VRDX4_SetColorSensorGainSetting(ControlledHandle(), gain.Mode ? 1 : 0, gain.Flag1 ? 1 : 0,
                                                                 gain.Flag2 ? 1 : 0, gain.Flag3 ? 1 : 0),
                  nameof(NativeMethods.VRDX4_SetColorSensorGainSetting));
        }

        /// <summary>Reads the gain mode and flags; a part whose read failed reads as false (the library reports only a failure of both).</summary>
        /// <returns>Mode and flags.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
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
        /// <param name="set">The data set.</param>
        /// <param name="correctionDataIndex">0 to 3.</param>
        /// <exception cref="ArgumentOutOfRangeException">An argument is outside its range; nothing is sent.</exception>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void SelectDataSet(DataSet set, int correctionDataIndex)
        {
            Checks.Defined("set", set);
            Checks.Range("correctionDataIndex", correctionDataIndex, 0, 3);
            Check(NativeMethods.VRDX4_SetColorSensorDataIndex(ControlledHandle(), (int)set, correctionDataIndex),
                  nameof(NativeMethods.VRDX4_SetColorSensorDataIndex));
        }

        /// <summary>Reads which data set is selected, with its correction data index.</summary>
        /// <returns>The data index.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public DataIndex GetDataIndex()
        {
            int index, correctionIndex;
            Check(NativeMethods.VRDX4_GetColorSensorDataIndex(Handle, out index, out correctionIndex),
                  nameof(NativeMethods.VRDX4_GetColorSensorDataIndex));
            return new DataIndex(index, correctionIndex);
        }

        /// <summary>Writes the selected data set's description: up to 16 printable ASCII characters.</summary>
        /// <param name="description">The text.</param>
        /// <exception cref="ArgumentNullException"><paramref name="description"/> is null.</exception>
        /// <exception cref="ArgumentException">The text is too long or not printable ASCII; nothing is sent.</exception>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void SetDescription(string description)
        {
            if (description == null) throw new ArgumentNullException("description");
            // Sent as a zero-filled 16-byte field (one more byte keeps it terminated).
            byte[] field = Checks.Text("description", description, NativeLengths.DescriptionText, NativeLengths.Description);
            // A zero date tells the library to leave the correction day alone.
            Check(NativeMethods.VRDX4_SetColorSensorDateDesc(ControlledHandle(), field, 0, 0, 0), nameof(NativeMethods.VRDX4_SetColorSensorDateDesc));
        }

        /// <summary>
        /// Writes the selected data set's correction day: a calendar date with year 1 to 3000, or
        /// 0-0-0 (no day, as on a new unit's user set). Needs control; the factory set needs sensor mode 1.
        /// </summary>
        /// <param name="day">The day.</param>
        /// <exception cref="ArgumentOutOfRangeException">The day is not a calendar date within those years; nothing is sent.</exception>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void SetCorrectionDay(CorrectionDay day)
        {
            string problem = day.Problem();
            if (problem != null)
            {
                throw new ArgumentOutOfRangeException("day", day, string.Format(
                    "day {0} cannot be written: {1}; nothing was sent.", day, problem));
            }
            if (day.IsNone)
            {
                // The combined call writes the date only when all three parts are non-zero.
                int handle = ControlledHandle();
                if (SelectedSet() == DataSet.Factory)
                    Check(NativeMethods.VRDX4C_SetColorSensorFactoryDataCorrectDay(handle, 0, 0, 0), nameof(NativeMethods.VRDX4C_SetColorSensorFactoryDataCorrectDay));
                else
                    Check(NativeMethods.VRDX4C_SetColorSensorUserDataCorrectDay(handle, 0, 0, 0), nameof(NativeMethods.VRDX4C_SetColorSensorUserDataCorrectDay));
                return;
            }
            Check(NativeMethods.VRDX4_SetColorSensorDateDesc(ControlledHandle(), null, day.Year, day.Month, day.Day),
                  nameof(NativeMethods.VRDX4_SetColorSensorDateDesc));
        }

        DataSet SelectedSet() { return GetDataIndex().DataSet; }

        /// <summary>Reads the selected data set's description.</summary>
        /// <returns>The text up to its first NUL, trailing spaces removed.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public string GetDescription()
        {
            var field = new byte[NativeLengths.Description];
            int year, month, day;
            Check(NativeMethods.VRDX4_GetColorSensorDateDesc(Handle, field, out year, out month, out day),
                  nameof(NativeMethods.VRDX4_GetColorSensorDateDesc));
            return Checks.FromBuffer(field);
        }

        /// <summary>Reads the selected data set's correction day.</summary>
        /// <returns>The day; 0-0-0 for a set that has none.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public CorrectionDay GetCorrectionDay()
        {
            int year, month, day;
            Check(NativeMethods.VRDX4_GetColorSensorDateDesc(Handle, null, out year, out month, out day),
                  nameof(NativeMethods.VRDX4_GetColorSensorDateDesc));
            return new CorrectionDay(year, month, day);
        }

        /// <summary>Writes every item of a calibration record, as <see cref="SetCalibration(CalibrationUpdate)"/> does.</summary>
        /// <param name="data">The record, e.g. one read with <see cref="GetCalibration"/>.</param>
        /// <exception cref="ArgumentNullException"><paramref name="data"/> is null.</exception>
        /// <exception cref="ArgumentOutOfRangeException">A value the unit's records cannot hold; nothing is sent.</exception>
        /// <exception cref="InvalidOperationException">Type-2 data that differs from the unit's; nothing is written.</exception>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void SetCalibration(CalibrationData data)
        {
            if (data == null) throw new ArgumentNullException("data");
            SetCalibration(new CalibrationUpdate(data));
        }

        /// <summary>
        /// Writes the selected data set's calibration data: the calibration record (target values,
        /// type, 24 values) and the reference (reference XYZ and XYZ counts), each only when given.
        /// Calibration type 2 (a new unit's own data, which the unit cannot take) is compared with
        /// the unit's first: equal, that record is skipped and the reference written; different,
        /// nothing is written. Needs control; the factory set needs sensor mode 1.
        /// </summary>
        /// <param name="data">What to write.</param>
        /// <exception cref="ArgumentNullException"><paramref name="data"/> is null.</exception>
        /// <exception cref="ArgumentException"><paramref name="data"/> holds no item.</exception>
        /// <exception cref="ArgumentOutOfRangeException">A value the unit's records cannot hold; nothing is sent.</exception>
        /// <exception cref="InvalidOperationException">Type-2 data that differs from the unit's; nothing is written.</exception>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void SetCalibration(CalibrationUpdate data)
        {
            if (data == null) throw new ArgumentNullException("data");
            double[] values = null;
            if (data.Values != null)
            {
                Checks.Range("data.TargetBrightness", data.TargetBrightness.Value, 0.0, 65535.99);
                Checks.Range("data.TargetTemperature", data.TargetTemperature.Value, 0.0, 65535.99);
                Checks.Range("data.CalibType", data.CalibType.Value, 0, CalibrationData.UnknownCalibType);
                values = RecordParts.ToArray(data.Values);
                Checks.DecimalTexts("data.Values", values);
            }
            CalibReference reference = null;
            if (data.RefXyz != null)
            {
                reference = new CalibReference { refXyzForCalib = RecordParts.ToArray(data.RefXyz), xyzCountForCalib = RecordParts.ToArray(data.XyzCounts) };
                Checks.DecimalTexts("data.RefXyz", reference.refXyzForCalib);
                Checks.DecimalTexts("data.XyzCounts", reference.xyzCountForCalib);
            }
            if (values == null && reference == null)
                throw new ArgumentException("data has neither Values nor RefXyz and XyzCounts: nothing to write.", "data");
            int handle = ControlledHandle();
            if (values != null && data.CalibType.Value == CalibrationData.UnknownCalibType)
            {
                CalibrationData held = GetCalibration();
                var given = new CalibrationData(data.TargetBrightness.Value, data.TargetTemperature.Value, data.CalibType.Value,
                                                data.Values, held.RefXyz, held.XyzCounts);
                if (!given.SameValues(held))
                {
                    throw new InvalidOperationException(
                        "Type-2 calibration data (a new unit's own, of a stored type the library does not know) cannot be " +
                        "written to the unit, and the unit holds other calibration data; nothing was written.");
                }
                values = null;  // the unit holds it already
                if (reference == null) return;
            }
            Check(NativeMethods.VRDX4_SetColorSensorCalibData(handle, data.TargetBrightness ?? 0.0, data.TargetTemperature ?? 0.0,
                                                              data.CalibType ?? 0, values, reference),
                  nameof(NativeMethods.VRDX4_SetColorSensorCalibData));
        }

        /// <summary>Reads the selected data set's calibration data, every item.</summary>
        /// <returns>The record; <see cref="SetCalibration(CalibrationData)"/> writes it back as it is.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public CalibrationData GetCalibration()
        {
            var values = new double[CalibrationData.ValueCount];
            var reference = new CalibReference();
            double bright, temperature;
            int type;
            Check(NativeMethods.VRDX4_GetColorSensorCalibData(Handle, out bright, out temperature, out type, values, reference),
                  nameof(NativeMethods.VRDX4_GetColorSensorCalibData));
            return new CalibrationData(bright, temperature, type, values, reference.refXyzForCalib, reference.xyzCountForCalib);
        }

        /// <summary>Tells the unit to use the calibration data.</summary>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void SendCalibration()
        {
            Check(NativeMethods.VRDX4_SendColorSensorCalibData(ControlledHandle()), nameof(NativeMethods.VRDX4_SendColorSensorCalibData));
        }

        /// <summary>Writes every item of a correction record, as <see cref="SetCorrection(CorrectionUpdate)"/> does.</summary>
        /// <param name="data">The record, e.g. one read with <see cref="GetCorrection"/>.</param>
        /// <exception cref="ArgumentNullException"><paramref name="data"/> is null.</exception>
        /// <exception cref="ArgumentOutOfRangeException">A value the unit's records cannot hold; nothing is sent.</exception>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void SetCorrection(CorrectionData data)
        {
            if (data == null) throw new ArgumentNullException("data");
            SetCorrection(new CorrectionUpdate(data));
        }

        /// <summary>
        /// Writes the selected data set's correction data: the correction values, the points
        /// (point values with reference XYZ and RGB), gamma and threshold, each only when given. A
        /// gamma or threshold of 0 is written with its own device command after the others. Needs
        /// control; the factory set needs sensor mode 1.
        /// </summary>
        /// <param name="data">What to write.</param>
        /// <exception cref="ArgumentNullException"><paramref name="data"/> is null.</exception>
        /// <exception cref="ArgumentException"><paramref name="data"/> holds no item.</exception>
        /// <exception cref="ArgumentOutOfRangeException">A value the unit's records cannot hold; nothing is sent.</exception>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void SetCorrection(CorrectionUpdate data)
        {
            if (data == null) throw new ArgumentNullException("data");
            double[] values = RecordParts.ToArray(data.Values);
            if (values != null) Checks.DecimalTexts("data.Values", values);
            double[] points = RecordParts.ToArray(data.PointValues);
            CorrectionReference reference = null;
            if (points != null)
            {
                reference = new CorrectionReference { refXyzForCorrection = RecordParts.ToArray(data.RefXyz), rgbForCorrection = RecordParts.ToArray(data.Rgb) };
                Checks.DecimalTexts("data.PointValues", points);
                Checks.DecimalTexts("data.RefXyz", reference.refXyzForCorrection);
                Checks.DecimalTexts("data.Rgb", reference.rgbForCorrection);
            }
            if (data.Gamma.HasValue) Checks.Range("data.Gamma", data.Gamma.Value, 0.0, 6553.5);
            if (data.Threshold.HasValue) Checks.Range("data.Threshold", data.Threshold.Value, 0.0, 65535.99);
            if (values == null && reference == null && !data.Gamma.HasValue && !data.Threshold.HasValue)
                throw new ArgumentException("data holds no item: nothing to write.", "data");
            // The combined call takes a gamma or threshold of exactly 0 as "leave it"; those go by device command.
            int handle = ControlledHandle();
            bool gammaZero = data.Gamma == 0.0, thresholdZero = data.Threshold == 0.0;
            DataSet set = gammaZero || thresholdZero ? SelectedSet() : DataSet.User;
            if (values != null || reference != null || (data.Gamma ?? 0.0) != 0.0 || (data.Threshold ?? 0.0) != 0.0)
            {
                Check(NativeMethods.VRDX4_SetColorSensorCorrectionData(handle, values, points, reference,
                                                                       data.Gamma ?? 0.0, data.Threshold ?? 0.0),
                      nameof(NativeMethods.VRDX4_SetColorSensorCorrectionData));
            }
            if (gammaZero)
            {
                if (set == DataSet.Factory)
                    Check(NativeMethods.VRDX4C_SetColorSensorFactoryGammaForCorrectionData(handle, 0.0), nameof(NativeMethods.VRDX4C_SetColorSensorFactoryGammaForCorrectionData));
                else
                    Check(NativeMethods.VRDX4C_SetColorSensorUserGammaForCorrectionData(handle, 0.0), nameof(NativeMethods.VRDX4C_SetColorSensorUserGammaForCorrectionData));
            }
            if (thresholdZero)
            {
                if (set == DataSet.Factory)
                    Check(NativeMethods.VRDX4C_SetColorSensorFactoryThresholdForCorrection(handle, 0.0), nameof(NativeMethods.VRDX4C_SetColorSensorFactoryThresholdForCorrection));
                else
                    Check(NativeMethods.VRDX4C_SetColorSensorUserThresholdForCorrection(handle, 0.0), nameof(NativeMethods.VRDX4C_SetColorSensorUserThresholdForCorrection));
            }
        }

        /// <summary>Reads the selected data set's correction data, every item.</summary>
        /// <returns>The record; <see cref="SetCorrection(CorrectionData)"/> writes it back as it is.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public CorrectionData GetCorrection()
        {
            var values = new double[CorrectionData.ValueCount];
            var points = new double[CorrectionData.PointCount];
            var reference = new CorrectionReference();
            double gamma, threshold;
            Check(NativeMethods.VRDX4_GetColorSensorCorrectionData(Handle, values, points, reference, out gamma, out threshold),
                  nameof(NativeMethods.VRDX4_GetColorSensorCorrectionData));
            return new CorrectionData(values, points, reference.refXyzForCorrection, reference.rgbForCorrection, gamma, threshold);
        }

        /// <summary>Tells the unit to use the correction data.</summary>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void SendCorrection()
        {
            Check(NativeMethods.VRDX4_SendColorSensorCorrectionData(ControlledHandle()), nameof(NativeMethods.VRDX4_SendColorSensorCorrectionData));
        }

        /// <summary>Deletes the selected data set's correction data.</summary>
        /// <exception cref="NoControlException">This process does not hold the unit's control.</exception>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public void DeleteCorrection()
        {
            Check(NativeMethods.VRDX4_DeleteColorSensorCorrectionData(ControlledHandle()), nameof(NativeMethods.VRDX4_DeleteColorSensorCorrectionData));
        }

        /// <summary>Reads the calibration data the unit currently works with.</summary>
        /// <returns>Type and 24 values.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public CurrentCalibration GetCurrentCalibration()
        {
            var values = new double[CalibrationData.ValueCount];
            int type;
            Check(NativeMethods.VRDX4_GetColorSensorCurrentCalibData(Handle, out type, values),
                  nameof(NativeMethods.VRDX4_GetColorSensorCurrentCalibData));
            return new CurrentCalibration(type, values);
        }

        /// <summary>The 54 correction values that the unit currently works with.</summary>
        /// <returns>A new array of 54 values.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public double[] GetCurrentCorrectionValues()
        {
            var values = new double[CorrectionData.ValueCount];
            Check(NativeMethods.VRDX4_GetColorSensorCurrentCorrectionData(Handle, values),
                  nameof(NativeMethods.VRDX4_GetColorSensorCurrentCorrectionData));
            return values;
        }

        /// <summary>The maker's 24 calibration values.</summary>
        /// <returns>A new array of 24 values.</returns>
        /// <exception cref="Vrdx4Exception">The library reported a failure (a subclass per result).</exception>
        public double[] GetMakerCalibration()
        {
            var values = new double[CalibrationData.ValueCount];
            Check(NativeMethods.VRDX4_GetColorSensorMakerCalibData(Handle, values),
                  nameof(NativeMethods.VRDX4_GetColorSensorMakerCalibData));
            return values;
        }
    }
}
