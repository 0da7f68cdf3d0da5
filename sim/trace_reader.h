#pragma once

#include <cstdint>
#include <istream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "wire_log.h"

namespace vrdx4::sim {

// A recorded trace ("vrdx4-trace" version 1, JSON Lines) sorted by device: the serial exchanges per
// port number, the feature-array exchanges per monitor device handle, and the listing calls.
struct TraceHeader {
    std::string recorder;
    std::string os;
    std::string started;
    bool redacted = false;
    std::map<int32_t, std::string> ports;  // port number -> device path
};

struct RecordedSerialExchange {
    size_t line = 0;
    double t = 0;
    double previousT = 0;  // of the call before it on its port (or device)
    Bytes sent;
    Bytes received;
    int32_t result = 0;
    int32_t timeoutMs = 0;
};

struct RecordedFeatureExchange {
    size_t line = 0;
    double t = 0;
    double previousT = 0;
    bool set = false;
    int32_t page = 0;
    int32_t code = 0;
    int32_t length = 0;  // asked for (a get) or sent (a set)
    Bytes data;          // a set's bytes, a get's bytes received
    int32_t outPage = 0;
    int32_t outCode = 0;
    int32_t outLength = 0;
    int32_t result = 0;
};

// DvFindEx, DvRetrieveEx, DvGetNumDevices and DvReleaseEx, with their arguments and answers.
struct RecordedListingCall {
    size_t line = 0;
    std::string call;
    std::vector<int32_t> args;  // selector[, index]
    int32_t result = 0;
    int32_t value = 0;  // the device handle or the count written out
};

// One call of the trace in its order, for printing.
struct RecordedCall {
    size_t line = 0;
    double t = 0;
    std::string lib;
    std::string call;
    std::string text;  // the call's arguments and results, decoded
};

struct Trace {
    TraceHeader header;
    std::map<int32_t, std::vector<RecordedSerialExchange>> serial;    // by port number
    std::map<int32_t, std::vector<RecordedFeatureExchange>> monitor;  // by device handle
    std::vector<RecordedListingCall> listing;
    std::vector<RecordedCall> calls;
    std::vector<std::string> problems;  // "line N: ..." for each line skipped
};

// Reads a whole trace. Each line is untrusted: one that cannot be read is skipped and named in
// `problems`. Nullopt (and `error`) when the header is missing or is not of this format and version.
std::optional<Trace> ReadTrace(std::istream& input, std::string& error);
std::optional<Trace> ReadTraceFile(const std::string& path, std::string& error);

// A feature-array request as a readable line: "page FF10 code 03 set pin 1234 data 0A 0B", or
// "page FF10 code 03 get length 10"; a recorded exchange adds "-> RESULT" and a get's bytes.
std::string DescribeFeatureRequest(bool set, int32_t page, int32_t code, int32_t length, const Bytes& data);
std::string DescribeRecordedFeature(const RecordedFeatureExchange& exchange);
std::string DescribeHeader(const TraceHeader& header);

}  // namespace vrdx4::sim
