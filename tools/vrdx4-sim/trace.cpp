#include "trace.h"

#include "exchange_text.h"

namespace vrdx4::sim {
namespace {

constexpr size_t kHeaderSize = 8;

const char* FaultName(LineFault fault) {
    switch (fault) {
        case LineFault::WrongChecksum: return "bad-checksum";
        case LineFault::CutShort: return "cut-short";
        case LineFault::ZerosAhead: return "zeros-ahead";
        case LineFault::OtherCommand: return "other-command";
        case LineFault::OtherPage: return "other-page";
        case LineFault::SentTwice: return "twice";
        case LineFault::Late: return "late";
    }
    return "?";
}

}  // namespace

std::string DescribeExchange(const Bytes& request, const LineDelivery& reply) {
    Bytes answer = reply.now.size() > kHeaderSize ? reply.now : reply.later;
    if (reply.fault == LineFault::ZerosAhead) {
        while (!answer.empty() && answer.front() == 0 && answer.size() > kHeaderSize + 1) answer.erase(answer.begin());
    }
    std::string line = exchange_text::Describe(request, answer.size() > kHeaderSize ? answer : reply.now);
    if (reply.fault) line += std::string(" [") + FaultName(*reply.fault) + "]";
    return line;
}

}  // namespace vrdx4::sim
