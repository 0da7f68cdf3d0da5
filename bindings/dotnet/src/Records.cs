using System;
using System.Collections.Generic;
using System.Collections.ObjectModel;
using System.Globalization;
using System.Linq;

namespace Vardo.Vrdx4
{
    /// <summary>Where <see cref="Vrdx4.Find"/> looks for units.</summary>
    public enum SearchType
    {
        /// <summary>The monitor channel, then serial ports 0 to 4.</summary>
        All = 0,
        /// <summary>The monitor channel only.</summary>
        Monitor = 1,
        /// <summary>Serial ports 0 to 4 only.</summary>
        Serial = 2,
    }

    /// <summary>How the library reaches a unit.</summary>
    public enum CommunicationPath
    {
        /// <summary>The monitor channel.</summary>
        Monitor = 1,
        /// <summary>A serial line.</summary>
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

    /// <summary>The unit's two illuminance sensors.</summary>
    public enum IlluminanceSensor
    {
        /// <summary>The front sensor.</summary>
        Front,
        /// <summary>The upper sensor.</summary>
        Upper,
    }

    /// <summary>The front illuminance sensor's two sets of correction points.</summary>
    public enum CorrectionSet
    {
        /// <summary>The points of the low range.</summary>
        Low = 0,
        /// <summary>The points of the full range.</summary>
        Full = 1,
    }

    /// <summary>The three correction points of a set.</summary>
    public enum CorrectionLevel
    {
        /// <summary>The low point.</summary>
        Low = 0,
        /// <summary>The middle point.</summary>
        Middle = 1,
        /// <summary>The high point.</summary>
        High = 2,
    }

    /// <summary>The presence sensor's two correction records.</summary>
    public enum PresenceCorrectionKind
    {
        /// <summary>The short-distance record.</summary>
        Short = 0,
        /// <summary>The long-distance record.</summary>
        Long = 1,
    }

    /// <summary>The colour sensor arm's status.</summary>
    public enum ArmStatus
    {
        /// <summary>The arm is closed.</summary>
        Closed = 0,
        /// <summary>The arm is open.</summary>
        Open = 1,
        /// <summary>The unit replied with another value.</summary>
        Unknown = 0xFFFF,
    }

    /// <summary>The colour data set that the data set calls work on.</summary>
    public enum DataSet
    {
        /// <summary>The factory data set (selected with factory data index 0).</summary>
        Factory = 0,
        /// <summary>The user data set.</summary>
        User = 3,
    }

    /// <summary>Value lists, hashes and text shared by the records.</summary>
    internal static class RecordParts
    {
        /// <summary>A read-only copy of exactly <paramref name="length"/> values.</summary>
        public static IReadOnlyList<double> Copy(string name, IEnumerable<double> values, int length)
        {
            if (values == null) throw new ArgumentNullException(name, name + " must hold " + length + " values.");
            double[] copy = values.ToArray();
            if (copy.Length != length)
            {
                throw new ArgumentException(
                    string.Format("{0} must hold exactly {1} values, not {2}.", name, length, copy.Length), name);
            }
            return new ReadOnlyCollection<double>(copy);
        }

        /// <summary>The copy, or null for null.</summary>
        public static IReadOnlyList<double> CopyOrNull(string name, IEnumerable<double> values, int length)
        {
            return values == null ? null : Copy(name, values, length);
        }

        public static bool Equal(IReadOnlyList<double> a, IReadOnlyList<double> b)
        {
            if (a == null || b == null) return a == null && b == null;
            if (a.Count != b.Count) return false;
            for (int i = 0; i < a.Count; ++i)
            {
                if (!a[i].Equals(b[i])) return false;
            }
            return true;
        }

        /// <summary>Hashes the parts in order; 0.0 and -0.0, which are equal, hash alike.</summary>
        public static int Hash(params object[] parts)
        {
            unchecked
            {
                int hash = 17;
                foreach (object part in parts)
                {
                    var values = part as IReadOnlyList<double>;
                    if (values != null)
                    {
                        foreach (double value in values) hash = hash * 31 + HashOf(value);
                    }
                    else
                    {
                        hash = hash * 31 + (part is double ? HashOf((double)part) : part == null ? 0 : part.GetHashCode());
                    }
                }
                return hash;
            }
        }

        static int HashOf(double value) { return value == 0.0 ? 0 : value.GetHashCode(); }

        public static string Number(double value) { return value.ToString("R", CultureInfo.InvariantCulture); }

        public static string Show(IReadOnlyList<double> values)
        {
            return values == null ? "unchanged" : "[" + string.Join(", ", values.Select(Number)) + "]";
        }

        public static string Show(double? value) { return value.HasValue ? Number(value.Value) : "unchanged"; }

        public static double[] ToArray(IReadOnlyList<double> values) { return values == null ? null : values.ToArray(); }
    }

    /// <summary>Tristimulus values, or XYZ counts.</summary>
    public struct Xyz : IEquatable<Xyz>
    {
        /// <summary>X.</summary>
        public readonly double X;
        /// <summary>Y; for tristimulus values the luminance in cd/m².</summary>
        public readonly double Y;
        /// <summary>Z.</summary>
        public readonly double Z;

        /// <summary>Makes the triple.</summary>
        /// <param name="x">X.</param>
        /// <param name="y">Y.</param>
        /// <param name="z">Z.</param>
        public Xyz(double x, double y, double z) { X = x; Y = y; Z = z; }

