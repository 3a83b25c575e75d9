// The program's own shell: CKelpaApp (theApp), CMainFrame, CKelpaDoc and the
// about box, started as the entry point starts them.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

#include "document/KelpaDoc.h"
#include "framework/core/Diagnostics.h"
#include "framework/windows/StatusBar.h"
#include "framework/windows/StatusBarHook_p.h"
#include "shell/Kelpa.h"
#include "shell/MainFrm.h"
#include "tests/support/AppTestSupport.h"
#include "view/KelpaGraph.h"
#include "view/KelpaView.h"

namespace apptest {
namespace {

class ShellTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        afx::SetStatusBarHook(nullptr);
        StopApp(theApp);
    }

    BOOL Start(const std::vector<std::string>& args = {})
    {
        return StartApp(theApp, args);
    }

    CMainFrame* Frame() const
    {
        CWnd* pMainWnd = theApp.m_pMainWnd;
        return pMainWnd != nullptr
                && pMainWnd->IsKindOf(RUNTIME_CLASS(CMainFrame))
            ? static_cast<CMainFrame*>(pMainWnd)
            : nullptr;
    }

    CKelpaView* View() const
    {
        CFrameWnd* pFrame = Frame();
        CView* pView = pFrame ? pFrame->GetActiveView() : nullptr;
        return pView != nullptr && pView->IsKindOf(RUNTIME_CLASS(CKelpaView))
            ? static_cast<CKelpaView*>(pView)
            : nullptr;
    }

    std::string FrameTitle() const
    {
        CString strTitle;
        if (CFrameWnd* pFrame = Frame())
            pFrame->GetWindowText(strTitle);
        return strTitle.Str();
    }

    void SendCommand(UINT nID)
    {
        ASSERT_NE(theApp.m_pMainWnd, nullptr);
        theApp.m_pMainWnd->SendMessage(WM_COMMAND, nID);
    }

    MessageBoxRecorder m_messages;
    FileDialogAnswer m_fileDialog;
    TempFolder m_folder;
};

TEST_F(ShellTest, StartsWithTheUntitledDocumentInAShownMainFrame)
{
    ASSERT_TRUE(Start());
    CMainFrame* pFrame = Frame();
    ASSERT_NE(pFrame, nullptr);
    EXPECT_TRUE(pFrame->IsWindowVisible());
    EXPECT_EQ(FrameTitle(), "無題 - Kelpa");
    EXPECT_STREQ(theApp.GetAppName(), "Kelpa");

    CKelpaView* pView = View();
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(pView->GetDocument(), nullptr);
    EXPECT_TRUE(pView->GetDocument()->IsKindOf(RUNTIME_CLASS(CKelpaDoc)));
    // The introductory text, not the graph.
    EXPECT_FALSE(CKelpaGraph(*pView).IsReady());

    // The status bar's five panes in the order of the frame's table; no
    // tool bar.
    auto* pBar
        = dynamic_cast<CStatusBar*>(pFrame->GetControlBar(AFX_IDW_STATUS_BAR));
    ASSERT_NE(pBar, nullptr);
    EXPECT_TRUE(pBar->IsWindowVisible());
    const UINT expected[] = {ID_SEPARATOR, ID_INDICATOR_KANA, ID_INDICATOR_CAPS,
        ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    ASSERT_EQ(pBar->GetCount(), 5);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(pBar->GetItemID(i), expected[i]) << "pane " << i;
    EXPECT_EQ(pFrame->GetControlBar(AFX_IDW_TOOLBAR), nullptr);
    EXPECT_TRUE(m_messages.Texts().empty());
}

TEST_F(ShellTest, AFileThatCannotBeOpenedOnTheCommandLineEndsStartUp)
{
    const std::string strPath = m_folder.File("missing.kel");
    EXPECT_FALSE(Start({strPath}));
    ASSERT_EQ(m_messages.Texts().size(), 1u);
    EXPECT_NE(m_messages.Texts()[0].find(strPath), std::string::npos);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(VisibleTopLevelWidgets(), 0);
}

// A print from the command line whose file cannot be opened says so on
// standard error, in the words of the box a normal start shows, and ends.
TEST_F(ShellTest, AFileToPrintThatCannotBeOpenedIsToldOnStandardErrorOnly)
{
    const std::string strPath = m_folder.File("missing.kel");
    EXPECT_FALSE(Start({strPath}));
    ASSERT_EQ(m_messages.Texts().size(), 1u);
    std::string strExpected = "Kelpa: " + m_messages.Texts()[0] + "\n";
    std::replace(strExpected.begin(), strExpected.end() - 1, '\n', ' ');
    m_messages.Clear();

    const std::vector<std::string> cases[] = {
        {"/p", strPath},
        {"/pt", strPath, "Printer", "winspool", "LPT1:"},
    };
    for (const std::vector<std::string>& args : cases) {
        SCOPED_TRACE(args[0]);
        ::testing::internal::CaptureStderr();
        EXPECT_NE(RunEntryPoint(args), 0);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), strExpected);
        EXPECT_TRUE(m_messages.Texts().empty());
        EXPECT_EQ(theApp.m_pMainWnd, nullptr);
        EXPECT_EQ(theApp.m_pCmdInfo, nullptr);
        EXPECT_EQ(VisibleTopLevelWidgets(), 0);
    }

    // A normal start after them still shows its box.
    EXPECT_FALSE(Start({strPath}));
    EXPECT_EQ(m_messages.Texts().size(), 1u);
}

