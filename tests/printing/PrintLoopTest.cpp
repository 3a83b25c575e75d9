// The print loop, the print dialog and the printer's targets, driven through
// the print commands of a view that logs what the loop calls.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>
#include <cerrno>
#include <cstring>

#include "files/FileWriteCalls_p.h"
#include "framework/core/CmdTarget.h"
#include "framework/gdi/DC.h"
#include "framework/printing/PrintInfo.h"
#include "framework/printing/PrintResult.h"
#include "tests/printing/PrintTestSupport.h"

namespace printtest {
namespace {

using Log = std::vector<std::string>;

class PrintLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        // A printer that can be printed on without asking where.
        QPrinter& printer = afx::SharedPrinter();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(m_dir.filePath("shared.pdf"));
    }

    void TearDown() override
    {
        QPrinter& printer = afx::SharedPrinter();
        printer.setOutputFileName(QString());
    }

    // The real printer target, and the dialog's "print to file" choice of
    // a file in the test's folder, whose path is returned.
    QString ChooseFileInTheDialog(const char* pszName)
    {
        afx::SetPrintTargetHook(nullptr);
        const QString strFile = m_dir.filePath(pszName);
        m_hooks.onDialog = [strFile](QPrinter& printer, afx::PrintDialogKind) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(strFile);
        };
        return strFile;
    }

    QTemporaryDir m_dir;
    PrintHooks m_hooks;
    CLoggingView m_view;
};

struct CommandCase {
    UINT nID;
    size_t nDialogs;  // print dialogs shown
    BOOL bDirect;
};

class PrintCommandTest : public PrintLoopTest,
                         public ::testing::WithParamInterface<CommandCase> { };

TEST_P(PrintCommandTest, CallsTheOverridesInOrderAndEndsAfterPageOne)
{
    const CommandCase& command = GetParam();
    ASSERT_TRUE(m_view.Command(command.nID));

    const Log expected
        = {"OnPreparePrinting", "OnBeginPrinting", "OnPrepareDC 1", "OnPrint 1",
            "OnDraw", "OnPrepareDC 2", "OnEndPrinting"};
    EXPECT_EQ(m_view.m_log, expected);
    EXPECT_EQ(m_hooks.m_pages.size(), 1u);
    EXPECT_EQ(m_hooks.m_dialogs.size(), command.nDialogs);
    ASSERT_EQ(m_view.m_directFlags.size(), 1u);
    EXPECT_EQ(m_view.m_directFlags[0], command.bDirect);
    EXPECT_EQ(m_view.m_previewFlags[0], FALSE);
    // One printing device context serves the whole job.
    for (CDC* pDC : m_view.m_dcs)
        EXPECT_EQ(pDC, m_view.m_dcs.front());
    for (BOOL bPrinting : m_view.m_printingFlags)
        EXPECT_TRUE(bPrinting);
    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Printed);
    EXPECT_TRUE(MessageBoxLog().empty());
    EXPECT_EQ(afx::GetCurrentCommandID(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Commands, PrintCommandTest,
    ::testing::Values(CommandCase{ID_FILE_PRINT, 1, FALSE},
        CommandCase{ID_FILE_PRINT_DIRECT, 0, TRUE}));

TEST_F(PrintLoopTest, PagedDrawingGoesOnItsPageAtThePrintersResolution)
{
    ASSERT_TRUE(m_view.Command(ID_FILE_PRINT_DIRECT));
    ASSERT_EQ(m_hooks.m_pages.size(), 1u);
    const QImage& page = m_hooks.m_pages[0];
    EXPECT_EQ(page.size(), m_hooks.m_metrics.printable.size());
    EXPECT_EQ(qRound(page.dotsPerMeterX() * 0.0254), 600);
    // The line from (10, 10) to (200, 10): device pixels of the printable
    // area, whose top-left corner is logical (0, 0).
    EXPECT_NE(page.pixel(100, 10), 0xFFFFFFFFu);
    EXPECT_EQ(page.pixel(100, 30), 0xFFFFFFFFu);
    EXPECT_EQ(page.pixel(300, 10), 0xFFFFFFFFu);
}

TEST_F(PrintLoopTest, DocumentOfKnownLengthPrintsEveryPage)
{
    m_view.m_nMaxPage = 3;
    ASSERT_TRUE(m_view.Command(ID_FILE_PRINT_DIRECT));
    const Log expected = {"OnPreparePrinting", "OnBeginPrinting",
        "OnPrepareDC 1", "OnPrint 1", "OnDraw", "OnPrepareDC 2", "OnPrint 2",
        "OnDraw", "OnPrepareDC 3", "OnPrint 3", "OnDraw", "OnEndPrinting"};
    EXPECT_EQ(m_view.m_log, expected);
    EXPECT_EQ(m_hooks.m_pages.size(), 3u);
}

TEST_F(PrintLoopTest, PrintsTheRangeChosenInTheDialog)
{
    m_view.m_nMaxPage = 5;
    m_hooks.onDialog = [](QPrinter& printer, afx::PrintDialogKind) {
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
    };
    ASSERT_TRUE(m_view.Command(ID_FILE_PRINT));
    const Log expected
        = {"OnPreparePrinting", "OnBeginPrinting", "OnPrepareDC 2", "OnPrint 2",
            "OnDraw", "OnPrepareDC 3", "OnPrint 3", "OnDraw", "OnEndPrinting"};
    EXPECT_EQ(m_view.m_log, expected);

    // The next print starts from the whole document again.
    m_view.m_log.clear();
    m_hooks.onDialog = nullptr;
    ASSERT_TRUE(m_view.Command(ID_FILE_PRINT));
    EXPECT_EQ(m_hooks.m_pages.size(), 2u + 5u);
}

TEST_F(PrintLoopTest, CancelledDialogPrintsNothing)
{
    m_hooks.m_nAnswer = IDCANCEL;
    ASSERT_TRUE(m_view.Command(ID_FILE_PRINT));
    EXPECT_EQ(m_view.m_log, Log{"OnPreparePrinting"});
    EXPECT_EQ(m_hooks.m_nTargets, 0);
    EXPECT_TRUE(m_hooks.m_pages.empty());
    EXPECT_TRUE(MessageBoxLog().empty());
    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Cancelled);
}