        /// <summary>Whether all three values are equal.</summary>
        /// <param name="other">The other triple.</param>
        /// <returns>True when equal.</returns>
        public bool Equals(Xyz other) { return X.Equals(other.X) && Y.Equals(other.Y) && Z.Equals(other.Z); }
        /// <summary>Whether obj is an equal record of this type.</summary>
        /// <param name="obj">The other object.</param>
        /// <returns>True when equal.</returns>
        public override bool Equals(object obj) { return obj is Xyz && Equals((Xyz)obj); }
        /// <summary>A hash from every item; equal records hash alike.</summary>
        /// <returns>The hash.</returns>
        public override int GetHashCode() { return RecordParts.Hash(X, Y, Z); }
        /// <summary>Whether the two are equal.</summary>
        /// <param name="a">One triple.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when equal.</returns>
        public static bool operator ==(Xyz a, Xyz b) { return a.Equals(b); }
        /// <summary>Whether the two differ.</summary>
        /// <param name="a">One triple.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when they differ.</returns>
        public static bool operator !=(Xyz a, Xyz b) { return !a.Equals(b); }
        /// <summary>"X 1, Y 2, Z 3".</summary>
        /// <returns>The text.</returns>
        public override string ToString() { return string.Format(CultureInfo.InvariantCulture, "X {0}, Y {1}, Z {2}", X, Y, Z); }
    }

    /// <summary>An RGB measurement.</summary>
    public struct Rgb : IEquatable<Rgb>
    {
        /// <summary>Red.</summary>
        public readonly double R;
        /// <summary>Green.</summary>
        public readonly double G;
        /// <summary>Blue.</summary>
        public readonly double B;

        /// <summary>Makes the triple.</summary>
        /// <param name="r">Red.</param>
        /// <param name="g">Green.</param>
        /// <param name="b">Blue.</param>
        public Rgb(double r, double g, double b) { R = r; G = g; B = b; }

        /// <summary>Whether all three values are equal.</summary>
        /// <param name="other">The other triple.</param>
        /// <returns>True when equal.</returns>
        public bool Equals(Rgb other) { return R.Equals(other.R) && G.Equals(other.G) && B.Equals(other.B); }
        /// <summary>Whether obj is an equal record of this type.</summary>
        /// <param name="obj">The other object.</param>
        /// <returns>True when equal.</returns>
        public override bool Equals(object obj) { return obj is Rgb && Equals((Rgb)obj); }
        /// <summary>A hash from every item; equal records hash alike.</summary>
        /// <returns>The hash.</returns>
        public override int GetHashCode() { return RecordParts.Hash(R, G, B); }
        /// <summary>Whether the two are equal.</summary>
        /// <param name="a">One triple.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when equal.</returns>
        public static bool operator ==(Rgb a, Rgb b) { return a.Equals(b); }
        /// <summary>Whether the two differ.</summary>
        /// <param name="a">One triple.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when they differ.</returns>
        public static bool operator !=(Rgb a, Rgb b) { return !a.Equals(b); }
        /// <summary>"R 1, G 2, B 3".</summary>
        /// <returns>The text.</returns>
        public override string ToString() { return string.Format(CultureInfo.InvariantCulture, "R {0}, G {1}, B {2}", R, G, B); }
    }

    /// <summary>The unit's serial number and model name, trailing spaces removed.</summary>
    public struct Identity : IEquatable<Identity>
    {
        /// <summary>The serial number, up to 8 characters.</summary>
        public readonly string SerialNumber;
        /// <summary>The model name, up to 32 characters.</summary>
        public readonly string ModelName;

        /// <summary>Makes the identity.</summary>
        /// <param name="serialNumber">The serial number.</param>
        /// <param name="modelName">The model name.</param>
        public Identity(string serialNumber, string modelName) { SerialNumber = serialNumber; ModelName = modelName; }

        /// <summary>Whether serial number and model name are equal.</summary>
        /// <param name="other">The other identity.</param>
        /// <returns>True when equal.</returns>
        public bool Equals(Identity other) { return SerialNumber == other.SerialNumber && ModelName == other.ModelName; }
        /// <summary>Whether obj is an equal record of this type.</summary>
        /// <param name="obj">The other object.</param>
        /// <returns>True when equal.</returns>
        public override bool Equals(object obj) { return obj is Identity && Equals((Identity)obj); }
        /// <summary>A hash from every item; equal records hash alike.</summary>
        /// <returns>The hash.</returns>
        public override int GetHashCode() { return RecordParts.Hash(SerialNumber, ModelName); }
        /// <summary>Whether the two are equal.</summary>
        /// <param name="a">One identity.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when equal.</returns>
        public static bool operator ==(Identity a, Identity b) { return a.Equals(b); }
        /// <summary>Whether the two differ.</summary>
        /// <param name="a">One identity.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when they differ.</returns>
        public static bool operator !=(Identity a, Identity b) { return !a.Equals(b); }
        /// <summary>The model name and the serial number.</summary>
        /// <returns>The text.</returns>
        public override string ToString() { return ModelName + " " + SerialNumber; }
    }

    /// <summary>The two firmware version numbers as the unit reports them.</summary>
    public struct FirmwareVersion : IEquatable<FirmwareVersion>
    {
        /// <summary>The first number, 0 to 0xFFFF.</summary>
        public readonly int First;
        /// <summary>The second number, 0 to 0xFFFF.</summary>
        public readonly int Second;

        /// <summary>Makes the version.</summary>
        /// <param name="first">The first number.</param>
        /// <param name="second">The second number.</param>
        public FirmwareVersion(int first, int second) { First = first; Second = second; }

        /// <summary>Whether both numbers are equal.</summary>
        /// <param name="other">The other version.</param>
        /// <returns>True when equal.</returns>
        public bool Equals(FirmwareVersion other) { return First == other.First && Second == other.Second; }
        /// <summary>Whether obj is an equal record of this type.</summary>
        /// <param name="obj">The other object.</param>
        /// <returns>True when equal.</returns>
        public override bool Equals(object obj) { return obj is FirmwareVersion && Equals((FirmwareVersion)obj); }
        /// <summary>A hash from every item; equal records hash alike.</summary>
        /// <returns>The hash.</returns>
        public override int GetHashCode() { return RecordParts.Hash(First, Second); }
        /// <summary>Whether the two are equal.</summary>
        /// <param name="a">One version.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when equal.</returns>
        public static bool operator ==(FirmwareVersion a, FirmwareVersion b) { return a.Equals(b); }
        /// <summary>Whether the two differ.</summary>
        /// <param name="a">One version.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when they differ.</returns>
        public static bool operator !=(FirmwareVersion a, FirmwareVersion b) { return !a.Equals(b); }
        /// <summary>Both numbers as four hexadecimal digits, "0001.0009".</summary>
        /// <returns>The text.</returns>
        public override string ToString() { return string.Format("{0:X4}.{1:X4}", First, Second); }
    }

