using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Linq;
using System.Runtime.Serialization.Json;
using System.Text;
using System.Text.RegularExpressions;
using System.Xml;
using System.Xml.Linq;
using Vardo.Vrdx4.Interop;

namespace Vardo.Vrdx4
{
    /// <summary>
    /// Backup files of a unit's two colour data sets: the JSON file that <c>vrdx4ctl dataset
    /// export</c> writes and <c>vrdx4ctl dataset import</c> reads (format "vrdx4-dataset", version 1).
    /// Each item travels with its own device command, as the tool moves it.
    /// </summary>
    public static class Backup
    {
        /// <summary>The file's "format": "vrdx4-dataset".</summary>
        public const string FormatName = "vrdx4-dataset";
        /// <summary>The file's "version" that this binding reads and writes: 1.</summary>
        public const int FormatVersion = 1;
        /// <summary>The largest file read, in bytes (a data-set file has some 20 KiB).</summary>
        public const int LargestFile = 1024 * 1024;

        /// <summary>Reads both data sets of the unit and writes them to a backup file, replacing any file there.</summary>
        /// <param name="unit">The unit.</param>
        /// <param name="path">The file to write; it is written whole or not at all.</param>
        /// <exception cref="ArgumentNullException">An argument is null.</exception>
        /// <exception cref="Vrdx4Exception">A read failed; no file is written.</exception>
        /// <exception cref="IOException">The file cannot be written.</exception>
        public static void Save(Unit unit, string path)
        {
            if (unit == null) throw new ArgumentNullException("unit");
            if (path == null) throw new ArgumentNullException("path");
            Identity identity = unit.GetIdentity();
            var file = new BackupFile {
                Model = identity.ModelName, Serial = identity.SerialNumber, Firmware = unit.GetFirmwareVersion().ToString(),
                TakenAt = DateTime.UtcNow.ToString("yyyy-MM-dd'T'HH:mm:ss'Z'", CultureInfo.InvariantCulture),
                Factory = BackupSet.Read(unit.Handle, DataSet.Factory),
                User = BackupSet.Read(unit.Handle, DataSet.User),
            };
            string temporary = path + ".partial";
            File.WriteAllBytes(temporary, BackupJson.Text(file));
            if (File.Exists(path)) File.Replace(temporary, path, null);
            else File.Move(temporary, path);
        }

        /// <summary>
        /// Writes both data sets of a backup file to the unit it was taken from. The whole file is
        /// checked before anything is written. A set whose calibration type is 2 (a new unit's own
        /// data, which the unit cannot take) must equal the unit's calibration data, which is then
        /// left as it is. Needs control and sensor mode 1 (for the factory set).
        /// </summary>
        /// <param name="unit">The unit, whose control this process holds.</param>
        /// <param name="path">The backup file.</param>
        /// <exception cref="ArgumentNullException">An argument is null.</exception>
        /// <exception cref="InvalidDataException">The file is not a valid backup file; nothing is written.</exception>
        /// <exception cref="InvalidOperationException">
        /// The file is of another unit, the unit is not in sensor mode 1, or type-2 calibration data
        /// differs from the unit's; nothing is written.
        /// </exception>
        /// <exception cref="NoControlException">This process does not hold control; nothing is written.</exception>
        /// <exception cref="Vrdx4Exception">A read or write failed; the items before it are written.</exception>
        public static void Restore(Unit unit, string path)
        {
            Restore(unit, path, false);
        }

