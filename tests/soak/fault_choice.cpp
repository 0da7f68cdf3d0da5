/*
 * Draws single-use faults and predicts the result code each one must produce. RandomFault picks
 * from a menu chosen by transport, and ExpectedResult later maps the same fault, together with the
 * kind of first exchange, to a code. The menus and the two result functions depend on each other:
 * a fault added to a menu needs a matching answer in MonitorResult or SerialResult, or it falls
 * into their catch-all branch. Nothing is stored here, so the draws depend only on the caller's
 * generator.
 */
#include "fault_choice.h"

#include <array>

#include "VRDX4.h"
#include "monitor_bus.h"

namespace vrdx4::soak {
namespace {

using sim::Fault;
using sim::LineFault;

constexpr std::array kMonitorFaults{Fault::TransferError, Fault::RefusedStatus, Fault::NoReply,
                                    Fault::FailedCompletion};
constexpr std::array kSerialDeviceFaults{Fault::RefusedStatus, Fault::FailedCompletion};
// A reply sent twice is left out: whether the copy has fully arrived before the next exchange
// discards old input is a matter of timing on a real line too.
constexpr std::array kSerialLineFaults{LineFault::WrongChecksum, LineFault::ZerosAhead, LineFault::OtherCommand,
                                       LineFault::OtherPage};

const char* DeviceFaultName(Fault fault) {
    switch (fault) {
        case Fault::TransferError: return "transfer-error";
        case Fault::NoReply: return "no-reply";
        case Fault::RefusedStatus: return "refused";
        case Fault::StaysRunning: return "stays-running";
        case Fault::FailedCompletion: return "failed-completion";
        case Fault::Vanishes: return "vanish";
    }
    // Reached only for a value outside the enumerators. Without a default label, a compiler can
    // warn when a new enumerator has no name here.
    return "?";
}

const char* LineFaultName(LineFault fault) {
    switch (fault) {
        case LineFault::WrongChecksum: return "wrong-checksum";
        case LineFault::CutShort: return "cut-short";
        case LineFault::ZerosAhead: return "zeros-ahead";
        case LineFault::OtherCommand: return "other-command";
        case LineFault::OtherPage: return "other-page";
        case LineFault::SentTwice: return "sent-twice";
        case LineFault::Late: return "late";
    }
    return "?";
}

// The menu must not be empty, since the remainder is taken by its size.
template <class Menu>
auto Pick(const Menu& menu, std::mt19937& random) {
    return menu[random() % menu.size()];
}

// For the next matching exchange alone, whatever its command.
FaultChoice Once(std::optional<Fault> deviceFault, std::optional<LineFault> lineFault) {
    FaultChoice fault;
    fault.deviceFault = deviceFault;
    fault.lineFault = lineFault;
    fault.times = 1;
    return fault;
}

bool Polled(FirstExchange first) { return first == FirstExchange::Write || first == FirstExchange::PolledRead; }

// A failed completion shows only where something polls for it: a Write gives VRDX4_ERR_FAIL, a
// plain Read still gives VRDX4_OK. Otherwise the transfer's own error comes back, and a refused
// status counts as a transfer error just like TransferError. The exception is a PolledRead after a
// failed command, where the stale status turns the result into VRDX4_ERR_FAIL.
int32_t MonitorResult(FirstExchange first, Fault fault, bool lastCommandFailed) {
    if (fault == Fault::FailedCompletion) {
        return Polled(first) ? VRDX4_ERR_FAIL : VRDX4_OK;
    }
    const int32_t transfer =
        fault == Fault::NoReply ? sim::SimulatedMonitorBus::kErrorTimeout : sim::SimulatedMonitorBus::kErrorTransfer;
    // A TQ580 device's read is followed by polling whatever the transfer gave.
    return first == FirstExchange::PolledRead && lastCommandFailed ? VRDX4_ERR_FAIL : transfer;
}

int32_t SerialResult(FirstExchange first, const FaultChoice& fault) {
    // An empty optional never equals a value, so a line fault passes this test and is judged
    // below, as is RefusedStatus.
    if (fault.deviceFault == Fault::FailedCompletion) {
        return first == FirstExchange::Write ? VRDX4_ERR_FAIL : VRDX4_OK;
    }
    // Only the status byte and the echoed address of a reply are examined.
    return fault.lineFault == LineFault::WrongChecksum ? VRDX4_OK : VRDX4_ERR_FAIL;
}

}  // namespace

std::string FaultName(const FaultChoice& fault) {
    return fault.deviceFault ? DeviceFaultName(*fault.deviceFault)
           : fault.lineFault ? LineFaultName(*fault.lineFault)
                             : "none";
}

FaultChoice RandomFault(Transport transport, std::mt19937& random) {
    if (transport == Transport::Monitor) return Once(Pick(kMonitorFaults, random), std::nullopt);
    // One draw covers both lists laid end to end, so all six faults are about equally likely.
    // Picks 0 and 1 are device faults; pick 4 becomes index 4 - 2 = 2 of the line faults,
    // OtherCommand.
    const size_t pick = random() % (kSerialDeviceFaults.size() + kSerialLineFaults.size());
    if (pick < kSerialDeviceFaults.size()) return Once(kSerialDeviceFaults[pick], std::nullopt);
    return Once(std::nullopt, kSerialLineFaults[pick - kSerialDeviceFaults.size()]);
}

int32_t ExpectedResult(Transport transport, FirstExchange first, const FaultChoice& fault, bool lastCommandFailed) {
    // The monitor branch dereferences deviceFault, so a monitor fault must carry one, as
    // RandomFault's do.
    if (transport == Transport::Monitor) return MonitorResult(first, *fault.deviceFault, lastCommandFailed);
    return SerialResult(first, fault);
}

}  // namespace vrdx4::soak
