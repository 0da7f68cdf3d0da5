#include "redaction.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/no_destructor.h"

namespace record {
namespace {

constexpr int32_t kPageUnit = 0xff10;
constexpr int32_t kCodeControlPin = 0x08;

// The serial-number fields: the unit's and the colour sensor's (texts of their own), and the
// first field of a TQ580 identity record. Offsets are into the command's payload.
struct SerialField {
    int32_t page;
    int32_t code;
    size_t offset;
    size_t size;
};
constexpr std::array kSerialFields{
    SerialField{kPageUnit, 0x02, 0, 8},  // the unit's serial number
    SerialField{kPageUnit, 0x61, 0, 8},  // the colour sensor's serial number
    SerialField{0xff00, 0x35, 0, 8},     // a TQ580 identity record: serial number, then model name
};

// Exchanges on the monitor channel without the PIN prefix: the PIN issue, the capability bits and
// the TQ580's own pages.
bool RawOnMonitor(int32_t page, int32_t code, bool write) {
    if (page >= 0xff00 && page <= 0xff02) return true;
    return page == kPageUnit && ((code == kCodeControlPin && !write) || code == 0xf0);
}

// The PIN as a payload: issued by a read of the control PIN, given back by a write of it.
bool PinPayload(int32_t page, int32_t code) { return page == kPageUnit && code == kCodeControlPin; }

class Placeholders {
public:
    // PIN 0 means "none" and stays; every other PIN becomes 0x0001, 0x0002, ... in order of appearance.
    void ReplacePin(std::span<uint8_t> bytes) {
        if (bytes.size() < 2) return;
        const uint16_t pin = static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
        if (pin == 0) return;
        const std::lock_guard guard(lock_);
        const auto [entry, added] = pins_.try_emplace(pin, static_cast<uint16_t>(pins_.size() + 1));
        bytes[0] = static_cast<uint8_t>(entry->second >> 8);
        bytes[1] = static_cast<uint8_t>(entry->second & 0xff);
    }

    // A text of nothing but NULs and spaces stays; any other becomes SERIAL01, SERIAL02, ...,
    // space-padded or cut to the field.
    void ReplaceSerial(std::span<uint8_t> field) {
        if (std::all_of(field.begin(), field.end(), [](uint8_t byte) { return byte == 0 || byte == ' '; })) return;
        const std::lock_guard guard(lock_);
        const std::string value(field.begin(), field.end());
        const auto [entry, added] = serials_.try_emplace(value, serials_.size() + 1);
        char text[32];
        std::snprintf(text, sizeof text, "SERIAL%02zu", entry->second);
        std::fill(field.begin(), field.end(), static_cast<uint8_t>(' '));
        const std::string_view placeholder(text);
        std::copy_n(placeholder.begin(), std::min(placeholder.size(), field.size()), field.begin());
    }

private:
    std::mutex lock_;
    std::map<uint16_t, uint16_t> pins_;
    std::map<std::string, size_t> serials_;  // keyed by the field's bytes
};

Placeholders& ThePlaceholders() {
    static platform::NoDestructor<Placeholders> placeholders;
    return placeholders.get();
}

// The serial-number fields and PIN payload of a command's payload.
void RedactPayload(int32_t page, int32_t code, std::span<uint8_t> payload) {
    Placeholders& placeholders = ThePlaceholders();
    if (PinPayload(page, code)) placeholders.ReplacePin(payload);
    for (const SerialField& field : kSerialFields) {
        if (field.page != page || field.code != code || payload.size() <= field.offset) continue;
        placeholders.ReplaceSerial(payload.subspan(field.offset, std::min(field.size, payload.size() - field.offset)));
    }
}

constexpr size_t kPacketHeaderSize = 8;
constexpr size_t kPinOffset = 4;

}  // namespace

void RedactFeatureArray(int32_t page, int32_t code, bool write, std::span<uint8_t> data) {
    if (RawOnMonitor(page, code, write)) {
        RedactPayload(page, code, data);
        return;
    }
    ThePlaceholders().ReplacePin(data.first(std::min<size_t>(2, data.size())));
    if (data.size() > 2) RedactPayload(page, code, data.subspan(2));
}

void RedactSerialPacket(std::span<uint8_t> packet) {
    if (packet.size() < kPacketHeaderSize) return;
    // The checksum is the byte after the count's reach; it moves by what the changes moved the sum.
    const size_t count = static_cast<size_t>(packet[6] | packet[7] << 8);
    const std::optional<size_t> checksumAt =
        count > 0 && kPacketHeaderSize + count <= packet.size() ? std::optional(kPacketHeaderSize + count - 1)
                                                                : std::nullopt;
    const std::span<uint8_t> body = packet.first(checksumAt.value_or(packet.size()));
    unsigned before = 0;
    for (const uint8_t byte : body) before += byte;

    ThePlaceholders().ReplacePin(packet.subspan(kPinOffset, 2));
    const int32_t page = packet[0] | packet[1] << 8;
    RedactPayload(page, packet[2], body.subspan(kPacketHeaderSize));

    if (checksumAt) {
        unsigned after = 0;
        for (const uint8_t byte : body) after += byte;
        packet[*checksumAt] = static_cast<uint8_t>(packet[*checksumAt] + after - before);
    }
}

}  // namespace record
