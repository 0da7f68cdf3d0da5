// The codecs alone: decimal number text and integer-and-hundredths, each way, per value; and a whole
// correction values record of 54 texts built and decoded, per record and per value.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <span>

#include "bench_main.h"
#include "commands/codecs.h"
#include "commands/correction_records.h"
#include "figure.h"
#include "sample_values.h"

namespace {

using namespace vrdx4;
using vrdx4::bench::Repeated;
using vrdx4::bench::ReportFigure;
using SteadyClock = std::chrono::steady_clock;

constexpr size_t kValueCount = 64;  // a power of two: the index wraps with a mask

// Values of every kind a record holds: small and large, negative, with and without fractions.
std::array<double, kValueCount> Values() {
    // The signs repeat every 3 entries and the powers of ten every 8, so each magnitude from 0.001
    // to 10000 occurs with both signs among the 64. The array is the same on each run, which keeps
    // timings comparable.
    std::array<double, kValueCount> values{};
    for (size_t index = 0; index < values.size(); ++index) {
        const double magnitude = std::pow(10.0, static_cast<double>(index % 8) - 3.0);
        // The last factor grows with the index, so entries sharing a power of ten still differ in
        // their digits. Index 0 gives -0.001, index 1 gives 0.01 * 1.0137 = 0.010137, and index 63
        // gives -10000 * 1.8631 = -18631.
        values[index] = (index % 3 == 0 ? -1.0 : 1.0) * magnitude * (1.0 + 0.0137 * static_cast<double>(index));
    }
    return values;
}

// Hundredths in the range the two words hold.
std::array<double, kValueCount> Readings() {
    std::array<double, kValueCount> values{};
    // Index 0 gives 0, index 1 gives 1.01 * 997 = 1006.97 and index 63 gives 1.01 * 62811 =
    // 63439.11, the largest. Stepping by 997 spreads the readings over the range instead of
    // bunching them near zero.
    for (size_t index = 0; index < values.size(); ++index)
        values[index] = 1.01 * static_cast<double>(index * 997 % 65000);
    return values;
}

// Reads the clock itself, so it has to be called straight after the loop: work placed between the
// two would count as benchmark time. The count must not be zero. 2 ms over 1000 iterations gives
// 2000 ns.
double NsPer(SteadyClock::time_point start, double count) {
    return std::chrono::duration<double, std::nano>(SteadyClock::now() - start).count() / count;
}

void FormatDecimal(benchmark::State& state) {
    const auto values = Values();
    size_t index = 0;
    const auto start = SteadyClock::now();
    for (auto _ : state) {
        // The mask takes iteration 64 back to entry 0 without a division in the timed loop.
        // DoNotOptimize keeps the result alive, without which the formatting could be dropped as
        // unused.
        benchmark::DoNotOptimize(FormatDecimalText(values[index++ & (kValueCount - 1)]));
    }
    ReportFigure(state, NsPer(start, static_cast<double>(state.iterations())), "ns/value");
    state.SetItemsProcessed(state.iterations());
}

void ParseDecimal(benchmark::State& state) {
    const auto values = Values();
    std::array<DecimalText, kValueCount> texts{};
    // The texts are made before the clock starts, so the loop times parsing alone. The dereference
    // relies on each sample having a text form.
    for (size_t index = 0; index < kValueCount; ++index) texts[index] = *FormatDecimalText(values[index]);
    size_t index = 0;
    const auto start = SteadyClock::now();
    for (auto _ : state) {
        const auto& text = texts[index++ & (kValueCount - 1)];
        // The parser takes bytes, so the stored characters are viewed as uint8_t in place, with no
        // copy added to the timing.
        benchmark::DoNotOptimize(
            ParseDecimalText(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), 0));
    }
    ReportFigure(state, NsPer(start, static_cast<double>(state.iterations())), "ns/value");
    state.SetItemsProcessed(state.iterations());
}

void EncodeHundredths(benchmark::State& state) {
    const auto values = Readings();
    std::array<uint8_t, 4> words{};
    size_t index = 0;
    const auto start = SteadyClock::now();
    for (auto _ : state) {
        // Encoding and storing are timed together, and the same four bytes are overwritten on each
        // pass.
        PutIntegerHundredths(words, 0, *EncodeIntegerHundredths(values[index++ & (kValueCount - 1)]));
        benchmark::DoNotOptimize(words);
        // Makes the compiler treat the bytes as read by someone else, so it can't drop the stores
        // that the next pass overwrites.
        benchmark::ClobberMemory();
    }
    ReportFigure(state, NsPer(start, static_cast<double>(state.iterations())), "ns/value");
    state.SetItemsProcessed(state.iterations());
}

void DecodeHundredths(benchmark::State& state) {
    const auto values = Readings();
    std::array<std::array<uint8_t, 4>, kValueCount> words{};
    // Each reading gets four bytes of its own, filled outside the timing, so the loop below only
    // decodes.
    for (size_t index = 0; index < kValueCount; ++index)
        PutIntegerHundredths(words[index], 0, *EncodeIntegerHundredths(values[index]));
    size_t index = 0;
    const auto start = SteadyClock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(GetIntegerHundredths(words[index++ & (kValueCount - 1)], 0));
    }
    ReportFigure(state, NsPer(start, static_cast<double>(state.iterations())), "ns/value");
    state.SetItemsProcessed(state.iterations());
}

// Ends the timing for both record benchmarks, so it must directly follow their loops. With 54
// values a record, 5400 ns per record is reported as 100 ns per value. The items processed are
// values, not records, which makes the item rate comparable with the single-value benchmarks.
void ReportRecord(benchmark::State& state, SteadyClock::time_point start) {
    const double perRecord = NsPer(start, static_cast<double>(state.iterations()));
    ReportFigure(state, perRecord, "ns/record");
    state.counters["ns_per_value"] = perRecord / static_cast<double>(kCorrectionValueCount);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(kCorrectionValueCount));
}

void BuildRecord(benchmark::State& state) {
    const auto values = vrdx4::bench::SampleCorrectionValues();
    const auto start = SteadyClock::now();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BuildCorrectionRecord(values));
    }
    ReportRecord(state, start);
}

void DecodeRecord(benchmark::State& state) {
    // Built once before the clock starts, and dereferenced on the condition that the sample values
    // form a valid record. Each pass then decodes this same record into the same array.
    const auto record = *BuildCorrectionRecord(vrdx4::bench::SampleCorrectionValues());
    std::array<double, kCorrectionValueCount> values{};
    const auto start = SteadyClock::now();
    for (auto _ : state) {
        DecodeCorrectionRecord(record, values);
        benchmark::DoNotOptimize(values);
        benchmark::ClobberMemory();
    }
    ReportRecord(state, start);
}

}  // namespace

int main(int argc, char** argv) {
    vrdx4::bench::Initialize(argc, argv);
    // Registration only records a benchmark; nothing is timed until Run.
    Repeated(benchmark::RegisterBenchmark("codecs/decimal_text/format", FormatDecimal));
    Repeated(benchmark::RegisterBenchmark("codecs/decimal_text/parse", ParseDecimal));
    Repeated(benchmark::RegisterBenchmark("codecs/integer_hundredths/encode", EncodeHundredths));
    Repeated(benchmark::RegisterBenchmark("codecs/integer_hundredths/decode", DecodeHundredths));
    Repeated(benchmark::RegisterBenchmark("codecs/correction_record/build", BuildRecord));
    Repeated(benchmark::RegisterBenchmark("codecs/correction_record/decode", DecodeRecord));
    return vrdx4::bench::Run();
}
