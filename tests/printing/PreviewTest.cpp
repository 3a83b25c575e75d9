// Print preview in the program's frame: what it shows, what the frame shows
// around it, and how it gives the view its place back.
#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include "framework/core/CmdTarget.h"
#include "framework/gdi/PainterSurface_p.h"
#include "framework/printing/PreviewBar_p.h"
#include "framework/printing/PreviewPane_p.h"
#include "framework/printing/PreviewWnd_p.h"
#include "framework/printing/PrintResult.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/StatusBar.h"
#include "framework/windows/WndHandle_p.h"
#include "tests/printing/KelpaPrintTestSupport.h"
#include "view/KelpaGraph.h"
#include "view/KelpaView.h"

namespace printtest {
namespace {

using afx::PreviewWnd;

// Works on the program's own main frame and view, which outlive each test. SetUp and TearDown
// therefore put the view, the printer and the preview back to a known state, and a test that
// changes more has to restore it itself.
class PreviewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pFrame = MainFrame();
        m_pView = MainView();
        ASSERT_NE(m_pFrame, nullptr);
        ASSERT_NE(m_pView, nullptr);
        m_pMain = qobject_cast<QMainWindow*>(afx::WidgetOf(m_pFrame));
        ASSERT_NE(m_pMain, nullptr);
        // Keyboard focus and shortcuts depend on the active window, and some tests send key
        // presses.
        QApplication::setActiveWindow(m_pMain);
        // The introductory text again, as at start-up.
        m_pView->m_bReady = 0;  // the view's field itself: no command does this
        afx::SharedPrinter().setOutputFormat(QPrinter::PdfFormat);
        afx::SharedPrinter().setOutputFileName(QString());
    }

    void TearDown() override
    {
        // A test that failed halfway may leave its preview open, which would hold the view's place
        // in the next test.
        if (PreviewWnd* pPreview = PreviewWnd::GetActive())
            pPreview->OnPreviewClose();
        // Carries out pending deleteLater calls now, so no widget of this preview is left for the
        // next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_pView->m_bReady = 0;  // the view's field itself: no command does this
    }

    // Opens the preview and lets the event loop lay it out.
    PreviewWnd* Open()
    {
        m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        QCoreApplication::processEvents();
        return PreviewWnd::GetActive();
    }

    CString StatusText() const
    {
        auto* pBar = dynamic_cast<CStatusBar*>(
            m_pFrame->GetControlBar(AFX_IDW_STATUS_BAR));
        // A missing status bar gives a text that no expectation matches, so the test fails
        // readably instead of following a null pointer.
        return pBar ? pBar->GetPaneText(0) : CString("(no status bar)");
    }

    QPushButton* Button(PreviewWnd* pPreview, UINT nID) const
    {
        return pPreview->GetBar()->Button(nID);
    }

