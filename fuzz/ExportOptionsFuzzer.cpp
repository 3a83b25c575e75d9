// kelpa-export's option parser on arbitrary argument vectors: the input
// split at its NUL bytes is argv[1..]. Checked: the parse is the same each
// time; a refusal says why; an accepted command line holds only tap counts
// the program draws, each once, a resolution in range and an OUTPUT that
// is one of the arguments; and what it was read as reads back the same
// when written out as options again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzArguments.h"
#include "fuzz/FuzzCheck.h"
#include "tools/ExportOptions.h"

namespace {

struct Parsed {
    ParseOutcome outcome;
    ExportOptions options;
    std::string strError;
};

Parsed Parse(std::vector<std::string> args)
{
    static char szName[] = "kelpa-export";
    std::vector<char*> argv = fuzz::ArgvOf(szName, args);
    Parsed parsed;
    parsed.outcome = ParseExportOptions(static_cast<int>(argv.size() - 1),
        argv.data(), &parsed.options, &parsed.strError);
    return parsed;
}

bool SameOptions(const ExportOptions& a, const ExportOptions& b)
{
    return a.taps == b.taps && a.bBatch == b.bBatch && a.paper == b.paper
        && a.nDpi == b.nDpi && a.strOutput == b.strOutput
        && a.bCutoff == b.bCutoff && a.settings.kept == b.settings.kept
        && a.nSweepPoints == b.nSweepPoints;
}

bool AreDrawnTapCounts(const std::vector<int>& counts)
{
    std::vector<int> sorted = counts;
    std::sort(sorted.begin(), sorted.end());
    return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end()
        && std::all_of(counts.begin(), counts.end(),
            [](int n) { return n >= 1 && n <= 100; });
}

// The counts as --taps takes them again.
std::string TapsText(const ExportOptions& options)
{
    if (options.taps.size() == 1) {
        const std::string strCount = std::to_string(options.taps.front());
        return options.bBatch ? strCount + "-" + strCount : strCount;
    }
    std::string strText;
    for (const int n : options.taps)
        strText += (strText.empty() ? "" : ",") + std::to_string(n);
    return strText;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(
    const std::uint8_t* pData, std::size_t nSize)
{
    const std::vector<std::string> args = fuzz::SplitAtNul(
        std::string_view(reinterpret_cast<const char*>(pData), nSize));
    const Parsed first = Parse(args);
    const Parsed again = Parse(args);
    FUZZ_CHECK(first.outcome == again.outcome);
    FUZZ_CHECK(first.strError == again.strError);
    if (first.outcome == ParseOutcome::Error) {
        FUZZ_CHECK(!first.strError.empty());
        return 0;
    }
    if (first.outcome != ParseOutcome::Run)
        return 0;

    const ExportOptions& options = first.options;
    FUZZ_CHECK(SameOptions(options, again.options));
    FUZZ_CHECK(!options.taps.empty());
    FUZZ_CHECK(AreDrawnTapCounts(options.taps));
    FUZZ_CHECK(AreDrawnTapCounts(options.settings.kept));
    FUZZ_CHECK(options.bBatch || options.taps.size() == 1);
    if (options.nDpi)
        FUZZ_CHECK(*options.nDpi >= 72 && *options.nDpi <= 9600);
    if (options.nSweepPoints)
        FUZZ_CHECK(*options.nSweepPoints >= 0
            && *options.nSweepPoints <= kMaxSweepPoints);
    if (!options.bCutoff) {
        FUZZ_CHECK(std::find(args.begin(), args.end(), options.strOutput)
            != args.end());
    }

    // Written out as options, what was read reads back the same.
    std::vector<std::string> written = {"--taps", TapsText(options)};
    if (options.paper) {
        written.push_back("--page");
        written.push_back(
            *options.paper == afx::PaperSize::A4 ? "a4" : "letter");
    }
    if (options.nDpi) {
        written.push_back("--dpi");
        written.push_back(std::to_string(*options.nDpi));
    }
    if (options.bCutoff) {
        written.push_back("--cutoff");
    } else {
        // After "--" the name is OUTPUT, whatever it looks like.
        written.push_back("--");
        written.push_back(options.strOutput);
    }
    const Parsed reread = Parse(written);
    FUZZ_CHECK(reread.outcome == ParseOutcome::Run);
    FUZZ_CHECK(reread.options.taps == options.taps);
    FUZZ_CHECK(reread.options.bBatch == options.bBatch);
    FUZZ_CHECK(reread.options.paper == options.paper);
    FUZZ_CHECK(reread.options.nDpi == options.nDpi);
    FUZZ_CHECK(reread.options.strOutput == options.strOutput);
    return 0;
}
