// The status bar: its panes, its toggling, the lock indicators and the
// frame's failure when the bar cannot be made.
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QStatusBar>

#include <algorithm>
#include <string>

#include "framework/core/Diagnostics.h"
#include "framework/windows/CreateContext.h"
#include "framework/windows/KeyState_p.h"
#include "framework/windows/StatusBarHook_p.h"
#include "framework/windows/WndHandle_p.h"
#include "tests/support/TestResource.h"
#include "tests/windows/WindowsTestSupport.h"

namespace wintest {
namespace {

class StatusBarFixture : public FrameFixture {
protected:
    void TearDown() override
    {
        afx::SetKeyLockHook(nullptr);
        FrameFixture::TearDown();
    }

    CStatusBar& Bar() { return m_pFrame->m_wndStatusBar; }
    QWidget* BarWidget() { return afx::WidgetOf(&Bar()); }
    QWidget* ViewWidget() { return afx::WidgetOf(m_pView); }

    void Layout() { m_pWidget->centralWidget()->layout()->activate(); }

    // What the frame sees of the keyboard after a key is let go.
    void ReleaseKey()
    {
        QKeyEvent event(QEvent::KeyRelease, Qt::Key_CapsLock, Qt::NoModifier);
        QApplication::sendEvent(ViewWidget(), &event);
    }
};

using StatusBarTest = StatusBarFixture;

TEST_F(StatusBarTest, HasTheFivePanesOfTheIndicatorTable)
{
    ASSERT_EQ(Bar().GetCount(), 5);
    const char* const texts[5] = {"待機中", "カナ", "CAP", "NUM", "SCRL"};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(Bar().GetItemID(i), kIndicators[i]);
        EXPECT_EQ(Bar().GetPaneText(i), CString(texts[i])) << i;
        EXPECT_EQ(Bar().CommandToIndex(kIndicators[i]), i);
    }
    EXPECT_EQ(Bar().CommandToIndex(ID_INDICATOR_EXT), -1);
    EXPECT_EQ(m_pFrame->GetControlBar(AFX_IDW_STATUS_BAR), &Bar());
    EXPECT_EQ(m_pFrame->GetDlgItem(AFX_IDW_STATUS_BAR), &Bar());
    EXPECT_EQ(Bar().GetParentFrame(), m_pFrame);
}

TEST_F(StatusBarTest, SitsAtTheBottomWithTheMessagePaneStretchedLeft)
{
    Layout();
    QWidget* pClient = m_pWidget->centralWidget();
    const QRect bar = BarWidget()->geometry();
    EXPECT_TRUE(BarWidget()->isVisible());
    EXPECT_EQ(bar.bottom(), pClient->rect().bottom());
    EXPECT_LE(ViewWidget()->geometry().bottom(), bar.top());
    EXPECT_GT(ViewWidget()->height(), 0);

    // Left to right in table order; the message pane is the widest.
    std::vector<QLabel*> panes;
    for (QLabel* pLabel : BarWidget()->findChildren<QLabel*>())
        panes.push_back(pLabel);
    ASSERT_EQ(panes.size(), 5u);
    std::sort(panes.begin(), panes.end(),
        [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
    const char* const texts[5] = {"待機中", "カナ", "CAP", "NUM", "SCRL"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(panes[static_cast<std::size_t>(i)]->text(),
            QString::fromUtf8(texts[i]));
    for (int i = 1; i < 5; ++i)
        EXPECT_GT(
            panes[0]->width(), panes[static_cast<std::size_t>(i)]->width());
}

TEST_F(StatusBarTest, StatusBarCommandHidesAndShowsTheBar)
{
    Layout();
    const int nViewHeight = ViewWidget()->height();
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    Layout();
    EXPECT_FALSE(Bar().GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(BarWidget()->isVisible());
    // The view takes the room the bar gave up.
    EXPECT_GT(ViewWidget()->height(), nViewHeight);

    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    Layout();
    EXPECT_TRUE(Bar().GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(BarWidget()->isVisible());
    EXPECT_EQ(ViewWidget()->height(), nViewHeight);
}

TEST_F(StatusBarTest, MessageTextGoesToTheMessagePane)
{
    m_pFrame->SetMessageText("working");
    EXPECT_EQ(Bar().GetPaneText(0), CString("working"));
    m_pFrame->SetMessageText(ID_FILE_PRINT);
    EXPECT_EQ(Bar().GetPaneText(0), CString("文書を印刷"));
    m_pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(Bar().GetPaneText(0), CString("待機中"));
    // The indicators keep their texts.
    EXPECT_EQ(Bar().GetPaneText(2), CString("CAP"));
}

afx::LockState CapsAndNumOn(UINT nVirtKey)
{
    return nVirtKey == VK_CAPITAL || nVirtKey == VK_NUMLOCK
        ? afx::LockState::On
        : afx::LockState::Off;
}

afx::LockState AllOff(UINT)
{
    return afx::LockState::Off;
}

afx::LockState AllUnknown(UINT)
{
    return afx::LockState::Unknown;
}

TEST_F(StatusBarTest, IndicatorsAreLitOnlyWhileTheirLockIsOn)
{
    afx::SetKeyLockHook(&AllUnknown);
    ReleaseKey();
    for (int i = 1; i < 5; ++i)
        EXPECT_FALSE(Bar().IsPaneEnabled(i)) << i;

    afx::SetKeyLockHook(&CapsAndNumOn);
    ReleaseKey();
    EXPECT_FALSE(Bar().IsPaneEnabled(1));  // kana
    EXPECT_TRUE(Bar().IsPaneEnabled(2));   // caps
    EXPECT_TRUE(Bar().IsPaneEnabled(3));   // num
    EXPECT_FALSE(Bar().IsPaneEnabled(4));  // scroll
    // Dimmed or lit, an indicator keeps its text.
    EXPECT_EQ(Bar().GetPaneText(1), CString("カナ"));

    afx::SetKeyLockHook(&AllOff);
    ReleaseKey();
    for (int i = 1; i < 5; ++i)
        EXPECT_FALSE(Bar().IsPaneEnabled(i)) << i;
}

TEST_F(StatusBarTest, IndicatorWithoutAStringIsRefused)
{
    const UINT ids[3] = {ID_SEPARATOR, ID_INDICATOR_CAPS, kIdNobody};
    EXPECT_FALSE(Bar().SetIndicators(ids, 3));
    // The panes stay as they were.
    EXPECT_EQ(Bar().GetCount(), 5);
    EXPECT_EQ(Bar().GetPaneText(4), CString("SCRL"));
}

TEST(StatusBarWithoutWindowTest, SetIndicatorsFailsBeforeCreate)
{
    CStatusBar bar;
    EXPECT_FALSE(bar.SetIndicators(kIndicators, 5));
    EXPECT_EQ(bar.GetCount(), 0);
}

// The frame's creation fails when its status bar cannot be made: one trace
// line, no window, no frame, no view.
std::vector<int>& Steps()
{
    static std::vector<int> steps;
    return steps;
}

int& FailingStep()
{
    static int nStep = 0;
    return nStep;
}

BOOL RecordingHook(int nStep)
{
    Steps().push_back(nStep);
    return nStep != FailingStep();
}

std::string& Trace()
{
    static std::string text;
    return text;
}

void TraceHook(LPCTSTR lpszText)
{
    Trace() += lpszText;
}

struct FailureCase {
    int nFailingStep;
    std::vector<int> stepsTaken;
};

class StatusBarFailureTest : public ::testing::TestWithParam<FailureCase> {
protected:
    void SetUp() override
    {
        Steps().clear();
        Trace().clear();
        FailingStep() = GetParam().nFailingStep;
        m_pfnPreviousHook = afx::SetStatusBarHook(&RecordingHook);
        m_pfnPreviousTrace = AfxSetTraceHook(&TraceHook);
        m_bTraceWasOn = AfxIsTraceEnabled();
        AfxEnableTrace(TRUE);
    }
    void TearDown() override
    {
        afx::SetStatusBarHook(m_pfnPreviousHook);
        AfxSetTraceHook(m_pfnPreviousTrace);
        AfxEnableTrace(m_bTraceWasOn);
    }

    afx::StatusBarHook m_pfnPreviousHook = nullptr;
    AFX_TRACE_HOOK m_pfnPreviousTrace = nullptr;
    BOOL m_bTraceWasOn = FALSE;
};

std::size_t Occurrences(const std::string& text, const std::string& what)
{
    std::size_t nCount = 0;
    for (std::size_t nPos = text.find(what); nPos != std::string::npos;
         nPos = text.find(what, nPos + what.size()))
        ++nCount;
    return nCount;
}

TEST_P(StatusBarFailureTest, FrameIsNotCreatedAndNothingRemains)
{
    const int nTopLevelBefore = LiveTopLevelWidgets();
    CLoggingDoc doc;
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CLoggingView);
    context.m_pCurrentDoc = AsDocument(&doc);
    auto* pFrame = new CLoggingFrame;
    EXPECT_FALSE(pFrame->LoadFrame(IDR_MAINFRAME,
        WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context));
    // The frame deleted itself with its window.
    EXPECT_EQ(CLoggingFrame::s_nAlive, 0);
    EXPECT_EQ(CLoggingView::s_nAlive, 0);
    EXPECT_EQ(doc.GetViewCount(), 0);
    EXPECT_EQ(Steps(), GetParam().stepsTaken);
    EXPECT_EQ(Occurrences(Trace(), "Failed to create status bar\n"), 1u);
    FlushDeferredDeletes();
    EXPECT_EQ(LiveTopLevelWidgets(), nTopLevelBefore);
}

INSTANTIATE_TEST_SUITE_P(StatusBar, StatusBarFailureTest,
    ::testing::Values(
        FailureCase{afx::kStatusBarCreate, {afx::kStatusBarCreate}},
        FailureCase{afx::kStatusBarSetIndicators,
            {afx::kStatusBarCreate, afx::kStatusBarSetIndicators}}));

}  // namespace
}  // namespace wintest
