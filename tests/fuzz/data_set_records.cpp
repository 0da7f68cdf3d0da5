// Every record of the colour data sets as the unit sends it: calibration data, the calibration
// text records, correction values (whole from a sensor unit, in three pieces from a TQ580 device),
// correction points, gamma, description, correction day, the current and maker calibration data.
// Each number is the C library's reading of the text at its place; a failed read leaves the
// caller's buffers as they were.
// Input: the device byte (support/fuzzed_device.h), an operation byte (bit 7: the user set), then
// the device's answers.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <span>
#include <vector>

#include "VRDX4.h"
#include "commands/calib_data.h"
#include "commands/command_table.h"
#include "commands/correction_points.h"
#include "commands/correction_values.h"
#include "commands/current_calib_data.h"
#include "commands/data_set_selection.h"
#include "fuzz_check.h"
#include "fuzzed_device.h"
#include "reference.h"

using namespace vrdx4;
using namespace vrdx4::fuzz;

namespace {

// Marks a double nobody wrote. NaN compares unequal even to itself, so it must be tested with
// isnan, never with ==.
constexpr double kUntouched = std::numeric_limits<double>::quiet_NaN();
// Lies outside the 0 to 2 that a type can take, so a write of any type shows.
constexpr int32_t kUntouchedInt = 0x5A5A5A5A;
using Reply = std::span<const uint8_t>;

// True for an empty span as well.
bool AllUntouched(std::span<const double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isnan(v); });
}

// Passes the rest of the record from the offset, not just one text, so the end of the number is
// left to the reference reading.
double TextAt(Reply record, size_t offset) { return ReferenceDecimal(record.subspan(offset)); }

// '1' gives 0 and '2' gives 1; any other byte, printable or not, gives 2.
int32_t TypeOfCharacter(uint8_t c) { return c == '1' ? 0 : c == '2' ? 1 : 2; }

// The correction values record: component 0 of every triple (the two blocks alternating), then
// component 1, then component 2; 12 bytes a text.
size_t CorrectionTextOffset(size_t element) {
    // Element 31 is component 1 of triple 1 in the second block: 12 * (18 * 1 + 2 * 1 + 1) = 252.
    // The last, element 53, starts at 12 * (36 + 16 + 1) = 636.
    return 12 * (18 * (element % 3) + 2 * (element % 27 / 3) + element / 27);
}

// Keeps the device run by reference, so it must not outlive the run it was made from. Read looks
// up replies on the colour data page alone.
struct Context {
    const FuzzedDevice& made;
    DataSet set;
    CVRDX4Control* device() const { return made.device.get(); }
    Reply Read(uint8_t code) const { return FirstReadPayload(made, kPageColourData, code, true); }
};

// Checks brightness, temperature, type and 24 numbers as a single unit: a failed call may not have
// written even one of them.
void CheckCalibData(const Context& c) {
    std::array<double, 24> values;
    values.fill(kUntouched);
    double bright = kUntouched;
    double temp = kUntouched;
    int32_t type = kUntouchedInt;
    if (GetCalibData(c.device(), c.set, &bright, &temp, &type, values.data()) != VRDX4_OK) {
        FUZZ_CHECK(AllUntouched(values) && std::isnan(bright) && std::isnan(temp) && type == kUntouchedInt);
        return;
    }
    const Reply record = c.Read(CodeFor(kCalibDataCodes, c.set));
    // The 24th text starts at 10 + 12 * 23 = 286 and takes 11 bytes, which makes 297.
    FUZZ_CHECK(record.size() >= 297);
    FUZZ_CHECK(bright == ReferenceHundredths(record) && temp == ReferenceHundredths(record.subspan(4)));
    FUZZ_CHECK(type == TypeOfCharacter(record[8]));
    for (size_t k = 0; k < values.size(); ++k) FUZZ_CHECK(SameNumber(values[k], TextAt(record, 10 + 12 * k)));
}

// Texts 0 to 2 hold elements 12 to 14, texts 3 to 14 elements 0 to 11.
void CheckCalibText(const Context& c, bool counts) {
    CalibReference reference;
    std::fill_n(&reference.refXyzForCalib[0], 30, kUntouched);
    const int32_t result =
        counts ? GetCalibXyzCount(c.device(), c.set, &reference) : GetCalibRefXyz(c.device(), c.set, &reference);
    const std::span<double> chosen(counts ? reference.xyzCountForCalib : reference.refXyzForCalib);
    const std::span<double> other(counts ? reference.refXyzForCalib : reference.xyzCountForCalib);
    // Checked before the result is looked at, because the array that was not asked for must stay
    // untouched on success and failure alike.
    FUZZ_CHECK(AllUntouched(other));
    if (result != VRDX4_OK) {
        FUZZ_CHECK(AllUntouched(chosen));
        return;
    }
    const Reply record = c.Read(CodeFor(counts ? kCalibXyzCountCodes : kCalibRefXyzCodes, c.set));
    // Fifteen texts 12 bytes apart, the last without a separator: 12 * 14 + 11 = 179.
    FUZZ_CHECK(record.size() >= 179);
    for (size_t text = 0; text < 15; ++text) {
        // The rotation puts text 0 at element 12 and text 2 at 14; text 3 wraps to (3 + 12) % 15 =
        // 0 and text 14 ends at 11.
        FUZZ_CHECK(SameNumber(chosen[(text + 12) % 15], TextAt(record, 12 * text)));
    }
}