        /// <summary>Writes both data sets of a backup file to the unit, as <see cref="Restore(Unit, string)"/> does.</summary>
        /// <param name="unit">The unit, whose control this process holds.</param>
        /// <param name="path">The backup file.</param>
        /// <param name="anyUnit">True to write a file taken from another unit (another serial number).</param>
        /// <exception cref="ArgumentNullException">An argument is null.</exception>
        /// <exception cref="InvalidDataException">The file is not a valid backup file; nothing is written.</exception>
        /// <exception cref="InvalidOperationException">
        /// The file is of another unit (without <paramref name="anyUnit"/>), the unit is not in sensor
        /// mode 1, or type-2 calibration data differs from the unit's; nothing is written.
        /// </exception>
        /// <exception cref="NoControlException">This process does not hold control; nothing is written.</exception>
        /// <exception cref="Vrdx4Exception">A read or write failed; the items before it are written.</exception>
        public static void Restore(Unit unit, string path, bool anyUnit)
        {
            if (unit == null) throw new ArgumentNullException("unit");
            if (path == null) throw new ArgumentNullException("path");
            BackupFile file = BackupJson.Parse(ReadFile(path), path);
            int handle = unit.ControlledHandle("Backup.Restore");
            string serial = unit.GetIdentity().SerialNumber;
            if (file.Serial != serial && !anyUnit)
            {
                throw new InvalidOperationException(string.Format(
                    "{0} was taken from unit {1}, this is unit {2}; nothing was written. Pass anyUnit: true to write it to this unit.",
                    path, file.Serial, serial));
            }
            int mode = unit.GetSensorMode();
            if (mode != 1)
            {
                throw new InvalidOperationException(string.Format(
                    "Restoring the factory data set needs sensor mode 1 and the unit is in mode {0}; nothing was written. " +
                    "Call SetSensorMode(1) first.", mode));
            }
            foreach (BackupSet set in new[] { file.Factory, file.User })
            {
                if (set.CalibType == CalibrationData.UnknownCalibType && !set.SameCalibration(BackupSet.ReadCalibration(handle, set.Kind)))
                {
                    throw new InvalidOperationException(string.Format(
                        "The {0} calibration data of {1} has calibration type 2 (an unknown stored type), which the unit " +
                        "cannot take back, and the unit holds other calibration data; nothing was written.",
                        set.Kind == DataSet.Factory ? "factory" : "user", path));
                }
            }
            file.Factory.Write(handle);
            file.User.Write(handle);
        }

        static byte[] ReadFile(string path)
        {
            using (var stream = new FileStream(path, FileMode.Open, FileAccess.Read))
            {
                if (stream.Length > LargestFile)
                {
                    throw new InvalidDataException(string.Format(
                        "{0} has {1} bytes, more than the {2} a data-set file can have; it was not read.", path, stream.Length, LargestFile));
                }
                var bytes = new byte[stream.Length];
                int read = 0;
                while (read < bytes.Length)
                {
                    int got = stream.Read(bytes, read, bytes.Length - read);
                    if (got == 0) break;
                    read += got;
                }
                return bytes;
            }
        }
    }

    /// <summary>A whole backup file.</summary>
    internal sealed class BackupFile
    {
        public string Model = "", Serial = "", Firmware = "", TakenAt = "";
        public BackupSet Factory = new BackupSet(DataSet.Factory), User = new BackupSet(DataSet.User);
    }

    /// <summary>Every item of one data set as the unit stores it, moved with the set's device commands.</summary>
    internal sealed class BackupSet
    {
        public readonly DataSet Kind;
        public int DataIndex;  // the factory set only
        public int CorrectionDataIndex;
        public byte[] Description = new byte[NativeLengths.DescriptionText];
        public CorrectionDay Day;
        public double TargetBrightness, TargetTemperature;
        public int CalibType;
        public double[] CalibValues = new double[CalibrationData.ValueCount];
        public double[] RefXyzForCalib = new double[CalibrationData.ReferenceCount];
        public double[] XyzCountForCalib = new double[CalibrationData.ReferenceCount];
        public double[] CorrectionValues = new double[CorrectionData.ValueCount];
        public double[] PointValuesWithXyz = new double[CorrectionData.PointCount];
        public double[] PointValuesWithRgb = new double[CorrectionData.PointCount];
        public double[] RefXyzForCorrection = new double[CorrectionData.TripleValueCount];
        public double[] RgbForCorrection = new double[CorrectionData.TripleValueCount];
        public double Gamma, Threshold;

        public BackupSet(DataSet kind) { Kind = kind; }

        bool Factory { get { return Kind == DataSet.Factory; } }

        static void Check(int result, string function) { Vrdx4Exception.Check(result, function); }

