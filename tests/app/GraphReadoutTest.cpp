// The readout in the running program: the tip beside the pointer, the marker
// on the screen's picture alone, the keys, and where nothing shows.
#include <QAccessible>
#include <QPainter>
#include <QRegion>
#include <QTest>
#include <vector>

#include "analysis/MovingAverageFilter.h"
#include "framework/core/CmdTarget.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/PainterSurface_p.h"
#include "framework/resources/StringTable.h"
#include "res/KelpaExtra.h"
#include "res/resource.h"
#include "tests/app/GraphTestSupport.h"
#include "tests/support/DialogTestSupport.h"
#include "tests/support/PaintedRegions.h"
#include "view/KelpaGraph.h"
#include "view/WindowPicture.h"

namespace apptest {
namespace {

// The picture OnDraw makes on an image, as printing and the exports draw it.
QImage DrawnPicture(CKelpaView& view)
{
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    afx::PainterSurface surface(painter);
    CDC dc(&surface);
    view.OnDraw(&dc);
    return image;
}

bool IsBlack(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y) == QColor(Qt::black);
}

class GraphReadoutTest : public GraphTest { };

TEST_F(GraphReadoutTest, TipBesideThePointerShowsThePointsValues)
{
    ShowGraph();
    MovePointer(190, 120);
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(Readout().GetReadoutPoint(), 45);
    EXPECT_EQ(Tip()->text().toStdString(), Readout().GetReadoutText(45).Str());
    EXPECT_EQ(Tip()->pos(), m_pWidget->mapToGlobal(QPoint(190 + 12, 120 + 20)));
    // Lines of their own, each with its unit; the filter's cutoff last.
    EXPECT_EQ(Tip()->text().count('\n'), 5);
    EXPECT_TRUE(Tip()->text().contains(" Hz\n"));
    EXPECT_TRUE(Tip()->text().contains(" dB\n"));
    EXPECT_TRUE(Tip()->text().contains(" rad\n"));
    EXPECT_TRUE(Tip()->text().contains(" ms)\n"));
    EXPECT_TRUE(Tip()->text().section('\n', -1).startsWith("遮断周波数"));

    MovePointer(300, 200);
    EXPECT_EQ(Readout().GetReadoutPoint(), 100);
    EXPECT_EQ(Tip()->text().toStdString(), Readout().GetReadoutText(100).Str());

    // Leaving the plot area, or the view, hides it.
    MovePointer(480, 200);
    EXPECT_FALSE(TipShown());
    MovePointer(300, 200);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(m_pWidget, &leave);
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(Readout().GetReadoutPoint(), -1);
}

TEST_F(GraphReadoutTest, NothingOverTheIntroductoryText)
{
    for (const QPoint& at : {QPoint(60, 55), QPoint(200, 150)}) {
        MovePointer(at.x(), at.y());
        EXPECT_FALSE(TipShown());
        EXPECT_EQ(Readout().GetReadoutPoint(), -1);
    }
    QTest::keyClick(m_pWidget, Qt::Key_Right);
    EXPECT_EQ(Readout().GetReadoutPoint(), -1);
}

TEST_F(GraphReadoutTest, MarkerIsOnTheScreenOnlyNeverInWhatOnDrawDraws)
{
    ShowGraph();
    const QImage before = DrawnPicture(*m_pView);
    MovePointer(190, 120);
    m_pView->UpdateWindow();
    // Squares of 7 pixels around point 45 on both curves.
    const int x = 100 + 90;
    const int yGain = 60 + 40
        - static_cast<int>(200.0 / CKelpaGraph(*m_pView).GetAmpRange()
            * CKelpaGraph(*m_pView).GetGain()[45]);
    const int yPhase = 60 + 140
        - static_cast<int>(25.5 * CKelpaGraph(*m_pView).GetPhase()[45]);
    const QImage screen = Screen();
    for (const int y : {yGain, yPhase}) {
        EXPECT_TRUE(IsBlack(screen, x - 3, y - 3)) << y;
        EXPECT_TRUE(IsBlack(screen, x + 3, y + 3)) << y;
        EXPECT_TRUE(IsBlack(screen, x - 3, y + 1)) << y;
    }
    // What printing, the preview and the exports draw stays as it was.
    EXPECT_EQ(DrawnPicture(*m_pView), before);

    // Gone from the screen with the readout.
    QTest::keyClick(m_pWidget, Qt::Key_Escape);
    m_pView->UpdateWindow();
    EXPECT_FALSE(IsBlack(Screen(), x - 3, yGain - 3));
}

// The squares of point k's marker on both curves, their edges included.
QRegion MarkerSquares(CKelpaView& view, int k)
{
    const int x = 100 + 2 * k;
    const int yGain = 60 + 40
        - static_cast<int>(200.0 / CKelpaGraph(view).GetAmpRange()
            * CKelpaGraph(view).GetGain()[k]);
    const int yPhase
        = 60 + 140 - static_cast<int>(25.5 * CKelpaGraph(view).GetPhase()[k]);
    return QRegion(x - 3, yGain - 3, 7, 7) | QRegion(x - 3, yPhase - 3, 7, 7);
}

// A step of the readout repaints the marker's squares where it was and where
// it goes, and nothing else of the graph; the screen then holds what a paint
// of the whole window gives.
TEST_F(GraphReadoutTest, AStepRepaintsTheMarkersSquaresAlone)
{
    ShowGraph();
    MovePointer(190, 120);
    m_pView->UpdateWindow();
    ASSERT_EQ(Readout().GetReadoutPoint(), 45);
    const kelpa_test::PaintedRegions painted(m_pWidget);
    MovePointer(300, 200);
    m_pView->UpdateWindow();
    ASSERT_EQ(Readout().GetReadoutPoint(), 100);
    QTest::keyClick(m_pWidget, Qt::Key_Right);
    m_pView->UpdateWindow();
    QTest::keyClick(m_pWidget, Qt::Key_Escape);
    m_pView->UpdateWindow();
    EXPECT_EQ(painted.Regions(),
        (std::vector<QRegion>{
            MarkerSquares(*m_pView, 45) | MarkerSquares(*m_pView, 100),
            MarkerSquares(*m_pView, 100) | MarkerSquares(*m_pView, 101),
            MarkerSquares(*m_pView, 101)}));
    EXPECT_EQ(OnScreen(), Screen().convertToFormat(QImage::Format_RGB32));
}

// With the true phase drawn, the marker stands on the true phase's curve.
// At point 30 of 10 taps it is -2.36 rad, where the folded one is +0.78.
TEST_F(GraphReadoutTest, MarkerFollowsThePhaseThatIsDrawn)
{
    Options().m_bTruePhase = TRUE;
    ShowGraph();
    MovePointer(100 + 60, 120);
    m_pView->UpdateWindow();
    ASSERT_EQ(Readout().GetReadoutPoint(), 30);
    const int x = 100 + 60;
    const double truePhase
        = GetShownPhase(CKelpaGraph(*m_pView), Options(), 30);
    EXPECT_NEAR(truePhase, -2.36, 0.01);
    EXPECT_NEAR(CKelpaGraph(*m_pView).GetPhase()[30], 0.78, 0.01);
    const int yTrue = 60 + 140 - static_cast<int>(25.5 * truePhase);
    const int yFolded = 60 + 140
        - static_cast<int>(25.5 * CKelpaGraph(*m_pView).GetPhase()[30]);
    const QImage screen = Screen();
    EXPECT_TRUE(IsBlack(screen, x - 3, yTrue - 3));
    EXPECT_TRUE(IsBlack(screen, x + 3, yTrue + 3));
    EXPECT_FALSE(IsBlack(screen, x - 3, yFolded - 3));
    EXPECT_FALSE(IsBlack(screen, x + 3, yFolded + 3));
}

TEST_F(GraphReadoutTest, KeysMoveTheReadoutAndEscHidesIt)
{
    ShowGraph();
    CKelpaGraph(*m_pView).SetScale(
        CKelpaGraph(*m_pView).GetAmpRange(), 11025.0);  // points 0 to 89 drawn
    m_pView->Invalidate();
    QTest::keyClick(m_pWidget, Qt::Key_Right);
    EXPECT_EQ(Readout().GetReadoutPoint(), 0);
    EXPECT_TRUE(TipShown());
    QTest::keyClick(m_pWidget, Qt::Key_Right);
    EXPECT_EQ(Readout().GetReadoutPoint(), 1);
    QTest::keyClick(m_pWidget, Qt::Key_End);
    EXPECT_EQ(Readout().GetReadoutPoint(), 89);
    QTest::keyClick(m_pWidget, Qt::Key_Right);
    EXPECT_EQ(Readout().GetReadoutPoint(), 89);
    QTest::keyClick(m_pWidget, Qt::Key_Left);
    EXPECT_EQ(Readout().GetReadoutPoint(), 88);
    QTest::keyClick(m_pWidget, Qt::Key_Home);
    EXPECT_EQ(Readout().GetReadoutPoint(), 0);
    QTest::keyClick(m_pWidget, Qt::Key_Escape);
    EXPECT_EQ(Readout().GetReadoutPoint(), -1);
    EXPECT_FALSE(TipShown());

    // With nothing drawn the keys find no point.
    CKelpaGraph(*m_pView).SetScale(CKelpaGraph(*m_pView).GetAmpRange(), 0.0);
    m_pView->Invalidate();
    QTest::keyClick(m_pWidget, Qt::Key_Right);
    EXPECT_EQ(Readout().GetReadoutPoint(), -1);
}

// A screen reader is told what the graph is, what it shows now and which
// point the keys chose.
TEST_F(GraphReadoutTest, AScreenReaderIsToldTheGraphAndThePointShown)
{
    QAccessibleInterface* pAccessible
        = QAccessible::queryAccessibleInterface(m_pWidget);
    ASSERT_NE(pAccessible, nullptr);
    EXPECT_EQ(pAccessible->role(), QAccessible::Chart);
    EXPECT_EQ(pAccessible->text(QAccessible::Name).toStdString(),
        AfxLoadString(IDS_GRAPH_ACCESSIBLE_NAME).Str());
    EXPECT_EQ(pAccessible->text(QAccessible::Description).toStdString(),
        AfxLoadString(IDS_GRAPH_ACCESSIBLE_INTRO).Str());

    ShowGraph();
    m_pWidget->repaint();
    const std::string description
        = pAccessible->text(QAccessible::Description).toStdString();
    CKelpaGraph graph(*m_pView);
    EXPECT_NE(description.find("ﾀｯﾌﾟ数 " + std::to_string(graph.GetTapCount())),
        std::string::npos)
        << description;
    EXPECT_NE(description.find("遮断周波数 (-3 dB)"), std::string::npos)
        << description;
    EXPECT_EQ(description.find("真の位相"), std::string::npos) << description;

    QTest::keyClick(m_pWidget, Qt::Key_Right);
    ASSERT_EQ(Readout().GetReadoutPoint(), 0);
    std::string value = Readout().GetReadoutText(0).Str();
    for (std::size_t n = value.find('\n'); n != std::string::npos;
         n = value.find('\n'))
        value.replace(n, 1, ", ");
    EXPECT_EQ(pAccessible->text(QAccessible::Value).toStdString(), value);
    ASSERT_NE(pAccessible->valueInterface(), nullptr);
    EXPECT_NEAR(pAccessible->valueInterface()->currentValue().toDouble(),
        SweepFrequency(0, graph.GetPi(), graph.GetFs()), 1e-9);
    QTest::keyClick(m_pWidget, Qt::Key_End);
    EXPECT_NE(pAccessible->text(QAccessible::Value).toStdString(), value);

    m_pView->SendMessage(WM_COMMAND, ID_GRAPH_TRUE_PHASE);
    m_pWidget->repaint();
    EXPECT_NE(pAccessible->text(QAccessible::Description)
                  .toStdString()
                  .find(AfxLoadString(IDS_GRAPH_ACCESSIBLE_TRUE_PHASE).Str()),
        std::string::npos);
}

TEST_F(GraphReadoutTest, TheAcceleratorsKeysStillReachNoHandler)
{
    ShowGraph();
    QTest::keyClick(m_pWidget, Qt::Key_Right);
    ASSERT_EQ(Readout().GetReadoutPoint(), 0);
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_C, Qt::ControlModifier},
        {Qt::Key_X, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier},
        {Qt::Key_V, Qt::ControlModifier}, {Qt::Key_Insert, Qt::ControlModifier},
        {Qt::Key_Insert, Qt::ShiftModifier},
        {Qt::Key_Delete, Qt::ShiftModifier},
        {Qt::Key_Backspace, Qt::AltModifier}, {Qt::Key_F6, Qt::NoModifier},
        {Qt::Key_F6, Qt::ShiftModifier}};
    for (const auto& k : keys) {
        QTest::keyClick(m_pWidget, k.key, k.modifiers);
        EXPECT_EQ(Readout().GetReadoutPoint(), 0);
    }
    // Their commands find no handler, the readout's included; copy alone
    // is the context menu's (GraphContextMenuTest).
    const UINT unhandled[] = {
        ID_EDIT_CUT, ID_EDIT_UNDO, ID_EDIT_PASTE, ID_NEXT_PANE, ID_PREV_PANE};
    for (UINT nID : unhandled) {
        AFX_CMDHANDLERINFO info;
        EXPECT_FALSE(theApp.m_pMainWnd->OnCmdMsg(
            nID, static_cast<int>(CN_COMMAND), nullptr, &info))
            << nID;
    }
    EXPECT_TRUE(m_messages.Texts().empty());
}

