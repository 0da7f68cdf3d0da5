// Round trips of every encoder: what is encoded and decoded again is the value, within what the
// format keeps (decimal texts cut to 11 characters, hundredths, tenths, the fields' lengths), and
// what the format cannot hold is refused with nothing sent. The records go through the library's
// commands to a device that keeps what it is sent and answers with it.
// Input: an operation byte, a device byte, then the values (each from a selector byte: any 64 bits,
// a decimal fraction, an edge value, a large integer fraction).
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "VRDX4.h"
#include "commands/calib_data.h"
#include "commands/calib_records.h"
#include "commands/codecs.h"
#include "commands/command_table.h"
#include "commands/correction_points.h"
#include "commands/correction_records.h"
#include "commands/correction_values.h"
#include "commands/data_set_selection.h"
#include "commands/identity.h"
#include "commands/illuminance_correction.h"
#include "fuzz_check.h"
#include "fuzzed_platform.h"
#include "reference.h"
#include "serial_request_check.h"
#include "transport/serial_packet.h"

using namespace vrdx4;
using namespace vrdx4::fuzz;

namespace {

// A device that keeps every payload written to it and answers a read with the last one written
// to that command; a one-byte write selects the piece that the next command moves.
class MemoryDevice final : public CVRDX4Control {
public:
    // sensorMode is 1 because reading an illuminance correction point in mode 0 gives
    // VRDX4_ERR_NOT_AVAILABLE, and CheckIlluminancePoint expects VRDX4_OK.
    MemoryDevice(int32_t path, bool sensorUnit) : CVRDX4Control(Fuzzed().platform(), path, 0x100) {
        isSensorUnit.store(sensorUnit ? 1 : 0);
        controlPin.store(0x1234);
        sensorMode.store(1);
    }
    // Read and Write go straight to the raw pair, so a command that uses either kind of call meets
    // the same stored payloads.
    int32_t Read(int32_t page, int32_t code, std::span<uint8_t> buffer) override { return ReadRaw(page, code, buffer); }
    int32_t Write(int32_t page, int32_t code, std::span<const uint8_t> data) override {
        return WriteRaw(page, code, data);
    }
    int32_t ReadRaw(int32_t page, int32_t code, std::span<uint8_t> buffer) override {
        // Zeros go in first, so a command that was never written, or whose payload is shorter than
        // the buffer, reads as zeros and not as the caller's old bytes. 16 bytes stored and 24
        // asked for give 8 zero bytes at the end.
        std::fill(buffer.begin(), buffer.end(), uint8_t{0});
        const auto stored = store_.find(Key(page, code));
        if (stored != store_.end()) {
            std::copy_n(stored->second.begin(), std::min(stored->second.size(), buffer.size()), buffer.begin());
        }
        return 0;
    }
    int32_t WriteRaw(int32_t page, int32_t code, std::span<const uint8_t> data) override {
        // Counted before anything else, so that the checks of a refused value can demand exactly
        // 0: a setter has to validate all its arguments before its first write.
        ++writes;
        // A single byte written to code c becomes the piece number for code c + 1 of the same
        // page. After the byte 2 goes to code 0x10, reads and writes of 0x11 use the key (page,
        // 0x11, 2) until another single byte changes it. The byte is also stored under its own
        // code, like any other payload.
        if (data.size() == 1) selected_[{page, code + 1}] = data[0];
        store_[Key(page, code)].assign(data.begin(), data.end());
        return 0;
    }
    int writes = 0;

private:
    // A command with no selection uses piece 0, so it shares its slot with an explicit selection
    // of 0.
    std::tuple<int32_t, int32_t, int> Key(int32_t page, int32_t code) {
        const auto selected = selected_.find({page, code});
        return {page, code, selected == selected_.end() ? 0 : selected->second};
    }
    std::map<std::tuple<int32_t, int32_t, int>, std::vector<uint8_t>> store_;
    std::map<std::pair<int32_t, int32_t>, int> selected_;
};

// Neighbours on both sides of the formats' limits. 65535.99 is the last value hundredths accept,
// and 65535.994999 is already refused. 99999999999.0 has 11 digits and fits a decimal text, while
// 99999999999.99 rounds to 12 digits and does not. -9999999999.99 rounds to 11 digits, and its
// sign makes 12.
constexpr double kEdges[] = {0.0,
                             -0.0,
                             std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             65535.99,
                             65535.994999,
                             65535.995,
                             65536.0,
                             6553.5,
                             6553.549999,
                             6553.55,
                             0.005,
                             0.015,
                             0.995,
                             1.005,
                             -0.001,
                             99999999999.0,
                             99999999999.99,
                             100000000000.0,
                             -9999999999.99,
                             -10000000000.0,
                             9999999999.5,
                             1e-300,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::max(),
                             0.1,
                             0.3,
                             123.456789012345,
                             -123.456789012345};

// The low two bits of the selector choose the source, and the bits above them give the power of
// ten or the index into kEdges. Selector 0x0D has low bits 1 and scale 3, so a following word of
// 1234 becomes 1.234.
double Value(InputReader& in) {
    const uint8_t selector = in.Byte();
    const int scale = selector >> 2 & 31;
    switch (selector & 3) {
        case 0: return in.Double();
        case 1: return static_cast<int32_t>(in.Long()) / std::pow(10.0, scale % 12);
        case 2: return kEdges[(selector >> 2) % std::size(kEdges)];
        default: {
            // The low word is read in a statement of its own because C++ leaves the order of two
            // calls within one expression open. The same input must give the same value with every
            // compiler.
            const uint64_t low = in.Long();
            return static_cast<int64_t>(low | static_cast<uint64_t>(in.Long()) << 32) / std::pow(10.0, scale % 20);
        }
    }
}

template <size_t N>
std::array<double, N> Values(InputReader& in) {
    std::array<double, N> values{};
    // One value for all, or a value each.
    if ((in.Byte() & 1) != 0) {
        // A single value for the whole array spends little input, which lets a short input fill a
        // record of 54 values.
        values.fill(Value(in));
    } else {
        for (double& value : values) value = Value(in);
    }
    return values;
}

// Characters before the point once the value is rounded to a whole number, the sign counted as one.
size_t IntegerDigits(double value) {
    // 400 characters hold the largest double, which has 309 digits before the point.
    std::array<char, 400> text{};
    // The sign is taken off here and counted through signbit, so a negative value that rounds to
    // zero still pays for it: -0.4 prints as "0" and counts as 2.
    const int digits = std::snprintf(text.data(), text.size(), "%.0f", std::fabs(value));
    return static_cast<size_t>(digits) + (std::signbit(value) ? 1 : 0);
}

// The finite test cannot be dropped: an infinity or a NaN prints as a few letters and would pass
// the length limit.
bool DecimalRepresentable(double value) { return std::isfinite(value) && IntegerDigits(value) <= kDecimalTextSize; }

// The value rounded to `places` decimals as the C library prints it.
std::string Printed(double value, int places) {
    std::array<char, 400> text{};
    const int length = std::snprintf(text.data(), text.size(), "%.*f", places, value);
    return std::string(text.data(), static_cast<size_t>(length));
}

// The text is the value rounded to the most decimals that fit in 11 characters (a closing point
// when none fit), and reads back as a value that formats to the same text.
void CheckDecimalText(double value, const DecimalText& text) {
    const std::string written(text.begin(), text.end());
    const auto point = written.find('.');
    // The number of decimals is taken from the text itself. For 123.456789012345 the text is
    // "123.4567890", which gives 7 places.
    const int places = point == std::string::npos ? 0 : static_cast<int>(written.size() - point - 1);
    // One more decimal must overflow the field, which proves that the text is as precise as it can
    // be. In the same example 8 places give "123.45678901", 12 characters.
    FUZZ_CHECK(Printed(value, places + 1).size() > kDecimalTextSize);
    const std::string printed = Printed(value, places);
    // The second form covers ten characters before the point: 1234567890 is written "1234567890.",
    // because a decimal after the point would be the twelfth character.
    FUZZ_CHECK(written == printed || written == printed + ".");
    const double back = ParseNumberField(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    // Only the text has to survive, not the double: digits cut off by the first formatting are
    // gone, but formatting the parsed number again must not lose or change any more.
    FUZZ_CHECK(FormatDecimalText(back) == text);
}

// The number a value comes back as through its decimal text.
double ThroughText(double value) {
    // The value must be DecimalRepresentable, since the optional is used without a test. The
    // callers get here only after a setter has accepted the same values.
    const auto text = FormatDecimalText(value);
    return ParseNumberField(std::span(reinterpret_cast<const uint8_t*>(text->data()), text->size()));
}

void CheckDecimal(InputReader& in) {
    const double value = Value(in);
    const auto text = FormatDecimalText(value);
    // Checked in both directions: a value that fits must not be refused, and one that does not fit
    // must not produce a text.
    FUZZ_CHECK(text.has_value() == DecimalRepresentable(value));
    if (text) CheckDecimalText(value, *text);
}

// The top is 65535 in the integer word plus 99 hundredths. NaN fails the finite test, and -0.0 is
// accepted because it compares equal to 0.0.
bool HundredthsRepresentable(double value) { return std::isfinite(value) && value >= 0.0 && value <= 65535.99; }

void CheckHundredths(double value, const std::optional<IntegerHundredths>& encoded) {
    FUZZ_CHECK(encoded.has_value() == HundredthsRepresentable(value));
    if (!encoded) return;
    std::array<uint8_t, 4> bytes{};
    PutIntegerHundredths(bytes, 0, *encoded);
    const double back = GetIntegerHundredths(bytes, 0);
    // The limit is 100 and not 99 because the integer word stays at the floor and takes no carry.
    // 1.999 has to be held as 1 and 100, which decodes to 2.0; 1 and 99 would be off by 0.009 and
    // fail the next check.
    FUZZ_CHECK(encoded->integer == std::floor(value) && encoded->hundredths <= 100);
    // Half a hundredth is the most that rounding to the nearest can lose; 1e-9 allows for
    // floating-point error in the sum.
    FUZZ_CHECK(std::fabs(back - value) <= 0.005 + 1e-9);
}

bool TenthsRepresentable(double value) { return std::isfinite(value) && value >= 0.0 && value / 0.1 + 0.5 < 65536.0; }

void CheckTenths(double value, const std::optional<uint16_t>& count) {
    FUZZ_CHECK(count.has_value() == TenthsRepresentable(value));
    if (count) FUZZ_CHECK(std::fabs(DecodeGammaTenths(*count) - value) <= 0.05 + 1e-9);
}

// One value that does not fit is enough for the whole record to be refused.
template <size_t N>
bool AllRepresentable(const std::array<double, N>& values) {
    return std::all_of(values.begin(), values.end(), DecimalRepresentable);
}

// What comes back is compared with the sent value after its own trip through text, not with the
// value itself, since the text keeps only 11 characters: 123.456789012345 is expected back as
// 123.456789. The span must hold at least N values; the loop does not check it.
template <size_t N>
void CheckThroughTexts(const std::array<double, N>& sent, std::span<const double> back) {
    for (size_t i = 0; i < N; ++i) FUZZ_CHECK(SameNumber(back[i], ThroughText(sent[i])));
}

DataSet SetOf(uint8_t device) { return (device & 8) != 0 ? DataSet::User : DataSet::Factory; }

void CheckCalibData(MemoryDevice& device, DataSet set, InputReader& in) {
    const double bright = Value(in);
    const double temp = Value(in);
    const int32_t type = in.Byte() % 3;
    const auto values = Values<24>(in);
    const int32_t result = SetCalibData(&device, set, bright, temp, type, values.data());
    // Type 2 is among the values a read may report, but a write has to refuse it, so it counts as
    // not representable even when all the numbers fit.
    const bool representable =
        HundredthsRepresentable(bright) && HundredthsRepresentable(temp) && type != 2 && AllRepresentable(values);
    FUZZ_CHECK((result == VRDX4_OK) == representable);
    if (!representable) {
        // No write at all may have happened: a bad last value must not leave the device with the
        // first part of a new record.
        FUZZ_CHECK(result == VRDX4_ERR_PARAM && device.writes == 0);
        return;
    }
    double brightBack = 0;
    double tempBack = 0;
    int32_t typeBack = 0;
    std::array<double, 24> back{};
    FUZZ_CHECK(GetCalibData(&device, set, &brightBack, &tempBack, &typeBack, back.data()) == VRDX4_OK);
    CheckHundredths(bright, EncodeIntegerHundredths(bright));
    FUZZ_CHECK(std::fabs(brightBack - bright) <= 0.005 + 1e-9 && std::fabs(tempBack - temp) <= 0.005 + 1e-9);
    FUZZ_CHECK(typeBack == type);
    CheckThroughTexts(values, back);
    for (size_t k = 0; k < 24; ++k) CheckDecimalText(values[k], *FormatDecimalText(values[k]));
}

void CheckCalibText(MemoryDevice& device, DataSet set, bool counts, InputReader& in) {
    const auto values = Values<15>(in);
    CalibReference reference{};
    // Only the field under test is filled, and the other stays zero. The same flag picks the
    // setter, the getter and the field compared at the end, and all of these must agree.
    std::copy(values.begin(), values.end(), counts ? reference.xyzCountForCalib : reference.refXyzForCalib);
    const int32_t result =
        counts ? SetCalibXyzCount(&device, set, &reference) : SetCalibRefXyz(&device, set, &reference);
    FUZZ_CHECK((result == VRDX4_OK) == AllRepresentable(values));
    if (result != VRDX4_OK) {
        FUZZ_CHECK(result == VRDX4_ERR_PARAM && device.writes == 0);
        return;
    }
    CalibReference back{};
    FUZZ_CHECK((counts ? GetCalibXyzCount(&device, set, &back) : GetCalibRefXyz(&device, set, &back)) == VRDX4_OK);
    CheckThroughTexts(values, counts ? back.xyzCountForCalib : back.refXyzForCalib);
}

void CheckCorrectionValues(MemoryDevice& device, DataSet set, InputReader& in) {
    const auto values = Values<54>(in);
    const int32_t result = SetCorrectionValues(&device, set, values.data());
    FUZZ_CHECK((result == VRDX4_OK) == AllRepresentable(values));
    if (result != VRDX4_OK) {
        FUZZ_CHECK(result == VRDX4_ERR_PARAM && device.writes == 0);
        return;
    }
    std::array<double, 54> back{};
    FUZZ_CHECK(GetCorrectionValues(&device, set, back.data()) == VRDX4_OK);
    CheckThroughTexts(values, back);
    // The record itself, whole and in its three pieces.
    const auto record = BuildCorrectionRecord(values);
    std::array<double, 54> whole{};
    std::array<double, 54> pieces{};
    // The record is used without a test because SetCorrectionValues has just accepted the same
    // values.
    DecodeCorrectionRecord(*record, whole);
    // Each piece fills its own part of one shared array. A part that no piece covers would stay 0
    // and differ from any sent value that is not zero.
    for (size_t piece = 0; piece < kCorrectionPieceCount; ++piece) {
        DecodeCorrectionPiece(CorrectionPiece(*record, piece), piece, pieces);
    }
    CheckThroughTexts(values, whole);
    CheckThroughTexts(values, pieces);
}

void CheckCorrectionPoints(MemoryDevice& device, DataSet set, bool rgb, InputReader& in) {
    const auto points = Values<9>(in);
    // Three values for each of the nine points.
    const auto triples = Values<27>(in);
    CorrectionReference reference{};
    std::copy(triples.begin(), triples.end(), rgb ? reference.rgbForCorrection : reference.refXyzForCorrection);
    const int32_t result = rgb ? SetCorrectionRgb(&device, set, points.data(), &reference)
                               : SetCorrectionRefXyz(&device, set, points.data(), &reference);
    // The points and the triples go out as one record, so a bad value in either refuses both.
    FUZZ_CHECK((result == VRDX4_OK) == (AllRepresentable(points) && AllRepresentable(triples)));
    if (result != VRDX4_OK) {
        FUZZ_CHECK(result == VRDX4_ERR_PARAM && device.writes == 0);
        return;
    }
    std::array<double, 9> pointsBack{};
    CorrectionReference back{};
    FUZZ_CHECK((rgb ? GetCorrectionRgb(&device, set, pointsBack.data(), &back)
                    : GetCorrectionRefXyz(&device, set, pointsBack.data(), &back)) == VRDX4_OK);
    CheckThroughTexts(points, pointsBack);
    CheckThroughTexts(triples, rgb ? back.rgbForCorrection : back.refXyzForCorrection);
}

void CheckGammaAndThreshold(MemoryDevice& device, DataSet set, InputReader& in) {
    const double gamma = Value(in);
    const double threshold = Value(in);
    CheckTenths(gamma, EncodeGammaTenths(gamma));
    CheckHundredths(threshold, EncodeIntegerHundredths(threshold));
    const int32_t gammaResult = SetCorrectionGamma(&device, set, gamma);
    FUZZ_CHECK((gammaResult == VRDX4_OK) == TenthsRepresentable(gamma));
    const int32_t thresholdResult = SetCorrectionThreshold(&device, set, threshold);
    FUZZ_CHECK((thresholdResult == VRDX4_OK) == HundredthsRepresentable(threshold));
    // Each accepted setter adds exactly one write and a refused one adds none. There is no early
    // return, so mixed cases are covered: a gamma of 7000 with a threshold of 5 must leave the
    // count at 1.
    FUZZ_CHECK(device.writes == (gammaResult == VRDX4_OK) + (thresholdResult == VRDX4_OK));
    double back = 0;
    if (gammaResult == VRDX4_OK) {
        FUZZ_CHECK(GetCorrectionGamma(&device, set, &back) == VRDX4_OK && std::fabs(back - gamma) <= 0.05 + 1e-9);
    }
    if (thresholdResult == VRDX4_OK) {
        FUZZ_CHECK(GetCorrectionThreshold(&device, set, &back) == VRDX4_OK &&
                   std::fabs(back - threshold) <= 0.005 + 1e-9);
    }
}

void CheckIlluminancePoint(MemoryDevice& device, InputReader& in) {
    const auto code = static_cast<uint8_t>(kCodeFrontCorrectionFirst + in.Byte() % 9);
    const double lux = Value(in);
    // Drawn as 32 bits although the device keeps 16. Unlike the lux value, a volt value that is
    // too large is not refused but cut: 0x12345 reads back as 0x2345.
    const uint32_t volt = in.Long();
    const int32_t result = WriteIlluminanceCorrectionPoint(code, &device, lux, volt);
    FUZZ_CHECK((result == VRDX4_OK) == HundredthsRepresentable(lux));
    if (result != VRDX4_OK) {
        FUZZ_CHECK(result == VRDX4_ERR_PARAM && device.writes == 0);
        return;
    }
    double luxBack = 0;
    uint16_t voltBack = 0;
    FUZZ_CHECK(ReadIlluminanceCorrectionPoint(code, &device, &luxBack, &voltBack) == VRDX4_OK);
    FUZZ_CHECK(std::fabs(luxBack - lux) <= 0.005 + 1e-9 && voltBack == (volt & 0xFFFF));
}

// 16 bytes, or a shorter NUL-terminated text, read back zero-filled.
void CheckDescription(MemoryDevice& device, DataSet set, InputReader& in) {
    // A full 16-byte description has no terminator, so SetDataDesc must stop at 16 bytes by
    // itself. The buffer read back has 17, with room for the closing NUL.
    std::array<char, 16> description{};
    in.Fill(std::span(reinterpret_cast<uint8_t*>(description.data()), description.size()));
    FUZZ_CHECK(SetDataDesc(&device, set, description.data()) == VRDX4_OK);
    std::array<char, 17> back{};
    FUZZ_CHECK(GetDataDesc(&device, set, back.data()) == VRDX4_OK);
    // When there is no NUL, find returns the end and the length is 16. Bytes after the first NUL
    // must not come back: "AB", a NUL and "CD" read as "AB" and zeros.
    const size_t length = std::find(description.begin(), description.end(), '\0') - description.begin();
    for (size_t i = 0; i < 16; ++i) FUZZ_CHECK(back[i] == (i < length ? description[i] : '\0'));
}

void CheckCorrectDay(MemoryDevice& device, DataSet set, InputReader& in) {
    std::array<int32_t, 3> day{};
    // The remainder gives 0 to 3099, on both sides of the year limit of 3000; the full 32-bit draw
    // adds negative and very large parts.
    for (int32_t& part : day) part = (in.Byte() & 1) != 0 ? static_cast<int32_t>(in.Long()) : in.Word() % 3100;
    // Only the ranges count, not the calendar: 0, 0, 0 and the 31st of month 2 are both accepted.
    const bool representable =
        day[0] >= 0 && day[0] <= 3000 && day[1] >= 0 && day[1] <= 12 && day[2] >= 0 && day[2] <= 31;
    const int32_t result = SetDataCorrectDay(&device, set, day[0], day[1], day[2]);
    FUZZ_CHECK((result == VRDX4_OK) == representable);
    if (!representable) {
        FUZZ_CHECK(result == VRDX4_ERR_PARAM && device.writes == 0);
        return;
    }
    std::array<int32_t, 3> back{};
    FUZZ_CHECK(GetDataCorrectDay(&device, set, &back[0], &back[1], &back[2]) == VRDX4_OK && back == day);
}

// Names and serial numbers: the first characters that fit, read back trimmed of trailing spaces
// (a unit's model name), or as stored (serial numbers); a TQ580 device hands back 15 of its 16.
void CheckIdentityText(MemoryDevice& device, bool modelName, InputReader& in) {
    std::array<char, 40> text{};
    // The last byte is left out and stays NUL, so strlen below always finds an end.
    in.Fill(std::span(reinterpret_cast<uint8_t*>(text.data()), text.size() - 1));
    const bool unit = device.isSensorUnit.load() == 1;
    if (!unit) {
        // The record the TQ580 device holds before the write.
        std::array<uint8_t, 24> record{};
        // Spaces are needed because this device reads a command that was never written as zeros,
        // while the expected text is padded with spaces. The 24 bytes are the 16 of the model name
        // and the 8 of the serial number.
        std::fill(record.begin(), record.end(), static_cast<uint8_t>(' '));
        device.WriteRaw(kPageTq580Identity, kCodeTq580Identity, record);
    }
    FUZZ_CHECK((modelName ? SetModelName(&device, text.data()) : SetSerialNumber(&device, text.data())) == VRDX4_OK);
    std::array<char, 33> back{};
    FUZZ_CHECK((modelName ? GetModelName(&device, back.data()) : GetSerialNumber(&device, back.data())) == VRDX4_OK);
    const size_t field = modelName ? (unit ? 32 : 16) : 8;
    std::string expected(text.data(), std::min(std::strlen(text.data()), field));
    // A serial number keeps this padding: "AB" is expected back from a TQ580 device as "AB" and
    // six spaces.
    if (!unit) expected.resize(field, ' ');  // stored space-padded
    if (modelName && !unit) expected.resize(15);
    // For a name of spaces only, or an empty one, find_last_not_of returns npos. Adding 1 wraps it
    // to 0, and the whole text is erased.
    if (modelName) expected.erase(expected.find_last_not_of(' ') + 1);
    FUZZ_CHECK(std::string(back.data()) == expected);
}

// Serial requests: the header, the payload and the checksum, read back field by field.
void CheckPackets(InputReader& in) {
    const uint16_t page = in.Word();
    const uint8_t code = in.Byte();
    const uint16_t pin = in.Word();
    std::vector<uint8_t> payload(in.Word() % 1024);
    in.Fill(payload);
    CheckSerialRequest(BuildReadRequest(page, code, pin), page, code, kDirectionRead, pin, {});
    CheckSerialRequest(BuildWriteRequest(page, code, pin, payload), page, code, kDirectionWrite, pin, payload);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in(data, size);
    const uint8_t op = in.Byte();
    const uint8_t config = in.Byte();
    // MemoryDevice answers from its own store, so the platform gets an empty reader and the rest
    // of the input is left for the values.
    InputReader none;
    Fuzzed().Begin(none, false);
    // Bit 0: the serial line; bit 1: a TQ580 device (on the monitor channel); bit 3: the user set.
    const bool tq580 = (config & 2) != 0;
    // Bit 1 wins over bit 0: with both set, the device is a TQ580 on the monitor channel. The
    // device is new for each input, so its write count starts at 0.
    MemoryDevice device((config & 1) != 0 && !tq580 ? kCommSerial : kCommMonitor, !tq580);
    const DataSet set = SetOf(config);
    switch (op % 14) {
        case 0: CheckDecimal(in); break;
        case 1: {
            const double value = Value(in);
            CheckHundredths(value, EncodeIntegerHundredths(value));
            break;
        }
        case 2: {
            const double value = Value(in);
            CheckTenths(value, EncodeGammaTenths(value));
            break;
        }
        case 3: CheckCalibData(device, set, in); break;
        case 4: CheckCalibText(device, set, false, in); break;
        case 5: CheckCalibText(device, set, true, in); break;
        case 6: CheckCorrectionValues(device, set, in); break;
        case 7: CheckCorrectionPoints(device, set, false, in); break;
        case 8: CheckCorrectionPoints(device, set, true, in); break;
        case 9: CheckGammaAndThreshold(device, set, in); break;
        case 10: CheckIlluminancePoint(device, in); break;
        // Bit 7 picks between two checks under one case number: 11 tests the description and 137,
        // which also leaves 11 after division by 14, tests the date.
        case 11: (op & 0x80) != 0 ? CheckCorrectDay(device, set, in) : CheckDescription(device, set, in); break;
        case 12: CheckIdentityText(device, (op & 0x80) != 0, in); break;
        default: CheckPackets(in); break;
    }
    return 0;
}
