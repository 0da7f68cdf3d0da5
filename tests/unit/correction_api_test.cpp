/*
 * Checks the calls that write and read a complete set of colour correction data in one go:
 * correction values, two point records, gamma and threshold. The cached data set flag decides
 * which block of register codes is used, and the tests follow the order of the codes in the wire
 * log to see which steps ran. A failing step does not stop the later ones; the step results are
 * merged into one return code at the end. Sample data is built so that swapped blocks or records
 * would show up in the comparison. The last test covers the busy flag for these calls and their
 * neighbours.
 */
#include <array>
#include <cmath>
#include <functional>
#include <limits>

#include "correction_test_records.h"

namespace vrdx4::test {
namespace {

// Selected changes only the state cached for the handle and exchanges nothing with the unit, so
// the wire log still holds just what the tested call sends. Control is not part of it; tests that
// write call HoldControl themselves.
class CorrectionApiTest : public DeviceTest {
protected:
    // Selects the data set the way a successful data index write does, with factory writes allowed.
    static Added Selected(Added device, int32_t usesFactoryData) {
        SetUsesFactoryData(Dev(device.handle), usesFactoryData);
        SetCachedSensorMode(Dev(device.handle), 1);
        return device;
    }
};
using Values = std::array<double, 54>;
using Points = std::array<double, 9>;

// A preset that no expected result equals, so an output that was left alone can be told from one
// set to 0.
constexpr double kUntouched = -7.0;

struct DataSet {
    const char* name;
    int32_t usesFactoryData;
    int32_t firstCode;  // correction values; the points, gamma and threshold follow
};
constexpr int32_t kFactoryDataSet = 1;
constexpr int32_t kUserDataSet = 0;
// The five items sit on consecutive codes: 0x87 to 0x8b for the factory set and 0x97 to 0x9b for
// the user set.
const DataSet kDataSets[] = {{"factory", kFactoryDataSet, 0x87}, {"user", kUserDataSet, 0x97}};

// The two arrays use separate ranges, 1.5 to 27.5 and 300 to 326, so a mix-up between the XYZ and
// RGB records cannot pass unnoticed.
CorrectionReference SampleReference() {
    CorrectionReference reference{};
    for (size_t i = 0; i < 27; ++i) {
        reference.refXyzForCorrection[i] = 1.5 + static_cast<double>(i);
        reference.rgbForCorrection[i] = 300.0 + static_cast<double>(i);
    }
    return reference;
}

Points PointsFrom(double first) {
    Points points{};
    for (size_t k = 0; k < 9; ++k) points[k] = first + static_cast<double>(k);
    return points;
}

// Turns item numbers into register codes: Codes(0x97, {0, 4}) gives 0x97 and 0x9b.
std::vector<int32_t> Codes(int32_t first, std::initializer_list<int32_t> items) {
    std::vector<int32_t> codes;
    for (int32_t item : items) codes.push_back(first + item);
    return codes;
}

TEST_F(CorrectionApiTest, SetWritesTheFiveItemsOfTheSelectedDataSetInOrder) {
    const Values values = IndexValues();
    const Points points = PointsFrom(10.0);
    const CorrectionReference reference = SampleReference();
    for (const DataSet& set : kDataSets) {
        SCOPED_TRACE(set.name);
        // WrittenCodes scans the whole log, so the writes of the previous data set have to go
        // first.
        Fake().log.Clear();
        auto unit = Selected(AddMonitorUnit(), set.usesFactoryData);
        HoldControl(unit);
        ASSERT_EQ(VRDX4_SetColorSensorCorrectionData(unit.handle, values.data(), points.data(), &reference, 2.2, 12.34),
                  VRDX4_OK);
        const auto first = static_cast<uint8_t>(set.firstCode);
        EXPECT_EQ(WrittenCodes(), Codes(first, {0, 1, 2, 3, 4}));
        EXPECT_EQ(unit.model->Register(kPageColourData, first), CorrectionRecordOf(values));
        // The same nine points go into both records, once with the XYZ triples and once with the
        // RGB triples.
        EXPECT_EQ(unit.model->Register(kPageColourData, first + 1),
                  PointRecordOf(points, reference.refXyzForCorrection));
        EXPECT_EQ(unit.model->Register(kPageColourData, first + 2), PointRecordOf(points, reference.rgbForCorrection));
        // Gamma travels as tenths in a word with the low byte first: 2.2 becomes 22, which is 16
        // 00.
        EXPECT_EQ(unit.model->Register(kPageColourData, first + 3), Hex("16 00"));
        // The threshold travels as two words, the whole part and the hundredths: 12.34 becomes 12
        // and 34, which is 0C 00 22 00.
        EXPECT_EQ(unit.model->Register(kPageColourData, first + 4), Hex("0C 00 22 00"));
    }
}

TEST_F(CorrectionApiTest, SetSkipsNullItemsAndAGammaOrThresholdOfZero) {
    auto unit = Selected(AddMonitorUnit(), kUserDataSet);
    HoldControl(unit);
    EXPECT_EQ(VRDX4_SetColorSensorCorrectionData(unit.handle, nullptr, nullptr, nullptr, 0.0, 0.0), VRDX4_OK);
    // Negative zero compares equal to zero, so it skips the item too and is not refused as a
    // negative value.
    EXPECT_EQ(VRDX4_SetColorSensorCorrectionData(unit.handle, nullptr, nullptr, nullptr, -0.0, -0.0), VRDX4_OK);
    // With nothing to write no step runs, so even a handle without a device is never looked at and
    // the result is VRDX4_OK.
    EXPECT_EQ(VRDX4_SetColorSensorCorrectionData(-1, nullptr, nullptr, nullptr, 0.0, 0.0), VRDX4_OK);
    EXPECT_EQ(Fake().log.Size(), 0u);
    EXPECT_EQ(VRDX4_SetColorSensorCorrectionData(unit.handle, nullptr, nullptr, nullptr, 0.0, 3.0), VRDX4_OK);
    EXPECT_EQ(VRDX4_SetColorSensorCorrectionData(unit.handle, nullptr, nullptr, nullptr, 1.8, 0.0), VRDX4_OK);
    EXPECT_EQ(WrittenCodes(), (std::vector<int32_t>{0x9b, 0x9a}));
}

TEST_F(CorrectionApiTest, SetTestsOnlyTheReferencePointerOfThePointArrays) {
    auto unit = Selected(AddMonitorUnit(), kUserDataSet);
    HoldControl(unit);
    const Values values = IndexValues();
    const CorrectionReference reference = SampleReference();
    // The reference pointer alone decides whether the two point records are attempted. Here they
    // are, and both fail for want of the points, while the correction values and gamma are still
    // written.
    EXPECT_EQ(VRDX4_SetColorSensorCorrectionData(unit.handle, values.data(), nullptr, &reference, 2.2, 0.0),
              VRDX4_ERR_FAIL);
    EXPECT_EQ(WrittenCodes(), (std::vector<int32_t>{0x97, 0x9a}));
    Fake().log.Clear();
    const Points points = PointsFrom(1.0);
    // Points without a reference are passed over silently: nothing is sent and the call succeeds.
    EXPECT_EQ(VRDX4_SetColorSensorCorrectionData(unit.handle, nullptr, points.data(), nullptr, 0.0, 0.0), VRDX4_OK);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(CorrectionApiTest, SetWritesTheOtherItemsWhenOneIsRejected) {
    const Values values = IndexValues();
    const Points points = PointsFrom(1.0);
    const CorrectionReference reference = SampleReference();
    // NaN is not equal to 0, so it does not count as "leave out" and reaches the range check,
    // which rejects it.
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // A rejected gamma leaves out only 0x9a and a rejected threshold only 0x9b. In tenths, 6553.55
    // is 65535.5, above the largest 16-bit word, and the whole part of 65536.0 does not fit a word
    // either.
    const std::tuple<const char*, double, double, std::vector<int32_t>> cases[] = {
        {"negative gamma", -1.0, 5.0, {0x97, 0x98, 0x99, 0x9b}},
        {"gamma too large", 6553.55, 5.0, {0x97, 0x98, 0x99, 0x9b}},
        {"NaN gamma is not skipped", kNaN, 5.0, {0x97, 0x98, 0x99, 0x9b}},
        {"negative threshold", 2.2, -0.5, {0x97, 0x98, 0x99, 0x9a}},
        {"threshold too large", 2.2, 65536.0, {0x97, 0x98, 0x99, 0x9a}},
        {"infinite threshold", 2.2, std::numeric_limits<double>::infinity(), {0x97, 0x98, 0x99, 0x9a}},
    };
    auto unit = Selected(AddMonitorUnit(), kUserDataSet);
    HoldControl(unit);
    for (const auto& [name, gamma, threshold, written] : cases) {
        SCOPED_TRACE(name);
        Fake().log.Clear();
        EXPECT_EQ(
            VRDX4_SetColorSensorCorrectionData(unit.handle, values.data(), points.data(), &reference, gamma, threshold),
            VRDX4_ERR_FAIL);
        EXPECT_EQ(WrittenCodes(), written);
    }
    // A failing write in the middle does not stop the later ones, and nothing is undone.
    Fake().log.Clear();
    // The model refuses this write, yet 0x98 stays in the expected list because the log records
    // the attempt.
    unit.model->OnWrite(kPageColourData, 0x98, [](DeviceModel&, std::span<const uint8_t>) { return false; });
    EXPECT_EQ(VRDX4_SetColorSensorCorrectionData(unit.handle, values.data(), points.data(), &reference, 2.2, 5.0),
              VRDX4_ERR_FAIL);
    EXPECT_EQ(WrittenCodes(), (std::vector<int32_t>{0x97, 0x98, 0x99, 0x9a, 0x9b}));
}

TEST_F(CorrectionApiTest, SetResultCombination) {
    const Values values = IndexValues();
    const Points points = PointsFrom(1.0);
    const CorrectionReference reference = SampleReference();
    auto unit = AddMonitorUnit();  // factory data set, sensor mode 0
    HoldControl(unit);
    // Gamma is invalid as well, but the answer is still VRDX4_ERR_NOT_AVAILABLE: in sensor mode 0
    // the factory items are refused before their values are examined, so all the steps agree on
    // that code.
    EXPECT_EQ(VRDX4_SetColorSensorCorrectionData(unit.handle, values.data(), points.data(), &reference, -1.0, 5.0),
              VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(VRDX4_SetColorSensorCorrectionData(unit.handle, nullptr, nullptr, nullptr, 0.0, 5.0),
              VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(Fake().log.Size(), 0u);

    // Every step without control, or on a handle that names nothing: one combined failure.
    auto withoutControl = Selected(AddMonitorUnit(), kFactoryDataSet);
    for (int32_t handle : {withoutControl.handle, -1}) {
        SCOPED_TRACE(handle);
        EXPECT_EQ(VRDX4_SetColorSensorCorrectionData(handle, values.data(), points.data(), &reference, 2.2, 5.0),
                  VRDX4_ERR_FAIL);
        // One failing step is enough for VRDX4_ERR_FAIL. The more precise reasons, missing control
        // or an unknown handle, do not come through this call.
        EXPECT_EQ(VRDX4_SetColorSensorCorrectionData(handle, nullptr, nullptr, nullptr, 2.2, 0.0), VRDX4_ERR_FAIL);
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(CorrectionApiTest, SetOnATq580SendsThePiecesThenTheOtherItems) {
    auto tq580 = Selected(AddMonitorUnit(DeviceKind::Tq580, true), kUserDataSet);
    HoldControl(tq580);
    const Values values = IndexValues();
    EXPECT_EQ(VRDX4_SetColorSensorCorrectionData(tq580.handle, values.data(), nullptr, nullptr, 2.2, 0.0), VRDX4_OK);
    // The 647-byte record goes out as three pieces of 215 bytes, the two commas between them left
    // out. Before each piece at 0x9e its number is written to 0x9d. Gamma keeps its usual code,
    // and 0x97 is not used at all.
    EXPECT_EQ(WrittenCodes(), (std::vector<int32_t>{0x9d, 0x9e, 0x9d, 0x9e, 0x9d, 0x9e, 0x9a}));
}

TEST_F(CorrectionApiTest, GetReadsTheFiveItemsOfTheSelectedDataSetInOrder) {
    const Values stored = IndexValues();
    const CorrectionReference storedReference = SampleReference();
    // The stored records carry different points, 10 to 18 with the XYZ triples and 20 to 28 with
    // the RGB triples, to show which of them the caller receives.
    const Points xyzPoints = PointsFrom(10.0);
    const Points rgbPoints = PointsFrom(20.0);
    for (const DataSet& set : kDataSets) {
        SCOPED_TRACE(set.name);
        Fake().log.Clear();
        auto unit = Selected(AddMonitorUnit(), set.usesFactoryData);
        const auto first = static_cast<uint8_t>(set.firstCode);
        unit.model->SetRegister(kPageColourData, first, CorrectionRecordOf(stored));
        unit.model->SetRegister(kPageColourData, first + 1,
                                PointRecordOf(xyzPoints, storedReference.refXyzForCorrection));
        unit.model->SetRegister(kPageColourData, first + 2, PointRecordOf(rgbPoints, storedReference.rgbForCorrection));
        unit.model->SetRegister(kPageColourData, first + 3, Hex("16 00"));
        unit.model->SetRegister(kPageColourData, first + 4, Hex("0C 00 22 00"));
        Values values{};
        Points points{};
        CorrectionReference reference{};
        double gamma = kUntouched;
        double threshold = kUntouched;
        ASSERT_EQ(VRDX4_GetColorSensorCorrectionData(unit.handle, values.data(), points.data(), &reference, &gamma,
                                                     &threshold),
                  VRDX4_OK);
        EXPECT_EQ(ReadCodes(), Codes(first, {0, 1, 2, 3, 4}));
        EXPECT_EQ(values, stored);
        // Both point records fill the same output array. The RGB record is read second, so its
        // points are the ones that remain.
        EXPECT_EQ(points, rgbPoints);
        EXPECT_TRUE(std::equal(std::begin(reference.refXyzForCorrection), std::end(reference.refXyzForCorrection),
                               storedReference.refXyzForCorrection));
        EXPECT_TRUE(std::equal(std::begin(reference.rgbForCorrection), std::end(reference.rgbForCorrection),
                               storedReference.rgbForCorrection));
        EXPECT_DOUBLE_EQ(gamma, 2.2);
        EXPECT_DOUBLE_EQ(threshold, 12.34);
    }
}

TEST_F(CorrectionApiTest, GetSkipsThePointsUnlessBothPointersAreGiven) {
    auto unit = Selected(AddMonitorUnit(), kUserDataSet);
    Points points{};
    CorrectionReference reference{};
    // Unlike the write, the read needs both the points and the reference; with only one of them
    // the two point records are not requested and the call still succeeds.
    EXPECT_EQ(VRDX4_GetColorSensorCorrectionData(unit.handle, nullptr, points.data(), nullptr, nullptr, nullptr),
              VRDX4_OK);
    EXPECT_EQ(VRDX4_GetColorSensorCorrectionData(unit.handle, nullptr, nullptr, &reference, nullptr, nullptr),
              VRDX4_OK);
    EXPECT_EQ(VRDX4_GetColorSensorCorrectionData(-1, nullptr, nullptr, nullptr, nullptr, nullptr), VRDX4_OK);
    EXPECT_EQ(Fake().log.Size(), 0u);
    double threshold = kUntouched;
    EXPECT_EQ(VRDX4_GetColorSensorCorrectionData(unit.handle, nullptr, nullptr, nullptr, nullptr, &threshold),
              VRDX4_OK);
    EXPECT_EQ(ReadCodes(), std::vector<int32_t>{0x9b});
}

TEST_F(CorrectionApiTest, GetRunsEveryStepAndCombinesFailures) {
    auto unit = Selected(AddMonitorUnit(), kUserDataSet);
    // Decodes to 1 + 50/100 = 1.5. It is the item after the failing one, so its arrival shows that
    // the read went on.
    unit.model->SetRegister(kPageColourData, 0x9b, Hex("01 00 32 00"));
    // Limited to reads of 0x9a, so the other four items are exchanged normally.
    unit.model->InjectFault(Fault::TransferError, {kPageColourData, 0x9a, Direction::Read});
    Values values{};
    values.fill(kUntouched);
    Points points{};
    CorrectionReference reference{};
    double gamma = kUntouched;
    double threshold = kUntouched;
    EXPECT_EQ(
        VRDX4_GetColorSensorCorrectionData(unit.handle, values.data(), points.data(), &reference, &gamma, &threshold),
        VRDX4_ERR_FAIL);
    EXPECT_EQ(ReadCodes(), (std::vector<int32_t>{0x97, 0x98, 0x99, 0x9a, 0x9b}));
    // The model was given no correction record, and the outputs come back as 0 and not as the
    // preset -7.
    EXPECT_EQ(values, Values{});
    // A failed gamma read stores 0, so callers cannot rely on their old value after an error.
    EXPECT_EQ(gamma, 0.0);
    EXPECT_DOUBLE_EQ(threshold, 1.5);

    // The correction values of a handle that names nothing take the piece path and fail there.
    Fake().log.Clear();
    gamma = threshold = kUntouched;
    values.fill(kUntouched);
    EXPECT_EQ(VRDX4_GetColorSensorCorrectionData(-1, values.data(), points.data(), &reference, &gamma, &threshold),
              VRDX4_ERR_FAIL);
    EXPECT_EQ(gamma, 0.0);
    EXPECT_EQ(threshold, 0.0);
    // On this path the correction values stay as they were, while gamma and threshold have been
    // set to 0.
    EXPECT_EQ(values[0], kUntouched);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(CorrectionApiTest, ExportedCallsWaitForTheBusyFlagAndGiveUp) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    Values values{};
    Points points{};
    CorrectionReference reference{};
    double gamma = 0.0;
    int32_t type = 0;
    // Some calls are given null outputs on purpose: they still end in VRDX4_ERR_BUSY, so the wait
    // for the flag comes before the pointer is examined.
    const std::function<int32_t()> calls[] = {
        [&] { return VRDX4_SetColorSensorCorrectionData(unit.handle, values.data(), points.data(), &reference, 1, 1); },
        [&] {
            return VRDX4_GetColorSensorCorrectionData(unit.handle, values.data(), points.data(), &reference, &gamma,
                                                      &gamma);
        },
        [&] { return VRDX4_SendColorSensorCorrectionData(unit.handle); },
        [&] { return VRDX4_GetColorSensorCurrentCalibData(unit.handle, &type, values.data()); },
        [&] { return VRDX4_GetColorSensorCurrentCorrectionData(unit.handle, nullptr); },
        [&] { return VRDX4_DeleteColorSensorCorrectionData(unit.handle); },
        [&] { return VRDX4_GetColorSensorMakerCalibData(unit.handle, nullptr); },
    };
    Registry().LookupDevice(unit.handle)->busy.TryClaim();
    for (const auto& call : calls) {
        Fake().clock.Reset();
        EXPECT_EQ(call(), VRDX4_ERR_BUSY);
        EXPECT_EQ(Fake().clock.CountOf(200), 300u);
        // Together with the count above, this shows that the 300 sleeps of 200 are the only ones
        // in the call.
        EXPECT_EQ(Fake().clock.Sleeps().size(), 300u);
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
    Registry().LookupDevice(unit.handle)->busy.Release();
    EXPECT_EQ(VRDX4_DeleteColorSensorCorrectionData(unit.handle), VRDX4_OK);
    // After a normal call the flag is free again, so the call gave back the claim it made itself.
    EXPECT_EQ(Registry().LookupDevice(unit.handle)->busy.Claimed(), false);
}

}  // namespace
}  // namespace vrdx4::test