// A sensor unit's reply is compared directly as one record. For other devices the record is first
// rebuilt from the logged piece reads, and then the same offsets apply. With current set, the data
// set plays no part.
void CheckCorrectionValues(const Context& c, bool current) {
    std::array<double, 54> values;
    values.fill(kUntouched);
    const int32_t result = current ? GetColorSensorCurrentCorrecttionData(c.device(), values.data())
                                   : GetCorrectionValues(c.device(), c.set, values.data());
    if (c.made.sensorUnit) {
        if (result != VRDX4_OK) {
            FUZZ_CHECK(AllUntouched(values));
            return;
        }
        const Reply record = c.Read(current ? kCodeCurrentCorrectionWhole : CodeFor(kCorrectionValuesCodes, c.set));
        // 54 texts: 12 * 53 + 11 = 647.
        FUZZ_CHECK(record.size() >= 647);
        for (size_t e = 0; e < values.size(); ++e)
            FUZZ_CHECK(SameNumber(values[e], TextAt(record, CorrectionTextOffset(e))));
        return;
    }
    // In pieces: the three pieces joined by commas read as the whole record would.
    if (result != VRDX4_OK) return;  // pieces read before a failure stay in the array
    const uint8_t code = current ? kCodeCurrentCorrectionPieces : CodeFor(kCorrectionPiecesCodes, c.set);
    std::vector<uint8_t> whole;
    // Relies on the log being in the order of the exchanges, since the pieces are joined as they
    // are met.
    for (const Exchange& exchange : Fuzzed().Log()) {
        if (exchange.kind != Exchange::kMonitorRead || exchange.page != kPageColourData || exchange.code != code)
            continue;
        // Two prefix bytes come before the payload on the monitor channel. A piece holds 18 texts,
        // one component of all 18 triples: 12 * 17 + 11 = 215.
        FUZZ_CHECK(exchange.received.size() == 2 + 215);
        // Stands in for the separator between pieces, so the second piece starts at 216 = 12 * 18,
        // where the whole record has component 1.
        if (!whole.empty()) whole.push_back(',');
        whole.insert(whole.end(), exchange.received.begin() + 2, exchange.received.end());
    }
    // Proves that exactly three pieces were read: 3 * 215 + 2 commas = 647, while two would give
    // 431.
    FUZZ_CHECK(whole.size() == 647);
    for (size_t e = 0; e < values.size(); ++e)
        FUZZ_CHECK(SameNumber(values[e], TextAt(whole, CorrectionTextOffset(e))));
}

// Nine points, each a point value and its triple.
void CheckCorrectionPoints(const Context& c, bool rgb) {
    // Checks the RGB or the reference XYZ form; the two share one record layout and differ in the
    // reply code and in the array that is filled.
    std::array<double, 9> points;
    points.fill(kUntouched);
    CorrectionReference reference;
    std::fill_n(&reference.refXyzForCorrection[0], 54, kUntouched);
    const int32_t result = rgb ? GetCorrectionRgb(c.device(), c.set, points.data(), &reference)
                               : GetCorrectionRefXyz(c.device(), c.set, points.data(), &reference);
    const std::span<double> chosen(rgb ? reference.rgbForCorrection : reference.refXyzForCorrection);
    // The array of the other form must stay untouched whatever the result.
    FUZZ_CHECK(AllUntouched(rgb ? reference.refXyzForCorrection : reference.rgbForCorrection));
    if (result != VRDX4_OK) {
        FUZZ_CHECK(AllUntouched(points) && AllUntouched(chosen));
        return;
    }
    const Reply record = c.Read(CodeFor(rgb ? kCorrectionRgbCodes : kCorrectionRefXyzCodes, c.set));
    // The last point starts at 48 * 8 = 384, its third component at 420, and 11 more bytes make
    // 431.
    FUZZ_CHECK(record.size() >= 431);
    for (size_t p = 0; p < 9; ++p) {
        FUZZ_CHECK(SameNumber(points[p], TextAt(record, 48 * p)));
        // Point 2 has its value at 96 and its triple at 108, 120 and 132, which go to elements 6
        // to 8.
        for (size_t i = 0; i < 3; ++i) FUZZ_CHECK(SameNumber(chosen[3 * p + i], TextAt(record, 48 * p + 12 * (1 + i))));
    }
}

void CheckGamma(const Context& c) {
    double gamma = kUntouched;
    if (GetCorrectionGamma(c.device(), c.set, &gamma) != VRDX4_OK) {
        // Unlike the other getters checked here, a failed gamma read sets the output to 0.0
        // instead of leaving it alone.
        FUZZ_CHECK(gamma == 0.0);
        return;
    }
    const Reply record = c.Read(CodeFor(kCorrectionGammaCodes, c.set));
    // Tenths in 16 bits, low byte first: bytes 22 and 0 give 2.2. The comparison is exact, so the
    // getter must also multiply by 0.1; dividing by 10 can differ in the last bit.
    FUZZ_CHECK(record.size() >= 2 && gamma == (record[0] | record[1] << 8) * 0.1);
}

