// The program's view printed through the whole print command: where the
// page lands in device pixels at different resolutions, the page font, and
// what the device context carries around OnPrint.
#include <QPrinter>
#include <QTemporaryDir>
#include <cstring>
#include <memory>
#include <optional>

#include "framework/app/WinApp.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/Font.h"
#include "framework/printing/JobSurface_p.h"
#include "framework/printing/PrintInfo.h"
#include "framework/printing/PrintResult.h"
#include "tests/printing/PrintTestSupport.h"
#include "tests/support/KelpaViewHolder.h"
#include "view/KelpaGraph.h"
#include "view/KelpaView.h"

namespace printtest {
namespace {

// The program's view, without a window; it notes the font around OnPrint.
class CPrintedKelpaView : public CKelpaView {
public:
    CPrintedKelpaView() = default;

    BOOL Command(UINT nID)
    {
        // With CN_COMMAND and no handler-info pointer the view's own routing runs the handler at
        // once, so a test can issue a print command although the view has no window or frame. The
        // result tells whether a handler was found.
        return OnCmdMsg(nID, static_cast<int>(CN_COMMAND), nullptr, nullptr);
    }

    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        // Noted before the base class runs, so this is the font the print command handed over and
        // not one that the view selected.
        m_pFontAtBegin = pDC->GetCurrentFont();
        CKelpaView::OnBeginPrinting(pDC, pInfo);
    }
    void OnPrint(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_pFontBeforePrint = pDC->GetCurrentFont();
        // The attributes are copied while the font is current, because the tests read them after
        // the job has ended. If no font is selected, m_logFontBefore stays zeroed.
        if (m_pFontBeforePrint != nullptr)
            m_pFontBeforePrint->GetObject(sizeof(LOGFONT), &m_logFontBefore);
        CKelpaView::OnPrint(pDC, pInfo);
        // Read after the base class has returned: a page font left selected would show up here as
        // a different pointer.
        m_pFontAfterPrint = pDC->GetCurrentFont();
    }
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override
    {
        m_pFontAtEnd = pDC->GetCurrentFont();
        CKelpaView::OnEndPrinting(pDC, pInfo);
    }

    // The tests compare these four pointers for identity and never follow them after the job. A
    // null m_pFontBeforePrint also serves as the sign that OnPrint did not run.
    CFont* m_pFontAtBegin = nullptr;
    CFont* m_pFontBeforePrint = nullptr;
    CFont* m_pFontAfterPrint = nullptr;
    CFont* m_pFontAtEnd = nullptr;
    LOGFONT m_logFontBefore = {};
};

// Records the pages and hands them out when the job ends.
class KeptRecordingTarget : public afx::RecordingTarget {
public:
    // pPages stays owned by the caller and must outlive the job, since it is written when the
    // document ends.
    KeptRecordingTarget(
        const afx::PageMetrics& metrics, std::vector<afx::RecordedPage>* pPages)
        : afx::RecordingTarget(metrics)
        , m_pPages(pPages)
    {
    }
    // The print command receives the target as a unique_ptr and the test keeps no pointer to it,
    // so the pages have to leave through the caller's vector here.
    bool EndDoc() override
    {
        *m_pPages = TakePages();
        return true;
    }

private:
    std::vector<afx::RecordedPage>* m_pPages;
};

// Prints one windowless view through the real print command, with PrintHooks standing between the
// command and the printer. PrintAt yields pixels for checks of placement, Record yields the
// drawing operations for checks of fonts, texts and coordinates.
class KelpaPrintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An invalid directory stops the set-up before a path is built from it.
        ASSERT_TRUE(m_dir.isValid());
        afx::SharedPrinter().setOutputFormat(QPrinter::PdfFormat);
        afx::SharedPrinter().setOutputFileName(m_dir.filePath("out.pdf"));
    }

    void TearDown() override
    {
        // The shared printer outlives the test while m_dir is removed with the fixture, so the
        // path into it must not stay set.
        afx::SharedPrinter().setOutputFileName(QString());
    }

    // Prints the view directly as images of a printer of nDpi.
    QImage PrintAt(int nDpi)
    {
        // The resolution has to be set before the command runs. The pages are cleared so that a
        // second call in the same test counts its own page alone.
        m_hooks.m_metrics = PageOf(nDpi);
        m_hooks.m_pages.clear();
        EXPECT_TRUE(m_view.Command(ID_FILE_PRINT_DIRECT));
        EXPECT_EQ(m_hooks.m_pages.size(), 1u);
        // The expectation above does not leave the function, so an empty list must be caught
        // before indexing. The null image lets the caller's own check fail instead.
        return m_hooks.m_pages.empty() ? QImage() : m_hooks.m_pages[0];
    }

    // Prints the view into recordings of a 600 dpi page.
    std::vector<afx::RecordedPage> Record()
    {
        std::vector<afx::RecordedPage> pages;
        // The target writes into the local vector when its document ends. If no job ends before
        // Command returns, the result is empty, which the callers check for.
        afx::SetPrintTargetHook([&pages](QPrinter&) {
            return std::make_unique<KeptRecordingTarget>(PageOf(600), &pages);
        });
        EXPECT_TRUE(m_view.Command(ID_FILE_PRINT_DIRECT));
        return pages;
    }

    QTemporaryDir m_dir;
    PrintHooks m_hooks;
    KelpaViewHolderOf<CPrintedKelpaView> m_holder;
    // Bound to the view inside m_holder, so m_holder must stay declared before it: members are
    // initialised in the order of their declaration.
    CPrintedKelpaView& m_view = m_holder.view;
};

