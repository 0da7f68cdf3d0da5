/*
 * Carries device commands as feature arrays on the monitor channel. Read and Write work on a
 * private buffer with two bytes in front of the payload, which Write fills with the PIN and Read
 * drops; the raw forms send and receive the bytes as they are. All four return the monitor
 * library's result unchanged.
 */
#include "transport/usb_control.h"

#include <algorithm>
#include <vector>

namespace vrdx4 {
namespace {

constexpr size_t kPinPrefixSize = 2;

int32_t ArrayLength(size_t bytes) { return static_cast<int32_t>(bytes); }

}  // namespace

int32_t CVRDX4ControlUSB::Read(int32_t page, int32_t code, std::span<uint8_t> buffer) {
    std::vector<uint8_t> work(buffer.size() + kPinPrefixSize, 0);
    int32_t length = ArrayLength(work.size());
    const int32_t result = platform_.monitor.GetFeatureArray(deviceId, &page, &code, work.data(), &length);
    // On failure the caller's buffer keeps its old contents.
    if (result == 0) {
        std::copy(work.begin() + kPinPrefixSize, work.end(), buffer.begin());
    }
    return result;
}

int32_t CVRDX4ControlUSB::Write(int32_t page, int32_t code, std::span<const uint8_t> data) {
    // Loaded once, so both PIN bytes come from the same value even if another thread sets the PIN
    // meanwhile.
    const uint16_t pin = controlPin.load();
    std::vector<uint8_t> work;
    work.reserve(data.size() + kPinPrefixSize);
    work.push_back(static_cast<uint8_t>(pin >> 8));
    work.push_back(static_cast<uint8_t>(pin & 0xFF));
    work.insert(work.end(), data.begin(), data.end());
    int32_t length = ArrayLength(work.size());
    const int32_t result = platform_.monitor.SetFeatureArray(deviceId, &page, &code, work.data(), &length);
    // The pause follows failed writes too.
    platform_.clock.SleepMs(kPinWritePauseMs);
    return result;
}

int32_t CVRDX4ControlUSB::ReadRaw(int32_t page, int32_t code, std::span<uint8_t> buffer) {
    int32_t length = ArrayLength(buffer.size());
    // The library fills the caller's buffer directly, without the private copy that Read uses.
    return platform_.monitor.GetFeatureArray(deviceId, &page, &code, buffer.data(), &length);
}

int32_t CVRDX4ControlUSB::WriteRaw(int32_t page, int32_t code, std::span<const uint8_t> data) {
    // The monitor library takes a mutable buffer; hand it a copy so the caller's data stays const.
    std::vector<uint8_t> work(data.begin(), data.end());
    int32_t length = ArrayLength(work.size());
    return platform_.monitor.SetFeatureArray(deviceId, &page, &code, work.data(), &length);
}

}  // namespace vrdx4