    /// <summary>One illuminance correction point: lux 0 to 4000, voltage reading 0 to 1023.</summary>
    public struct IlluminanceCorrection : IEquatable<IlluminanceCorrection>
    {
        /// <summary>The illuminance in lx, 0 to 4000.</summary>
        public readonly double Lux;
        /// <summary>The sensor's voltage reading, 0 to 1023.</summary>
        public readonly uint Volt;

        /// <summary>Makes the point.</summary>
        /// <param name="lux">The illuminance in lx.</param>
        /// <param name="volt">The voltage reading.</param>
        public IlluminanceCorrection(double lux, uint volt) { Lux = lux; Volt = volt; }

        /// <summary>Whether both parts are equal.</summary>
        /// <param name="other">The other point.</param>
        /// <returns>True when equal.</returns>
        public bool Equals(IlluminanceCorrection other) { return Lux.Equals(other.Lux) && Volt == other.Volt; }
        /// <summary>Whether obj is an equal record of this type.</summary>
        /// <param name="obj">The other object.</param>
        /// <returns>True when equal.</returns>
        public override bool Equals(object obj) { return obj is IlluminanceCorrection && Equals((IlluminanceCorrection)obj); }
        /// <summary>A hash from every item; equal records hash alike.</summary>
        /// <returns>The hash.</returns>
        public override int GetHashCode() { return RecordParts.Hash(Lux, Volt); }
        /// <summary>Whether the two are equal.</summary>
        /// <param name="a">One point.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when equal.</returns>
        public static bool operator ==(IlluminanceCorrection a, IlluminanceCorrection b) { return a.Equals(b); }
        /// <summary>Whether the two differ.</summary>
        /// <param name="a">One point.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when they differ.</returns>
        public static bool operator !=(IlluminanceCorrection a, IlluminanceCorrection b) { return !a.Equals(b); }
        /// <summary>"120 lx at 300".</summary>
        /// <returns>The text.</returns>
        public override string ToString() { return RecordParts.Number(Lux) + " lx at " + Volt; }
    }

    /// <summary>A presence correction record: first value 0 to 65535, second 0 to 1023.</summary>
    public struct PresenceCorrection : IEquatable<PresenceCorrection>
    {
        /// <summary>The first value, 0 to 65535.</summary>
        public readonly uint First;
        /// <summary>The second value, 0 to 1023.</summary>
        public readonly uint Second;

        /// <summary>Makes the record.</summary>
        /// <param name="first">The first value.</param>
        /// <param name="second">The second value.</param>
        public PresenceCorrection(uint first, uint second) { First = first; Second = second; }

        /// <summary>Whether both values are equal.</summary>
        /// <param name="other">The other record.</param>
        /// <returns>True when equal.</returns>
        public bool Equals(PresenceCorrection other) { return First == other.First && Second == other.Second; }
        /// <summary>Whether obj is an equal record of this type.</summary>
        /// <param name="obj">The other object.</param>
        /// <returns>True when equal.</returns>
        public override bool Equals(object obj) { return obj is PresenceCorrection && Equals((PresenceCorrection)obj); }
        /// <summary>A hash from every item; equal records hash alike.</summary>
        /// <returns>The hash.</returns>
        public override int GetHashCode() { return RecordParts.Hash(First, Second); }
        /// <summary>Whether the two are equal.</summary>
        /// <param name="a">One record.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when equal.</returns>
        public static bool operator ==(PresenceCorrection a, PresenceCorrection b) { return a.Equals(b); }
        /// <summary>Whether the two differ.</summary>
        /// <param name="a">One record.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when they differ.</returns>
        public static bool operator !=(PresenceCorrection a, PresenceCorrection b) { return !a.Equals(b); }
        /// <summary>"first 1, second 2".</summary>
        /// <returns>The text.</returns>
        public override string ToString() { return "first " + First + ", second " + Second; }
    }

    /// <summary>The colour sensor's gain mode and three gain flags.</summary>
    public struct GainSetting : IEquatable<GainSetting>
    {
        /// <summary>The gain mode.</summary>
        public readonly bool Mode;
        /// <summary>Gain flag 1.</summary>
        public readonly bool Flag1;
        /// <summary>Gain flag 2.</summary>
        public readonly bool Flag2;
        /// <summary>Gain flag 3.</summary>
        public readonly bool Flag3;

        /// <summary>Makes the setting.</summary>
        /// <param name="mode">The gain mode.</param>
        /// <param name="flag1">Gain flag 1.</param>
        /// <param name="flag2">Gain flag 2.</param>
        /// <param name="flag3">Gain flag 3.</param>
        public GainSetting(bool mode, bool flag1, bool flag2, bool flag3)
        {
            Mode = mode; Flag1 = flag1; Flag2 = flag2; Flag3 = flag3;
        }