        /// <summary>The calibration data of the set as the unit holds it now (the rest left at zero).</summary>
        public static BackupSet ReadCalibration(int handle, DataSet kind)
        {
            var set = new BackupSet(kind);
            if (set.Factory)
            {
                Check(NativeMethods.VRDX4C_GetColorSensorFactoryCalibData(handle, out set.TargetBrightness, out set.TargetTemperature,
                                                                          out set.CalibType, set.CalibValues),
                      nameof(NativeMethods.VRDX4C_GetColorSensorFactoryCalibData));
            }
            else
            {
                Check(NativeMethods.VRDX4C_GetColorSensorUserCalibData(handle, out set.TargetBrightness, out set.TargetTemperature,
                                                                       out set.CalibType, set.CalibValues),
                      nameof(NativeMethods.VRDX4C_GetColorSensorUserCalibData));
            }
            return set;
        }

        public bool SameCalibration(BackupSet other)
        {
            return TargetBrightness.Equals(other.TargetBrightness) && TargetTemperature.Equals(other.TargetTemperature) &&
                   CalibType == other.CalibType && CalibValues.SequenceEqual(other.CalibValues);
        }

        public static BackupSet Read(int handle, DataSet kind)
        {
            BackupSet set = ReadCalibration(handle, kind);
            bool factory = set.Factory;
            if (factory)
            {
                Check(NativeMethods.VRDX4C_GetColorSensorFactoryDataIndex(handle, out set.DataIndex),
                      nameof(NativeMethods.VRDX4C_GetColorSensorFactoryDataIndex));
            }
            ushort index;
            Check(factory ? NativeMethods.VRDX4C_GetColorSensorFactoryCorrectionDataIndex(handle, out index)
                          : NativeMethods.VRDX4C_GetColorSensorUserCorrectionDataIndex(handle, out index), "VRDX4C_Get*CorrectionDataIndex");
            set.CorrectionDataIndex = index;
            var description = new byte[NativeLengths.Description];
            Check(factory ? NativeMethods.VRDX4C_GetColorSensorFactoryDataDesc(handle, description)
                          : NativeMethods.VRDX4C_GetColorSensorUserDataDesc(handle, description), "VRDX4C_Get*DataDesc");
            Array.Copy(description, set.Description, set.Description.Length);
            int year, month, day;
            Check(factory ? NativeMethods.VRDX4C_GetColorSensorFactoryDataCorrectDay(handle, out year, out month, out day)
                          : NativeMethods.VRDX4C_GetColorSensorUserDataCorrectDay(handle, out year, out month, out day), "VRDX4C_Get*DataCorrectDay");
            set.Day = new CorrectionDay(year, month, day);
            var calib = new CalibReference();
            Check(factory ? NativeMethods.VRDX4C_GetColorSensorFactoryRefXYZForCalib(handle, calib)
                          : NativeMethods.VRDX4C_GetColorSensorUserRefXYZForCalib(handle, calib), "VRDX4C_Get*RefXYZForCalib");
            set.RefXyzForCalib = calib.refXyzForCalib;
            calib = new CalibReference();
            Check(factory ? NativeMethods.VRDX4C_GetColorSensorFactoryXYZCountForCalib(handle, calib)
                          : NativeMethods.VRDX4C_GetColorSensorUserXYZCountForCalib(handle, calib), "VRDX4C_Get*XYZCountForCalib");
            set.XyzCountForCalib = calib.xyzCountForCalib;
            Check(factory ? NativeMethods.VRDX4C_GetColorSensorFactoryCorrecttionData(handle, set.CorrectionValues)
                          : NativeMethods.VRDX4C_GetColorSensorUserCorrecttionData(handle, set.CorrectionValues), "VRDX4C_Get*CorrecttionData");
            var points = new CorrectionReference();
            Check(factory ? NativeMethods.VRDX4C_GetColorSensorFactoryRefXYZForCorrectionData(handle, set.PointValuesWithXyz, points)
                          : NativeMethods.VRDX4C_GetColorSensorUserRefXYZForCorrectionData(handle, set.PointValuesWithXyz, points),
                  "VRDX4C_Get*RefXYZForCorrectionData");
            set.RefXyzForCorrection = points.refXyzForCorrection;
            points = new CorrectionReference();
            Check(factory ? NativeMethods.VRDX4C_GetColorSensorFactoryRGBForCorrectionData(handle, set.PointValuesWithRgb, points)
                          : NativeMethods.VRDX4C_GetColorSensorUserRGBForCorrectionData(handle, set.PointValuesWithRgb, points),
                  "VRDX4C_Get*RGBForCorrectionData");
            set.RgbForCorrection = points.rgbForCorrection;
            Check(factory ? NativeMethods.VRDX4C_GetColorSensorFactoryGammaForCorrectionData(handle, out set.Gamma)
                          : NativeMethods.VRDX4C_GetColorSensorUserGammaForCorrectionData(handle, out set.Gamma), "VRDX4C_Get*GammaForCorrectionData");
            Check(factory ? NativeMethods.VRDX4C_GetColorSensorFactoryThresholdForCorrection(handle, out set.Threshold)
                          : NativeMethods.VRDX4C_GetColorSensorUserThresholdForCorrection(handle, out set.Threshold), "VRDX4C_Get*ThresholdForCorrection");
            return set;
        }

