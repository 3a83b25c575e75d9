// The tap count at a keystroke: Up and Down with the graph focused, and the
// wheel over the plot, step it by one within 1 to 100 as the tap count
// dialog sets it, and the status bar says the new count.
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <string>
#include <vector>

#include "framework/windows/StatusBar.h"
#include "tests/app/GraphTestSupport.h"
#include "view/KelpaGraph.h"

namespace apptest {
namespace {

// Counts what the graph tells its followers.
class CCountingFollower : public CGraphFollower {
public:
    void OnGraphChanged(CKelpaGraph graph) override
    {
        taps.push_back(graph.GetTapCount());
    }
    std::vector<int> taps;
};

class TapCountStepTest : public GraphTest {
protected:
    void Key(int nKey)
    {
        QTest::keyClick(m_pWidget, static_cast<Qt::Key>(nKey));
    }
    // Turns the wheel by nDelta eighths of a degree with the pointer at
    // (x, y) of the view; whether the view took the turn.
    bool Wheel(int x, int y, int nDelta)
    {
        const QPointF at(x, y);
        QWheelEvent wheel(at, m_pWidget->mapToGlobal(at), QPoint(),
            QPoint(0, nDelta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
            false);
        QApplication::sendEvent(m_pWidget, &wheel);
        return wheel.isAccepted();
    }
    CString StatusText() const
    {
        auto* pBar = dynamic_cast<CStatusBar*>(
            Frame()->GetControlBar(AFX_IDW_STATUS_BAR));
        EXPECT_NE(pBar, nullptr);
        return pBar != nullptr ? pBar->GetPaneText(0) : CString();
    }
};

TEST_F(TapCountStepTest, UpAndDownStepTheCountAndTheStatusBarSaysIt)
{
    ShowGraph();
    m_pWidget->setFocus();
    CCountingFollower follower;
    ASSERT_TRUE(CKelpaGraph(*m_pView).AddFollower(&follower));
    Key(Qt::Key_Up);
    EXPECT_EQ(CKelpaGraph(*m_pView).GetTapCount(), 11);
    EXPECT_EQ(StatusText(), "ﾀｯﾌﾟ数 11 (↑↓ かﾎｲｰﾙで 1 ずつ変更)");
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(CKelpaGraph(*m_pView).GetTapCount(), 9);
    EXPECT_EQ(follower.taps, (std::vector<int>{11, 10, 9}));
    CKelpaGraph(*m_pView).RemoveFollower(&follower);

    // Held at the ends, which the status bar says; nothing changes there.
    struct Case {
        int nFrom;
        int nKey;
        const char* pszStatus;
    };
    for (const Case& c :
        {Case{100, Qt::Key_Up, "ﾀｯﾌﾟ数 100 (これ以上は増やせません)"},
            Case{1, Qt::Key_Down, "ﾀｯﾌﾟ数 1 (これ以上は減らせません)"},
            Case{99, Qt::Key_Up, "ﾀｯﾌﾟ数 100 (これ以上は増やせません)"}}) {
        CKelpaGraph(*m_pView).ConfirmTapCount(c.nFrom);
        Key(c.nKey);
        EXPECT_EQ(
            CKelpaGraph(*m_pView).GetTapCount(), c.nFrom == 99 ? 100 : c.nFrom)
            << c.nFrom;
        EXPECT_EQ(StatusText(), c.pszStatus) << c.nFrom;
    }
}

// What the window shows after a step is what the exporter draws for the
// new count, pixel for pixel.
TEST_F(TapCountStepTest, TheWindowShowsTheSteppedCountAsTheExporterDrawsIt)
{
    ShowGraph();
    m_pWidget->setFocus();
    for (int i = 0; i < 3; i++)
        Key(Qt::Key_Up);
    m_pView->UpdateWindow();
    const QImage shown = Screen();

    QTemporaryDir folder;
    const QString strPng = folder.filePath("13.png");
    QProcess exporter;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("QT_SCALE_FACTOR");
    exporter.setProcessEnvironment(environment);
    exporter.start(KELPA_EXPORT_PATH, {"--taps", "13", strPng});
    ASSERT_TRUE(exporter.waitForFinished(60000));
    ASSERT_EQ(exporter.exitCode(), 0);
    QImage exported;
    ASSERT_TRUE(exported.load(strPng));
    EXPECT_EQ(shown.copy(QRect(QPoint(0, 0), exported.size()))
                  .convertToFormat(QImage::Format_RGB32),
        exported.convertToFormat(QImage::Format_RGB32));
}

// The wheel over the plot steps once a notch, adding up small turns;
// elsewhere on the view it is left alone, as are the keys and the wheel
// while the introductory text shows.
TEST_F(TapCountStepTest, TheWheelStepsOverThePlotOnly)
{
    m_pWidget->setFocus();
    Key(Qt::Key_Up);
    EXPECT_FALSE(Wheel(200, 150, 120));
    EXPECT_EQ(CKelpaGraph(*m_pView).GetTapCount(), 10);
    EXPECT_EQ(CKelpaGraph(*m_pView).IsReady(), 0);

    ShowGraph();
    EXPECT_TRUE(Wheel(200, 150, 120));
    EXPECT_EQ(CKelpaGraph(*m_pView).GetTapCount(), 11);
    EXPECT_TRUE(Wheel(200, 150, 60));
    EXPECT_EQ(CKelpaGraph(*m_pView).GetTapCount(), 11);
    EXPECT_TRUE(Wheel(200, 150, 60));
    EXPECT_EQ(CKelpaGraph(*m_pView).GetTapCount(), 12);
    EXPECT_TRUE(Wheel(200, 150, -360));
    EXPECT_EQ(CKelpaGraph(*m_pView).GetTapCount(), 9);
    EXPECT_FALSE(Wheel(30, 20, 120));  // the gain scale's label
    EXPECT_FALSE(Wheel(470, 150, 120));
    EXPECT_EQ(CKelpaGraph(*m_pView).GetTapCount(), 9);
}

// The readout's tip follows a step with the values of the new count.
TEST_F(TapCountStepTest, TheReadoutTellsTheNewCountsValues)
{
    ShowGraph();
    m_pWidget->setFocus();
    MovePointer(300, 150);
    ASSERT_TRUE(TipShown());
    const int nPoint = Readout().GetReadoutPoint();
    const QString strBefore = Tip()->text();
    Key(Qt::Key_Up);
    m_pView->UpdateWindow();
    EXPECT_TRUE(TipShown());
    EXPECT_NE(Tip()->text(), strBefore);
    EXPECT_EQ(
        Tip()->text().toStdString(), Readout().GetReadoutText(nPoint).Str());
}

}  // namespace
}  // namespace apptest
