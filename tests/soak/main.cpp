// vrdx4_soak: many exported calls on several simulated devices for a while, with random faults,
// every result checked against the simulated device, and the process's memory watched.
//   vrdx4_soak [--seconds N] [--serial N] [--monitor N] [--tq580 N] [--seed N] [--faults PERCENT]
//              [--round-seconds N] [--warm-up-seconds N] [--memory-limit-kib N]
//              [--heap-limit-kib N] [--progress]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "resident_memory.h"
#include "soak_run.h"

namespace {

using vrdx4::soak::SoakReport;
using vrdx4::soak::SoakSettings;

// A run that has both mismatches and memory growth exits with the mismatch code, because main
// tests for it first.
constexpr int kExitMismatch = 1;
constexpr int kExitMemoryGrew = 2;
constexpr int kExitUsage = 64;

const char* const kUsage =
    "usage: vrdx4_soak [--seconds N] [--serial N] [--monitor N] [--tq580 N] [--seed N] [--faults PERCENT]\n"
    "                  [--round-seconds N] [--warm-up-seconds N] [--memory-limit-kib N] [--heap-limit-kib N]\n"
    "                  [--progress]\n"
    "  --seconds N           how long to run (20)\n"
    "  --serial N            units on serial ports 0 onwards, at most 5 (2)\n"
    "  --monitor N           units on the monitor channel (1)\n"
    "  --tq580 N             TQ580 devices registered by handle (2)\n"
    "  --seed N              seed of the operations, the faults and the units' noise (1)\n"
    "  --faults PERCENT      share of the operations that meet a fault (15)\n"
    "  --round-seconds N     time between searches and memory samples (a fifth of the run, at most 10)\n"
    "  --warm-up-seconds N   time before the first memory sample that counts (a quarter of the run, at most 60)\n"
    "  --memory-limit-kib N  how much the resident memory may grow from that sample to the last (1024)\n"
    "  --heap-limit-kib N    how much the heap in use may grow from that sample to the last (256)\n"
    "  --progress            a line for each round: time, resident memory, counts so far\n";

// Accepts a decimal number only if it fills the whole text and lies in [low, high], both ends
// included. Empty text leaves end at text, and "12x" leaves it at the x, so both give nullopt. On
// overflow strtol returns the nearest end of long's range, which the range test turns down as long
// as the caller's bounds lie inside that range.
std::optional<long> Number(const char* text, long low, long high) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < low || value > high) return std::nullopt;
    return value;
}

// Gives false for an unknown option, a missing or unacceptable value, or a run without devices.
// Settings may then be partly changed, so the caller must not use them. When an option is
// repeated, the last one wins.
bool Parse(int argc, char** argv, SoakSettings& settings) {
    for (int index = 1; index < argc; ++index) {
        const std::string option = argv[index];
        // Handled before the test for a following value, because this is the one option that takes
        // none and it may stand last.
        if (option == "--progress") {
            settings.progress = true;
            continue;
        }
        if (index + 1 >= argc) return false;
        const char* value = argv[++index];
        // Generic because the fields differ in type. The field is written only when the number is
        // accepted, so a bad value leaves the default in place; the bounds passed in must fit the
        // field's type for the cast to keep the value.
        const auto set = [&](auto& field, long low, long high) {
            const auto number = Number(value, low, high);
            if (number) field = static_cast<std::remove_reference_t<decltype(field)>>(*number);
            return number.has_value();
        };
        // -1 marks a limit that this option did not give. Zero cannot serve as the mark, since it
        // is a valid limit that allows no growth.
        long kib = -1;
        long heapKib = -1;
        // Only the branch whose name matches is evaluated, so one call of set runs at most. An
        // unknown name ends in false.
        const bool ok = option == "--seconds"            ? set(settings.seconds, 1, 1000000)
                        : option == "--serial"           ? set(settings.serialUnits, 0, 5)
                        : option == "--monitor"          ? set(settings.monitorUnits, 0, 16)
                        : option == "--tq580"            ? set(settings.tq580Devices, 0, 16)
                        : option == "--seed"             ? set(settings.seed, 0, 0xFFFFFFFFL)
                        : option == "--faults"           ? set(settings.faultPercent, 0, 100)
                        : option == "--round-seconds"    ? set(settings.roundSeconds, 1, 3600)
                        : option == "--warm-up-seconds"  ? set(settings.warmUpSeconds, 0, 1000000)
                        : option == "--memory-limit-kib" ? set(kib, 0, 1L << 30)
                        : option == "--heap-limit-kib"   ? set(heapKib, 0, 1L << 30)
                                                         : false;
        if (!ok) return false;
        // Converted to 64 bits before multiplying: the largest accepted limit, 2^30 KiB, becomes
        // 2^40 bytes. A limit of 256 KiB becomes 262144 bytes.
        if (kib >= 0) settings.memoryLimitBytes = static_cast<uint64_t>(kib) * 1024;
        if (heapKib >= 0) settings.heapLimitBytes = static_cast<uint64_t>(heapKib) * 1024;
    }
    // Each kind of device may be set to zero, but not all three at once.
    return settings.serialUnits + settings.monitorUnits + settings.tq580Devices > 0;
}