    // A recorded page drawn again as the printer would draw it.
    static QImage Replayed(
        const afx::RecordedPage& page, const afx::PageMetrics& metrics)
    {
        QImage image(metrics.printable.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        // The resolution is set before the painter opens on the image, so that sizes depending on
        // it match the metrics of the page.
        image.setDotsPerMeterX(qRound(metrics.nDpiX / 0.0254));
        image.setDotsPerMeterY(qRound(metrics.nDpiY / 0.0254));
        QPainter painter(&image);
        afx::PainterSurface surface(painter);
        afx::ReplayOperations(page, surface);
        return image;
    }

    PrintHooks m_hooks;
    CFrameWnd* m_pFrame = nullptr;
    CKelpaView* m_pView = nullptr;
    QMainWindow* m_pMain = nullptr;
};

TEST_F(PreviewTest, TakesTheViewsPlaceInTheFrame)
{
    QWidget* pViewWidget = afx::WidgetOf(m_pView);
    PreviewWnd* pPreview = Open();
    ASSERT_NE(pPreview, nullptr);

    EXPECT_TRUE(m_hooks.m_dialogs.empty());
    // The frame finds its main pane by ID. The preview takes over AFX_IDW_PANE_FIRST and the view
    // is parked under AFX_IDW_PANE_SAVE until the preview closes.
    EXPECT_EQ(pPreview->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(m_pView->GetDlgCtrlID(), AFX_IDW_PANE_SAVE);
    EXPECT_TRUE(pViewWidget->isHidden());
    QWidget* pPreviewWidget = afx::WidgetOf(pPreview);
    EXPECT_TRUE(m_pMain->isAncestorOf(pPreviewWidget));
    EXPECT_TRUE(pPreviewWidget->isVisible());
    EXPECT_GT(pPreviewWidget->height(), 0);
    EXPECT_TRUE(m_pMain->menuWidget()->isHidden());

    EXPECT_EQ(pPreview->GetPages().size(), 1u);
    EXPECT_STREQ(StatusText(), "ﾍﾟｰｼﾞ 1");

    const std::vector<std::pair<UINT, const char*>> buttons = {
        {AFX_ID_PREVIEW_PRINT, "印刷..."}, {AFX_ID_PREVIEW_NEXT, "次ﾍﾟｰｼﾞ"},
        {AFX_ID_PREVIEW_PREV, "前ﾍﾟｰｼﾞ"}, {AFX_ID_PREVIEW_NUMPAGE, "2 ﾍﾟｰｼﾞ"},
        {AFX_ID_PREVIEW_ZOOMIN, "拡大"}, {AFX_ID_PREVIEW_ZOOMOUT, "縮小"},
        {AFX_ID_PREVIEW_CLOSE, "閉じる"}};
    // Left to right in this order.
    const QLayout* pRow = pPreview->GetBar()->layout();
    // Starts below the first valid index. indexOf also gives -1 for a widget outside the layout,
    // so a button missing from the row fails the comparison too.
    int nLastIndex = -1;
    for (const auto& [nID, lpszText] : buttons) {
        QPushButton* pButton = Button(pPreview, nID);
        ASSERT_NE(pButton, nullptr) << nID;
        EXPECT_EQ(pButton->text(), QString::fromUtf8(lpszText));
        EXPECT_GT(pRow->indexOf(pButton), nLastIndex) << lpszText;
        nLastIndex = pRow->indexOf(pButton);
    }
    // One page: nowhere to turn to.
    EXPECT_FALSE(Button(pPreview, AFX_ID_PREVIEW_NEXT)->isEnabled());
    EXPECT_FALSE(Button(pPreview, AFX_ID_PREVIEW_PREV)->isEnabled());
    // A second page beside the first needs a document of at least two pages.
    EXPECT_FALSE(Button(pPreview, AFX_ID_PREVIEW_NUMPAGE)->isEnabled());
    EXPECT_TRUE(Button(pPreview, AFX_ID_PREVIEW_ZOOMIN)->isEnabled());
    // The preview opens at its smallest scale, so at first there is only zooming in.
    EXPECT_FALSE(Button(pPreview, AFX_ID_PREVIEW_ZOOMOUT)->isEnabled());
}

TEST_F(PreviewTest, CloseButtonsPromptIsTheFirstLineOfItsString)
{
    PreviewWnd* pPreview = Open();
    ASSERT_NE(pPreview, nullptr);
    QPushButton* pClose = Button(pPreview, AFX_ID_PREVIEW_CLOSE);
    // The event is sent directly, so the test does not depend on where the real mouse pointer is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(pClose, &enter);
    EXPECT_STREQ(StatusText(), "印刷ﾌﾟﾚﾋﾞｭｰ ﾓｰﾄﾞの終わり");
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(pClose, &leave);
    // Leaving the button brings the page text back in place of the prompt.
    EXPECT_STREQ(StatusText(), "ﾍﾟｰｼﾞ 1");
}

enum class CloseBy { Button, Escape };

// Runs the same checks for both ways out of the preview, which must leave the frame in the same
// state.
class PreviewCloseTest : public PreviewTest,
                         public ::testing::WithParamInterface<CloseBy> { };

TEST_P(PreviewCloseTest, ClosingGivesTheSameViewItsPlaceBack)
{
    // The count is checked again after closing, to show that the view kept its data.
    CKelpaGraph(*m_pView).ConfirmTapCount(17);
    QWidget* pViewWidget = afx::WidgetOf(m_pView);
    const QSize viewSize = pViewWidget->size();
    PreviewWnd* pPreview = Open();
    ASSERT_NE(pPreview, nullptr);
    // A QPointer becomes null when its widget is deleted, so it can be tested after the close,
    // when pPreview must no longer be used.
    QPointer<QWidget> pPreviewWidget = afx::WidgetOf(pPreview);

    if (GetParam() == CloseBy::Button) {
        QTest::mouseClick(
            Button(pPreview, AFX_ID_PREVIEW_CLOSE), Qt::LeftButton);
    } else {
        // The key goes to the widget that holds the focus, as a real key press would. It must lie
        // inside the preview, otherwise the test would not show that the preview handles Escape.
        QWidget* pFocus = QApplication::focusWidget();
        ASSERT_NE(pFocus, nullptr);
        ASSERT_TRUE(pPreviewWidget->isAncestorOf(pFocus));
        QTest::keyClick(pFocus, Qt::Key_Escape);
    }
    // The deletion may be deferred, so it is carried out before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(PreviewWnd::GetActive(), nullptr);
    EXPECT_TRUE(pPreviewWidget.isNull());
    // The same widget has to come back, not a new one made for the same view.
    EXPECT_EQ(afx::WidgetOf(m_pView), pViewWidget);
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pView);
    EXPECT_EQ(m_pView->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_TRUE(pViewWidget->isVisible());
    EXPECT_EQ(pViewWidget->size(), viewSize);
    EXPECT_FALSE(m_pMain->menuWidget()->isHidden());
    EXPECT_STREQ(StatusText(), "ﾚﾃﾞｨ");
    EXPECT_EQ(CKelpaGraph(*m_pView).IsReady(), 1);
    EXPECT_EQ(CKelpaGraph(*m_pView).GetTapCount(), 17);
    // The tap count stays in the shared view, and TearDown resets just the ready flag.
    CKelpaGraph(*m_pView).ConfirmTapCount(10);
}

INSTANTIATE_TEST_SUITE_P(Ways, PreviewCloseTest,
    ::testing::Values(CloseBy::Button, CloseBy::Escape));

TEST_F(PreviewTest, ShowsThePageThatPrintingPrints)
{
    CKelpaGraph(*m_pView).ConfirmTapCount();
    PreviewWnd* pPreview = Open();
    ASSERT_NE(pPreview, nullptr);
    ASSERT_EQ(pPreview->GetPages().size(), 1u);
    // Held as a copy, like the image below, because the preview is closed before the printed page
    // is compared.
    const afx::PageMetrics metrics = pPreview->GetMetrics();
    EXPECT_EQ(metrics.printable, m_hooks.m_metrics.printable);
    const QImage previewed = Replayed(pPreview->GetPages()[0], metrics);
    pPreview->OnPreviewClose();

    // Gives the direct print command a file name for the shared printer; it is cleared again
    // straight after the command.
    afx::SharedPrinter().setOutputFileName(
        QDir::temp().filePath("kelpa-unused.pdf"));
    m_pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    afx::SharedPrinter().setOutputFileName(QString());
    ASSERT_EQ(m_hooks.m_pages.size(), 1u);
    // QImage's comparison takes in size and pixels, so a single different pixel fails the test.
    EXPECT_TRUE(previewed == m_hooks.m_pages[0]);
}

TEST_F(PreviewTest, PaneDrawsTheCurvesOnASheet)
{
    CKelpaGraph(*m_pView).ConfirmTapCount();
    PreviewWnd* pPreview = Open();
    ASSERT_NE(pPreview, nullptr);
    afx::PreviewPane* pPane = pPreview->GetPane();
    const QImage shot = pPane->grab().toImage();

    // Rounds outwards to whole pixels, so a partly covered edge counts as sheet and not as desk.
    const QRect sheet = pPane->SheetRect(0).toAlignedRect();
    ASSERT_TRUE(shot.rect().contains(sheet.center()));

    int nRed = 0, nGreen = 0, nGreyDesk = 0;
    for (int y = 0; y < shot.height(); y++) {
        for (int x = 0; x < shot.width(); x++) {
            const QColor c = shot.pixelColor(x, y);
            const bool bOnSheet = sheet.contains(x, y);
            // The limits are loose because scaling the page down blends the thin curves with the
            // paper, so pure red or green cannot be expected.
            if (bOnSheet && c.red() > 200 && c.green() < 80 && c.blue() < 80)
                nRed++;
            if (bOnSheet && c.green() > 200 && c.red() < 80 && c.blue() < 80)
                nGreen++;
            if (!bOnSheet && c == QColor(128, 128, 128))
                nGreyDesk++;
        }
    }
    EXPECT_GT(nRed, 20);
    EXPECT_GT(nGreen, 20);
    EXPECT_GT(nGreyDesk, 0);
}

TEST_F(PreviewTest, BeforeATapCountShowsTheFiveIntroductoryLines)
{
    PreviewWnd* pPreview = Open();
    ASSERT_NE(pPreview, nullptr);
    ASSERT_EQ(pPreview->GetPages().size(), 1u);
    std::vector<int> ys;
    for (const afx::RecordedOperation& op : pPreview->GetPages()[0]) {
        if (op.nKind == afx::RecordedOperation::TextOut) {
            EXPECT_EQ(op.at.device.x, 275);
            EXPECT_DOUBLE_EQ(op.font.dHeight, 84.0);
            ys.push_back(op.at.device.y);
        }
    }
    // Comparing the whole list also checks the number of lines and their order.
    EXPECT_EQ(ys, (std::vector<int>{350, 560, 770, 980, 1190}));
}

TEST_F(PreviewTest, AcceleratorsRestWhileThePreviewShows)
{
    ASSERT_NE(Open(), nullptr);
    QTest::keyClick(m_pMain, Qt::Key_P, Qt::ControlModifier);
    EXPECT_TRUE(m_hooks.m_dialogs.empty());
    PreviewWnd::GetActive()->OnPreviewClose();

    // The dialog is cancelled so that no job follows. One dialog in total shows that the first key
    // press did nothing and the second one worked.
    m_hooks.m_nAnswer = IDCANCEL;
    QTest::keyClick(m_pMain, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(m_hooks.m_dialogs.size(), 1u);
}

TEST_F(PreviewTest, PrintButtonClosesThePreviewAndPrints)
{
    CKelpaGraph(*m_pView).ConfirmTapCount();
    PreviewWnd* pPreview = Open();
    ASSERT_NE(pPreview, nullptr);
    QTest::mouseClick(Button(pPreview, AFX_ID_PREVIEW_PRINT), Qt::LeftButton);
    // pPreview may already be gone after the click, so the check goes through GetActive.
    EXPECT_EQ(PreviewWnd::GetActive(), nullptr);
    ASSERT_EQ(m_hooks.m_dialogs.size(), 1u);
    EXPECT_EQ(m_hooks.m_dialogs[0], afx::PrintDialogKind::Print);
    EXPECT_EQ(m_hooks.m_pages.size(), 1u);
    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Printed);
}

TEST_F(PreviewTest, ZoomingInMakesTheSheetLargerThanTheWindow)
{
    // A letter-sized sheet, which fits the window only when small.
    m_hooks.m_metrics = PageOf(600, 4800, 6300);
    PreviewWnd* pPreview = Open();
    ASSERT_NE(pPreview, nullptr);
    afx::PreviewPane* pPane = pPreview->GetPane();
    const QWidget* pViewport = pPane->parentWidget();
    const double dFit = pPane->PixelsPerInch();
    // Had the sheet fitted at its real size already, zooming in could not enlarge it and the
    // checks below would say nothing.
    ASSERT_LT(dFit, pPane->logicalDpiX());
    EXPECT_LE(pPane->SheetRect(0).height(), pViewport->height());

    // Two steps lead from the fitted scale to the largest one, where the button must go grey.
    pPreview->OnZoomIn();
    pPreview->OnZoomIn();
    EXPECT_FALSE(Button(pPreview, AFX_ID_PREVIEW_ZOOMIN)->isEnabled());
    EXPECT_TRUE(Button(pPreview, AFX_ID_PREVIEW_ZOOMOUT)->isEnabled());
    // Paper at its real size on the screen, scrolling in the window.
    EXPECT_DOUBLE_EQ(pPane->PixelsPerInch(), pPane->logicalDpiX());
    // The pane demands more height than the viewport has, which is what makes the window scroll.
    EXPECT_GT(pPane->minimumHeight(), pViewport->height());

    pPreview->OnZoomOut();
    pPreview->OnZoomOut();
    // Zooming out takes the same two steps back and ends at exactly the scale the preview opened
    // with.
    EXPECT_DOUBLE_EQ(pPane->PixelsPerInch(), dFit);
    EXPECT_FALSE(Button(pPreview, AFX_ID_PREVIEW_ZOOMOUT)->isEnabled());
}

}  // namespace
}  // namespace printtest
