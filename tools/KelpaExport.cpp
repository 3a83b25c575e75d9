// kelpa-export: writes Kelpa's sweep as CSV, its picture as PNG or SVG, or
// its printed page as PDF, without opening a window, for one tap count or a
// batch of them. The numbers come from the response engine; pictures and
// pages from the program's own view, drawn through the same device context
// as on screen by a module that is loaded only for them.
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "analysis/FilterPlots.h"
#include "analysis/MovingAverageFilter.h"
#include "analysis/ShortestNumber.h"
#include "analysis/SweepCsv.h"
#include "analysis/TapsCsv.h"
#include "analysis/TrueResponse.h"
#include "analysis/ViewDefaults.h"
#include "files/FileWriter.h"
#include "files/ShownName.h"
#include "tools/ExportOptionTable.h"
#include "tools/ExportOptions.h"
#include "tools/OutputPattern.h"
#include "tools/PictureModule.h"
#include "tools/ShellCompletion.h"

namespace {

constexpr int kFailure = 2;

// One line on standard error, and the failure status. What the message
// quotes of the command line, a file name above all, is shown with its
// control characters escaped, so that it can neither end the line nor
// drive the terminal.
int Fail(const std::string& strMessage)
{
    std::cerr << "kelpa-export: " << afx::ShownName(strMessage) << "\n";
    return kFailure;
}

bool EndsWithNoCase(const std::string& s, std::string_view suffix)
{
    if (s.size() < suffix.size())
        return false;
    for (std::size_t i = 0; i < suffix.size(); i++) {
        const char c = s[s.size() - suffix.size() + i];
        const char lower
            = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        if (lower != suffix[i])
            return false;
    }
    return true;
}

// The format that the end of the name tells, "-" standard output.
std::optional<ExportFormat> FormatOfName(const std::string& strOutput)
{
    for (const ExportFormatInfo& info : kExportFormats) {
        if ((info.bStandardOutput && strOutput == "-")
            || EndsWithNoCase(strOutput, std::string(".") + info.pszExtension))
            return info.format;
    }
    return std::nullopt;
}

// The outputs whose format FormatOfName tells: ".csv, .png, .svg, .pdf or
// -".
std::string KnownOutputs()
{
    std::string strKnown;
    bool bStandardOutput = false;
    for (const ExportFormatInfo& info : kExportFormats) {
        if (!strKnown.empty())
            strKnown += ", ";
        strKnown += std::string(".") + info.pszExtension;
        bStandardOutput = bStandardOutput || info.bStandardOutput;
    }
    return bStandardOutput ? strKnown + " or -" : strKnown;
}

// The format asked for: --format, or else the one the name tells; empty
// with the line to tell where neither gives one or they disagree.
std::optional<ExportFormat> FormatOf(
    const ExportOptions& options, std::string* pstrError)
{
    const std::optional<ExportFormat> named = FormatOfName(options.strOutput);
    if (!options.format) {
        if (!named) {
            *pstrError = "cannot tell the format of '" + options.strOutput
                + "': use " + KnownOutputs() + ", or give --format";
        }
        return named;
    }
    // "-" is any format's; a name that ends as another format's would
    // mislead whoever opens the file.
    if (named && *named != *options.format && options.strOutput != "-") {
        *pstrError = std::string("--format ")
            + FormatInfo(*options.format).pszExtension + ", but '"
            + options.strOutput + "' ends in ."
            + FormatInfo(*named).pszExtension;
        return std::nullopt;
    }
    return options.format;
}

// The names as a sentence lists them: "--a", "--a and --b", "--a, --b and
// --c", or with "or".
std::string Listed(
    const std::vector<std::string_view>& names, std::string_view last = " and ")
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); i++) {
        if (i > 0)
            text += i + 1 == names.size() ? last : ", ";
        text += names[i];
    }
    return text;
}

// "--a is for X only", "--a and --b are for X only".
std::string OnlyFor(
    const std::vector<std::string_view>& names, std::string_view output)
{
    return Listed(names) + (names.size() == 1 ? " is for " : " are for ")
        + std::string(output) + " only";
}

