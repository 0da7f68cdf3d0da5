#include "bench_main.h"

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace vrdx4::bench {
namespace {

bool brief = false;

// Google Benchmark's own display, less its notice that the benchmark library was built without
// NDEBUG (Debian builds it so): it speaks of that library, not of the code measured, and would
// repeat in every program's output.
class DisplayWithoutLibraryNotice : public benchmark::BenchmarkReporter {
public:
    explicit DisplayWithoutLibraryNotice(benchmark::BenchmarkReporter& display) : display_(display) {}

    bool ReportContext(const Context& context) override {
        std::ostream& errors = display_.GetErrorStream();
        std::ostringstream text;
        display_.SetErrorStream(&text);
        const bool run = display_.ReportContext(context);
        display_.SetErrorStream(&errors);
        std::istringstream lines(text.str());
        for (std::string line; std::getline(lines, line);) {
            if (line.find("Library was built as DEBUG") == std::string::npos) errors << line << '\n';
        }
        return run;
    }
    void ReportRuns(const std::vector<Run>& runs) override { display_.ReportRuns(runs); }
    void Finalize() override { display_.Finalize(); }

private:
    benchmark::BenchmarkReporter& display_;
};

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
    DisplayWithoutLibraryNotice display(*benchmark::CreateDefaultDisplayReporter());
    benchmark::RunSpecifiedBenchmarks(&display);
    benchmark::Shutdown();
    return 0;
}

}  // namespace vrdx4::bench