double MiB(uint64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

// The mismatch count can exceed the lines printed below it, because the tally stops keeping texts
// at a cap while it goes on counting.
void Print(const SoakSettings& settings, const SoakReport& report) {
    const auto& tally = report.tally;
    std::printf(
        "vrdx4_soak: %d s, seed %u, serial units %d, monitor units %d, TQ580 devices %d, faults on %d%% of the "
        "operations, %zu rounds\n",
        settings.seconds, settings.seed, settings.serialUnits, settings.monitorUnits, settings.tq580Devices,
        settings.faultPercent, report.rounds);
    std::printf("operations %zu, calls %zu, faults injected %zu, failures seen %zu, mismatches %zu\n", tally.operations,
                tally.calls, tally.faultsInjected, tally.failuresSeen, tally.mismatchCount);
    std::printf("faults by kind:");
    for (const auto& [kind, count] : tally.faultsByKind) std::printf(" %s %zu", kind.c_str(), count);
    std::printf("\n");
    for (const std::string& mismatch : tally.mismatches) std::printf("  mismatch: %s\n", mismatch.c_str());
    // Both sizes become signed before the subtraction, since memory may shrink and an unsigned
    // difference would wrap to a huge number. The division drops the part below a whole KiB
    // towards zero: 1536 bytes show as +1, and -1000 bytes as +0.
    const auto growth = [](uint64_t from, uint64_t to) {
        return (static_cast<long long>(to) - static_cast<long long>(from)) / 1024;
    };
    std::printf(
        "resident memory: start %.2f MiB at %.0f s, end %.2f MiB at %.0f s, growth %+lld KiB, highest %.2f MiB\n",
        MiB(report.start.bytes), report.start.atSeconds, MiB(report.end.bytes), report.end.atSeconds,
        growth(report.start.bytes, report.end.bytes), MiB(report.highestBytes));
    std::printf("heap in use: start %.2f MiB, end %.2f MiB, growth %+lld KiB\n", MiB(report.start.heapBytes),
                MiB(report.end.heapBytes), growth(report.start.heapBytes, report.end.heapBytes));
    if (report.memoryChecked) {
        std::printf("memory: the resident set may grow by %llu KiB, the heap by %llu KiB\n",
                    static_cast<unsigned long long>(settings.memoryLimitBytes / 1024),
                    static_cast<unsigned long long>(settings.heapLimitBytes / 1024));
    } else {
        std::printf("memory: not checked under a sanitizer\n");
    }
    // Pushes the report out before main adds its verdict, even when stdout is a fully buffered
    // pipe or file.
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    SoakSettings settings;
    if (!Parse(argc, argv, settings)) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    const SoakReport report = vrdx4::soak::RunSoak(settings);
    Print(settings, report);
    // Wrong results outrank memory growth. When both occur, the FAIL line about memory is not
    // printed, though the growth figures already stand in the report.
    if (report.tally.mismatchCount > 0) return kExitMismatch;
    if (!report.memoryFlat) {
        std::printf("FAIL: the memory grew by more than allowed\n");
        return kExitMemoryGrew;
    }
    std::printf("ok\n");
    return 0;
}
