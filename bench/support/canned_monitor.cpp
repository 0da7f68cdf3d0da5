/*
 * Answers monitor calls from memory. The device count alone decides which handles exist, and it
 * starts at 0, so feature calls return kNoDevice until SetDeviceCount is called. Reads copy from
 * the shared payloads, while writes are checked and then dropped, so a read after a write still
 * gives the canned payload.
 */
#include "canned_monitor.h"

#include <algorithm>
#include <cstring>

namespace vrdx4::bench {
namespace {

constexpr int32_t kNoDevice = -2;
constexpr int32_t kBadArgument = -3;
constexpr size_t kPinPrefixSize = 2;

}  // namespace

// With a count of 2, handles 0x100 and 0x101 pass and 0x102 is refused.
bool CannedMonitor::Listed(int32_t deviceHandle) const {
    return deviceHandle >= kFirstHandle && deviceHandle < kFirstHandle + count_.load(std::memory_order_relaxed);
}

int32_t CannedMonitor::ReleaseEx(int32_t) { return 0; }

int32_t CannedMonitor::FindEx(int32_t) { return count_.load(); }

int32_t CannedMonitor::RetrieveEx(int32_t, int32_t index, int32_t* deviceHandle) {
    // Counted ahead of the argument check, so refused calls are included.
    retrievals_.fetch_add(1, std::memory_order_relaxed);
    if (!deviceHandle || index < 0 || index >= count_.load(std::memory_order_relaxed)) return kBadArgument;
    *deviceHandle = kFirstHandle + index;
    return 0;
}

int32_t CannedMonitor::GetNumDevices(int32_t* count) {
    if (!count) return kBadArgument;
    *count = count_.load();
    return 0;
}

// Every array carries the 2-byte prefix ahead of the payload; the prefix reads as zeros.
int32_t CannedMonitor::GetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                                       int32_t* length) {
    if (!Listed(deviceHandle)) return kNoDevice;
    // A null buffer is accepted only with a length of 0.
    if (!page || !code || !length || *length < 0 || (*length > 0 && !buffer)) return kBadArgument;
    const auto size = static_cast<size_t>(*length);
    std::memset(buffer, 0, size);
    // Also keeps the unsigned subtraction below from wrapping for lengths under 2.
    if (size <= kPinPrefixSize) return 0;
    const auto payload = payloads_.For(static_cast<uint16_t>(*page), static_cast<uint8_t>(*code));
    // The copy is cut to the shorter side: a length of 4 leaves room for 2 bytes, so the payload
    // 01 00 arrives as 00 00 01 00.
    if (!payload.empty())
        std::memcpy(buffer + kPinPrefixSize, payload.data(), std::min(payload.size(), size - kPinPrefixSize));
    return 0;
}

int32_t CannedMonitor::SetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                                       int32_t* length) {
    if (!Listed(deviceHandle)) return kNoDevice;
    if (!page || !code || !length || *length < 0 || (*length > 0 && !buffer)) return kBadArgument;
    return 0;
}

}  // namespace vrdx4::bench
