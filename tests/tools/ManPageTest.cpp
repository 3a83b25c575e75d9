// The exporter's manual page documents what its --help lists: every option
// and every output format, and no option the exporter does not have.
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QTemporaryDir>

#include "tests/tools/ProgramRun.h"

namespace {

QString HelpText()
{
    const ProgramResult run = Export({"--help"});
    if (run.nExitCode != 0)
        return {};
    return QString::fromUtf8(run.out);
}

// The page as it reads, with troff's escaped minus signs as plain ones.
QString ManPageText()
{
    QFile page(KELPA_EXPORT_MAN_PAGE);
    if (!page.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(page.readAll()).replace("\\-", "-");
}

// The text of one section, from its .SH line to the next.
QString Section(const QString& page, const QString& strName)
{
    const qsizetype nStart = page.indexOf(".SH " + strName + "\n");
    if (nStart < 0)
        return {};
    const qsizetype nEnd = page.indexOf("\n.SH ", nStart + 1);
    return page.mid(nStart, nEnd < 0 ? -1 : nEnd - nStart);
}

QSet<QString> Matches(const QString& text, const QString& strPattern)
{
    QSet<QString> found;
    const QRegularExpression pattern(strPattern);
    for (const QRegularExpressionMatch& match : pattern.globalMatch(text))
        found.insert(match.captured(1));
    return found;
}

// Options as .TP entries name them: ".BI --taps" or ".BR --help".
QSet<QString> DocumentedOptions(const QString& options)
{
    return Matches(options, R"(\.TP\n\.B[IR]? (--[a-z][a-z-]*))");
}

class ManPageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_help = HelpText();
        ASSERT_TRUE(m_help.startsWith("Usage: kelpa-export"));
        m_page = ManPageText();
        ASSERT_FALSE(m_page.isEmpty()) << KELPA_EXPORT_MAN_PAGE;
    }

    QString m_help;
    QString m_page;
};

TEST_F(ManPageTest, DocumentsEveryOptionOfTheHelpAndNoOther)
{
    const QSet<QString> listed = Matches(m_help, R"((--[a-z][a-z-]*))");
    ASSERT_TRUE(listed.contains("--taps"));
    const QSet<QString> documented
        = DocumentedOptions(Section(m_page, "OPTIONS"));
    for (const QString& option : listed)
        EXPECT_TRUE(documented.contains(option)) << option.toStdString();
    for (const QString& option : documented)
        EXPECT_TRUE(listed.contains(option)) << option.toStdString();
    // The synopsis names each option too.
    const QString synopsis = Section(m_page, "SYNOPSIS");
    for (const QString& option : listed)
        EXPECT_TRUE(synopsis.contains(option)) << option.toStdString();
}

TEST_F(ManPageTest, DocumentsEveryOutputFormatOfTheHelp)
{
    const QSet<QString> formats = Matches(m_help, R"((\.[a-z]{3})\b)");
    ASSERT_TRUE(formats.contains(".png"));
    const QString section = Section(m_page, "OUTPUT FORMATS");
    for (const QString& format : formats)
        EXPECT_TRUE(section.contains(format)) << format.toStdString();
}

// The commands of EXAMPLES, in order.
QStringList ManPageExamples(const QString& page)
{
    const QRegularExpression example(
        R"(\.EX\n(.*?)\n\.EE)", QRegularExpression::DotMatchesEverythingOption);
    QStringList commands;
    for (const QRegularExpressionMatch& match :
        example.globalMatch(Section(page, "EXAMPLES")))
        commands << match.captured(1);
    return commands;
}

// The commands after "Examples:" in --help, each on a line of its own.
QStringList HelpExamples(const QString& help)
{
    const qsizetype nStart = help.indexOf("\nExamples:\n");
    if (nStart < 0)
        return {};
    QStringList commands;
    for (const QString& line : help.mid(nStart).split('\n')) {
        if (line.startsWith("  kelpa-export "))
            commands << line.mid(2);
    }
    return commands;
}

// The manual page and --help give the same examples, and each runs as
// written and says nothing, its output going to a folder of the test's
// own.
TEST_F(ManPageTest, ExamplesAgreeAndRunAsWritten)
{
    const QStringList fromPage = ManPageExamples(m_page);
    const QStringList fromHelp = HelpExamples(m_help);
    EXPECT_EQ(fromPage.size(), 8);
    EXPECT_EQ(fromHelp, fromPage);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const QString& command : fromPage + fromHelp) {
        QStringList words = command.split(' ', Qt::SkipEmptyParts);
        ASSERT_GE(words.size(), 2) << command.toStdString();
        ASSERT_EQ(words.takeFirst(), "kelpa-export");
        // The OUTPUT is the last word; --cutoff writes none.
        if (words.last() != "-" && !words.contains("--cutoff"))
            words.last() = dir.filePath(words.last());
        const ProgramResult run = Export(words);
        EXPECT_EQ(run.nExitCode, 0) << command.toStdString();
        EXPECT_EQ(run.err.toStdString(), "") << command.toStdString();
    }
}

// Both manual pages pass mandoc's checks, style included.
TEST(ManPages, PassMandocLint)
{
    if (RunProgram("sh", {"-c", "command -v mandoc"}).nExitCode != 0)
        GTEST_SKIP() << "mandoc is missing: apt-get install mandoc";
    for (const char* pszPage : {KELPA_EXPORT_MAN_PAGE, KELPA_MAN_PAGE}) {
        const ProgramResult run = RunProgram("mandoc", {"-Tlint", pszPage});
        EXPECT_EQ(run.nExitCode, 0) << pszPage;
        EXPECT_EQ(run.out.toStdString() + run.err.toStdString(), "");
    }
}

}  // namespace
