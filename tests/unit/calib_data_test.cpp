#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "device_test.h"
#include "transport/gateway.h"

namespace vrdx4::test {
namespace {

using CalibDataTest = DeviceTest;

constexpr uint16_t kPage = 0xff14;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }
// Takes the first part by value, so callers can pass temporaries or keep their original unchanged.
Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Payloads of the writes on the colour data page, without the PIN prefix, with their codes.
std::vector<std::pair<int32_t, Bytes>> Writes() {
    // Keeps feature writes on this page only, so reads that follow a write, such as the completion
    // check, do not count. A write that failed is still listed, because the log records what was
    // sent.
    std::vector<std::pair<int32_t, Bytes>> out;
    for (const auto& entry : Fake().log.Entries()) {
        if (entry.page == kPage && entry.exchange == sim::Exchange::FeatureSet) {
            // The first two sent bytes are the PIN. An entry on this page must hold at least those
            // two, or the range would be invalid.
            out.emplace_back(entry.code, Bytes(entry.sent.begin() + 2, entry.sent.end()));
        }
    }
    return out;
}

// The logged length counts two bytes beyond the payload, so a calibration record read with length
// 299 is listed as 297.
std::vector<std::pair<int32_t, int32_t>> Reads() {  // code, payload length
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& entry : Fake().log.Entries()) {
        if (entry.page == kPage && entry.exchange == sim::Exchange::FeatureGet)
            out.emplace_back(entry.code, entry.length - 2);
    }
    return out;
}

// Quarters are exact in binary, so these values survive the trip to text and back without a
// tolerance.
std::array<double, 24> QuarterValues() {
    std::array<double, 24> values{};
    for (size_t k = 0; k < values.size(); ++k) values[k] = static_cast<double>(k) + 0.25;
    return values;
}

// The 24 texts of QuarterValues joined by commas: "0.250000000,1.250000000,...,23.25000000".
Bytes QuarterTexts() {
    std::string joined;
    for (int k = 0; k < 24; ++k) {
        char text[32];
        // Numbers from 10 on have a second digit before the point and give up one decimal, which
        // keeps each text at eleven characters. The whole is 24 * 11 + 23 commas = 287 bytes.
        std::snprintf(text, sizeof text, k < 10 ? "%.9f" : "%.8f", k + 0.25);
        joined += (k ? "," : "") + std::string(text);
    }
    return Text(joined);
}

// The references run from 100 to 114 and the counts from -0.5 to -7.5. No value repeats, so an
// element in the wrong place shows up, and all are exact in binary.
CalibReference SampleReference() {
    CalibReference reference{};
    for (int e = 0; e < 15; ++e) {
        reference.refXyzForCalib[e] = 100.0 + e;
        reference.xyzCountForCalib[e] = -0.5 * (e + 1);
    }
    return reference;
}

// Texts 0 to 2 carry elements 12 to 14, then elements 0 to 11.
Bytes RotatedTexts(const char* format, double (*element)(int)) {
    std::string joined;
    for (int i = 0; i < 15; ++i) {
        char text[32];
        // Position 0 takes element 12 and position 3 takes element 0. With 15 texts of eleven
        // characters and 14 commas the record is 179 bytes.
        std::snprintf(text, sizeof text, format, element(i < 3 ? 12 + i : i - 3));
        joined += (i ? "," : "") + std::string(text).substr(0, 11);
    }
    return Text(joined);
}
// Seven decimals make a three-digit number eleven characters long, as in 112.0000000.
Bytes RefTexts() {
    return RotatedTexts("%.7f", [](int e) { return 100.0 + e; });
}
// The sign takes a place, so one digit and eight decimals fill the eleven characters: -6.50000000.
Bytes CountTexts() {
    return RotatedTexts("%.8f", [](int e) { return -0.5 * (e + 1); });
}

