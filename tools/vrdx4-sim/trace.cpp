#include "trace.h"

#include "exchange_text.h"

#include "fault_request.h"

namespace vrdx4::sim {
namespace {

constexpr size_t kHeaderSize = 8;

}  // namespace

std::string DescribeExchange(const Bytes& request, const LineDelivery& reply) {
    // A cut reply is shown as far as it was sent.
    Bytes answer = reply.now.size() > kHeaderSize || reply.fault == LineFault::CutShort ? reply.now : reply.later;
    if (reply.fault == LineFault::ZerosAhead) {
        while (!answer.empty() && answer.front() == 0 && answer.size() > kHeaderSize + 1) answer.erase(answer.begin());
    }
    std::string line = exchange_text::Describe(request, answer.size() > kHeaderSize ? answer : reply.now);
    if (reply.fault) line += " [" + std::string(FaultName(*reply.fault)) + "]";
    return line;
}

}  // namespace vrdx4::sim
