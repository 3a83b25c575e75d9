#include "benchmarks/RatioReporter.h"

#include <cstdio>
#include <utility>

RatioReporter::RatioReporter(std::string strFloorName)
    : m_strFloorName(std::move(strFloorName))
{
}

void RatioReporter::ReportRuns(const std::vector<Run>& runs)
{
    benchmark::ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        const bool bRepeated = run.repetitions > 1;
        const bool bMedian = run.run_type == Run::RT_Aggregate
            && run.aggregate_name == "median"
            && run.aggregate_unit == benchmark::kTime;
        if (bRepeated ? bMedian : run.run_type == Run::RT_Iteration)
            Keep(run);
    }
}

void RatioReporter::Keep(const Run& run)
{
    Timing timing;
    timing.strName = run.run_name.function_name;
    const std::string& args = run.run_name.args;
    const std::size_t nSlash = args.rfind('/');
    timing.strTaps
        = nSlash == std::string::npos ? args : args.substr(nSlash + 1);
    if (nSlash != std::string::npos)
        timing.strName.append(1, '/').append(args, 0, nSlash);
    timing.dSeconds = run.GetAdjustedRealTime()
        / benchmark::GetTimeUnitMultiplier(run.time_unit);
    if (run.run_name.function_name == m_strFloorName)
        m_floor[timing.strTaps] = timing.dSeconds;
    m_timings.push_back(timing);
}

void RatioReporter::Finalize()
{
    benchmark::ConsoleReporter::Finalize();
    std::FILE* out = stdout;
    std::fprintf(out, "\nMultiples of %s at the same tap count (%s):\n",
        m_strFloorName.c_str(),
        m_timings.empty() ? "nothing ran" : "real time");
    for (const Timing& timing : m_timings) {
        const auto it = m_floor.find(timing.strTaps);
        if (it == m_floor.end() || it->second <= 0.0)
            continue;
        std::fprintf(out, "  %-28s N=%-4s %8.2fx\n", timing.strName.c_str(),
            timing.strTaps.c_str(), timing.dSeconds / it->second);
    }
}