TEST_F(CalibDataTest, CalibDataRecordIsWrittenByteForByte) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    const auto values = QuarterValues();
    EXPECT_EQ(VRDX4C_SetColorSensorUserCalibData(unit.handle, 120.5, 6500.0, 1, values.data()), VRDX4_OK);
    // The header holds each target as two little-endian 16-bit numbers, whole part and hundredths.
    // 120.5 gives 78 00 and 32 00, that is 120 and 50. Hundredths are rounded: 0.29 gives 1D, or
    // 29, and 1.999 gives 1 and 100, with no carry into the whole part. The type follows as the
    // character '1' or '2', then a comma.
    EXPECT_EQ(VRDX4C_SetColorSensorUserCalibData(unit.handle, 0.29, 1.999, 0, values.data()), VRDX4_OK);
    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0].first, 0x94);
    EXPECT_EQ(writes[0].second, Concat(Hex("78 00 32 00 64 19 00 00 32 2C"), QuarterTexts()));
    EXPECT_EQ(writes[1].second, Concat(Hex("00 00 1D 00 01 00 64 00 31 2C"), QuarterTexts()));
    ASSERT_EQ(writes[0].second.size(), 297u);
    // Text k starts at 10 + 12 * k and its comma sits eleven bytes later. The last text starts at
    // 286 and has no comma, which makes 297 bytes.
    for (size_t k = 0; k < 24; ++k) EXPECT_NE(writes[0].second[10 + 12 * k], ',') << k;
    for (size_t k = 0; k < 23; ++k) EXPECT_EQ(writes[0].second[21 + 12 * k], ',') << k;
    EXPECT_EQ(Bytes(writes[0].second.begin() + 286, writes[0].second.end()), Text("23.25000000"));
    // The 297 payload bytes and the two of the PIN.
    EXPECT_EQ(Wire()[0].length, 299);
}

TEST_F(CalibDataTest, DecimalTextsAreRoundedToTheNearestTextThatFits) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    std::array<double, 24> values{};
    values[0] = 0.29;
    values[1] = 1.0;
    values[2] = 99999999999.4;
    values[3] = -9999999999.4;
    values[4] = 0.0000000009;
    values[5] = -0.0;
    values[6] = 1234.56789012345;
    values[7] = 5.8;
    EXPECT_EQ(VRDX4C_SetColorSensorUserCalibData(unit.handle, 0.0, 65535.99, 0, values.data()), VRDX4_OK);
    const Bytes record = Writes().at(0).second;
    const char* texts[] = {"0.290000000", "1.000000000", "99999999999", "-9999999999", "0.000000001",
                           "-0.00000000", "1234.567890", "5.800000000", "0.000000000"};
    for (size_t k = 0; k < std::size(texts); ++k) {
        EXPECT_EQ(Bytes(record.begin() + 10 + 12 * k, record.begin() + 21 + 12 * k), Text(texts[k])) << k;
    }
    EXPECT_EQ(Bytes(record.begin() + 4, record.begin() + 8), Hex("FF FF 63 00"));
}

