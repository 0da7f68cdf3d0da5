/*
 * Plays a recorded trace back as the answers to monitor-channel calls. Listing calls go through
 * Listed, which looks an answer up by call name and arguments; feature calls pass an argument
 * check and meet in Exchange, which asks the device's cursor for a fitting recorded exchange and
 * copies its outcome to the caller. One mutex guards the cursors, counters and divergence log that
 * both paths use, while the trace stays constant after construction. The report file is derived
 * from those counters and replaced whenever they change through a feature call.
 */
#include "mctrl/replayed_devices.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "common/environment.h"
#include "monitor_bus.h"

namespace mctrl {
namespace {

using vrdx4::sim::SimulatedMonitorBus;

// Only the exact text "1" switches a flag on; "true" or "01" leaves it off.
bool Flag(const char* name) { return platform::EnvironmentValue(name) == "1"; }

}  // namespace

// The body reads the members, since both parameters have been moved from by then.
ReplayedDevices::ReplayedDevices(vrdx4::sim::Trace trace, Options options)
    : trace_(std::move(trace)), options_(std::move(options)) {
    for (const auto& [handle, exchanges] : trace_.monitor) {
        // The cursor works with indexes into this device's own copy of the exchanges, so that
        // vector must keep its size and order afterwards.
        devices_.emplace(handle, Device{exchanges, vrdx4::sim::ReplayCursor(exchanges.size(), options_.lenient), 0});
    }
    // Written once here so that a report exists even if no feature call follows. The mutex is not
    // needed yet, as no other thread can know the object.
    WriteReportFile();
}

// The recorded answer to the same listing call: the next one recorded, the last once all were taken.
const vrdx4::sim::RecordedListingCall* ReplayedDevices::Listed(const std::string& call, std::vector<int32_t> args) {
    const std::lock_guard lock(mutex_);
    std::vector<const vrdx4::sim::RecordedListingCall*> same;
    for (const auto& listed : trace_.listing) {
        if (listed.call == call && listed.args == args) same.push_back(&listed);
    }
    // Returning here also guarantees that same.size() - 1 below cannot wrap around.
    if (same.empty()) return nullptr;
    // The arguments are moved into the key only now, because the loop above still compares against
    // them.
    size_t& taken = listingTaken_[{call, std::move(args)}];
    // With two recorded answers, taken runs 0, 1, 2 over three calls and picks entries 0, 1 and 1.
    const auto* answer = same[std::min(taken, same.size() - 1)];
    ++taken;
    // The pointer stays valid after the lock is released, because trace_ is const and lives as
    // long as this object.
    return answer;
}

int32_t ReplayedDevices::FindEx(int32_t selector) {
    const auto* listed = Listed("DvFindEx", {selector});
    // An unrecorded listing call reads as zero devices and, unlike a feature call, is not entered
    // in the divergence log.
    return listed ? listed->result : 0;
}

int32_t ReplayedDevices::ReleaseEx(int32_t selector) {
    const auto* listed = Listed("DvReleaseEx", {selector});
    return listed ? listed->result : 0;
}

int32_t ReplayedDevices::RetrieveEx(int32_t selector, int32_t index, int32_t* deviceHandle) {
    if (deviceHandle == nullptr) return SimulatedMonitorBus::kErrorArgument;
    const auto* listed = Listed("DvRetrieveEx", {selector, index});
    if (!listed) return SimulatedMonitorBus::kErrorNoDevice;
    // The caller's handle is written only when the recorded call succeeded.
    if (listed->result == 0) *deviceHandle = listed->value;
    return listed->result;
}

int32_t ReplayedDevices::GetNumDevices(int32_t* count) {
    if (count == nullptr) return SimulatedMonitorBus::kErrorArgument;
    const auto* listed = Listed("DvGetNumDevices", {});
    *count = listed ? listed->value : 0;
    return listed ? listed->result : 0;
}

int32_t ReplayedDevices::GetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, uint8_t* buffer,
                                         int32_t* length, std::string& divergence) {
    // Refused arguments never reach Exchange, so they use up no recorded exchange and do not count
    // as a divergence. A null buffer is accepted when the length is zero.
    if (!page || !code || !length || *length < 0 || (*length > 0 && !buffer))
        return SimulatedMonitorBus::kErrorArgument;
    return Exchange(deviceHandle, false, page, code, nullptr, length, buffer, divergence);
}

int32_t ReplayedDevices::SetFeatureArray(int32_t deviceHandle, int32_t* page, int32_t* code, const uint8_t* buffer,
                                         const int32_t* length, std::string& divergence) {
    if (!page || !code || !length || *length < 0 || (*length > 0 && !buffer))
        return SimulatedMonitorBus::kErrorArgument;
    // Exchange takes a writable length because a get changes it; the copy keeps the caller's
    // length const.
    int32_t sent = *length;
    return Exchange(deviceHandle, true, page, code, buffer, &sent, nullptr, divergence);
}

