// The data-set file: its JSON round trip, its validation, and the comparison at each record's precision.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>

#include "context.h"
#include "dataset_compare.h"
#include "dataset_file.h"
#include "dataset_limits.h"

namespace vrdx4ctl::dataset {
namespace {

// Both sets get the same values, apart from the data index, so a test can change one item and know
// that nothing else differs. The tests below rely on some of these numbers, such as 4.5 at point
// value 4 and 15 at correction value 12.
DatasetFile Sample() {
    DatasetFile file;
    file.unit = {"Vardo Orbit Probe Mk-II", "VRD00001", "0001.0009"};
    file.takenAt = "2024-05-01T12:00:00Z";
    for (DataSet* set : {&file.factory, &file.user}) {
        set->correctionDataIndex = 2;
        const std::string text = "sample set";
        std::copy(text.begin(), text.end(), set->description.begin());
        set->correctionDay = {2024, 3, 18};
        set->targetBrightness = 120.5;
        set->targetTemperature = 6500.0;
        set->calibType = 1;
        // Starts at -0.01, so negative values make the round trip too.
        for (size_t i = 0; i < set->calibValues.size(); ++i) set->calibValues[i] = 0.001 * i - 0.01;
        for (size_t i = 0; i < 15; ++i) set->refXyzForCalib[i] = 10.0 * i, set->xyzCountForCalib[i] = 100.5 * i;
        for (size_t i = 0; i < 54; ++i) set->correctionValues[i] = 1.25 * i;
        for (size_t i = 0; i < 9; ++i) set->pointValuesWithXyz[i] = set->pointValuesWithRgb[i] = i + 0.5;
        for (size_t i = 0; i < 27; ++i) set->refXyzForCorrection[i] = 2.0 * i, set->rgbForCorrection[i] = 3.0 * i;
        set->gamma = 2.2;
        set->threshold = 12.34;
    }
    // Only the factory set has a data index; the user set must leave it empty, and a file that
    // gives it one is refused.
    file.factory.dataIndex = 1;
    return file;
}

std::string SampleText() { return ToJson(Sample()).dump(2); }

// The message of the CommandError that parsing text throws, with its exit status checked.
std::string ParseError(const std::string& text) {
    // An exception of another type is not caught here and fails the calling test. If nothing is
    // thrown, the failure is recorded and the empty result makes the caller's search for a message
    // fail as well.
    try {
        ParseDatasetFile(text, "test.json");
    } catch (const CommandError& error) {
        EXPECT_EQ(error.status(), kExitUsage);
        return error.what();
    }
    ADD_FAILURE() << "the file was accepted";
    return {};
}

// Starts from a valid file each time, so the edit is the only reason for a refusal.
std::string Edited(const std::function<void(nlohmann::json&)>& edit) {
    auto document = nlohmann::json::parse(SampleText());
    edit(document);
    return document.dump();
}

TEST(DatasetFile, RoundTripKeepsEveryItem) {
    const DatasetFile parsed = ParseDatasetFile(SampleText(), "test.json");
    const DatasetFile sample = Sample();
    EXPECT_EQ(parsed.unit.serial, "VRD00001");
    EXPECT_EQ(parsed.takenAt, sample.takenAt);
    EXPECT_EQ(parsed.factory.dataIndex, 1);
    EXPECT_FALSE(parsed.user.dataIndex.has_value());
    EXPECT_EQ(parsed.user.description, sample.user.description);
    // These array checks ask for identical doubles, which works because the JSON library writes
    // enough digits to read the same double back. Compare, further down, is looser: it judges at
    // the precision of each record.
    EXPECT_EQ(parsed.user.correctionValues, sample.user.correctionValues);
    EXPECT_EQ(parsed.user.pointValuesWithXyz, sample.user.pointValuesWithXyz);
    EXPECT_DOUBLE_EQ(parsed.factory.threshold, 12.34);
    EXPECT_TRUE(Compare(SetKind::kFactory, parsed.factory, sample.factory).empty());
    EXPECT_TRUE(Compare(SetKind::kUser, parsed.user, sample.user).empty());
}

TEST(DatasetFile, HeaderNamesFormatAndVersion) {
    const auto document = ToJson(Sample());
    EXPECT_EQ(document["format"], "vrdx4-dataset");
    EXPECT_EQ(document["version"], 1);
    EXPECT_EQ(document["unit"]["firmware"], "0001.0009");
}

TEST(DatasetFile, DescriptionThatIsNotTextTravelsAsHex) {
    DatasetFile sample = Sample();
    // The byte 0xff never occurs in UTF-8, so these bytes cannot be a JSON string. The 16 bytes
    // become 32 hex digits under a key of their own, and reading must give the same bytes back.
    sample.user.description.fill(0xff);
    const auto document = ToJson(sample);
    EXPECT_FALSE(document["user"].contains("description"));
    EXPECT_EQ(document["user"]["descriptionHex"], std::string(32, 'f'));
    EXPECT_EQ(ParseDatasetFile(document.dump(), "test.json").user.description, sample.user.description);
}

TEST(DatasetFile, DifferingPointValuesAreKeptBoth) {
    DatasetFile sample = Sample();
    // Both lists hold 4.5 here in the sample. With one changed, neither list may stand in for the
    // other on writing or reading.
    sample.user.pointValuesWithXyz[4] = 99.0;
    const DatasetFile parsed = ParseDatasetFile(ToJson(sample).dump(), "test.json");
    EXPECT_EQ(parsed.user.pointValuesWithXyz[4], 99.0);
    EXPECT_EQ(parsed.user.pointValuesWithRgb[4], 4.5);
}

TEST(DatasetFile, TruncatedFileIsRefused) {
    const std::string text = SampleText();
    // Half of the text lacks at least the closing brace of the outer object, so it can never
    // parse.
    EXPECT_NE(ParseError(text.substr(0, text.size() / 2)).find("not valid JSON"), std::string::npos);
    EXPECT_NE(ParseError("").find("not valid JSON"), std::string::npos);
}

TEST(DatasetFile, OtherFormatOrVersionIsRefused) {
    EXPECT_NE(ParseError(Edited([](auto& d) { d["version"] = 2; })).find("format version 2"), std::string::npos);
    EXPECT_NE(ParseError(Edited([](auto& d) { d.erase("version"); })).find("format version"), std::string::npos);
    EXPECT_NE(ParseError(Edited([](auto& d) { d["format"] = "other"; })).find("not a data-set file"),
              std::string::npos);
    // This is valid JSON, so it has to get past the syntax check and be refused for not being an
    // object with the right header.
    EXPECT_NE(ParseError("[1, 2]").find("not a data-set file"), std::string::npos);
}

TEST(DatasetFile, OutOfRangeValuesAreRefused) {
    // The message must name the path of the edited item, so a refusal for some other reason does
    // not pass.
    const auto refused = [](const std::function<void(nlohmann::json&)>& edit, const std::string& item) {
        const std::string message = ParseError(Edited(edit));
        EXPECT_NE(message.find(item), std::string::npos) << message;
    };
    // One step past the limit: the tenths record holds 6553.5 but not 6553.6.
    refused([](auto& d) { d["user"]["gamma"] = 6553.6; }, "user.gamma is 6553.6");
    refused([](auto& d) { d["user"]["threshold"] = -0.01; }, "user.threshold");
    refused([](auto& d) { d["factory"]["calibration"]["targetBrightness"] = 65536.0; },
            "factory.calibration.targetBrightness");
    // A decimal text has 11 characters, and 1e11 needs 12 digits. In the next case -1e10 has 11
    // digits and the sign, again 12.
    refused([](auto& d) { d["user"]["correctionValues"][7] = 1e11; }, "user.correctionValues[7]");
    refused([](auto& d) { d["user"]["correctionPoints"]["rgb"][0] = -1e10; }, "user.correctionPoints.rgb[0]");
    refused([](auto& d) { d["factory"]["dataIndex"] = 3; }, "factory.dataIndex is 3");
    refused([](auto& d) { d["user"]["correctionDataIndex"] = 4; }, "user.correctionDataIndex");
    refused([](auto& d) { d["user"]["correctionDay"]["year"] = 3001; }, "user.correctionDay.year");
    refused([](auto& d) { d["user"]["correctionDay"]["month"] = 13; }, "user.correctionDay.month");
    refused([](auto& d) { d["user"]["calibration"]["type"] = 3; }, "user.calibration.type");
    // The description field has 16 bytes, so 17 is the shortest text that is too long.
    refused([](auto& d) { d["user"]["description"] = std::string(17, 'x'); }, "user.description has 17 bytes");
    // Refused for its key, not its value: an item that the user set does not have is an error and
    // is not skipped.
    refused([](auto& d) { d["user"]["dataIndex"] = 0; }, "user.dataIndex is not an item");
}

TEST(DatasetFile, WrongTypesAreRefused) {
    EXPECT_NE(ParseError(Edited([](auto& d) { d["user"]["gamma"] = "2.2"; })).find("user.gamma must be a number"),
              std::string::npos);
    EXPECT_NE(ParseError(Edited([](auto& d) {
                  // 1.5 is a number, but an index must not be rounded or cut to fit.
                  d["user"]["correctionDataIndex"] = 1.5;
              })).find("user.correctionDataIndex must be a whole number"),
              std::string::npos);
    EXPECT_NE(ParseError(Edited([](auto& d) {
                  // Leaves 53 values; a short list is refused rather than filled up.
                  d["user"]["correctionValues"].erase(0);
              })).find("user.correctionValues must be a list of 54 numbers"),
              std::string::npos);
}

TEST(DatasetFile, MissingItemIsRefused) {
    EXPECT_NE(ParseError(Edited([](auto& d) { d["user"].erase("threshold"); })).find("user.threshold is missing"),
              std::string::npos);
    EXPECT_NE(ParseError(Edited([](auto& d) { d.erase("factory"); })).find("factory is missing"), std::string::npos);
    EXPECT_NE(ParseError(Edited([](auto& d) {
                  d["factory"]["calibrationReference"].erase("xyzCounts");
              })).find("factory.calibrationReference.xyzCounts is missing"),
              std::string::npos);
}

TEST(DatasetFile, EveryProblemIsListed) {
    const std::string message = ParseError(Edited([](auto& d) {
        // One value out of range and one item missing, in different sets: the parser has to
        // collect problems across the whole file instead of stopping at the first.
        d["user"]["gamma"] = -1;
        d["factory"].erase("description");
    }));
    EXPECT_NE(message.find("user.gamma"), std::string::npos);
    EXPECT_NE(message.find("factory.description"), std::string::npos);
}

// Equal exactly when the record keeps both alike; a value the record cannot hold equals nothing.
// The first two rows hold only with a decimal text that rounds to its 11 characters.
TEST(DatasetLimits, EqualAtTheRecordsPrecision) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // For decimal text, 5.799999999 fills exactly 11 characters and stays distinct from 5.8, while
    // 5.8000000001 needs 12 and rounds to 5.8. 15000000000.4 loses its fraction for the same
    // reason. 1e11 and NaN cannot be held, so they do not even equal themselves.
    const struct {
        RecordEncoding encoding;
        double a;
        double b;
        bool equal;
    } cases[] = {
        {RecordEncoding::kDecimalText, 5.8, 5.799999999, false},
        {RecordEncoding::kDecimalText, 5.8, 5.8000000001, true},
        {RecordEncoding::kDecimalText, 6500.0, 6500.000000, true},
        {RecordEncoding::kDecimalText, 6500.0, 6500.00001, false},
        {RecordEncoding::kDecimalText, -0.5, -0.50000000, true},
        {RecordEncoding::kDecimalText, 1.0, 1.01, false},
        {RecordEncoding::kDecimalText, 15000000000.4, 15000000000.0, true},
        {RecordEncoding::kDecimalText, 1e11, 1e11, false},
        {RecordEncoding::kDecimalText, nan, nan, false},
        {RecordEncoding::kHundredths, 1.999, 2.0, true},
        {RecordEncoding::kHundredths, 1.98, 1.99, false},
        {RecordEncoding::kHundredths, 12.34, 12.344, true},
        {RecordEncoding::kHundredths, 65535.99, 65535.99, true},
        {RecordEncoding::kHundredths, 65536.0, 65536.0, false},
        {RecordEncoding::kHundredths, -0.01, -0.01, false},
        {RecordEncoding::kTenths, 2.2, 2.2000001, true},
        {RecordEncoding::kTenths, 2.2, 2.24, true},
        {RecordEncoding::kTenths, 2.2, 2.3, false},
        {RecordEncoding::kTenths, 6553.55, 6553.55, false},
    };
    // In the fixed-point rows, 1.999 rounds to 200 hundredths like 2.0, and 2.24 rounds to 22
    // tenths like 2.2. 65536.0, 6553.55 and the negative value are out of range, so identical
    // inputs still compare unequal.
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.encoding) << ": " << c.a << " and " << c.b);
        EXPECT_EQ(RecordEqual(c.encoding, c.a, c.b), c.equal);
        // Swapping the operands must not change the answer.
        EXPECT_EQ(RecordEqual(c.encoding, c.b, c.a), c.equal);
    }
}

