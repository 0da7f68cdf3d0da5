// Recording libmctrl: every call goes to the real library with the same arguments and is written
// to the trace when it returns.
#ifndef LIBMCTRL_BUILD
#define LIBMCTRL_BUILD
#endif
#include "libmctrl.h"

#include <algorithm>
#include <vector>

#include "redaction.h"
#include "trace_writer.h"

namespace {

using json = nlohmann::ordered_json;

constexpr int32_t kNoLibrary = -5;

json ValueOrNull(const int32_t* value) { return value ? json(*value) : json(nullptr); }

// The first length bytes of the buffer (none for a null buffer or a negative length), redacted
// when the trace is.
std::string ArrayText(const int32_t* page, const int32_t* code, bool write, const uint8_t* buffer,
                      const int32_t* length) {
    if (!buffer || !length || *length <= 0) return "";
    std::vector<uint8_t> bytes(buffer, buffer + *length);
    if (record::Redacting() && page && code) record::RedactFeatureArray(*page, *code, write, bytes);
    return record::Hex(bytes);
}

}  // namespace

extern "C" {

PLATFORM_EXPORT int32_t PLATFORM_CALL DvReleaseEx(int32_t selector) {
    static auto* real = record::Real<decltype(DvReleaseEx)>(record::Library::Mctrl, "DvReleaseEx");
    const int32_t result = real ? real(selector) : kNoLibrary;
    record::WriteCall("mctrl", "DvReleaseEx", {{"selector", selector}}, result, nullptr);
    return result;
}

PLATFORM_EXPORT int32_t PLATFORM_CALL DvFindEx(int32_t selector) {
    static auto* real = record::Real<decltype(DvFindEx)>(record::Library::Mctrl, "DvFindEx");
    const int32_t result = real ? real(selector) : 0;
    record::WriteCall("mctrl", "DvFindEx", {{"selector", selector}}, result, nullptr);
    return result;
}

PLATFORM_EXPORT int32_t PLATFORM_CALL DvRetrieveEx(int32_t selector, int32_t index, int32_t* deviceHandle) {
    static auto* real = record::Real<decltype(DvRetrieveEx)>(record::Library::Mctrl, "DvRetrieveEx");
    const int32_t result = real ? real(selector, index, deviceHandle) : kNoLibrary;
    record::WriteCall("mctrl", "DvRetrieveEx", {{"selector", selector}, {"index", index}}, result,
                      {{"deviceHandle", ValueOrNull(deviceHandle)}});
    return result;
}

PLATFORM_EXPORT int32_t PLATFORM_CALL DvGetNumDevices(int32_t* count) {
    static auto* real = record::Real<decltype(DvGetNumDevices)>(record::Library::Mctrl, "DvGetNumDevices");
    const int32_t result = real ? real(count) : kNoLibrary;
    record::WriteCall("mctrl", "DvGetNumDevices", json::object(), result, {{"count", ValueOrNull(count)}});
    return result;
}

PLATFORM_EXPORT int32_t PLATFORM_CALL DvGetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code,
                                                        uint8_t* buffer, int32_t* length) {
    static auto* real = record::Real<decltype(DvGetFeatureArray)>(record::Library::Mctrl, "DvGetFeatureArray");
    json args{{"deviceHandle", deviceHandle}, {"page", ValueOrNull(page)}, {"code", ValueOrNull(code)},
              {"length", ValueOrNull(length)}};
    const int32_t result = real ? real(deviceHandle, page, code, buffer, length) : kNoLibrary;
    record::WriteCall("mctrl", "DvGetFeatureArray", std::move(args), result,
                      {{"page", ValueOrNull(page)},
                       {"code", ValueOrNull(code)},
                       {"length", ValueOrNull(length)},
                       {"data", ArrayText(page, code, false, buffer, length)}});
    return result;
}

PLATFORM_EXPORT int32_t PLATFORM_CALL DvSetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code,
                                                        uint8_t* buffer, int32_t* length) {
    static auto* real = record::Real<decltype(DvSetFeatureArray)>(record::Library::Mctrl, "DvSetFeatureArray");
    json args{{"deviceHandle", deviceHandle}, {"page", ValueOrNull(page)}, {"code", ValueOrNull(code)},
              {"length", ValueOrNull(length)}, {"data", ArrayText(page, code, true, buffer, length)}};
    const int32_t result = real ? real(deviceHandle, page, code, buffer, length) : kNoLibrary;
    record::WriteCall("mctrl", "DvSetFeatureArray", std::move(args), result,
                      {{"page", ValueOrNull(page)}, {"code", ValueOrNull(code)}, {"length", ValueOrNull(length)}});
    return result;
}

}  // extern "C"
