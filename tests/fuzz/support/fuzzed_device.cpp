/*
 * Builds the device under test from one config byte and reads back, from the fuzzed platform's
 * log, what that device moved. BeginDeviceRun takes the config and operation bytes off the input,
 * then hands the same reader to the platform, whose answers use up the rest. After the operation,
 * FirstReadPayload and WritePayloads pick exchanges out of the log and strip the framing, so
 * payloads compare alike on either transport.
 */
#include "fuzzed_device.h"

#include <utility>

#include "device_answers.h"
#include "transport/serial_control.h"
#include "transport/serial_packet.h"
#include "transport/usb_control.h"

namespace vrdx4::fuzz {
namespace {

constexpr size_t kPinPrefixSize = 2;

// Serial exchanges are logged with page and code -1, so they are matched on the request's own
// bytes: page 0xff10 goes out as 10 FF. The size test also guarantees the header and checksum that
// WritePayloads later cuts away.
bool IsFor(const Exchange& exchange, uint16_t page, uint8_t code) {
    if (exchange.kind == Exchange::kSerialTransfer) {
        return exchange.sent.size() >= kPacketOverhead && exchange.sent[0] == (page & 0xFF) &&
               exchange.sent[1] == page >> 8 && exchange.sent[2] == code;
    }
    return exchange.page == page && exchange.code == code;
}

}  // namespace

// For example 0x0D gives a serial sensor unit with the PIN held, sensor mode 1 and factory data; 0
// and 3 in the low bits both give the monitor sensor unit.
FuzzedDevice MakeDevice(uint8_t config) {
    FuzzedDevice made;
    const Platform& platform = Fuzzed().platform();
    switch (config & 3) {
        case 1:
            made.serial = true;
            made.device = std::make_shared<CVRDX4ControlSerial>(platform, kPortHandleBase);
            break;
        case 2:
            made.sensorUnit = false;
            made.device = std::make_shared<CVRDX4ControlUSB>(platform, kMonitorHandleBase);
            made.device->isSensorUnit.store(0);
            break;
        default: made.device = std::make_shared<CVRDX4ControlUSB>(platform, kMonitorHandleBase); break;
    }
    made.holdsPin = (config & 4) != 0;
    made.device->controlPin.store(made.holdsPin ? kHeldPin : 0);
    made.sensorMode = (config & 8) != 0 ? 1 : 0;
    made.device->sensorMode.store(made.sensorMode);
    // Bit 4 is inverted: set, it turns factory data off.
    made.device->usesFactoryData.store((config & 16) != 0 ? 0 : 1);
    return made;
}

DeviceRun BeginDeviceRun(InputReader& in) {
    FuzzedDevice made = MakeDevice(in.Byte());
    const uint8_t op = in.Byte();
    Fuzzed().Begin(in, true);
    return {std::move(made), op};
}

// The span points into the log, so it is good only until the next Begin clears it.
std::span<const uint8_t> FirstReadPayload(const FuzzedDevice& device, uint16_t page, uint8_t code, bool pinFramed) {
    for (const Exchange& exchange : Fuzzed().Log()) {
        if (!IsFor(exchange, page, code)) continue;
        const std::span<const uint8_t> bytes(exchange.received);
        if (device.serial) {
            // Reads and writes share page and code; only the direction byte tells them apart.
            if (exchange.sent.size() > kPacketStatusOffset && exchange.sent[kPacketStatusOffset] != kDirectionRead) {
                continue;
            }
            return bytes.size() > kPacketHeaderSize ? bytes.subspan(kPacketHeaderSize) : std::span<const uint8_t>();
        }
        if (exchange.kind != Exchange::kMonitorRead) continue;
        return pinFramed ? bytes.subspan(std::min(kPinPrefixSize, bytes.size())) : bytes;
    }
    return {};
}

std::vector<std::vector<uint8_t>> WritePayloads(const FuzzedDevice& device, uint16_t page, uint8_t code,
                                                bool pinFramed) {
    std::vector<std::vector<uint8_t>> payloads;
    for (const Exchange& exchange : Fuzzed().Log()) {
        if (!IsFor(exchange, page, code)) continue;
        const std::span<const uint8_t> bytes(exchange.sent);
        if (device.serial) {
            if (bytes[kPacketStatusOffset] != kDirectionWrite) continue;
            // A 17-byte request has 9 bytes of overhead, which leaves 8 of payload.
            const auto payload = bytes.subspan(kPacketHeaderSize, bytes.size() - kPacketOverhead);
            payloads.emplace_back(payload.begin(), payload.end());
        } else if (exchange.kind == Exchange::kMonitorWrite) {
            const auto payload = pinFramed ? bytes.subspan(std::min(kPinPrefixSize, bytes.size())) : bytes;
            payloads.emplace_back(payload.begin(), payload.end());
        }
    }
    return payloads;
}

}  // namespace vrdx4::fuzz