TEST_F(PrintLoopTest, ViewThatDeclinesPrintsNothingAndAsksNothing)
{
    m_view.m_bDeclinePrinting = TRUE;
    ASSERT_TRUE(m_view.Command(ID_FILE_PRINT));
    EXPECT_EQ(m_view.m_log, Log{"OnPreparePrinting"});
    EXPECT_TRUE(m_hooks.m_dialogs.empty());
    EXPECT_TRUE(m_hooks.m_pages.empty());
}

// As with no printer installed, where Qt offers a PDF file without a name:
// direct printing asks nothing, prints nothing and says why, once on
// standard error and once in a box.
TEST_F(PrintLoopTest, DirectPrintingWithNowhereToPrintAsksNothing)
{
    afx::SharedPrinter().setOutputFileName(QString());
    afx::SharedPrinter().setOutputFormat(QPrinter::PdfFormat);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(m_view.Command(ID_FILE_PRINT_DIRECT));
    const std::string strStderr = testing::internal::GetCapturedStderr();

    EXPECT_TRUE(m_hooks.m_dialogs.empty());
    EXPECT_EQ(m_hooks.m_nTargets, 0);
    EXPECT_TRUE(m_hooks.m_pages.empty());
    EXPECT_EQ(m_view.m_log, Log{"OnPreparePrinting"});
    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Failed);
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    EXPECT_NE(MessageBoxLog()[0].find("印刷できません。"), std::string::npos);
    EXPECT_EQ(strStderr, "Sample: " + MessageBoxLog()[0] + "\n");

    // The print command still asks where.
    m_hooks.m_nAnswer = IDCANCEL;
    ASSERT_TRUE(m_view.Command(ID_FILE_PRINT));
    EXPECT_EQ(m_hooks.m_dialogs.size(), 1u);
    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Cancelled);
}

TEST_F(PrintLoopTest, PrintsToTheFileChosenInTheDialog)
{
    const QString strFile = ChooseFileInTheDialog("chosen.pdf");
    ASSERT_TRUE(m_view.Command(ID_FILE_PRINT));
    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Printed);
    EXPECT_TRUE(MessageBoxLog().empty());

    QFile file(strFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r")
            + bytes.count("/Type /Page "),
        1);
}

// The file is written through the framework's write path, not by Qt: a
// failing rename (the last step of every write) fails the job, leaves no
// file and no temporary one, and the message gives the reason.
TEST_F(PrintLoopTest, PrintToFileIsWrittenWholeOrNotAtAll)
{
    const QString strFile = ChooseFileInTheDialog("chosen.pdf");
    afx::FileWriteCalls calls = afx::RealFileWriteCalls();
    calls.pfnRename = [](int, const char*, int, const char*) {
        errno = EIO;
        return -1;
    };
    const afx::FileWriteCalls real = afx::SetFileWriteCalls(calls);
    const bool bCommanded = m_view.Command(ID_FILE_PRINT);
    afx::SetFileWriteCalls(real);
    ASSERT_TRUE(bCommanded);

    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Failed);
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    const std::string strMessage = MessageBoxLog()[0];
    EXPECT_NE(strMessage.find("印刷中にｴﾗｰが発生したため"), std::string::npos);
    EXPECT_NE(strMessage.find(strFile.toStdString()), std::string::npos);
    EXPECT_NE(strMessage.find(std::strerror(EIO)), std::string::npos)
        << strMessage;
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PrintLoopTest, PrintToFileNeverReplacesAFolder)
{
    afx::SetPrintTargetHook(nullptr);
    ASSERT_TRUE(QDir(m_dir.path()).mkdir("chosen.pdf"));
    const QString strFile = m_dir.filePath("chosen.pdf");
    afx::SharedPrinter().setOutputFileName(strFile);
    ASSERT_TRUE(m_view.Command(ID_FILE_PRINT));

    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Failed);
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    EXPECT_NE(MessageBoxLog()[0].find("印刷を開始できませんでした。"),
        std::string::npos);
    EXPECT_NE(MessageBoxLog()[0].find("同じ名前のﾌｫﾙﾀﾞｰがあります。"),
        std::string::npos)
        << MessageBoxLog()[0];
    EXPECT_TRUE(QFileInfo(strFile).isDir());
    EXPECT_TRUE(QDir(strFile).isEmpty());
}

TEST_F(PrintLoopTest, JobThatCannotStartIsReportedOnce)
{
    afx::SetPrintTargetHook(nullptr);
    const QString strFile = m_dir.filePath("no-such-folder/out.pdf");
    afx::SharedPrinter().setOutputFileName(strFile);
    ASSERT_TRUE(m_view.Command(ID_FILE_PRINT));

    const Log expected
        = {"OnPreparePrinting", "OnBeginPrinting", "OnEndPrinting"};
    EXPECT_EQ(m_view.m_log, expected);
    ASSERT_EQ(MessageBoxLog().size(), 1u);
    EXPECT_NE(MessageBoxLog()[0].find("印刷を開始できませんでした。"),
        std::string::npos);
    EXPECT_NE(
        MessageBoxLog()[0].find(strFile.toStdString()), std::string::npos);
    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Failed);
}

}  // namespace
}  // namespace printtest
