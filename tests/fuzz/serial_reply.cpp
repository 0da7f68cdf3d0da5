// Serial reply packets: a unit on a serial port answers a read or a write with whatever the
// fuzzer sends. A reply is taken only when it arrives whole, echoes the request's page and code
// and carries the accepted status; a bare or whole refusal is refused; anything else is malformed
// and the line is let fall quiet (reads with nothing sent, until one gets nothing, 80 at most).
// Input: a byte (bit 0: write; bit 1: the control PIN held; bit 2: an oversized payload), the
// page, the code, a word for the size, a write's payload, then the line's answers.
#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "VRDX4.h"
#include "device_answers.h"
#include "fuzz_check.h"
#include "fuzzed_platform.h"
#include "serial_request_check.h"
#include "transport/serial_control.h"
#include "transport/serial_packet.h"
#include "transport/serial_reply.h"

using namespace vrdx4;
using namespace vrdx4::fuzz;

namespace {

// What is certain about a reply; a whole or bare reply with another status may be a refusal or
// not, as the line's rules say.
enum class Verdict { kTaken, kNothing, kMalformed, kNotTaken };

Verdict Judge(std::span<const uint8_t> request, const Exchange& reply, size_t wanted, uint8_t accepted) {
    if (reply.result <= 0) return Verdict::kNothing;
    const auto count = static_cast<size_t>(reply.result);
    const bool echoed = count >= 9 && std::equal(request.begin(), request.begin() + 3, reply.received.begin());
    if (!echoed) return Verdict::kMalformed;
    if (reply.received[3] != accepted) return count == 9 || count == wanted ? Verdict::kNotTaken : Verdict::kMalformed;
    return count == wanted ? Verdict::kTaken : Verdict::kMalformed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    InputReader in(data, size);
    const uint8_t flags = in.Byte();
    const uint16_t page = in.Word();
    const uint8_t code = in.Byte();
    const bool write = (flags & 1) != 0;
    const bool oversized = (flags & 4) != 0 && (flags & 0xF0) == 0xF0;
    const size_t length = oversized ? kMaxPacketPayload + 1 : in.Word() % 700;
    std::vector<uint8_t> buffer(length, 0x5A);
    if (write && !oversized) in.Fill(buffer);
    Fuzzed().Begin(in, true);

    CVRDX4ControlSerial device(Fuzzed().platform(), kPortHandleBase);
    const uint16_t pin = (flags & 2) != 0 ? 0x1234 : 0;
    device.controlPin.store(pin);
    const int32_t result = write ? device.WriteRaw(page, code, buffer) : device.ReadRaw(page, code, buffer);
    const auto& log = Fuzzed().Log();
    if (oversized) {
        FUZZ_CHECK(result == VRDX4_ERR_PARAM && log.empty());
        return 0;
    }
    FUZZ_CHECK(!log.empty());
    const Exchange& exchange = log.front();
    CheckSerialRequest(exchange.sent, page, code, write ? kDirectionWrite : kDirectionRead, pin,
                       write ? std::span<const uint8_t>(buffer) : std::span<const uint8_t>());

    const size_t wanted = (write ? 0 : length) + kPacketOverhead;
    const Verdict verdict = Judge(exchange.sent, exchange, wanted, write ? kDirectionWrite : kDirectionRead);
    FUZZ_CHECK((result == VRDX4_OK) == (verdict == Verdict::kTaken));
    FUZZ_CHECK(result == VRDX4_OK || result == VRDX4_ERR_FAIL);
    if (!write) {
        const bool untouched = std::all_of(buffer.begin(), buffer.end(), [](uint8_t b) { return b == 0x5A; });
        FUZZ_CHECK(result == VRDX4_OK ? std::equal(buffer.begin(), buffer.end(), exchange.received.begin() + 8)
                                      : untouched);
    }
    // The quiet reads after a malformed reply, none after a reply taken or nothing at all.
    const size_t quietReads = log.size() - 1;
    if (verdict == Verdict::kTaken || verdict == Verdict::kNothing) FUZZ_CHECK(quietReads == 0);
    if (verdict == Verdict::kMalformed) FUZZ_CHECK(quietReads >= 1);
    if (quietReads == 0) return 0;
    FUZZ_CHECK(quietReads <= static_cast<size_t>(kMaxQuietReads));
    for (size_t i = 1; i < log.size(); ++i) {
        FUZZ_CHECK(log[i].sent.empty());
        const bool last = i + 1 == log.size();
        FUZZ_CHECK(last ? log[i].result <= 0 || quietReads == static_cast<size_t>(kMaxQuietReads) : log[i].result > 0);
    }

    // The verdict itself, on the request as sent and a reply of any claimed length.
    std::vector<uint8_t> reply(exchange.received);
    reply.resize(wanted, 0);
    const int32_t claimed = static_cast<int32_t>(in.Long());
    const ReplyVerdict judged = JudgeReply(exchange.sent, reply, claimed, write ? kDirectionWrite : kDirectionRead);
    if (claimed <= 0) FUZZ_CHECK(judged == ReplyVerdict::NothingArrived);
    if (judged == ReplyVerdict::Taken) FUZZ_CHECK(claimed == static_cast<int32_t>(wanted));
    return 0;
}
