/*
 * Keeps the options of kelpa-export in one table and derives from it both the list the parser
 * works with and the option part of the usage text, so names and value flags are written once.
 * ExportUsage joins a fixed synopsis, lines made from kExportFormats, the rows of the option table
 * and the examples. The option table is built on first use, the examples are constants, and both
 * last for the rest of the run, which keeps the spans handed out valid.
 */
#include "tools/ExportOptionTable.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "analysis/ExportFormats.h"

namespace {

// Written by hand and not derived from Table, so a new or renamed option must be entered here too.
constexpr std::string_view kSynopsis
    = "Usage: kelpa-export [--taps N|LIST] [--fs HZ] [--amp-range DB]\n"
      "                    [--freq-range HZ] [--page a4|letter] [--dpi N]\n"
      "                    [--true-phase] [--keep LIST] [--log-freq] "
      "[--linear-gain]\n"
      "                    [--points N|--step HZ] [--format FORMAT] OUTPUT\n"
      "       kelpa-export --plot impulse|step|zeros|delay [--taps N|LIST] "
      "[--fs HZ]\n"
      "                    [--page a4|letter] [--dpi N] [--format FORMAT] "
      "OUTPUT\n"
      "       kelpa-export --cutoff [--taps N|LIST] [--fs HZ]\n"
      "       kelpa-export --completion bash|zsh\n"
      "       kelpa-export --help | --version\n"
      "\n"
      "Writes the response of the N-tap moving-average filter as Kelpa shows "
      "it.\n";

// Where a format's text starts, past "  OUTPUT ending in .png or .svg ".
constexpr std::size_t kFormatTextColumn = 32;

// A line for each output format (analysis/ExportFormats.h), or for
// neighbours that hold the same: the names that tell it, then what it holds.
std::string FormatLines()
{
    std::string strLines;
    const std::size_t nFormats = std::size(kExportFormats);
    // The loop has no step of its own: it jumps to j, which is at least i + 1 because a format
    // always matches itself.
    for (std::size_t i = 0; i < nFormats;) {
        std::string strNames = "  OUTPUT ending in ";
        std::size_t j = i;
        // Gathers neighbours with equal help, compared by content and not by pointer. Formats with
        // the same help that do not stand side by side get separate lines.
        for (; j < nFormats
             && std::string_view(kExportFormats[j].pszHelp)
                 == kExportFormats[i].pszHelp;
             j++) {
            if (j > i)
                strNames += " or ";
            strNames += std::string(".") + kExportFormats[j].pszExtension;
            if (kExportFormats[j].bStandardOutput)
                strNames += ", or -";
        }
        // This blank keeps names and text apart even when the names reach the column. For .png or
        // .svg the string is then exactly 32 long and needs no padding; for .pdf alone it is 24
        // and gets 8 more blanks. Longer names are not cut, their text just starts further right.
        strNames += ' ';
        if (strNames.size() < kFormatTextColumn)
            strNames.resize(kFormatTextColumn, ' ');
        std::string_view text = kExportFormats[i].pszHelp;
        for (std::size_t nLine = 0; !text.empty(); nLine++) {
            // On the last line find gives npos, which min turns into the length of the rest.
            const std::size_t nEnd = std::min(text.find('\n'), text.size());
            strLines
                += (nLine == 0 ? strNames : std::string(kFormatTextColumn, ' '))
                + std::string(text.substr(0, nEnd)) + "\n";
            // Drops the line and its newline, or just the line if it is the last. For "ab\ncd" the
            // first pass removes 3 characters and leaves "cd"; the second finds no newline,
            // removes 2 and ends the loop. A newline at the very end adds no blank line.
            text.remove_prefix(std::min(nEnd + 1, text.size()));
        }
        i = j;
    }
    return strLines;
}

// The formats' extensions, "csv png svg pdf" or "csv|png|svg|pdf".
std::string_view FormatChoices(char chBetween)
{
    // One string for each separator, filled on the first call and not changed afterwards, so the
    // views returned stay valid. Any character but '|' shares the first slot, so callers should
    // keep to the blank and '|'.
    static std::string s_strChoices[2];
    std::string& strChoices = s_strChoices[chBetween == '|' ? 1 : 0];
    if (strChoices.empty()) {
        for (const ExportFormatInfo& info : kExportFormats) {
            if (!strChoices.empty())
                strChoices += chBetween;
            strChoices += info.pszExtension;
        }
    }
    return strChoices;
}

// The column where an option's text starts, after two blanks of indent.
constexpr std::size_t kTextColumn = 20;

const std::vector<ExportOptionSpec>& Table()
{
    // Each entry holds the long name, the one-letter name or "", whether a value follows, the
    // fixed choices separated by blanks, a short description and the rows for the usage text. The
    // order here is the order in the usage and in the parser's list. Line breaks in the rows are
    // set by hand, as nothing wraps them later.
    static const std::vector<ExportOptionSpec> s_table = {
        {"taps", "", true, "", "tap count or a batch of them",
            {{"N", "tap count, 1 to 100 (default 10)"},
                {"LIST",
                    "a batch: tap counts and ranges such as 1-100 or "
                    "2,4,8-10,\n"
                    "one file each; OUTPUT holds one %d, which becomes the "
                    "tap\n"
                    "count, as in out-%d.png (%% for a % sign)"}}},
        {"fs", "", true, "", "sampling frequency in Hz",
            {{"HZ",
                "sampling frequency (default 44100); a CSV and --cutoff "
                "need\n"
                "one above 0 at which the sweep's frequencies do not "
                "overflow"}}},
        {"amp-range", "", true, "", "gain range of the graph in dB",
            {{"DB", "gain range of the graph (default 100)"}}},
        {"freq-range", "", true, "", "frequency range of the graph in Hz",
            {{"HZ",
                "frequency range of the graph (default half the\n"
                "sampling frequency, 22050)"}}},
        {"page", "", true, "a4 letter", "paper of the PDF page",
            {{"a4|letter", "paper of the PDF page (default a4)"}}},
        {"dpi", "", true, "", "resolution of the PDF page",
            {{"N",
                "resolution the PDF page is laid out for (default 600, as\n"
                "Kelpa prints): the picture is 5.5 x 7 of its dots per "
                "unit\n"
                "and must fit the page, at 386 or more on A4, 375 or more "
                "on\n"
                "letter"}}},
        {"true-phase", "", false, "", "draw the true phase",
            {{"",
                "PNG and SVG: draw the true phase, atan2(im, re), in "
                "place\n"
                "of the folded one, as the graph's menu does"}}},
        {"log-freq", "", false, "", "logarithmic frequency scale",
            {{"",
                "PNG and SVG: frequency on a logarithmic scale, as the\n"
                "graph's menu chooses it"}}},
        {"linear-gain", "", false, "", "gain as a linear magnitude",
            {{"",
                "PNG and SVG: the gain as the magnitude |H| on a linear\n"
                "scale in place of dB, as the graph's menu chooses it"}}},
        {"keep", "", true, "", "tap counts of kept curves",
            {{"LIST",
                "PNG and SVG: keep the curves of up to 8 tap counts, such "
                "as\n"
                "4,8,16, under the live ones, as the graph's menu does;\n"
                "CSV: the sweeps of the live count and these, after a\n"
                "leading taps column, one block of rows per count"}}},
        {"points", "", true, "", "CSV sweep of N points",
            {{"N",
                "CSV: a sweep of its own in place of the 360 points, N\n"
                "points from 0 to half the sampling frequency, both "
                "included\n"
                "(2 to 1000001)"}}},
        {"step", "", true, "", "CSV sweep in steps of HZ",
            {{"HZ",
                "CSV: a sweep of its own, every HZ from 0 to half the\n"
                "sampling frequency"}}},
        {"plot", "", true, "impulse step zeros delay",
            "a further view in place of the graph",
            {{"KIND",
                "one of the further views in place of the response graph:\n"
                "impulse, step, zeros (zeros and poles) or delay (group\n"
                "delay and unwrapped phase); a .csv OUTPUT holds its "
                "numbers"}}},
        {"format", "", true, FormatChoices(' '), "format of OUTPUT",
            {{FormatChoices('|'),
                "the format of OUTPUT whatever its name ends in; with it, -\n"
                "writes any format to standard output (PNG and PDF not to a\n"
                "terminal)"}}},
        {"cutoff", "", false, "", "print the -3 dB frequencies",
            {{"",
                "print the -3 dB frequency of each tap count instead, and\n"
                "write no OUTPUT"}}},
        {"completion", "", true, "bash zsh", "print a shell completion script",
            {{"SHELL",
                "print the completion script for bash or zsh, and end"}}},
        {"help", "h", false, "", "print the usage", {{"", "this text"}}},
        {"version", "", false, "", "print the version",
            {{"", "print the version, and end"}}},
    };
    return s_table;
}

// The size is part of the type: a further example needs a larger number, and a number too large
// would leave empty examples in the usage text.
constexpr std::array<ExportExample, 8> kExamples = {{
    {"the picture for 20 taps", "kelpa-export --taps 20 graph.png"},
    {"the sweep for 5 taps at 8000 Hz, to standard output",
        "kelpa-export --taps 5 --fs 8000 -"},
    {"the picture for 20 taps as SVG, to standard output",
        "kelpa-export --taps 20 --format svg -"},
    {"the pictures for every tap count, graph-1.png to graph-100.png",
        "kelpa-export --taps 1-100 graph-%d.png"},
    {"the picture for 16 taps over the curves of 4 and 8, with the true "
     "phase",
        "kelpa-export --taps 16 --keep 4,8 --true-phase compare.png"},
    {"the response of 20 taps at every hertz, its zeros among the rows",
        "kelpa-export --taps 20 --step 1 fine.csv"},
    {"the -3 dB frequency of 20 taps at 48000 Hz",
        "kelpa-export --cutoff --taps 20 --fs 48000"},
    {"the printed page on letter paper, laid out for 1200 dpi",
        "kelpa-export --taps 20 --page letter --dpi 1200 page.pdf"},
}};

// Lines of text after the first start at the text column.
void AppendIndented(std::string* pText, std::string_view text)
{
    // The caller has already brought the first line to the text column, so only later lines are
    // indented. "ab\ncd" gives "ab", a newline, 20 blanks, "cd" and a newline; an empty text gives
    // just the newline.
    std::size_t nStart = 0;
    for (;;) {
        const std::size_t nEnd = text.find('\n', nStart);
        if (nStart > 0)
            pText->append(kTextColumn, ' ');
        // On the last line nEnd is npos, and the huge count that results is cut by substr to what
        // is left.
        pText->append(text.substr(nStart, nEnd - nStart));
        *pText += '\n';
        if (nEnd == std::string_view::npos)
            break;
        nStart = nEnd + 1;
    }
}

}  // namespace

