/*
 * Converts data sets between the C++ model and the versioned JSON file, in both directions, and
 * reads and writes that file. A file with the wrong format name or version is refused at once.
 * After that a Reader walks the document, notes each problem and carries on with a zero or empty
 * value, and ThrowIfAny turns the whole list into one error before a result is returned. ReadSet
 * does this work for a set inside a file and for a set given alone. Writing takes the other way,
 * from ToJson through FileLayout to an OutputFile, and its names have to match those that ReadSet
 * accepts.
 */
#include "dataset_file.h"

#include <set>
#include <vector>

#include <fmt/format.h>

#include "context.h"
#include "dataset_limits.h"
#include "file_io.h"

namespace vrdx4ctl::dataset {
namespace {

using nlohmann::json;

// Two digits for each byte, with a leading zero where needed (0x0a gives "0a"), so 16 bytes give
// the 32 digits that FromHex asks for.
std::string Hex(const std::array<uint8_t, 16>& bytes) {
    std::string text;
    for (const uint8_t byte : bytes) text += fmt::format("{:02x}", byte);
    return text;
}

// The reverse of Hex, but capital digits are accepted too. A wrong length or a single other
// character makes the whole text invalid.
std::optional<std::array<uint8_t, 16>> FromHex(const std::string& text) {
    if (text.size() != 32) return std::nullopt;
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < bytes.size(); ++i) {
        unsigned value = 0;
        for (const char c : text.substr(2 * i, 2)) {
            const int digit = (c >= '0' && c <= '9')   ? c - '0'
                              : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                              : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                       : -1;
            if (digit < 0) return std::nullopt;
            // The first digit is the high one: "4f" gives 4, then 4 * 16 + 15 = 79.
            value = value * 16 + static_cast<unsigned>(digit);
        }
        bytes[i] = static_cast<uint8_t>(value);
    }
    return bytes;
}

// Reads one JSON document into the model, noting every problem with the path of its item.
class Reader {
public:
    // Filled in the order of reading. A method that notes a problem hands back a zero, an empty
    // text or null, so reading can go on to the next item.
    std::vector<std::string> problems;

    // The object at obj[key]; null (and a problem) when missing or not an object.
    const json* Object(const json& obj, const std::string& path, const char* key) {
        const json* member = Member(obj, path, key);
        if (member && !member->is_object()) return Problem(Join(path, key), "must be an object"), nullptr;
        return member;
    }

    std::string Text(const json& obj, const std::string& path, const char* key) {
        const json* member = Member(obj, path, key);
        if (!member) return {};
        if (!member->is_string()) return Problem(Join(path, key), "must be a text"), std::string();
        return member->get<std::string>();
    }

    int32_t Integer(const json& obj, const std::string& path, const char* key, int32_t low, int32_t high) {
        const json* member = Member(obj, path, key);
        if (!member) return 0;
        // A number with a decimal point is refused even when it is whole, such as 2.0.
        if (!member->is_number_integer()) return Problem(Join(path, key), "must be a whole number"), 0;
        // Read as 64 bits and narrowed after the check: 4294967297 cut to 32 bits first would
        // become 1 and pass a range of 0 to 2.
        const auto value = member->get<int64_t>();
        if (value < low || value > high) {
            Problem(Join(path, key), fmt::format("is {}, outside {} to {}", value, low, high));
            return 0;
        }
        return static_cast<int32_t>(value);
    }

    double Number(const json& obj, const std::string& path, const char* key, RecordEncoding encoding) {
        const json* member = Member(obj, path, key);
        return member ? NumberValue(*member, Join(path, key), encoding) : 0.0;
    }

    template <size_t N>
    void Numbers(const json& obj, const std::string& path, const char* key, std::array<double, N>& out) {
        const json* member = Member(obj, path, key);
        if (member) NumbersValue(*member, Join(path, key), out);
    }

    template <size_t N>
    void NumbersValue(const json& value, const std::string& path, std::array<double, N>& out) {
        if (!value.is_array() || value.size() != N) {
            Problem(path, fmt::format("must be a list of {} numbers", N));
            return;
        }
        // One bad element becomes 0.0 and a problem under its own path, such as
        // "user.calibration.values[3]", and the others are still checked.
        for (size_t i = 0; i < N; ++i)
            out[i] = NumberValue(value[i], fmt::format("{}[{}]", path, i), RecordEncoding::kDecimalText);
    }