TEST_F(CalibDataTest, CalibDataWriteRefusesWhatItCannotSendHonestly) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    const auto good = QuarterValues();
    // Only 0 and 1 can be written, although reads may report 2. The type is checked before the
    // pointer, as the second call in the loop shows.
    for (int32_t type : {2, -1, 5, INT32_MIN}) {
        EXPECT_EQ(VRDX4C_SetColorSensorUserCalibData(unit.handle, 1.0, 1.0, type, good.data()), VRDX4_ERR_PARAM);
        EXPECT_EQ(VRDX4C_SetColorSensorUserCalibData(unit.handle, 1.0, 1.0, type, nullptr), VRDX4_ERR_PARAM);
    }
    // A null list gives FAIL rather than PARAM, and does so before the handle is looked up.
    EXPECT_EQ(VRDX4C_SetColorSensorUserCalibData(unit.handle, 1.0, 1.0, 0, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(VRDX4C_SetColorSensorUserCalibData(-1, 1.0, 1.0, 0, nullptr), VRDX4_ERR_FAIL);
    // Targets must not be negative, and 65535.995 is already too large although 65535.99 passes.
    // Not-a-number needs a refusal of its own kind, since comparisons with it are false. The third
    // call shows that this check comes before both the null check and the handle lookup.
    for (double bad : {-0.01, 65535.995, 65536.0, 1e300, -1e300, kNaN, kInf, -kInf}) {
        EXPECT_EQ(VRDX4C_SetColorSensorUserCalibData(unit.handle, bad, 1.0, 0, good.data()), VRDX4_ERR_PARAM) << bad;
        EXPECT_EQ(VRDX4C_SetColorSensorUserCalibData(unit.handle, 1.0, bad, 0, good.data()), VRDX4_ERR_PARAM) << bad;
        EXPECT_EQ(VRDX4C_SetColorSensorUserCalibData(-1, bad, 1.0, 0, nullptr), VRDX4_ERR_PARAM) << bad;
    }
    // A number must fit eleven characters once its fraction is cut. 99999999999.9 still fits, 1e11
    // needs twelve digits, and for negatives the sign costs one digit, so the limit there is
    // -1e10.
    for (double bad : {1e11, 150000000000.0, -1e10, -10000000000.5, 1e300, -1e300, kNaN, kInf, -kInf}) {
        // The first and last elements, to show that the check covers the whole list.
        for (size_t k : {0u, 23u}) {
            auto values = good;
            values[k] = bad;
            EXPECT_EQ(VRDX4C_SetColorSensorUserCalibData(unit.handle, 1.0, 1.0, 0, values.data()), VRDX4_ERR_PARAM)
                << bad;
        }
    }
    EXPECT_EQ(Fake().log.Size(), 0u);
}

TEST_F(CalibDataTest, FactoryCalibWritesAreGatedBySensorMode) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    const auto values = QuarterValues();
    const CalibReference reference = SampleReference();
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryCalibData(unit.handle, 1.0, 1.0, 0, values.data()), VRDX4_ERR_NOT_AVAILABLE);
    // Every other argument but the second target is wrong here, yet the answer is the same: the
    // mode gate comes before the argument checks.
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryCalibData(unit.handle, -5.0, 1.0, 9, nullptr), VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryRefXYZForCalib(unit.handle, nullptr), VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryXYZCountForCalib(unit.handle, &reference), VRDX4_ERR_NOT_AVAILABLE);
    // A handle that names nothing passes the gate and fails on its own checks or in the gateway.
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryCalibData(-1, 1.0, 1.0, 0, values.data()), VRDX4_ERR_HANDLE);
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryCalibData(-1, 1.0, 1.0, 3, values.data()), VRDX4_ERR_PARAM);
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryRefXYZForCalib(-1, nullptr), VRDX4_ERR_FAIL);
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryXYZCountForCalib(-1, &reference), VRDX4_ERR_HANDLE);
    EXPECT_EQ(Fake().log.Size(), 0u);

    // From here on the factory writes are let through with the same unit, PIN and values.
    SetCachedSensorMode(Dev(unit.handle), 1);
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryCalibData(unit.handle, 120.5, 6500.0, 1, values.data()), VRDX4_OK);
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryRefXYZForCalib(unit.handle, &reference), VRDX4_OK);
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryXYZCountForCalib(unit.handle, &reference), VRDX4_OK);
    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 3u);
    // Same bytes as the user record; only the code differs, 0x84 in place of 0x94. The reference
    // codes 0x85 and 0x86 pair with 0x95 and 0x96 in the same way.
    EXPECT_EQ(writes[0], std::make_pair(0x84, Concat(Hex("78 00 32 00 64 19 00 00 32 2C"), QuarterTexts())));
    EXPECT_EQ(writes[1], std::make_pair(0x85, RefTexts()));
    EXPECT_EQ(writes[2], std::make_pair(0x86, CountTexts()));
}

TEST_F(CalibDataTest, ReferenceRecordsAreRotatedAndTouchOnlyTheirHalf) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    const CalibReference reference = SampleReference();
    EXPECT_EQ(VRDX4C_SetColorSensorUserRefXYZForCalib(unit.handle, &reference), VRDX4_OK);
    EXPECT_EQ(VRDX4C_SetColorSensorUserXYZCountForCalib(unit.handle, &reference), VRDX4_OK);
    const auto writes = Writes();
    ASSERT_EQ(writes.size(), 2u);
    EXPECT_EQ(writes[0], std::make_pair(0x95, RefTexts()));
    EXPECT_EQ(writes[1], std::make_pair(0x96, CountTexts()));
    ASSERT_EQ(writes[0].second.size(), 179u);
    // The record opens with element 12, which is 112. Element 0 is the fourth text, at offset 3 *
    // 12 = 36.
    EXPECT_EQ(Bytes(writes[0].second.begin(), writes[0].second.begin() + 11), Text("112.0000000"));
    EXPECT_EQ(Bytes(writes[0].second.begin() + 36, writes[0].second.begin() + 47), Text("100.0000000"));

    // Read back: each record fills its own half and leaves the other as it was.
    CalibReference read{};
    // 7.0 occurs in neither sample list, so it reveals a call that writes to the wrong half.
    for (double& v : read.xyzCountForCalib) v = 7.0;
    EXPECT_EQ(VRDX4C_GetColorSensorUserRefXYZForCalib(unit.handle, &read), VRDX4_OK);
    for (int e = 0; e < 15; ++e) {
        EXPECT_EQ(read.refXyzForCalib[e], 100.0 + e) << e;
        EXPECT_EQ(read.xyzCountForCalib[e], 7.0) << e;
    }
    for (double& v : read.refXyzForCalib) v = 7.0;
    EXPECT_EQ(VRDX4C_GetColorSensorUserXYZCountForCalib(unit.handle, &read), VRDX4_OK);
    for (int e = 0; e < 15; ++e) {
        EXPECT_EQ(read.xyzCountForCalib[e], -0.5 * (e + 1)) << e;
        EXPECT_EQ(read.refXyzForCalib[e], 7.0) << e;
    }
    EXPECT_EQ(Reads(), (std::vector<std::pair<int32_t, int32_t>>{{0x95, 179}, {0x96, 179}}));

    // Fields are found by offset: a reply without commas or terminators still reads 11 digits each.
    unit.model->SetRegister(kPage, 0x85, Bytes(179, '9'));
    EXPECT_EQ(VRDX4C_GetColorSensorFactoryRefXYZForCalib(unit.handle, &read), VRDX4_OK);
    for (double v : read.refXyzForCalib) EXPECT_EQ(v, 99999999999.0);
    // Bytes that form no number decode to zero, and the call still succeeds.
    unit.model->SetRegister(kPage, 0x86, Bytes(179, 0xC3));
    EXPECT_EQ(VRDX4C_GetColorSensorFactoryXYZCountForCalib(unit.handle, &read), VRDX4_OK);
    for (double v : read.xyzCountForCalib) EXPECT_EQ(v, 0.0);
}

