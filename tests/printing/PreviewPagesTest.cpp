// The preview of a document of several pages, in a frame of its own.
#include <QApplication>

#include "framework/printing/PreviewBar_p.h"
#include "framework/printing/PreviewWnd_p.h"
#include "framework/windows/CreateContext.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/WinThread.h"
#include "framework/windows/WndHandle_p.h"
#include "tests/printing/PrintTestSupport.h"
#include "tests/support/TestResource.h"

#include <QPushButton>

namespace printtest {
namespace {

using afx::PreviewWnd;

// Gives each test a new frame whose CLoggingView has three pages and logs the calls it receives.
// Open sends the preview command and returns the active preview, which the tests then drive with
// command messages.
class PreviewPagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The page count belongs to the thread and the preview changes it, so it is saved here and
        // put back in TearDown; otherwise one test would decide how the next preview opens.
        m_nSavedPages = AfxGetThread()->m_nNumPreviewPages;
        AfxGetThread()->m_nNumPreviewPages = 1;
        CCreateContext context;
        // LoadFrame creates the view from this class, which is why the view is fetched from the
        // frame afterwards.
        context.m_pNewViewClass = RUNTIME_CLASS(CLoggingView);
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME,
            WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context));
        m_pView = dynamic_cast<CLoggingView*>(m_pFrame->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        m_pView->m_nMaxPage = 3;
        m_pFrame->ShowWindow(SW_SHOW);
    }

    void TearDown() override
    {
        // The preview sits in the frame, so it is closed while the frame still exists.
        if (PreviewWnd* pPreview = PreviewWnd::GetActive())
            pPreview->OnPreviewClose();
        // SetUp may have failed before the frame was made.
        if (m_pFrame != nullptr)
            m_pFrame->DestroyWindow();
        // Objects released with deleteLater go when this event is delivered, so it is sent here
        // rather than left to a later test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AfxGetThread()->m_nNumPreviewPages = m_nSavedPages;
    }

    PreviewWnd* Open()
    {
        m_pView->OnCmdMsg(ID_FILE_PRINT_PREVIEW, static_cast<int>(CN_COMMAND),
            nullptr, nullptr);
        // Lets pending layout and paint events run before a test looks at the preview.
        QCoreApplication::processEvents();
        return PreviewWnd::GetActive();
    }

    bool Enabled(PreviewWnd* pPreview, UINT nID) const
    {
        return pPreview->GetBar()->Button(nID)->isEnabled();
    }

    PrintHooks m_hooks;
    CFrameWnd* m_pFrame = nullptr;
    CLoggingView* m_pView = nullptr;
    UINT m_nSavedPages = 0;
};

TEST_F(PreviewPagesTest, RecordsEveryPageOnceWithoutADialog)
{
    PreviewWnd* pPreview = Open();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->GetPages().size(), 3u);
    EXPECT_TRUE(m_hooks.m_dialogs.empty());
    ASSERT_EQ(m_pView->m_previewFlags.size(), 1u);
    EXPECT_TRUE(m_pView->m_previewFlags[0]);
    // One begin and one end enclose the job, and each page runs OnPrepareDC, OnPrint and OnDraw in
    // that order. A page recorded twice would add entries.
    const std::vector<std::string> expected
        = {"OnPreparePrinting", "OnBeginPrinting", "OnPrepareDC 1", "OnPrint 1",
            "OnDraw", "OnPrepareDC 2", "OnPrint 2", "OnDraw", "OnPrepareDC 3",
            "OnPrint 3", "OnDraw", "OnEndPrinting"};
    EXPECT_EQ(m_pView->m_log, expected);
}

TEST_F(PreviewPagesTest, TurnsPagesOneOrTwoAtATime)
{
    PreviewWnd* pPreview = Open();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_STREQ(pPreview->GetPageText(), "ﾍﾟｰｼﾞ 1");
    EXPECT_FALSE(Enabled(pPreview, AFX_ID_PREVIEW_PREV));
    EXPECT_TRUE(Enabled(pPreview, AFX_ID_PREVIEW_NEXT));

    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(pPreview->GetCurrentPage(), 3u);
    EXPECT_FALSE(Enabled(pPreview, AFX_ID_PREVIEW_NEXT));
    // The message gets past the disabled button, so the command itself has to stop at page 3.
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
    EXPECT_EQ(pPreview->GetCurrentPage(), 3u);

    // Two pages from the last one show the last two.
    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
    // Starting at page 3, a pair would be 3-4 with no page 4, so the first page shown moves back
    // to 2.
    EXPECT_EQ(pPreview->GetShownPages(), 2);
    EXPECT_STREQ(pPreview->GetPageText(), "ﾍﾟｰｼﾞ 2-3");
    EXPECT_EQ(pPreview->GetBar()->Button(AFX_ID_PREVIEW_NUMPAGE)->text(),
        QString::fromUtf8("1 ﾍﾟｰｼﾞ"));
    // The choice is stored in the thread, where the next preview finds it.
    EXPECT_EQ(AfxGetThread()->m_nNumPreviewPages, 2u);

    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_PREV);
    EXPECT_STREQ(pPreview->GetPageText(), "ﾍﾟｰｼﾞ 1-2");
    EXPECT_FALSE(Enabled(pPreview, AFX_ID_PREVIEW_PREV));
}

TEST_F(PreviewPagesTest, OpensWithThePageCountLastChosen)
{
    // Must be set before Open, since it decides how the preview starts.
    AfxGetThread()->m_nNumPreviewPages = 2;
    PreviewWnd* pPreview = Open();
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->GetShownPages(), 2);
    EXPECT_STREQ(pPreview->GetPageText(), "ﾍﾟｰｼﾞ 1-2");
}

}  // namespace
}  // namespace printtest
