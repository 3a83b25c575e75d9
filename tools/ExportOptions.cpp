#include "tools/ExportOptions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "analysis/MovingAverageFilter.h"
#include "analysis/SweepData.h"
#include "analysis/ViewDefaults.h"
#include "framework/core/NumberText.h"
#include "framework/printing/PdfPage.h"
#include "tools/ExportOptionTable.h"
#include "tools/OptionParser.h"

namespace {

constexpr int kMinDpi = 72;
constexpr int kMaxDpi = 9600;

// A value's ASCII letters in lower case, the rest as it is: names of
// formats and papers are taken in any case, in any locale.
std::string AsciiLower(std::string str)
{
    for (char& c : str)
        c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
    return str;
}

// The text of a value with its blanks, quoted, so that the user sees what
// was read.
std::string Quoted(std::string_view text)
{
    // Appended piece by piece: GCC 12 takes "'" + std::string(text) for an
    // overlapping copy (-Wrestrict) when it inlines the concatenation.
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
}

// A whole number from nMin to nMax, read as the settings dialogs read the
// text of their edits.
bool ParseWholeNumber(const std::string& strOption, std::string_view text,
    int nMin, int nMax, int* pnValue, std::string* pstrError)
{
    int n = 0;
    const afx::NumberTextFault fault = afx::ReadIntText(text, n);
    if (fault == afx::NumberTextFault::NotANumber) {
        *pstrError = strOption + ": " + Quoted(text) + " is not a whole number";
        return false;
    }
    if (fault == afx::NumberTextFault::OutOfRange || n < nMin || n > nMax) {
        *pstrError = strOption + ": " + std::string(text) + " is outside "
            + std::to_string(nMin) + " to " + std::to_string(nMax);
        return false;
    }
    *pnValue = n;
    return true;
}

// As the tap-count dialog takes it.
bool ParseTapCount(const std::string& strOption, std::string_view text,
    int* pnTaps, std::string* pstrError)
{
    return ParseWholeNumber(strOption, text, 1, kMaxTaps, pnTaps, pstrError);
}

// Where a range's dash is: not a sign in front of the first count.
std::size_t RangeDash(std::string_view item)
{
    const std::size_t nFirst = item.find_first_not_of(" \t");
    return nFirst == std::string_view::npos ? nFirst
                                            : item.find('-', nFirst + 1);
}

// N, or a list of counts and ranges: 1-100, 2,4,8-10, each count once
// (strTwice says why). *pbList tells whether more than one count could
// have been meant.
bool ParseTapCounts(const std::string& strOption, const std::string& strValue,
    const std::string& strTwice, std::vector<int>* pCounts, bool* pbList,
    std::string* pstrError)
{
    std::vector<int>& counts = *pCounts;
    counts.clear();
    *pbList = false;
    std::size_t nStart = 0;
    for (;;) {
        const std::size_t nComma = strValue.find(',', nStart);
        const std::string_view item = std::string_view(strValue).substr(
            nStart, nComma == std::string::npos ? nComma : nComma - nStart);
        // A leading minus is a sign, and the count is then refused.
        const std::size_t nDash = RangeDash(item);
        int nFirst = 0;
        int nLast = 0;
        if (nDash == std::string_view::npos) {
            if (!ParseTapCount(strOption, item, &nFirst, pstrError))
                return false;
            nLast = nFirst;
        } else {
            if (!ParseTapCount(
                    strOption, item.substr(0, nDash), &nFirst, pstrError)
                || !ParseTapCount(
                    strOption, item.substr(nDash + 1), &nLast, pstrError))
                return false;
            if (nFirst > nLast) {
                *pstrError = strOption + ": " + std::string(item)
                    + " runs downwards; write the lower count first";
                return false;
            }
            *pbList = true;
        }
        for (int n = nFirst; n <= nLast; n++) {
            if (std::find(counts.begin(), counts.end(), n) != counts.end()) {
                *pstrError = strOption + ": " + std::to_string(n)
                    + " is given twice; " + strTwice;
                return false;
            }
            counts.push_back(n);
        }
        if (nComma == std::string::npos)
            break;
        *pbList = true;
        nStart = nComma + 1;
    }
    return true;
}

bool ParseTaps(const std::string& strValue, ExportOptions* pOptions,
    std::string* pstrError)
{
    return ParseTapCounts("--taps", strValue, "each count makes one file",
        &pOptions->taps, &pOptions->bBatch, pstrError);
}

// The kept curves of the picture, as the graph's menu keeps them: at most
// CGraphOptions::kMaxKept.
bool ParseKeep(const std::string& strValue, ExportOptions* pOptions,
    std::string* pstrError)
{
    std::vector<int>& kept = pOptions->settings.kept;
    bool bList = false;
    if (!ParseTapCounts("--keep", strValue, "each count is kept once", &kept,
            &bList, pstrError))
        return false;
    if (kept.size() > static_cast<std::size_t>(kMaxKeptCurves)) {
        *pstrError = "--keep: " + std::to_string(kept.size())
            + " tap counts, but at most " + std::to_string(kMaxKeptCurves)
            + " curves are kept";
        return false;
    }
    return true;
}

bool ParseNumber(const std::string& strName, const std::string& strValue,
    std::optional<double>* pValue, std::string* pstrError)
{
    // Read as the settings dialogs read their edits.
    double d = 0.0;
    switch (afx::ReadDoubleText(strValue, d)) {
    case afx::NumberTextFault::None:
        *pValue = d;
        return true;
    case afx::NumberTextFault::OutOfRange:
        *pstrError = strName + ": " + Quoted(strValue)
            + " is out of range for a number";
        return false;
    case afx::NumberTextFault::NotANumber:
        break;
    }
    *pstrError = strName + ": " + Quoted(strValue) + " is not a number";
    return false;
}

bool ParseFs(const std::string& strValue, ExportOptions* pOptions,
    std::string* pstrError)
{
    pOptions->strFsText = strValue;
    return ParseNumber("--fs", strValue, &pOptions->settings.fs, pstrError);
}

bool ParsePoints(const std::string& strValue, ExportOptions* pOptions,
    std::string* pstrError)
{
    int nPoints = 0;
    if (!ParseWholeNumber(
            "--points", strValue, 2, kMaxSweepPoints, &nPoints, pstrError))
        return false;
    pOptions->nSweepPoints = nPoints;
    return true;
}

bool ParsePage(const std::string& strValue, ExportOptions* pOptions,
    std::string* pstrError)
{
    const std::string strLower = AsciiLower(strValue);
    if (strLower == "a4")
        pOptions->paper = afx::PaperSize::A4;
    else if (strLower == "letter")
        pOptions->paper = afx::PaperSize::Letter;
    else {
        *pstrError = "--page: '" + strValue + "' is neither a4 nor letter";
        return false;
    }
    return true;
}

bool ParseDpi(const std::string& strValue, ExportOptions* pOptions,
    std::string* pstrError)
{
    int nDpi = 0;
    if (!ParseWholeNumber(
            "--dpi", strValue, kMinDpi, kMaxDpi, &nDpi, pstrError))
        return false;
    pOptions->nDpi = nDpi;
    return true;
}

bool ParsePlot(const std::string& strValue, ExportOptions* pOptions,
    std::string* pstrError)
{
    pOptions->settings.plot = PlotKindFromName(strValue);
    if (!pOptions->settings.plot) {
        *pstrError = "--plot: " + Quoted(strValue)
            + " is none of impulse, step, zeros, delay";
        return false;
    }
    return true;
}

bool ParseFormat(const std::string& strValue, ExportOptions* pOptions,
    std::string* pstrError)
{
    const std::string strLower = AsciiLower(strValue);
    std::string strNames;
    for (const ExportFormatInfo& info : kExportFormats) {
        if (strLower == info.pszExtension) {
            pOptions->format = info.format;
            return true;
        }
        strNames
            += (strNames.empty() ? "" : ", ") + std::string(info.pszExtension);
    }
    *pstrError = "--format: " + Quoted(strValue) + " is none of " + strNames;
    return false;
}

std::string ParseFailure(const OptionParser::Failure& failure)
{
    switch (failure.kind) {
    case OptionParser::FailureKind::UnknownOption:
        return "unknown option " + failure.strOption
            + " (see kelpa-export --help)";
    case OptionParser::FailureKind::UnexpectedValue:
        return failure.strOption + " takes no value";
    default:
        return failure.strOption + " needs a value";
    }
}

}  // namespace

