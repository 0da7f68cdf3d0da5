// Identity records: the unit's model name (trimmed of trailing spaces) and serial number, the
// TQ580 identity record that holds both, the firmware words, the colour sensor's own serial
// number and firmware text, and the model-name test that tells a sensor unit.
// Input: the device byte (support/fuzzed_device.h), an operation byte, then the device's answers;
// the model-name test takes the answers' bytes as the field.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

#include "VRDX4.h"
#include "commands/colour_sensor_state.h"
#include "commands/command_table.h"
#include "commands/identity.h"
#include "fuzz_check.h"
#include "fuzzed_device.h"
#include "registry/model_name.h"

using namespace vrdx4;
using namespace vrdx4::fuzz;

namespace {

constexpr char kUntouched = '\x5A';
constexpr size_t kTq580RecordSize = 24;

bool Untouched(std::span<const char> buffer) {
    return std::all_of(buffer.begin(), buffer.end(), [](char c) { return c == kUntouched; });
}

// The text in a buffer up to its first NUL.
std::string TextOf(std::span<const char> buffer) {
    return std::string(buffer.data(), std::find(buffer.begin(), buffer.end(), '\0') - buffer.begin());
}

std::string WithoutTrailingSpaces(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

void CheckModelName(const FuzzedDevice& made) {
    std::array<char, 40> name;
    name.fill(kUntouched);
    const int32_t result = GetModelName(made.device.get(), name.data());
    // NUL-terminated within 33 bytes (16 for a TQ580 device), nothing written past that.
    const size_t size = made.sensorUnit ? 33 : 16;
    FUZZ_CHECK(name[size - 1] == '\0' && Untouched(std::span(name).subspan(size)));
    if (result != VRDX4_OK) return;
    const auto reply = made.sensorUnit ? FirstReadPayload(made, kPageUnit, kCodeModelName, true)
                                       : FirstReadPayload(made, kPageTq580Identity, kCodeTq580Identity, false);
    FUZZ_CHECK(reply.size() >= (made.sensorUnit ? 32 : kTq580RecordSize));
    const auto field = made.sensorUnit ? reply.first(32) : reply.subspan(8, 15);
    const std::string sent(reinterpret_cast<const char*>(field.data()), field.size());
    FUZZ_CHECK(TextOf(name) == WithoutTrailingSpaces(TextOf(std::span(sent.data(), sent.size()))));
}

void CheckSerialNumber(const FuzzedDevice& made) {
    std::array<char, 16> serial;
    serial.fill(kUntouched);
    const int32_t result = GetSerialNumber(made.device.get(), serial.data());
    if (result != VRDX4_OK) {
        FUZZ_CHECK(Untouched(serial));
        return;
    }
    const auto reply = made.sensorUnit ? FirstReadPayload(made, kPageUnit, kCodeSerialNumber, true)
                                       : FirstReadPayload(made, kPageTq580Identity, kCodeTq580Identity, false);
    FUZZ_CHECK(reply.size() >= 8 && std::memcmp(serial.data(), reply.data(), 8) == 0);
    FUZZ_CHECK(serial[8] == '\0' && Untouched(std::span(serial).subspan(9)));
}

void CheckFirmVersion(const FuzzedDevice& made, uint8_t nulls) {
    int32_t first = 0x5A5A5A5A;
    int32_t second = 0x5A5A5A5A;
    const int32_t result =
        GetFirmVersion(made.device.get(), (nulls & 1) != 0 ? nullptr : &first, (nulls & 2) != 0 ? nullptr : &second);
    if (result != VRDX4_OK || (nulls & 1) != 0) FUZZ_CHECK(first == 0x5A5A5A5A);
    if (result != VRDX4_OK || (nulls & 2) != 0) FUZZ_CHECK(second == 0x5A5A5A5A);
    if (result != VRDX4_OK) return;
    const auto reply = made.sensorUnit ? FirstReadPayload(made, kPageUnit, kCodeFirmware, true)
                                       : FirstReadPayload(made, kPageTq580Identity, kCodeTq580Firmware, false);
    if ((nulls & 1) == 0) FUZZ_CHECK(first == (reply[0] | reply[1] << 8));
    if ((nulls & 2) == 0) FUZZ_CHECK(second == (reply[2] | reply[3] << 8));
}

// The colour sensor's serial number (8 bytes) and firmware text (10 bytes): the bytes as sent,
// no terminator added.
void CheckSensorText(const FuzzedDevice& made, bool firmware) {
    std::array<char, 16> text;
    text.fill(kUntouched);
    const size_t size = firmware ? 10 : 8;
    const int32_t result = firmware ? GetColorSensorFirmVersion(made.device.get(), text.data())
                                    : GetColorSensorSerialNumber(made.device.get(), text.data());
    FUZZ_CHECK(Untouched(std::span(text).subspan(size)));
    if (result != VRDX4_OK) {
        FUZZ_CHECK(Untouched(text));
        return;
    }
    const auto reply = FirstReadPayload(made, kPageUnit, firmware ? kCodeSensorFirmware : kCodeSensorSerial, true);
    FUZZ_CHECK(reply.size() >= size && std::memcmp(text.data(), reply.data(), size) == 0);
}

// A TQ580 device rewrites its whole record: the new text in its field, space-padded; the other
// field as read, spaces from its first NUL on.
void CheckTq580Write(const FuzzedDevice& made, bool modelName, InputReader& in) {
    std::array<char, 40> text{};
    in.Fill(std::span(reinterpret_cast<uint8_t*>(text.data()), text.size() - 1));
    const int32_t result =
        modelName ? SetModelName(made.device.get(), text.data()) : SetSerialNumber(made.device.get(), text.data());
    if (made.sensorUnit) return;  // a PIN-framed write of the text: the round trips cover it
    const auto read = FirstReadPayload(made, kPageTq580Identity, kCodeTq580Identity, false);
    const auto writes = WritePayloads(made, kPageTq580Identity, kCodeTq580Identity, false);
    if (writes.empty()) {
        FUZZ_CHECK(result != VRDX4_OK || read.empty());
        return;
    }
    FUZZ_CHECK(writes.size() == 1 && writes[0].size() == kTq580RecordSize && read.size() == kTq580RecordSize);
    const std::span<const uint8_t> written(writes[0]);
    const size_t changedAt = modelName ? 8 : 0;
    const size_t changedSize = modelName ? 16 : 8;
    const size_t keptAt = modelName ? 0 : 8;
    const size_t keptSize = modelName ? 8 : 16;
    const size_t length = std::strlen(text.data());
    for (size_t i = 0; i < changedSize; ++i) {
        FUZZ_CHECK(written[changedAt + i] == (i < length ? static_cast<uint8_t>(text[i]) : ' '));
    }
    const auto kept = read.subspan(keptAt, keptSize);
    const size_t nul = std::find(kept.begin(), kept.end(), 0) - kept.begin();
    for (size_t i = 0; i < keptSize; ++i) FUZZ_CHECK(written[keptAt + i] == (i < nul ? kept[i] : ' '));
}

// A sensor unit's model name, ended at 32 characters and trimmed, is exactly the unit's.
void CheckModelNameTest(std::span<const uint8_t> field) {
    const std::string text(reinterpret_cast<const char*>(field.data()), std::min<size_t>(field.size(), 32));
    const bool expected =
        WithoutTrailingSpaces(TextOf(std::span(text.data(), text.size()))) == "Vardo Orbit Probe Mk-II";
    FUZZ_CHECK(IsUnitModelName(field) == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in(data, size);
    const auto [made, op] = BeginDeviceRun(in);
    switch (op % 8) {
        case 0: CheckModelName(made); break;
        case 1: CheckSerialNumber(made); break;
        case 2: CheckFirmVersion(made, op >> 3); break;
        case 3: CheckSensorText(made, false); break;
        case 4: CheckSensorText(made, true); break;
        case 5: CheckTq580Write(made, true, in); break;
        case 6: CheckTq580Write(made, false, in); break;
        default: CheckModelNameTest(in.Rest()); break;
    }
    return 0;
}
