// The graph is painted when its picture changes, and not because a menu or
// a dialog took the focus for a while and gave it back: the window's
// backing store still holds the picture.
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "framework/windows/Invalidation_p.h"
#include "res/resource.h"
#include "tests/app/GraphTestSupport.h"
#include "tests/support/DialogTestSupport.h"
#include "view/KelpaGraph.h"

namespace apptest {
namespace {

// Counts the focus the view loses, so that a test knows a menu or a dialog
// took it.
class FocusOutCounter : public QObject {
public:
    int m_nFocusOuts = 0;

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        m_nFocusOuts += pEvent->type() == QEvent::FocusOut ? 1 : 0;
        return false;
    }
};

class GraphRepaintTest : public GraphTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(GraphTest::SetUp());
        ShowGraph();
        m_pWidget->setFocus();
        QCoreApplication::processEvents();
        ASSERT_TRUE(m_pWidget->hasFocus());
        m_pWidget->installEventFilter(&m_focusOuts);
        m_nPaints = afx::PaintCount(m_pView);
    }
    void TearDown() override
    {
        m_pWidget->removeEventFilter(&m_focusOuts);
        GraphTest::TearDown();
    }

    int PaintsSince() const { return afx::PaintCount(m_pView) - m_nPaints; }

    int m_nPaints = 0;
    FocusOutCounter m_focusOuts;
};

TEST_F(GraphRepaintTest, OpeningAndClosingAMenuPaintsNothing)
{
    auto* pMain = qobject_cast<QMainWindow*>(afx::WidgetOf(Frame()));
    ASSERT_NE(pMain, nullptr);
    for (QAction* pTop : pMain->menuBar()->actions()) {
        const int nFocusOuts = m_focusOuts.m_nFocusOuts;
        pTop->menu()->popup(QPoint(10, 10));
        QCoreApplication::processEvents();
        EXPECT_GT(m_focusOuts.m_nFocusOuts, nFocusOuts)
            << "the menu took no focus";
        pTop->menu()->hide();
        QCoreApplication::processEvents();
        m_pView->UpdateWindow();
        EXPECT_TRUE(m_pWidget->hasFocus());
        EXPECT_EQ(PaintsSince(), 0) << pTop->text().toStdString();
    }
}

TEST_F(GraphRepaintTest, ACancelledDialogPaintsNothing)
{
    const int nFocusOuts = m_focusOuts.m_nFocusOuts;
    const kelpa_test::ModalRun run = kelpa_test::DriveModal(
        [] {
            theApp.m_pMainWnd->SendMessage(WM_COMMAND, ID_SCALE);
            return INT_PTR(0);
        },
        [&](QDialog& dialog) {
            // As the window system makes a new dialog the active window,
            // which the offscreen platform leaves to the program.
            QApplication::setActiveWindow(&dialog);
            QCoreApplication::processEvents();
            dialog.reject();
        });
    ASSERT_TRUE(run.bDriven);
    EXPECT_GT(m_focusOuts.m_nFocusOuts, nFocusOuts)
        << "the dialog took no focus";
    QApplication::setActiveWindow(afx::WidgetOf(Frame()));
    QCoreApplication::processEvents();
    m_pView->UpdateWindow();
    EXPECT_EQ(PaintsSince(), 0);
}

TEST_F(GraphRepaintTest, AConfirmedDialogPaintsOnce)
{
    const kelpa_test::ModalRun run = kelpa_test::DriveModal(
        [] {
            theApp.m_pMainWnd->SendMessage(WM_COMMAND, ID_TAPN);
            return INT_PTR(0);
        },
        [](QDialog& dialog) {
            QApplication::setActiveWindow(&dialog);
            kelpa_test::TypeInto(kelpa_test::Edit(dialog, IDC_TAPN), "20");
            kelpa_test::Button(dialog, IDOK)->click();
        });
    ASSERT_TRUE(run.bDriven);
    QApplication::setActiveWindow(afx::WidgetOf(Frame()));
    QCoreApplication::processEvents();
    m_pView->UpdateWindow();
    EXPECT_EQ(CKelpaGraph(*m_pView).GetTapCount(), 20);
    EXPECT_EQ(PaintsSince(), 1);
}

}  // namespace
}  // namespace apptest