// Why options that belong to one kind of output do not fit the one asked
// for, format, or the cutoffs, which have none; empty when all fit. It
// names only options that were given.
std::string MisplacedOption(
    const ExportOptions& options, std::optional<ExportFormat> format)
{
    // The cutoffs, which have no format, take none of the groups.
    auto takes = [format](ExportOptionGroup group) {
        return format && TakesOptions(*format, group);
    };
    auto given = [](std::initializer_list<std::pair<bool, std::string_view>>
                         candidates) {
        std::vector<std::string_view> names;
        for (const auto& [bGiven, name] : candidates) {
            if (bGiven)
                names.push_back(name);
        }
        return names;
    };
    if (!format && options.format)
        return "--format is for an OUTPUT, and --cutoff writes none";
    const ViewSettings& settings = options.settings;
    const std::vector<std::string_view> page
        = given({{options.paper.has_value(), "--page"},
            {options.nDpi.has_value(), "--dpi"}});
    if (!page.empty() && !takes(kPageOptions))
        return OnlyFor(page, "PDF output");
    // The further views draw neither the gain nor its ranges.
    if (settings.plot) {
        const std::vector<std::string_view> others
            = given({{settings.bTruePhase, "--true-phase"},
                {!settings.kept.empty(), "--keep"},
                {settings.bLogFrequency, "--log-freq"},
                {settings.bLinearGain, "--linear-gain"},
                {settings.ampRange.has_value(), "--amp-range"},
                {settings.freqRange.has_value(), "--freq-range"},
                {options.bCutoff, "--cutoff"},
                {options.nSweepPoints.has_value(), "--points"},
                {options.sweepStep.has_value(), "--step"}});
        if (!others.empty()) {
            return std::string("--plot ") + PlotKindName(*settings.plot)
                + " does not take " + Listed(others, " or ")
                + "; it takes --taps, --fs, --page and --dpi only";
        }
    }
    // A page is printed as the program prints, without them; the CSV has
    // both phases anyway, and holds the kept tap counts as the window's
    // does.
    const std::vector<std::string_view> window
        = given({{settings.bTruePhase, "--true-phase"},
            {settings.bLogFrequency, "--log-freq"},
            {settings.bLinearGain, "--linear-gain"}});
    if (!window.empty() && !takes(kPictureOptions))
        return OnlyFor(window, "PNG and SVG pictures");
    if (!settings.kept.empty() && !takes(kKeepOption))
        return "--keep is for PNG and SVG pictures and CSV only";
    const std::vector<std::string_view> sweep
        = given({{options.nSweepPoints.has_value(), "--points"},
            {options.sweepStep.has_value(), "--step"}});
    if (!sweep.empty() && !takes(kSweepOptions))
        return OnlyFor(sweep, "CSV output");
    return {};
}

// The numbers that a format needs of its own: a sampling frequency the
// sweep can be written at, a resolution at which the page fits.
bool CheckFormatsNumbers(
    const ExportOptions& options, ExportFormat format, std::string* pstrError)
{
    switch (format) {
    case ExportFormat::Csv: {
        // A further view's CSV without frequencies takes any.
        const std::optional<PlotKind> plot = options.settings.plot;
        return (plot && !PlotDataNamesFrequencies(*plot))
            || CheckDataFs(options, pstrError);
    }
    case ExportFormat::Pdf:
        return CheckPageFits(options, pstrError);
    case ExportFormat::Png:
    case ExportFormat::Svg:
        return true;
    }
    return true;
}

// The path is printed as its bytes came, so that the line names the file
// the user asked for even where it is not UTF-8.
int CannotWrite(const std::string& strPath, const afx::FileWriteError& error)
{
    using Step = afx::FileWriteError::Step;
    if (error.step == Step::Folder)
        return Fail("will not replace " + strPath + ": it is a directory");
    if (error.step == Step::NotRegularFile)
        return Fail(
            "will not replace " + strPath + ": it is not a regular file");
    if (error.step == Step::UnsafeLink)
        return Fail("will not follow " + strPath
            + ": it is a link that another user placed in a shared folder");
    if (error.step == Step::SyncFolder)
        return Fail("wrote " + strPath + " but cannot make it last: "
            + error.SystemReason() + "; it may not survive a power loss");
    return Fail("cannot write " + strPath + ": " + error.SystemReason());
}

// One file to write: a tap count and where it goes.
struct Job {
    int nTaps;
    std::string strPath;
};