        /// <summary>Whether mode and flags are equal.</summary>
        /// <param name="other">The other setting.</param>
        /// <returns>True when equal.</returns>
        public bool Equals(GainSetting other)
        {
            return Mode == other.Mode && Flag1 == other.Flag1 && Flag2 == other.Flag2 && Flag3 == other.Flag3;
        }
        /// <summary>Whether obj is an equal record of this type.</summary>
        /// <param name="obj">The other object.</param>
        /// <returns>True when equal.</returns>
        public override bool Equals(object obj) { return obj is GainSetting && Equals((GainSetting)obj); }
        /// <summary>A hash from every item; equal records hash alike.</summary>
        /// <returns>The hash.</returns>
        public override int GetHashCode() { return RecordParts.Hash(Mode, Flag1, Flag2, Flag3); }
        /// <summary>Whether the two are equal.</summary>
        /// <param name="a">One setting.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when equal.</returns>
        public static bool operator ==(GainSetting a, GainSetting b) { return a.Equals(b); }
        /// <summary>Whether the two differ.</summary>
        /// <param name="a">One setting.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when they differ.</returns>
        public static bool operator !=(GainSetting a, GainSetting b) { return !a.Equals(b); }
        /// <summary>"mode 1, flags 0 1 0".</summary>
        /// <returns>The text.</returns>
        public override string ToString()
        {
            return string.Format("mode {0}, flags {1} {2} {3}", Mode ? 1 : 0, Flag1 ? 1 : 0, Flag2 ? 1 : 0, Flag3 ? 1 : 0);
        }
    }

    /// <summary>
    /// The data index as the unit reports it: 0 to 2 the factory set with that factory data index,
    /// 3 the user set; and the selected set's correction data index.
    /// </summary>
    public struct DataIndex : IEquatable<DataIndex>
    {
        /// <summary>0 to 2: the factory set with that factory data index; 3: the user set.</summary>
        public readonly int Index;
        /// <summary>The selected set's correction data index, 0 to 3.</summary>
        public readonly int CorrectionDataIndex;

        /// <summary>Makes the data index.</summary>
        /// <param name="index">The data index, 0 to 3.</param>
        /// <param name="correctionDataIndex">The correction data index, 0 to 3.</param>
        public DataIndex(int index, int correctionDataIndex) { Index = index; CorrectionDataIndex = correctionDataIndex; }

        /// <summary>The selected data set.</summary>
        public DataSet DataSet { get { return Index == (int)DataSet.User ? DataSet.User : DataSet.Factory; } }

        /// <summary>Whether both indexes are equal.</summary>
        /// <param name="other">The other data index.</param>
        /// <returns>True when equal.</returns>
        public bool Equals(DataIndex other) { return Index == other.Index && CorrectionDataIndex == other.CorrectionDataIndex; }
        /// <summary>Whether obj is an equal record of this type.</summary>
        /// <param name="obj">The other object.</param>
        /// <returns>True when equal.</returns>
        public override bool Equals(object obj) { return obj is DataIndex && Equals((DataIndex)obj); }
        /// <summary>A hash from every item; equal records hash alike.</summary>
        /// <returns>The hash.</returns>
        public override int GetHashCode() { return RecordParts.Hash(Index, CorrectionDataIndex); }
        /// <summary>Whether the two are equal.</summary>
        /// <param name="a">One data index.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when equal.</returns>
        public static bool operator ==(DataIndex a, DataIndex b) { return a.Equals(b); }
        /// <summary>Whether the two differ.</summary>
        /// <param name="a">One data index.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when they differ.</returns>
        public static bool operator !=(DataIndex a, DataIndex b) { return !a.Equals(b); }
        /// <summary>"data index 3 (User), correction data index 0".</summary>
        /// <returns>The text.</returns>
        public override string ToString()
        {
            return string.Format("data index {0} ({1}), correction data index {2}", Index, DataSet, CorrectionDataIndex);
        }
    }

    /// <summary>
    /// A data set's correction day: a calendar date with year 1 to 3000, or 0-0-0 for a set that
    /// has none (a new unit's user set).
    /// </summary>
    public struct CorrectionDay : IEquatable<CorrectionDay>
    {
        /// <summary>The year, 1 to 3000; 0 for no day.</summary>
        public readonly int Year;
        /// <summary>The month, 1 to 12; 0 for no day.</summary>
        public readonly int Month;
        /// <summary>The day of the month; 0 for no day.</summary>
        public readonly int Day;

        /// <summary>Makes the day; <see cref="Unit.SetCorrectionDay"/> checks it.</summary>
        /// <param name="year">The year.</param>
        /// <param name="month">The month.</param>
        /// <param name="day">The day of the month.</param>
        public CorrectionDay(int year, int month, int day) { Year = year; Month = month; Day = day; }

        /// <summary>True for 0-0-0, the day of a set that has none.</summary>
        public bool IsNone { get { return Year == 0 && Month == 0 && Day == 0; } }

        /// <summary>
        /// Why the unit cannot take this day (not a calendar date, a year outside 1 to 3000), or
        /// null when it can.
        /// </summary>
        /// <returns>The reason, or null.</returns>
        internal string Problem()
        {
            if (IsNone) return null;
            if (Year < 1 || Year > 3000) return "its year must be 1 to 3000 (or the whole day 0-0-0)";
            if (Month < 1 || Month > 12) return "its month must be 1 to 12";
            if (Day < 1 || Day > DateTime.DaysInMonth(Year, Month)) return "it is not a calendar date";
            return null;
        }

        /// <summary>Whether year, month and day are equal.</summary>
        /// <param name="other">The other day.</param>
        /// <returns>True when equal.</returns>
        public bool Equals(CorrectionDay other) { return Year == other.Year && Month == other.Month && Day == other.Day; }
        /// <summary>Whether obj is an equal record of this type.</summary>
        /// <param name="obj">The other object.</param>
        /// <returns>True when equal.</returns>
        public override bool Equals(object obj) { return obj is CorrectionDay && Equals((CorrectionDay)obj); }
        /// <summary>A hash from every item; equal records hash alike.</summary>
        /// <returns>The hash.</returns>
        public override int GetHashCode() { return RecordParts.Hash(Year, Month, Day); }
        /// <summary>Whether the two are equal.</summary>
        /// <param name="a">One day.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when equal.</returns>
        public static bool operator ==(CorrectionDay a, CorrectionDay b) { return a.Equals(b); }
        /// <summary>Whether the two differ.</summary>
        /// <param name="a">One day.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when they differ.</returns>
        public static bool operator !=(CorrectionDay a, CorrectionDay b) { return !a.Equals(b); }
        /// <summary>"2024-03-18".</summary>
        /// <returns>The text.</returns>
        public override string ToString() { return string.Format("{0:D4}-{1:D2}-{2:D2}", Year, Month, Day); }
    }

