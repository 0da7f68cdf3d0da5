/*
 * Turns a recorded trace, one JSON value per line, into a Trace whose exchanges are sorted by port
 * number and monitor handle, and renders its parts as text. ReadTrace takes the first line as the
 * header and passes later lines to a single TraceBuilder; the field readers throw BadField, which
 * the reading loop turns into an entry in the problem list. Lines must be added in file order,
 * because the builder carries state from one to the next: the port behind each serial handle and
 * the times of earlier calls.
 */
#include "trace_reader.h"

#include <cstdio>
#include <fstream>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "exchange_text.h"

namespace vrdx4::sim {
namespace {

using nlohmann::json;

// In bytes. PinAndData prints data[0] and data[1] by index, so changing this alone would not
// change how many bytes appear as the PIN.
constexpr size_t kPinPrefixSize = 2;

// A field that is missing or not what it should be: the line is refused with this message.
struct BadField : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The reference points into the parsed line and is valid only as long as that is. A JSON null
// counts as present; the caller's type check has to refuse it.
const json& Field(const json& object, const char* name) {
    if (!object.is_object() || !object.contains(name)) throw BadField(std::string("no \"") + name + "\"");
    return object.at(name);
}

int32_t Int(const json& object, const char* name) {
    const json& value = Field(object, name);
    // A number written with a fraction, such as 3.0, is parsed as floating point and refused
    // although its value is whole.
    if (!value.is_number_integer()) throw BadField(std::string("\"") + name + "\" is not an integer");
    // Read wide so that the range check sees the value before it is narrowed: 2147483648 is
    // refused instead of becoming negative.
    const auto wide = value.get<int64_t>();
    if (wide < std::numeric_limits<int32_t>::min() || wide > std::numeric_limits<int32_t>::max()) {
        throw BadField(std::string("\"") + name + "\" is out of range");
    }
    return static_cast<int32_t>(wide);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The high digit comes first: "0aFF" gives the bytes 0A and FF. An empty string gives empty Bytes,
// which Transfer uses to recognise a transfer that sends nothing.
Bytes HexBytes(const json& object, const char* name) {
    const json& value = Field(object, name);
    if (!value.is_string()) throw BadField(std::string("\"") + name + "\" is not a string");
    const auto& text = value.get_ref<const std::string&>();
    // An even length guarantees that text[index + 1] exists in the loop below.
    if (text.size() % 2 != 0) throw BadField(std::string("\"") + name + "\" has an odd number of digits");
    Bytes bytes;
    bytes.reserve(text.size() / 2);
    for (size_t index = 0; index < text.size(); index += 2) {
        const int high = HexDigit(text[index]);
        const int low = HexDigit(text[index + 1]);
        if (high < 0 || low < 0) throw BadField(std::string("\"") + name + "\" is not hex");
        bytes.push_back(static_cast<uint8_t>(high << 4 | low));
    }
    return bytes;
}

// For optional fields: where Field throws, a missing or non-string value here just reads as empty.
std::string Text(const json& object, const char* name) {
    if (!object.contains(name) || !object.at(name).is_string()) return {};
    return object.at(name).get<std::string>();
}

// Returns an empty string on success, otherwise the reason; the header is filled in only after
// format and version have been accepted.
std::string ReadHeader(const json& line, TraceHeader& header) {
    if (!line.is_object() || Text(line, "format") != "vrdx4-trace")
        return "not a vrdx4-trace (no \"format\": \"vrdx4-trace\")";
    // The type is tested before get, which throws on a string; ReadTrace calls this outside its
    // try block, so the exception would leave ReadTrace.
    if (!line.contains("version") || !line.at("version").is_number_integer() ||
        line.at("version").get<int64_t>() != 1) {
        return "a vrdx4-trace of a version other than 1";
    }
    header.recorder = Text(line, "recorder");
    header.os = Text(line, "os");
    header.started = Text(line, "started");
    header.redacted = line.contains("redacted") && line.at("redacted").is_boolean() && line.at("redacted").get<bool>();
    if (line.contains("ports") && line.at("ports").is_object()) {
        for (const auto& [number, path] : line.at("ports").items()) {
            int port = -1;
            char rest = 0;
            // The %c catches trailing characters: "12" converts one item and is taken, "12a"
            // converts two and is dropped without a message.
            if (std::sscanf(number.c_str(), "%d%c", &port, &rest) == 1 && path.is_string()) {
                header.ports[port] = path.get<std::string>();
            }
        }
    }
    return {};
}

class TraceBuilder {
public:
    explicit TraceBuilder(Trace& trace) : trace_(trace) {}

    // The call is appended last, so a line that throws on the way leaves no entry in `calls`.
    void Add(size_t number, const json& line) {
        RecordedCall call{number, 0, {}, {}, {}};
        const json& t = Field(line, "t");
        if (!t.is_number()) throw BadField("\"t\" is not a number");
        call.t = t.get<double>();
        call.lib = Text(line, "lib");
        call.call = Text(line, "call");
        if (call.call.empty()) throw BadField("no \"call\"");
        const json& args = Field(line, "args");
        // A named object, so that a line without "out" reads as one with no fields and the
        // reference below stays valid to the end of the method.
        const json empty = json::object();
        const json& out = line.contains("out") ? line.at("out") : empty;
        const int32_t result = line.contains("result") ? Int(line, "result") : 0;
        // The order matters: SerialTransfer is matched by name whatever its lib, then a lib of
        // "mctrl" or a name starting with "Dv" goes to Monitor. Serial gets the rest and refuses
        // names it doesn't know.
        call.text = call.call == "SerialTransfer"                          ? Transfer(call, args, out, result)
                    : call.lib == "mctrl" || call.call.rfind("Dv", 0) == 0 ? Monitor(call, args, out, result)
                                                                           : Serial(call, args, out, result);
        trace_.calls.push_back(std::move(call));
    }

private:
    std::string Monitor(const RecordedCall& call, const json& args, const json& out, int32_t result) {
        const std::string& name = call.call;
        if (name == "DvGetFeatureArray" || name == "DvSetFeatureArray") {
            RecordedFeatureExchange exchange;
            exchange.line = call.line;
            exchange.t = call.t;
            exchange.set = name == "DvSetFeatureArray";
            const int32_t handle = Int(args, "deviceHandle");
            exchange.page = Int(args, "page");
            exchange.code = Int(args, "code");
            exchange.length = Int(args, "length");
            exchange.result = result;
            // Outputs that were not recorded fall back to the values asked for, so a get of length
            // 10 without an output length has outLength 10.
            exchange.outPage = out.contains("page") ? Int(out, "page") : exchange.page;
            exchange.outCode = out.contains("code") ? Int(out, "code") : exchange.code;
            exchange.outLength = out.contains("length") ? Int(out, "length") : exchange.length;
            // A set must carry its data, or the line is refused; a get without data is kept with
            // no bytes.
            exchange.data = exchange.set           ? HexBytes(args, "data")
                            : out.contains("data") ? HexBytes(out, "data")
                                                   : Bytes{};
            // Checked before the lookup below, since operator[] would leave an empty list for the
            // handle of a refused line.
            if (exchange.length < 0 || exchange.outLength < 0) throw BadField("a negative length");
            auto& exchanges = trace_.monitor[handle];
            // The first exchange of a device is timed from the call before it, which listed the device.
            exchange.previousT = exchanges.empty() ? lastMonitorT_ : exchanges.back().t;
            // Moved by calls on every handle. With a listing call at 1.0, handle 5 at 1.5 and 1.8,
            // then handle 6 at 2.0, the previousT values are 1.0, 1.5 and 1.8.
            lastMonitorT_ = call.t;
            // Copied, not moved, because the description below still reads the exchange.
            exchanges.push_back(exchange);
            return "device " + std::to_string(handle) + ": " + DescribeRecordedFeature(exchange);
        }
        lastMonitorT_ = call.t;
        RecordedListingCall listing{call.line, name, {}, result, 0};
        if (name == "DvFindEx" || name == "DvReleaseEx") {
            listing.args = {Int(args, "selector")};
        } else if (name == "DvRetrieveEx") {
            listing.args = {Int(args, "selector"), Int(args, "index")};
            listing.value = out.contains("deviceHandle") ? Int(out, "deviceHandle") : 0;
        } else if (name == "DvGetNumDevices") {
            listing.value = out.contains("count") ? Int(out, "count") : 0;
        } else {
            throw BadField("an unknown call \"" + name + "\"");
        }
        trace_.listing.push_back(listing);
        // Gives, for example, "DvRetrieveEx(0, 2) -> 0 handle 5" or "DvGetNumDevices() -> 0 count
        // 2".
        std::string text = name + "(";
        for (size_t index = 0; index < listing.args.size(); ++index) {
            text += (index ? ", " : "") + std::to_string(listing.args[index]);
        }
        text += ") -> " + std::to_string(result);
        if (name == "DvRetrieveEx") text += " handle " + std::to_string(listing.value);
        if (name == "DvGetNumDevices") text += " count " + std::to_string(listing.value);
        return text;
    }

    std::string Serial(const RecordedCall& call, const json& args, const json& out, int32_t result) {
        const std::string& name = call.call;
        if (name == "SerialOpen") {
            const int32_t port = Int(args, "port");
            const int32_t handle = out.contains("portHandle") ? Int(out, "portHandle") : 0;
            // Only a result of 1 ties the handle to the port; a handle given out again then stands
            // for the newer port.
            if (result == 1) portOfHandle_[handle] = port;
            lastSerialT_[port] = call.t;
            return "SerialOpen(port " + std::to_string(port) + ") -> " + std::to_string(result) + " handle " +
                   std::to_string(handle);
        }
        // Adds text only: lastSerialT_ stays, so the next transfer is still timed from the opening
        // or the transfer before.
        if (name == "SerialConfigure") {
            const json& settings = Field(args, "settings");
            if (!settings.is_array()) throw BadField("\"settings\" is not a list");
            return "SerialConfigure(port " + std::to_string(Int(args, "port")) + ", " + settings.dump() + ") -> " +
                   std::to_string(result);
        }
        if (name == "SerialClose") {
            return "SerialClose(handle " + std::to_string(Int(args, "portHandle")) + ") -> " + std::to_string(result);
        }
        throw BadField("an unknown call \"" + name + "\"");
    }

    std::string Transfer(const RecordedCall& call, const json& args, const json& out, int32_t result) {
        const int32_t handle = Int(args, "portHandle");
        const auto port = portOfHandle_.find(handle);
        if (port == portOfHandle_.end())
            throw BadField("a transfer on handle " + std::to_string(handle) + " that no SerialOpen gave");
        RecordedSerialExchange exchange;
        exchange.line = call.line;
        exchange.t = call.t;
        exchange.sent = HexBytes(args, "send");
        exchange.timeoutMs = args.contains("timeoutMs") ? Int(args, "timeoutMs") : 0;
        exchange.received = out.contains("received") ? HexBytes(out, "received") : Bytes{};
        exchange.result = result;
        auto& exchanges = trace_.serial[port->second];
        // Built before the exchange is merged or moved away, so it shows this call's own bytes
        // even when they are joined to an earlier reply.
        const std::string text = "port " + std::to_string(port->second) + ": " +
                                 exchange_text::Describe(exchange.sent, exchange.received) + " (" +
                                 std::to_string(result) + ")";
        // A transfer that sends nothing takes the rest of the reply before it.
        if (exchange.sent.empty() && !exchanges.empty()) {
            // If 0A was received and an empty send then receives 0B 0C, the earlier exchange ends
            // up with 0A 0B 0C. The later call's time, result and timeout are not kept in
            // `serial`, and lastSerialT_ does not move.
            auto& before = exchanges.back().received;
            before.insert(before.end(), exchange.received.begin(), exchange.received.end());
            return text;
        }
        // Timed from the call before it on the port: the transfer before it, or the port's opening.
        exchange.previousT = lastSerialT_[port->second];
        lastSerialT_[port->second] = call.t;
        exchanges.push_back(std::move(exchange));
        return text;
    }

    Trace& trace_;
    // Handle to port number, filled by successful SerialOpen calls; Transfer needs it because a
    // transfer names only its handle.
    std::map<int32_t, int32_t> portOfHandle_;
    std::map<int32_t, double> lastSerialT_;  // by port number
    double lastMonitorT_ = 0;
};

}  // namespace

std::optional<Trace> ReadTrace(std::istream& input, std::string& error) {
    Trace trace;
    TraceBuilder builder(trace);
    std::string text;
    size_t number = 0;
    while (std::getline(input, text)) {
        ++number;
        // Blank lines are still counted, so reported numbers match the file. A blank first line is
        // not skipped and fails as a header.
        if (number > 1 && text.find_first_not_of(" \t\r") == std::string::npos) continue;
        // With exceptions switched off, bad JSON comes back as a discarded value, tested below.
        const json line = json::parse(text, nullptr, false);
        if (number == 1) {
            error = line.is_discarded() ? "line 1: not JSON" : ReadHeader(line, trace.header);
            if (!error.empty()) {
                if (error.rfind("line", 0) != 0) error = "line 1: " + error;
                return std::nullopt;
            }
            continue;
        }
        if (line.is_discarded()) {
            trace.problems.push_back("line " + std::to_string(number) + ": not JSON, skipped");
            continue;
        }
        try {
            builder.Add(number, line);
        } catch (const std::exception& bad) {
            trace.problems.push_back("line " + std::to_string(number) + ": " + bad.what() + ", skipped");
        }
    }
    if (number == 0) {
        error = "an empty trace (no header)";
        return std::nullopt;
    }
    return trace;
}

std::optional<Trace> ReadTraceFile(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    auto trace = ReadTrace(file, error);
    if (!trace) error = path + ": " + error;
    return trace;
}

namespace {

// " pin 1234 data 0A 0B": the PIN prefix of a feature array and what follows it.
std::string PinAndData(const Bytes& data) {
    // Data too short to hold the prefix is shown whole, which also keeps the indexing below in
    // bounds.
    if (data.size() < kPinPrefixSize) return " data " + exchange_text::Hex(data);
    char pin[16];
    std::snprintf(pin, sizeof pin, " pin %02X%02X", data[0], data[1]);
    // The parentheses make a std::string first; a char array plus a literal would not compile.
    return pin + (" data " + exchange_text::Hex(std::span(data).subspan(kPinPrefixSize)));
}

std::string Address(bool set, int32_t page, int32_t code) {
    char head[64];
    // The masks keep the fixed width: a page of -1 prints as FFFF and a code of -1 as FF.
    std::snprintf(head, sizeof head, "page %04X code %02X %s", static_cast<unsigned>(page) & 0xffffu,
                  static_cast<unsigned>(code) & 0xffu, set ? "set" : "get");
    return head;
}

}  // namespace

// A set ignores `length` and a get ignores `data`.
std::string DescribeFeatureRequest(bool set, int32_t page, int32_t code, int32_t length, const Bytes& data) {
    return set ? Address(true, page, code) + PinAndData(data)
               : Address(false, page, code) + " length " + std::to_string(length);
}

std::string DescribeRecordedFeature(const RecordedFeatureExchange& exchange) {
    std::string line =
        DescribeFeatureRequest(exchange.set, exchange.page, exchange.code, exchange.length, exchange.data) + " -> " +
        std::to_string(exchange.result);
    // A set's bytes already stand in the request, before the arrow.
    if (!exchange.set) line += PinAndData(exchange.data);
    return line;
}

std::string DescribeHeader(const TraceHeader& header) {
    // The version is a literal because ReadHeader accepts only 1.
    std::string line = "trace vrdx4-trace 1 recorder " + header.recorder + " os " + header.os + " started " +
                       header.started + (header.redacted ? " redacted" : " not redacted");
    for (const auto& [port, path] : header.ports) line += " port " + std::to_string(port) + "=" + path;
    return line;
}

}  // namespace vrdx4::sim
