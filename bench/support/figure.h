#pragma once

#include <benchmark/benchmark.h>

#include <string_view>

namespace vrdx4::bench {

enum class Limit { None, AtMost, AtLeast };

// Reports a benchmark's figure, in its unit, beside its limit: the counters "figure", "limit" and
// "of_limit" (figure divided by limit), the unit and the kind of limit in the label. scripts/bench
// makes the table of figures from them. Threads of one benchmark each report; they are averaged.
void ReportFigure(benchmark::State& state, double figure, std::string_view unit, Limit kind = Limit::None,
                  double limit = 0.0);

}  // namespace vrdx4::bench
