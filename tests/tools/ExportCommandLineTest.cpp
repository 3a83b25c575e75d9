// What kelpa-export says of itself: its version, and the completion it
// gives bash and zsh, driven by the shells themselves.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <utility>
#include <vector>

#include "tests/tools/ProgramRun.h"

namespace {

// The version after the program's name.
std::string VersionOf(const ProgramResult& run, const std::string& strName)
{
    const std::string out = run.out.toStdString();
    if (run.nExitCode != 0 || out.rfind(strName + " ", 0) != 0)
        return "(" + out + run.err.toStdString() + ")";
    return out.substr(strName.size() + 1);
}

// The exporter states the version the program's version block holds, and
// needs no display for it.
TEST(ExportVersion, IsTheProgramsWithoutADisplay)
{
    const std::vector<std::string> environment
        = EnvironmentWith({"DISPLAY=", "WAYLAND_DISPLAY="});
    const ProgramResult exporter
        = ExportBytes({"--version", "--taps", "nonsense"}, &environment);
    EXPECT_EQ(exporter.nExitCode, 0);
    EXPECT_EQ(exporter.out.toStdString(), "kelpa-export " KELPA_VERSION "\n");
    EXPECT_TRUE(exporter.err.isEmpty()) << exporter.err.toStdString();
    const ProgramResult program
        = RunProgram(KELPA_PROGRAM_PATH, {"--version"}, &environment);
    EXPECT_EQ(VersionOf(exporter, "kelpa-export"), VersionOf(program, "kelpa"));
}

class BashCompletion : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const ProgramResult run = Export({"--completion", "bash"});
        ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
        m_strScript = m_dir.filePath("kelpa-export.bash").toStdString();
        QFile script(QString::fromStdString(m_strScript));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        ASSERT_EQ(script.write(run.out), run.out.size());
        script.close();
        ASSERT_TRUE(QDir(m_dir.path()).mkdir("work"));
        for (const char* pszName : {"graph.png", "a b.csv", "--xfile"})
            ASSERT_TRUE(QFile(m_dir.filePath(QString("work/") + pszName))
                            .open(QIODevice::WriteOnly));
    }

    // COMPREPLY for the words after "kelpa-export", the last one being
    // completed, as bash splits them ("=" a word of its own where
    // COMP_WORDBREAKS has it), in a folder of the test's own.
    QSet<QString> Complete(const std::vector<std::string>& words)
    {
        std::vector<std::string> arguments = {"--norc", "--noprofile", "-c",
            "source \"$1\" && cd \"$2\" && shift 2 && "
            "COMP_WORDS=(kelpa-export \"$@\") && COMP_CWORD=$# && "
            "_kelpa_export && printf '%s\\n' \"${COMPREPLY[@]}\"",
            "bash", m_strScript, m_dir.filePath("work").toStdString()};
        arguments.insert(arguments.end(), words.begin(), words.end());
        const ProgramResult run = RunProgram("bash", arguments);
        EXPECT_EQ(run.nExitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        QSet<QString> offered;
        for (const QString& line : QString::fromUtf8(run.out).split('\n'))
            if (!line.isEmpty())
                offered.insert(line);
        return offered;
    }

    QTemporaryDir m_dir;
    std::string m_strScript;
};

// Every option that --help lists is offered, whole and from a prefix.
TEST_F(BashCompletion, OffersEveryOptionOfTheHelp)
{
    const ProgramResult help = Export({"--help"});
    ASSERT_EQ(help.nExitCode, 0);
    QSet<QString> listed;
    const QRegularExpression option(R"((--[a-z][a-z-]*))");
    for (const QRegularExpressionMatch& match :
        option.globalMatch(QString::fromUtf8(help.out)))
        listed.insert(match.captured(1));
    ASSERT_TRUE(listed.contains("--completion"));
    ASSERT_TRUE(listed.contains("--version"));

    const QSet<QString> all = Complete({"--"});
    for (const QString& name : listed) {
        EXPECT_TRUE(all.contains(name)) << name.toStdString();
        const QSet<QString> fromPrefix
            = Complete({"--taps", "4", name.chopped(1).toStdString()});
        EXPECT_TRUE(fromPrefix.contains(name)) << name.toStdString();
    }
    EXPECT_TRUE(Complete({"-"}).contains("-h"));
    // "-" is an OUTPUT: standard output.
    EXPECT_TRUE(Complete({"-"}).contains("-"));
}