        /// <summary>Writes every item in the tool's order; type-2 calibration data is left as the unit holds it.</summary>
        public void Write(int handle)
        {
            bool factory = Factory;
            if (factory)
            {
                Check(NativeMethods.VRDX4C_SetColorSensorFactoryDataIndex(handle, DataIndex), nameof(NativeMethods.VRDX4C_SetColorSensorFactoryDataIndex));
            }
            ushort index = (ushort)CorrectionDataIndex;
            Check(factory ? NativeMethods.VRDX4C_SetColorSensorFactoryCorrectionDataIndex(handle, index)
                          : NativeMethods.VRDX4C_SetColorSensorUserCorrectionDataIndex(handle, index), "VRDX4C_Set*CorrectionDataIndex");
            var description = new byte[NativeLengths.Description];
            Array.Copy(Description, description, Description.Length);
            Check(factory ? NativeMethods.VRDX4C_SetColorSensorFactoryDataDesc(handle, description)
                          : NativeMethods.VRDX4C_SetColorSensorUserDataDesc(handle, description), "VRDX4C_Set*DataDesc");
            Check(factory ? NativeMethods.VRDX4C_SetColorSensorFactoryDataCorrectDay(handle, Day.Year, Day.Month, Day.Day)
                          : NativeMethods.VRDX4C_SetColorSensorUserDataCorrectDay(handle, Day.Year, Day.Month, Day.Day), "VRDX4C_Set*DataCorrectDay");
            if (CalibType != CalibrationData.UnknownCalibType)
            {
                Check(factory ? NativeMethods.VRDX4C_SetColorSensorFactoryCalibData(handle, TargetBrightness, TargetTemperature, CalibType, CalibValues)
                              : NativeMethods.VRDX4C_SetColorSensorUserCalibData(handle, TargetBrightness, TargetTemperature, CalibType, CalibValues),
                      "VRDX4C_Set*CalibData");
            }
            var calib = new CalibReference { refXyzForCalib = RefXyzForCalib, xyzCountForCalib = XyzCountForCalib };
            Check(factory ? NativeMethods.VRDX4C_SetColorSensorFactoryRefXYZForCalib(handle, calib)
                          : NativeMethods.VRDX4C_SetColorSensorUserRefXYZForCalib(handle, calib), "VRDX4C_Set*RefXYZForCalib");
            Check(factory ? NativeMethods.VRDX4C_SetColorSensorFactoryXYZCountForCalib(handle, calib)
                          : NativeMethods.VRDX4C_SetColorSensorUserXYZCountForCalib(handle, calib), "VRDX4C_Set*XYZCountForCalib");
            Check(factory ? NativeMethods.VRDX4C_SetColorSensorFactoryCorrecttionData(handle, CorrectionValues)
                          : NativeMethods.VRDX4C_SetColorSensorUserCorrecttionData(handle, CorrectionValues), "VRDX4C_Set*CorrecttionData");
            var points = new CorrectionReference { refXyzForCorrection = RefXyzForCorrection, rgbForCorrection = RgbForCorrection };
            Check(factory ? NativeMethods.VRDX4C_SetColorSensorFactoryRefXYZForCorrectionData(handle, PointValuesWithXyz, points)
                          : NativeMethods.VRDX4C_SetColorSensorUserRefXYZForCorrectionData(handle, PointValuesWithXyz, points),
                  "VRDX4C_Set*RefXYZForCorrectionData");
            Check(factory ? NativeMethods.VRDX4C_SetColorSensorFactoryRGBForCorrectionData(handle, PointValuesWithRgb, points)
                          : NativeMethods.VRDX4C_SetColorSensorUserRGBForCorrectionData(handle, PointValuesWithRgb, points),
                  "VRDX4C_Set*RGBForCorrectionData");
            Check(factory ? NativeMethods.VRDX4C_SetColorSensorFactoryGammaForCorrectionData(handle, Gamma)
                          : NativeMethods.VRDX4C_SetColorSensorUserGammaForCorrectionData(handle, Gamma), "VRDX4C_Set*GammaForCorrectionData");
            Check(factory ? NativeMethods.VRDX4C_SetColorSensorFactoryThresholdForCorrection(handle, Threshold)
                          : NativeMethods.VRDX4C_SetColorSensorUserThresholdForCorrection(handle, Threshold), "VRDX4C_Set*ThresholdForCorrection");
        }
    }

