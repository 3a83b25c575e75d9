// kelpa-export's options, in one table: the parser, the options of --help
// and the shell completion scripts are all made from it, so that none of
// them can name an option the others lack.
#ifndef KELPA_TOOLS_EXPORTOPTIONTABLE_H
#define KELPA_TOOLS_EXPORTOPTIONTABLE_H

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tools/OptionParser.h"

struct ExportOptionRow {
    // What --help shows after the option's name ("N", "a4|letter"), empty
    // for a switch.
    std::string_view value;
    // Its lines, joined by '\n', as --help indents them.
    std::string_view text;
};

struct ExportOptionSpec {
    std::string_view name;  // without its dashes
    // A one-letter switch read after a single dash, or empty.
    std::string_view letter;
    bool bTakesValue = false;
    // The only words the value can be, blank-separated, for a shell to
    // offer; empty where any text of the right kind is read.
    std::string_view choices;
    // A few words for a shell's list of options.
    std::string_view summary;
    // --help's lines for it, one row per form (--taps N, --taps LIST).
    std::vector<ExportOptionRow> rows;
};

struct ExportExample {
    std::string_view what;     // what it writes, one line
    std::string_view command;  // as typed, from "kelpa-export"
};

std::span<const ExportOptionSpec> ExportOptionTable();
std::span<const ExportExample> ExportExamples();

// The table as OptionParser reads it.
std::vector<OptionParser::Option> ExportParserOptions();

// The text of --help: the synopsis, the output formats, one row for each
// form of each option, and the examples.
std::string ExportUsage();

#endif
