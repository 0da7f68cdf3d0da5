#include "exchange_text.h"

#include <cstdio>

namespace vrdx4::exchange_text {
namespace {

constexpr size_t kHeaderSize = 8;

// The payload between the header and the checksum byte.
std::span<const uint8_t> Payload(std::span<const uint8_t> packet) {
    return packet.subspan(kHeaderSize, packet.size() - kHeaderSize - 1);
}

}  // namespace

std::string Hex(std::span<const uint8_t> bytes) {
    std::string text;
    char byte[4];
    for (const uint8_t value : bytes) {
        std::snprintf(byte, sizeof byte, "%s%02X", text.empty() ? "" : " ", value);
        text += byte;
    }
    return text.empty() ? "-" : text;
}

std::string DescribeRequest(std::span<const uint8_t> request) {
    if (request.size() < kHeaderSize + 1) return "short request " + Hex(request);
    char head[96];
    std::snprintf(head, sizeof head, "page %02X%02X code %02X %s pin %02X%02X", request[1], request[0], request[2],
                  request[3] == 0x80 ? "write" : "read ", request[4], request[5]);
    return head + (" data " + Hex(Payload(request)));
}

std::string Describe(std::span<const uint8_t> request, std::span<const uint8_t> reply) {
    if (request.size() < kHeaderSize + 1) return "short request " + Hex(request);
    std::string line = DescribeRequest(request);
    if (reply.size() > kHeaderSize) {
        char status[24];
        std::snprintf(status, sizeof status, " -> status %02X", reply[3]);
        line += status;
        line += " data " + Hex(Payload(reply));
    } else {
        line += " -> " + Hex(reply);
    }
    return line;
}

}  // namespace vrdx4::exchange_text
