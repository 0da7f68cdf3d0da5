#pragma once

#include <benchmark/benchmark.h>

namespace vrdx4::bench {

// The start of every benchmark program: takes --brief off the command line (a short run that only
// shows the programs work: few calls, one repetition, 10 ms per fast benchmark) and hands the rest
// to Google Benchmark. Benchmarks are registered after it, so that they can ask Brief().
void Initialize(int argc, char** argv);
bool Brief();
// For the fast in-process benchmarks: five runs of 0.2 s, given by their median, unless brief.
benchmark::internal::Benchmark* Repeated(benchmark::internal::Benchmark* benchmark);

// Runs the benchmarks the command line selects; the program's exit status.
int Run();

}  // namespace vrdx4::bench