bool IsInk(const QImage& image, int x, int y)
{
    // Opaque white is paper and every other value is ink, even a pale edge pixel.
    return image.pixel(x, y) != 0xFFFFFFFFu;
}

// The centre of the first (or last) run of ink along a row or a column,
// within [nFrom, nTo].
std::optional<double> RunCentre(
    const QImage& image, bool bRow, int nAt, int nFrom, int nTo, bool bLast)
{
    // Along a row n is the x coordinate and nAt the y; down a column they change places. The loops
    // below therefore need no case for the direction.
    auto ink = [&](int n) {
        return bRow ? IsInk(image, n, nAt) : IsInk(image, nAt, n);
    };
    // The last run is found by walking backwards from nTo, and the same two loops serve both ways.
    const int nStep = bLast ? -1 : 1;
    int n = bLast ? nTo : nFrom;
    while (n >= nFrom && n <= nTo && !ink(n))
        n += nStep;
    // A range without ink leaves n one step outside it, and no centre exists.
    if (n < nFrom || n > nTo)
        return std::nullopt;
    const int nStart = n;
    while (n >= nFrom && n <= nTo && ink(n))
        n += nStep;
    // The loop stops one step beyond the run, so one step is taken back. Ink at 549 to 551 scanned
    // forwards gives nStart 549, n 552, nEnd 551 and the centre 550.0; scanned backwards the two
    // ends swap and the centre is the same. Ink at 549 and 550 gives 549.5, hence the division by
    // 2.0.
    const int nEnd = n - nStep;
    return (nStart + nEnd) / 2.0;
}

class GridPlacementTest : public KelpaPrintingTest,
                          public ::testing::WithParamInterface<int> { };

