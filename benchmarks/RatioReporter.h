// A console reporter that also prints, at the end, each benchmark's time as
// a multiple of the floor at the same tap count, from the counter that the
// benchmarks measured beside the floor set, so that the ratios the goals
// are stated in can be read from one run.
#ifndef KELPA_BENCHMARKS_RATIOREPORTER_H
#define KELPA_BENCHMARKS_RATIOREPORTER_H

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

// Benchmarks name their tap count as their last argument. With repetitions
// the medians of the multiples are printed, otherwise the single runs'.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    static constexpr char kCounter[] = "x_floor";

    RatioReporter();

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Multiple {
        std::string strName;  // without the aggregate's suffix
        std::string strTaps;
        double dMultiple;
        int64_t nOrder;  // the benchmark's place among those declared
    };
    void Keep(const Run& run);

    std::vector<Multiple> m_multiples;
};

#endif
