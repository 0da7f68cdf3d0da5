// Recording libSerial: every call goes to the real library with the same arguments and is written
// to the trace when it returns.
#ifndef LIBSERIAL_BUILD
#define LIBSERIAL_BUILD
#endif
#include "libSerial.h"

#include <algorithm>
#include <vector>

#include "redaction.h"
#include "trace_writer.h"

namespace {

using json = nlohmann::ordered_json;

constexpr int32_t kNoLibrary = -3;

std::string PacketText(const uint8_t* bytes, int32_t count) {
    if (!bytes || count <= 0) return "";
    std::vector<uint8_t> packet(bytes, bytes + count);
    if (record::Redacting()) record::RedactSerialPacket(packet);
    return record::Hex(packet);
}

}  // namespace

extern "C" {

PLATFORM_EXPORT int32_t PLATFORM_CALL SerialConfigure(int32_t port, SerialPortSettings settings) {
    static auto* real = record::Real<decltype(SerialConfigure)>(record::Library::Serial, "SerialConfigure", 2);
    const int32_t result = real ? real(port, settings) : kNoLibrary;
    record::WriteCall("serial", "SerialConfigure",
                      {{"port", port}, {"settings", std::vector<int32_t>(std::begin(settings.words), std::end(settings.words))}},
                      result, nullptr);
    return result;
}

PLATFORM_EXPORT int32_t PLATFORM_CALL SerialOpen(int32_t port, int32_t* portHandle) {
    static auto* real = record::Real<decltype(SerialOpen)>(record::Library::Serial, "SerialOpen", 3);
    const int32_t result = real ? real(port, portHandle) : 0;
    record::WriteCall("serial", "SerialOpen", {{"port", port}}, result,
                      {{"portHandle", portHandle ? json(*portHandle) : json(nullptr)}});
    return result;
}

PLATFORM_EXPORT int32_t PLATFORM_CALL SerialClose(int32_t portHandle) {
    static auto* real = record::Real<decltype(SerialClose)>(record::Library::Serial, "SerialClose", 4);
    const int32_t result = real ? real(portHandle) : kNoLibrary;
    record::WriteCall("serial", "SerialClose", {{"portHandle", portHandle}}, result, nullptr);
    return result;
}

PLATFORM_EXPORT int32_t PLATFORM_CALL SerialTransfer(int32_t portHandle, int32_t sendCount, const uint8_t* send,
                                                     int32_t receiveCount, int32_t timeoutMs, uint8_t* receive) {
    static auto* real = record::Real<decltype(SerialTransfer)>(record::Library::Serial, "SerialTransfer", 5);
    json args{{"portHandle", portHandle},
              {"send", PacketText(send, sendCount)},
              {"receiveCount", receiveCount},
              {"timeoutMs", timeoutMs}};
    const int32_t result = real ? real(portHandle, sendCount, send, receiveCount, timeoutMs, receive) : kNoLibrary;
    record::WriteCall("serial", "SerialTransfer", std::move(args), result,
                      {{"received", PacketText(receive, std::min(result, receiveCount))}});
    return result;
}

}  // extern "C"