void CheckDescription(const Context& c) {
    // Larger than the 17 bytes the getter may write, so the last 7 act as a guard against an
    // overrun.
    std::array<char, 24> description;
    description.fill('\x5A');
    const int32_t result = GetDataDesc(c.device(), c.set, description.data());
    FUZZ_CHECK(std::all_of(description.begin() + 17, description.end(), [](char ch) { return ch == '\x5A'; }));
    if (result != VRDX4_OK) {
        FUZZ_CHECK(std::all_of(description.begin(), description.end(), [](char ch) { return ch == '\x5A'; }));
        return;
    }
    const Reply record = c.Read(CodeFor(kDataDescCodes, c.set));
    // The 16 bytes are compared raw, including any zero among them, and the terminator goes in the
    // 17th.
    FUZZ_CHECK(record.size() >= 16 && std::memcmp(description.data(), record.data(), 16) == 0 && description[16] == 0);
}

// "%4d%02d%02d" read back field by field as the C library reads an integer.
void CheckCorrectDay(const Context& c) {
    int32_t year = kUntouchedInt;
    int32_t month = kUntouchedInt;
    int32_t day = kUntouchedInt;
    // The three fields are written together or not at all.
    if (GetDataCorrectDay(c.device(), c.set, &year, &month, &day) != VRDX4_OK) {
        FUZZ_CHECK(year == kUntouchedInt && month == kUntouchedInt && day == kUntouchedInt);
        return;
    }
    const Reply record = c.Read(CodeFor(kCorrectDayCodes, c.set));
    FUZZ_CHECK(record.size() >= 8);
    FUZZ_CHECK(year == ReferenceInteger(record.first(4)) && month == ReferenceInteger(record.subspan(4, 2)) &&
               day == ReferenceInteger(record.subspan(6, 2)));
}

// The current calibration data: the type character, then 24 texts each behind a separator; the
// maker's: 24 texts.
void CheckCurrentOrMakerCalib(const Context& c, bool maker, uint8_t op) {
    std::array<double, 24> values;
    values.fill(kUntouched);
    int32_t type = kUntouchedInt;
    // Bit 6 makes the values output null and bit 5 the type output, so a call with one output or
    // none is also tried.
    double* valuesOut = (op & 0x40) != 0 ? nullptr : values.data();
    const int32_t result =
        maker ? GetColrSensorMakerCalibData(c.device(), valuesOut)
              : GetColorSensorCurrentCalibData(c.device(), (op & 0x20) != 0 ? nullptr : &type, valuesOut);
    if (result != VRDX4_OK || !valuesOut) FUZZ_CHECK(AllUntouched(values));
    // The maker's call has no type output, so the marker must survive there even on success.
    if (result != VRDX4_OK || maker || (op & 0x20) != 0) FUZZ_CHECK(type == kUntouchedInt);
    if (result != VRDX4_OK) return;
    const Reply record = c.Read(maker ? kCodeMakerCalibData : kCodeCurrentCalibData);
    // 24 texts take 12 * 23 + 11 = 287 bytes; the type character and its separator add 2.
    FUZZ_CHECK(record.size() >= (maker ? 287u : 289u));
    if (!maker && (op & 0x20) == 0) FUZZ_CHECK(type == TypeOfCharacter(record[0]));
    if (!valuesOut) return;
    for (size_t k = 0; k < values.size(); ++k)
        FUZZ_CHECK(SameNumber(values[k], TextAt(record, (maker ? 0 : 2) + 12 * k)));
}

}  // namespace

// Runs one getter per input on a fresh device run. The check compares the outputs with the
// device's recorded reply, so both must come from the same run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in(data, size);
    const auto [made, op] = BeginDeviceRun(in);
    const Context c{made, (op & 0x80) != 0 ? DataSet::User : DataSet::Factory};
    // Bits 0 to 3 choose the getter: 0 to 11 map directly and 12 to 15 wrap to cases 0 to 3. Bits
    // 5 to 7 stay free for the null outputs and the data set.
    switch (op % 16 % 12) {
        case 0: CheckCalibData(c); break;
        case 1: CheckCalibText(c, false); break;
        case 2: CheckCalibText(c, true); break;
        case 3: CheckCorrectionValues(c, false); break;
        case 4: CheckCorrectionPoints(c, false); break;
        case 5: CheckCorrectionPoints(c, true); break;
        case 6: CheckGamma(c); break;
        case 7: CheckDescription(c); break;
        case 8: CheckCorrectDay(c); break;
        case 9: CheckCurrentOrMakerCalib(c, false, op); break;
        case 10: CheckCorrectionValues(c, true); break;
        default: CheckCurrentOrMakerCalib(c, true, op); break;
    }
    return 0;
}
