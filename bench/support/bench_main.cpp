#include "bench_main.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace vrdx4::bench {
namespace {

bool brief = false;

}  // namespace

void Initialize(int argc, char** argv) {
    // Kept for the whole run: Google Benchmark keeps pointers into it.
    static std::vector<char*> arguments;
    static char briefMinTime[] = "--benchmark_min_time=0.01";
    arguments.assign(argv, argv + argc);
    for (auto argument = arguments.begin() + 1; argument != arguments.end();) {
        if (std::strcmp(*argument, "--brief") == 0) {
            brief = true;
            argument = arguments.erase(argument);
        } else {
            ++argument;
        }
    }
    // Ahead of the user's own arguments, which come later and win.
    if (brief) arguments.insert(arguments.begin() + 1, briefMinTime);
    int count = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) std::exit(2);
}

bool Brief() { return brief; }

benchmark::internal::Benchmark* Repeated(benchmark::internal::Benchmark* benchmark) {
    if (brief) return benchmark;
    return benchmark->MinTime(0.2)->Repetitions(5)->DisplayAggregatesOnly();
}

int Run() {
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace vrdx4::bench