    /// <summary>
    /// The calibration data of a data set as the unit holds it: target brightness (cd/m²) and
    /// target temperature (K), each 0 to 65535.99 in hundredths; calibration type (0 or 1; 2 read
    /// back for a stored type the library does not know, as on a new unit's user set); 24 values;
    /// and the 15 reference XYZ values and 15 XYZ counts that belong to it.
    /// </summary>
    public sealed class CalibrationData : IEquatable<CalibrationData>
    {
        /// <summary>The number of calibration values, 24.</summary>
        public const int ValueCount = Interop.NativeLengths.CalibValues;
        /// <summary>The number of reference XYZ values and of XYZ counts, 15 each.</summary>
        public const int ReferenceCount = 15;
        /// <summary>The type the unit reports for a stored type other than 0 and 1; it cannot be written.</summary>
        public const int UnknownCalibType = 2;

        /// <summary>Makes the record; the lists are copied.</summary>
        /// <param name="targetBrightness">Target brightness in cd/m².</param>
        /// <param name="targetTemperature">Target colour temperature in K.</param>
        /// <param name="calibType">Calibration type, 0 to 2.</param>
        /// <param name="values">The 24 calibration values.</param>
        /// <param name="refXyz">The 15 reference XYZ values.</param>
        /// <param name="xyzCounts">The 15 XYZ counts.</param>
        /// <exception cref="ArgumentNullException">A list is null.</exception>
        /// <exception cref="ArgumentException">A list has another length.</exception>
        public CalibrationData(double targetBrightness, double targetTemperature, int calibType, IEnumerable<double> values,
                               IEnumerable<double> refXyz, IEnumerable<double> xyzCounts)
        {
            TargetBrightness = targetBrightness;
            TargetTemperature = targetTemperature;
            CalibType = calibType;
            Values = RecordParts.Copy("values", values, ValueCount);
            RefXyz = RecordParts.Copy("refXyz", refXyz, ReferenceCount);
            XyzCounts = RecordParts.Copy("xyzCounts", xyzCounts, ReferenceCount);
        }

        /// <summary>Target brightness in cd/m².</summary>
        public double TargetBrightness { get; }
        /// <summary>Target colour temperature in K.</summary>
        public double TargetTemperature { get; }
        /// <summary>Calibration type: 0, 1, or <see cref="UnknownCalibType"/>.</summary>
        public int CalibType { get; }
        /// <summary>The 24 calibration values.</summary>
        public IReadOnlyList<double> Values { get; }
        /// <summary>The 15 reference XYZ values.</summary>
        public IReadOnlyList<double> RefXyz { get; }
        /// <summary>The 15 XYZ counts.</summary>
        public IReadOnlyList<double> XyzCounts { get; }

        /// <summary>Whether every item is equal, the lists element by element.</summary>
        /// <param name="other">The other record.</param>
        /// <returns>True when equal.</returns>
        public bool Equals(CalibrationData other)
        {
            return !ReferenceEquals(other, null) && SameValues(other) && RecordParts.Equal(RefXyz, other.RefXyz) &&
                   RecordParts.Equal(XyzCounts, other.XyzCounts);
        }

        /// <summary>Whether target values, type and the 24 values equal those of other (the reference aside).</summary>
        internal bool SameValues(CalibrationData other)
        {
            return TargetBrightness.Equals(other.TargetBrightness) && TargetTemperature.Equals(other.TargetTemperature) &&
                   CalibType == other.CalibType && RecordParts.Equal(Values, other.Values);
        }

        /// <summary>Whether obj is an equal record of this type.</summary>
        /// <param name="obj">The other object.</param>
        /// <returns>True when equal.</returns>
        public override bool Equals(object obj) { return Equals(obj as CalibrationData); }
        /// <summary>A hash from every item; equal records hash alike.</summary>
        /// <returns>The hash.</returns>
        public override int GetHashCode()
        {
            return RecordParts.Hash(TargetBrightness, TargetTemperature, CalibType, Values, RefXyz, XyzCounts);
        }
        /// <summary>Whether the two are equal (both null included).</summary>
        /// <param name="a">One record.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when equal.</returns>
        public static bool operator ==(CalibrationData a, CalibrationData b) { return ReferenceEquals(a, null) ? ReferenceEquals(b, null) : a.Equals(b); }
        /// <summary>Whether the two differ.</summary>
        /// <param name="a">One record.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when they differ.</returns>
        public static bool operator !=(CalibrationData a, CalibrationData b) { return !(a == b); }
        /// <summary>Every item, the lists in full.</summary>
        /// <returns>The text.</returns>
        public override string ToString()
        {
            return string.Format("calibration type {0}, target {1} cd/m², {2} K, values {3}, reference XYZ {4}, XYZ counts {5}",
                                 CalibType, RecordParts.Number(TargetBrightness), RecordParts.Number(TargetTemperature),
                                 RecordParts.Show(Values), RecordParts.Show(RefXyz), RecordParts.Show(XyzCounts));
        }
    }

