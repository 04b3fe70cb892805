#pragma once

// What the Google Benchmark programs share: a console reporter that also
// keeps the mean time of each benchmark for the program's closing RESULT
// line, and the main that runs them with it.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace bench {

// Keeps the mean time per iteration of every run, for the closing line.
class cRecordingReporter : public benchmark::ConsoleReporter {
public:
    explicit cRecordingReporter(OutputOptions options) : ConsoleReporter(options) {}

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                m_Times[run.run_name.function_name] = run.real_accumulated_time / static_cast<double>(run.iterations);
        ConsoleReporter::ReportRuns(runs);
    }

    // 0 for a benchmark that did not run.
    double Milliseconds(const std::string& name) const {
        auto it = m_Times.find(name);
        return it == m_Times.end() ? 0.0 : it->second * 1000.0;
    }

private:
    std::map<std::string, double> m_Times;
};

// Runs the registered benchmarks; colours only on a terminal, so that logs
// stay readable. False for arguments it does not know.
inline bool RunBenchmarks(int& argc, char** argv, cRecordingReporter*& reporter) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    static cRecordingReporter console(isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_Defaults
                                                             : benchmark::ConsoleReporter::OO_Tabular);
    reporter = &console;
    benchmark::RunSpecifiedBenchmarks(reporter);
    benchmark::Shutdown();
    return true;
}

} // namespace bench
