// The filter's further views in the running program: each opens from the
// graph's context menu in a window of its own, draws what kelpa-export's
// --plot draws for the main view's settings and follows them, has the main
// view's readout, and copies and saves as the exporter writes.
#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <string>

#include "framework/app/Document.h"
#include "res/KelpaExtra.h"
#include "tests/app/GraphTestSupport.h"
#include "tests/printing/PrivateCups.h"
#include "view/KelpaGraph.h"
#include "view/PlotView.h"

namespace apptest {
namespace {

struct Kind {
    PlotKind kind;
    UINT nID;
    const char* pszTitle;
};
const Kind kKinds[] = {
    {PlotKind::Impulse, ID_GRAPH_SHOW_IMPULSE, "ｲﾝﾊﾟﾙｽ応答 - Kelpa"},
    {PlotKind::Step, ID_GRAPH_SHOW_STEP, "ｽﾃｯﾌﾟ応答 - Kelpa"},
    {PlotKind::Zeros, ID_GRAPH_SHOW_ZEROS, "零点と極 - Kelpa"},
    {PlotKind::Delay, ID_GRAPH_SHOW_DELAY, "群遅延と位相 - Kelpa"},
};

class PlotViewsTest : public GraphTest {
protected:
    // Chooses command nID in the main graph's context menu with the mouse;
    // whether the item was there and enabled.
    bool ChooseInGraphMenu(UINT nID)
    {
        bool bChosen = false;
        QTimer::singleShot(0, [&] {
            auto* pMenu
                = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (pMenu == nullptr)
                return;
            QAction* pAction = MenuItem(*pMenu, nID);
            if (pAction != nullptr && pAction->isEnabled()) {
                bChosen = true;
                ClickMenuItem(*pMenu, pAction);
                return;
            }
            pMenu->close();
        });
        const QPoint at(200, 150);
        QContextMenuEvent event(
            QContextMenuEvent::Mouse, at, m_pWidget->mapToGlobal(at));
        QApplication::sendEvent(m_pWidget, &event);
        QCoreApplication::processEvents();
        return bChosen;
    }

    CDocument* Document() const { return m_pView->CView::GetDocument(); }

    CPlotView* Open(PlotKind kind, UINT nID)
    {
        EXPECT_TRUE(ChooseInGraphMenu(nID));
        CPlotView* pPlot = CPlotView::Find(Document(), kind);
        EXPECT_NE(pPlot, nullptr);
        if (pPlot != nullptr)
            pPlot->UpdateWindow();
        return pPlot;
    }

    // What the screen holds of the plot view's window once the pending
    // paints are done, however it was painted, the picture's size of it.
    static QImage Painted(CPlotView* pPlot)
    {
        QCoreApplication::processEvents();
        pPlot->UpdateWindow();
        QWidget* pWidget = afx::WidgetOf(pPlot);
        QWidget* pWindow = pWidget->window();
        const QPoint at = pWidget->mapTo(pWindow, QPoint(0, 0));
        return QGuiApplication::primaryScreen()
            ->grabWindow(pWindow->winId(), at.x(), at.y(), 560, 340)
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    }

    QImage ExportedPicture(PlotKind kind, QStringList settings)
    {
        QImage image;
        EXPECT_TRUE(image.loadFromData(
            Exported(QStringList{"--plot", PlotKindName(kind)} + settings
                << QString::fromStdString(m_folder.File("exported.png"))),
            "PNG"));
        return image.convertToFormat(QImage::Format_RGB32);
    }

