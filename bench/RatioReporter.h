// The console report of a benchmark program, keeping each benchmark's median (or its single
// run's time, without repetitions) so that the program can print its targets at the end: every
// target is a ratio to a baseline of the same run, never a time, since the machine's speed varies.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace tessaly::bench {

// "BM_Name" or "BM_Name/argument", as the ratios name benchmarks.
inline std::string KeyOf(const benchmark::BenchmarkReporter::Run& run) {
    return run.run_name.function_name +
           (run.run_name.args.empty() ? std::string() : "/" + run.run_name.args);
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                m_real[KeyOf(run)] = run.GetAdjustedRealTime();
                m_cpu[KeyOf(run)] = run.GetAdjustedCPUTime();
            } else if (run.run_type == Run::RT_Iteration) {
                m_real.emplace(KeyOf(run), run.GetAdjustedRealTime());
                m_cpu.emplace(KeyOf(run), run.GetAdjustedCPUTime());
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // measured's time over baseline's: wall-clock time where the work waits for the disk or
    // the window system, processor time otherwise. 0 when either did not run.
    double Ratio(const std::string& measured, const std::string& baseline, bool realTime) const {
        const std::map<std::string, double>& times = realTime ? m_real : m_cpu;
        const auto top = times.find(measured);
        const auto bottom = times.find(baseline);
        return top == times.end() || bottom == times.end() || bottom->second <= 0
                   ? 0.0
                   : top->second / bottom->second;
    }

    struct Target {
        std::string measured;
        std::string baseline;
        double atMost;
        bool realTime;
        // The measured case's size over the baseline's (a larger case of the same work): the
        // ratio is then the growth of the time per unit of size.
        double sizeRatio = 1.0;
    };
    // One line per target: the ratio, the target and whether it is met.
    void PrintTargets(const std::vector<Target>& targets) const {
        std::printf("\nMedian time against a baseline of the same run:\n");
        for (const Target& target : targets) {
            const double ratio =
                Ratio(target.measured, target.baseline, target.realTime) / target.sizeRatio;
            std::printf("  %-32s / %-34s %7.2f  (%s time%s; target <= %.1f: %s)\n",
                        target.measured.c_str(), target.baseline.c_str(), ratio,
                        target.realTime ? "real" : "CPU",
                        target.sizeRatio == 1.0 ? "" : ", per unit of size", target.atMost,
                        ratio == 0 ? "not run" : ratio <= target.atMost ? "met" : "NOT MET");
        }
    }

private:
    std::map<std::string, double> m_real;
    std::map<std::string, double> m_cpu;
};

}  // namespace tessaly::bench
