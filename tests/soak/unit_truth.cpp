/*
 * Reads the expected answers straight out of a simulated device's registers, so that a test can
 * compare them with what the library returned. Each function picks the page and code for its
 * value, by device kind where the two kinds differ, and decodes the bytes with the small helpers
 * at the top. Missing or short data does not fail: text becomes empty and numbers become 0.
 */
#include "unit_truth.h"

#include <algorithm>
#include <cstdlib>

#include "unit_pages.h"

namespace vrdx4::soak {
namespace {

using sim::Bytes;

constexpr uint8_t kCodeModelName = 0x01;
constexpr uint8_t kCodeSerialNumber = 0x02;
constexpr uint8_t kCodeFirmware = 0x03;
constexpr uint8_t kCodeFrontRange = 0x20;
constexpr uint8_t kCodeFrontLux = 0x21;
constexpr uint8_t kCodeMeasureResult = 0x66;
constexpr uint8_t kCodeSensorMode = 0x01;
constexpr uint8_t kCodeUserDescription = 0x92;
constexpr uint8_t kCodeUserCorrectionDay = 0x93;
constexpr uint8_t kCodeTq580Identity = 0x35;
constexpr uint8_t kCodeTq580Firmware = 0xd2;
constexpr uint8_t kCodeTq580Mode = 0x06;
constexpr size_t kTq580SerialSize = 8;
constexpr size_t kTq580NameShown = 15;  // of its 16-byte name field

// The bytes from `offset` as C text: at most `size` of them, up to the first NUL.
std::string TextAt(const Bytes& bytes, size_t offset, size_t size) {
    std::string text;
    for (size_t index = offset; index < bytes.size() && index < offset + size && bytes[index] != 0; ++index) {
        text.push_back(static_cast<char>(bytes[index]));
    }
    return text;
}

std::string WithoutTrailingSpaces(std::string text) {
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// Low byte first: 0x2C, 0x01 gives 44 + 256 = 300. A record too short for both bytes gives 0.
uint16_t WordAt(const Bytes& bytes, size_t offset) {
    return bytes.size() >= offset + 2 ? static_cast<uint16_t>(bytes[offset] | bytes[offset + 1] << 8) : 0;
}

// The field is cut out before conversion, since neighbouring fields follow without a separator.
// Base 10 keeps "08" at 8.
int32_t Digits(const Bytes& bytes, size_t offset, size_t size) {
    return static_cast<int32_t>(std::strtol(TextAt(bytes, offset, size).c_str(), nullptr, 10));
}

}  // namespace

Identity IdentityOf(const sim::DeviceModel& model) {
    if (model.Kind() == sim::DeviceKind::Tq580) {
        const Bytes record = model.Register(sim::kPageTq580Identity, kCodeTq580Identity);
        // One record holds both: the serial number in bytes 0 to 7 and the name from byte 8, of
        // which 15 bytes are used.
        return {TextAt(record, 0, kTq580SerialSize),
                WithoutTrailingSpaces(TextAt(record, kTq580SerialSize, kTq580NameShown))};
    }
    return {TextAt(model.Register(sim::kPageUnit, kCodeSerialNumber), 0, 8),
            WithoutTrailingSpaces(TextAt(model.Register(sim::kPageUnit, kCodeModelName), 0, 32))};
}

std::array<int32_t, 2> FirmwareOf(const sim::DeviceModel& model) {
    const Bytes words = model.Kind() == sim::DeviceKind::Tq580
                            ? model.Register(sim::kPageTq580Identity, kCodeTq580Firmware)
                            : model.Register(sim::kPageUnit, kCodeFirmware);
    return {WordAt(words, 0), WordAt(words, 2)};
}

int32_t SensorModeOf(const sim::DeviceModel& model) {
    const Bytes mode = model.Kind() == sim::DeviceKind::Tq580 ? model.Register(sim::kPageTq580Mode, kCodeTq580Mode)
                                                              : model.Register(sim::kPageUnitMode, kCodeSensorMode);
    // Any non-zero first byte is reported as 1, an empty register as 0.
    return !mode.empty() && mode[0] != 0 ? 1 : 0;
}

int32_t FrontRangeOf(const sim::DeviceModel& model) {
    const Bytes range = model.Register(sim::kPageUnit, kCodeFrontRange);
    return !range.empty() && range[0] != 0 ? 1 : 0;
}

std::array<double, 3> LastXyzOf(const sim::DeviceModel& model) {
    const Bytes record = model.Register(sim::kPageUnit, kCodeMeasureResult);
    std::array<double, 3> xyz{};
    for (size_t field = 0; field < xyz.size(); ++field) {
        // The text fields start at 0, 12 and 24; 11 characters are read and the twelfth is left
        // out, so that it cannot join the number.
        xyz[field] = std::strtod(TextAt(record, field * 12, 11).c_str(), nullptr);
    }
    return xyz;
}

double LastFrontLuxOf(const sim::DeviceModel& model) {
    const Bytes lux = model.Register(sim::kPageUnit, kCodeFrontLux);
    // The second word holds hundredths: words 123 and 45 give 123.45.
    return WordAt(lux, 0) + WordAt(lux, 2) * 0.01;
}

std::string UserDescriptionOf(const sim::DeviceModel& model) {
    return TextAt(model.Register(sim::kPageColourData, kCodeUserDescription), 0, 16);
}

std::array<int32_t, 3> UserCorrectionDayOf(const sim::DeviceModel& model) {
    const Bytes day = model.Register(sim::kPageColourData, kCodeUserCorrectionDay);
    return {Digits(day, 0, 4), Digits(day, 4, 2), Digits(day, 6, 2)};
}

}  // namespace vrdx4::soak