    TempFolder m_folder;
    FileDialogAnswer m_fileDialog;
};

TEST_F(PlotViewsTest, NoneOpensBeforeTheGraphShows)
{
    for (const Kind& kind : kKinds) {
        EXPECT_FALSE(ChooseInGraphMenu(kind.nID));
        EXPECT_EQ(CPlotView::Find(Document(), kind.kind), nullptr);
    }
}

// Each opens once in a window of its own with its title, draws the
// exporter's picture of the main view's settings, and follows them.
TEST_F(PlotViewsTest, EachOpensFromTheMenuAndFollowsTheMainView)
{
    ShowGraph();
    for (const Kind& kind : kKinds) {
        CPlotView* pPlot = Open(kind.kind, kind.nID);
        ASSERT_NE(pPlot, nullptr);
        CFrameWnd* pFrame = pPlot->GetParentFrame();
        ASSERT_NE(pFrame, nullptr);
        EXPECT_NE(pFrame, Frame());
        CString strTitle;
        pFrame->GetWindowText(strTitle);
        EXPECT_EQ(strTitle.Str(), kind.pszTitle);
        // Its menus' prompts show in a status bar of its own.
        EXPECT_NE(pFrame->GetControlBar(AFX_IDW_STATUS_BAR), nullptr);
        EXPECT_EQ(Painted(pPlot), ExportedPicture(kind.kind, {"--taps", "10"}))
            << PlotKindName(kind.kind);
        // Chosen again, the same window shows.
        const int nViews = Document()->GetViewCount();
        EXPECT_EQ(Open(kind.kind, kind.nID), pPlot);
        EXPECT_EQ(Document()->GetViewCount(), nViews);
    }
    // As the settings dialogs set them, then the main view's repaint.
    CKelpaGraph graph(*m_pView);
    graph.ConfirmTapCount(7);
    graph.SetFs(48000.0);
    m_pView->Invalidate();
    m_pView->UpdateWindow();
    QCoreApplication::processEvents();
    for (const Kind& kind : kKinds) {
        CPlotView* pPlot = CPlotView::Find(Document(), kind.kind);
        ASSERT_NE(pPlot, nullptr);
        pPlot->UpdateWindow();
        EXPECT_EQ(Painted(pPlot),
            ExportedPicture(kind.kind, {"--taps", "7", "--fs", "48000"}))
            << PlotKindName(kind.kind);
    }
}

// Closing the main window closes them, and the program ends as it did:
// none stays behind with nothing to follow.
TEST_F(PlotViewsTest, CloseWithTheMainWindow)
{
    ShowGraph();
    for (const Kind& kind : kKinds)
        ASSERT_NE(Open(kind.kind, kind.nID), nullptr);
    EXPECT_EQ(VisibleTopLevelWidgets(), 5);
    Frame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(theApp.m_pMainWnd, nullptr);
    EXPECT_EQ(VisibleTopLevelWidgets(), 0);
}

TEST_F(PlotViewsTest, CopiesAndSavesAsTheExporterWrites)
{
    CKelpaGraph(*m_pView).ConfirmTapCount(20);
    ShowGraph();
    for (const Kind& kind : kKinds) {
        CPlotView* pPlot = Open(kind.kind, kind.nID);
        ASSERT_NE(pPlot, nullptr);
        const QStringList settings
            = {"--plot", PlotKindName(kind.kind), "--taps", "20"};
        pPlot->SendMessage(WM_COMMAND, ID_PLOT_COPY_PICTURE);
        const QMimeData* pData = QGuiApplication::clipboard()->mimeData();
        ASSERT_TRUE(pData != nullptr && pData->hasImage());
        EXPECT_EQ(qvariant_cast<QImage>(pData->imageData())
                      .convertToFormat(QImage::Format_RGB32),
            ExportedPicture(kind.kind, {"--taps", "20"}));
        EXPECT_EQ(pData->data("image/svg+xml"),
            Exported(settings
                + QStringList{
                    QString::fromStdString(m_folder.File("exported.svg"))}));

        pPlot->SendMessage(WM_COMMAND, ID_PLOT_COPY_POINTS);
        const QByteArray csv = Exported(settings + QStringList{"-"});
        EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(), csv);

        const std::string strSaved = m_folder.File("saved.csv");
        m_fileDialog.Answer(strSaved);
        pPlot->SendMessage(WM_COMMAND, ID_PLOT_SAVE_POINTS);
        QFile saved(QString::fromStdString(strSaved));
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.readAll(), csv);
    }
    EXPECT_TRUE(m_messages.Texts().empty());
}

// The exporter's rule for a CSV: the zeros' and the delay's name
// frequencies, which a sampling frequency of 0 gives none of; the window
// says so and copies nothing, and copies the responses' numbers as ever.
TEST_F(PlotViewsTest, CopiesNoFrequenciesWhereTheSettingsGiveNone)
{
    ShowGraph();
    CKelpaGraph(*m_pView).SetFs(0.0);
    for (const Kind& kind : kKinds) {
        CPlotView* pPlot = Open(kind.kind, kind.nID);
        ASSERT_NE(pPlot, nullptr);
        QGuiApplication::clipboard()->setText("kept");
        m_messages.Clear();
        pPlot->SendMessage(WM_COMMAND, ID_PLOT_COPY_POINTS);
        const bool bNamesHertz = PlotDataNamesFrequencies(kind.kind);
        EXPECT_EQ(m_messages.Texts().size(), bNamesHertz ? 1u : 0u)
            << PlotKindName(kind.kind);
        if (bNamesHertz) {
            EXPECT_EQ(QGuiApplication::clipboard()->text(), "kept");
            EXPECT_NE(
                m_messages.Texts().front().find("0 Hz"), std::string::npos);
        } else {
            EXPECT_EQ(QGuiApplication::clipboard()->text().toUtf8(),
                Exported(
                    {"--plot", PlotKindName(kind.kind), "--fs", "0", "-"}));
        }
    }
}

