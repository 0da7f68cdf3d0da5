/*
 * Turns fuzzer bytes into a sequence of library calls and checks what they return.
 * SplitSessionInput cuts the input into a script and the device's answers. RunScript then takes
 * one byte to pick each call from the table, and the call draws its arguments from the same script
 * through CallArguments, so every byte used shifts the meaning of those after it. With a platform
 * to check against, the result and the busy flags are examined after each call. The device tables
 * are shared by the whole process, so ResetTables must run between sessions.
 */
#include "session_script.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <string_view>

#include "fuzz_check.h"
#include "registry/device_registry.h"
#include "version.h"

namespace vrdx4::fuzz {
namespace {

// Several entries are pairs around a limit: 3000 and 3001, 12 and 13, 31 and 32 lie on both sides
// of the largest year, month and day that SetDataCorrectDay accepts.
constexpr int32_t kEdgeIntegers[] = {std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max(),
                                     0xFFFF,
                                     0x10000,
                                     1023,
                                     1024,
                                     3000,
                                     3001,
                                     12,
                                     13,
                                     31,
                                     32,
                                     0x7FFF,
                                     0x8000,
                                     999,
                                     1000,
                                     -1000,
                                     0x12345678};

constexpr double kEdgeDoubles[] = {0.0,
                                   -0.0,
                                   std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   65535.99,
                                   65535.995,
                                   65536.0,
                                   6553.5,
                                   6553.55,
                                   4000.0,
                                   4000.01,
                                   -0.001,
                                   1e11,
                                   99999999999.0,
                                   99999999999.9,
                                   -9999999999.0,
                                   -99999999999.0,
                                   1e-300,
                                   std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::min(),
                                   std::numeric_limits<double>::denorm_min(),
                                   0.1,
                                   0.005,
                                   123.456789012345};

constexpr uint8_t kAnyValue = 7;

template <class T, size_t N>
T Edge(const T (&values)[N], uint8_t selector) {
    // The low two bits have already chosen the edge table, so the index comes from the upper six.
    // Their 64 values reach every entry of both tables.
    return values[(selector >> 2) % N];
}

bool ReturnsCount(std::string_view name) { return name == "VRDX4_Find"; }
bool ReturnsYesNo(std::string_view name) {
    return name == "VRDX4_ValidHandle" || name == "VRDX4_ValidVRDX4Handle" || name == "VRDX4_ValidTQ580Handle";
}

void CheckResult(std::string_view name, int32_t result) {
    if (name == "VRDX4_LibVersion") {
        FUZZ_CHECK(result == VRDX4_LIBRARY_VERSION);
    } else if (name == "VRDX4_GetCommunicationPath") {
        FUZZ_CHECK(result >= VRDX4_PATH_MONITOR && result <= VRDX4_PATH_NONE);
    } else if (ReturnsCount(name)) {
        FUZZ_CHECK(result >= 0);
        // The count returned must match the table of found devices, but 0 is accepted whatever the
        // table holds.
        FUZZ_CHECK(static_cast<size_t>(result) == Registry().FoundCount() || result == 0);
    } else if (ReturnsYesNo(name)) {
        FUZZ_CHECK(result == 0 || result == 1);
    } else if (name == "VRDX4_GetHandleIndex") {
        // Registered devices are numbered from 1000, so with two of them registered only 1000,
        // 1001 and -1 pass.
        FUZZ_CHECK(result == -1 ||
                   (result >= 1000 && static_cast<size_t>(result - 1000) < Registry().RegisteredCount()));
    } else if (name == "VRDX4_RegisterHandle") {
        // 3 is the one positive result allowed here; the general rule below would reject it.
        FUZZ_CHECK(result == VRDX4_OK || result == 3 || result < 0);
    } else {
        // Success, or a failure with the top bit set.
        FUZZ_CHECK(result <= 0);
    }
}

void CheckFlagsFree() {
    // Calls run one after another, so a flag still claimed at this point was left behind by a call
    // that has already returned.
    for (const auto& table : {Registry().Found(), Registry().Registered()}) {
        for (const DevicePtr& device : table) FUZZ_CHECK(!device->busy.Claimed());
    }
}

}  // namespace

// Half of the selectors give 0 to 3, three give 1000 to 1002, the start of the registered range,
// and the last gives any 32-bit value. Most calls thus have a chance to reach a real device.
int32_t CallArguments::Handle() {
    const uint8_t selector = in_.Byte() % 8;
    if (selector < 4) return selector;
    if (selector < kAnyValue) return 1000 + selector - 4;
    return static_cast<int32_t>(in_.Long());
}

int32_t CallArguments::MonitorHandle() {
    const uint8_t selector = in_.Byte();
    return selector == 0xFF ? static_cast<int32_t>(in_.Long()) : 0x100 + selector % 8;
}

int32_t CallArguments::SearchType() {
    const uint8_t selector = in_.Byte() % 8;
    if (selector <= 5) return selector;
    return selector == 6 ? -1 : static_cast<int32_t>(in_.Long());
}

int32_t CallArguments::Int32() {
    const uint8_t selector = in_.Byte();
    switch (selector & 3) {
        case 0: return selector >> 2;
        // Gives -1 to -64, so zero is not produced twice: selector 5 becomes -2.
        case 1: return -(selector >> 2) - 1;
        case 2: return Edge(kEdgeIntegers, selector);
        default: return static_cast<int32_t>(in_.Long());
    }
}

double CallArguments::Double() {
    const uint8_t selector = in_.Byte();
    switch (selector & 3) {
        case 0: return selector >> 2;
        case 1: return in_.Word() / 100.0;
        case 2: return Edge(kEdgeDoubles, selector);
        default: return in_.Double();
    }
}

void CallArguments::FillDoubles(uint8_t selector, std::span<double> values) {
    // Bits 3 and 4 choose between all zeros, a separate draw for each element, one draw repeated,
    // and raw bytes, which can form any bit pattern, NaNs included.
    switch (selector >> 3 & 3) {
        case 0: std::fill(values.begin(), values.end(), 0.0); break;
        case 1:
            for (double& value : values) value = Double();
            break;
        case 2: std::fill(values.begin(), values.end(), Double()); break;
        default: in_.Fill(std::span(reinterpret_cast<uint8_t*>(values.data()), values.size_bytes())); break;
    }
}

const char* CallArguments::Characters(size_t size, bool terminated) {
    if (IsNull(in_.Byte())) return nullptr;
    // Keep takes over the allocation, so the caller must not free the pointer.
    char* text = Keep(std::make_unique<char[]>(size));
    in_.Fill(std::span(reinterpret_cast<uint8_t*>(text), size));
    // A terminated text needs a size of at least 1; with 0 the index would wrap.
    if (terminated) text[size - 1] = '\0';
    return text;
}

std::span<const SessionCall> SessionCalls() {
    // A script byte picks an entry by its position, so adding, removing or moving entries changes
    // what saved inputs do.
    static const SessionCall calls[] = {
#include "session_calls.inc"
    };
    return calls;
}

void ResetTables() {
    Registry().TakeFound().clear();
    Registry().TakeRegistered().clear();
}

std::vector<int32_t> RunScript(InputReader& script, const FuzzedPlatform* checkedPlatform) {
    const auto calls = SessionCalls();
    std::vector<int32_t> results;
    while (!script.AtEnd() && results.size() < kMaxSessionCalls) {
        const SessionCall& entry = calls[script.Byte() % calls.size()];
        CallArguments arguments(script);
        const int32_t result = entry.call(arguments);
        results.push_back(result);
        if (checkedPlatform) {
            // Once the platform has given an undocumented result, the call's return value is no
            // longer judged, but the busy flags still have to be free.
            if (!checkedPlatform->GaveUndocumentedResult()) CheckResult(entry.name, result);
            CheckFlagsFree();
        }
    }
    return results;
}

SessionInput SplitSessionInput(std::span<const uint8_t> input) {
    if (input.size() < 2) return {{}, {}};
    // The first two bytes are the script's length, low byte first, cut to what is there. With 10
    // bytes, a length of 3 leaves 5 for the answers, and a length of 300 becomes 8 and leaves
    // none.
    const size_t length = std::min<size_t>(input[0] | input[1] << 8, input.size() - 2);
    return {input.subspan(2, length), input.subspan(2 + length)};
}

}  // namespace vrdx4::fuzz