ParseOutcome ParseExportOptions(
    int argc, char** argv, ExportOptions* pOptions, std::string* pstrError)
{
    OptionParser parser(ExportParserOptions());
    const bool bParsed = parser.Parse(argc, argv);
    if (parser.IsSet("help"))
        return ParseOutcome::Help;
    if (parser.IsSet("version"))
        return ParseOutcome::Version;
    if (!bParsed) {
        *pstrError = ParseFailure(parser.GetFailure());
        return ParseOutcome::Error;
    }
    if (parser.IsSet("completion")) {
        pOptions->strCompletionShell = parser.GetValue("completion");
        if (pOptions->strCompletionShell == "bash"
            || pOptions->strCompletionShell == "zsh")
            return ParseOutcome::Completion;
        *pstrError = "--completion: " + Quoted(pOptions->strCompletionShell)
            + " is neither bash nor zsh";
        return ParseOutcome::Error;
    }

    auto set = [&parser](const char* pszName) { return parser.IsSet(pszName); };
    auto value
        = [&parser](const char* pszName) { return parser.GetValue(pszName); };
    pOptions->taps = {kDefaultTapN};
    const bool bValid
        = (!set("taps") || ParseTaps(value("taps"), pOptions, pstrError))
        && (!set("fs") || ParseFs(value("fs"), pOptions, pstrError))
        && (!set("amp-range")
            || ParseNumber("--amp-range", value("amp-range"),
                &pOptions->settings.ampRange, pstrError))
        && (!set("freq-range")
            || ParseNumber("--freq-range", value("freq-range"),
                &pOptions->settings.freqRange, pstrError))
        && (!set("page") || ParsePage(value("page"), pOptions, pstrError))
        && (!set("dpi") || ParseDpi(value("dpi"), pOptions, pstrError))
        && (!set("keep") || ParseKeep(value("keep"), pOptions, pstrError))
        && (!set("points") || ParsePoints(value("points"), pOptions, pstrError))
        && (!set("step")
            || ParseNumber(
                "--step", value("step"), &pOptions->sweepStep, pstrError))
        && (!set("plot") || ParsePlot(value("plot"), pOptions, pstrError))
        && (!set("format")
            || ParseFormat(value("format"), pOptions, pstrError));
    pOptions->settings.bTruePhase = set("true-phase");
    pOptions->settings.bLogFrequency = set("log-freq");
    pOptions->settings.bLinearGain = set("linear-gain");
    if (!bValid)
        return ParseOutcome::Error;

    const std::vector<std::string>& outputs = parser.GetArguments();
    pOptions->bCutoff = set("cutoff");
    if (pOptions->bCutoff) {
        if (!outputs.empty()) {
            *pstrError = "--cutoff prints and writes no file; leave out '"
                + outputs.front() + "'";
            return ParseOutcome::Error;
        }
        return ParseOutcome::Run;
    }
    if (outputs.empty()) {
        *pstrError = "no OUTPUT given (see kelpa-export --help)";
        return ParseOutcome::Error;
    }
    if (outputs.size() > 1) {
        *pstrError
            = "only one OUTPUT may be given, found also '" + outputs[1] + "'";
        return ParseOutcome::Error;
    }
    pOptions->strOutput = outputs.front();
    return ParseOutcome::Run;
}

