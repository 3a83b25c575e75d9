// The recent-file list as running copies of the program save it: a file
// that was opened stays in the list however the program ends, and copies
// that run side by side keep each other's files.
#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/support/AppTestSupport.h"
#include "tests/support/SpecialFiles.h"

namespace apptest {
namespace {

constexpr int kStartMs = 60000;

class RunningCopiesTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_config.isValid()); }

    void TearDown() override
    {
        for (const auto& pCopy : m_copies) {
            pCopy->kill();
            pCopy->waitForFinished(kStartMs);
        }
    }

    // The program on these arguments, with a configuration folder of the
    // test's own.
    QProcess& StartCopy(const std::vector<std::string>& args,
        const QProcessEnvironment& extra = QProcessEnvironment())
    {
        QProcessEnvironment environment
            = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", m_config.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert(extra);
        auto pCopy = std::make_unique<QProcess>();
        pCopy->setProcessEnvironment(environment);
        QStringList arguments;
        for (const std::string& strArg : args)
            arguments << QString::fromStdString(strArg);
        pCopy->start(KELPA_PROGRAM_PATH, arguments);
        EXPECT_TRUE(pCopy->waitForStarted(kStartMs));
        m_copies.push_back(std::move(pCopy));
        return *m_copies.back();
    }

    // The program on a file, ending as it would if it were killed once its
    // first picture is on the screen: with no exit of its own.
    QProcess& RunUntilShown(const std::vector<std::string>& args,
        QProcessEnvironment extra = QProcessEnvironment())
    {
        extra.insert("KELPA_EXIT_AFTER_FIRST_PAINT", "1");
        return StartCopy(args, extra);
    }

    std::string ProfilePath() const
    {
        return m_config.path().toStdString()
            + "/Local AppWizard-Generated Applications/Kelpa.ini";
    }

    // The names in the profile's list, in order.
    std::vector<std::string> Listed() const
    {
        const std::string strProfile = kelpa_test::ReadBytes(ProfilePath());
        std::vector<std::string> names;
        for (int i = 1; i <= 4; ++i) {
            const std::string strEntry = "\nFile" + std::to_string(i) + "=";
            const std::size_t nAt = strProfile.find(strEntry);
            if (nAt == std::string::npos)
                break;
            const std::size_t nStart = nAt + strEntry.size();
            names.push_back(strProfile.substr(
                nStart, strProfile.find('\n', nStart) - nStart));
        }
        return names;
    }

    bool IsListed(const std::string& strPath) const
    {
        const std::vector<std::string> names = Listed();
        return std::find(names.begin(), names.end(), strPath) != names.end();
    }

    // Whether the list shows strPath before a minute is up.
    bool WaitUntilListed(const std::string& strPath) const
    {
        const auto deadline
            = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!IsListed(strPath)) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    static void ExpectShownAndEnded(QProcess& copy)
    {
        ASSERT_TRUE(copy.waitForFinished(kStartMs));
        EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(copy.exitCode(), 0) << copy.readAllStandardError().data();
    }

    // The program's own lines on standard error, without Qt's notes.
    static std::vector<std::string> ProgramLines(QProcess& copy)
    {
        std::vector<std::string> lines;
        for (const QByteArray& line : copy.readAllStandardError().split('\n')) {
            if (line.startsWith("Kelpa"))
                lines.push_back(line.toStdString());
        }
        return lines;
    }

    QTemporaryDir m_config;
    TempFolder m_folder;
    std::vector<std::unique_ptr<QProcess>> m_copies;
};

TEST_F(RunningCopiesTest, AFileOpenedIsListedBeforeItIsShown)
{
    const std::string strFile = m_folder.Write("shown.kel", "x");
    QProcess& copy = RunUntilShown({strFile});
    ExpectShownAndEnded(copy);
    EXPECT_EQ(Listed(), std::vector<std::string>{strFile});
}

// Killed, or ended by a signal it does not catch, at some moment after it
// opened the file: the file stays listed.
TEST_F(RunningCopiesTest, KilledAfterOpeningAFileItKeepsItListed)
{
    for (const int nSignal : {SIGKILL, SIGTERM}) {
        SCOPED_TRACE(nSignal);
        const std::string strFile
            = m_folder.Write("killed-" + std::to_string(nSignal) + ".kel", "x");
        QProcess& copy = StartCopy({strFile});
        ASSERT_TRUE(WaitUntilListed(strFile));
        ASSERT_EQ(kill(static_cast<pid_t>(copy.processId()), nSignal), 0);
        ASSERT_TRUE(copy.waitForFinished(kStartMs));
        EXPECT_EQ(copy.exitStatus(), QProcess::CrashExit);
        EXPECT_EQ(Listed().front(), strFile);
    }
}

TEST_F(RunningCopiesTest, TwoCopiesBothKilledKeepBothFiles)
{
    const std::string strFirst = m_folder.Write("first.kel", "1");
    const std::string strSecond = m_folder.Write("second.kel", "2");
    QProcess& first = StartCopy({strFirst});
    ASSERT_TRUE(WaitUntilListed(strFirst));
    QProcess& second = StartCopy({strSecond});
    ASSERT_TRUE(WaitUntilListed(strSecond));
    first.kill();
    second.kill();
    ASSERT_TRUE(first.waitForFinished(kStartMs));
    ASSERT_TRUE(second.waitForFinished(kStartMs));
    EXPECT_EQ(Listed(), (std::vector<std::string>{strSecond, strFirst}));
}

// Copies that save at the same moment wait for each other's lock, so that
// none writes over what another just saved.
TEST_F(RunningCopiesTest, CopiesStartedTogetherKeepEveryFile)
{
    std::vector<std::string> files;
    for (int i = 0; i < 4; ++i)
        files.push_back(
            m_folder.Write("together-" + std::to_string(i) + ".kel", "x"));
    std::vector<QProcess*> copies;
    for (const std::string& strFile : files)
        copies.push_back(&RunUntilShown({strFile}));
    for (QProcess* pCopy : copies)
        ExpectShownAndEnded(*pCopy);
    std::vector<std::string> listed = Listed();
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, files);
}

// A pipe in the profile's place is not opened, so it holds nothing up: the
// program starts with the defaults and says so in one line.
TEST_F(RunningCopiesTest, AProfileThatIsAPipeDoesNotStopTheStart)
{
    ASSERT_TRUE(QDir().mkpath(
        m_config.path() + "/Local AppWizard-Generated Applications"));
    ASSERT_EQ(mkfifo(ProfilePath().c_str(), 0600), 0);
    QProcess& copy = RunUntilShown({});
    ExpectShownAndEnded(copy);
    const std::vector<std::string> lines = ProgramLines(copy);
    ASSERT_EQ(lines.size(), 1u) << testing::PrintToString(lines);
    EXPECT_NE(lines[0].find("既定の設定で始めます"), std::string::npos)
        << lines[0];
    struct stat st;
    ASSERT_EQ(lstat(ProfilePath().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(RunningCopiesTest, AMissingTemporaryFolderChangesNothing)
{
    const std::string strFile = m_folder.Write("no-tmp.kel", "x");
    QProcessEnvironment extra;
    extra.insert("TMPDIR", QString::fromStdString(m_folder.File("missing")));
    QProcess& copy = RunUntilShown({strFile}, extra);
    ExpectShownAndEnded(copy);
    EXPECT_TRUE(ProgramLines(copy).empty());
    EXPECT_EQ(Listed(), std::vector<std::string>{strFile});
}

}  // namespace
}  // namespace apptest