TEST_P(GridPlacementTest, GridLandsOnTheSameDevicePixelsAtAnyResolution)
{
    const int nDpi = GetParam();
    // Without a confirmed tap count the view prints its introductory text, which has no grid.
    CKelpaGraph(m_view).ConfirmTapCount();
    const QImage page = PrintAt(nDpi);
    ASSERT_FALSE(page.isNull());
    // QImage keeps whole dots per metre: 600 dpi stored as 23622 comes back as 599.9988, so the
    // value is rounded before it is compared.
    EXPECT_EQ(qRound(page.dotsPerMeterX() * 0.0254), nDpi);

    // Frame lines, found between the scale labels: left and right along a
    // row inside the grid, top and bottom down a column inside it.
    const auto left = RunCentre(page, true, 1000, 460, 2570, false);
    const auto right = RunCentre(page, true, 1000, 460, 2570, true);
    const auto top = RunCentre(page, false, 1045, 320, 2140, false);
    const auto bottom = RunCentre(page, false, 1045, 320, 2140, true);
    // The optionals are dereferenced below, so a missing line has to end the test here.
    ASSERT_TRUE(left && right && top && bottom);
    // The right line is expected at 550 + 1980 = 2530 and the bottom one at 420 + 1680 = 2100,
    // both inside the ranges searched above. The numbers hold for either resolution, with one
    // pixel of tolerance.
    EXPECT_NEAR(*left, 550, 1.0);
    EXPECT_NEAR(*top, 420, 1.0);
    EXPECT_NEAR(*right - *left, 1980, 1.0);
    EXPECT_NEAR(*bottom - *top, 1680, 1.0);
    // Nothing above and left of the grid's corner but paper.
    EXPECT_FALSE(IsInk(page, 540, 405));
    // On paper the grid is 1980 / dpi inches wide.
    EXPECT_NEAR((*right - *left) / (page.dotsPerMeterX() * 0.0254),
        1980.0 / nDpi, 0.01);
}

// The same 1980 pixels measure 6.6 inches at 300 dpi and 3.3 inches at 600 dpi.
INSTANTIATE_TEST_SUITE_P(
    Resolutions, GridPlacementTest, ::testing::Values(300, 600));

TEST_F(KelpaPrintingTest, HalfTheResolutionPrintsTheSamePixelsTwiceAsLarge)
{
    CKelpaGraph(m_view).ConfirmTapCount();
    const QImage fine = PrintAt(600);
    const QImage coarse = PrintAt(300);
    // The loops index both images with the bounds of the first, so equal sizes are a precondition.
    ASSERT_EQ(fine.size(), coarse.size());
    int nDiffering = 0;
    for (int y = 0; y < fine.height(); y++) {
        for (int x = 0; x < fine.width(); x++) {
            // Counting gives one failure with a total instead of one for each differing pixel.
            if (fine.pixel(x, y) != coarse.pixel(x, y))
                nDiffering++;
        }
    }
    EXPECT_EQ(nDiffering, 0);
    const double dFineInches = fine.width() / (fine.dotsPerMeterX() * 0.0254);
    const double dCoarseInches
        = coarse.width() / (coarse.dotsPerMeterX() * 0.0254);
    EXPECT_NEAR(dCoarseInches / dFineInches, 2.0, 0.001);
}

TEST_F(
    KelpaPrintingTest, PageFontIs84By33PixelsWithTheSurfaceFontsOtherAttributes)
{
    CKelpaGraph(m_view).ConfirmTapCount();
    const std::vector<afx::RecordedPage> pages = Record();
    ASSERT_EQ(pages.size(), 1u);

    // The printing surface's own font when OnPrint began.
    const LOGFONT surfaceFont = afx::GetDefaultLogFont(600);
    // The comparison covers the whole structure, including the bytes of the face name behind its
    // terminator, so both sides must be filled alike there too.
    EXPECT_EQ(
        std::memcmp(&m_view.m_logFontBefore, &surfaceFont, sizeof(LOGFONT)), 0);

    // Has the metrics of the recorded page, so a recorded font measures here as it would on that
    // page.
    afx::JobSurface measure(PageOf(600));
    int nTexts = 0;
    for (const afx::RecordedOperation& op : pages[0]) {
        if (op.nKind != afx::RecordedOperation::TextOut)
            continue;
        nTexts++;
        const LOGFONT& lf = op.font.logFont;
        // The recorded request is 12 by 6; the 84 by 33 pixels appear when that font is measured
        // on the 600 dpi surface. The remaining attributes must equal those of the surface's
        // default font.
        EXPECT_EQ(lf.lfHeight, 12);
        EXPECT_EQ(lf.lfWidth, 6);
        EXPECT_EQ(lf.lfWeight, surfaceFont.lfWeight);
        EXPECT_EQ(lf.lfCharSet, surfaceFont.lfCharSet);
        EXPECT_EQ(lf.lfPitchAndFamily, surfaceFont.lfPitchAndFamily);
        EXPECT_STREQ(lf.lfFaceName, surfaceFont.lfFaceName);
        const TEXTMETRIC tm = measure.GetTextMetrics(op.font);
        EXPECT_EQ(tm.tmHeight, 84);
        EXPECT_EQ(tm.tmAveCharWidth, 33);
    }
    // Also keeps the checks in the loop from passing on a page without text.
    EXPECT_EQ(nTexts, 17);
}

