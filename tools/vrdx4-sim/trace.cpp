#include "trace.h"

#include <cstdio>

#include "fault_request.h"

namespace vrdx4::sim {
namespace {

constexpr size_t kHeaderSize = 8;

std::string Hex(const Bytes& bytes, size_t from, size_t to) {
    std::string text;
    char byte[4];
    for (size_t index = from; index < to && index < bytes.size(); ++index) {
        std::snprintf(byte, sizeof byte, "%s%02X", text.empty() ? "" : " ", bytes[index]);
        text += byte;
    }
    return text.empty() ? "-" : text;
}

}  // namespace

std::string DescribeExchange(const Bytes& request, const LineDelivery& reply) {
    if (request.size() < kHeaderSize + 1) return "short request " + Hex(request, 0, request.size());
    char head[96];
    std::snprintf(head, sizeof head, "page %02X%02X code %02X %s pin %02X%02X", request[1], request[0], request[2],
                  request[3] == 0x80 ? "write" : "read ", request[4], request[5]);
    std::string line = head;
    line += " data " + Hex(request, kHeaderSize, request.size() - 1);
    // A cut reply is shown as far as it was sent.
    Bytes answer = reply.now.size() > kHeaderSize || reply.fault == LineFault::CutShort ? reply.now : reply.later;
    if (reply.fault == LineFault::ZerosAhead) {
        while (!answer.empty() && answer.front() == 0 && answer.size() > kHeaderSize + 1) answer.erase(answer.begin());
    }
    if (answer.size() > kHeaderSize) {
        char status[24];
        std::snprintf(status, sizeof status, " -> status %02X", answer[3]);
        line += status;
        line += " data " + Hex(answer, kHeaderSize, answer.size() - 1);
    } else {
        line += " -> " + Hex(reply.now, 0, reply.now.size());
    }
    if (reply.fault) line += " [" + std::string(FaultName(*reply.fault)) + "]";
    return line;
}

}  // namespace vrdx4::sim