    // Problems for every key of obj that is not among the known ones.
    void OnlyKnown(const json& obj, const std::string& path, const std::set<std::string>& known) {
        // A misspelt name of a required item gives two problems: unknown here, and missing when
        // the right name is looked up.
        for (const auto& [key, value] : obj.items()) {
            if (!known.contains(key)) Problem(Join(path, key.c_str()), "is not an item of this format");
        }
    }

    void Problem(const std::string& path, const std::string& what) { problems.push_back(path + " " + what); }

    // Throws the problems, one a line after heading, when there are any.
    void ThrowIfAny(const std::string& heading) const {
        if (problems.empty()) return;
        std::string message = heading;
        for (const auto& problem : problems) message += "\n  " + problem;
        throw CommandError(kExitUsage, message, std::nullopt, "file");
    }

    // At the top level path is empty and the key stands alone, without a dot before it: "unit",
    // but "unit.serial" one level down.
    static std::string Join(const std::string& path, const char* key) {
        return path.empty() ? std::string(key) : path + "." + key;
    }

private:
    // The pointer refers into obj and is valid only as long as that document lives unchanged.
    const json* Member(const json& obj, const std::string& path, const char* key) {
        const auto found = obj.find(key);
        if (found == obj.end()) return Problem(Join(path, key), "is missing"), nullptr;
        return &*found;
    }

    double NumberValue(const json& value, const std::string& path, RecordEncoding encoding) {
        if (!value.is_number()) return Problem(path, "must be a number"), 0.0;
        const double number = value.get<double>();
        if (!RecordHolds(encoding, number)) {
            Problem(path, fmt::format("is {}, outside what its record holds ({})", number, RecordRange(encoding)));
            return 0.0;
        }
        return number;
    }
};

// obj must be an object. The set returned may hold zeros in place of refused items, so the callers
// run ThrowIfAny before handing it on.
DataSet ReadSet(Reader& reader, const json& obj, SetKind kind) {
    const std::string path = SetName(kind);
    DataSet set;
    std::set<std::string> known = {
        "correctionDataIndex",  "description",      "descriptionHex",   "correctionDay", "calibration",
        "calibrationReference", "correctionValues", "correctionPoints", "gamma",         "threshold"};
    // In a user set "dataIndex" stays out of the known names and is reported as a foreign item.
    if (kind == SetKind::kFactory) {
        known.insert("dataIndex");
        set.dataIndex = reader.Integer(obj, path, "dataIndex", 0, 2);
    }
    reader.OnlyKnown(obj, path, known);
    set.correctionDataIndex = reader.Integer(obj, path, "correctionDataIndex", 0, 3);

    const bool hasText = obj.contains("description"), hasHex = obj.contains("descriptionHex");
    // Equal flags mean that both forms are there or that neither is.
    if (hasText == hasHex) {
        reader.Problem(path + ".description", "must be given once, as \"description\" or as \"descriptionHex\"");
    } else if (hasText) {
        const std::string text = reader.Text(obj, path, "description");
        // The size counts bytes of UTF-8, not characters, so a letter such as é takes two of the
        // 16.
        if (text.size() > set.description.size()) {
            reader.Problem(path + ".description", fmt::format("has {} bytes, more than the 16 it holds", text.size()));
        }
        // The second bound keeps a text that is too long inside the array after its problem was
        // noted. A shorter one leaves zero bytes behind it, which DescriptionText drops again.
        for (size_t i = 0; i < text.size() && i < set.description.size(); ++i) set.description[i] = text[i];
    } else {
        const auto bytes = FromHex(reader.Text(obj, path, "descriptionHex"));
        if (!bytes) reader.Problem(path + ".descriptionHex", "must be 32 hexadecimal digits (16 bytes)");
        set.description = bytes.value_or(std::array<uint8_t, 16>{});
    }

    // Each part is held against its own largest value and may be 0, so the default day of all
    // zeros passes.
    if (const json* day = reader.Object(obj, path, "correctionDay")) {
        const std::string at = path + ".correctionDay";
        reader.OnlyKnown(*day, at, {"year", "month", "day"});
        set.correctionDay.year = reader.Integer(*day, at, "year", 0, kLargestYear);
        set.correctionDay.month = reader.Integer(*day, at, "month", 0, kLargestMonth);
        set.correctionDay.day = reader.Integer(*day, at, "day", 0, kLargestDay);
    }
    if (const json* calib = reader.Object(obj, path, "calibration")) {
        const std::string at = path + ".calibration";
        reader.OnlyKnown(*calib, at, {"targetBrightness", "targetTemperature", "type", "values"});
        set.targetBrightness = reader.Number(*calib, at, "targetBrightness", RecordEncoding::kHundredths);
        set.targetTemperature = reader.Number(*calib, at, "targetTemperature", RecordEncoding::kHundredths);
        // The unknown type 2 is a valid file value, since a backup holds what the unit reported;
        // the import decides what becomes of it.
        set.calibType = reader.Integer(*calib, at, "type", 0, kUnknownCalibType);
        reader.Numbers(*calib, at, "values", set.calibValues);
    }
    if (const json* reference = reader.Object(obj, path, "calibrationReference")) {
        const std::string at = path + ".calibrationReference";
        reader.OnlyKnown(*reference, at, {"referenceXyz", "xyzCounts"});
        reader.Numbers(*reference, at, "referenceXyz", set.refXyzForCalib);
        reader.Numbers(*reference, at, "xyzCounts", set.xyzCountForCalib);
    }
    reader.Numbers(obj, path, "correctionValues", set.correctionValues);
    if (const json* points = reader.Object(obj, path, "correctionPoints")) {
        const std::string at = path + ".correctionPoints";
        reader.OnlyKnown(*points, at, {"values", "valuesWithXyz", "referenceXyz", "rgb"});
        reader.Numbers(*points, at, "values", set.pointValuesWithRgb);
        // The copy beside XYZ starts as the copy beside RGB and is replaced when the file gives it
        // separately, which is how ToJson writes two copies that differ.
        set.pointValuesWithXyz = set.pointValuesWithRgb;
        if (points->contains("valuesWithXyz")) reader.Numbers(*points, at, "valuesWithXyz", set.pointValuesWithXyz);
        reader.Numbers(*points, at, "referenceXyz", set.refXyzForCorrection);
        reader.Numbers(*points, at, "rgb", set.rgbForCorrection);
    }
    set.gamma = reader.Number(obj, path, "gamma", RecordEncoding::kTenths);
    set.threshold = reader.Number(obj, path, "threshold", RecordEncoding::kHundredths);
    return set;
}

// The file's JSON with its header first: format, version, unit, takenAt, then the sets.
nlohmann::ordered_json FileLayout(const DatasetFile& file) {
    // A plain json object sorts its keys by name, while an ordered one keeps the order in which
    // they are added, so the loop sets the order in the file. The values pass through text because
    // the two types differ, and objects inside them stay sorted. A top-level key added to ToJson
    // must be added here too, or the file lacks it.
    const json whole = ToJson(file);
    nlohmann::ordered_json ordered;
    for (const std::string key : {"format", "version", "unit", "takenAt", "factory", "user"}) {
        ordered[key] = nlohmann::ordered_json::parse(whole.at(key).dump());
    }
    return ordered;
}

}  // namespace