TEST_F(GraphReadoutTest, ADialogOrThePreviewTakesTheReadoutAway)
{
    ShowGraph();
    MovePointer(190, 120);
    ASSERT_TRUE(TipShown());
    bool bTipShownOverDialog = true;
    int nPointOverDialog = 0;
    const kelpa_test::ModalRun run = kelpa_test::DriveModal(
        [] {
            theApp.m_pMainWnd->SendMessage(WM_COMMAND, ID_TAPN);
            return INT_PTR(0);
        },
        [&](QDialog& dialog) {
            // As the window system makes a new dialog the active window,
            // which the offscreen platform leaves to the program.
            QApplication::setActiveWindow(&dialog);
            bTipShownOverDialog = TipShown();
            nPointOverDialog = Readout().GetReadoutPoint();
            dialog.reject();
        });
    EXPECT_TRUE(run.bDriven);
    EXPECT_FALSE(bTipShownOverDialog);
    EXPECT_EQ(nPointOverDialog, -1);

    MovePointer(190, 120);
    ASSERT_TRUE(TipShown());
    theApp.m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    QCoreApplication::processEvents();
    EXPECT_FALSE(m_pWidget->isVisible());
    EXPECT_FALSE(TipShown());
    EXPECT_EQ(Readout().GetReadoutPoint(), -1);
    // The pointer over the preview where the plot was shows nothing.
    QWidget* pUnder
        = QApplication::widgetAt(m_pWidget->mapToGlobal(QPoint(190, 120)));
    if (pUnder != nullptr) {
        const QPointF at
            = pUnder->mapFromGlobal(m_pWidget->mapToGlobal(QPointF(190, 120)));
        QMouseEvent move(QEvent::MouseMove, at,
            m_pWidget->mapToGlobal(QPointF(190, 120)), Qt::NoButton,
            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pUnder, &move);
    }
    EXPECT_FALSE(TipShown());
}

}  // namespace
}  // namespace apptest