// The files of the run, or a failure status with its line told.
int PlanJobs(const ExportOptions& options, std::vector<Job>* pJobs)
{
    if (!options.bBatch) {
        pJobs->push_back({options.taps.front(), options.strOutput});
        return 0;
    }
    std::string strWhy;
    const std::optional<OutputPattern> pattern
        = OutputPattern::Parse(options.strOutput, &strWhy);
    if (!pattern)
        return Fail(strWhy);
    for (int nTaps : options.taps)
        pJobs->push_back({nTaps, pattern->NameFor(nTaps)});
    return 0;
}

// Standard output is no file of the user's to replace: its bytes go out as
// they are, each write checked. A reader that has gone is a failure told
// like a full disk, not an end by SIGPIPE that no line explains.
int WriteStandardOutput(std::string_view bytes)
{
    std::signal(SIGPIPE, SIG_IGN);
    while (!bytes.empty()) {
        const ssize_t nWritten
            = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (nWritten < 0 && errno == EINTR)
            continue;
        if (nWritten < 0) {
            return Fail(std::string("cannot write to standard output: ")
                + std::strerror(errno));
        }
        bytes.remove_prefix(static_cast<std::size_t>(nWritten));
    }
    return 0;
}

int WriteOutput(const std::string& strPath, const std::string& bytes)
{
    if (strPath == "-")
        return WriteStandardOutput(bytes);
    const afx::FileWriteError error = afx::WriteWholeFile(strPath, bytes);
    return error.Failed() ? CannotWrite(strPath, error) : 0;
}

// One line for each tap count: where its gain falls to -3 dB, or that it
// never does.
int PrintCutoffs(const ExportOptions& options)
{
    const double fs = options.settings.fs.value_or(kDefaultFs);
    std::string text;
    for (int nTaps : options.taps) {
        double h[kMaxTaps];
        MakeCoefficients(nTaps, h);
        text += std::to_string(nTaps) + (nTaps == 1 ? " tap: " : " taps: ");
        const std::optional<double> w = CutoffOmega(nTaps, h);
        if (!w) {
            text += "no -3 dB cutoff, the gain never falls to half power\n";
            continue;
        }
        text += "-3 dB at ";
        AppendShortestNumber(&text, OmegaFrequency(*w, fs));
        text += " Hz\n";
    }
    return WriteOutput("-", text);
}

class Exporter {
public:
    Exporter(const ExportOptions& options, ExportFormat format,
        const std::optional<FrequencySweep>& sweep)
        : m_options(options)
        , m_format(format)
        , m_sweep(sweep)
    {
    }

    // Whether the process may end without tearing the picture module down.
    bool MayEndWithoutTeardown() const
    {
        return m_module.MayEndWithoutTeardown();
    }

    // Writes every file in order and stops at the first that fails; the
    // exit status, with its line told.
    int Run(const std::vector<Job>& jobs)
    {
        switch (m_format) {
        case ExportFormat::Csv:
            return WriteCsvs(jobs);
        case ExportFormat::Png:
        case ExportFormat::Svg:
        case ExportFormat::Pdf:
            return WritePictures(jobs);
        }
        return kFailure;
    }

private:
    int WriteCsvs(const std::vector<Job>& jobs) const
    {
        const double fs = m_options.settings.fs.value_or(kDefaultFs);
        for (const Job& job : jobs) {
            const int nStatus = WriteOutput(job.strPath, Csv(job.nTaps, fs));
            if (nStatus != 0)
                return nStatus;
        }
        return 0;
    }

    // The picture module makes these.
    int WritePictures(const std::vector<Job>& jobs)
    {
        std::string strWhy;
        PictureMaker* pMaker = m_module.Maker(&strWhy);
        if (pMaker == nullptr)
            return Fail("cannot load the picture module: " + strWhy);
        std::vector<PictureRequest> requests;
        for (const Job& job : jobs)
            requests.push_back(Request(job.nTaps));
        int nStatus = 0;
        pMaker->Make(
            requests, [&jobs, &nStatus](std::size_t i, PictureResult& result) {
                nStatus = Write(jobs[i], result);
                return nStatus == 0;
            });
        return nStatus;
    }

