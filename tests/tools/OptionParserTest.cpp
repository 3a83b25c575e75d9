// The exporter's option grammar against QCommandLineParser's default mode,
// which it keeps: each command line is read by both, and they must agree on
// success, on every option's presence and value, on the arguments and on
// the first unknown option.
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QStringList>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tools/OptionParser.h"

namespace {

// What one parser made of a command line, in plain types that both can fill, so the two are
// compared field by field. set and values run in parallel, one entry per option in the order of
// kNames, and are filled even when parsing fails.
struct Reading {
    bool bParsed = false;
    std::vector<bool> set;
    std::vector<std::string> values;
    std::vector<std::string> arguments;
    std::string strFirstUnknown;  // without its dashes
};

// Names in the order of OptionParser's options; "h" stands for -h/--help.
const char* const kNames[] = {"h", "taps", "cutoff"};

// Undoes the QString::fromLatin1 of ReadWithQt. Latin-1 pairs each byte with one character, so
// bytes that are not valid UTF-8, such as "\x83\x5e.csv", come back unchanged; a UTF-8 round trip
// would replace some of them.
std::string ToBytes(const QString& text)
{
    return text.toLatin1().toStdString();
}

Reading ReadWithQt(const std::vector<std::string>& args)
{
    // QCommandLineParser takes the first entry for the program's name and does not parse it, so
    // the real arguments start after it.
    QStringList arguments{"kelpa-export"};
    for (const std::string& arg : args)
        arguments << QString::fromLatin1(arg.c_str());
    QCommandLineParser parser;
    const QCommandLineOption help(QStringList{"h", "help"});
    // The value name, here "N", is what makes Qt expect a value; cutoff has none and so is a plain
    // flag.
    const QCommandLineOption taps("taps", QString(), "N");
    const QCommandLineOption cutoff("cutoff");
    parser.addOptions({help, taps, cutoff});

    Reading reading;
    // parse() reports an error by returning false, where process() would end the test program.
    reading.bParsed = parser.parse(arguments);
    // The order must be that of kNames, since the readings are compared by position.
    for (const QCommandLineOption* pOption : {&help, &taps, &cutoff}) {
        reading.set.push_back(parser.isSet(*pOption));
        reading.values.push_back(ToBytes(parser.value(*pOption)));
    }
    for (const QString& argument : parser.positionalArguments())
        reading.arguments.push_back(ToBytes(argument));
    const QStringList unknown = parser.unknownOptionNames();
    if (!unknown.isEmpty())
        reading.strFirstUnknown = ToBytes(unknown.first());
    return reading;
}

// args is taken by value because argv needs writable char pointers. They point into these strings,
// so args must not change or go away while argv is in use.
Reading ReadWithOptionParser(std::vector<std::string> args)
{
    std::vector<char*> argv;
    static char szName[] = "kelpa-export";
    argv.push_back(szName);
    for (std::string& arg : args)
        argv.push_back(arg.data());
    // The same three options as in ReadWithQt; true marks the one that takes a value. A change to
    // one set has to be made in the other and in kNames.
    OptionParser parser({{{"h", "help"}}, {{"taps"}, true}, {{"cutoff"}}});

    Reading reading;
    reading.bParsed = parser.Parse(static_cast<int>(argv.size()), argv.data());
    for (const char* pszName : kNames) {
        reading.set.push_back(parser.IsSet(pszName));
        reading.values.push_back(parser.GetValue(pszName));
    }
    reading.arguments = parser.GetArguments();
    // Qt names an unknown option without its dashes.
    if (parser.GetFailure().kind == OptionParser::FailureKind::UnknownOption) {
        const std::string& strOption = parser.GetFailure().strOption;
        // "--bogus" loses two characters and becomes "bogus"; "-x", as reported for "-xh=1", loses
        // one and becomes "x".
        const bool bLong = strOption.compare(0, 2, "--") == 0;
        reading.strFirstUnknown = strOption.substr(bLong ? 2 : 1);
    }
    return reading;
}

// Expected results are not written down: Qt's reading is the expectation, so a new case needs only
// its command line.
TEST(OptionParserTest, ReadsEveryCommandLineAsQCommandLineParserDoes)
{
    const std::vector<std::vector<std::string>> commandLines = {
        {},
        {"out.csv"},
        {"--taps", "5", "out"},
        {"--taps=5", "out"},
        {"--taps=", "out"},
        {"--taps=a=b", "out"},
        {"--taps"},
        {"--taps", "--cutoff"},
        {"--taps", "--", "x"},
        {"--taps", "1", "--taps", "2", "o"},
        {"x", "--taps", "3", "y"},
        {"--cutoff"},
        {"--cutoff=1", "x"},
        {"-h"},
        {"--help", "x"},
        {"--h"},
        {"--h=1"},
        {"-hh", "x"},
        {"-hx"},
        {"-x", "-h"},
        {"-h=1"},
        {"-h="},
        {"-hx=1"},
        {"-xh=1"},
        {"-=h"},
        {"-x=1"},
        {"-a=b=c"},
        {"-taps", "5"},
        {"---taps", "5"},
        {"--TAPS", "4", "o"},
        {"--bogus", "--help"},
        {"--bogus", "--zz"},
        {"--x", "-y"},
        {"--=x", "o"},
        {"--help=3"},
        {"--"},
        {"--", "--taps", "5"},
        {"-h", "--", "-x"},
        {"-"},
        {"--taps", "-", "-"},
        {""},
        {"", "x"},
        {"--taps", "\xe3\x81\x82", "\x83\x5e.csv"},
    };
    for (const std::vector<std::string>& args : commandLines) {
        // Brackets keep the arguments apart in a failure message: {"", "x"} shows as "[][x]",
        // while an empty command line shows as nothing.
        std::string strLine;
        for (const std::string& arg : args)
            strLine += "[" + arg + "]";
        const Reading qt = ReadWithQt(args);
        const Reading own = ReadWithOptionParser(args);
        // Failed parses are compared in full too, so what is kept of a line such as {"--taps"}
        // must also agree.
        EXPECT_EQ(own.bParsed, qt.bParsed) << strLine;
        EXPECT_EQ(own.set, qt.set) << strLine;
        EXPECT_EQ(own.values, qt.values) << strLine;
        EXPECT_EQ(own.arguments, qt.arguments) << strLine;
        EXPECT_EQ(own.strFirstUnknown, qt.strFirstUnknown) << strLine;
    }
}

// Covers what the comparison with Qt leaves out: the kind of failure, and the option at fault,
// spelled with its dashes and without any "=value".
TEST(OptionParserTest, TellsWhatFailed)
{
    struct Case {
        std::vector<std::string> args;
        OptionParser::FailureKind kind;
        const char* pszOption;
    };
    using Kind = OptionParser::FailureKind;
    // Each case needs at least one argument, because the failure messages call args.front().
    const Case cases[] = {
        {{"--taps", "5", "out"}, Kind::None, ""},
        {{"--taps"}, Kind::MissingValue, "--taps"},
        {{"--cutoff=1"}, Kind::UnexpectedValue, "--cutoff"},
        {{"-xh=1"}, Kind::UnknownOption, "-x"},
        {{"-h=1"}, Kind::UnexpectedValue, "-h"},
        // An unknown option is told first, wherever it stands.
        {{"--cutoff=1", "--bogus", "--zz"}, Kind::UnknownOption, "--bogus"},
        {{"--bogus", "--taps"}, Kind::UnknownOption, "--bogus"},
    };
    for (const Case& c : cases) {
        // c is const, so the arguments are copied to get writable strings for argv.
        std::vector<std::string> args = c.args;
        std::vector<char*> argv{const_cast<char*>("kelpa-export")};
        for (std::string& arg : args)
            argv.push_back(arg.data());
        OptionParser parser({{{"h", "help"}}, {{"taps"}, true}, {{"cutoff"}}});
        // Parse must return true for exactly the cases whose kind is None; for those the failure's
        // option must be empty as well.
        EXPECT_EQ(parser.Parse(static_cast<int>(argv.size()), argv.data()),
            c.kind == Kind::None)
            << c.args.front();
        EXPECT_EQ(parser.GetFailure().kind, c.kind) << c.args.front();
        EXPECT_EQ(parser.GetFailure().strOption, c.pszOption) << c.args.front();
    }
}

}  // namespace