TEST_F(CalibDataTest, ReferenceCommandsRefuseNullAndUnholdableValues) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    // Opens the gate, so that the factory calls reach the argument checks under test.
    SetCachedSensorMode(Dev(unit.handle), 1);
    using Get = int32_t(VRDX4_CALL*)(int32_t, CalibReference*);
    using Set = int32_t(VRDX4_CALL*)(int32_t, const CalibReference*);
    for (Get get : {Get{VRDX4C_GetColorSensorFactoryRefXYZForCalib}, Get{VRDX4C_GetColorSensorFactoryXYZCountForCalib},
                    Get{VRDX4C_GetColorSensorUserRefXYZForCalib}, Get{VRDX4C_GetColorSensorUserXYZCountForCalib}}) {
        // The pointer is checked before the handle, so a bad handle does not change the answer.
        EXPECT_EQ(get(unit.handle, nullptr), VRDX4_ERR_FAIL);
        EXPECT_EQ(get(-1, nullptr), VRDX4_ERR_FAIL);
    }
    CalibReference badRef = SampleReference();
    // The last element, which travels near the front of the record as its third text; the range
    // check must reach it all the same.
    badRef.refXyzForCalib[14] = 1e11;
    CalibReference badCount = SampleReference();
    badCount.xyzCountForCalib[0] = kNaN;
    for (Set set : {Set{VRDX4C_SetColorSensorFactoryRefXYZForCalib}, Set{VRDX4C_SetColorSensorFactoryXYZCountForCalib},
                    Set{VRDX4C_SetColorSensorUserRefXYZForCalib}, Set{VRDX4C_SetColorSensorUserXYZCountForCalib}}) {
        EXPECT_EQ(set(unit.handle, nullptr), VRDX4_ERR_FAIL);
        EXPECT_EQ(set(-1, nullptr), VRDX4_ERR_FAIL);
    }
    EXPECT_EQ(VRDX4C_SetColorSensorUserRefXYZForCalib(unit.handle, &badRef), VRDX4_ERR_PARAM);
    // The values are checked before the handle is looked up, as in the calibration write.
    EXPECT_EQ(VRDX4C_SetColorSensorFactoryRefXYZForCalib(-1, &badRef), VRDX4_ERR_PARAM);
    EXPECT_EQ(VRDX4C_SetColorSensorUserXYZCountForCalib(unit.handle, &badCount), VRDX4_ERR_PARAM);
    EXPECT_EQ(Fake().log.Size(), 0u);
    // Each record checks only its own half.
    EXPECT_EQ(VRDX4C_SetColorSensorUserXYZCountForCalib(unit.handle, &badRef), VRDX4_OK);
    EXPECT_EQ(VRDX4C_SetColorSensorUserRefXYZForCalib(unit.handle, &badCount), VRDX4_OK);
}

