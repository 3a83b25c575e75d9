// The built program's /p, as a person or a script runs it, against a print
// system of the test's own: its exit status and what it says.
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <functional>

#include "tests/printing/PrivateCups.h"

namespace printtest {
namespace {

const QString kQueue = QStringLiteral("Desk");

// The status stays -1 when the program crashes or has to be killed, which matches neither 0 nor 1
// in the cases below.
struct ProgramRun {
    int nStatus = -1;
    std::string strStderr;
    qint64 nMilliseconds = 0;
};

ProgramRun RunProgramPrinting(const QString& strFile)
{
    QProcess program;
    program.setProgram(QStringLiteral(KELPA_PROGRAM_PATH));
    program.setArguments({QStringLiteral("/p"), strFile});
    QElapsedTimer elapsed;
    elapsed.start();
    program.start();
    ProgramRun run;
    // The minute is a stop for a program that hangs; the test itself holds a run to 15 seconds.
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        run.strStderr = "did not end within a minute";
        return run;
    }
    run.nMilliseconds = elapsed.elapsed();
    run.strStderr = program.readAllStandardError().toStdString();
    if (program.exitStatus() == QProcess::NormalExit)
        run.nStatus = program.exitCode();
    return run;
}

TEST(ProgramPrintTest, StatusAndWordsSayWhatBecameOfTheJob)
{
    PrivateCups cups;
    SKIP_WITHOUT_PRIVATE_CUPS(cups);
    ASSERT_EQ(cups.AddQueue(kQueue), "");
    // The program is given a file but no printer name, so the queue is made the default.
    ASSERT_EQ(cups.RunTool("lpadmin", {QStringLiteral("-d"), kQueue}), "");
    QTemporaryDir dir;
    const QString strFile = dir.filePath("graph.kelpa");
    {
        // The block closes the file, so its content is on disk before the program opens it.
        QFile file(strFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("anything at all");
    }

    // The cases share one scheduler and depend on their order. The second undoes the first one's
    // cupsreject and leaves its job waiting on the stopped printer. That job is the one still
    // counted in the third case, whose own run adds none.
    const struct {
        const char* pszCase;
        std::function<void()> prepare;
        int nStatus;
        const char* pszSaid;  // a part of the one line; null for silence
        std::size_t nJobs;    // in the queue afterwards
    } cases[] = {
        {"the queue refuses jobs",
            [&] { EXPECT_EQ(cups.RunTool("cupsreject", {kQueue}), ""); }, 1,
            "出力先: Desk", 0},
        {"the printer is stopped",
            [&] {
                EXPECT_EQ(cups.RunTool("cupsaccept", {kQueue}), "");
                EXPECT_EQ(cups.RunTool("cupsdisable", {kQueue}), "");
            },
            0, nullptr, 1},
        {"the scheduler never answers", [&] { cups.Pause(); }, 1,
            "ﾌﾟﾘﾝﾀがｲﾝｽﾄｰﾙされていない", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszCase);
        c.prepare();
        const ProgramRun run = RunProgramPrinting(strFile);
        // Comes before Jobs below, which would otherwise wait on a frozen scheduler. It does
        // nothing in the cases that never paused.
        cups.Resume();
        EXPECT_EQ(run.nStatus, c.nStatus) << run.strStderr;
        EXPECT_LT(run.nMilliseconds, 15000);
        if (c.pszSaid == nullptr) {
            EXPECT_EQ(run.strStderr, "");
        } else {
            EXPECT_NE(run.strStderr.find(c.pszSaid), std::string::npos)
                << run.strStderr;
            // The first newline must be the last character, so the message is a single finished
            // line: "ab\n" has its newline at 2, and its size less one is 2.
            EXPECT_EQ(run.strStderr.find('\n'), run.strStderr.size() - 1)
                << run.strStderr;
        }
        EXPECT_EQ(cups.Jobs(kQueue).size(), c.nJobs);
    }
}

}  // namespace
}  // namespace printtest
