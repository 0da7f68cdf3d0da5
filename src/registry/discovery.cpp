#include "registry/discovery.h"

#include <array>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <vector>

#include "VRDX4.h"
#include "commands/sensor_mode.h"
#include "common/no_destructor.h"
#include "registry/busy_lock.h"
#include "registry/device_release.h"
#include "registry/model_name.h"
#include "transport/command_address.h"
#include "transport/gateway.h"
#include "transport/serial_control.h"
#include "transport/serial_packet.h"
#include "transport/serial_reply.h"
#include "transport/usb_control.h"

namespace vrdx4 {
namespace {

constexpr int32_t kMonitorSelector = 2;
constexpr int32_t kFirstPort = 0;
constexpr int32_t kLastPort = 4;
constexpr size_t kPortCount = kLastPort - kFirstPort + 1;
constexpr int32_t kProbeTimeoutMs = 500;
constexpr size_t kPinPrefixSize = 2;
const SerialPortSettings kLineSettings{{19200, 8, 0, 0, 0, 0, 0, 0, 10000}};

// Puts a new unit in the found table with its busy flag claimed, so that no exported call reaches
// it before the search is over. False when the library is being unloaded: the unit is destroyed
// (its port closed) instead.
bool AppendClaimed(DevicePtr device, std::vector<BusyClaim>& claims) {
    device->busy.TryClaim();  // a new object: always free
    claims.emplace_back(device);
    return Registry().AppendFound(std::move(device)) != kNoDevice;
}

int32_t FindMonitorUnits(std::vector<BusyClaim>& claims) {
    const Platform& platform = GetPlatform();
    if (platform.monitor.ReleaseEx(kMonitorSelector) != 0) {
        return 0;
    }
    const int32_t listed = platform.monitor.FindEx(kMonitorSelector);
    int32_t count = 0;
    for (int32_t index = 0; index < listed; ++index) {
        int32_t monitorHandle = 0;
        if (platform.monitor.RetrieveEx(kMonitorSelector, index, &monitorHandle) < 0) {
            continue;
        }
        std::array<uint8_t, kPinPrefixSize + kModelNameFieldSize> array{};
        int32_t page = kPageUnit;
        int32_t code = kCodeModelName;
        int32_t length = static_cast<int32_t>(array.size());
        if (platform.monitor.GetFeatureArray(monitorHandle, &page, &code, array.data(), &length) < 0 ||
            !IsUnitModelName(std::span(array).subspan(kPinPrefixSize))) {
            continue;
        }
        if (AppendClaimed(std::make_shared<CVRDX4ControlUSB>(platform, monitorHandle), claims)) {
            ++count;
        }
    }
    return count;
}

enum class ProbeAnswer { Unit, NotAUnit, Malformed };

// Asks the port for the model name with PIN 0. A whole reply with the unit's name is a unit; a
// well-formed refusal or another name, or nothing at all, is not. Anything else received is let
// fall quiet, so that the rest of it cannot reach the next exchange on the port.
ProbeAnswer Probe(const Platform& platform, int32_t portHandle) {
    const auto request = BuildReadRequest(kPageUnit, kCodeModelName, 0);
    std::array<uint8_t, kPacketOverhead + kModelNameFieldSize> reply{};
    const int32_t received =
        platform.serial.Transfer(portHandle, static_cast<int32_t>(request.size()), request.data(),
                                 static_cast<int32_t>(reply.size()), kProbeTimeoutMs, reply.data());
    switch (JudgeReply(request, reply, received, kDirectionRead)) {
        case ReplyVerdict::Taken:
            return IsUnitModelName(std::span(reply).subspan(kPacketHeaderSize, kModelNameFieldSize))
                       ? ProbeAnswer::Unit
                       : ProbeAnswer::NotAUnit;
        case ReplyVerdict::Malformed:
            QuietLine(platform, portHandle);
            return ProbeAnswer::Malformed;
        case ReplyVerdict::Refused:
        case ReplyVerdict::NothingArrived:
            break;
    }
    return ProbeAnswer::NotAUnit;
}

// The bytes of a malformed answer may be the rest of an exchange that an earlier host left on
// the line; once the line is quiet, the port is asked once more.
bool UnitAnswers(const Platform& platform, int32_t portHandle) {
    ProbeAnswer answer = Probe(platform, portHandle);
    if (answer == ProbeAnswer::Malformed) {
        answer = Probe(platform, portHandle);
    }
    return answer == ProbeAnswer::Unit;
}

void ReadSensorMode(CVRDX4Control& device) {
    int32_t mode = 0;
    SetCachedSensorMode(&device, GetSensorMode(&device, &mode) == VRDX4_OK ? mode : 0);
}

void ReadSensorModes(const std::vector<DevicePtr>& devices) {
    for (const DevicePtr& device : devices) ReadSensorMode(*device);
}

// A port with a unit behind it gives the unit, its port open and its sensor mode cached; any other
// port gives null and is left closed.
DevicePtr SearchPort(const Platform& platform, int32_t port) {
    platform.serial.Configure(port, kLineSettings);
    int32_t portHandle = -1;
    if (platform.serial.Open(port, &portHandle) != 1) {
        return nullptr;
    }
    if (!UnitAnswers(platform, portHandle)) {
        platform.serial.Close(portHandle);
        return nullptr;
    }
    DevicePtr unit;
    try {
        unit = std::make_shared<CVRDX4ControlSerial>(platform, portHandle);  // from here it owns the port
    } catch (...) {
        platform.serial.Close(portHandle);
        throw;
    }
    ReadSensorMode(*unit);
    return unit;
}

// Searches every port at the same time, one thread each, so that neither the probe time-outs of
// silent ports nor the exchanges of the units add up. A port whose thread cannot be started is
// searched here instead. The units are not in the found table yet: no other call can reach them.
class SerialSearch {
public:
    explicit SerialSearch(const Platform& platform) {
        for (size_t index = 0; index < kPortCount; ++index) {
            const int32_t port = kFirstPort + static_cast<int32_t>(index);
            PortSearch& search = ports_[index];
            try {
                threads_[index] = std::thread([&platform, &search, port] { search.Run(platform, port); });
            } catch (const std::system_error&) {
                search.Run(platform, port);
            }
        }
    }
    SerialSearch(const SerialSearch&) = delete;
    SerialSearch& operator=(const SerialSearch&) = delete;
    ~SerialSearch() { Join(); }