TEST_F(CalibDataTest, CalibDataReadDecodesTheRecord) {
    auto unit = AddMonitorUnit();
    Bytes record = Concat(Hex("78 00 32 00 64 19 00 00 32 2C"), QuarterTexts());
    // Overwrites the first texts in place, at 10, 22, 34 and 46, without moving the others.
    std::copy_n("0.289999999", 11, record.begin() + 10);
    std::copy_n("15000000000", 11, record.begin() + 22);
    // Leading blanks are skipped, an exponent is understood and the trailing semicolons are
    // ignored, so this reads as -150.
    std::copy_n("  -1.5e2;;;", 11, record.begin() + 34);
    // Turns 3.250000000 into abc50000000. Since no number stands at the start, the result is zero;
    // the digits further on are not picked up.
    std::copy_n("abc", 3, record.begin() + 46);
    unit.model->SetRegister(kPage, 0x84, record);
    double bright = -1, temp = -1;
    int32_t type = -1;
    std::array<double, 24> values{};
    EXPECT_EQ(VRDX4C_GetColorSensorFactoryCalibData(unit.handle, &bright, &temp, &type, values.data()), VRDX4_OK);
    EXPECT_EQ(bright, 120.5);
    EXPECT_EQ(temp, 6500.0);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(values[0], 0.289999999);
    EXPECT_EQ(values[1], 15000000000.0);
    EXPECT_EQ(values[2], -150.0);
    EXPECT_EQ(values[3], 0.0);
    for (size_t k = 4; k < 24; ++k) EXPECT_EQ(values[k], k + 0.25) << k;
    EXPECT_EQ(Reads(), (std::vector<std::pair<int32_t, int32_t>>{{0x84, 297}}));

    // In this record the type is a character: '1' gives 0 and '2' gives 1. Anything else gives 2,
    // including the plain number 1.
    const std::pair<uint8_t, int32_t> types[] = {{'1', 0}, {'2', 1}, {'3', 2}, {1, 2}, {0, 2}, {0xFF, 2}};
    for (const auto& [stored, expected] : types) {
        record[8] = stored;
        unit.model->SetRegister(kPage, 0x94, record);
        // Outputs that the caller does not want may be null; the rest are still filled.
        EXPECT_EQ(VRDX4C_GetColorSensorUserCalibData(unit.handle, nullptr, nullptr, &type, nullptr), VRDX4_OK);
        EXPECT_EQ(type, expected) << int(stored);
    }
}

