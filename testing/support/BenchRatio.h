#pragma once

// For benchmark programs: the console report, then each measured function beside the baseline
// it was measured with in the same run, and their ratio, so that a number always comes with the
// plain way of doing the same thing on the same machine at the same moment.
//
//     int main(int argc, char** argv)
//     {
//         return wq::testing::RunWithRatios(argc, argv, {{"BM_Ours/64", "BM_Plain/64"}});
//     }

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

namespace wq::testing {

/** Keeps each run's real time per iteration (the median when repeated) by benchmark name. */
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && m_seconds.count(r.benchmark_name()) == 0)
                m_seconds[r.benchmark_name()] = r.GetAdjustedRealTime();
            else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
                m_seconds[r.run_name.str()] = r.GetAdjustedRealTime();
        }
    }

    /** "<name>  <time>  baseline <baseline> <time>  ratio <r>" for each pair that both ran
     *  (times in the report's unit). */
    void PrintRatios(const std::vector<std::pair<std::string, std::string>>& pairs) const
    {
        std::printf("\n%-40s %12s   %-40s %12s %8s\n", "measured", "time", "baseline (same run)", "time", "ratio");
        for (const auto& [name, baseline] : pairs) {
            const auto a = m_seconds.find(name);
            const auto b = m_seconds.find(baseline);
            if (a == m_seconds.end() || b == m_seconds.end() || b->second <= 0)
                continue;
            std::printf("%-40s %12.1f   %-40s %12.1f %8.2f\n", name.c_str(), a->second, baseline.c_str(), b->second,
                        a->second / b->second);
        }
    }

private:
    std::map<std::string, double> m_seconds;
};

/** Runs the program's benchmarks with the ratio report for `pairs` (measured, baseline). */
inline int RunWithRatios(int argc, char** argv, const std::vector<std::pair<std::string, std::string>>& pairs)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios(pairs);
    benchmark::Shutdown();
    return 0;
}

} // namespace wq::testing