const char* SetName(SetKind kind) { return kind == SetKind::kFactory ? "factory" : "user"; }

std::optional<std::string> DescriptionText(const std::array<uint8_t, 16>& description) {
    // Trailing zero bytes are padding: "AB" and 14 zeros give a length of 2, and 16 zeros give an
    // empty text, not nullopt. A zero byte before the last character fails the range check below.
    size_t length = description.size();
    while (length > 0 && description[length - 1] == 0) --length;
    for (size_t i = 0; i < length; ++i) {
        if (description[i] < 0x20 || description[i] > 0x7e) return std::nullopt;
    }
    return std::string(description.begin(), description.begin() + static_cast<std::ptrdiff_t>(length));
}

std::string DescriptionShown(const std::array<uint8_t, 16>& description) {
    const auto text = DescriptionText(description);
    return text ? "\"" + *text + "\"" : "hex " + Hex(description);
}

json ToJson(const DataSet& set) {
    json out = json::object();
    if (set.dataIndex) out["dataIndex"] = *set.dataIndex;
    out["correctionDataIndex"] = set.correctionDataIndex;
    // One of the two names is written, never both, as ReadSet demands.
    if (const auto text = DescriptionText(set.description)) {
        out["description"] = *text;
    } else {
        out["descriptionHex"] = Hex(set.description);
    }
    out["correctionDay"] = {
        {"year", set.correctionDay.year}, {"month", set.correctionDay.month}, {"day", set.correctionDay.day}};
    out["calibration"] = {{"targetBrightness", set.targetBrightness},
                          {"targetTemperature", set.targetTemperature},
                          {"type", set.calibType},
                          {"values", set.calibValues}};
    out["calibrationReference"] = {{"referenceXyz", set.refXyzForCalib}, {"xyzCounts", set.xyzCountForCalib}};
    out["correctionValues"] = set.correctionValues;
    json points = {
        {"values", set.pointValuesWithRgb}, {"referenceXyz", set.refXyzForCorrection}, {"rgb", set.rgbForCorrection}};
    // Plain equality of the doubles, not RecordEqual, so a difference too small for the record
    // still reaches the file.
    if (set.pointValuesWithXyz != set.pointValuesWithRgb) points["valuesWithXyz"] = set.pointValuesWithXyz;
    out["correctionPoints"] = points;
    out["gamma"] = set.gamma;
    out["threshold"] = set.threshold;
    return out;
}