bool CheckPageFits(const ExportOptions& options, std::string* pstrError)
{
    // The view prints 5.5 device dots per unit across and 7 down, from the
    // corner of the printable area.
    const double dotsAcross = 5.5 * kPictureWidth;
    const double dotsDown = 7.0 * kPictureHeight;
    const bool bLetter = options.paper == afx::PaperSize::Letter;
    const double margins = 2.0 * afx::kPdfPageMarginPoints / 72.0;
    const double across = (bLetter ? 8.5 : 210.0 / 25.4) - margins;
    const double down = (bLetter ? 11.0 : 297.0 / 25.4) - margins;
    const int nDpi = options.nDpi.value_or(afx::kPrintResolution);
    if (dotsAcross <= across * nDpi && dotsDown <= down * nDpi)
        return true;

    const int nLeast = static_cast<int>(
        std::ceil(std::max(dotsAcross / across, dotsDown / down)));
    const bool bTooWide = dotsAcross > across * nDpi;
    char szInches[32];
    std::snprintf(szInches, sizeof szInches, "%.1f",
        (bTooWide ? dotsAcross : dotsDown) / nDpi);
    *pstrError = "--dpi: at " + std::to_string(nDpi) + " dpi the picture is "
        + szInches + (bTooWide ? " inches wide" : " inches high")
        + " and does not fit the " + (bLetter ? "letter" : "A4")
        + " page; the least that fits is " + std::to_string(nLeast);
    return false;
}

