/*
 * Keeps the counts of a run and judges single calls against what was due. An operation arms its
 * fault, passes the call's result through Call, then hands it to ExpectResult; further comparisons
 * go through Check or Must. Every failed check ends in Tally::Mismatch, and Add merges one tally
 * into another.
 */
#include "operation_run.h"

#include <cstdio>

#include "VRDX4.h"

namespace vrdx4::soak {
namespace {

constexpr size_t kMismatchesKept = 50;

}  // namespace

// The cast prints a negative code as its two's complement, so -1 becomes FFFFFFFF.
std::string Hex(int32_t result) {
    char text[16];
    std::snprintf(text, sizeof text, "%08X", static_cast<unsigned>(result));
    return text;
}

void Tally::Add(const Tally& other) {
    calls += other.calls;
    operations += other.operations;
    faultsInjected += other.faultsInjected;
    failuresSeen += other.failuresSeen;
    for (const auto& [kind, count] : other.faultsByKind) faultsByKind[kind] += count;
    mismatchCount += other.mismatchCount;
    for (const std::string& mismatch : other.mismatches) {
        // The cap holds for the merged list too, while mismatchCount keeps the full sum.
        if (mismatches.size() < kMismatchesKept) mismatches.push_back(mismatch);
    }
}

void Tally::Mismatch(std::string what) {
    ++mismatchCount;
    if (mismatches.size() < kMismatchesKept) mismatches.push_back(std::move(what));
}

OperationRun::OperationRun(SoakDevice& device, std::string operation, std::optional<FaultChoice> fault, Tally& tally)
    : device_(device), operation_(std::move(operation)), fault_(fault), tally_(tally) {}

int32_t OperationRun::Call(int32_t result) {
    ++tally_.calls;
    return result;
}

bool OperationRun::Must(int32_t result, const std::string& what) {
    return Check(result == VRDX4_OK, what + " gave " + Hex(result));
}

int32_t OperationRun::Arm(FirstExchange first) {
    if (!fault_) return VRDX4_OK;
    // The last completion is read before the fault goes in, and it must be the one the call under
    // test will find, so no other call may come between Arm and that call.
    const int32_t expected = ExpectedResult(device_.transport, first, *fault_, model().LastCompletion().failed);
    sim::Inject(model(), *fault_);
    ++tally_.faultsInjected;
    ++tally_.faultsByKind[FaultName(*fault_)];
    return expected;
}

void OperationRun::ExpectResult(int32_t result, int32_t expected) {
    // Counts failures that were due as well as unexpected ones.
    if (result != VRDX4_OK) ++tally_.failuresSeen;
    Check(result == expected, "gave " + Hex(result) + " where " + Hex(expected) + " was due");
}

bool OperationRun::Check(bool holds, const std::string& what) {
    if (!holds) {
        tally_.Mismatch(device_.name + ", " + operation_ + (fault_ ? " with " + FaultName(*fault_) : std::string()) +
                        ": " + what);
    }
    return holds;
}

}  // namespace vrdx4::soak