    // The sweep of nTaps, or with curves kept, the blocks of the live count
    // and the kept ones in one table, as the window copies them.
    std::string Csv(int nTaps, double fs) const
    {
        if (const std::optional<PlotKind> plot = m_options.settings.plot)
            return PlotCsv(*plot, {nTaps, fs, kProgramPi});
        const std::vector<int>& kept = m_options.settings.kept;
        if (kept.empty()) {
            return m_sweep ? FrequencySweepCsv(nTaps, fs, *m_sweep)
                           : SweepCsv(nTaps, kProgramPi, fs);
        }
        const std::vector<int> taps = ComparedTaps(nTaps, kept);
        return m_sweep ? TapsFrequencySweepCsv(taps, fs, *m_sweep)
                       : TapsSweepCsv(taps, kProgramPi, fs);
    }

    static int Write(const Job& job, const PictureResult& result)
    {
        if (!result.bMade && !result.strWhy.empty())
            return Fail(result.strWhy);
        if (!result.bMade)
            return Fail("cannot make the picture for "
                + std::to_string(job.nTaps)
                + (job.nTaps == 1 ? " tap" : " taps"));
        if (result.bCut) {
            std::cerr << "kelpa-export: the picture reaches far beyond the "
                         "graph; the canvas is cut to "
                      << result.nWidth << " x " << result.nHeight
                      << " pixels\n";
        }
        return WriteOutput(job.strPath, result.bytes);
    }

    PictureRequest Request(int nTaps) const
    {
        PictureRequest request;
        request.settings = m_options.settings;
        request.settings.nTaps = nTaps;
        request.format = m_format;
        request.paper = m_options.paper.value_or(afx::PaperSize::A4);
        request.nDpi = m_options.nDpi.value_or(afx::kPrintResolution);
        return request;
    }

    const ExportOptions& m_options;
    ExportFormat m_format;
    std::optional<FrequencySweep> m_sweep;
    PictureModule m_module;
};

}  // namespace

int main(int argc, char** argv)
{
    ExportOptions options;
    std::string strError;
    switch (ParseExportOptions(argc, argv, &options, &strError)) {
    case ParseOutcome::Help:
        return WriteOutput("-", ExportUsage());
    case ParseOutcome::Version:
        return WriteOutput("-", "kelpa-export " KELPA_VERSION "\n");
    case ParseOutcome::Completion:
        return WriteOutput("-",
            options.strCompletionShell == "zsh" ? ZshCompletionScript()
                                                : BashCompletionScript());
    case ParseOutcome::Error:
        return Fail(strError);
    case ParseOutcome::Run:
        break;
    }

    if (options.bCutoff) {
        strError = MisplacedOption(options, std::nullopt);
        if (strError.empty() && !CheckDataFs(options, &strError))
            return Fail(strError);
        return strError.empty() ? PrintCutoffs(options) : Fail(strError);
    }
    const std::optional<ExportFormat> asked = FormatOf(options, &strError);
    if (!asked)
        return Fail(strError);
    const ExportFormat format = *asked;
    if (strError = MisplacedOption(options, format); !strError.empty())
        return Fail(strError);
    if (options.strOutput == "-" && FormatInfo(format).bBinary
        && isatty(STDOUT_FILENO)) {
        return Fail(std::string("will not write ")
            + FormatInfo(format).pszMimeType
            + " to a terminal; redirect standard output to a file or a pipe");
    }
    std::optional<FrequencySweep> sweep;
    if (options.nSweepPoints || options.sweepStep) {
        sweep = PlanSweep(options, &strError);
        if (!sweep)
            return Fail(strError);
    }
    if (!CheckFormatsNumbers(options, format, &strError))
        return Fail(strError);
    std::vector<Job> jobs;
    if (const int nStatus = PlanJobs(options, &jobs); nStatus != 0)
        return nStatus;

    // A target that is no file to replace is refused before any work; each
    // output replaces an earlier file only once it is complete.
    for (const Job& job : jobs) {
        if (job.strPath == "-")
            continue;
        afx::FileWriteTarget target;
        const afx::FileWriteError error
            = afx::InspectWriteTarget(job.strPath, &target);
        if (error.Failed())
            return CannotWrite(job.strPath, error);
    }

    Exporter exporter(options, format, sweep);
    const int nStatus = exporter.Run(jobs);
    if (!exporter.MayEndWithoutTeardown())
        return nStatus;
    // Every file is on disk by now, each synced and renamed by the checked
    // write path, and every line has been told: the process ends here,
    // without unloading the picture module and Qt, whose teardown takes
    // longer than a picture.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(nStatus);
}