int32_t ReplayedDevices::Exchange(int32_t deviceHandle, bool set, int32_t* page, int32_t* code, const uint8_t* data,
                                  int32_t* length, uint8_t* buffer, std::string& divergence) {
    const vrdx4::sim::Bytes sent = set && *length > 0 ? vrdx4::sim::Bytes(data, data + *length) : vrdx4::sim::Bytes{};
    std::unique_lock lock(mutex_);
    auto device = devices_.find(deviceHandle);
    if (device == devices_.end()) {
        // An unknown handle gets an entry without exchanges, so its calls are numbered and
        // reported in the same way as other divergences.
        device = devices_.emplace(deviceHandle, Device{{}, vrdx4::sim::ReplayCursor(0, false), 0}).first;
    }
    auto& [exchanges, cursor, calls] = device->second;
    ++calls;
    const auto taken = cursor.Take([&](size_t index) {
        const auto& recorded = exchanges[index];
        // A set must match byte for byte, a get by the length asked: a request for 8 bytes does
        // not take an exchange recorded with 16.
        return recorded.set == set && recorded.page == *page && recorded.code == *code &&
               (set ? recorded.data == sent : recorded.length == *length);
    });
    // On this path page, code, length and buffer stay as the caller passed them.
    if (!taken) {
        const auto next = cursor.Next();
        std::string text = "device " + std::to_string(deviceHandle) + " call " + std::to_string(calls) + ": asked " +
                           vrdx4::sim::DescribeFeatureRequest(set, *page, *code, *length, sent) + "; ";
        text += next ? "the recording expected next (line " + std::to_string(exchanges[*next].line) + ") " +
                           vrdx4::sim::DescribeRecordedFeature(exchanges[*next])
                     : std::string("the recording has no more calls on this device");
        // Note decides whether this text is handed back, so later divergences are counted in the
        // report without being announced again.
        if (divergences_.Note(text)) divergence = text;
        WriteReportFile();
        return SimulatedMonitorBus::kErrorTimeout;
    }
    ++replayed_;
    WriteReportFile();
    // Copied while the mutex is held, so that the wait and the writes to the caller's memory can
    // run without it.
    const auto recorded = exchanges[*taken];
    lock.unlock();
    // Sleeping after the unlock lets calls from other threads proceed during a long recorded
    // delay.
    if (options_.recordedTiming) std::this_thread::sleep_for(vrdx4::sim::RecordedDelay(recorded.previousT, recorded.t));
    if (!set) {
        // The recorded bytes fill at most the caller's buffer.
        const size_t copied = std::min(recorded.data.size(), static_cast<size_t>(*length));
        // The buffer may be null when the length is zero, and memcpy must not be given a null
        // pointer even for no bytes. With room for 8 and 12 recorded bytes, 8 are copied, and an
        // outLength of 12 is returned as 8.
        if (copied > 0) std::memcpy(buffer, recorded.data.data(), copied);
        *length = std::min(recorded.outLength, *length);
    }
    *page = recorded.outPage;
    *code = recorded.outCode;
    // A recorded failure is replayed as well, with its page, code and length already written back.
    return recorded.result;
}

size_t ReplayedDevices::UnusedLocked() const {
    size_t unused = 0;
    for (const auto& [handle, device] : devices_) unused += device.cursor.Unused();
    return unused;
}

// Rewritten (through a rename, so never half written) after every feature call, so that a host
// that ends without unloading the library (quick_exit, _exit, a signal) leaves it current.
void ReplayedDevices::WriteReportFile() const {
    if (options_.reportPath.empty()) return;
    const auto first = divergences_.First();
    const nlohmann::json report = {{"diverged", first.has_value()},
                                   {"divergences", divergences_.Count()},
                                   {"first", first ? nlohmann::json(*first) : nlohmann::json(nullptr)},
                                   {"replayed", replayed_},
                                   {"unused", UnusedLocked()}};
    const std::string partial = options_.reportPath + ".partial";
    {
        // The inner scope closes the file before the rename. If the flush fails, the function
        // returns with the previous report still in place.
        std::ofstream file(partial);
        file << report.dump() << '\n';
        if (!file.flush()) return;
    }
    std::rename(partial.c_str(), options_.reportPath.c_str());
}

// Takes the mutex itself, so it must not be called from code that already holds it.
void ReplayedDevices::Report() const {
    const std::lock_guard lock(mutex_);
    const auto first = divergences_.First();
    if (first) {
        std::fprintf(stderr,
                     "libmctrl: replay diverged at %s (%zu divergences; %zu calls replayed, %zu recorded unused)\n",
                     first->c_str(), divergences_.Count(), replayed_, UnusedLocked());
    }
    WriteReportFile();
}

std::unique_ptr<ReplayedDevices> ReplayedDevicesFromEnvironment() {
    const std::string path = platform::EnvironmentValue("LIBMCTRL_REPLAY");
    if (path.empty()) return nullptr;
    std::string error;
    auto trace = vrdx4::sim::ReadTraceFile(path, error);
    if (!trace) {
        std::fprintf(stderr, "libmctrl: LIBMCTRL_REPLAY: %s; no devices are listed\n", error.c_str());
        // An empty trace instead of a null pointer keeps the library in replay mode; null would
        // make it turn to the simulated devices.
        trace.emplace();
    }
    // Problems found within a readable trace are only printed; the replay goes on with what was
    // read.
    for (const auto& problem : trace->problems)
        std::fprintf(stderr, "libmctrl: %s: %s\n", path.c_str(), problem.c_str());
    return std::make_unique<ReplayedDevices>(
        std::move(*trace), ReplayedDevices::Options{Flag("LIBMCTRL_REPLAY_LENIENT"), Flag("LIBMCTRL_REPLAY_TIMING"),
                                                    platform::EnvironmentValue("LIBMCTRL_REPLAY_REPORT")});
}

}  // namespace mctrl