TEST(DatasetLimits, RecordHoldsWhatItsEncoderTakes) {
    EXPECT_TRUE(RecordHolds(RecordEncoding::kTenths, 6553.5));
    EXPECT_FALSE(RecordHolds(RecordEncoding::kTenths, -0.1));
    EXPECT_TRUE(RecordHolds(RecordEncoding::kHundredths, 0.0));
    EXPECT_FALSE(RecordHolds(RecordEncoding::kHundredths, 65536.0));
    // The longest negative whole number that fits: a sign and ten digits make 11 characters.
    EXPECT_TRUE(RecordHolds(RecordEncoding::kDecimalText, -9999999999.0));
    EXPECT_FALSE(RecordHolds(RecordEncoding::kDecimalText, std::numeric_limits<double>::infinity()));
}

TEST(DatasetCompare, NamesEachDifferingValue) {
    DataSet unit = Sample().user, file = Sample().user;
    unit.correctionValues[12] = 99.0;
    unit.gamma = 1.8;
    const auto differences = Compare(SetKind::kUser, unit, file);
    ASSERT_EQ(differences.size(), 2u);
    // The differences come in a fixed order, with the correction values ahead of gamma.
    EXPECT_EQ(differences[0].item, "user correction values[12]");
    EXPECT_EQ(differences[1].item, "user gamma");
    // The file's value is 1.25 * 12 = 15. The 43 characters end after its first digit, so the rest
    // of the text is not checked.
    EXPECT_EQ(DifferencesText(differences).substr(0, 43), "user correction values[12]: unit 99, file 1");
}

TEST(DatasetCompare, ValueTheRecordCannotHoldIsADifference) {
    DataSet unit = Sample().user;
    unit.gamma = 7000.0;
    // The set is compared with itself, so the one difference can only come from 7000 being more
    // than the gamma record holds.
    const auto differences = Compare(SetKind::kUser, unit, unit);
    ASSERT_EQ(differences.size(), 1u);
    EXPECT_EQ(differences[0].item, "user gamma");
    // The calibration comparison leaves gamma out, so the bad gamma does not show. Below, 1e12 is
    // too large for any of the three encodings and gives exactly one difference.
    EXPECT_TRUE(CompareCalibrationData(SetKind::kUser, unit, unit).empty());
    unit.calibValues[3] = 1e12;
    EXPECT_EQ(CompareCalibrationData(SetKind::kUser, unit, unit).size(), 1u);
}

}  // namespace
}  // namespace vrdx4ctl::dataset