// Printed straight to a queue of a print system of the test's own: one
// page, the view's picture with its texts.
TEST_F(PlotViewsTest, PrintsOnePageOfItsPicture)
{
    printtest::PrivateCups cups;
    SKIP_WITHOUT_PRIVATE_CUPS(cups);
    const QString strQueue = QStringLiteral("Desk");
    ASSERT_EQ(cups.AddQueue(strQueue), "");
    ASSERT_EQ(cups.RunTool("lpadmin", {QStringLiteral("-d"), strQueue}), "");
    // A stopped printer keeps the job, as it was spooled.
    ASSERT_EQ(cups.RunTool("cupsdisable", {strQueue}), "");
    ShowGraph();
    CPlotView* pZeros = Open(PlotKind::Zeros, ID_GRAPH_SHOW_ZEROS);
    ASSERT_NE(pZeros, nullptr);
    pZeros->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_TRUE(m_messages.Texts().empty());
    const std::vector<int> jobs = cups.Jobs(strQueue);
    ASSERT_EQ(jobs.size(), 1u);
    const QByteArray document = cups.JobDocument(jobs[0]);
    ASSERT_TRUE(document.startsWith("%PDF"));
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext is not installed (poppler-utils)";
    const std::string strPdf
        = m_folder.Write("job.pdf", document.toStdString());
    QProcess pdftotext;
    pdftotext.start(
        "pdftotext", {QString::fromStdString(strPdf), QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString strText
        = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(strText.contains("N=10")) << strText.toStdString();
    EXPECT_TRUE(strText.contains("Re")) << strText.toStdString();
    // pdftotext parts pages with a form feed.
    EXPECT_EQ(strText.count('\f'), 1) << strText.toStdString();
}

// The point under the pointer, the keys, Esc; for one tap the zeros' view
// has no point at all.
TEST_F(PlotViewsTest, HasTheMainViewsReadout)
{
    ShowGraph();
    CPlotView* pImpulse = Open(PlotKind::Impulse, ID_GRAPH_SHOW_IMPULSE);
    ASSERT_NE(pImpulse, nullptr);
    QWidget* pWidget = afx::WidgetOf(pImpulse);
    pWidget->setFocus();
    // n = 0 lies at the first of 15 stems, 12 units into the plot area.
    const QPointF at(100 + 12, 150);
    QMouseEvent move(QEvent::MouseMove, at, pWidget->mapToGlobal(at),
        Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pWidget, &move);
    EXPECT_EQ(pImpulse->GetReadoutPoint(), 0);
    EXPECT_EQ(pImpulse->GetReadoutText(0).Str(), "n = 0\nh[n] = 0.1");
    QTest::keyClick(pWidget, Qt::Key_End);
    EXPECT_EQ(pImpulse->GetReadoutPoint(), ResponseSampleCount(10) - 1);
    EXPECT_EQ(pImpulse->GetReadoutText(14).Str(), "n = 14\nh[n] = 0");
    QTest::keyClick(pWidget, Qt::Key_Left);
    EXPECT_EQ(pImpulse->GetReadoutPoint(), ResponseSampleCount(10) - 2);
    // A screen reader hears the chart, what it shows and the point shown.
    QAccessibleInterface* pAccessible
        = QAccessible::queryAccessibleInterface(pWidget);
    ASSERT_NE(pAccessible, nullptr);
    EXPECT_EQ(pAccessible->role(), QAccessible::Chart);
    EXPECT_EQ(pAccessible->text(QAccessible::Name).toStdString(), "ｲﾝﾊﾟﾙｽ応答");
    EXPECT_NE(pAccessible->text(QAccessible::Description)
                  .toStdString()
                  .find("ﾀｯﾌﾟ数 10、ｻﾝﾌﾟﾘﾝｸﾞ周波数 44100 Hz"),
        std::string::npos);
    EXPECT_EQ(pAccessible->text(QAccessible::Value).toStdString(),
        "n = 13, h[n] = 0");
    QTest::keyClick(pWidget, Qt::Key_Escape);
    EXPECT_EQ(pImpulse->GetReadoutPoint(), -1);

    CPlotView* pZeros = Open(PlotKind::Zeros, ID_GRAPH_SHOW_ZEROS);
    ASSERT_NE(pZeros, nullptr);
    EXPECT_EQ(pZeros->GetReadoutText(0).Str(),
        "零点 k = 1\nz = 0.809 + j0.588\n偏角 0.628 rad (4410.000 Hz)");
    EXPECT_EQ(pZeros->GetReadoutText(9).Str(), "極 z = 0\n位数 9");
    CPlotView* pDelay = Open(PlotKind::Delay, ID_GRAPH_SHOW_DELAY);
    ASSERT_NE(pDelay, nullptr);
    EXPECT_EQ(pDelay->GetReadoutText(0).Str(),
        "周波数 7.019 Hz\n群遅延 4.500 ｻﾝﾌﾟﾙ\n位相 (ｱﾝﾗｯﾌﾟ) -0.004 rad");

    CKelpaGraph(*m_pView).ConfirmTapCount(1);
    m_pView->Invalidate();
    m_pView->UpdateWindow();
    QWidget* pZerosWidget = afx::WidgetOf(pZeros);
    pZerosWidget->setFocus();
    QTest::keyClick(pZerosWidget, Qt::Key_Home);
    EXPECT_EQ(pZeros->GetReadoutPoint(), -1);
    EXPECT_EQ(pDelay->GetReadoutText(100).Str().find("群遅延 0.000 ｻﾝﾌﾟﾙ")
            != std::string::npos,
        true);
}

}  // namespace
}  // namespace apptest
