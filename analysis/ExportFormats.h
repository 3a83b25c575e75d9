// The formats the graph is written in: the table that the exporter, its
// picture module and the window's copy and save commands take what they
// need from. Plain data, so that the exporter's CSV path, which has no
// framework, reads the same table as the program.
//
// Code that acts on a format switches over ExportFormat with a case for
// each and no default; the build makes a missing case an error
// (-Werror=switch), so a format added here does not compile until each of
// those places says how it is made.
#ifndef KELPA_ANALYSIS_EXPORTFORMATS_H
#define KELPA_ANALYSIS_EXPORTFORMATS_H

#include <cstddef>
#include <iterator>

enum class ExportFormat { Csv, Png, Svg, Pdf };

// kelpa-export's options that belong to some formats only.
enum ExportOptionGroup : unsigned {
    kPageOptions = 1u << 0,     // --page, --dpi
    kPictureOptions = 1u << 1,  // --true-phase, --log-freq, --linear-gain
    kKeepOption = 1u << 2,      // --keep
    kSweepOptions = 1u << 3,    // --points, --step
};

struct ExportFormatInfo {
    ExportFormat format;
    const char* pszExtension;  // of a file name, without the dot
    const char* pszMimeType;
    // The clipboard format the window copies it as, or null where the
    // window does not copy it in this format (the CSV goes as text).
    const char* pszClipboardFormat;
    // The format of the output "-", standard output, when none is asked
    // for (kelpa-export --format writes any format there).
    bool bStandardOutput;
    // Not text: never written to a terminal.
    bool bBinary;
    unsigned nOptions;  // the ExportOptionGroup bits that apply
    // What kelpa-export --help says an output of it holds; lines after the
    // first stand under the first. Formats next to each other with the same
    // text share one entry.
    const char* pszHelp;
};

inline constexpr ExportFormatInfo kExportFormats[] = {
    {ExportFormat::Csv, "csv", "text/csv", nullptr, true, false,
        kKeepOption | kSweepOptions,
        "the 360 sweep points as CSV (index,omega,\n"
        "frequency_hz,gain_db,phase_rad,\n"
        "phase_true_rad,group_delay_samples); - is\n"
        "standard output"},
    {ExportFormat::Png, "png", "image/png", "PNG", false, true,
        kPictureOptions | kKeepOption, "the picture, one pixel per unit"},
    {ExportFormat::Svg, "svg", "image/svg+xml", "image/svg+xml", false, false,
        kPictureOptions | kKeepOption, "the picture, one pixel per unit"},
    {ExportFormat::Pdf, "pdf", "application/pdf", nullptr, false, true,
        kPageOptions, "the page as Kelpa prints it, text as text"},
};

// The table's row of format. Its switch is the table's own check: a format
// without a case does not compile.
constexpr const ExportFormatInfo& FormatInfo(ExportFormat format)
{
    std::size_t nRow = 0;
    switch (format) {
    case ExportFormat::Csv:
    case ExportFormat::Png:
    case ExportFormat::Svg:
    case ExportFormat::Pdf:
        nRow = static_cast<std::size_t>(format);
        break;
    }
    return kExportFormats[nRow];
}

constexpr bool FormatsAreInOrder()
{
    for (std::size_t i = 0; i < std::size(kExportFormats); i++) {
        if (static_cast<std::size_t>(kExportFormats[i].format) != i)
            return false;
    }
    return true;
}
static_assert(FormatsAreInOrder(), "one row per format, in enum order");
static_assert(FormatInfo(ExportFormat::Pdf).format == ExportFormat::Pdf,
    "a row for the last format");

// Whether format takes the options of group.
constexpr bool TakesOptions(ExportFormat format, ExportOptionGroup group)
{
    return (FormatInfo(format).nOptions & group) != 0;
}

#endif