    /// <summary>The backup file's JSON, through the framework's JSON reader and writer (as an XML tree).</summary>
    internal static class BackupJson
    {
        enum RecordEncoding { DecimalText, Hundredths, Tenths }

        // ---- Writing ----------------------------------------------------------------------------

        static XElement Node(string key, string type, object content)
        {
            return new XElement(key, new XAttribute("type", type), content);
        }

        static XElement Object(string key, params XElement[] members) { return Node(key, "object", members); }
        static XElement Text(string key, string value) { return Node(key, "string", value); }
        static XElement Whole(string key, int value) { return Node(key, "number", value.ToString(CultureInfo.InvariantCulture)); }
        static XElement Number(string key, double value) { return Node(key, "number", RecordParts.Number(value)); }

        static XElement Numbers(string key, double[] values)
        {
            return Node(key, "array", values.Select(v => Number("item", v)).ToArray());
        }

        /// <summary>The description as text when it is printable ASCII (trailing NUL bytes dropped), else null.</summary>
        static string DescriptionText(byte[] description)
        {
            int length = description.Length;
            while (length > 0 && description[length - 1] == 0) --length;
            for (int i = 0; i < length; ++i)
            {
                if (description[i] < 0x20 || description[i] > 0x7E) return null;
            }
            return System.Text.Encoding.ASCII.GetString(description, 0, length);
        }

        static XElement Set(string key, BackupSet set)
        {
            var members = new List<XElement> {
                Object("calibration", Number("targetBrightness", set.TargetBrightness), Number("targetTemperature", set.TargetTemperature),
                       Whole("type", set.CalibType), Numbers("values", set.CalibValues)),
                Object("calibrationReference", Numbers("referenceXyz", set.RefXyzForCalib), Numbers("xyzCounts", set.XyzCountForCalib)),
                Whole("correctionDataIndex", set.CorrectionDataIndex),
                Object("correctionDay", Whole("day", set.Day.Day), Whole("month", set.Day.Month), Whole("year", set.Day.Year)),
            };
            // The unit stores the point values twice; the file holds them once unless they differ.
            var points = Object("correctionPoints", Numbers("referenceXyz", set.RefXyzForCorrection), Numbers("rgb", set.RgbForCorrection),
                                Numbers("values", set.PointValuesWithRgb));
            if (!set.PointValuesWithXyz.SequenceEqual(set.PointValuesWithRgb)) points.Add(Numbers("valuesWithXyz", set.PointValuesWithXyz));
            members.Add(points);
            members.Add(Numbers("correctionValues", set.CorrectionValues));
            if (set.Kind == DataSet.Factory) members.Add(Whole("dataIndex", set.DataIndex));
            string text = DescriptionText(set.Description);
            members.Add(text != null ? Text("description", text)
                                     : Text("descriptionHex", string.Concat(set.Description.Select(b => b.ToString("x2")))));
            members.Add(Number("gamma", set.Gamma));
            members.Add(Number("threshold", set.Threshold));
            return Object(key, members.ToArray());
        }