    // The units by ascending port number, null for a port without one.
    std::array<DevicePtr, kPortCount> Finish() {
        Join();
        std::array<DevicePtr, kPortCount> units;
        for (size_t index = 0; index < kPortCount; ++index) {
            if (ports_[index].failure) std::rethrow_exception(ports_[index].failure);
            units[index] = std::move(ports_[index].unit);
        }
        return units;
    }

private:
    struct PortSearch {
        DevicePtr unit;
        std::exception_ptr failure;  // nothing may leave a thread
        void Run(const Platform& platform, int32_t port) {
            try {
                unit = SearchPort(platform, port);
            } catch (...) {
                failure = std::current_exception();
            }
        }
    };

    void Join() {
        for (std::thread& thread : threads_) {
            if (thread.joinable()) thread.join();
        }
    }

    std::array<PortSearch, kPortCount> ports_;
    std::array<std::thread, kPortCount> threads_;
};

int32_t AppendSerialUnits(std::array<DevicePtr, kPortCount> units, std::vector<BusyClaim>& claims) {
    int32_t count = 0;
    for (DevicePtr& unit : units) {
        if (unit && AppendClaimed(std::move(unit), claims)) {
            ++count;
        }
    }
    return count;
}

}  // namespace

int32_t FindUnits(int32_t searchType) {
    // Only a search changes the found table; two searches never interleave.
    static platform::NoDestructor<std::mutex> searching;  // still there for calls made during exit
    const std::lock_guard oneSearch(searching.get());
    auto claims = LockAllDevices();
    if (!claims || Registry().Closed()) {
        return 0;
    }
    // Each old unit is destroyed, its port closed, as soon as its PIN has been given back; the
    // claims on them end with them.
    ReleaseFoundDevices();

    int32_t count = 0;
    if (searchType == kSearchAll || searchType == kSearchMonitor) {
        count += FindMonitorUnits(*claims);
    }
    std::optional<SerialSearch> serialSearch;
    if (searchType == kSearchAll || searchType == kSearchSerial) {
        serialSearch.emplace(GetPlatform());
    }
    // Meanwhile the found table holds only the monitor units.
    ReadSensorModes(Registry().Found());
    if (serialSearch) {
        count += AppendSerialUnits(serialSearch->Finish(), *claims);
    }
    return count;
}

}  // namespace vrdx4