TEST_F(ShellTest, NewAndOpenKeepTheViewsSettingsAndChangeOnlyTheTitle)
{
    ASSERT_TRUE(Start());
    CKelpaView* pView = View();
    ASSERT_NE(pView, nullptr);
    CKelpaGraph(*pView).ConfirmTapCount(20);
    CKelpaGraph(*pView).SetFs(8000.0);
    CKelpaGraph(*pView).SetScale(60.0, 4000.0);

    const std::string strPath = m_folder.Write("response.kel", "not a plot");
    m_fileDialog.Answer(strPath);
    SendCommand(ID_FILE_OPEN);
    EXPECT_EQ(FrameTitle(), "response.kel - Kelpa");
    SendCommand(ID_FILE_NEW);
    EXPECT_EQ(FrameTitle(), "無題 - Kelpa");

    ASSERT_EQ(View(), pView);
    EXPECT_EQ(CKelpaGraph(*pView).GetTapCount(), 20);
    EXPECT_EQ(CKelpaGraph(*pView).GetFs(), 8000.0);
    EXPECT_EQ(CKelpaGraph(*pView).GetAmpRange(), 60.0);
    EXPECT_EQ(CKelpaGraph(*pView).GetFreqRange(), 4000.0);
    EXPECT_TRUE(CKelpaGraph(*pView).IsReady());
    EXPECT_TRUE(m_messages.Texts().empty());
}

TEST_F(ShellTest, SavingWritesNothingAndDestroysNothing)
{
    const std::string bytes = PatternBytes(20000);
    const std::string strPath = m_folder.Write("precious.dat", bytes);
    ASSERT_TRUE(Start({strPath}));
    EXPECT_EQ(FrameTitle(), "precious.dat - Kelpa");

    SendCommand(ID_FILE_SAVE);  // Ctrl+S
    EXPECT_EQ(ReadAll(strPath), bytes);

    const std::string strNew = m_folder.File("fresh.kel");
    m_fileDialog.Answer(strNew);
    SendCommand(ID_FILE_SAVE_AS);
    ASSERT_TRUE(Exists(strNew));
    EXPECT_EQ(ReadAll(strNew), "");
    EXPECT_EQ(FrameTitle(), "fresh.kel - Kelpa");
    EXPECT_EQ(ReadAll(strPath), bytes);
    EXPECT_TRUE(m_messages.Texts().empty());

    // The recent files go under the program's registry key.
    StopApp(theApp);
    const std::string strProfile = ReadAll(
        ConfigDir() + "/Local AppWizard-Generated Applications/Kelpa.ini");
    EXPECT_NE(strProfile.find("File1=" + strNew), std::string::npos)
        << strProfile;
}

enum class CloseBy { ok, escape, closeBox };

class AboutBoxTest : public ShellTest,
                     public ::testing::WithParamInterface<CloseBy> { };