        /// <summary>The file's text: the header first, indented, ending in a newline.</summary>
        public static byte[] Text(BackupFile file)
        {
            XElement root = Object("root", Text("format", Backup.FormatName), Whole("version", Backup.FormatVersion),
                                   Object("unit", Text("firmware", file.Firmware), Text("model", file.Model), Text("serial", file.Serial)),
                                   Text("takenAt", file.TakenAt), Set("factory", file.Factory), Set("user", file.User));
            using (var stream = new MemoryStream())
            {
                using (XmlDictionaryWriter writer = JsonReaderWriterFactory.CreateJsonWriter(stream, new UTF8Encoding(false), false, true, "  "))
                {
                    root.WriteTo(writer);
                    writer.Flush();
                }
                stream.WriteByte((byte)'\n');
                return stream.ToArray();
            }
        }

        // ---- Reading ----------------------------------------------------------------------------

        static string KeyOf(XElement element)
        {
            XAttribute item = element.Attribute("item");
            return item != null ? item.Value : element.Name.LocalName;
        }

        static string TypeOf(XElement element)
        {
            XAttribute type = element.Attribute("type");
            return type != null ? type.Value : "string";
        }

        static XElement Member(XElement obj, string key)
        {
            return obj.Elements().LastOrDefault(e => KeyOf(e) == key);
        }

        static bool IsWhole(XElement value)
        {
            return TypeOf(value) == "number" && Regex.IsMatch(value.Value, @"^-?[0-9]+$");
        }

        /// <summary>Parses and checks a whole file, listing every problem found.</summary>
        /// <exception cref="InvalidDataException">The file is not a valid data-set file.</exception>
        public static BackupFile Parse(byte[] bytes, string source)
        {
            XElement document;
            try
            {
                using (XmlDictionaryReader reader = JsonReaderWriterFactory.CreateJsonReader(bytes, XmlDictionaryReaderQuotas.Max))
                {
                    document = XElement.Load(reader);
                }
            }
            catch (XmlException e)
            {
                throw new InvalidDataException(string.Format("{0} is not valid JSON (truncated or damaged?): {1}", source, e.Message), e);
            }
            XElement format = TypeOf(document) == "object" ? Member(document, "format") : null;
            if (format == null || TypeOf(format) != "string" || format.Value != Backup.FormatName)
            {
                throw new InvalidDataException(string.Format(
                    "{0} is not a data-set file (\"format\" must be \"{1}\")", source, Backup.FormatName));
            }
            XElement version = Member(document, "version");
            if (version == null || !IsWhole(version) || version.Value != Backup.FormatVersion.ToString(CultureInfo.InvariantCulture))
            {
                throw new InvalidDataException(string.Format("{0} has format version {1}; this binding reads version {2} only",
                                                             source, version == null ? "null" : version.Value, Backup.FormatVersion));
            }
            var read = new Reader();
            var file = new BackupFile();
            read.OnlyKnown(document, "", "format", "version", "unit", "takenAt", "factory", "user");
            XElement unit = read.Object(document, "", "unit");
            if (unit != null)
            {
                file.Model = read.Text(unit, "unit", "model");
                file.Serial = read.Text(unit, "unit", "serial");
                file.Firmware = read.Text(unit, "unit", "firmware");
            }
            file.TakenAt = read.Text(document, "", "takenAt");
            XElement factory = read.Object(document, "", "factory");
            if (factory != null) file.Factory = ReadSet(read, factory, DataSet.Factory);
            XElement user = read.Object(document, "", "user");
            if (user != null) file.User = ReadSet(read, user, DataSet.User);
            if (read.Problems.Count > 0)
            {
                throw new InvalidDataException(string.Format("{0} is not a valid data-set file; nothing was written:", source) +
                                               string.Concat(read.Problems.Select(p => "\n  " + p)));
            }
            return file;
        }

