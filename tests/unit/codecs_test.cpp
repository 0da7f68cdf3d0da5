/*
 * Pins the number codecs in both directions: doubles to and from decimal text eleven characters
 * wide, and doubles to and from a pair of 16-bit integer and hundredths values. Two small helpers
 * turn results and fields into plain strings and doubles, so the cases can sit in tables. No
 * device or shared state is involved.
 */
#include <cmath>
#include <string>

#include "commands/codecs.h"
#include "device_test.h"

namespace vrdx4::test {
namespace {

// An empty result becomes the word "rejected", so tables of accepted and refused values can
// compare plain strings.
std::string Text(double value) {
    const auto text = FormatDecimalText(value);
    return text ? std::string(text->begin(), text->end()) : "rejected";
}

double Parse(const std::string& field) {
    return ParseNumberField(std::span(reinterpret_cast<const uint8_t*>(field.data()), field.size()));
}

// The width covers sign, digits and point together. 0.29 is stored slightly below 0.29, so cutting
// gives 0.289999999 where rounding would give 0.290000000. With eleven integer digits the point
// itself falls off.
TEST(DecimalText, FormatsElevenCharactersCutWithoutRounding) {
    const std::pair<double, const char*> cases[] = {
        {1.0, "1.000000000"},           {6500.0, "6500.000000"},        {123.456, "123.4560000"},
        {-0.5, "-0.50000000"},          {0.29, "0.289999999"},          {0.0000000001, "0.000000000"},
        {99999999999.5, "99999999999"}, {-9999999999.0, "-9999999999"}, {1e9, "1000000000."},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Text(value), text) << value;
}

// 1e11 needs twelve digits, and -1e10 needs a sign plus eleven, so neither integer part fits.
TEST(DecimalText, RejectsValuesItCannotHold) {
    for (double value :
         {1e11, 150000000000.0, -1e10, 1e300, -1e300, double(NAN), double(INFINITY), -double(INFINITY)}) {
        EXPECT_EQ(Text(value), "rejected") << value;
    }
}

// Parsing stops at the first character that cannot continue the number, and a field without digits
// gives 0. Only eleven characters count, so 12345678901234 reads as 12345678901.
TEST(DecimalText, ParsesLikeADecimalConversion) {
    const std::pair<const char*, double> cases[] = {
        {"1.000000000", 1.0},
        {"  -12.5e2xx", -1250.0},
        {"+3.", 3.0},
        {".5", 0.5},
        {"7e", 7.0},
        {"7e+", 7.0},
        {"2E-1", 0.2},
        {"abc", 0.0},
        {"", 0.0},
        {"   ", 0.0},
        {"-", 0.0},
        {".", 0.0},
        {"1,5", 1.0},
        {"\t\n42", 42.0},
        {"inf", 0.0},
        {"nan", 0.0},
        {"0x1p3", 0.0},
        {"12345678901234", 12345678901.0},
        {"- 5", 0.0},
        {"+.5E+1", 5.0},
        {"\v\f-0.25", -0.25},
        {"1e-310", 1e-310},
        {"00012.50", 12.5},
        {"5.5.5", 5.5},
        {"1e5e5", 1e5},
        {"-.e1", 0.0},
    };
    for (const auto& [field, value] : cases) EXPECT_DOUBLE_EQ(Parse(field), value) << field;
    EXPECT_TRUE(std::isinf(Parse("9e99999999")));
    EXPECT_EQ(Parse("1e-99999999"), 0.0);
    const uint8_t high[] = {0x80, 0xff, '1', 0xc3};
    EXPECT_EQ(ParseNumberField(high), 0.0);
    const uint8_t stopsAtNul[] = {'1', '2', 0, '3'};
    EXPECT_EQ(ParseNumberField(stopsAtNul), 12.0);
}

// Offset 25 leaves one byte, which still parses; offset 26 equals the record's size and gives 0.
TEST(DecimalText, FieldsAreFoundByOffsetAndNeverReadPastTheRecord) {
    const std::string record = "0.500000000,xx-2.0000000,7";
    const auto bytes = std::span(reinterpret_cast<const uint8_t*>(record.data()), record.size());
    EXPECT_EQ(ParseDecimalText(bytes, 0), 0.5);
    EXPECT_EQ(ParseDecimalText(bytes, 14), -2.0);
    EXPECT_EQ(ParseDecimalText(bytes, 25), 7.0);
    EXPECT_EQ(ParseDecimalText(bytes, 26), 0.0);
}

// Rounded hundredths are not carried into the integer: 1.999 becomes 1 and 100.
TEST(IntegerHundredths, EncodesFloorAndRoundedHundredths) {
    const std::tuple<double, uint16_t, uint16_t> cases[] = {
        {120.5, 120, 50}, {6500.0, 6500, 0}, {0.29, 0, 29},         {1.999, 1, 100},
        {0.126, 0, 13},   {0.004, 0, 0},     {65535.99, 65535, 99},
    };
    for (const auto& [value, integer, hundredths] : cases) {
        const auto encoded = EncodeIntegerHundredths(value);
        ASSERT_TRUE(encoded) << value;
        EXPECT_EQ(encoded->integer, integer) << value;
        EXPECT_EQ(encoded->hundredths, hundredths) << value;
    }
    for (double value : {-0.01, 65535.995, 65536.0, double(NAN), double(INFINITY)})
        EXPECT_FALSE(EncodeIntegerHundredths(value)) << value;
}

TEST(IntegerHundredths, ReadsBackTheIntegerPlusHundredths) {
    std::array<uint8_t, 4> bytes{};
    PutIntegerHundredths(bytes, 0, {12, 34});
    EXPECT_EQ(Bytes(bytes.begin(), bytes.end()), Hex("0C 00 22 00"));
    EXPECT_DOUBLE_EQ(GetIntegerHundredths(bytes, 0), 12.34);
    // An uncarried 100 still reads back correctly, as 1 + 100/100 = 2.
    PutIntegerHundredths(bytes, 0, {1, 100});
    EXPECT_DOUBLE_EQ(GetIntegerHundredths(bytes, 0), 2.0);
}

}  // namespace
}  // namespace vrdx4::test
