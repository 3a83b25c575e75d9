// A console reporter that also prints each benchmark's time as a multiple
// of the sincos floor at the same tap count, so that the ratios the goals
// are stated in can be read from one run.
#ifndef KELPA_BENCHMARKS_RATIOREPORTER_H
#define KELPA_BENCHMARKS_RATIOREPORTER_H

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

// Benchmarks name their tap count as their last argument; the floor is the
// benchmark called strFloorName. With repetitions the medians are compared,
// otherwise the single runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    explicit RatioReporter(std::string strFloorName);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

private:
    struct Timing {
        std::string strName;  // without the aggregate's suffix
        std::string strTaps;
        double dSeconds;
    };
    void Keep(const Run& run);

    std::string m_strFloorName;
    std::vector<Timing> m_timings;
    std::map<std::string, double> m_floor;  // by tap count
};

#endif
