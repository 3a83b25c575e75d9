// Painting the view: invalidation, the repaint it causes, and the erase.
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QRegion>
#include <vector>

#include "framework/core/Diagnostics.h"
#include "framework/gdi/Pen.h"
#include "framework/gdi/RecordingSurface.h"
#include "framework/windows/Invalidation_p.h"
#include "framework/windows/MessageHook.h"
#include "framework/windows/PaintDC.h"
#include "framework/windows/WndHandle_p.h"
#include "tests/support/PaintedRegions.h"
#include "tests/windows/WindowsTestSupport.h"

namespace wintest {
namespace {

class PaintTest : public FrameFixture {
protected:
    void SetUp() override
    {
        FrameFixture::SetUp();
        // Whatever painting the showing of the frame asked for is done.
        QCoreApplication::processEvents();
        m_pView->UpdateWindow();
    }

    QImage Grab() { return afx::WidgetOf(m_pView)->grab().toImage(); }
};

TEST_F(PaintTest, ShownViewIsPaintedThroughOnPrepareDCAndOnDraw)
{
    EXPECT_GE(m_pView->m_nDraws, 1);
    EXPECT_NE(m_pView->m_pLastDC, nullptr);
    EXPECT_TRUE(m_pView->m_bPreparedBeforeDraw);
}

TEST_F(PaintTest, InvalidateRectRepaintsTheView)
{
    const int nDraws = m_pView->m_nDraws;
    const int nInvalidations = afx::InvalidationCount(m_pView);
    m_pView->InvalidateRect(nullptr, TRUE);
    EXPECT_EQ(afx::InvalidationCount(m_pView), nInvalidations + 1);
    m_pView->UpdateWindow();
    EXPECT_EQ(m_pView->m_nDraws, nDraws + 1);
    EXPECT_TRUE(m_pView->m_bPreparedBeforeDraw);
    // Nothing is left to paint.
    m_pView->UpdateWindow();
    EXPECT_EQ(m_pView->m_nDraws, nDraws + 1);
}

// UpdateWindow paints what was invalidated, and no more of the window.
TEST_F(PaintTest, UpdateWindowPaintsTheInvalidatedRectanglesAlone)
{
    kelpa_test::PaintedRegions painted(afx::WidgetOf(m_pView));
    const int nDraws = m_pView->m_nDraws;
    const RECT first = {10, 20, 17, 27};
    const RECT second = {40, 5, 47, 12};
    m_pView->InvalidateRect(&first, FALSE);
    m_pView->InvalidateRect(&second, FALSE);
    m_pView->UpdateWindow();
    EXPECT_EQ(m_pView->m_nDraws, nDraws + 1);
    EXPECT_EQ(painted.Regions(),
        std::vector<QRegion>{QRegion(10, 20, 7, 7) | QRegion(40, 5, 7, 7)});

    // The whole window when the whole was invalidated.
    m_pView->Invalidate();
    m_pView->UpdateWindow();
    ASSERT_EQ(painted.Regions().size(), 2u);
    EXPECT_EQ(
        painted.Regions().back(), QRegion(afx::WidgetOf(m_pView)->rect()));
}

TEST_F(PaintTest, InvalidationIsPaintedByTheEventLoopToo)
{
    const int nDraws = m_pView->m_nDraws;
    m_pView->Invalidate();
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pView->m_nDraws, nDraws + 1);
}

TEST_F(PaintTest, CommandThatChangesNothingRequestsNoRepaint)
{
    const int nInvalidations = afx::InvalidationCount(m_pView);
    const int nDraws = m_pView->m_nDraws;
    m_pFrame->SendMessage(WM_COMMAND, kIdViewOnly);
    m_pView->UpdateWindow();
    EXPECT_EQ(afx::InvalidationCount(m_pView), nInvalidations);
    EXPECT_EQ(m_pView->m_nDraws, nDraws);
}

TEST_F(PaintTest, EveryPaintStartsFromAWhiteBackground)
{
    m_pView->m_bDrawLine = true;
    QImage image = Grab();
    EXPECT_EQ(image.pixelColor(25, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(25, 30), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(70, 10), QColor(Qt::white));

    m_pView->m_bDrawLine = false;
    image = Grab();
    EXPECT_EQ(image.pixelColor(25, 10), QColor(Qt::white));
}

// A line of colour cr from (0, y) to (xEnd, y).
void DrawLine(CDC* pDC, COLORREF cr, int y, int xEnd)
{
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, cr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(0, y);
    pDC->LineTo(xEnd, y);
    pDC->SelectObject(pOldPen);
}

// A view class whose every window gets a hook that draws a red line over
// the start of the view's black one.
class CMarkedView : public CLoggingView {
    DECLARE_DYNCREATE(CMarkedView)
};

IMPLEMENT_DYNCREATE(CMarkedView, CLoggingView)

class CMarkHook : public CMessageHook {
public:
    void OnAfterPaint(CDC* pDC) override
    {
        DrawLine(pDC, RGB(255, 0, 0), 10, 20);
    }
};

void AddMarkHook(CWnd* pWnd)
{
    pWnd->AddMessageHook(new CMarkHook);
}

[[maybe_unused]] const BOOL s_bMarkHook
    = AfxAddClassMessageHooks(RUNTIME_CLASS(CMarkedView), &AddMarkHook);

class HookedPaintTest : public PaintTest {
protected:
    HookedPaintTest() { m_pViewClass = RUNTIME_CLASS(CMarkedView); }
};

TEST_F(HookedPaintTest, AHookDrawsOverThePictureOnTheScreenOnly)
{
    m_pView->m_bDrawLine = true;
    const QImage image = Grab();
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(35, 10), QColor(Qt::black));

    // OnDraw itself, as printing calls it, draws the view's line alone.
    afx::RecordingSurface surface;
    CDC dc(&surface);
    m_pView->OnDraw(&dc);
    ASSERT_FALSE(surface.GetOperations().empty());
    for (const afx::RecordedOperation& op : surface.GetOperations())
        EXPECT_NE(op.pen.crColor, RGB(255, 0, 0));
}

// A view class whose every window gets a hook that, while asked to, paints
// a blue line in place of the view's picture, and the marking hook after it.
class CRedrawnView : public CLoggingView {
    DECLARE_DYNCREATE(CRedrawnView)
};

IMPLEMENT_DYNCREATE(CRedrawnView, CLoggingView)

bool g_bDrawInPlace = false;

class CInPlaceHook : public CMessageHook {
public:
    BOOL OnDrawInPlace(CDC* pDC) override
    {
        if (!g_bDrawInPlace)
            return FALSE;
        DrawLine(pDC, RGB(0, 0, 255), 30, 50);
        return TRUE;
    }
};

void AddInPlaceHooks(CWnd* pWnd)
{
    pWnd->AddMessageHook(new CInPlaceHook);
    pWnd->AddMessageHook(new CMarkHook);
}

[[maybe_unused]] const BOOL s_bInPlaceHooks
    = AfxAddClassMessageHooks(RUNTIME_CLASS(CRedrawnView), &AddInPlaceHooks);

class InPlacePaintTest : public PaintTest {
protected:
    InPlacePaintTest() { m_pViewClass = RUNTIME_CLASS(CRedrawnView); }
    void TearDown() override
    {
        g_bDrawInPlace = false;
        PaintTest::TearDown();
    }
};

// The screen shows the hook's picture, prepared as the view's would be, with
// the later hooks' drawing over it; the view's OnDraw is not called, and is
// again once the hook leaves the picture to it. Printing is not the
// screen's.
TEST_F(InPlacePaintTest, AHookMayPaintThePictureInPlaceOfOnDraw)
{
    m_pView->m_bDrawLine = true;
    g_bDrawInPlace = true;
    const int nDraws = m_pView->m_nDraws;
    const int nPrepares = m_pView->m_nPrepares;
    QImage image = Grab();
    EXPECT_EQ(m_pView->m_nDraws, nDraws);
    EXPECT_GT(m_pView->m_nPrepares, nPrepares);
    EXPECT_EQ(image.pixelColor(25, 30), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(35, 10), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));

    // Printing draws the view's own picture all the same.
    afx::RecordingSurface surface;
    CDC dc(&surface);
    m_pView->OnPrint(&dc, nullptr);
    ASSERT_FALSE(surface.GetOperations().empty());
    for (const afx::RecordedOperation& op : surface.GetOperations())
        EXPECT_NE(op.pen.crColor, RGB(0, 0, 255));

    g_bDrawInPlace = false;
    image = Grab();
    EXPECT_GT(m_pView->m_nDraws, nDraws);
    EXPECT_EQ(image.pixelColor(25, 30), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(35, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(10, 10), QColor(Qt::red));
}

int g_nAsserts = 0;
void CountAssert(LPCSTR, int)
{
    ++g_nAsserts;
}

TEST_F(PaintTest, APaintDCOutsideAPaintIsASlipAndDrawsNothing)
{
    g_nAsserts = 0;
    const AFX_ASSERT_HOOK pfnPrevious = AfxSetAssertHook(CountAssert);
    {
        CPaintDC dc(m_pView);
        EXPECT_EQ(dc.GetSurface(), nullptr);
    }
    AfxSetAssertHook(pfnPrevious);
    EXPECT_EQ(g_nAsserts, 1);
}

}  // namespace
}  // namespace wintest
