// OptionParser.h : kelpa-export's command-line grammar
//
// The grammar is QCommandLineParser's in its default mode, which the
// exporter's users and scripts have always had: "--name value" or
// "--name=value" for an option that takes a value (whatever follows it is
// the value, even a word that starts with a dash), "--name" for a switch,
// single-letter switches after one dash ("-h", "-hx" as -h and -x), "--"
// ending the options, and "-" or any other word an argument. Written here
// so that the exporter needs no Qt library for a CSV run: loading Qt's
// core library takes as long as the whole sweep.
#ifndef KELPA_TOOLS_OPTIONPARSER_H
#define KELPA_TOOLS_OPTIONPARSER_H

#include <string>
#include <string_view>
#include <vector>

class OptionParser {
public:
    struct Option {
        // A one-letter name is also read after a single dash, where it is
        // always a switch.
        std::vector<std::string_view> names;
        bool bTakesValue = false;
    };

    enum class FailureKind {
        None,
        UnknownOption,
        MissingValue,
        UnexpectedValue
    };
    struct Failure {
        FailureKind kind = FailureKind::None;
        // The option as it was written, with its dashes ("--bogus", "-x").
        std::string strOption;
    };

    explicit OptionParser(std::vector<Option> options);

    // Reads argv[1] to argv[argc - 1]. false when an option is unknown, lacks
    // its value or has one it does not take: GetFailure() tells the first
    // unknown option, or else the first other fault. Every argument is read
    // whatever fails, so that IsSet answers for all of them.
    bool Parse(int argc, char** argv);

    // name is any of the option's names.
    bool IsSet(std::string_view name) const;
    // The value given last, or an empty text.
    const std::string& GetValue(std::string_view name) const;
    const std::vector<std::string>& GetArguments() const { return m_arguments; }
    const Failure& GetFailure() const { return m_failure; }

private:
    struct Found {
        bool bSet = false;
        std::string strValue;
    };

    int Find(std::string_view name) const;
    void Fail(FailureKind kind, std::string strOption);
    // An argument that starts with "--": returns the index of the argument
    // read last, which is the next one when it was this option's value.
    int ReadLongOption(std::string_view argument, int i, int argc, char** argv);
    // An argument of single letters after one dash.
    void ReadSwitches(std::string_view argument);

    std::vector<Option> m_options;
    std::vector<Found> m_found;
    std::vector<std::string> m_arguments;
    Failure m_failure;
};

#endif
