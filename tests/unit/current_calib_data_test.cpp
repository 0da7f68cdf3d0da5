/*
 * Checks the reads of two 24-value calibration records and the command that deletes correction
 * data, all on a simulated monitor unit. Each record is built as bytes, placed in the register of
 * its code and read back through the VRDX4C_ command and the exported VRDX4_ call. The two layers
 * are tested side by side because they differ in how they treat null outputs and what they store
 * after a failure.
 */
#include <array>
#include <string>

#include "correction_test_records.h"

namespace vrdx4::test {
namespace {

using CurrentCalibDataTest = DeviceTest;
using CalibValues = std::array<double, 24>;

constexpr double kUntouched = -7.0;

CalibValues UntouchedValues() {
    CalibValues values{};
    values.fill(kUntouched);
    return values;
}

// Quarters are exact in binary and short in decimal, so the values survive the trip through
// 11-character texts and can be compared for equality.
CalibValues SampleValues() {
    CalibValues values{};
    for (size_t k = 0; k < 24; ++k) values[k] = 0.25 + static_cast<double>(k);
    return values;
}

// The type character, then each value behind a separator (here ';', which is never examined).
Bytes CurrentCalibRecord(uint8_t type, const CalibValues& values) {
    // Value k starts at byte 2 + 12 * k, so the last one sits at 278 and the record is 1 + 24 * 12
    // = 289 bytes long.
    Bytes record{type};
    for (double value : values) {
        record.push_back(';');
        const std::string text = DecimalText(value);
        record.insert(record.end(), text.begin(), text.end());
    }
    return record;
}

// Character '1' gives type 0 and '2' gives type 1. Other characters, among them '0', '3' and a
// zero byte, fall into type 2 without an error. The read length of 291 is 289 plus the two-byte
// prefix.
TEST_F(CurrentCalibDataTest, CurrentCalibRecordDecodesTypeAndValues) {
    auto unit = AddMonitorUnit();
    const std::pair<uint8_t, int32_t> types[] = {{'1', 0}, {'2', 1}, {'0', 2}, {0x00, 2}, {'3', 2}};
    for (const auto& [character, type] : types) {
        SCOPED_TRACE(static_cast<int>(character));
        Fake().log.Clear();
        const Bytes record = CurrentCalibRecord(character, SampleValues());
        ASSERT_EQ(record.size(), 289u);
        unit.model->SetRegister(kPageColourData, 0xa2, record);
        int32_t readType = -1;
        CalibValues values = UntouchedValues();
        ASSERT_EQ(VRDX4C_GetColorSensorCurrentCalibData(unit.handle, &readType, values.data()), VRDX4_OK);
        EXPECT_EQ(readType, type);
        EXPECT_EQ(values, SampleValues());
        EXPECT_EQ(ColourExchanges(), (std::vector<ColourExchange>{{false, 0xa2, {}, 291}}));
        EXPECT_EQ(TextAt(record, 2), "0.250000000");
        EXPECT_EQ(TextAt(record, 278), "23.25000000");
    }
}

// Null outputs skip the stores but not the exchange, so errors from the bus are still reported.
// After a failure this command leaves both outputs as they were, unlike the exported call.
TEST_F(CurrentCalibDataTest, CurrentCalibCommandReadsWithNullOutputs) {
    auto unit = AddMonitorUnit();
    EXPECT_EQ(VRDX4C_GetColorSensorCurrentCalibData(unit.handle, nullptr, nullptr), VRDX4_OK);
    EXPECT_EQ(ColourExchanges(), (std::vector<ColourExchange>{{false, 0xa2, {}, 291}}));
    unit.model->InjectFault(Fault::TransferError);
    EXPECT_EQ(VRDX4C_GetColorSensorCurrentCalibData(unit.handle, nullptr, nullptr),
              sim::SimulatedMonitorBus::kErrorTransfer);
    int32_t type = -1;
    CalibValues values = UntouchedValues();
    EXPECT_EQ(VRDX4C_GetColorSensorCurrentCalibData(-1, &type, values.data()), VRDX4_ERR_HANDLE);
    EXPECT_EQ(type, -1);
    EXPECT_EQ(values, UntouchedValues());
}

// On failure the exported call stores 2, the same number an unknown type character gives, and
// leaves the values alone. Callers therefore have to look at the return code to tell the two
// apart.
TEST_F(CurrentCalibDataTest, ExportedCurrentCalibReadGivesTypeTwoOnFailure) {
    auto unit = AddMonitorUnit();
    unit.model->SetRegister(kPageColourData, 0xa2, CurrentCalibRecord('2', SampleValues()));
    int32_t type = -1;
    CalibValues values = UntouchedValues();
    ASSERT_EQ(VRDX4_GetColorSensorCurrentCalibData(unit.handle, &type, values.data()), VRDX4_OK);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(values, SampleValues());
    EXPECT_EQ(VRDX4_GetColorSensorCurrentCalibData(unit.handle, nullptr, nullptr), VRDX4_OK);
    EXPECT_EQ(ReadCodes(), (std::vector<int32_t>{0xa2, 0xa2}));

    type = -1;
    values = UntouchedValues();
    EXPECT_EQ(VRDX4_GetColorSensorCurrentCalibData(-1, &type, values.data()), VRDX4_ERR_HANDLE);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(values, UntouchedValues());

    type = -1;
    unit.model->InjectFault(Fault::NoReply);
    EXPECT_EQ(VRDX4_GetColorSensorCurrentCalibData(unit.handle, &type, values.data()),
              sim::SimulatedMonitorBus::kErrorTimeout);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(values, UntouchedValues());
}

TEST_F(CurrentCalibDataTest, MakerCalibRecordHoldsValuesAtTwelveByteSteps) {
    auto unit = AddMonitorUnit();
    const CalibValues sample = SampleValues();
    Bytes record = JoinedTexts(std::vector<double>(sample.begin(), sample.end()));
    ASSERT_EQ(record.size(), 287u);
    // Replaces the comma after the first text. If decoding ran past 11 characters, value 0 would
    // be read from 0.2500000009 and no longer equal 0.25.
    record[11] = '9';  // separators are never looked at
    unit.model->SetRegister(kPageColourData, 0xa6, record);
    CalibValues values = UntouchedValues();
    ASSERT_EQ(VRDX4C_GetColrSensorMakerCalibData(unit.handle, values.data()), VRDX4_OK);
    EXPECT_EQ(values, SampleValues());
    values = UntouchedValues();
    ASSERT_EQ(VRDX4_GetColorSensorMakerCalibData(unit.handle, values.data()), VRDX4_OK);
    EXPECT_EQ(values, SampleValues());
    EXPECT_EQ(ColourExchanges(), (std::vector<ColourExchange>{{false, 0xa6, {}, 289}, {false, 0xa6, {}, 289}}));
}

// The command reads the 287-byte record even when it has nowhere to put it, while the exported
// call refuses a null array first, even before it looks at the handle.
TEST_F(CurrentCalibDataTest, MakerCalibNullArray) {
    auto unit = AddMonitorUnit();
    EXPECT_EQ(VRDX4C_GetColrSensorMakerCalibData(unit.handle, nullptr), VRDX4_OK);
    EXPECT_EQ(ColourExchanges(), (std::vector<ColourExchange>{{false, 0xa6, {}, 289}}));
    Fake().log.Clear();
    EXPECT_EQ(VRDX4_GetColorSensorMakerCalibData(unit.handle, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(VRDX4_GetColorSensorMakerCalibData(-1, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(CurrentCalibDataTest, MakerCalibFailureLeavesTheArray) {
    auto unit = AddMonitorUnit();
    CalibValues values = UntouchedValues();
    unit.model->InjectFault(Fault::TransferError);
    EXPECT_EQ(VRDX4_GetColorSensorMakerCalibData(unit.handle, values.data()), sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(VRDX4C_GetColrSensorMakerCalibData(-1, values.data()), VRDX4_ERR_HANDLE);
    EXPECT_EQ(values, UntouchedValues());
}

// Shows that content is not validated. Bytes of 0xEE match no type character and hold no number,
// giving type 2 and zeros. A reply full of '7' gives 77777777777, exactly 11 digits, so the
// separator byte stays out of the number.
TEST_F(CurrentCalibDataTest, RepliesOfAnyBytesDecodeWithoutValidation) {
    auto unit = AddMonitorUnit();
    unit.model->OnRead(kPageColourData, 0xa2, [](DeviceModel&, size_t length) { return Bytes(length, 0xEE); });
    unit.model->OnRead(kPageColourData, 0xa6, [](DeviceModel&, size_t length) { return Bytes(length, '7'); });
    int32_t type = -1;
    CalibValues values = UntouchedValues();
    ASSERT_EQ(VRDX4C_GetColorSensorCurrentCalibData(unit.handle, &type, values.data()), VRDX4_OK);
    EXPECT_EQ(type, 2);
    EXPECT_EQ(values, CalibValues{});
    ASSERT_EQ(VRDX4C_GetColrSensorMakerCalibData(unit.handle, values.data()), VRDX4_OK);
    for (double value : values) EXPECT_EQ(value, 77777777777.0);
}

// The command has no payload, so its length of 2 is just the PIN prefix. As a write it needs
// control, and it is followed by one completion poll whose failure gives VRDX4_ERR_FAIL.
TEST_F(CurrentCalibDataTest, DeleteCorrectionDataIsAnEmptyWrite) {
    auto unit = AddMonitorUnit();
    EXPECT_EQ(VRDX4C_DeleteCorrectionData(unit.handle), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(VRDX4_DeleteColorSensorCorrectionData(unit.handle), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(VRDX4_DeleteColorSensorCorrectionData(-1), VRDX4_ERR_HANDLE);
    EXPECT_EQ(Fake().log.Size(), 0u);
    HoldControl(unit);
    EXPECT_EQ(VRDX4_DeleteColorSensorCorrectionData(unit.handle), VRDX4_OK);
    EXPECT_EQ(ColourExchanges(), (std::vector<ColourExchange>{{true, 0xa4, {}, 2}}));
    EXPECT_EQ(Wire().size(), 2u);
    unit.model->InjectFault(Fault::FailedCompletion);
    EXPECT_EQ(VRDX4C_DeleteCorrectionData(unit.handle), VRDX4_ERR_FAIL);
}

}  // namespace
}  // namespace vrdx4::test
