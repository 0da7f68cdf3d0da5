// A whole session: a fuzzer-chosen sequence of exported calls with fuzzer-chosen arguments, on
// devices (sensor units on the monitor channel and serial ports, TQ580 devices registered by
// handle) whose every answer comes from the fuzzer. See session/session_script.h for the script
// and support/device_answers.h for the device's side.
#include <cstdint>
#include <span>

#include "fuzzed_platform.h"
#include "session_script.h"

using namespace vrdx4::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const SessionInput input = SplitSessionInput(std::span(data, size));
    InputReader script(input.script);
    InputReader answers(input.answers);
    ResetTables();
    Fuzzed().Begin(answers, false);
    RunScript(script, &Fuzzed());
    ResetTables();
    return 0;
}