TEST_P(AboutBoxTest, ClosesAndChangesNothing)
{
    ASSERT_TRUE(Start());
    CKelpaView* pView = View();
    ASSERT_NE(pView, nullptr);
    CKelpaGraph(*pView).ConfirmTapCount(33);

    std::string strCaption;
    bool bLeftOpen = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* pDialog
            = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (pDialog == nullptr)
            return;
        strCaption = pDialog->windowTitle().toStdString();
        const QPointer<QDialog> pAlive(pDialog);
        switch (GetParam()) {
        case CloseBy::ok:
            for (QPushButton* pButton : pDialog->findChildren<QPushButton*>()) {
                if (pButton->text() == "OK")
                    pButton->click();
            }
            break;
        case CloseBy::escape:
            QTest::keyClick(pDialog, Qt::Key_Escape);
            break;
        case CloseBy::closeBox:
            pDialog->close();
            break;
        }
        if (pAlive && pAlive->isVisible()) {
            bLeftOpen = true;
            pAlive->reject();  // so that the test ends
        }
    });
    timer.start(0);
    SendCommand(ID_APP_ABOUT);

    EXPECT_EQ(strCaption, "Kelpaのﾊﾞｰｼﾞｮﾝ情報");
    EXPECT_FALSE(bLeftOpen);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(VisibleTopLevelWidgets(), 1);  // the main frame alone
    EXPECT_EQ(FrameTitle(), "無題 - Kelpa");
    EXPECT_EQ(View(), pView);
    EXPECT_EQ(CKelpaGraph(*pView).GetTapCount(), 33);
}

INSTANTIATE_TEST_SUITE_P(Ways, AboutBoxTest,
    ::testing::Values(CloseBy::ok, CloseBy::escape, CloseBy::closeBox),
    [](const auto& info) {
        switch (info.param) {
        case CloseBy::ok:
            return "OK";
        case CloseBy::escape:
            return "Escape";
        default:
            return "CloseBox";
        }
    });

// The status bar fails at one step; what the frame tried and wrote.
std::vector<int> g_statusBarSteps;
int g_nFailingStep = 0;
std::vector<std::string> g_traces;

BOOL StatusBarHook(int nStep)
{
    g_statusBarSteps.push_back(nStep);
    return nStep != g_nFailingStep;
}

void RecordTrace(LPCTSTR lpszText)
{
    g_traces.emplace_back(lpszText);
}

class StatusBarFailureTest : public ShellTest,
                             public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        g_statusBarSteps.clear();
        g_traces.clear();
        g_nFailingStep = GetParam();
        m_bTraceWas = AfxIsTraceEnabled();
        AfxEnableTrace(TRUE);
        m_pfnTraceWas = AfxSetTraceHook(&RecordTrace);
        afx::SetStatusBarHook(&StatusBarHook);
    }
    void TearDown() override
    {
        AfxSetTraceHook(m_pfnTraceWas);
        AfxEnableTrace(m_bTraceWas);
        ShellTest::TearDown();
    }

    BOOL m_bTraceWas = FALSE;
    AFX_TRACE_HOOK m_pfnTraceWas = nullptr;
};

TEST_P(StatusBarFailureTest, EndsTheProgramWithoutAWindowOrABox)
{
    ::testing::internal::CaptureStderr();
    EXPECT_NE(RunEntryPoint({}), 0);
    const std::string strStderr = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(VisibleTopLevelWidgets(), 0);

    // SetIndicators only follows a successful Create.
    std::vector<int> expectedSteps = {afx::kStatusBarCreate};
    if (GetParam() == afx::kStatusBarSetIndicators)
        expectedSteps.push_back(afx::kStatusBarSetIndicators);
    EXPECT_EQ(g_statusBarSteps, expectedSteps);

    const std::string strLine = "Failed to create status bar\n";
    int nLines = 0;
    for (const std::string& strTrace : g_traces)
        nLines += strTrace == strLine ? 1 : 0;
    EXPECT_EQ(nLines, 1);
    // No box: the library says on standard error, once, that the window
    // could not be made.
    EXPECT_TRUE(m_messages.Texts().empty());
    EXPECT_EQ(strStderr, "Kelpa: ｳｨﾝﾄﾞｳを作成できませんでした。\n");
}

INSTANTIATE_TEST_SUITE_P(Steps, StatusBarFailureTest,
    ::testing::Values(afx::kStatusBarCreate, afx::kStatusBarSetIndicators),
    [](const auto& info) {
        return info.param == afx::kStatusBarCreate ? "Create" : "SetIndicators";
    });

TEST_F(ShellTest, ExitClosesTheMainWindow)
{
    ASSERT_TRUE(Start());
    SendCommand(ID_APP_EXIT);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(VisibleTopLevelWidgets(), 0);
    EXPECT_TRUE(m_messages.Texts().empty());
}

}  // namespace
}  // namespace apptest