        static BackupSet ReadSet(Reader read, XElement obj, DataSet kind)
        {
            string path = kind == DataSet.Factory ? "factory" : "user";
            var set = new BackupSet(kind);
            var known = new List<string> { "correctionDataIndex", "description", "descriptionHex", "correctionDay", "calibration",
                                           "calibrationReference", "correctionValues", "correctionPoints", "gamma", "threshold" };
            if (kind == DataSet.Factory)
            {
                known.Add("dataIndex");
                set.DataIndex = read.Whole(obj, path, "dataIndex", 0, 2);
            }
            read.OnlyKnown(obj, path, known.ToArray());
            set.CorrectionDataIndex = read.Whole(obj, path, "correctionDataIndex", 0, 3);

            bool hasText = Member(obj, "description") != null, hasHex = Member(obj, "descriptionHex") != null;
            if (hasText == hasHex)
            {
                read.Problem(path + ".description", "must be given once, as \"description\" or as \"descriptionHex\"");
            }
            else if (hasText)
            {
                byte[] text = new UTF8Encoding(false).GetBytes(read.Text(obj, path, "description"));
                if (text.Length > set.Description.Length)
                    read.Problem(path + ".description", string.Format("has {0} bytes, more than the 16 it holds", text.Length));
                Array.Copy(text, set.Description, Math.Min(text.Length, set.Description.Length));
            }
            else
            {
                string hex = read.Text(obj, path, "descriptionHex");
                if (!Regex.IsMatch(hex, "^[0-9A-Fa-f]{32}$"))
                    read.Problem(path + ".descriptionHex", "must be 32 hexadecimal digits (16 bytes)");
                else
                    for (int i = 0; i < 16; ++i) set.Description[i] = byte.Parse(hex.Substring(2 * i, 2), NumberStyles.HexNumber);
            }

            XElement day = read.Object(obj, path, "correctionDay");
            if (day != null)
            {
                string at = path + ".correctionDay";
                read.OnlyKnown(day, at, "year", "month", "day");
                set.Day = new CorrectionDay(read.Whole(day, at, "year", 0, 3000), read.Whole(day, at, "month", 0, 12),
                                            read.Whole(day, at, "day", 0, 31));
                string problem = set.Day.Problem();
                if (problem != null) read.Problem(at, string.Format("is {0}: {1}", set.Day, problem));
            }
            XElement calib = read.Object(obj, path, "calibration");
            if (calib != null)
            {
                string at = path + ".calibration";
                read.OnlyKnown(calib, at, "targetBrightness", "targetTemperature", "type", "values");
                set.TargetBrightness = read.Number(calib, at, "targetBrightness", RecordEncoding.Hundredths);
                set.TargetTemperature = read.Number(calib, at, "targetTemperature", RecordEncoding.Hundredths);
                set.CalibType = read.Whole(calib, at, "type", 0, CalibrationData.UnknownCalibType);
                read.Numbers(calib, at, "values", set.CalibValues);
            }
            XElement reference = read.Object(obj, path, "calibrationReference");
            if (reference != null)
            {
                string at = path + ".calibrationReference";
                read.OnlyKnown(reference, at, "referenceXyz", "xyzCounts");
                read.Numbers(reference, at, "referenceXyz", set.RefXyzForCalib);
                read.Numbers(reference, at, "xyzCounts", set.XyzCountForCalib);
            }
            read.Numbers(obj, path, "correctionValues", set.CorrectionValues);
            XElement points = read.Object(obj, path, "correctionPoints");
            if (points != null)
            {
                string at = path + ".correctionPoints";
                read.OnlyKnown(points, at, "values", "valuesWithXyz", "referenceXyz", "rgb");
                read.Numbers(points, at, "values", set.PointValuesWithRgb);
                Array.Copy(set.PointValuesWithRgb, set.PointValuesWithXyz, set.PointValuesWithXyz.Length);
                if (Member(points, "valuesWithXyz") != null) read.Numbers(points, at, "valuesWithXyz", set.PointValuesWithXyz);
                read.Numbers(points, at, "referenceXyz", set.RefXyzForCorrection);
                read.Numbers(points, at, "rgb", set.RgbForCorrection);
            }
            set.Gamma = read.Number(obj, path, "gamma", RecordEncoding.Tenths);
            set.Threshold = read.Number(obj, path, "threshold", RecordEncoding.Hundredths);
            return set;
        }