TEST_F(CalibDataTest, CalibDataReadTakesAnyBytesAndLeavesOutputsOnFailure) {
    auto unit = AddMonitorUnit();
    unit.model->SetRegister(kPage, 0x94, Bytes(297, 0xFF));
    double bright = -1, temp = -1;
    int32_t type = -1;
    std::array<double, 24> values;
    values.fill(-1);
    EXPECT_EQ(VRDX4C_GetColorSensorUserCalibData(unit.handle, &bright, &temp, &type, values.data()), VRDX4_OK);
    // Both halves are FF FF, so the whole part 65535 is joined by 65535 hundredths, or 655.35.
    // Hundredths above 99 are added as they come, not refused.
    EXPECT_DOUBLE_EQ(bright, 65535 + 655.35);
    EXPECT_EQ(type, 2);
    for (double v : values) EXPECT_EQ(v, 0.0);
    // A short reply is zero-filled up to the record's length.
    unit.model->SetRegister(kPage, 0x94, Text("x"));
    EXPECT_EQ(VRDX4C_GetColorSensorUserCalibData(unit.handle, &bright, &temp, &type, values.data()), VRDX4_OK);
    // The letter x is byte 0x78, or 120, and becomes the low byte of the whole part; the zeros
    // after it supply the rest.
    EXPECT_EQ(bright, 120 + 0.0);
    EXPECT_EQ(temp, 0.0);

    // The earlier reads filled these, so they are set back to -1 to show that a failed read leaves
    // them alone.
    bright = temp = -1;
    type = -1;
    values.fill(-1);
    unit.model->InjectFault(Fault::TransferError);
    // The single-record call passes the bus error on unchanged; the combined call later in this
    // suite turns it into FAIL.
    EXPECT_EQ(VRDX4C_GetColorSensorUserCalibData(unit.handle, &bright, &temp, &type, values.data()),
              sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(VRDX4C_GetColorSensorFactoryCalibData(-1, &bright, &temp, &type, values.data()), VRDX4_ERR_HANDLE);
    EXPECT_EQ(std::make_tuple(bright, temp, type, values[0], values[23]), std::make_tuple(-1.0, -1.0, -1, -1.0, -1.0));
}

TEST_F(CalibDataTest, TargetBrightAndTempRecord) {
    auto unit = AddMonitorUnit();
    // Here the type is a plain number, 1 for type 0 and 2 for type 1. The character '1', byte 31,
    // is therefore unknown and reads as 2, the reverse of the long record.
    const std::pair<Bytes, int32_t> cases[] = {
        {Hex("78 00 32 00 64 19 00 00 02"), 1},
        {Hex("78 00 32 00 64 19 00 00 01"), 0},
        {Hex("78 00 32 00 64 19 00 00 31"), 2},
        {Hex("78 00 32 00 64 19 00 00 00"), 2},
    };
    for (const auto& [reply, type] : cases) {
        unit.model->SetRegister(kPage, 0x8c, reply);
        unit.model->SetRegister(kPage, 0x9c, reply);
        double bright = -1, temp = -1;
        int32_t calibType = -1;
        EXPECT_EQ(VRDX4C_GetColorSensorFactoryTargetBrightAndTemp(unit.handle, &bright, &temp, &calibType), VRDX4_OK);
        EXPECT_EQ(std::make_tuple(bright, temp, calibType), std::make_tuple(120.5, 6500.0, type));
        calibType = -1;
        EXPECT_EQ(VRDX4C_GetColorSensorUserTargetBrightAndTemp(unit.handle, nullptr, nullptr, &calibType), VRDX4_OK);
        EXPECT_EQ(calibType, type);
    }
    EXPECT_EQ(Reads().front(), std::make_pair(0x8c, 9));
    EXPECT_EQ(Reads().back(), std::make_pair(0x9c, 9));
    // One byte short of the nine, so the type is filled with zero. The first target is 1 and 100
    // hundredths, which makes 2.0: this is how a written 1.999 comes back.
    unit.model->SetRegister(kPage, 0x8c, Hex("01 00 64 00 FF FF FF FF"));
    double bright = -1, temp = -1;
    EXPECT_EQ(VRDX4C_GetColorSensorFactoryTargetBrightAndTemp(unit.handle, &bright, &temp, nullptr), VRDX4_OK);
    EXPECT_DOUBLE_EQ(bright, 2.0);
    EXPECT_DOUBLE_EQ(temp, 65535 + 655.35);

    bright = -1;
    unit.model->InjectFault(Fault::TransferError);
    EXPECT_EQ(VRDX4C_GetColorSensorUserTargetBrightAndTemp(unit.handle, &bright, nullptr, nullptr),
              sim::SimulatedMonitorBus::kErrorTransfer);
    EXPECT_EQ(VRDX4C_GetColorSensorUserTargetBrightAndTemp(-1, &bright, nullptr, nullptr), VRDX4_ERR_HANDLE);
    EXPECT_EQ(bright, -1.0);
}

TEST_F(CalibDataTest, SendCalibDataIsAnEmptyWriteOnBothTransports) {
    auto monitor = AddMonitorUnit();
    auto serial = AddSerialUnit();
    // Without a PIN nothing may be sent. The test mixes the two families of exported names, which
    // must behave alike here.
    EXPECT_EQ(VRDX4C_SendColorSensorCalibData(monitor.handle), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(VRDX4_SendColorSensorCalibData(serial.handle), VRDX4_ERR_NO_CONTROL);
    EXPECT_EQ(VRDX4C_SendColorSensorCalibData(-1), VRDX4_ERR_HANDLE);
    EXPECT_EQ(Fake().log.Size(), 0u);

    HoldControl(monitor);
    EXPECT_EQ(VRDX4_SendColorSensorCalibData(monitor.handle), VRDX4_OK);
    auto wire = Wire();
    ASSERT_EQ(wire.size(), 2u);
    EXPECT_EQ(wire[0].page, kPage);
    EXPECT_EQ(wire[0].code, 0xa0);
    // The PIN alone, high byte first, with no payload after it.
    EXPECT_EQ(wire[0].sent, Hex("12 34"));
    // A second exchange on code 7 follows the write, and the clock records a single wait of 100
    // ms.
    EXPECT_EQ(wire[1].code, 7);
    EXPECT_EQ(Fake().clock.Sleeps(), std::vector<uint32_t>{100});

    HoldControl(serial, 0x0102);
    EXPECT_EQ(VRDX4C_SendColorSensorCalibData(serial.handle), VRDX4_OK);
    // On the serial line the page goes low byte first, then the code, and the PIN 01 02 sits after
    // the 80. The last byte is the low byte of the sum of the eight before it: the sum is 0x237,
    // so 37. There is just one exchange, without a second one to ask for the result.
    EXPECT_EQ(OnlyExchange().sent, Hex("14 FF A0 80 01 02 01 00 37"));

    HoldControl(monitor);
    // The write itself goes through but the unit reports that it did not complete, which the
    // caller sees as FAIL.
    monitor.model->InjectFault(Fault::FailedCompletion);
    EXPECT_EQ(VRDX4_SendColorSensorCalibData(monitor.handle), VRDX4_ERR_FAIL);
}

TEST_F(CalibDataTest, SetCalibDataWritesTheCurrentSetAndCombinesResults) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    const auto values = QuarterValues();
    const CalibReference reference = SampleReference();

    // With both lists null there is nothing to write, so the nonsense targets and type are not
    // even checked and the result is OK.
    EXPECT_EQ(VRDX4_SetColorSensorCalibData(unit.handle, kNaN, -1.0, 7, nullptr, nullptr), VRDX4_OK);
    EXPECT_EQ(Fake().log.Size(), 0u);
    // The factory set is the current one until a test changes that, so its mode gate applies here
    // too.
    EXPECT_EQ(VRDX4_SetColorSensorCalibData(unit.handle, 1.0, 1.0, 0, values.data(), &reference),
              VRDX4_ERR_NOT_AVAILABLE);
    EXPECT_EQ(Fake().log.Size(), 0u);

    SetCachedSensorMode(Dev(unit.handle), 1);
    EXPECT_EQ(VRDX4_SetColorSensorCalibData(unit.handle, 120.5, 6500.0, 1, values.data(), &reference), VRDX4_OK);
    auto writes = Writes();
    ASSERT_EQ(writes.size(), 3u);
    EXPECT_EQ(writes[0], std::make_pair(0x84, Concat(Hex("78 00 32 00 64 19 00 00 32 2C"), QuarterTexts())));
    EXPECT_EQ(writes[1], std::make_pair(0x85, RefTexts()));
    EXPECT_EQ(writes[2], std::make_pair(0x86, CountTexts()));

    // Switches the current set to the user one. Sensor mode goes back to 0 to show that user
    // writes do not need it.
    SetUsesFactoryData(Dev(unit.handle), 0);
    SetCachedSensorMode(Dev(unit.handle), 0);
    const struct {
        const char* name;
        double targetBright;
        int32_t calibType;
        std::vector<int32_t> written;
    } cases[] = {
        {"bad type", 1.0, 5, {0x95, 0x96}},
        {"unholdable brightness", 70000.0, 0, {0x95, 0x96}},
        {"all good", 1.0, 0, {0x94, 0x95, 0x96}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fake().log.Clear();
        EXPECT_EQ(
            VRDX4_SetColorSensorCalibData(unit.handle, c.targetBright, 1.0, c.calibType, values.data(), &reference),
            c.written.size() == 3 ? VRDX4_OK : VRDX4_ERR_FAIL);
        std::vector<int32_t> codes;
        for (const auto& write : Writes()) codes.push_back(write.first);
        EXPECT_EQ(codes, c.written);
    }

    // A failed reference write does not stop the count write; nothing is undone.
    Fake().log.Clear();
    // Limited to this page, code and direction, so the count write on 0x96 is left to succeed.
    unit.model->InjectFault(Fault::FailedCompletion, {kPage, 0x95, Direction::Write});
    // The null list leaves out 0x94, so the two writes expected are the failed 0x95 and the 0x96
    // after it.
    EXPECT_EQ(VRDX4_SetColorSensorCalibData(unit.handle, 1.0, 1.0, 0, nullptr, &reference), VRDX4_ERR_FAIL);
    EXPECT_EQ(Writes().size(), 2u);
    EXPECT_EQ(VRDX4_SetColorSensorCalibData(-1, 1.0, 1.0, 0, values.data(), &reference), VRDX4_ERR_FAIL);
}

TEST_F(CalibDataTest, GetCalibDataReadsTheCurrentSet) {
    auto unit = AddMonitorUnit();
    unit.model->SetRegister(kPage, 0x84, Concat(Hex("78 00 32 00 64 19 00 00 31 2C"), QuarterTexts()));
    // Holds other targets than the long record, 10 and 20 against 120.5 and 6500, so the result
    // tells which of the two registers the header came from.
    unit.model->SetRegister(kPage, 0x8c, Hex("0A 00 00 00 14 00 00 00 02"));
    unit.model->SetRegister(kPage, 0x85, RefTexts());
    unit.model->SetRegister(kPage, 0x86, CountTexts());
    double bright = -1, temp = -1;
    int32_t type = -1;
    std::array<double, 24> values{};
    CalibReference reference{};
    EXPECT_EQ(VRDX4_GetColorSensorCalibData(unit.handle, &bright, &temp, &type, values.data(), &reference), VRDX4_OK);
    EXPECT_EQ(std::make_tuple(bright, temp, type), std::make_tuple(120.5, 6500.0, 0));
    EXPECT_EQ(values, QuarterValues());
    const CalibReference expected = SampleReference();
    for (int e = 0; e < 15; ++e) {
        EXPECT_EQ(reference.refXyzForCalib[e], expected.refXyzForCalib[e]);
        EXPECT_EQ(reference.xyzCountForCalib[e], expected.xyzCountForCalib[e]);
    }
    // When the caller wants the values, the long record supplies the header as well, and the short
    // one is not read.
    EXPECT_EQ(Reads(), (std::vector<std::pair<int32_t, int32_t>>{{0x84, 297}, {0x85, 179}, {0x86, 179}}));

    Fake().log.Clear();
    // Without the values the nine-byte record is enough, which saves reading 297 bytes.
    EXPECT_EQ(VRDX4_GetColorSensorCalibData(unit.handle, &bright, &temp, &type, nullptr, nullptr), VRDX4_OK);
    EXPECT_EQ(std::make_tuple(bright, temp, type), std::make_tuple(10.0, 20.0, 1));
    EXPECT_EQ(Reads(), (std::vector<std::pair<int32_t, int32_t>>{{0x8c, 9}}));

    SetUsesFactoryData(Dev(unit.handle), 0);
    Fake().log.Clear();
    // The header record 0x9c is read even though all three of its outputs are null. The next call
    // asks for values and so reads 0x94 alone.
    EXPECT_EQ(VRDX4_GetColorSensorCalibData(unit.handle, nullptr, nullptr, nullptr, nullptr, &reference), VRDX4_OK);
    EXPECT_EQ(VRDX4_GetColorSensorCalibData(unit.handle, nullptr, nullptr, nullptr, values.data(), nullptr), VRDX4_OK);
    EXPECT_EQ(Reads(), (std::vector<std::pair<int32_t, int32_t>>{{0x9c, 9}, {0x95, 179}, {0x96, 179}, {0x94, 297}}));
}

TEST_F(CalibDataTest, GetCalibDataRunsEveryReadAndResetsTheHeaderOnFailure) {
    auto unit = AddMonitorUnit();
    double bright = -1, temp = -1;
    int32_t type = -1;
    std::array<double, 24> values;
    values.fill(-1);
    CalibReference reference{};
    // Two of the three reads fail, yet the third must still be made.
    unit.model->InjectFault(Fault::TransferError, {kPage, 0x84, Direction::Read});
    unit.model->InjectFault(Fault::TransferError, {kPage, 0x85, Direction::Read});
    EXPECT_EQ(VRDX4_GetColorSensorCalibData(unit.handle, &bright, &temp, &type, values.data(), &reference),
              VRDX4_ERR_FAIL);
    // Unlike the single-record call, this one resets the header outputs on failure, to 0, 0 and
    // the unknown type 2. The value list keeps what the caller had in it.
    EXPECT_EQ(std::make_tuple(bright, temp, type), std::make_tuple(0.0, 0.0, 2));
    EXPECT_EQ(values[0], -1.0);
    EXPECT_EQ(Reads().size(), 3u);
    EXPECT_EQ(Reads().back(), std::make_pair(0x86, 179));

    bright = -1;
    // A handle that names nothing also ends as FAIL, not as the handle error, and resets the
    // header too.
    EXPECT_EQ(VRDX4_GetColorSensorCalibData(-1, &bright, nullptr, nullptr, nullptr, &reference), VRDX4_ERR_FAIL);
    EXPECT_EQ(bright, 0.0);
    EXPECT_EQ(VRDX4_GetColorSensorCalibData(unit.handle, nullptr, nullptr, nullptr, nullptr, nullptr), VRDX4_OK);
}

TEST_F(CalibDataTest, ExportedCallsSendNothingWhileTheBusyFlagStaysClaimed) {
    auto unit = AddMonitorUnit();
    HoldControl(unit);
    Registry().LookupDevice(unit.handle)->busy.TryClaim();
    double bright = -1;
    EXPECT_EQ(VRDX4_SetColorSensorCalibData(unit.handle, 1.0, 1.0, 0, QuarterValues().data(), nullptr), VRDX4_ERR_BUSY);
    EXPECT_EQ(VRDX4_GetColorSensorCalibData(unit.handle, &bright, nullptr, nullptr, nullptr, nullptr), VRDX4_ERR_BUSY);
    EXPECT_EQ(VRDX4_SendColorSensorCalibData(unit.handle), VRDX4_ERR_BUSY);
    EXPECT_EQ(bright, -1.0);
    EXPECT_EQ(Fake().log.Size(), 0u);
    EXPECT_EQ(Fake().clock.CountOf(200), 3u * 300u);
}

}  // namespace
}  // namespace vrdx4::test