    /// <summary>
    /// What <see cref="Unit.SetCalibration(CalibrationUpdate)"/> writes: the calibration record
    /// (target brightness, target temperature, type and the 24 values, given together) and the
    /// reference (reference XYZ and XYZ counts, given together). A null item leaves the item as
    /// the unit has it.
    /// </summary>
    public sealed class CalibrationUpdate : IEquatable<CalibrationUpdate>
    {
        /// <summary>Makes the update; the lists are copied.</summary>
        /// <param name="targetBrightness">Target brightness in cd/m², 0 to 65535.99; null leaves the item as the unit has it.</param>
        /// <param name="targetTemperature">Target colour temperature in K, 0 to 65535.99; null leaves the item as the unit has it.</param>
        /// <param name="calibType">Calibration type 0 or 1, or 2 for data equal to what the unit holds; null leaves the item as the unit has it.</param>
        /// <param name="values">The 24 calibration values; null leaves the item as the unit has it.</param>
        /// <param name="refXyz">The 15 reference XYZ values; null leaves the item as the unit has it.</param>
        /// <param name="xyzCounts">The 15 XYZ counts; null leaves the item as the unit has it.</param>
        /// <exception cref="ArgumentException">
        /// A list has another length, or only some of the calibration record's four parts, or only
        /// one of the reference's two lists, are given.
        /// </exception>
        public CalibrationUpdate(double? targetBrightness = null, double? targetTemperature = null, int? calibType = null,
                                 IEnumerable<double> values = null, IEnumerable<double> refXyz = null,
                                 IEnumerable<double> xyzCounts = null)
        {
            int given = (targetBrightness.HasValue ? 1 : 0) + (targetTemperature.HasValue ? 1 : 0) +
                        (calibType.HasValue ? 1 : 0) + (values != null ? 1 : 0);
            if (given != 0 && given != 4)
            {
                throw new ArgumentException("targetBrightness, targetTemperature, calibType and values are one record: " +
                                            "give all four or none.");
            }
            if ((refXyz == null) != (xyzCounts == null))
                throw new ArgumentException("refXyz and xyzCounts are written together: give both or neither.");
            TargetBrightness = targetBrightness;
            TargetTemperature = targetTemperature;
            CalibType = calibType;
            Values = RecordParts.CopyOrNull("values", values, CalibrationData.ValueCount);
            RefXyz = RecordParts.CopyOrNull("refXyz", refXyz, CalibrationData.ReferenceCount);
            XyzCounts = RecordParts.CopyOrNull("xyzCounts", xyzCounts, CalibrationData.ReferenceCount);
        }

        /// <summary>Every item of a record read from a unit.</summary>
        /// <param name="data">The record.</param>
        /// <exception cref="ArgumentNullException"><paramref name="data"/> is null.</exception>
        public CalibrationUpdate(CalibrationData data)
            : this(Checked(data).TargetBrightness, data.TargetTemperature, data.CalibType, data.Values, data.RefXyz, data.XyzCounts)
        {
        }

        static CalibrationData Checked(CalibrationData data)
        {
            if (data == null) throw new ArgumentNullException("data");
            return data;
        }

        /// <summary>Target brightness in cd/m²; null leaves the item as the unit has it.</summary>
        public double? TargetBrightness { get; }
        /// <summary>Target colour temperature in K; null leaves the item as the unit has it.</summary>
        public double? TargetTemperature { get; }
        /// <summary>Calibration type; null leaves the item as the unit has it.</summary>
        public int? CalibType { get; }
        /// <summary>The 24 calibration values; null leaves the item as the unit has it.</summary>
        public IReadOnlyList<double> Values { get; }
        /// <summary>The 15 reference XYZ values; null leaves the item as the unit has it.</summary>
        public IReadOnlyList<double> RefXyz { get; }
        /// <summary>The 15 XYZ counts; null leaves the item as the unit has it.</summary>
        public IReadOnlyList<double> XyzCounts { get; }

        /// <summary>Whether every item is equal, the lists element by element.</summary>
        /// <param name="other">The other update.</param>
        /// <returns>True when equal.</returns>
        public bool Equals(CalibrationUpdate other)
        {
            return !ReferenceEquals(other, null) && Nullable.Equals(TargetBrightness, other.TargetBrightness) &&
                   Nullable.Equals(TargetTemperature, other.TargetTemperature) && CalibType == other.CalibType &&
                   RecordParts.Equal(Values, other.Values) && RecordParts.Equal(RefXyz, other.RefXyz) &&
                   RecordParts.Equal(XyzCounts, other.XyzCounts);
        }
        /// <summary>Whether obj is an equal record of this type.</summary>
        /// <param name="obj">The other object.</param>
        /// <returns>True when equal.</returns>
        public override bool Equals(object obj) { return Equals(obj as CalibrationUpdate); }
        /// <summary>A hash from every item; equal records hash alike.</summary>
        /// <returns>The hash.</returns>
        public override int GetHashCode()
        {
            return RecordParts.Hash(TargetBrightness, TargetTemperature, CalibType, Values, RefXyz, XyzCounts);
        }
        /// <summary>Whether the two are equal (both null included).</summary>
        /// <param name="a">One update.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when equal.</returns>
        public static bool operator ==(CalibrationUpdate a, CalibrationUpdate b) { return ReferenceEquals(a, null) ? ReferenceEquals(b, null) : a.Equals(b); }
        /// <summary>Whether the two differ.</summary>
        /// <param name="a">One update.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when they differ.</returns>
        public static bool operator !=(CalibrationUpdate a, CalibrationUpdate b) { return !(a == b); }
        /// <summary>Every item, "unchanged" for those left out.</summary>
        /// <returns>The text.</returns>
        public override string ToString()
        {
            return string.Format("calibration type {0}, target {1} cd/m², {2} K, values {3}, reference XYZ {4}, XYZ counts {5}",
                                 CalibType.HasValue ? CalibType.Value.ToString() : "unchanged", RecordParts.Show(TargetBrightness),
                                 RecordParts.Show(TargetTemperature), RecordParts.Show(Values), RecordParts.Show(RefXyz),
                                 RecordParts.Show(XyzCounts));
        }
    }

    /// <summary>
    /// The correction data of a data set as the unit holds it: 54 correction values (two blocks of
    /// nine triples), nine correction points with their reference XYZ and RGB triples (27 values
    /// each), gamma (0 to 6553.5, in tenths) and threshold (0 to 65535.99, in hundredths).
    /// </summary>
    public sealed class CorrectionData : IEquatable<CorrectionData>
    {
        /// <summary>The number of correction values, 54.</summary>
        public const int ValueCount = Interop.NativeLengths.CorrectionValues;
        /// <summary>The number of correction points, 9.</summary>
        public const int PointCount = Interop.NativeLengths.PointValues;
        /// <summary>The number of reference XYZ values and of RGB values, 27 each.</summary>
        public const int TripleValueCount = 27;

