// The frame as the document template makes it: window, title, menu bar,
// icon, view, and its end.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTimer>

#include "framework/windows/MessageBox.h"

#include "framework/windows/WndHandle_p.h"
#include "tests/support/TestResource.h"
#include "tests/windows/WindowsTestSupport.h"

namespace wintest {
namespace {

struct MenuItem {
    const char* pszText;  // null for a separator
    UINT nID;
};

struct Popup {
    const char* pszTitle;
    std::vector<MenuItem> items;
};

const std::vector<Popup> kMenu = {
    {"試験(&T)",
        {{"ビューへ(&V)", ID_TEST_VIEW}, {"文書へ(&D)", ID_TEST_DOCUMENT}}},
    {"未処理(&U)", {{"誰も処理しない(&N)", ID_TEST_NOBODY}}},
    {"ファイル(&F)",
        {{"印刷(&P)...\tCtrl+P", ID_FILE_PRINT},
            {"印刷プレビュー(&V)", ID_FILE_PRINT_PREVIEW},
            {"プリンタの設定(&R)...", ID_FILE_PRINT_SETUP}, {nullptr, 0},
            {"終了(&X)", ID_APP_EXIT}}},
    {"表示(&V)",
        {{"ツール バー(&T)", ID_VIEW_TOOLBAR},
            {"ステータス バー(&S)", ID_VIEW_STATUS_BAR}}},
    {"ヘルプ(&H)", {{"バージョン情報(&A)...", ID_APP_ABOUT}}},
};

using FrameTest = FrameFixture;

TEST_F(FrameTest, IsShownWithTheDocumentTitleFirst)
{
    EXPECT_TRUE(m_pFrame->IsWindowVisible());
    EXPECT_TRUE(m_pWidget->isVisible());
    EXPECT_EQ(m_pWidget->windowTitle(), QString("Test - Sample"));
    CString title;
    m_pFrame->GetWindowText(title);
    EXPECT_EQ(title, CString("Test - Sample"));
    EXPECT_EQ(m_pFrame->GetTitle(), CString("Sample"));
    EXPECT_EQ(m_pView->m_nInitialUpdates, 1);
}

TEST_F(FrameTest, TitleFollowsTheDocument)
{
    m_pDoc->SetTitle("無題");
    m_pFrame->OnUpdateFrameTitle(TRUE);
    EXPECT_EQ(m_pWidget->windowTitle(), QString("無題 - Sample"));
    m_pFrame->OnUpdateFrameTitle(FALSE);
    EXPECT_EQ(m_pWidget->windowTitle(), QString("Sample"));
}

TEST_F(FrameTest, MenuBarHasThePopupsAndItemsOfTheResource)
{
    const QList<QAction*> popups = m_pWidget->menuBar()->actions();
    ASSERT_EQ(popups.size(), static_cast<qsizetype>(kMenu.size()));
    for (std::size_t i = 0; i < kMenu.size(); ++i) {
        SCOPED_TRACE(kMenu[i].pszTitle);
        QAction* pPopupAction = popups[static_cast<qsizetype>(i)];
        EXPECT_EQ(pPopupAction->text(), QString::fromUtf8(kMenu[i].pszTitle));
        QMenu* pMenu = pPopupAction->menu();
        ASSERT_NE(pMenu, nullptr);
        const QList<QAction*> items = pMenu->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(kMenu[i].items.size()));
        for (std::size_t j = 0; j < kMenu[i].items.size(); ++j) {
            const MenuItem& expected = kMenu[i].items[j];
            QAction* pItem = items[static_cast<qsizetype>(j)];
            if (expected.pszText == nullptr) {
                EXPECT_TRUE(pItem->isSeparator()) << j;
                continue;
            }
            EXPECT_EQ(pItem->text(), QString::fromUtf8(expected.pszText));
            EXPECT_EQ(pItem->property("afxCmdId").toUInt(), expected.nID);
            // Keys come from the accelerator table only.
            EXPECT_TRUE(pItem->shortcut().isEmpty()) << expected.pszText;
        }
    }
}

TEST_F(FrameTest, MenuItemsSendTheirCommandsThroughTheRouting)
{
    for (const Popup& popup : kMenu) {
        for (QAction* pItem : m_pWidget->menuBar()->actions()) {
            if (pItem->text() != QString::fromUtf8(popup.pszTitle))
                continue;
            for (QAction* pAction : pItem->menu()->actions()) {
                const UINT nID = pAction->property("afxCmdId").toUInt();
                // Exit and the bar toggles act on the frame; they have tests
                // of their own.
                if (nID == 0 || nID == ID_APP_EXIT || nID == ID_VIEW_STATUS_BAR)
                    continue;
                ClearLogs();
                pAction->trigger();
                // Without a tool bar its item is disabled, so its command
                // is not carried out.
                const std::vector<UINT> expected = nID == ID_VIEW_TOOLBAR
                    ? std::vector<UINT>{}
                    : std::vector<UINT>{nID};
                EXPECT_EQ(SentLog(), expected) << pAction->text().toStdString();
            }
        }
    }
    // The handlers of the test classes: the view's, the document's and the
    // application's; the unbound ones reached nobody.
    ClearLogs();
    m_pFrame->SendMessage(WM_COMMAND, ID_TEST_VIEW);
    m_pFrame->SendMessage(WM_COMMAND, ID_TEST_DOCUMENT);
    m_pFrame->SendMessage(WM_COMMAND, ID_APP_ABOUT);
    m_pFrame->SendMessage(WM_COMMAND, ID_TEST_NOBODY);
    const std::vector<Handled> expected = {{"view", ID_TEST_VIEW},
        {"doc", ID_TEST_DOCUMENT}, {"app", ID_APP_ABOUT}};
    EXPECT_EQ(HandledLog(), expected);
}

TEST_F(FrameTest, HasTheIconOfTheResource)
{
    const QIcon icon = m_pWidget->windowIcon();
    ASSERT_FALSE(icon.isNull());
    const QList<QSize> sizes = icon.availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
}

TEST_F(FrameTest, ViewIsTheClientAreaAndConnectedToTheDocument)
{
    EXPECT_EQ(m_pFrame->GetDlgItem(AFX_IDW_PANE_FIRST), m_pView);
    EXPECT_EQ(m_pView->GetParent(), m_pFrame);
    EXPECT_EQ(m_pView->GetParentFrame(), m_pFrame);
    EXPECT_EQ(m_pView->GetDocument(), AsDocument(m_pDoc.get()));
    EXPECT_EQ(m_pFrame->GetActiveDocument(), AsDocument(m_pDoc.get()));
    EXPECT_EQ(m_pDoc->GetViewCount(), 1);
    QWidget* pViewWidget = afx::WidgetOf(m_pView);
    ASSERT_NE(pViewWidget, nullptr);
    EXPECT_TRUE(pViewWidget->isVisible());
    EXPECT_TRUE(m_pWidget->centralWidget()->isAncestorOf(pViewWidget));
}

// However the frame goes, its window, its view and its object go with it,
// and the main window's end ends the message loop.
enum class CloseBy { CloseBox, CloseMessage, DestroyWindow };

class FrameCloseTest : public FrameFixture,
                       public ::testing::WithParamInterface<CloseBy> { };

TEST_P(FrameCloseTest, DestroysFrameViewAndWindow)
{
    const int nTopLevelBefore = LiveTopLevelWidgets();
    ASSERT_EQ(CLoggingFrame::s_nAlive, 1);
    ASSERT_EQ(CLoggingView::s_nAlive, 1);
    switch (GetParam()) {
    case CloseBy::CloseBox:
        m_pWidget->close();
        break;
    case CloseBy::CloseMessage:
        m_pFrame->SendMessage(WM_CLOSE);
        break;
    case CloseBy::DestroyWindow:
        m_pFrame->DestroyWindow();
        break;
    }
    EXPECT_EQ(CLoggingFrame::s_nAlive, 0);
    EXPECT_EQ(CLoggingView::s_nAlive, 0);
    EXPECT_EQ(TestApp().m_pMainWnd, nullptr);
    FlushDeferredDeletes();
    EXPECT_EQ(LiveTopLevelWidgets(), nTopLevelBefore - 1);
    m_pFrame = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Frame, FrameCloseTest,
    ::testing::Values(
        CloseBy::CloseBox, CloseBy::CloseMessage, CloseBy::DestroyWindow));

TEST_F(FrameTest, ExitItemClosesTheMainWindowAndEndsTheMessageLoop)
{
    QAction* pExit = nullptr;
    for (QAction* pTop : m_pWidget->menuBar()->actions()) {
        for (QAction* pItem : pTop->menu()->actions()) {
            if (pItem->property("afxCmdId").toUInt() == ID_APP_EXIT)
                pExit = pItem;
        }
    }
    ASSERT_NE(pExit, nullptr);
    QTimer::singleShot(0, pExit, &QAction::trigger);
    // Only a loop that never ends would reach this; it fails the test
    // rather than hanging it.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(
        &guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_EQ(CLoggingFrame::s_nAlive, 0);
    EXPECT_EQ(TestApp().m_pMainWnd, nullptr);
    m_pFrame = nullptr;
}

// Closing the window must not lose unsaved changes without asking: the
// document decides (CDocument asks the user about a modified document).
TEST_F(FrameTest, CloseAsksTheDocumentWhichCanKeepTheWindowOpen)
{
    m_pDoc->m_bSaveModified = FALSE;
    m_pFrame->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_pDoc->m_nSaveModifiedCalls, 1);
    EXPECT_EQ(CLoggingFrame::s_nAlive, 1);
    EXPECT_TRUE(m_pWidget->isVisible());

    m_pDoc->m_bSaveModified = TRUE;
    m_pWidget->close();
    EXPECT_EQ(m_pDoc->m_nSaveModifiedCalls, 2);
    EXPECT_EQ(CLoggingFrame::s_nAlive, 0);
    m_pFrame = nullptr;
}

TEST(FrameWithoutViewTest, RoutesToFrameAndApplication)
{
    ClearLogs();
    auto* pFrame = new CLoggingFrame;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME));
    EXPECT_EQ(pFrame->GetActiveView(), nullptr);
    pFrame->SendMessage(WM_COMMAND, kIdFrameApp);
    pFrame->SendMessage(WM_COMMAND, kIdAppOnly);
    pFrame->SendMessage(WM_COMMAND, kIdViewOnly);
    const std::vector<Handled> expected
        = {{"frame", kIdFrameApp}, {"app", kIdAppOnly}};
    EXPECT_EQ(HandledLog(), expected);
    pFrame->DestroyWindow();
    EXPECT_EQ(CLoggingFrame::s_nAlive, 0);
    FlushDeferredDeletes();
}

}  // namespace
}  // namespace wintest
