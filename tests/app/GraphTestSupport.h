// The program started as its entry point starts it, with the graph shown:
// what the readout, the context-menu and the further views' tests share.
#ifndef KELPA_TESTS_APP_GRAPHTESTSUPPORT_H
#define KELPA_TESTS_APP_GRAPHTESTSUPPORT_H

#include <QAction>
#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QStringList>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "framework/windows/WndHandle_p.h"
#include "shell/Kelpa.h"
#include "shell/MainFrm.h"
#include "tests/support/AppTestSupport.h"
#include "view/GraphCommands.h"
#include "view/GraphReadout.h"
#include "view/KelpaGraph.h"
#include "view/KelpaView.h"

namespace apptest {

// kelpa-export's output for these arguments, its output file last, as the
// exporter makes it on its own, at no scale of a screen.
inline QByteArray Exported(QStringList arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_SCALE_FACTOR");
    process.setProcessEnvironment(environment);
    process.start(KELPA_EXPORT_PATH, arguments);
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().data();
    if (arguments.last() == "-")
        return process.readAllStandardOutput();
    QFile file(arguments.last());
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The item of command nID in an open menu, or null.
inline QAction* MenuItem(QMenu& menu, UINT nID)
{
    for (QAction* pAction : menu.actions()) {
        if (pAction->property("afxCmdId").toUInt() == nID)
            return pAction;
    }
    return nullptr;
}

// Chooses an item of an open menu with the mouse, as a user does.
inline void ClickMenuItem(QMenu& menu, QAction* pAction)
{
    QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier,
        menu.actionGeometry(pAction).center());
}

class GraphTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(StartApp(theApp, {}));
        auto* pFrame = static_cast<CFrameWnd*>(theApp.m_pMainWnd);
        m_pView = dynamic_cast<CKelpaView*>(pFrame->GetActiveView());
        ASSERT_NE(m_pView, nullptr);
        m_pWidget = afx::WidgetOf(m_pView);
        QApplication::setActiveWindow(afx::WidgetOf(pFrame));
        QCoreApplication::processEvents();
    }
    void TearDown() override { StopApp(theApp); }

    CFrameWnd* Frame() const
    {
        return static_cast<CFrameWnd*>(theApp.m_pMainWnd);
    }

    // As after a confirmed tap count: the graph, painted.
    void ShowGraph()
    {
        CKelpaGraph(*m_pView).ConfirmTapCount();
        m_pView->Invalidate();
        m_pView->UpdateWindow();
    }

    void MovePointer(int x, int y)
    {
        const QPointF at(x, y);
        QMouseEvent move(QEvent::MouseMove, at, m_pWidget->mapToGlobal(at),
            Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(m_pWidget, &move);
    }

    // The view window's readout, the hook it got as it was created.
    CGraphReadout& Readout() const
    {
        auto* pReadout = static_cast<CGraphReadout*>(
            m_pView->GetMessageHook(RUNTIME_CLASS(CGraphReadout)));
        EXPECT_NE(pReadout, nullptr);
        return *pReadout;
    }

    // What the window's picture shows besides the view's own: the options
    // that its context menu's hook keeps.
    CGraphOptions& Options() const
    {
        auto* pCommands = static_cast<CGraphCommands*>(
            m_pView->GetMessageHook(RUNTIME_CLASS(CGraphCommands)));
        EXPECT_NE(pCommands, nullptr);
        return pCommands->m_options;
    }

    // The readout's tip, whether shown or not.
    QLabel* Tip() const { return m_pWidget->findChild<QLabel*>(); }
    bool TipShown() const { return Tip() != nullptr && Tip()->isVisible(); }

    // The view's picture, painted whole.
    QImage Screen() const { return m_pWidget->grab().toImage(); }
    // What the screen holds of the view now, however it was painted.
    QImage OnScreen() const
    {
        QWidget* pWindow = m_pWidget->window();
        const QPoint at = m_pWidget->mapTo(pWindow, QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(pWindow->winId(), at.x(), at.y(), m_pWidget->width(),
                m_pWidget->height())
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    MessageBoxRecorder m_messages;
    CKelpaView* m_pView = nullptr;
    QWidget* m_pWidget = nullptr;
};

}  // namespace apptest

#endif
