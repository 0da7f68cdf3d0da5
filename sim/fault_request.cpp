/*
 * Turns the text of a fault into a FaultRequest, hands it to a DeviceModel, and words fired faults
 * for a trace. ParseFaultRequests splits a list and passes each piece to ParseFaultRequest, which
 * strips the count, then the place, then the value, until only the kind is left to look up. Inject
 * sends the result on to the device's or the serial line's faults. The name tables serve both
 * parsing and FaultName, so a traced name can be typed back in.
 */
#include "fault_request.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace vrdx4::sim {
namespace {

// A name here must not recur in kKinds: ParseFaultRequest searches both tables and would set both
// fault fields.
constexpr std::pair<std::string_view, Fault> kDeviceKinds[] = {
    {"transfer-error", Fault::TransferError},
    {"no-reply", Fault::NoReply},
    {"refused", Fault::RefusedStatus},
    {"stays-running", Fault::StaysRunning},
    {"failed-completion", Fault::FailedCompletion},
    {"vanish", Fault::Vanishes},
};

constexpr std::pair<std::string_view, LineFault> kKinds[] = {
    {"bad-checksum", LineFault::WrongChecksum},
    {"cut-short", LineFault::CutShort},
    {"zeros-ahead", LineFault::ZerosAhead},
    {"other-command", LineFault::OtherCommand},
    {"other-page", LineFault::OtherPage},
    {"twice", LineFault::SentTwice},
    {"late", LineFault::Late},
};

// A 0x prefix switches to base 16 whatever base was asked for. The whole text must be digits:
// from_chars takes no sign for an unsigned value and reports one over 32 bits as an error. So
// 12ms, -1, 0x and an empty text all give nullopt.
std::optional<uint32_t> Number(std::string_view text, int base) {
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
        base = 16;
    }
    uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// What the value after '=' is: a page or a code (hex, as after '@'), milliseconds or a count
// (decimal), or nothing.
enum class ValueKind { None, Page, Code, Decimal };

// One of the two fields must be set, since lineFault is dereferenced when deviceFault is empty. A
// line fault without a case of its own takes a decimal value.
ValueKind ValueOf(const FaultRequest& request) {
    if (request.deviceFault) return request.deviceFault == Fault::Vanishes ? ValueKind::Decimal : ValueKind::None;
    switch (*request.lineFault) {
        case LineFault::OtherPage: return ValueKind::Page;
        case LineFault::OtherCommand: return ValueKind::Code;
        case LineFault::WrongChecksum:
        case LineFault::SentTwice: return ValueKind::None;
        default: return ValueKind::Decimal;
    }
}

// Cuts `text` at the first `separator`: what stood before it is returned, the rest stays in text.
std::string_view TakeUntil(std::string_view& text, char separator) {
    // Without a separator the whole text is the head and text becomes empty, so a further cut
    // yields an empty piece.
    const size_t at = text.find(separator);
    const std::string_view head = text.substr(0, at);
    text = at == std::string_view::npos ? std::string_view{} : text.substr(at + 1);
    return head;
}

}  // namespace

std::optional<uint32_t> ParseHex(std::string_view text) { return Number(text, 16); }

std::string_view FaultName(Fault fault) {
    for (const auto& [name, kind] : kDeviceKinds) {
        if (kind == fault) return name;
    }
    return "?";
}

std::string_view FaultName(LineFault fault) {
    for (const auto& [name, kind] : kKinds) {
        if (kind == fault) return name;
    }
    return "?";
}

std::string DescribeFault(const FiredFault& fired) {
    // The generic lambda picks the FaultName overload, and so the table, by the type the variant
    // holds.
    const std::string_view name = std::visit([](auto fault) { return FaultName(fault); }, fired.fault);
    const char* direction = fired.direction == Direction::Write  ? "write"
                            : fired.direction == Direction::Read ? "read"
                                                                 : "any";
    char exchange[48];
    std::snprintf(exchange, sizeof exchange, "page %04X code %02X %s", fired.page, fired.code, direction);
    return "fault " + std::string(name) + ": " + exchange;
}

// Written out beside kDeviceKinds: a new kind has to be added to both, or the unknown-fault
// message leaves it out.
const char* DeviceFaultKinds() { return "transfer-error, no-reply, refused, stays-running, failed-completion, vanish"; }

