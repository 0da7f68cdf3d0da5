/*
 * Judges a finished recording of exchanges. FindInterleavings splits it by device, reduces each
 * device's list to one run per call and looks for runs that overlap by position.
 * CountOverlappingCalls compares clock times across devices instead. Both sweep their runs in
 * starting order and keep a list of those still open. The first needs its exchanges in the order
 * they began, since positions stand for time there; the second takes minima and maxima and accepts
 * any order.
 */
#include "wire_checks.h"

#include <algorithm>
#include <map>

namespace vrdx4::stress {
namespace {

struct CallRun {
    uint64_t call;
    size_t first;
    size_t last;
    SteadyTime firstBegin;
};

// Each call's first and last position among one device's exchanges, in the order of their first.
std::vector<CallRun> RunsOf(const std::vector<const Exchange*>& onDevice) {
    std::map<uint64_t, CallRun> runs;
    for (size_t index = 0; index < onDevice.size(); ++index) {
        const Exchange& exchange = *onDevice[index];
        // An existing run is left as it is, so first and firstBegin keep the earliest exchange and
        // only last moves on. Calls 1, 2, 1 give call 1 the positions 0 to 2 and call 2 the
        // position 1.
        auto [run, added] = runs.try_emplace(exchange.call, CallRun{exchange.call, index, index, exchange.begin});
        if (!added) run->second.last = index;
    }
    std::vector<CallRun> ordered;
    for (const auto& [call, run] : runs) ordered.push_back(run);
    // The map yields runs by call id, which need not be the order in which they reached the
    // device; the sweep in FindInterleavings needs the latter.
    std::sort(ordered.begin(), ordered.end(), [](const CallRun& a, const CallRun& b) { return a.first < b.first; });
    return ordered;
}

// The objects that the call may have claimed for the device: object k lives in the table from within
// registration k until within registration k + 1 at the latest, and the claim falls between the
// call's start and its first exchange on the device.
std::set<size_t> PossibleObjects(const std::vector<const Registration*>& registrations, SteadyTime callStart,
                                 SteadyTime firstExchange) {
    std::set<size_t> objects;
    for (size_t k = 0; k < registrations.size(); ++k) {
        const SteadyTime born = registrations[k]->start;
        // Registrations must come in time order. With two at 0 to 1 ms and 40 to 50 ms, object 0
        // may live until 50 and object 1 from 40 without end. A call started at 45 with its first
        // exchange at 48 may hold either.
        const SteadyTime gone = k + 1 < registrations.size() ? registrations[k + 1]->end : SteadyTime::max();
        if (born <= firstExchange && callStart <= gone) objects.insert(k);
    }
    return objects;
}

bool Counted(const Exchange& exchange, bool registeredDevice) {
    return exchange.kind == CallKind::DeviceCall || (exchange.kind == CallKind::Search && !registeredDevice);
}

}  // namespace

InterleavingReport FindInterleavings(const std::vector<Exchange>& exchanges, const std::vector<CallRecord>& calls,
                                     const std::vector<Registration>& registrations,
                                     const std::set<DeviceKey>& registeredDevices) {
    std::map<uint64_t, const CallRecord*> callById;
    for (const CallRecord& call : calls) callById[call.id] = &call;
    std::map<DeviceKey, std::vector<const Exchange*>> byDevice;
    for (const Exchange& exchange : exchanges) {
        if (Counted(exchange, registeredDevices.contains(exchange.device))) {
            byDevice[exchange.device].push_back(&exchange);
        }
    }

    InterleavingReport report;
    for (const auto& [device, onDevice] : byDevice) {
        const bool registered = registeredDevices.contains(device);
        std::vector<const Registration*> deviceRegistrations;
        for (const Registration& registration : registrations) {
            // Serial port numbers and monitor handles are separate ranges, so an equal number
            // alone is no match.
            if (device.transport == Transport::Monitor && registration.monitorHandle == device.id) {
                deviceRegistrations.push_back(&registration);
            }
        }
        const auto objectsOf = [&](const CallRun& run) {
            const auto call = callById.find(run.call);
            // A call without a record counts as started at the earliest time, which widens its
            // possible objects and never narrows them.
            const SteadyTime start = call == callById.end() ? SteadyTime::min() : call->second->start;
            return PossibleObjects(deviceRegistrations, start, run.firstBegin);
        };
        const std::vector<CallRun> runs = RunsOf(onDevice);
        report.callsChecked += runs.size();
        std::vector<const CallRun*> open;  // runs that a later run began inside of
        for (const CallRun& run : runs) {
            // Runs come sorted by first, so one that ended before this position cannot contain a
            // later run either. Those left all have this run's first exchange inside them.
            std::erase_if(open, [&](const CallRun* earlier) { return earlier->last < run.first; });
            for (const CallRun* earlier : open) {
                const auto mine = objectsOf(run);
                // Equal sets prove one object only when they hold a single element: {0} and {0} is
                // a violation, {0, 1} and {0, 1} is excused. An empty set is excused too.
                const bool sameObjectForSure = !registered || (mine.size() == 1 && objectsOf(*earlier) == mine);
                if (sameObjectForSure) {
                    report.violations.push_back({device, earlier->call, run.call});
                } else {
                    ++report.pairsExcused;
                }
            }
            open.push_back(&run);
        }
    }
    return report;
}

size_t CountOverlappingCalls(const std::vector<Exchange>& exchanges) {
    struct Span {
        uint64_t call;
        DeviceKey device;
        SteadyTime begin;
        SteadyTime end;
    };
    std::map<std::pair<uint64_t, DeviceKey>, Span> spans;
    for (const Exchange& exchange : exchanges) {
        if (exchange.kind != CallKind::DeviceCall) continue;
        // The device is part of the key, so a call that reaches two devices gets a span on each.
        auto [span, added] = spans.try_emplace({exchange.call, exchange.device},
                                               Span{exchange.call, exchange.device, exchange.begin, exchange.end});
        if (!added) {
            span->second.begin = std::min(span->second.begin, exchange.begin);
            span->second.end = std::max(span->second.end, exchange.end);
        }
    }
    std::vector<Span> ordered;
    for (const auto& [key, span] : spans) ordered.push_back(span);
    std::sort(ordered.begin(), ordered.end(), [](const Span& a, const Span& b) { return a.begin < b.begin; });
    size_t overlapping = 0;
    std::vector<const Span*> open;
    for (const Span& span : ordered) {
        // Strictly less, so spans that merely touch count as overlapping: 0 to 5 ms and 5 to 6 ms
        // make a pair.
        std::erase_if(open, [&](const Span* earlier) { return earlier->end < span.begin; });
        for (const Span* earlier : open) {
            // One call's spans on two devices are not two calls at once, so they are left out.
            if (earlier->device != span.device && earlier->call != span.call) ++overlapping;
        }
        open.push_back(&span);
    }
    return overlapping;
}

}  // namespace vrdx4::stress
