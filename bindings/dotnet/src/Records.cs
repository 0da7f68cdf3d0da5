using System;

namespace Vardo.Vrdx4
{
    /// <summary>Where <see cref="Vrdx4.Find"/> looks for units.</summary>
    public enum SearchType
    {
        /// <summary>The monitor channel, then serial ports 0 to 4.</summary>
        All = 0,
        Monitor = 1,
        Serial = 2,
    }

    /// <summary>How the library reaches a unit.</summary>
    public enum CommunicationPath
    {
        Monitor = 1,
        Serial = 2,
        /// <summary>The handle names no device.</summary>
        None = 3,
    }

    /// <summary>What kind of device a unit object stands for.</summary>
    public enum DeviceKind
    {
        /// <summary>A "Vardo Orbit Probe Mk-II" sensor unit.</summary>
        SensorUnit,
        /// <summary>A monitor-attached TQ580 device, registered by its monitor handle.</summary>
        Tq580,
    }

    public enum IlluminanceSensor
    {
        Front,
        Upper,
    }

    /// <summary>The front illuminance sensor's two sets of correction points.</summary>
    public enum CorrectionSet
    {
        Low = 0,
        Full = 1,
    }

    /// <summary>The three correction points of a set.</summary>
    public enum CorrectionLevel
    {
        Low = 0,
        Middle = 1,
        High = 2,
    }

    /// <summary>The presence sensor's two correction records.</summary>
    public enum PresenceCorrectionKind
    {
        Short = 0,
        Long = 1,
    }

    /// <summary>The colour sensor arm's status.</summary>
    public enum ArmStatus
    {
        Closed = 0,
        Open = 1,
        /// <summary>The unit replied with another value.</summary>
        Unknown = 0xFFFF,
    }

    /// <summary>The colour data set that the data set calls work on.</summary>
    public enum DataSet
    {
        /// <summary>The factory data set (selected with factory data index 0).</summary>
        Factory = 0,
        User = 3,
    }

    /// <summary>Tristimulus values, or XYZ counts.</summary>
    public struct Xyz
    {
        public readonly double X, Y, Z;
        public Xyz(double x, double y, double z) { X = x; Y = y; Z = z; }
        public override string ToString() { return string.Format("X {0}, Y {1}, Z {2}", X, Y, Z); }
    }

    public struct Rgb
    {
        public readonly double R, G, B;
        public Rgb(double r, double g, double b) { R = r; G = g; B = b; }
        public override string ToString() { return string.Format("R {0}, G {1}, B {2}", R, G, B); }
    }

    /// <summary>The unit's serial number and model name, trailing spaces removed.</summary>
    public struct Identity
    {
        public readonly string SerialNumber, ModelName;
        public Identity(string serialNumber, string modelName) { SerialNumber = serialNumber; ModelName = modelName; }
        public override string ToString() { return ModelName + " " + SerialNumber; }
    }

    /// <summary>The two firmware version numbers as the unit reports them.</summary>
    public struct FirmwareVersion
    {
        public readonly int First, Second;
        public FirmwareVersion(int first, int second) { First = first; Second = second; }
        public override string ToString() { return string.Format("{0:X4}.{1:X4}", First, Second); }
    }

    /// <summary>One illuminance correction point: lux 0 to 4000, voltage reading 0 to 1023.</summary>
    public struct IlluminanceCorrection
    {
        public readonly double Lux;
        public readonly uint Volt;
        public IlluminanceCorrection(double lux, uint volt) { Lux = lux; Volt = volt; }
    }

    /// <summary>A presence correction record: first value 0 to 65535, second 0 to 1023.</summary>
    public struct PresenceCorrection
    {
        public readonly uint First, Second;
        public PresenceCorrection(uint first, uint second) { First = first; Second = second; }
    }

    /// <summary>The colour sensor's gain mode and three gain flags.</summary>
    public struct GainSetting
    {
        public readonly bool Mode, Flag1, Flag2, Flag3;
        public GainSetting(bool mode, bool flag1, bool flag2, bool flag3)
        {
            Mode = mode; Flag1 = flag1; Flag2 = flag2; Flag3 = flag3;
        }
    }

    /// <summary>
    /// The data index as the unit reports it: 0 to 2 the factory set with that factory data index,
    /// 3 the user set; and the selected set's correction data index.
    /// </summary>
    public struct DataIndex
    {
        public readonly int Index, CorrectionDataIndex;
        public DataIndex(int index, int correctionDataIndex) { Index = index; CorrectionDataIndex = correctionDataIndex; }
        public DataSet DataSet { get { return Index == (int)DataSet.User ? DataSet.User : DataSet.Factory; } }
    }

    /// <summary>A data set's correction day: year 1 to 3000, month 1 to 12, day 1 to 31 when written.</summary>
    public struct CorrectionDay
    {
        public readonly int Year, Month, Day;
        public CorrectionDay(int year, int month, int day) { Year = year; Month = month; Day = day; }
        public override string ToString() { return string.Format("{0:D4}-{1:D2}-{2:D2}", Year, Month, Day); }
    }

    /// <summary>
    /// The calibration data of a data set: target brightness and temperature (0 to 65535.99),
    /// calibration type (0 or 1; 2 read back for a type the library does not know), 24 values,
    /// and the 15 reference XYZ values and 15 XYZ counts that belong to it.
    /// </summary>
    public sealed class CalibrationData
    {
        public const int ValueCount = Interop.NativeLengths.CalibValues;
        public const int ReferenceCount = 15;

        public double TargetBrightness { get; set; }
        public double TargetTemperature { get; set; }
        public int CalibType { get; set; }
        /// <summary>24 values; null leaves the stored calibration data as it is when writing.</summary>
        public double[] Values { get; set; }
        /// <summary>15 values; written together with <see cref="XyzCounts"/>, or both null to leave them.</summary>
        public double[] RefXyz { get; set; }
        public double[] XyzCounts { get; set; }
    }

    /// <summary>
    /// The correction data of a data set: 54 correction values (two blocks of nine triples), nine
    /// correction points with their reference XYZ and RGB triples (27 values each), gamma (0.1 to
    /// 6553.5) and threshold (0.01 to 65535.99). A null item is left as it is when writing.
    /// </summary>
    public sealed class CorrectionData
    {
        public const int ValueCount = Interop.NativeLengths.CorrectionValues;
        public const int PointCount = Interop.NativeLengths.PointValues;
        public const int TripleValueCount = 27;

        public double[] Values { get; set; }
        /// <summary>Nine point values; written with both <see cref="RefXyz"/> and <see cref="Rgb"/>.</summary>
        public double[] PointValues { get; set; }
        public double[] RefXyz { get; set; }
        public double[] Rgb { get; set; }
        public double? Gamma { get; set; }
        public double? Threshold { get; set; }
    }

    /// <summary>The calibration data the unit currently works with.</summary>
    public sealed class CurrentCalibration
    {
        public int CalibType { get; private set; }
        public double[] Values { get; private set; }
        internal CurrentCalibration(int calibType, double[] values) { CalibType = calibType; Values = values; }
    }
}
