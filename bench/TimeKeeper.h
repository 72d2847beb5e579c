#pragma once

// The console reporter of the benchmarks that also keeps the real time per iteration of each
// benchmark, so that a program can print ratios between benchmarks of the same run.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace Bench {

class TimeKeeper : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                nanoseconds[run.benchmark_name()] =
                    run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
    }

    // Zero for a benchmark that did not run.
    double get(const std::string& name) const {
        const auto found = nanoseconds.find(name);
        return found == nanoseconds.end() ? 0 : found->second;
    }

private:
    std::map<std::string, double> nanoseconds;
};

} // namespace Bench
