/*
 * Copies a unit's colour sensor data sets into a DataSet and back, one named item at a time.
 * ReadSteps and WriteSteps turn a set into an ordered list of Step closures, using the table of
 * device calls that CommandsOf picks for the set's kind. Nothing reaches the unit while a list is
 * built; ReadDataSet, ReadItem and WriteDataSet run the closures and hand each result to Check.
 * ItemCount and ReadItem go by the read list, WriteDataSet and ItemNames by the write list, so an
 * item index names the same item in both only while the two lists keep the same order. The
 * closures refer to the caller's DataSet, which must outlive them.
 */
#include "dataset_io.h"

#include <ctime>
#include <vector>

#include <fmt/format.h>

#include "VRDX4.h"
#include "context.h"
#include "run_end.h"

namespace vrdx4ctl::dataset {
namespace {

// The device commands of one data set; the user set has no data index.
struct SetCommands {
    // Each pointer takes its type from the user set's call, so the factory call in the same place
    // must have the same signature or its table does not compile.
    decltype(&VRDX4C_GetColorSensorUserCorrectionDataIndex) getCorrectionIndex;
    decltype(&VRDX4C_SetColorSensorUserCorrectionDataIndex) setCorrectionIndex;
    decltype(&VRDX4C_GetColorSensorUserDataDesc) getDescription;
    decltype(&VRDX4C_SetColorSensorUserDataDesc) setDescription;
    decltype(&VRDX4C_GetColorSensorUserDataCorrectDay) getDay;
    decltype(&VRDX4C_SetColorSensorUserDataCorrectDay) setDay;
    decltype(&VRDX4C_GetColorSensorUserCalibData) getCalib;
    decltype(&VRDX4C_SetColorSensorUserCalibData) setCalib;
    // This call and getCalibCounts both fill a CalibReference, and each is used for its own half
    // of it only.
    decltype(&VRDX4C_GetColorSensorUserRefXYZForCalib) getCalibRefXyz;
    decltype(&VRDX4C_SetColorSensorUserRefXYZForCalib) setCalibRefXyz;
    decltype(&VRDX4C_GetColorSensorUserXYZCountForCalib) getCalibCounts;
    decltype(&VRDX4C_SetColorSensorUserXYZCountForCalib) setCalibCounts;
    decltype(&VRDX4C_GetColorSensorUserCorrecttionData) getCorrection;
    decltype(&VRDX4C_SetColorSensorUserCorrecttionData) setCorrection;
    decltype(&VRDX4C_GetColorSensorUserRefXYZForCorrectionData) getPointsXyz;
    decltype(&VRDX4C_SetColorSensorUserRefXYZForCorrectionData) setPointsXyz;
    decltype(&VRDX4C_GetColorSensorUserRGBForCorrectionData) getPointsRgb;
    decltype(&VRDX4C_SetColorSensorUserRGBForCorrectionData) setPointsRgb;
    decltype(&VRDX4C_GetColorSensorUserGammaForCorrectionData) getGamma;
    decltype(&VRDX4C_SetColorSensorUserGammaForCorrectionData) setGamma;
    decltype(&VRDX4C_GetColorSensorUserThresholdForCorrection) getThreshold;
    decltype(&VRDX4C_SetColorSensorUserThresholdForCorrection) setThreshold;
};

// Initialised by position: the order must be that of the SetCommands fields. Calls with like
// signatures, such as the reference XYZ and the XYZ count ones, could be swapped without the
// compiler noticing, and an item would then go to the wrong place on the unit.
constexpr SetCommands kFactoryCommands{
    VRDX4C_GetColorSensorFactoryCorrectionDataIndex,
    VRDX4C_SetColorSensorFactoryCorrectionDataIndex,
    VRDX4C_GetColorSensorFactoryDataDesc,
    VRDX4C_SetColorSensorFactoryDataDesc,
    VRDX4C_GetColorSensorFactoryDataCorrectDay,
    VRDX4C_SetColorSensorFactoryDataCorrectDay,
    VRDX4C_GetColorSensorFactoryCalibData,
    VRDX4C_SetColorSensorFactoryCalibData,
    VRDX4C_GetColorSensorFactoryRefXYZForCalib,
    VRDX4C_SetColorSensorFactoryRefXYZForCalib,
    VRDX4C_GetColorSensorFactoryXYZCountForCalib,
    VRDX4C_SetColorSensorFactoryXYZCountForCalib,
    VRDX4C_GetColorSensorFactoryCorrecttionData,
    VRDX4C_SetColorSensorFactoryCorrecttionData,
    VRDX4C_GetColorSensorFactoryRefXYZForCorrectionData,
    VRDX4C_SetColorSensorFactoryRefXYZForCorrectionData,
    VRDX4C_GetColorSensorFactoryRGBForCorrectionData,
    VRDX4C_SetColorSensorFactoryRGBForCorrectionData,
    VRDX4C_GetColorSensorFactoryGammaForCorrectionData,
    VRDX4C_SetColorSensorFactoryGammaForCorrectionData,
    VRDX4C_GetColorSensorFactoryThresholdForCorrection,
    VRDX4C_SetColorSensorFactoryThresholdForCorrection,
};

// Same order as kFactoryCommands, row for row; a field added to SetCommands needs an entry in both
// tables.
constexpr SetCommands kUserCommands{
    VRDX4C_GetColorSensorUserCorrectionDataIndex,
    VRDX4C_SetColorSensorUserCorrectionDataIndex,
    VRDX4C_GetColorSensorUserDataDesc,
    VRDX4C_SetColorSensorUserDataDesc,
    VRDX4C_GetColorSensorUserDataCorrectDay,
    VRDX4C_SetColorSensorUserDataCorrectDay,
    VRDX4C_GetColorSensorUserCalibData,
    VRDX4C_SetColorSensorUserCalibData,
    VRDX4C_GetColorSensorUserRefXYZForCalib,
    VRDX4C_SetColorSensorUserRefXYZForCalib,
    VRDX4C_GetColorSensorUserXYZCountForCalib,
    VRDX4C_SetColorSensorUserXYZCountForCalib,
    VRDX4C_GetColorSensorUserCorrecttionData,
    VRDX4C_SetColorSensorUserCorrecttionData,
    VRDX4C_GetColorSensorUserRefXYZForCorrectionData,
    VRDX4C_SetColorSensorUserRefXYZForCorrectionData,
    VRDX4C_GetColorSensorUserRGBForCorrectionData,
    VRDX4C_SetColorSensorUserRGBForCorrectionData,
    VRDX4C_GetColorSensorUserGammaForCorrectionData,
    VRDX4C_SetColorSensorUserGammaForCorrectionData,
    VRDX4C_GetColorSensorUserThresholdForCorrection,
    VRDX4C_SetColorSensorUserThresholdForCorrection,
};

// Returns a reference to a table of static lifetime, which is why the steps may keep a reference
// to it after the function that built them has returned. A kind other than kFactory gets the user
// commands.
const SetCommands& CommandsOf(SetKind kind) { return kind == SetKind::kFactory ? kFactoryCommands : kUserCommands; }

// One item's transfer, put off until run is called. The result of run is the device call's code,
// which the caller must check. recordBytes only feeds the duration estimate in WriteDuration and
// does not limit what is sent.
struct Step {
    const char* item;
    std::function<int32_t()> run;
    size_t recordBytes = 8;  // what travels, for the time a write takes
};

// The items of a set in the order they are read and written; each step moves one item between
// the unit and set.
std::vector<Step> ReadSteps(int32_t handle, SetKind kind, DataSet& set) {
    // Binds to the static table, so the closures below can capture c by reference.
    const SetCommands& c = CommandsOf(kind);
    std::vector<Step> steps;
    // Only the factory list starts with this item, so it has 12 steps and the user list 11, and
    // the same index means different items in the two: index 1 is the correction data index for
    // factory, the description for user.
    if (kind == SetKind::kFactory) {
        steps.push_back({"data index", [handle, &set] {
                             int32_t index = 0;
                             const int32_t result = VRDX4C_GetColorSensorFactoryDataIndex(handle, &index);
                             // Stored whatever the result is, so the value counts only once the
                             // caller has checked the code. For a user set no step touches
                             // dataIndex.
                             set.dataIndex = index;
                             return result;
                         }});
    }
    steps.push_back({"correction data index", [handle, &c, &set] {
                         uint16_t index = 0;
                         const int32_t result = c.getCorrectionIndex(handle, &index);
                         set.correctionDataIndex = index;
                         return result;
                     }});
    steps.push_back({"description", [handle, &c, &set] {
                         std::array<char, 17> text{};
                         const int32_t result = c.getDescription(handle, text.data());
                         // Copies raw bytes, zeros included, rather than a string. The loop runs
                         // to the size of set.description, which must therefore not exceed the 17
                         // bytes of the buffer.
                         for (size_t i = 0; i < set.description.size(); ++i) {
                             set.description[i] = static_cast<uint8_t>(text[i]);
                         }
                         return result;
                     }});
    steps.push_back({"correction day", [handle, &c, &set] {
                         auto& d = set.correctionDay;
                         return c.getDay(handle, &d.year, &d.month, &d.day);
                     }});
    steps.push_back({"calibration data", [handle, &c, &set] {
                         return c.getCalib(handle, &set.targetBrightness, &set.targetTemperature, &set.calibType,
                                           set.calibValues.data());
                     }});
    steps.push_back({"calibration reference XYZ", [handle, &c, &set] {
                         CalibReference reference{};
                         const int32_t result = c.getCalibRefXyz(handle, &reference);
                         // The device structure also has room for the XYZ counts, but this step
                         // takes its own half only and leaves the counts in the set to the next
                         // step.
                         std::copy(std::begin(reference.refXyzForCalib), std::end(reference.refXyzForCalib),
                                   set.refXyzForCalib.begin());
                         return result;
                     }});
    steps.push_back({"calibration XYZ counts", [handle, &c, &set] {
                         CalibReference reference{};
                         const int32_t result = c.getCalibCounts(handle, &reference);
                         std::copy(std::begin(reference.xyzCountForCalib), std::end(reference.xyzCountForCalib),
                                   set.xyzCountForCalib.begin());
                         return result;
                     }});
    steps.push_back(
        {"correction values", [handle, &c, &set] { return c.getCorrection(handle, set.correctionValues.data()); }});
    steps.push_back({"correction points with reference XYZ", [handle, &c, &set] {
                         CorrectionReference reference{};
                         // The point values arrive with both this command and the RGB one. Each
                         // has its own array in the set, so neither reading overwrites the other.
                         const int32_t result = c.getPointsXyz(handle, set.pointValuesWithXyz.data(), &reference);
                         std::copy(std::begin(reference.refXyzForCorrection), std::end(reference.refXyzForCorrection),
                                   set.refXyzForCorrection.begin());
                         return result;
                     }});
    steps.push_back({"correction points with RGB", [handle, &c, &set] {
                         CorrectionReference reference{};
                         const int32_t result = c.getPointsRgb(handle, set.pointValuesWithRgb.data(), &reference);
                         std::copy(std::begin(reference.rgbForCorrection), std::end(reference.rgbForCorrection),
                                   set.rgbForCorrection.begin());
                         return result;
                     }});
    steps.push_back({"gamma", [handle, &c, &set] { return c.getGamma(handle, &set.gamma); }});
    steps.push_back({"threshold", [handle, &c, &set] { return c.getThreshold(handle, &set.threshold); }});
    return steps;
}

// Must list the same items in the same order as ReadSteps. The set is captured by reference,
// except for the two reference structures, which are copied when the list is built; a change to
// the set between building and running would reach some items and not others.
std::vector<Step> WriteSteps(int32_t handle, SetKind kind, const DataSet& set) {
    const SetCommands& c = CommandsOf(kind);
    std::vector<Step> steps;
    if (kind == SetKind::kFactory) {
        steps.push_back({"data index", [handle, &set] {
                             // A set without a data index is written with 0.
                             return VRDX4C_SetColorSensorFactoryDataIndex(handle, set.dataIndex.value_or(0));
                         }});
    }
    steps.push_back({"correction data index", [handle, &c, &set] {
                         // Only 16 bits travel, so the value must lie between 0 and 65535. One
                         // read by ReadSteps does, as it comes from a uint16_t.
                         return c.setCorrectionIndex(handle, static_cast<uint16_t>(set.correctionDataIndex));
                     }});
    steps.push_back({"description", [handle, &c, &set] {
                         std::array<char, 16> text{};
                         // All 16 bytes go over as they stand, with no terminator added.
                         for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(set.description[i]);
                         return c.setDescription(handle, text.data());
                     }});
    steps.push_back({"correction day", [handle, &c, &set] {
                         const auto& d = set.correctionDay;
                         return c.setDay(handle, d.year, d.month, d.day);
                     }});
    steps.push_back({"calibration data", [handle, &c, &set] {
                         // Data of this type is not sent, yet the step reports success: the item
                         // counts as written while the unit keeps its own calibration data. A
                         // later comparison has to expect the unit's values here, not the set's.
                         if (set.calibType == kUnknownCalibType) return VRDX4_OK;
                         return c.setCalib(handle, set.targetBrightness, set.targetTemperature, set.calibType,
                                           set.calibValues.data());
                     },
                     297});
    // Filled once with both halves and captured by value in the two steps below, because this
    // local is gone by the time they run.
    CalibReference calibReference{};
    std::copy(set.refXyzForCalib.begin(), set.refXyzForCalib.end(), calibReference.refXyzForCalib);
    std::copy(set.xyzCountForCalib.begin(), set.xyzCountForCalib.end(), calibReference.xyzCountForCalib);
    steps.push_back({"calibration reference XYZ",
                     [handle, &c, calibReference] { return c.setCalibRefXyz(handle, &calibReference); }, 179});
    steps.push_back({"calibration XYZ counts",
                     [handle, &c, calibReference] { return c.setCalibCounts(handle, &calibReference); }, 179});
    steps.push_back({"correction values",
                     [handle, &c, &set] { return c.setCorrection(handle, set.correctionValues.data()); }, 647});
    // Captured by value for the same reason as calibReference; both correction point steps send
    // the whole structure along with their own point values.
    CorrectionReference correctionReference{};
    std::copy(set.refXyzForCorrection.begin(), set.refXyzForCorrection.end(), correctionReference.refXyzForCorrection);
    std::copy(set.rgbForCorrection.begin(), set.rgbForCorrection.end(), correctionReference.rgbForCorrection);
    steps.push_back({"correction points with reference XYZ", [handle, &c, &set, correctionReference] {
                         return c.setPointsXyz(handle, set.pointValuesWithXyz.data(), &correctionReference);
                     },
                     431});
    steps.push_back({"correction points with RGB", [handle, &c, &set, correctionReference] {
                         return c.setPointsRgb(handle, set.pointValuesWithRgb.data(), &correctionReference);
                     },
                     431});
    steps.push_back({"gamma", [handle, &c, &set] { return c.setGamma(handle, set.gamma); }});
    steps.push_back({"threshold", [handle, &c, &set] { return c.setThreshold(handle, set.threshold); }});
    return steps;
}

// About how long the write of a record takes: on the serial line its bytes at 19200 baud and the
// unit's completion, on the monitor channel the pause after the write and the completion polls.
std::string WriteDuration(int32_t handle, size_t recordBytes) {
    // Ten bits a byte, with 20 bytes added to the record. For the correction values, (647 + 20) *
    // 10 / 19200 is about 0.35 s, and with the 0.3 s for completion 0.65 s, reported as "less than
    // a second". The 10.0 keeps the division in floating point; in integers this one would give 0.
    const double seconds =
        VRDX4_GetCommunicationPath(handle) == VRDX4_PATH_SERIAL ? (recordBytes + 20) * 10.0 / 19200 + 0.3 : 0.3;
    return seconds < 1.0 ? "less than a second" : fmt::format("about {:.0f} s", seconds);
}

// Drops spaces at the end only; those in front or inside stay, and a field of nothing but spaces
// becomes empty. The field must be zero-terminated.
std::string Trimmed(const char* field) {
    std::string text(field);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

// The buffers start zeroed, so the text ends properly for Trimmed even where the call fills only
// part of them.
UnitIdentity ReadIdentity(int32_t handle) {
    std::array<char, 9> serial{};
    std::array<char, 33> model{};
    Check(VRDX4_GetSerialModel(handle, serial.data(), model.data()), "reading the unit's serial number and model");
    int32_t major = 0, minor = 0;
    Check(VRDX4_GetFirmVersion(handle, &major, &minor), "reading the unit's firmware version");
    // Filled by position, model before serial number, the reverse of the order in which the call
    // above takes them. The version is in hexadecimal: major 1 and minor 18 give "0001.0012".
    return {Trimmed(model.data()), Trimmed(serial.data()), fmt::format("{:04X}.{:04X}", major, minor)};
}

DataSet ReadDataSet(int32_t handle, SetKind kind, const ItemProgress& progress) {
    DataSet set;
    // The steps write straight into the local set, so they have to run before it is returned.
    const auto steps = ReadSteps(handle, kind, set);
    for (size_t i = 0; i < steps.size(); ++i) {
        // Placed before the item starts, so a stop is taken between two items and not halfway
        // through one.
        run_end::StopPoint();
        const std::string item = fmt::format("{} {}", SetName(kind), steps[i].item);
        if (progress) progress(fmt::format("reading {} ({}/{})", item, i + 1, steps.size()));
        Check(steps[i].run(), "reading the " + item);
    }
    return set;
}

// Reads a single item into a copy of set. Everything else keeps the values passed in, so comparing
// the result with set can show a difference in that item alone. The index counts in ReadSteps
// order for this kind and must be below ItemCount(kind).
DataSet ReadItem(int32_t handle, SetKind kind, const DataSet& set, size_t index) {
    DataSet read = set;
    const auto steps = ReadSteps(handle, kind, read);
    Check(steps.at(index).run(), fmt::format("reading the {} {}", SetName(kind), steps[index].item));
    return read;
}

// Builds the list only to count it. No step runs, so the handle 0 is never used and the set stays
// untouched.
size_t ItemCount(SetKind kind) {
    DataSet unused;
    return ReadSteps(0, kind, unused).size();
}

// The caller's written is itself the loop counter, so it stays correct when a stop or a failed
// item leaves the function early: it goes up only after Check has returned. If the description of
// a factory set fails, written is 2, for the two items before it, and the message says item 3 of
// 12.
void WriteDataSet(int32_t handle, SetKind kind, const DataSet& set, const ItemProgress& progress, size_t& written) {
    const auto steps = WriteSteps(handle, kind, set);
    for (written = 0; written < steps.size(); ++written) {
        run_end::StopPoint();
        const std::string item = fmt::format("{} {}", SetName(kind), steps[written].item);
        const std::string which = fmt::format("the {} (item {} of {})", item, written + 1, steps.size());
        if (progress) progress(fmt::format("writing {} ({}/{})", item, written + 1, steps.size()));
        // A named object, so that it lives until the end of the iteration and covers both the
        // device call and its check; an unnamed temporary would be gone before the write began.
        const run_end::ItemWrite writing(which, WriteDuration(handle, steps[written].recordBytes),
                                         fmt::format("the {} data set", SetName(kind)));
        Check(steps[written].run(), fmt::format("writing {} (the items before it are written)", which));
    }
}

// Names the items from first up to but not including last, joined by commas. With the count from
// WriteDataSet, 0 to written gives the items done and written onwards the rest. A last beyond the
// end is cut off, and an empty range gives an empty string. The list is built on a dummy set and
// none of its steps run.
std::string ItemNames(SetKind kind, size_t first, size_t last) {
    DataSet unused;
    const auto steps = WriteSteps(0, kind, unused);
    std::string names;
    for (size_t i = first; i < last && i < steps.size(); ++i)
        names += fmt::format("{}{} {}", names.empty() ? "" : ", ", SetName(kind), steps[i].item);
    return names;
}

DatasetFile ReadBackup(int32_t handle, const ItemProgress& progress) {
    DatasetFile snapshot;
    snapshot.unit = ReadIdentity(handle);
    // Taken before the sets are read, so the time marks the start of the reading, not its end.
    snapshot.takenAt = UtcNow();
    snapshot.factory = ReadDataSet(handle, SetKind::kFactory, progress);
    snapshot.user = ReadDataSet(handle, SetKind::kUser, progress);
    return snapshot;
}

std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    // Fills the caller's own structure, unlike gmtime, whose shared result another thread could
    // overwrite.
    gmtime_r(&now, &utc);
    std::array<char, 32> text{};
    // The text has 20 characters, as in "1970-01-01T00:00:00Z", so it fits the buffer with its
    // terminator.
    std::strftime(text.data(), text.size(), "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text.data();
}

}  // namespace vrdx4ctl::dataset
