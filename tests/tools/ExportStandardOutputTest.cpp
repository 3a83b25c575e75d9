// kelpa-export's output "-": any format with --format, byte for byte the
// file's, never a binary one to a terminal, and every failure to write
// told with status 2.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/tools/ProgramRun.h"

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A PDF names the second it was made in.
QByteArray WithoutDate(QByteArray pdf)
{
    static const QRegularExpression date(R"(/CreationDate \(D:[0-9Z+'-]*\))");
    return QString::fromLatin1(pdf).remove(date).toLatin1();
}

TEST(ExportStandardOutput, HoldsTheBytesOfTheFileInEveryFormat)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* pszFormat : {"png", "svg", "pdf", "csv"}) {
        const std::string strFile
            = dir.filePath(QString("graph.") + pszFormat).toStdString();
        const std::vector<std::string> settings
            = {"--taps", "16", "--fs", "8000"};
        std::vector<std::string> toFile = settings;
        toFile.push_back(strFile);
        ASSERT_EQ(ExportBytes(toFile).nExitCode, 0) << pszFormat;
        const QByteArray file = ReadAll(QString::fromStdString(strFile));
        ASSERT_FALSE(file.isEmpty()) << pszFormat;

        std::vector<std::string> toOutput = settings;
        toOutput.insert(toOutput.end(), {"--format", pszFormat, "-"});
        const ProgramResult run = ExportBytes(toOutput);
        EXPECT_EQ(run.nExitCode, 0) << pszFormat;
        EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
        if (std::string(pszFormat) == "pdf")
            EXPECT_EQ(WithoutDate(run.out), WithoutDate(file));
        else
            EXPECT_EQ(run.out, file) << pszFormat;

        // A name without its extension, in either case of the format.
        const std::string strBare = dir.filePath("bare").toStdString();
        std::vector<std::string> toBare = settings;
        toBare.insert(toBare.end(),
            {"--format", QString(pszFormat).toUpper().toStdString(), strBare});
        EXPECT_EQ(ExportBytes(toBare).nExitCode, 0) << pszFormat;
        const QByteArray bare = ReadAll(QString::fromStdString(strBare));
        if (std::string(pszFormat) == "pdf")
            EXPECT_EQ(WithoutDate(bare), WithoutDate(file));
        else
            EXPECT_EQ(bare, file) << pszFormat;
    }
}

struct TerminalRun {
    int nExitCode = -1;
    QByteArray shown;  // what reached the terminal
};

// Runs the exporter with its standard output on a new pseudo-terminal.
TerminalRun ExportToTerminal(const std::vector<std::string>& arguments)
{
    TerminalRun result;
    const int nMaster = posix_openpt(O_RDWR | O_NOCTTY);
    if (nMaster < 0 || grantpt(nMaster) != 0 || unlockpt(nMaster) != 0) {
        ADD_FAILURE() << "no pseudo-terminal: " << std::strerror(errno);
        return result;
    }
    const int nSlave = open(ptsname(nMaster), O_RDWR | O_NOCTTY);
    std::vector<std::string> words = {KELPA_EXPORT_PATH};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, nSlave, STDOUT_FILENO);
    pid_t pid = 0;
    const int nSpawned = posix_spawn(
        &pid, KELPA_EXPORT_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(nSlave);
    EXPECT_EQ(nSpawned, 0);
    // Read until the program has gone and the terminal is drained.
    for (;;) {
        pollfd fd = {nMaster, POLLIN, 0};
        if (poll(&fd, 1, 200) > 0 && (fd.revents & POLLIN) != 0) {
            char buffer[4096];
            const ssize_t n = read(nMaster, buffer, sizeof buffer);
            if (n > 0) {
                result.shown.append(buffer, n);
                continue;
            }
        }
        int nStatus = 0;
        const pid_t ended = waitpid(pid, &nStatus, WNOHANG);
        if (ended == pid) {
            result.nExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
            break;
        }
        if (ended < 0 && errno != EINTR)
            break;
    }
    close(nMaster);
    return result;
}

TEST(ExportStandardOutput, WritesNoBinaryFormatToATerminal)
{
    for (const char* pszFormat : {"png", "pdf"}) {
        const TerminalRun run = ExportToTerminal({"--format", pszFormat, "-"});
        EXPECT_EQ(run.nExitCode, 2) << pszFormat;
        EXPECT_TRUE(run.shown.isEmpty()) << pszFormat;
    }
    // Text goes to the terminal as it is.
    const TerminalRun csv = ExportToTerminal({"--points", "2", "-"});
    EXPECT_EQ(csv.nExitCode, 0);
    EXPECT_TRUE(csv.shown.startsWith("index,omega,")) << csv.shown.data();
}

// A full device and a reader that has gone are failures, told in a line.
TEST(ExportStandardOutput, ToldWhenItCannotBeWritten)
{
    const struct {
        const char* pszShell;
        const char* pszReason;
    } cases[] = {
        {"\"$0\" --format png - > /dev/full; echo \"status $?\" >&2",
            "No space left on device"},
        // More than a pipe holds, so that the writes meet the closed end.
        {"(\"$0\" --points 200000 -; echo \"status $?\" >&2) | true",
            "Broken pipe"},
        {"\"$0\" --cutoff > /dev/full; echo \"status $?\" >&2",
            "No space left on device"},
    };
    for (const auto& c : cases) {
        const ProgramResult run
            = RunProgram("sh", {"-c", c.pszShell, KELPA_EXPORT_PATH});
        const std::string err = run.err.toStdString();
        EXPECT_EQ(err,
            std::string("kelpa-export: cannot write to standard output: ")
                + c.pszReason + "\nstatus 2\n")
            << c.pszShell;
    }
}

}  // namespace