bool CheckDataFs(const ExportOptions& options, std::string* pstrError)
{
    const double fs = options.settings.fs.value_or(kDefaultFs);
    const std::string strFs = "--fs: " + Quoted(options.strFsText);
    switch (CheckSweepData(fs)) {
    case SweepDataFault::None:
        return true;
    case SweepDataFault::NoPositiveFs:
        *pstrError = strFs + " gives no frequencies; "
            + (options.bCutoff ? "--cutoff" : "a CSV")
            + " needs a sampling frequency above 0";
        return false;
    case SweepDataFault::FrequenciesOverflow:
        break;
    }
    *pstrError = strFs
        + " makes the sweep's frequencies overflow; the largest that works is "
        + afx::FormatDoubleText(LargestSweepFs());
    return false;
}

std::optional<FrequencySweep> PlanSweep(
    const ExportOptions& options, std::string* pstrError)
{
    if (options.nSweepPoints && options.sweepStep) {
        *pstrError = "give --points or --step, not both";
        return std::nullopt;
    }
    const double fs = options.settings.fs.value_or(kDefaultFs);
    if (CheckSweepData(fs) == SweepDataFault::NoPositiveFs) {
        *pstrError = std::string(options.nSweepPoints ? "--points" : "--step")
            + " sweeps up to half the sampling frequency, which needs to be "
              "above 0";
        return std::nullopt;
    }
    if (options.nSweepPoints)
        return CountSweep(*options.nSweepPoints, fs);
    const double step = *options.sweepStep;
    const double nPoints = step > 0.0 ? StepSweepPoints(step, fs) : 0.0;
    if (!(step > 0.0) || nPoints > kMaxSweepPoints) {
        char szPoints[32];
        std::snprintf(szPoints, sizeof szPoints, "%.0f", nPoints);
        *pstrError = !(step > 0.0)
            ? "--step: " + afx::FormatDoubleText(step) + " is not above 0"
            : "--step: " + afx::FormatDoubleText(step) + " Hz gives " + szPoints
                + " points up to " + afx::FormatDoubleText(fs / 2.0)
                + " Hz, more than " + std::to_string(kMaxSweepPoints);
        return std::nullopt;
    }
    return StepSweep(step, fs);
}