        /// <summary>Makes the record; the lists are copied.</summary>
        /// <param name="values">The 54 correction values.</param>
        /// <param name="pointValues">The nine point values.</param>
        /// <param name="refXyz">The points' 27 reference XYZ values.</param>
        /// <param name="rgb">The points' 27 RGB values.</param>
        /// <param name="gamma">Gamma.</param>
        /// <param name="threshold">Threshold.</param>
        /// <exception cref="ArgumentNullException">A list is null.</exception>
        /// <exception cref="ArgumentException">A list has another length.</exception>
        public CorrectionData(IEnumerable<double> values, IEnumerable<double> pointValues, IEnumerable<double> refXyz,
                              IEnumerable<double> rgb, double gamma, double threshold)
        {
            Values = RecordParts.Copy("values", values, ValueCount);
            PointValues = RecordParts.Copy("pointValues", pointValues, PointCount);
            RefXyz = RecordParts.Copy("refXyz", refXyz, TripleValueCount);
            Rgb = RecordParts.Copy("rgb", rgb, TripleValueCount);
            Gamma = gamma;
            Threshold = threshold;
        }

        /// <summary>The 54 correction values.</summary>
        public IReadOnlyList<double> Values { get; }
        /// <summary>The nine point values (those the unit stores beside the RGB triples).</summary>
        public IReadOnlyList<double> PointValues { get; }
        /// <summary>The points' 27 reference XYZ values.</summary>
        public IReadOnlyList<double> RefXyz { get; }
        /// <summary>The points' 27 RGB values.</summary>
        public IReadOnlyList<double> Rgb { get; }
        /// <summary>Gamma, 0 to 6553.5.</summary>
        public double Gamma { get; }
        /// <summary>Threshold, 0 to 65535.99.</summary>
        public double Threshold { get; }

        /// <summary>Whether every item is equal, the lists element by element.</summary>
        /// <param name="other">The other record.</param>
        /// <returns>True when equal.</returns>
        public bool Equals(CorrectionData other)
        {
            return !ReferenceEquals(other, null) && RecordParts.Equal(Values, other.Values) &&
                   RecordParts.Equal(PointValues, other.PointValues) && RecordParts.Equal(RefXyz, other.RefXyz) &&
                   RecordParts.Equal(Rgb, other.Rgb) && Gamma.Equals(other.Gamma) && Threshold.Equals(other.Threshold);
        }
        /// <summary>Whether obj is an equal record of this type.</summary>
        /// <param name="obj">The other object.</param>
        /// <returns>True when equal.</returns>
        public override bool Equals(object obj) { return Equals(obj as CorrectionData); }
        /// <summary>A hash from every item; equal records hash alike.</summary>
        /// <returns>The hash.</returns>
        public override int GetHashCode() { return RecordParts.Hash(Values, PointValues, RefXyz, Rgb, Gamma, Threshold); }
        /// <summary>Whether the two are equal (both null included).</summary>
        /// <param name="a">One record.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when equal.</returns>
        public static bool operator ==(CorrectionData a, CorrectionData b) { return ReferenceEquals(a, null) ? ReferenceEquals(b, null) : a.Equals(b); }
        /// <summary>Whether the two differ.</summary>
        /// <param name="a">One record.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when they differ.</returns>
        public static bool operator !=(CorrectionData a, CorrectionData b) { return !(a == b); }
        /// <summary>Every item, the lists in full.</summary>
        /// <returns>The text.</returns>
        public override string ToString()
        {
            return string.Format("correction values {0}, point values {1}, reference XYZ {2}, RGB {3}, gamma {4}, threshold {5}",
                                 RecordParts.Show(Values), RecordParts.Show(PointValues), RecordParts.Show(RefXyz),
                                 RecordParts.Show(Rgb), RecordParts.Number(Gamma), RecordParts.Number(Threshold));
        }
    }

    /// <summary>
    /// What <see cref="Unit.SetCorrection(CorrectionUpdate)"/> writes: the correction values, the
    /// points (point values, reference XYZ and RGB, given together), gamma and threshold. A null
    /// item leaves the item as the unit has it; a gamma or threshold of 0 is written.
    /// </summary>
    public sealed class CorrectionUpdate : IEquatable<CorrectionUpdate>
    {
        /// <summary>Makes the update; the lists are copied.</summary>
        /// <param name="values">The 54 correction values; null leaves the item as the unit has it.</param>
        /// <param name="pointValues">The nine point values; null leaves the item as the unit has it.</param>
        /// <param name="refXyz">The points' 27 reference XYZ values; null leaves the item as the unit has it.</param>
        /// <param name="rgb">The points' 27 RGB values; null leaves the item as the unit has it.</param>
        /// <param name="gamma">Gamma, 0 to 6553.5; null leaves the item as the unit has it.</param>
        /// <param name="threshold">Threshold, 0 to 65535.99; null leaves the item as the unit has it.</param>
        /// <exception cref="ArgumentException">A list has another length, or only some of the three point lists are given.</exception>
        public CorrectionUpdate(IEnumerable<double> values = null, IEnumerable<double> pointValues = null,
                                IEnumerable<double> refXyz = null, IEnumerable<double> rgb = null, double? gamma = null,
                                double? threshold = null)
        {
            int points = (pointValues != null ? 1 : 0) + (refXyz != null ? 1 : 0) + (rgb != null ? 1 : 0);
            if (points != 0 && points != 3)
                throw new ArgumentException("pointValues, refXyz and rgb are written together: give all three or none.");
            Values = RecordParts.CopyOrNull("values", values, CorrectionData.ValueCount);
            PointValues = RecordParts.CopyOrNull("pointValues", pointValues, CorrectionData.PointCount);
            RefXyz = RecordParts.CopyOrNull("refXyz", refXyz, CorrectionData.TripleValueCount);
            Rgb = RecordParts.CopyOrNull("rgb", rgb, CorrectionData.TripleValueCount);
            Gamma = gamma;
            Threshold = threshold;
        }

