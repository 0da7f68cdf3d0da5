#include <cmath>
#include <random>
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

TEST(DecimalText, FormatsElevenCharactersWithAsManyDecimalsAsFit) {
    const std::pair<double, const char*> cases[] = {
        {1.0, "1.000000000"},           {6500.0, "6500.000000"},        {123.456, "123.4560000"},
        {-0.5, "-0.50000000"},          {-0.0, "-0.00000000"},          {99999999999.0, "99999999999"},
        {-9999999999.0, "-9999999999"}, {1e9, "1000000000."},           {-123456789.0, "-123456789."},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Text(value), text) << value;
}

TEST(DecimalText, RoundsToTheNearestTextThatFits) {
    const std::pair<double, const char*> cases[] = {
        {0.29, "0.290000000"},          {5.8, "5.800000000"},           {9.9999999996, "10.00000000"},
        {99.99999999996, "100.0000000"}, {-0.29, "-0.29000000"},        {-9.99999999996, "-10.0000000"},
        {1234567890.6, "1234567891."},  {9999999999.6, "10000000000"},  {-999999999.6, "-1000000000"},
        {0.0000000001, "0.000000000"},  {0.0000000006, "0.000000001"},  {-0.0000000001, "-0.00000000"},
        {99999999999.4, "99999999999"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(Text(value), text) << value;
}

TEST(DecimalText, RejectsValuesItCannotHold) {
    for (double value : {1e11, 150000000000.0, -1e10, 1e300, -1e300, double(NAN), double(INFINITY),
                         -double(INFINITY), 99999999999.5, -9999999999.6}) {
        EXPECT_EQ(Text(value), "rejected") << value;
    }
}

// Texts of the form the formatter writes: a sign or none, 1 to 11 characters before the point
// (the sign counted), then the point and the decimals that fill 11 characters.
std::string CanonicalText(std::mt19937_64& random) {
    const bool negative = random() % 2 == 0;
    const size_t room = kDecimalTextSize - (negative ? 1 : 0);
    const size_t integerDigits = 1 + random() % room;
    std::string text = negative ? "-" : "";
    for (size_t i = 0; i < integerDigits; ++i) text += static_cast<char>('0' + (i == 0 && integerDigits > 1 ? 1 + random() % 9 : random() % 10));
    if (integerDigits < room) text += '.';
    while (text.size() < kDecimalTextSize) text += static_cast<char>('0' + random() % 10);
    return text;
}

TEST(DecimalText, EveryTextItWritesIsWrittenBackUnchanged) {
    std::mt19937_64 random(20240318);
    for (int i = 0; i < 100000; ++i) {
        const std::string text = CanonicalText(random);
        ASSERT_EQ(Text(Parse(text)), text);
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
