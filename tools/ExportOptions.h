// kelpa-export's command line.
#ifndef KELPA_TOOLS_EXPORTOPTIONS_H
#define KELPA_TOOLS_EXPORTOPTIONS_H

#include <optional>
#include <string>
#include <vector>

#include "analysis/SweepCsv.h"
#include "tools/PictureMaker.h"

struct ExportOptions {
    // One tap count, or those of a batch in the order given.
    std::vector<int> taps;
    // --taps gave a list or a range: one file each, named by a pattern.
    bool bBatch = false;
    ViewSettings settings;  // all but the tap count
    std::string strFsText;  // --fs as given, for the lines that quote it
    std::optional<afx::PaperSize> paper;
    std::optional<int> nDpi;
    // As its bytes came: a file name need not be UTF-8.
    std::string strOutput;
    // --format, in place of the one the name tells.
    std::optional<ExportFormat> format;
    // --cutoff: print each tap count's -3 dB frequency instead of writing.
    bool bCutoff = false;
    // A CSV sweep of its own: --points, a count from 0 to fs / 2, or
    // --step, in Hz.
    std::optional<int> nSweepPoints;
    std::optional<double> sweepStep;
    // --completion: the shell whose script to print.
    std::string strCompletionShell;
};

// The largest sweep of its own a CSV is written for.
inline constexpr int kMaxSweepPoints = 1000001;

// Help, Version and Completion print their text and end, whatever else
// the command line holds.
enum class ParseOutcome { Run, Help, Version, Completion, Error };

// Reads the arguments after the program's name. For Error, *pstrError is
// the one line to tell the user, without the program's name.
ParseOutcome ParseExportOptions(
    int argc, char** argv, ExportOptions* pOptions, std::string* pstrError);

// For a PDF page: whether the picture, at the enlargement printing gives
// it, fits the paper's printable area at the resolution asked for. If not,
// *pstrError is the line to tell, naming the least resolution that fits.
bool CheckPageFits(const ExportOptions& options, std::string* pstrError);

// For a CSV and --cutoff, whose numbers name frequencies: whether the
// sampling frequency gives them (analysis/SweepData.h). If not, *pstrError
// is the line to tell. Pictures and pages are drawn for any.
bool CheckDataFs(const ExportOptions& options, std::string* pstrError);

// For a CSV with --points or --step: the sweep, or its refusal in
// *pstrError when the sampling frequency or the step allow none within
// kMaxSweepPoints.
std::optional<FrequencySweep> PlanSweep(
    const ExportOptions& options, std::string* pstrError);

#endif