// A value is completed where the exporter reads one, in every form it
// takes, and only there: after "--" and after a value every word is a file.
TEST_F(BashCompletion, ReadsTheCommandLineAsTheExporterDoes)
{
    using Set = QSet<QString>;
    const Set files = {"graph.png", "a b.csv", "--xfile"};
    const struct {
        std::vector<std::string> words;
        Set offered;
    } cases[] = {
        {{"--page", ""}, {"a4", "letter"}},
        {{"--page", "L"}, {"letter"}},
        {{"--page", "=", "l"}, {"letter"}},
        {{"--page", "="}, {"a4", "letter"}},
        {{"--page=l"}, {"--page=letter"}},
        {{"--plot", "d"}, {"delay"}},
        {{"--plot", ""}, {"impulse", "step", "zeros", "delay"}},
        {{"--completion", ""}, {"bash", "zsh"}},
        {{"--format", ""}, {"csv", "png", "svg", "pdf"}},
        {{"--format=P"}, {"--format=png", "--format=pdf"}},
        // Values of no fixed set: nothing to offer, no file names.
        {{"--taps", ""}, {}},
        {{"--keep", "=", ""}, {}},
        {{"--fs", "-"}, {}},
        // OUTPUT.
        {{""}, files},
        {{"gr"}, {"graph.png"}},
        {{"a"}, {"a b.csv"}},
        {{"--taps", "--page", ""}, files},
        {{"--taps=3", "gr"}, {"graph.png"}},
        {{"--taps", "=", "3", "gr"}, {"graph.png"}},
        {{"--true-phase", "gr"}, {"graph.png"}},
        {{"--", "--x"}, {"--xfile"}},
        {{"--", "--page", ""}, files},
    };
    for (const auto& c : cases) {
        std::string strWords;
        for (const std::string& word : c.words)
            strWords += "[" + word + "]";
        EXPECT_EQ(Complete(c.words), c.offered) << strWords;
    }
}

// zsh's own completion, run in an interactive zsh on a pseudo-terminal,
// offers the options, the values and the files as bash's does.
TEST(ZshCompletion, OffersOptionsValuesAndFiles)
{
    if (RunProgram("sh", {"-c", "command -v zsh"}).nExitCode != 0)
        GTEST_SKIP() << "zsh is missing: apt-get install zsh";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const ProgramResult run = Export({"--completion", "zsh"});
    ASSERT_EQ(run.nExitCode, 0) << run.err.toStdString();
    ASSERT_TRUE(QDir(dir.path()).mkdir("functions"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("work"));
    QFile script(dir.filePath("functions/_kelpa-export"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    ASSERT_EQ(script.write(run.out), run.out.size());
    script.close();
    ASSERT_TRUE(
        QFile(dir.filePath("work/graph.png")).open(QIODevice::WriteOnly));

    auto complete = [&dir](const std::string& strWords) {
        const ProgramResult typed = RunProgram("timeout",
            {"60", "zsh", "-f", KELPA_ZSH_COMPLETE,
                dir.filePath("functions").toStdString(),
                dir.filePath("work").toStdString(), strWords});
        QSet<QString> offered;
        for (const QString& line : QString::fromUtf8(typed.out).split('\n'))
            if (!line.isEmpty())
                offered.insert(line);
        return std::make_pair(typed.nExitCode, offered);
    };
    const auto [nStatus, options] = complete("-");
    if (nStatus == 77)
        GTEST_SKIP() << "zsh has no zsh/zpty module";
    ASSERT_EQ(nStatus, 0);
    const ProgramResult help = Export({"--help"});
    const QRegularExpression option(R"((--[a-z][a-z-]*))");
    for (const QRegularExpressionMatch& match :
        option.globalMatch(QString::fromUtf8(help.out)))
        EXPECT_TRUE(options.contains(match.captured(1)))
            << match.captured(1).toStdString();
    EXPECT_TRUE(options.contains("-h"));

    using Set = QSet<QString>;
    const struct {
        const char* pszWords;
        Set offered;
    } cases[] = {
        {"--page ", {"a4", "letter"}},
        {"--page=", {"a4", "letter"}},
        {"--format ", {"csv", "png", "svg", "pdf"}},
        {"--plot ", {"impulse", "step", "zeros", "delay"}},
        {"--taps ", {}},
        {"--taps 4 gr", {"graph.png"}},
    };
    for (const auto& c : cases) {
        const auto [nCaseStatus, offered] = complete(c.pszWords);
        EXPECT_EQ(nCaseStatus, 0) << c.pszWords;
        EXPECT_EQ(offered, c.offered) << c.pszWords;
    }
}

TEST(ExportCompletion, RefusesAShellItHasNoScriptFor)
{
    const ProgramResult run = Export({"--completion", "fish"});
    EXPECT_EQ(run.nExitCode, 2);
    EXPECT_EQ(run.err.toStdString(),
        "kelpa-export: --completion: 'fish' is neither bash nor zsh\n");
    EXPECT_TRUE(run.out.isEmpty());
}

}  // namespace
