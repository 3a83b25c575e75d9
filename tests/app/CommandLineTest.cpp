// The command-line grammar, one table row per command line.
#include <gtest/gtest.h>

#include "framework/app/CommandLineInfo.h"
#include "tests/app/SmallProgram.h"

namespace apptest {
namespace {

struct CommandLineCase {
    std::vector<std::string> args;
    int nShellCommand;
    std::string strFileName;
    std::string strPrinterName = "";
    std::string strDriverName = "";
    std::string strPortName = "";
    bool bRunEmbedded = false;
    bool bRunAutomated = false;
};

void PrintTo(const CommandLineCase& c, std::ostream* pStream)
{
    *pStream << "kelpa";
    for (const std::string& arg : c.args)
        *pStream << " " << arg;
}

class ParseCommandLineTest : public ::testing::TestWithParam<CommandLineCase> {
};

TEST_P(ParseCommandLineTest, FillsTheInfo)
{
    const CommandLineCase& c = GetParam();
    std::vector<std::string> strings = {"kelpa"};
    strings.insert(strings.end(), c.args.begin(), c.args.end());
    std::vector<char*> argv;
    for (std::string& str : strings)
        argv.push_back(str.data());
    AfxWinInit(int(argv.size()), argv.data());

    CCommandLineInfo info;
    TestApp().ParseCommandLine(info);
    EXPECT_EQ(int(info.m_nShellCommand), c.nShellCommand);
    EXPECT_EQ(info.m_strFileName.Str(), c.strFileName);
    EXPECT_EQ(info.m_strPrinterName.Str(), c.strPrinterName);
    EXPECT_EQ(info.m_strDriverName.Str(), c.strDriverName);
    EXPECT_EQ(info.m_strPortName.Str(), c.strPortName);
    EXPECT_EQ(bool(info.m_bRunEmbedded), c.bRunEmbedded);
    EXPECT_EQ(bool(info.m_bRunAutomated), c.bRunAutomated);
    EXPECT_EQ(bool(info.m_bShowSplash), !c.bRunEmbedded && !c.bRunAutomated);
}

using Info = CCommandLineInfo;

INSTANTIATE_TEST_SUITE_P(Grammar, ParseCommandLineTest,
    ::testing::Values(CommandLineCase{{}, Info::FileNew, ""},
        CommandLineCase{{"plot.kel"}, Info::FileOpen, "plot.kel"},
        // An absolute path is a file, not a flag.
        CommandLineCase{
            {"/home/user/plot.kel"}, Info::FileOpen, "/home/user/plot.kel"},
        CommandLineCase{{"/pt"}, Info::FilePrintTo, ""},
        CommandLineCase{{"/p", "plot.kel"}, Info::FilePrint, "plot.kel"},
        CommandLineCase{{"-p", "plot.kel"}, Info::FilePrint, "plot.kel"},
        CommandLineCase{
            {"/P", "/tmp/plot.kel"}, Info::FilePrint, "/tmp/plot.kel"},
        CommandLineCase{{"/pt", "plot.kel", "Office", "drv", "lp0"},
            Info::FilePrintTo, "plot.kel", "Office", "drv", "lp0"},
        CommandLineCase{{"-PT", "plot.kel", "Office", "drv", "lp0", "extra"},
            Info::FilePrintTo, "plot.kel", "Office", "drv", "lp0"},
        CommandLineCase{{"/dde"}, Info::FileDDE, ""},
        CommandLineCase{{"-Embedding"}, Info::FileNew, "", "", "", "", true},
        CommandLineCase{
            {"/automation"}, Info::FileNew, "", "", "", "", false, true},
        CommandLineCase{{"/Unregister"}, Info::AppUnregister, ""},
        CommandLineCase{{"-unregserver"}, Info::AppUnregister, ""},
        // Unknown flags are ignored; a second file name is too.
        CommandLineCase{{"-xyz", "plot.kel"}, Info::FileOpen, "plot.kel"},
        CommandLineCase{{"plot.kel", "-q"}, Info::FileOpen, "plot.kel"},
        CommandLineCase{{"a.kel", "b.kel"}, Info::FileOpen, "a.kel"},
        // "/xyz" is not a flag of the grammar, so it is a file at the root.
        CommandLineCase{{"/xyz"}, Info::FileOpen, "/xyz"}));

}  // namespace
}  // namespace apptest