const char* LineFaultKinds() { return "bad-checksum, cut-short, zeros-ahead, other-command, other-page, twice, late"; }

void Inject(DeviceModel& model, const FaultRequest& fault) {
    if (fault.deviceFault) model.InjectFault(*fault.deviceFault, fault.match, fault.times, fault.amount);
    if (fault.lineFault) model.InjectLineFault(*fault.lineFault, fault.match, fault.times, fault.amount);
}

std::optional<std::vector<FaultRequest>> ParseFaultRequests(std::string_view text, std::string& error) {
    std::vector<FaultRequest> requests;
    while (!text.empty()) {
        const std::string_view one = TakeUntil(text, ';');
        // A trailing ; is thus accepted, and an empty text yields an empty list, not a failure.
        if (one.empty()) continue;
        auto request = ParseFaultRequest(one, error);
        if (!request) return std::nullopt;
        requests.push_back(*request);
    }
    return requests;
}

std::optional<FaultRequest> ParseFaultRequest(std::string_view text, std::string& error) {
    FaultRequest option{};
    // The count is cut off first because it stands last. Everything after the first * has to be
    // one number, so no-reply*1*2 is refused.
    if (const size_t star = text.find('*'); star != std::string_view::npos) {
        const auto times = Number(text.substr(star + 1), 10);
        if (!times || *times == 0) {
            error = "the count after * must be a positive number";
            return std::nullopt;
        }
        option.times = static_cast<int>(*times);
        text = text.substr(0, star);
    }
    std::string_view where;
    if (const size_t at = text.find('@'); at != std::string_view::npos) {
        where = text.substr(at + 1);
        text = text.substr(0, at);
    }
    // zeros-ahead=600 leaves 600 in text; a kind without = leaves text empty, and amount then
    // stays 0.
    const std::string_view kind = TakeUntil(text, '=');
    for (const auto& [name, fault] : kDeviceKinds) {
        if (name == kind) option.deviceFault = fault;
    }
    for (const auto& [name, fault] : kKinds) {
        if (name == kind) option.lineFault = fault;
    }
    if (!option.deviceFault && !option.lineFault) {
        error =
            "unknown fault '" + std::string(kind) + "'; the kinds are " + DeviceFaultKinds() + ", " + LineFaultKinds();
        return std::nullopt;
    }
    const ValueKind valueKind = ValueOf(option);
    if (!text.empty() && valueKind == ValueKind::None) {
        error = std::string(kind) + " takes no value";
        return std::nullopt;
    }
    if (!text.empty()) {
        const auto amount = Number(text, valueKind == ValueKind::Decimal ? 10 : 16);
        // The limits make the value fit its field: other-command=1ff reads as 0x1FF and is refused
        // as over 0xFF.
        const uint32_t limit = valueKind == ValueKind::Page ? 0xFFFF : valueKind == ValueKind::Code ? 0xFF : UINT32_MAX;
        if (!amount || *amount > limit) {
            error = valueKind == ValueKind::Page   ? "the value after = is a page in hex, e.g. ff11"
                    : valueKind == ValueKind::Code ? "the value after = is a code in hex, e.g. 66"
                                                   : "the value after = must be a whole number";
            return std::nullopt;
        }
        option.amount = *amount;
    }
    if (!where.empty()) {
        // For ff10:03:read the two cuts yield ff10 and 03 and leave read in where. For ff10:03
        // where ends up empty and the direction stays Any. For ff10 alone the second piece is
        // empty, which ParseHex refuses.
        const auto page = ParseHex(TakeUntil(where, ':'));
        const auto code = ParseHex(TakeUntil(where, ':'));
        if (!page || *page > 0xFFFF || !code || *code > 0xFF) {
            error = "the place after @ is PAGE:CODE in hex, e.g. ff10:03 or 0xff10:0x03";
            return std::nullopt;
        }
        option.match.page = static_cast<uint16_t>(*page);
        option.match.code = static_cast<uint8_t>(*code);
        if (where == "read") {
            option.match.direction = Direction::Read;
        } else if (where == "write") {
            option.match.direction = Direction::Write;
        } else if (!where.empty()) {
            error = "the direction after PAGE:CODE is read or write";
            return std::nullopt;
        }
    }
    return option;
}

}  // namespace vrdx4::sim
