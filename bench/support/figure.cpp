/*
 * Hands a figure to Google Benchmark as user counters, with a label such as "ns|at most" to carry
 * what a number cannot.
 */
#include "figure.h"

#include <string>

namespace vrdx4::bench {
namespace {

const char* KindName(Limit kind) {
    switch (kind) {
        case Limit::AtMost: return "at most";
        case Limit::AtLeast: return "at least";
        case Limit::None: break;
    }
    return "none";
}

}  // namespace

void ReportFigure(benchmark::State& state, double figure, std::string_view unit, Limit kind, double limit) {
    using benchmark::Counter;
    // Counters of several threads are added up; kAvgThreads divides the sum by the thread count,
    // so four threads reporting 10 show 10, not 40.
    state.counters["figure"] = Counter(figure, Counter::kAvgThreads);
    if (kind != Limit::None && limit > 0.0) {
        state.counters["limit"] = Counter(limit, Counter::kAvgThreads);
        state.counters["of_limit"] = Counter(figure / limit, Counter::kAvgThreads);
    }
    state.SetLabel(std::string(unit) + "|" + KindName(kind));
}

}  // namespace vrdx4::bench
