// Start-up and the end of the run: the entry point, the shell commands and
// their failures.
#include <QTimer>
#include <gtest/gtest.h>
#include <unistd.h>

#include "framework/app/CommandLineInfo.h"
#include "framework/app/RecentFileList.h"
#include "tests/app/SmallProgram.h"
#include "tests/support/SpecialFiles.h"

namespace apptest {
namespace {

class StartupTest : public AppFixture { };

TEST_F(StartupTest, AFileThatCannotBeOpenedEndsStartUpWithOneMessage)
{
    const std::string strPath = m_folder.File("missing.kel");
    EXPECT_FALSE(Start({strPath}));
    ASSERT_EQ(m_messages.Texts().size(), 1u);
    EXPECT_NE(m_messages.Texts()[0].find(strPath), std::string::npos);
    EXPECT_EQ(TestApp().m_pMainWnd, nullptr);
    EXPECT_EQ(VisibleTopLevelWidgets(), 0);
    EXPECT_EQ(CSmallProgramDoc::s_nAlive, 0);
}

TEST_F(StartupTest, AFileOnTheCommandLineIsOpened)
{
    const std::string strPath = m_folder.Write("start.kel", "x");
    ASSERT_TRUE(Start({strPath}));
    EXPECT_EQ(FrameTitle(), "start.kel - Sample");
    EXPECT_TRUE(Frame()->IsWindowVisible());
    EXPECT_TRUE(m_messages.Texts().empty());
}

// The name is made absolute once, as it enters: the document, the recent
// files and a second opening under another spelling all know it so.
TEST_F(StartupTest, ARelativeNameOnTheCommandLineOpensAsItsAbsolutePath)
{
    const std::string strPath = m_folder.Write("start.kel", "x");
    m_folder.MakeFolder("sub");
    char szWas[4096];
    ASSERT_NE(getcwd(szWas, sizeof szWas), nullptr);
    ASSERT_EQ(chdir(m_folder.Path().c_str()), 0);
    const BOOL bStarted = Start({"sub/../start.kel"});
    CDocument* pAgain = bStarted
        ? TestApp().OpenDocumentFile("./sub/.././start.kel")
        : nullptr;
    ASSERT_EQ(chdir(szWas), 0);
    ASSERT_TRUE(bStarted);
    EXPECT_EQ(Doc()->GetPathName().Str(), strPath);
    EXPECT_EQ(pAgain, Doc());
    EXPECT_EQ(Doc()->m_nLoads, 1);
    CRecentFileList* pList = TestApp().GetRecentFileList();
    ASSERT_NE(pList, nullptr);
    ASSERT_GT(pList->GetSize(), 0);
    EXPECT_EQ((*pList)[0].Str(), strPath);
    EXPECT_TRUE(m_messages.Texts().empty());
}

TEST_F(StartupTest, ANameThatIsNotUtf8OpensAndSavesUnderItsOwnBytes)
{
    const std::string strPath = m_folder.Write(kShiftJisName, "old");
    ASSERT_TRUE(Start({strPath}));
    EXPECT_TRUE(m_messages.Texts().empty());
    EXPECT_EQ(Doc()->GetPathName().Str(), strPath);
    EXPECT_EQ(FrameTitle(), std::string(kShiftJisShown) + " - Sample");

    CSmallProgramDoc::s_strToWrite = "saved";
    SendCommand(ID_FILE_SAVE);
    EXPECT_TRUE(m_messages.Texts().empty());
    EXPECT_EQ(ReadAll(strPath), "saved");
    EXPECT_EQ(kelpa_test::FolderEntries(m_folder.Path()),
        std::vector<std::string>{kShiftJisName});
}

TEST_F(StartupTest, AFrameThatCannotBeCreatedEndsStartUpSilentlyOnStderr)
{
    CSmallProgramFrame::s_bFailCreate = true;
    ::testing::internal::CaptureStderr();
    EXPECT_NE(RunEntryPoint({}), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
        "Sample: ｳｨﾝﾄﾞｳを作成できませんでした。\n");
    // There is no window to show a box over.
    EXPECT_TRUE(m_messages.Texts().empty());
    EXPECT_EQ(TestApp().m_pMainWnd, nullptr);
    EXPECT_EQ(VisibleTopLevelWidgets(), 0);
    EXPECT_EQ(CSmallProgramDoc::s_nAlive, 0);
}

TEST_F(StartupTest, PrintingFromTheCommandLineSendsTheDirectPrintAndEnds)
{
    const std::string strPath = m_folder.Write("print me.kel", "x");
    struct Case {
        std::vector<std::string> args;
        std::string strPrinter, strDriver, strPort;
    };
    const Case cases[] = {
        {{"/p", strPath}, "", "", ""},
        {{"-pt", strPath, "Office", "drv", "lp0"}, "Office", "drv", "lp0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args[0]);
        EXPECT_FALSE(Start(c.args));
        ASSERT_EQ(CSmallProgramView::s_prints.size(), 1u);
        const CSmallProgramView::DirectPrint& print
            = CSmallProgramView::s_prints[0];
        EXPECT_EQ(print.strFileName, strPath);
        EXPECT_EQ(print.strPrinterName, c.strPrinter);
        EXPECT_EQ(print.strDriverName, c.strDriver);
        EXPECT_EQ(print.strPortName, c.strPort);
        EXPECT_FALSE(print.bFrameVisible);
        EXPECT_EQ(TestApp().m_pCmdInfo, nullptr);
        EXPECT_TRUE(m_messages.Texts().empty());
        Stop();
        EXPECT_EQ(VisibleTopLevelWidgets(), 0);
    }
}

TEST_F(StartupTest, PrintingAMissingFilePrintsNothing)
{
    const std::string strPath = m_folder.File("missing.kel");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(Start({"/p", strPath}));
    const std::string strStderr = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(CSmallProgramView::s_prints.empty());
    // One line on standard error, and no box.
    EXPECT_TRUE(m_messages.Texts().empty());
    EXPECT_NE(strStderr.find(strPath), std::string::npos) << strStderr;
    EXPECT_EQ(strStderr.find('\n'), strStderr.size() - 1) << strStderr;
    EXPECT_EQ(TestApp().m_pMainWnd, nullptr);
}

TEST_F(StartupTest, PrintingWithoutAFileNameSaysTheNameIsMissing)
{
    for (const char* pszFlag : {"/p", "/pt"}) {
        SCOPED_TRACE(pszFlag);
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(Start({pszFlag}));
        const std::string strStderr = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(CSmallProgramView::s_prints.empty());
        // Said on standard error only: a box would hold a run without a
        // person until someone answered it.
        EXPECT_TRUE(m_messages.Texts().empty());
        EXPECT_EQ(
            strStderr, "Sample: 印刷するﾌｧｲﾙの名前が指定されていません。\n");
        EXPECT_EQ(TestApp().m_pMainWnd, nullptr);
        EXPECT_EQ(VisibleTopLevelWidgets(), 0);
        Stop();
        m_messages.Clear();
    }
}

TEST_F(StartupTest, EntryPointRunsUntilExitClosesTheMainWindow)
{
    std::string strTitleWhileRunning;
    bool bVisibleWhileRunning = false;
    // Runs inside the message loop, once it has started.
    QTimer::singleShot(0, [&] {
        strTitleWhileRunning = FrameTitle();
        bVisibleWhileRunning = Frame() && Frame()->IsWindowVisible();
        TestApp().OnCmdMsg(ID_APP_EXIT, CN_COMMAND, nullptr, nullptr);
    });
    EXPECT_EQ(RunEntryPoint({}), 0);
    EXPECT_EQ(strTitleWhileRunning, "無題 - Sample");
    EXPECT_TRUE(bVisibleWhileRunning);
    EXPECT_EQ(TestApp().m_pMainWnd, nullptr);
    EXPECT_EQ(VisibleTopLevelWidgets(), 0);
    EXPECT_EQ(CSmallProgramDoc::s_nAlive, 0);
    EXPECT_EQ(TestApp().GetDocTemplateCount(), 0);
}

TEST_F(StartupTest, EntryPointFailsWithoutAWindowWhenStartUpFails)
{
    EXPECT_NE(RunEntryPoint({m_folder.File("missing.kel")}), 0);
    EXPECT_EQ(m_messages.Texts().size(), 1u);
    EXPECT_EQ(TestApp().m_pMainWnd, nullptr);
    EXPECT_EQ(VisibleTopLevelWidgets(), 0);
}

TEST_F(StartupTest, EntryPointExitStatusOfACommandLinePrintIsItsOutcome)
{
    const std::string strPath = m_folder.Write("plot.kel", "x");
    const struct {
        afx::PrintResult result;
        bool bSuccess;
    } cases[] = {
        {afx::PrintResult::Printed, true},
        {afx::PrintResult::Failed, false},
        {afx::PrintResult::Cancelled, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.result));
        CSmallProgramView::s_printResult = c.result;
        const int nStatus = RunEntryPoint({"/p", strPath});
        EXPECT_EQ(nStatus == 0, c.bSuccess) << nStatus;
        EXPECT_EQ(CSmallProgramView::s_prints.size(), 1u);
        EXPECT_EQ(TestApp().m_pMainWnd, nullptr);
        EXPECT_EQ(VisibleTopLevelWidgets(), 0);
        Stop();
    }
}

}  // namespace
}  // namespace apptest