std::span<const ExportOptionSpec> ExportOptionTable()
{
    // The span refers to the static table, so callers may keep it for the whole run.
    return Table();
}

std::span<const ExportExample> ExportExamples()
{
    return kExamples;
}

std::vector<OptionParser::Option> ExportParserOptions()
{
    std::vector<OptionParser::Option> options;
    for (const ExportOptionSpec& spec : Table()) {
        OptionParser::Option option;
        // An option with a letter gets two names, the letter first: "h", then "help". The names
        // carry no dashes.
        if (!spec.letter.empty())
            option.names.push_back(spec.letter);
        option.names.push_back(spec.name);
        // Only the names and this flag go to the parser. The fixed choices, such as "a4 letter",
        // are not passed on, so this list alone does not limit a value to them.
        option.bTakesValue = spec.bTakesValue;
        options.push_back(std::move(option));
    }
    return options;
}

std::string ExportUsage()
{
    // The result contains "%d" and "%%" from the help of --taps and from an example, so it must be
    // printed as it is and never used as a printf format.
    std::string text(kSynopsis);
    text += '\n';
    text += FormatLines();
    text += '\n';
    for (const ExportOptionSpec& spec : Table()) {
        // An option is listed once for each of its rows: --taps appears as "--taps N" and again as
        // "--taps LIST", each with its own text.
        for (const ExportOptionRow& row : spec.rows) {
            std::string strForm = "  --";
            strForm += spec.name;
            // Options without a value have an empty one in their row and show the name alone.
            if (!row.value.empty()) {
                strForm += ' ';
                strForm += row.value;
            }
            // A form too long for its column has its text on the next line.
            if (strForm.size() + 2 > kTextColumn) {
                // The 2 in the test asks for at least two blanks between form and text. "
                // --completion SHELL" is 20 long, and 22 is more than 20, so its text moves to the
                // next line, indented by the full column.
                strForm += '\n';
                strForm.append(kTextColumn, ' ');
            } else {
                // "  --page a4|letter" is 18 long, the longest that still fits, and gets 2 blanks;
                // "  --taps N" is 10 long and gets 10.
                strForm.append(kTextColumn - strForm.size(), ' ');
            }
            text += strForm;
            // Adds the newline that ends the row as well, so none is needed here.
            AppendIndented(&text, row.text);
        }
    }
    text += "\nExamples:\n";
    for (const ExportExample& example : kExamples) {
        text += "  ";
        // The command stands first and its explanation below it, indented further, the reverse of
        // the order in ExportExample.
        text += example.command;
        text += "\n      ";
        text += example.what;
        text += '\n';
    }
    return text;
}
