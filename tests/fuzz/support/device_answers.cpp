/*
 * Decodes input bytes into the results, handles and replies that a simulated platform returns, and
 * encodes such values back into bytes. Each reader takes a selector byte first and draws more only
 * if that case needs it, so common outcomes cost one byte. A reader and its writer must agree on
 * selectors and on the order of the bytes after them. The transfer pair is not an exact inverse,
 * because the writer reduces some outcomes to simpler ones.
 */
#include "device_answers.h"

#include <algorithm>
#include <limits>

namespace vrdx4::fuzz {
namespace {

// Reserved as the escape to a full 32-bit handle, so the offsets that WriteHandle emits must stay
// below it.
constexpr uint8_t kAnyValue = 0xFF;

// Result selectors: the low four bits; 0 to 9 are success.
constexpr uint8_t kResultMinusOne = 10;
constexpr uint8_t kResultTransferError = 11;
constexpr uint8_t kResultTimeout = 12;
constexpr uint8_t kResultLowest = 13;
constexpr uint8_t kResultPositive = 14;
constexpr uint8_t kResultAny = 15;

// Transfer kinds: the low three bits. Bit 7 makes a cut-short or over-long reply echo the request.
enum TransferKind : uint8_t {
    kSilent = 0,
    kEchoed = 1,
    kWhole = 2,
    kCutShort = 3,
    kPortFailed = 4,
    kOverLong = 5,
    // 6 and 7 echo too: most replies a unit sends answer their request.
};
constexpr uint8_t kEchoFlag = 0x80;
constexpr size_t kEchoedBytes = 3;  // page low, page high, code

// The count is limited by both spans, so a short request or a cut-down reply is never overrun.
// Call it after filling, or the fill would overwrite the echo.
void Echo(std::span<const uint8_t> request, std::span<uint8_t> reply) {
    const size_t count = std::min({kEchoedBytes, request.size(), reply.size()});
    std::copy_n(request.begin(), count, reply.begin());
}

}  // namespace

int32_t ReadResult(InputReader& in) {
    const uint8_t selector = in.Byte();
    switch (selector & 0x0F) {
        case kResultMinusOne: return -1;
        case kResultTransferError: return -5;
        case kResultTimeout: return -6;
        case kResultLowest: return std::numeric_limits<int32_t>::min();
        // The high four bits carry the value less one: selector 0x3E gives 3 + 1 = 4, and the
        // range is 1 to 16.
        case kResultPositive: return (selector >> 4) + 1;
        case kResultAny: return static_cast<int32_t>(in.Long());
        default: return 0;
    }
}

void WriteResult(InputWriter& out, int32_t result) {
    switch (result) {
        case 0: out.Byte(0); return;
        case -1: out.Byte(kResultMinusOne); return;
        case -5: out.Byte(kResultTransferError); return;
        case -6: out.Byte(kResultTimeout); return;
        case std::numeric_limits<int32_t>::min(): out.Byte(kResultLowest); return;
        default: break;
    }
    // Zero is left out because it has its own success selector. A result of 4 becomes 0x3E, and
    // anything beyond 16 takes the long form.
    if (result >= 1 && result <= 16) {
        out.Byte(static_cast<uint8_t>((result - 1) << 4 | kResultPositive));
        return;
    }
    out.Byte(kResultAny);
    out.Long(static_cast<uint32_t>(result));
}

// Stores a signed byte, saturating instead of wrapping: 200 is written as 127 and -1 as 0xFF.
void WriteCount(InputWriter& out, int32_t count) {
    out.Byte(static_cast<uint8_t>(static_cast<int8_t>(std::clamp(count, -128, 127))));
}

int32_t ReadHandle(InputReader& in, int32_t base) {
    const uint8_t selector = in.Byte();
    return selector == kAnyValue ? static_cast<int32_t>(in.Long()) : base + selector % kSmallHandles;
}

void WriteHandle(InputWriter& out, int32_t base, int32_t handle) {
    if (handle >= base && handle < base + kSmallHandles) {
        out.Byte(static_cast<uint8_t>(handle - base));
        return;
    }
    out.Byte(kAnyValue);
    out.Long(static_cast<uint32_t>(handle));
}

int32_t ReadOpenResult(InputReader& in) {
    switch (in.Byte() & 3) {
        case 0: return 0;
        case 1: return 1;
        case 2: return -1;
        default: return static_cast<int32_t>(in.Long());
    }
}

void WriteOpenResult(InputWriter& out, int32_t result) {
    switch (result) {
        case 0: out.Byte(0); return;
        case 1: out.Byte(1); return;
        case -1: out.Byte(2); return;
        default: out.Byte(3); out.Long(static_cast<uint32_t>(result));
    }
}

// Returns the number of bytes received, or a negative failure. Silence and a failed port leave the
// reply buffer as the caller had it.
int32_t ReadTransfer(InputReader& in, std::span<const uint8_t> request, std::span<uint8_t> reply) {
    const uint8_t selector = in.Byte();
    const bool echo = (selector & kEchoFlag) != 0;
    const auto wanted = static_cast<int32_t>(reply.size());
    switch (selector & 7) {
        case kSilent: return 0;
        case kWhole: in.Fill(reply); return wanted;
        case kCutShort: {
            // The remainder is always smaller than the reply, so this case never delivers it
            // whole: a word of 23 with 10 bytes wanted gives 3. An empty reply is handled first to
            // avoid dividing by zero.
            const size_t count = reply.empty() ? 0 : in.Word() % reply.size();
            in.Fill(reply.first(count));
            if (echo) Echo(request, reply.first(count));
            return static_cast<int32_t>(count);
        }
        case kPortFailed: return -1 - (selector >> 4 & 7);
        case kOverLong:
            in.Fill(reply);
            if (echo) Echo(request, reply);
            // Only the reported length exceeds the buffer; the bytes written stay within it.
            // Selector 0x25 with 10 bytes wanted reports 10 + 1 + 2 = 13.
            return wanted + 1 + (selector >> 4 & 7);
        default: {
            const size_t echoed = std::min(kEchoedBytes, reply.size());
            // The echoed bytes are not drawn from the input. If the request is shorter than the
            // echo, the bytes it cannot supply keep their earlier contents.
            in.Fill(reply.subspan(echoed));
            Echo(request, reply);
            return wanted;
        }
    }
}

// Every negative count is written as the plain selector, which reads back as -1, and a count above
// the reply's size reads back as exactly that size.
void WriteTransfer(InputWriter& out, std::span<const uint8_t> reply, int32_t received) {
    if (received == 0) {
        out.Byte(kSilent);
    } else if (received < 0) {
        out.Byte(kPortFailed);
    } else if (static_cast<size_t>(received) >= reply.size()) {
        // Uses the whole kind, not the echoed one, so that the first bytes too are replayed
        // exactly as given.
        out.Byte(kWhole);
        out.Bytes(reply);
    } else {
        out.Byte(kCutShort);
        // Here received is below the reply's size, so the reader's remainder leaves it unchanged
        // as long as the reply has the same size.
        out.Word(static_cast<uint16_t>(received));
        out.Bytes(reply.first(static_cast<size_t>(received)));
    }
}

}  // namespace vrdx4::fuzz