TEST_F(KelpaPrintingTest, FontSelectionIsRestoredAfterOnPrint)
{
    CKelpaGraph(m_view).ConfirmTapCount();
    ASSERT_FALSE(Record().empty());
    // Four null pointers would be equal as well, so the comparisons need a real font first.
    ASSERT_NE(m_view.m_pFontBeforePrint, nullptr);
    EXPECT_EQ(m_view.m_pFontAfterPrint, m_view.m_pFontBeforePrint);
    EXPECT_EQ(m_view.m_pFontAtBegin, m_view.m_pFontBeforePrint);
    EXPECT_EQ(m_view.m_pFontAtEnd, m_view.m_pFontBeforePrint);
}

TEST_F(KelpaPrintingTest, BeforeATapCountThePageHoldsTheFiveIntroductoryLines)
{
    ASSERT_EQ(CKelpaGraph(m_view).IsReady(), 0);
    const std::vector<afx::RecordedPage> pages = Record();
    ASSERT_EQ(pages.size(), 1u);
    std::vector<afx::RecordedOperation> texts;
    int nLines = 0;
    for (const afx::RecordedOperation& op : pages[0]) {
        if (op.nKind == afx::RecordedOperation::TextOut)
            texts.push_back(op);
        if (op.nKind == afx::RecordedOperation::LineTo)
            nLines++;
    }
    EXPECT_EQ(nLines, 0);
    // Must stop the test on another count, because ys has five entries and texts[0] is read below.
    ASSERT_EQ(texts.size(), 5u);
    // The lines are 210 device pixels apart, 2.5 times the font height of 84: 350 + 4 * 210 =
    // 1190.
    const int ys[] = {350, 560, 770, 980, 1190};
    for (size_t i = 0; i < texts.size(); i++) {
        EXPECT_EQ(texts[i].at.device.x, 275) << i;
        EXPECT_EQ(texts[i].at.device.y, ys[i]) << i;
        EXPECT_DOUBLE_EQ(texts[i].font.dHeight, 84.0) << i;
        EXPECT_DOUBLE_EQ(texts[i].font.dAverageWidth, 33.0) << i;
    }
    EXPECT_STREQ(texts[0].strText, "Kelpa.exe");
}

TEST_F(KelpaPrintingTest, CancelledPrintDialogPrintsNothing)
{
    CKelpaGraph(m_view).ConfirmTapCount();
    m_hooks.m_nAnswer = IDCANCEL;
    // A cancelled dialog still counts as a handled command; the outcome is read from
    // GetLastPrintResult below.
    ASSERT_TRUE(m_view.Command(ID_FILE_PRINT));
    EXPECT_EQ(m_hooks.m_dialogs.size(), 1u);
    EXPECT_TRUE(m_hooks.m_pages.empty());
    EXPECT_EQ(m_view.m_pFontBeforePrint, nullptr);  // OnPrint never ran
    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Cancelled);
}

// The application binds the set-up command to the print layer's set-up
// dialog, which leaves the printer as it was when cancelled.
TEST(KelpaPrintSetupTest, TheApplicationsSetupCommandShowsTheSetupDialog)
{
    PrintHooks hooks;
    hooks.m_nAnswer = IDCANCEL;
    ASSERT_TRUE(AfxGetApp()->OnCmdMsg(
        ID_FILE_PRINT_SETUP, static_cast<int>(CN_COMMAND), nullptr, nullptr));
    // Comparing the whole list checks the kind of dialog and that it was shown once.
    EXPECT_EQ(hooks.m_dialogs,
        std::vector<afx::PrintDialogKind>{afx::PrintDialogKind::Setup});
    EXPECT_TRUE(MessageBoxLog().empty());
}

}  // namespace
}  // namespace printtest