        /// <summary>Every item of a record read from a unit.</summary>
        /// <param name="data">The record.</param>
        /// <exception cref="ArgumentNullException"><paramref name="data"/> is null.</exception>
        public CorrectionUpdate(CorrectionData data)
            : this(Checked(data).Values, data.PointValues, data.RefXyz, data.Rgb, data.Gamma, data.Threshold)
        {
        }

        static CorrectionData Checked(CorrectionData data)
        {
            if (data == null) throw new ArgumentNullException("data");
            return data;
        }

        /// <summary>The 54 correction values; null leaves the item as the unit has it.</summary>
        public IReadOnlyList<double> Values { get; }
        /// <summary>The nine point values; null leaves the item as the unit has it.</summary>
        public IReadOnlyList<double> PointValues { get; }
        /// <summary>The points' 27 reference XYZ values; null leaves the item as the unit has it.</summary>
        public IReadOnlyList<double> RefXyz { get; }
        /// <summary>The points' 27 RGB values; null leaves the item as the unit has it.</summary>
        public IReadOnlyList<double> Rgb { get; }
        /// <summary>Gamma; null leaves the item as the unit has it.</summary>
        public double? Gamma { get; }
        /// <summary>Threshold; null leaves the item as the unit has it.</summary>
        public double? Threshold { get; }

        /// <summary>Whether every item is equal, the lists element by element.</summary>
        /// <param name="other">The other update.</param>
        /// <returns>True when equal.</returns>
        public bool Equals(CorrectionUpdate other)
        {
            return !ReferenceEquals(other, null) && RecordParts.Equal(Values, other.Values) &&
                   RecordParts.Equal(PointValues, other.PointValues) && RecordParts.Equal(RefXyz, other.RefXyz) &&
                   RecordParts.Equal(Rgb, other.Rgb) && Nullable.Equals(Gamma, other.Gamma) &&
                   Nullable.Equals(Threshold, other.Threshold);
        }
        /// <summary>Whether obj is an equal record of this type.</summary>
        /// <param name="obj">The other object.</param>
        /// <returns>True when equal.</returns>
        public override bool Equals(object obj) { return Equals(obj as CorrectionUpdate); }
        /// <summary>A hash from every item; equal records hash alike.</summary>
        /// <returns>The hash.</returns>
        public override int GetHashCode() { return RecordParts.Hash(Values, PointValues, RefXyz, Rgb, Gamma, Threshold); }
        /// <summary>Whether the two are equal (both null included).</summary>
        /// <param name="a">One update.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when equal.</returns>
        public static bool operator ==(CorrectionUpdate a, CorrectionUpdate b) { return ReferenceEquals(a, null) ? ReferenceEquals(b, null) : a.Equals(b); }
        /// <summary>Whether the two differ.</summary>
        /// <param name="a">One update.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when they differ.</returns>
        public static bool operator !=(CorrectionUpdate a, CorrectionUpdate b) { return !(a == b); }
        /// <summary>Every item, "unchanged" for those left out.</summary>
        /// <returns>The text.</returns>
        public override string ToString()
        {
            return string.Format("correction values {0}, point values {1}, reference XYZ {2}, RGB {3}, gamma {4}, threshold {5}",
                                 RecordParts.Show(Values), RecordParts.Show(PointValues), RecordParts.Show(RefXyz),
                                 RecordParts.Show(Rgb), RecordParts.Show(Gamma), RecordParts.Show(Threshold));
        }
    }

    /// <summary>The calibration data the unit currently works with.</summary>
    public sealed class CurrentCalibration : IEquatable<CurrentCalibration>
    {
        /// <summary>Makes the record; the values are copied.</summary>
        /// <param name="calibType">Calibration type.</param>
        /// <param name="values">The 24 calibration values.</param>
        /// <exception cref="ArgumentNullException"><paramref name="values"/> is null.</exception>
        /// <exception cref="ArgumentException"><paramref name="values"/> does not hold 24 values.</exception>
        public CurrentCalibration(int calibType, IEnumerable<double> values)
        {
            CalibType = calibType;
            Values = RecordParts.Copy("values", values, CalibrationData.ValueCount);
        }

        /// <summary>Calibration type.</summary>
        public int CalibType { get; }
        /// <summary>The 24 calibration values.</summary>
        public IReadOnlyList<double> Values { get; }

        /// <summary>Whether type and values are equal.</summary>
        /// <param name="other">The other record.</param>
        /// <returns>True when equal.</returns>
        public bool Equals(CurrentCalibration other)
        {
            return !ReferenceEquals(other, null) && CalibType == other.CalibType && RecordParts.Equal(Values, other.Values);
        }
        /// <summary>Whether obj is an equal record of this type.</summary>
        /// <param name="obj">The other object.</param>
        /// <returns>True when equal.</returns>
        public override bool Equals(object obj) { return Equals(obj as CurrentCalibration); }
        /// <summary>A hash from every item; equal records hash alike.</summary>
        /// <returns>The hash.</returns>
        public override int GetHashCode() { return RecordParts.Hash(CalibType, Values); }
        /// <summary>Whether the two are equal (both null included).</summary>
        /// <param name="a">One record.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when equal.</returns>
        public static bool operator ==(CurrentCalibration a, CurrentCalibration b) { return ReferenceEquals(a, null) ? ReferenceEquals(b, null) : a.Equals(b); }
        /// <summary>Whether the two differ.</summary>
        /// <param name="a">One record.</param>
        /// <param name="b">The other.</param>
        /// <returns>True when they differ.</returns>
        public static bool operator !=(CurrentCalibration a, CurrentCalibration b) { return !(a == b); }
        /// <summary>Type and values.</summary>
        /// <returns>The text.</returns>
        public override string ToString() { return "calibration type " + CalibType + ", values " + RecordParts.Show(Values); }
    }
}
