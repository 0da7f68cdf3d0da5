/*
 * Writes colour sensor data sets to simulated units through the VRDX4 calls and checks what comes
 * back, once for each of three kinds of device. A sample set goes out through the setters, comes
 * back through the getters and is compared item by item. Those calls act on the set selected last,
 * so a test must select a set before it touches it. The values the unit works with are checked
 * apart from the stored ones, because they follow a selection or a send command, not a write. Two
 * helpers replay the shared wire log to compare the bytes too.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "device_test.h"
#include "unit_behaviour.h"

namespace vrdx4::test {
namespace {

enum class Kind { MonitorUnit, SerialUnit, Tq580 };

using CalibValues = std::array<double, 24>;
using CorrectionValues = std::array<double, 54>;
using PointValues = std::array<double, 9>;

constexpr int32_t kPage = 0xff14;
// Indexes 1 and 2 also select the factory set, so 0 is just the one most tests use; 3 selects the
// user set.
constexpr int32_t kFactoryIndex = 0;
constexpr int32_t kUserIndex = 3;

// EXPECT_EQ on two built-in arrays would compare their addresses, so the elements are copied into
// vectors, which compare by value.
template <size_t N>
std::vector<double> Values(const double (&array)[N]) {
    return std::vector<double>(std::begin(array), std::end(array));
}
template <size_t N>
std::vector<double> Values(const std::array<double, N>& array) {
    return std::vector<double>(array.begin(), array.end());
}

// Every item of one data set as the caller holds it.
struct DataSetItems {
    // Zero-filled from the start, which is what ends a copied text: string_view::copy adds no nul
    // of its own.
    std::array<char, 17> description{};
    int32_t year = 0, month = 0, day = 0;
    double targetBright = 0.0, targetTemp = 0.0;
    // The same number as kNoCalibType, so a default object describes an empty set.
    int32_t calibType = 2;
    CalibValues calibValues{};
    CalibReference calibReference{};
    CorrectionValues correctionValues{};
    PointValues pointValues{};
    CorrectionReference correctionReference{};
    double gamma = 0.0, threshold = 0.0;
};

// Values whose decimal texts hold them exactly, different for each offset.
DataSetItems Sample(const char* description, double offset) {
    DataSetItems items;
    // At most 16 characters; the last byte stays the terminating nul.
    std::string_view(description).copy(items.description.data(), items.description.size() - 1);
    items.year = 2025;
    // The cast drops any fraction: offsets 1.0 and 2.0 give June and July. An offset of 8 or more
    // would give a month past 12.
    items.month = static_cast<int32_t>(offset) + 5;
    items.day = 14;
    items.targetBright = 95.25 + offset;
    items.targetTemp = 5000.5;
    items.calibType = 1;
    // Quarters are exact in binary as well as in decimal, so the values read back can be compared
    // with ==. For offset 1.0 they run from -1.5 through 0 at k = 6 to 4.25 at k = 23, which
    // covers both signs and zero.
    for (size_t k = 0; k < 24; ++k) items.calibValues[k] = offset + 0.25 * static_cast<double>(k) - 2.5;
    for (size_t i = 0; i < 15; ++i) {
        items.calibReference.refXyzForCalib[i] = offset + 10.5 + 0.125 * static_cast<double>(i);
        items.calibReference.xyzCountForCalib[i] = offset + 1000.75 + 37.0 * static_cast<double>(i);
    }
    // Sixteenths need up to four decimals. For offset 1.0 they run from -1.0 to 2.3125.
    for (size_t i = 0; i < 54; ++i) items.correctionValues[i] = offset * 0.5 - 1.5 + 0.0625 * static_cast<double>(i);
    for (size_t k = 0; k < 9; ++k) items.pointValues[k] = 5.0 + 12.5 * static_cast<double>(k);
    for (size_t i = 0; i < 27; ++i) {
        items.correctionReference.refXyzForCorrection[i] = offset + 0.5 * static_cast<double>(i);
        items.correctionReference.rgbForCorrection[i] = 255.0 - 3.5 * static_cast<double>(i);
    }
    items.gamma = 1.6 + 0.2 * offset;
    items.threshold = 3.75 + offset;
    return items;
}

// Writes every item of the data set the device works with.
void WriteItems(DeviceHandle handle, const DataSetItems& items) {
    // A failed call is reported, but the calls after it are still made.
    EXPECT_EQ(VRDX4_SetColorSensorDateDesc(handle, items.description.data(), items.year, items.month, items.day),
              VRDX4_OK);
    EXPECT_EQ(VRDX4_SetColorSensorCalibData(handle, items.targetBright, items.targetTemp, items.calibType,
                                            items.calibValues.data(), &items.calibReference),
              VRDX4_OK);
    EXPECT_EQ(VRDX4_SetColorSensorCorrectionData(handle, items.correctionValues.data(), items.pointValues.data(),
                                                 &items.correctionReference, items.gamma, items.threshold),
              VRDX4_OK);
}

// Reads the set selected last into a fresh object. The ASSERT macros work only in functions that
// return void, so failures here are reported with EXPECT and the caller still gets an object,
// possibly with items at their defaults.
DataSetItems ReadItems(DeviceHandle handle) {
    DataSetItems items;
    EXPECT_EQ(VRDX4_GetColorSensorDateDesc(handle, items.description.data(), &items.year, &items.month, &items.day),
              VRDX4_OK);
    EXPECT_EQ(VRDX4_GetColorSensorCalibData(handle, &items.targetBright, &items.targetTemp, &items.calibType,
                                            items.calibValues.data(), &items.calibReference),
              VRDX4_OK);
    EXPECT_EQ(VRDX4_GetColorSensorCorrectionData(handle, items.correctionValues.data(), items.pointValues.data(),
                                                 &items.correctionReference, &items.gamma, &items.threshold),
              VRDX4_OK);
    return items;
}

// One expectation per item, so a failure names the item that differs. Apart from gamma and
// threshold, numbers must match exactly.
void ExpectSameItems(const DataSetItems& read, const DataSetItems& written) {
    // Compares up to the nul only; bytes behind it don't count.
    EXPECT_STREQ(read.description.data(), written.description.data());
    EXPECT_EQ(read.year, written.year);
    EXPECT_EQ(read.month, written.month);
    EXPECT_EQ(read.day, written.day);
    EXPECT_EQ(read.targetBright, written.targetBright);
    EXPECT_EQ(read.targetTemp, written.targetTemp);
    EXPECT_EQ(read.calibType, written.calibType);
    EXPECT_EQ(read.calibValues, written.calibValues);
    EXPECT_EQ(Values(read.calibReference.refXyzForCalib), Values(written.calibReference.refXyzForCalib));
    EXPECT_EQ(Values(read.calibReference.xyzCountForCalib), Values(written.calibReference.xyzCountForCalib));
    EXPECT_EQ(read.correctionValues, written.correctionValues);
    EXPECT_EQ(read.pointValues, written.pointValues);
    EXPECT_EQ(Values(read.correctionReference.refXyzForCorrection),
              Values(written.correctionReference.refXyzForCorrection));
    EXPECT_EQ(Values(read.correctionReference.rgbForCorrection), Values(written.correctionReference.rgbForCorrection));
    // Sample computes gamma as 1.6 + 0.2 * offset, which binary rounds, so the last bits may
    // differ after a trip through decimal text. EXPECT_DOUBLE_EQ allows four units in the last
    // place.
    EXPECT_DOUBLE_EQ(read.gamma, written.gamma);
    EXPECT_DOUBLE_EQ(read.threshold, written.threshold);
}

// The calibration and correction values the unit currently works with.
struct Current {
    // None of the types these tests expect (0, 1 or 2), so a value that was never filled in can't
    // pass for a match.
    int32_t calibType = -1;
    CalibValues calibValues{};
    CorrectionValues correctionValues{};
};

Current ReadCurrent(DeviceHandle handle) {
    Current current;
    EXPECT_EQ(VRDX4_GetColorSensorCurrentCalibData(handle, &current.calibType, current.calibValues.data()), VRDX4_OK);
    EXPECT_EQ(VRDX4_GetColorSensorCurrentCorrectionData(handle, current.correctionValues.data()), VRDX4_OK);
    return current;
}

// Takes calibration and correction separately, since each has its own send command: between the
// two commands a unit works with the new calibration and still the old correction.
void ExpectCurrent(DeviceHandle handle, int32_t calibType, const CalibValues& calibValues,
                   const CorrectionValues& correctionValues) {
    const Current current = ReadCurrent(handle);
    EXPECT_EQ(current.calibType, calibType);
    EXPECT_EQ(current.calibValues, calibValues);
    EXPECT_EQ(current.correctionValues, correctionValues);
}

// An empty data set: no known calibration type, every number 0.
constexpr int32_t kNoCalibType = 2;
constexpr CalibValues kNoCalibValues{};
constexpr CorrectionValues kNoCorrectionValues{};

// On the monitor channel every read of a colour data record returns the bytes last written to it,
// a piece the bytes last written to the same piece. Gives the codes compared.
std::set<int32_t> ExpectReadsReturnWhatWasWritten() {
    // Keyed by code and piece; the piece is 0 for a code whose record travels whole.
    std::map<std::pair<int32_t, int32_t>, Bytes> written;
    // Keyed by the code that carries the data (0x8e or 0x9e), not by the one that selects the
    // piece.
    std::map<int32_t, int32_t> selectedPiece;
    std::set<int32_t> compared;
    for (const auto& entry : Fake().log.Entries()) {
        if (entry.page != kPage) continue;
        const bool isPieces = entry.code == 0x8e || entry.code == 0x9e;
        // With no selection logged yet, operator[] yields piece 0.
        const int32_t piece = isPieces ? selectedPiece[entry.code] : 0;
        if (entry.exchange == sim::Exchange::FeatureSet && entry.sent.size() >= 2) {
            // The first two bytes are not part of the compared payload, in either direction. The
            // size check before this keeps the iterator within the buffer.
            const Bytes payload(entry.sent.begin() + 2, entry.sent.end());
            if (entry.code == 0x8d || entry.code == 0x9d) {
                // A write to 0x8d selects the piece for 0x8e, and 0x9d the piece for 0x9e, hence
                // the + 1. On an empty payload at() throws instead of reading past the end.
                selectedPiece[entry.code + 1] = payload.at(0);
            } else {
                written[{entry.code, piece}] = payload;
            }
        } else if (const auto last = written.find({entry.code, piece});
                   entry.received.size() >= 2 && last != written.end()) {
            EXPECT_EQ(Bytes(entry.received.begin() + 2, entry.received.end()), last->second)
                << "code " << entry.code << " piece " << piece;
            // Callers compare this set with the codes they expect, so a record that was never read
            // back shows up as missing instead of passing unnoticed.
            compared.insert(entry.code);
        }
    }
    return compared;
}

// On the monitor channel each write of a colour data record after a read of it sends the bytes
// that the read returned (the pieces of a TQ580 device aside). Gives the codes compared.
std::set<int32_t> ExpectWritesSendWhatWasRead() {
    // Holds the latest read by code alone. Pieces share one code and would overwrite each other
    // here, which is why the loop skips the piece codes and their selectors.
    std::map<int32_t, Bytes> read;
    std::set<int32_t> compared;
    for (const auto& entry : Fake().log.Entries()) {
        if (entry.page != kPage || (entry.code >= 0x8d && entry.code <= 0x8e) ||
            (entry.code >= 0x9d && entry.code <= 0x9e)) {
            continue;
        }
        if (entry.exchange == sim::Exchange::FeatureSet && entry.sent.size() >= 2) {
            // A write with no earlier read of its code has nothing to be compared with and is left
            // out of the result.
            if (const auto last = read.find(entry.code); last != read.end()) {
                EXPECT_EQ(Bytes(entry.sent.begin() + 2, entry.sent.end()), last->second) << "code " << entry.code;
                compared.insert(entry.code);
            }
        } else if (entry.received.size() >= 2) {
            read[entry.code] = Bytes(entry.received.begin() + 2, entry.received.end());
        }
    }
    return compared;
}

class SimDataSetsTest : public DeviceTest, public ::testing::WithParamInterface<Kind> {
protected:
    // A device of the kind under test with the whole unit behind it, under control, in sensor
    // mode 1 so that the factory set can be written.
    Added AddDevice(int32_t port = 0) {
        Added device = GetParam() == Kind::SerialUnit ? AddSerialUnit(port)
                       : GetParam() == Kind::Tq580    ? AddMonitorUnit(DeviceKind::Tq580, true)
                                                      : AddMonitorUnit();
        // The behaviour goes in first, so that it is in place when control is taken and the sensor
        // mode is set.
        Install(device);
        HoldControl(device);
        EXPECT_EQ(VRDX4_SetSensorMode(device.handle, 1), VRDX4_OK);
        // Drops the set-up traffic, so the wire checks see only what the test itself does. The log
        // is shared, so adding a second device this way also wipes the entries of the first.
        Fake().log.Clear();
        return device;
    }

    static void Install(const Added& device) {
        sim::UnitSettings settings;
        // With no write or warm-up time to simulate, the tests can read straight after a write.
        settings.writeDurationMs = 0;
        settings.warmUpMs = 0;
        sim::InstallUnitBehaviour(*device.model, settings);
    }

    static void Select(const Added& device, int32_t dataIndex, int32_t correctionDataIndex) {
        // A failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_EQ(VRDX4_SetColorSensorDataIndex(device.handle, dataIndex, correctionDataIndex), VRDX4_OK);
    }

    // Leaves the factory set selected, whatever was selected before.
    static DataSetItems FactoryItems(const Added& device) {
        Select(device, kFactoryIndex, 0);
        return ReadItems(device.handle);
    }
};

TEST_P(SimDataSetsTest, EveryItemOfBothDataSetsReadsBackAsWritten) {
    const Added device = AddDevice();
    // Both descriptions are exactly 16 characters, the longest that fits, so a cut of even one
    // character would show.
    const DataSetItems factory = Sample("RECAL FACTORY 01", 1.0);
    const DataSetItems user = Sample("USER SET 2025-07", 2.0);
    Select(device, kFactoryIndex, 1);
    WriteItems(device.handle, factory);
    Select(device, kUserIndex, 2);
    WriteItems(device.handle, user);

    // Each set keeps its own items, whichever was written last.
    const struct {
        const char* name;
        int32_t dataIndex;
        int32_t correctionDataIndex;
        const DataSetItems& items;
    } sets[] = {{"factory", kFactoryIndex, 1, factory}, {"user", kUserIndex, 2, user}};
    for (const auto& set : sets) {
        SCOPED_TRACE(set.name);
        Select(device, set.dataIndex, set.correctionDataIndex);
        int32_t dataIndex = -1;
        int32_t correctionDataIndex = -1;
        EXPECT_EQ(VRDX4_GetColorSensorDataIndex(device.handle, &dataIndex, &correctionDataIndex), VRDX4_OK);
        EXPECT_EQ(dataIndex, set.dataIndex);
        EXPECT_EQ(correctionDataIndex, set.correctionDataIndex);
        ExpectSameItems(ReadItems(device.handle), set.items);
        // The short record of the target brightness and temperature agrees with the calibration data.
        double targetBright = 0.0;
        double targetTemp = 0.0;
        int32_t calibType = -1;
        // Null for the two arrays asks for the three single values alone.
        EXPECT_EQ(
            VRDX4_GetColorSensorCalibData(device.handle, &targetBright, &targetTemp, &calibType, nullptr, nullptr),
            VRDX4_OK);
        EXPECT_EQ(targetBright, set.items.targetBright);
        EXPECT_EQ(targetTemp, set.items.targetTemp);
        EXPECT_EQ(calibType, set.items.calibType);
    }

    // Factory data indexes 1 and 2 are kept as well.
    Select(device, kFactoryIndex, 1);
    // The index is 1 at this point, so the 2 read back can only come from this call.
    ASSERT_EQ(VRDX4C_SetColorSensorFactoryDataIndex(device.handle, 2), VRDX4_OK);
    int32_t dataIndex = -1;
    EXPECT_EQ(VRDX4_GetColorSensorDataIndex(device.handle, &dataIndex, nullptr), VRDX4_OK);
    EXPECT_EQ(dataIndex, 2);

    if (GetParam() != Kind::SerialUnit) {
        const bool tq580 = GetParam() == Kind::Tq580;
        std::set<int32_t> items{0x80, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x88, 0x89, 0x8a, 0x8b,
                                0x91, 0x92, 0x93, 0x94, 0x95, 0x96, 0x98, 0x99, 0x9a, 0x9b};
        // A TQ580 device moves this record in pieces through 0x8e and 0x9e; the other monitor unit
        // sends it whole through 0x87 and 0x97.
        items.insert({tq580 ? 0x8e : 0x87, tq580 ? 0x9e : 0x97});
        // Equal sets mean that each listed code was read at least once after a write, and that no
        // other code was compared.
        EXPECT_EQ(ExpectReadsReturnWhatWasWritten(), items);
    }
}

TEST_P(SimDataSetsTest, FactoryDataAtStartAreABelievableCalibrationAndCorrection) {
    // Nothing is selected or written before the first reads, so they show the state a new unit
    // starts in.
    const Added device = AddDevice();
    int32_t dataIndex = -1;
    int32_t correctionDataIndex = -1;
    EXPECT_EQ(VRDX4_GetColorSensorDataIndex(device.handle, &dataIndex, &correctionDataIndex), VRDX4_OK);
    EXPECT_EQ(dataIndex, 0);
    EXPECT_EQ(correctionDataIndex, 0);
    const DataSetItems factory = ReadItems(device.handle);

    const std::string description = factory.description.data();
    EXPECT_FALSE(description.empty());
    EXPECT_TRUE(std::all_of(description.begin(), description.end(), [](char c) { return c >= 0x20 && c < 0x7f; }));
    EXPECT_GE(factory.year, 2000);
    EXPECT_TRUE(factory.month >= 1 && factory.month <= 12 && factory.day >= 1 && factory.day <= 31);

    // A D65 white of 120 cd/m2; the low-gain matrix (values 6 to 14) turns each patch's counts, less
    // the dark counts (values 0 to 2), into its reference XYZ; the high-gain matrix is the same over
    // the gain ratios (values 3 to 5).
    EXPECT_EQ(factory.targetBright, 120.0);
    EXPECT_EQ(factory.targetTemp, 6500.0);
    EXPECT_EQ(factory.calibType, 0);
    const CalibValues& calib = factory.calibValues;
    for (size_t patch = 0; patch < 5; ++patch) {
        for (size_t row = 0; row < 3; ++row) {
            double xyz = 0.0;
            for (size_t column = 0; column < 3; ++column) {
                // Counts lie patch by patch, three to a patch, so patch 2 starts at index 6. The
                // matrices lie row by row: row 1, column 2 is value 6 + 3 + 2 = 11 in the low-gain
                // matrix and value 20 in the high-gain one.
                const double count = factory.calibReference.xyzCountForCalib[3 * patch + column] - calib[column];
                xyz += calib[6 + 3 * row + column] * count;
                EXPECT_NEAR(calib[15 + 3 * row + column], calib[6 + 3 * row + column] / calib[3 + column], 1e-7);
            }
            EXPECT_NEAR(xyz, factory.calibReference.refXyzForCalib[3 * patch + row], 1e-3) << patch << " " << row;
        }
    }
    double targetBright = 0.0;
    double targetTemp = 0.0;
    int32_t calibType = -1;
    EXPECT_EQ(VRDX4C_GetColorSensorFactoryTargetBrightAndTemp(device.handle, &targetBright, &targetTemp, &calibType),
              VRDX4_OK);
    EXPECT_EQ(targetBright, 120.0);
    EXPECT_EQ(targetTemp, 6500.0);
    EXPECT_EQ(calibType, 0);

    // Near-identity 3x3 matrices, and a grey ramp of nine points for gamma 2.2.
    for (size_t element = 0; element < 54; ++element) {
        // The 54 values are six matrices stored row by row; element / 3 % 3 is the row and element
        // % 3 the column. Element 13 is row 1, column 1, so 1 is expected; element 14 is row 1,
        // column 2, so 0 is expected.
        const double identity = element / 3 % 3 == element % 3 ? 1.0 : 0.0;
        EXPECT_NEAR(factory.correctionValues[element], identity, 0.01) << element;
    }
    for (size_t k = 1; k < 9; ++k) {
        EXPECT_GT(factory.pointValues[k], factory.pointValues[k - 1]);
        // Index 3k + 1 is the Y of point k and 3k - 2 the Y of the point before it: elements 4 and
        // 1 for k = 1. The RGB check below compares the first component of the same two points.
        EXPECT_GT(factory.correctionReference.refXyzForCorrection[3 * k + 1],
                  factory.correctionReference.refXyzForCorrection[3 * k - 2]);
        EXPECT_GT(factory.correctionReference.rgbForCorrection[3 * k],
                  factory.correctionReference.rgbForCorrection[3 * k - 3]);
    }
    // Index 24 is 3 * 8, the first component of the last point, so the ramp ends at full drive.
    EXPECT_NEAR(factory.correctionReference.rgbForCorrection[24], 255.0, 1e-6);
    EXPECT_DOUBLE_EQ(factory.gamma, 2.2);
    EXPECT_GT(factory.threshold, 0.0);

    // The sensor maker calibrated the same sensor a little differently.
    CalibValues maker{};
    EXPECT_EQ(VRDX4_GetColorSensorMakerCalibData(device.handle, maker.data()), VRDX4_OK);
    EXPECT_NE(maker, calib);
    // These are the dark counts, the gain ratios and the diagonals of both matrices. The tolerance
    // is 5% of each value, which would leave hardly any room for an off-diagonal element close to
    // zero.
    for (size_t k : {0, 1, 2, 3, 4, 5, 6, 10, 14, 15, 19, 23})
        EXPECT_NEAR(maker[k], calib[k], 0.05 * std::abs(calib[k])) << k;

    // The unit starts out working with the factory set; the user set is empty.
    ExpectCurrent(device.handle, 0, calib, factory.correctionValues);
    Select(device, kUserIndex, 0);
    // Reading an empty set is no error: ReadItems still expects VRDX4_OK from each call.
    const DataSetItems user = ReadItems(device.handle);
    EXPECT_STREQ(user.description.data(), "");
    EXPECT_EQ(user.calibType, kNoCalibType);
    EXPECT_EQ(user.calibValues, kNoCalibValues);
    EXPECT_EQ(user.correctionValues, kNoCorrectionValues);

    // Every kind of device holds the same factory record, whole or in pieces.
    const Added reference = AddMonitorUnit();
    Install(reference);
    CorrectionValues wholeRecord{};
    EXPECT_EQ(VRDX4C_GetColorSensorFactoryCorrecttionData(reference.handle, wholeRecord.data()), VRDX4_OK);
    EXPECT_EQ(factory.correctionValues, wholeRecord);
}

TEST_P(SimDataSetsTest, FactoryDataReadAndWrittenBackKeepTheirTexts) {
    const Added device = AddDevice();
    // This read has to come before the write below, because the wire check compares each write
    // with the last read of its code.
    const DataSetItems factory = ReadItems(device.handle);
    // The dark counts are stored as their nearest texts, 5.8 as "5.800000000".
    EXPECT_EQ(factory.calibValues[1], 5.8);
    WriteItems(device.handle, factory);
    if (GetParam() != Kind::SerialUnit) {
        std::set<int32_t> codes{0x82, 0x83, 0x84, 0x85, 0x86, 0x88, 0x89, 0x8a, 0x8b};
        // The TQ580 pieces are left out by the helper, so only the whole-record code is added
        // here.
        if (GetParam() != Kind::Tq580) codes.insert(0x87);
        EXPECT_EQ(ExpectWritesSendWhatWasRead(), codes);
    }
    ExpectSameItems(ReadItems(device.handle), FactoryItems(device));
}

TEST_P(SimDataSetsTest, CurrentDataFollowTheSelectionAndTheSendCommands) {
    const Added device = AddDevice();
    const DataSetItems factory = ReadItems(device.handle);
    const DataSetItems user = Sample("USER SET 2025-07", 2.0);

    Select(device, kUserIndex, 1);
    // A selection takes effect at once, without a send command, even when the selected set is
    // empty.
    ExpectCurrent(device.handle, kNoCalibType, kNoCalibValues, kNoCorrectionValues);
    WriteItems(device.handle, user);
    // Written data wait for their send command.
    ExpectCurrent(device.handle, kNoCalibType, kNoCalibValues, kNoCorrectionValues);
    ASSERT_EQ(VRDX4_SendColorSensorCalibData(device.handle), VRDX4_OK);
    ExpectCurrent(device.handle, user.calibType, user.calibValues, kNoCorrectionValues);
    ASSERT_EQ(VRDX4_SendColorSensorCorrectionData(device.handle), VRDX4_OK);
    ExpectCurrent(device.handle, user.calibType, user.calibValues, user.correctionValues);

    Select(device, kFactoryIndex, 0);
    ExpectCurrent(device.handle, factory.calibType, factory.calibValues, factory.correctionValues);
    Select(device, kUserIndex, 1);
    // The values sent earlier are back without another send command.
    ExpectCurrent(device.handle, user.calibType, user.calibValues, user.correctionValues);
    // A factory data index written alone selects the factory set as well.
    ASSERT_EQ(VRDX4C_SetColorSensorFactoryDataIndex(device.handle, 1), VRDX4_OK);
    ExpectCurrent(device.handle, factory.calibType, factory.calibValues, factory.correctionValues);
}

TEST_P(SimDataSetsTest, DeleteEmptiesTheUserCorrectionDataOnly) {
    const Added device = AddDevice();
    const DataSetItems factory = ReadItems(device.handle);
    const DataSetItems user = Sample("USER SET 2025-07", 2.0);
    Select(device, kUserIndex, 1);
    WriteItems(device.handle, user);
    // Both send commands come before the delete, so that the unit has correction values in use for
    // it to clear.
    ASSERT_EQ(VRDX4_SendColorSensorCalibData(device.handle), VRDX4_OK);
    ASSERT_EQ(VRDX4_SendColorSensorCorrectionData(device.handle), VRDX4_OK);

    ASSERT_EQ(VRDX4_DeleteColorSensorCorrectionData(device.handle), VRDX4_OK);
    // Only the correction items are reset; description, date and calibration must come through the
    // delete unchanged.
    DataSetItems expected = user;
    expected.correctionValues = kNoCorrectionValues;
    expected.pointValues = {};
    expected.correctionReference = {};
    expected.gamma = 0.0;
    expected.threshold = 0.0;
    ExpectSameItems(ReadItems(device.handle), expected);
    // The delete reaches the working values directly, with no send command after it.
    ExpectCurrent(device.handle, user.calibType, user.calibValues, kNoCorrectionValues);

    // The factory set keeps its correction data, and with it selected a delete changes nothing
    // the unit works with.
    ExpectSameItems(FactoryItems(device), factory);
    ASSERT_EQ(VRDX4_DeleteColorSensorCorrectionData(device.handle), VRDX4_OK);
    ExpectCurrent(device.handle, factory.calibType, factory.calibValues, factory.correctionValues);
    ExpectSameItems(ReadItems(device.handle), factory);
}

TEST_P(SimDataSetsTest, DataSetsAndTheSelectionSurviveTheStateFile) {
    const Added device = AddDevice();
    const DataSetItems user = Sample("USER SET 2025-07", 2.0);
    Select(device, kUserIndex, 2);
    WriteItems(device.handle, user);
    ASSERT_EQ(VRDX4_SendColorSensorCalibData(device.handle), VRDX4_OK);
    ASSERT_EQ(VRDX4_SendColorSensorCorrectionData(device.handle), VRDX4_OK);

    // A second device stands in for the restarted unit: it has a model of its own and knows the
    // first one's data only through the saved state. The port matters for the serial kind alone.
    const Added restarted = AddDevice(1);
    std::string error;
    ASSERT_TRUE(restarted.model->LoadState(device.model->SaveState(), error)) << error;
    // The library starts with the factory set again; the unit still works with the user set.
    ExpectCurrent(restarted.handle, user.calibType, user.calibValues, user.correctionValues);
    // Starts at 0, so a 2 must come from the loaded state. The read has to stay ahead of the
    // Select below, which would set the index itself.
    uint16_t correctionDataIndex = 0;
    EXPECT_EQ(VRDX4C_GetColorSensorUserCorrectionDataIndex(restarted.handle, &correctionDataIndex), VRDX4_OK);
    EXPECT_EQ(correctionDataIndex, 2);
    Select(restarted, kUserIndex, 2);
    ExpectSameItems(ReadItems(restarted.handle), user);
}

INSTANTIATE_TEST_SUITE_P(SimDataSets, SimDataSetsTest,
                         ::testing::Values(Kind::MonitorUnit, Kind::SerialUnit, Kind::Tq580),
                         [](const ::testing::TestParamInfo<Kind>& info) {
                             // The returned text becomes the last part of the test name, so it
                             // must be unique and made of characters GoogleTest accepts there.
                             switch (info.param) {
                                 case Kind::MonitorUnit: return std::string("MonitorUnit");
                                 case Kind::SerialUnit: return std::string("SerialUnit");
                                 case Kind::Tq580: return std::string("Tq580");
                             }
                             // Reached only for a value outside the enum; without it the lambda
                             // would have a path that returns nothing.
                             return std::string();
                         });

}  // namespace
}  // namespace vrdx4::test
