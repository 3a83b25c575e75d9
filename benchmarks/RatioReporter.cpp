#include "benchmarks/RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

// Colours only on a terminal, as the library's own reporter has them.
benchmark::ConsoleReporter::OutputOptions OptionsForStdout()
{
    return isatty(STDOUT_FILENO) != 0 ? benchmark::ConsoleReporter::OO_Defaults
                                      : benchmark::ConsoleReporter::OO_Tabular;
}

}  // namespace

RatioReporter::RatioReporter()
    : benchmark::ConsoleReporter(OptionsForStdout())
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
            && run.aggregate_name == "median";
        if (bRepeated ? bMedian : run.run_type == Run::RT_Iteration)
            Keep(run);
    }
}

void RatioReporter::Keep(const Run& run)
{
    const auto it = run.counters.find(kCounter);
    if (it == run.counters.end())
        return;
    Multiple multiple;
    multiple.strName = run.run_name.function_name;
    const std::string& args = run.run_name.args;
    const std::size_t nSlash = args.rfind('/');
    multiple.strTaps
        = nSlash == std::string::npos ? args : args.substr(nSlash + 1);
    if (nSlash != std::string::npos)
        multiple.strName.append(1, '/').append(args, 0, nSlash);
    multiple.dMultiple = it->second.value;
    multiple.nOrder = run.family_index;
    m_multiples.push_back(multiple);
}

void RatioReporter::Finalize()
{
    benchmark::ConsoleReporter::Finalize();
    // In the order benchmarks are declared in, whichever order they ran in
    // (--benchmark_enable_random_interleaving), fewer taps first.
    std::stable_sort(m_multiples.begin(), m_multiples.end(),
        [](const Multiple& a, const Multiple& b) {
            if (a.nOrder != b.nOrder)
                return a.nOrder < b.nOrder;
            return std::atoi(a.strTaps.c_str()) < std::atoi(b.strTaps.c_str());
        });
    std::FILE* out = stdout;
    std::fprintf(out,
        "\nMultiples of the floor at the same tap count, each timed "
        "beside it%s:\n",
        m_multiples.empty() ? " (nothing ran)" : "");
    for (const Multiple& multiple : m_multiples) {
        std::fprintf(out, "  %-28s N=%-4s %8.2fx\n", multiple.strName.c_str(),
            multiple.strTaps.c_str(), multiple.dMultiple);
    }
}