json ToJson(const DatasetFile& file) {
    return {{"format", kFormatName},
            {"version", kFormatVersion},
            {"unit", {{"model", file.unit.model}, {"serial", file.unit.serial}, {"firmware", file.unit.firmware}}},
            {"takenAt", file.takenAt},
            {"factory", ToJson(file.factory)},
            {"user", ToJson(file.user)}};
}

DatasetFile ParseDatasetFile(const std::string& text, const std::string& source) {
    json document;
    try {
        document = json::parse(text);
    } catch (const json::parse_error& error) {
        throw CommandError(kExitUsage,
                           fmt::format("{} is not valid JSON (truncated or damaged?): {}", source, error.what()),
                           std::nullopt, "file");
    }
    // value() throws on anything but an object, so the type is tested first. A missing "format"
    // gives null, which does not equal the name.
    if (!document.is_object() || document.value("format", json()) != kFormatName) {
        throw CommandError(kExitUsage,
                           fmt::format("{} is not a data-set file (\"format\" must be \"{}\")", source, kFormatName),
                           std::nullopt, "file");
    }
    // Kept as JSON so that a missing version or one given as text is refused with the same
    // message, in which dump() shows it as it stands. This comes before the items, whose names and
    // ranges hold for this version.
    const json version = document.value("version", json());
    if (version != kFormatVersion) {
        throw CommandError(kExitUsage,
                           fmt::format("{} has format version {}; this vrdx4ctl reads version {} only", source,
                                       version.dump(), kFormatVersion),
                           std::nullopt, "file");
    }

    Reader reader;
    DatasetFile file;
    reader.OnlyKnown(document, "", {"format", "version", "unit", "takenAt", "factory", "user"});
    if (const json* unit = reader.Object(document, "", "unit")) {
        file.unit.model = reader.Text(*unit, "unit", "model");
        file.unit.serial = reader.Text(*unit, "unit", "serial");
        file.unit.firmware = reader.Text(*unit, "unit", "firmware");
    }
    file.takenAt = reader.Text(document, "", "takenAt");
    if (const json* set = reader.Object(document, "", "factory"))
        file.factory = ReadSet(reader, *set, SetKind::kFactory);
    if (const json* set = reader.Object(document, "", "user")) file.user = ReadSet(reader, *set, SetKind::kUser);

    reader.ThrowIfAny(fmt::format("{} is not a valid data-set file; nothing was written:", source));
    return file;
}

DataSet ParseDataSet(const nlohmann::json& value, SetKind kind, const std::string& source) {
    Reader reader;
    DataSet set;
    // ReadSet looks members up by name, so the type is settled first.
    if (value.is_object()) {
        set = ReadSet(reader, value, kind);
    } else {
        reader.Problem(SetName(kind), "must be an object");
    }
    reader.ThrowIfAny(fmt::format("{} is not a valid {} data set; nothing was written:", source, SetName(kind)));
    return set;
}

std::string DatasetFileText(const DatasetFile& file) { return FileLayout(file).dump(2) + "\n"; }

DatasetFile ReadDatasetFile(const std::string& path) {
    return ParseDatasetFile(ReadInputText(path, kLargestDatasetFile), InputName(path));
}

void WriteDatasetFile(const std::string& path, const DatasetFile& file, bool replace) {
    // The text goes over in one Commit. If building it throws, as dump() does on text that is not
    // valid UTF-8, Commit is not reached.
    OutputFile output(path, replace);
    output.Commit(DatasetFileText(file));
}

}  // namespace vrdx4ctl::dataset