        /// <summary>Reads items, noting every problem with the path of its item.</summary>
        sealed class Reader
        {
            public readonly List<string> Problems = new List<string>();

            public void Problem(string path, string what) { Problems.Add(path + " " + what); }

            static string Join(string path, string key) { return path.Length == 0 ? key : path + "." + key; }

            XElement Present(XElement obj, string path, string key)
            {
                XElement member = Member(obj, key);
                if (member == null) Problem(Join(path, key), "is missing");
                return member;
            }

            public void OnlyKnown(XElement obj, string path, params string[] known)
            {
                foreach (XElement member in obj.Elements())
                {
                    if (!known.Contains(KeyOf(member))) Problem(Join(path, KeyOf(member)), "is not an item of this format");
                }
            }

            public XElement Object(XElement obj, string path, string key)
            {
                XElement member = Present(obj, path, key);
                if (member != null && TypeOf(member) != "object")
                {
                    Problem(Join(path, key), "must be an object");
                    return null;
                }
                return member;
            }

            public string Text(XElement obj, string path, string key)
            {
                XElement member = Present(obj, path, key);
                if (member == null) return "";
                if (TypeOf(member) != "string")
                {
                    Problem(Join(path, key), "must be a text");
                    return "";
                }
                return member.Value;
            }

            public int Whole(XElement obj, string path, string key, int low, int high)
            {
                XElement member = Present(obj, path, key);
                if (member == null) return 0;
                long value;
                if (!IsWhole(member) || !long.TryParse(member.Value, NumberStyles.AllowLeadingSign, CultureInfo.InvariantCulture, out value))
                {
                    Problem(Join(path, key), "must be a whole number");
                    return 0;
                }
                if (value < low || value > high)
                {
                    Problem(Join(path, key), string.Format("is {0}, outside {1} to {2}", value, low, high));
                    return 0;
                }
                return (int)value;
            }

            public double Number(XElement obj, string path, string key, RecordEncoding encoding)
            {
                XElement member = Present(obj, path, key);
                return member == null ? 0.0 : NumberValue(member, Join(path, key), encoding);
            }

            public void Numbers(XElement obj, string path, string key, double[] into)
            {
                XElement member = Present(obj, path, key);
                if (member == null) return;
                string at = Join(path, key);
                XElement[] items = member.Elements().ToArray();
                if (TypeOf(member) != "array" || items.Length != into.Length)
                {
                    Problem(at, string.Format("must be a list of {0} numbers", into.Length));
                    return;
                }
                for (int i = 0; i < items.Length; ++i) into[i] = NumberValue(items[i], at + "[" + i + "]", RecordEncoding.DecimalText);
            }

            double NumberValue(XElement value, string path, RecordEncoding encoding)
            {
                double number;
                if (TypeOf(value) != "number" ||
                    !double.TryParse(value.Value, NumberStyles.Float, CultureInfo.InvariantCulture, out number))
                {
                    Problem(path, "must be a number");
                    return 0.0;
                }
                if (!Holds(encoding, number))
                {
                    Problem(path, string.Format("is {0}, outside what its record holds ({1})", RecordParts.Number(number), Range(encoding)));
                    return 0.0;
                }
                return number;
            }
        }

        static bool Holds(RecordEncoding encoding, double value)
        {
            if (double.IsNaN(value) || double.IsInfinity(value)) return false;
            switch (encoding)
            {
                case RecordEncoding.DecimalText: return value > -1e10 && value < 1e11;
                case RecordEncoding.Hundredths: return value >= 0.0 && value <= 65535.99;
                default: return value >= 0.0 && value / 0.1 + 0.5 < 65536.0;
            }
        }

        static string Range(RecordEncoding encoding)
        {
            switch (encoding)
            {
                case RecordEncoding.DecimalText: return "11 characters of decimal text: greater than -10000000000 and less than 100000000000";
                case RecordEncoding.Hundredths: return "0 to 65535.99";
                default: return "0 to 6553.5";
            }
        }
    }
}
