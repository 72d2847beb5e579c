#pragma once

// The console reporter of the benchmarks that keeps the median time per iteration of each
// benchmark over its repetitions, so that a program can print ratios between benchmarks of the
// same run, and the one format of those ratios that tools/bench-table gathers into a table.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace Bench {

class TimeKeeper : public benchmark::ConsoleReporter {
public:
    // Colours only on a terminal: in a pipe they would stand before the figure lines.
    TimeKeeper()
        : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.iterations <= 0)
                continue;
            const std::string name = run.run_name.function_name +
                                     (run.run_name.args.empty() ? "" : "/" + run.run_name.args);
            const double count = static_cast<double>(run.iterations);
            const Times times{run.real_accumulated_time * 1e9 / count,
                              run.cpu_accumulated_time * 1e9 / count};
            // The median of the repetitions wins over any single one: one disturbed
            // repetition on a busy machine then moves no ratio.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
                medians[name] = times;
            else if (run.run_type == Run::RT_Iteration && medians.count(name) == 0)
                medians.emplace(name, times);
        }
    }

    // Wall-clock nanoseconds per iteration; zero for a benchmark that did not run.
    double get(const std::string& name) const { return find(name).real; }
    // CPU nanoseconds per iteration of the benchmark's thread: for work whose wall time is
    // dominated by waiting, such as a durable save's flush to disk.
    double cpu(const std::string& name) const { return find(name).cpu; }

private:
    struct Times {
        double real = 0;
        double cpu = 0;
    };

    Times find(const std::string& name) const {
        const auto found = medians.find(name);
        return found == medians.end() ? Times() : found->second;
    }

    std::map<std::string, Times> medians;
};

// Initialises the library with repetitions by default (flags on the command line still win,
// as the later ones), and only their aggregates on the console.
inline bool initialize(int& argc, char** argv) {
    static std::vector<char*> arguments;
    static char repetitions[] = "--benchmark_repetitions=7";
    static char aggregatesOnly[] = "--benchmark_report_aggregates_only=true";
    arguments.assign(argv, argv + argc);
    arguments.insert(arguments.begin() + (argc > 0 ? 1 : 0), {repetitions, aggregatesOnly});
    arguments.push_back(nullptr);
    int count = static_cast<int>(arguments.size()) - 1;
    benchmark::Initialize(&count, arguments.data());
    return !benchmark::ReportUnrecognizedArguments(count, arguments.data());
}

// One line per figure, in the form tools/bench-table reads: "figure: what | value | target".
// A ratio without a target is printed with "-" in its place.
inline void figure(const char* what, double value, double targetAtMost = 0) {
    if (value <= 0) {
        std::printf("figure: %s | not measured | -\n", what);
        return;
    }
    if (targetAtMost > 0)
        std::printf("figure: %s | %.2f | at most %.2f (%s)\n", what, value, targetAtMost,
                    value <= targetAtMost ? "met" : "not met");
    else
        std::printf("figure: %s | %.2f | -\n", what, value);
}

} // namespace Bench
