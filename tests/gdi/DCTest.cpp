#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/Diagnostics.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/RecordingSurface.h"
#include "tests/gdi/PrintedPage.h"

namespace {

using afx::RecordedOperation;

struct MappingCase {
    const char* name;
    int nMapMode;
    POINT windowOrg;
    SIZE windowExt;
    POINT viewportOrg;
    SIZE viewportExt;
    POINT logical;
    POINT device;
};

void PrintTo(const MappingCase& c, std::ostream* os)
{
    *os << c.name;
}

class DCMapping : public testing::TestWithParam<MappingCase> { };

TEST_P(DCMapping, MapsLogicalToDeviceAndBack)
{
    const MappingCase& c = GetParam();
    afx::RecordingSurface surface;
    CDC dc(&surface);
    dc.SetMapMode(c.nMapMode);
    dc.SetWindowOrg(c.windowOrg.x, c.windowOrg.y);
    dc.SetWindowExt(c.windowExt.cx, c.windowExt.cy);
    dc.SetViewportOrg(c.viewportOrg.x, c.viewportOrg.y);
    dc.SetViewportExt(c.viewportExt.cx, c.viewportExt.cy);

    POINT p = c.logical;
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, c.device.x);
    EXPECT_EQ(p.y, c.device.y);

    // Drawing goes through the same mapping.
    dc.MoveTo(0, 0);
    dc.LineTo(c.logical.x, c.logical.y);
    dc.TextOut(c.logical.x, c.logical.y, CString("x"));
    const auto& ops = surface.GetOperations();
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[1].at.device.x, c.device.x);
    EXPECT_EQ(ops[1].at.device.y, c.device.y);
    EXPECT_EQ(ops[1].at.logical.x, c.logical.x);
    EXPECT_EQ(ops[2].at.device.x, c.device.x);
    EXPECT_EQ(ops[2].at.device.y, c.device.y);

    // Back again, to within one device pixel's worth of logical units.
    dc.DPtoLP(&p);
    const double dTolX = std::max(
        1.0, std::abs(1.0 * dc.GetWindowExt().cx / dc.GetViewportExt().cx));
    const double dTolY = std::max(
        1.0, std::abs(1.0 * dc.GetWindowExt().cy / dc.GetViewportExt().cy));
    EXPECT_NEAR(p.x, c.logical.x, dTolX);
    EXPECT_NEAR(p.y, c.logical.y, dTolY);
}

INSTANTIATE_TEST_SUITE_P(Formula, DCMapping,
    testing::Values(MappingCase{"TextIsIdentity", MM_TEXT, {0, 0}, {1, 1},
                        {0, 0}, {1, 1}, {37, -12}, {37, -12}},
        MappingCase{"TextIgnoresExtentsButNotOrigins", MM_TEXT, {10, 20},
            {100, 50}, {3, 4}, {550, 350}, {50, 70}, {43, 54}},
        MappingCase{"PageScaleGridCorner", MM_ANISOTROPIC, {0, 0}, {100, 50},
            {0, 0}, {550, 350}, {100, 60}, {550, 420}},
        MappingCase{"PageScaleGridFarCorner", MM_ANISOTROPIC, {0, 0}, {100, 50},
            {0, 0}, {550, 350}, {460, 300}, {2530, 2100}},
        MappingCase{"PageScaleRoundsHalvesAway", MM_ANISOTROPIC, {0, 0},
            {100, 50}, {0, 0}, {550, 350}, {1, 1}, {6, 7}},
        MappingCase{"OriginsBothSides", MM_ANISOTROPIC, {10, -5}, {2, 4},
            {100, 200}, {6, -8}, {14, 3}, {112, 184}},
        MappingCase{"Shrinking", MM_ANISOTROPIC, {0, 0}, {10, 10}, {0, 0},
            {1, 2}, {-35, 35}, {-4, 7}}),
    [](const testing::TestParamInfo<MappingCase>& info) {
        return std::string(info.param.name);
    });

TEST(DC, ExtentsChangeOnlyInScalableModesAndNeverToZero)
{
    afx::RecordingSurface surface;
    CDC dc(&surface);
    dc.SetWindowExt(100, 50);
    EXPECT_EQ(dc.GetWindowExt().cx, 1);
    EXPECT_EQ(dc.SetMapMode(MM_ANISOTROPIC), MM_TEXT);
    EXPECT_EQ(dc.GetWindowExt().cx, 1);
    const SIZE old = dc.SetWindowExt(100, 50);
    EXPECT_EQ(old.cx, 1);
    EXPECT_EQ(old.cy, 1);
    dc.SetWindowExt(0, 7);
    dc.SetViewportExt(5, 0);
    EXPECT_EQ(dc.GetWindowExt().cx, 100);
    EXPECT_EQ(dc.GetWindowExt().cy, 50);
    EXPECT_EQ(dc.GetViewportExt().cx, 1);
    EXPECT_EQ(dc.SetMapMode(12345), 0);
    EXPECT_EQ(dc.GetMapMode(), MM_ANISOTROPIC);
    dc.SetMapMode(MM_TEXT);
    EXPECT_EQ(dc.GetWindowExt().cx, 1);
}

TEST(DC, FixedModesMeasureInTheirUnitsWithYUp)
{
    afx::RecordingSurface surface;
    surface.SetDeviceCaps(LOGPIXELSX, 600);
    surface.SetDeviceCaps(LOGPIXELSY, 300);
    CDC dc(&surface);
    dc.SetMapMode(MM_LOENGLISH);
    POINT p = {100, 100};  // one inch right, one inch up
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, 600);
    EXPECT_EQ(p.y, -300);
}

TEST(DC, FarPointsSaturateInsteadOfOverflowing)
{
    afx::RecordingSurface surface;
    CDC dc(&surface);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(INT_MAX, INT_MAX);
    POINT p = {INT_MAX, INT_MIN};
    dc.LPtoDP(&p);
    EXPECT_EQ(p.x, INT_MAX);
    EXPECT_EQ(p.y, INT_MIN);

    // One unit to one pixel, pushed past the edges by the origins.
    dc.SetMapMode(MM_TEXT);
    dc.SetWindowOrg(-100, 100);
    dc.SetViewportOrg(INT_MAX - 47, INT_MIN + 47);
    POINT points[] = {{10, -10}, {-60, 60}, {INT_MIN, INT_MAX}};
    dc.LPtoDP(points, 3);
    EXPECT_EQ(points[0].x, INT_MAX);
    EXPECT_EQ(points[0].y, INT_MIN);
    EXPECT_EQ(points[1].x, INT_MAX - 7);
    EXPECT_EQ(points[1].y, INT_MIN + 7);
    EXPECT_EQ(points[2].x, 52);
    EXPECT_EQ(points[2].y, -54);
}

TEST(DC, FreshContextHasStockObjectsAndSelectionReturnsThePrevious)
{
    afx::RecordingSurface surface;
    CDC dc(&surface);
    CPen* pStockPen = dc.GetCurrentPen();
    CFont* pStockFont = dc.GetCurrentFont();
    ASSERT_NE(pStockPen, nullptr);
    ASSERT_NE(pStockFont, nullptr);
    LOGPEN lp = {};
    ASSERT_EQ(pStockPen->GetLogPen(&lp), static_cast<int>(sizeof(LOGPEN)));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_SOLID));
    EXPECT_EQ(lp.lopnWidth.x, 1);
    EXPECT_EQ(lp.lopnColor, RGB(0, 0, 0));
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_EQ(dc.GetBkColor(), RGB(255, 255, 255));
    EXPECT_EQ(dc.GetBkMode(), OPAQUE);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);

    CPen grid(PS_DOT, 1, RGB(100, 100, 100));
    CPen gain(PS_SOLID, 1, RGB(255, 0, 0));
    EXPECT_EQ(dc.SelectObject(&grid), pStockPen);
    EXPECT_EQ(dc.SelectObject(&gain), &grid);
    EXPECT_EQ(dc.SelectObject(pStockPen), &gain);
    EXPECT_EQ(dc.GetCurrentPen(), pStockPen);

    CFont font;
    LOGFONT lf = {};
    lf.lfHeight = 20;
    ASSERT_TRUE(font.CreateFontIndirect(&lf));
    EXPECT_EQ(dc.SelectObject(&font), pStockFont);
    EXPECT_EQ(dc.GetCurrentFont(), &font);
    EXPECT_EQ(dc.SelectObject(pStockFont), &font);

    // Each selection is reported with the attributes the line will use.
    const auto& ops = surface.GetOperations();
    ASSERT_EQ(ops.size(), 5u);
    EXPECT_EQ(ops[0].nKind, RecordedOperation::SelectPen);
    EXPECT_EQ(ops[0].pen.nStyle, static_cast<UINT>(PS_DOT));
    EXPECT_EQ(ops[0].pen.crColor, RGB(100, 100, 100));
    EXPECT_EQ(ops[1].pen.crColor, RGB(255, 0, 0));
    EXPECT_EQ(ops[2].pen.nStyle, static_cast<UINT>(PS_SOLID));
    EXPECT_EQ(ops[2].pen.crColor, RGB(0, 0, 0));
    EXPECT_EQ(ops[3].nKind, RecordedOperation::SelectFont);
    EXPECT_EQ(ops[3].font.logFont.lfHeight, 20);
}

TEST(DC, RefusedSelectionsLeaveTheSelectionAlone)
{
    afx::RecordingSurface surface;
    CDC dc(&surface);
    CPen* pPen = dc.GetCurrentPen();
    CFont* pFont = dc.GetCurrentFont();
    CPen uncreated;
    CFont uncreatedFont;
    EXPECT_EQ(dc.SelectObject(&uncreated), nullptr);
    EXPECT_EQ(dc.SelectObject(static_cast<CPen*>(nullptr)), nullptr);
    EXPECT_EQ(dc.SelectObject(&uncreatedFont), nullptr);
    EXPECT_EQ(dc.SelectObject(static_cast<CFont*>(nullptr)), nullptr);
    EXPECT_EQ(dc.GetCurrentPen(), pPen);
    EXPECT_EQ(dc.GetCurrentFont(), pFont);
    EXPECT_TRUE(surface.GetOperations().empty());
}

struct BadFont {
    const char* name;
    void (*spoil)(LOGFONT&);
};

void PrintTo(const BadFont& c, std::ostream* os)
{
    *os << c.name;
}

class DCFailedFont : public testing::TestWithParam<BadFont> { };

TEST_P(DCFailedFont, LeavesTheSelectedFontInPlace)
{
    afx::RecordingSurface surface;
    CDC dc(&surface);
    LOGFONT lf = {};
    dc.GetCurrentFont()->GetObject(sizeof(LOGFONT), &lf);
    GetParam().spoil(lf);
    CFont font;
    EXPECT_FALSE(font.CreateFontIndirect(&lf));
    EXPECT_EQ(font.GetSafeHandle(), nullptr);
    CFont* pBefore = dc.GetCurrentFont();
    CFont* pOld = dc.SelectObject(&font);
    EXPECT_EQ(pOld, nullptr);
    // Selecting the null answer back, as a page routine does, is harmless.
    EXPECT_EQ(dc.SelectObject(pOld), nullptr);
    EXPECT_EQ(dc.GetCurrentFont(), pBefore);
    dc.TextOut(0, 0, CString("a"));
    ASSERT_EQ(surface.GetOperations().size(), 1u);
    EXPECT_STREQ(surface.GetOperations()[0].font.logFont.lfFaceName,
        afx::kStockFaceName);
}

INSTANTIATE_TEST_SUITE_P(Records, DCFailedFont,
    testing::Values(BadFont{"UnterminatedFace",
                        [](LOGFONT& lf) {
                            std::memset(
                                lf.lfFaceName, 'A', sizeof(lf.lfFaceName));
                        }},
        BadFont{"FaceNotUtf8",
            [](LOGFONT& lf) { std::strcpy(lf.lfFaceName, "\xff\xfe"); }},
        BadFont{"FaceWithOverlongForm",
            [](LOGFONT& lf) { std::strcpy(lf.lfFaceName, "A\xe0\x80\x80"); }},
        BadFont{"FaceWithEncodedSurrogate",
            [](LOGFONT& lf) { std::strcpy(lf.lfFaceName, "\xed\xa0\x80"); }},
        BadFont{"HeightWithoutMagnitude",
            [](LOGFONT& lf) { lf.lfHeight = INT32_MIN; }}),
    [](const testing::TestParamInfo<BadFont>& info) {
        return std::string(info.param.name);
    });

TEST(DC, CreateFontIndirectWithNullFails)
{
    CFont font;
    EXPECT_FALSE(font.CreateFontIndirect(nullptr));
}

TEST(DC, GetObjectCopiesTheWholeRecordOrAsMuchAsAsked)
{
    afx::RecordingSurface surface;
    surface.SetDeviceCaps(LOGPIXELSY, 600);
    CDC dc(&surface);
    CFont* pFont = dc.GetCurrentFont();
    EXPECT_EQ(pFont->GetObject(0, nullptr), 60);
    LOGFONT lf;
    std::memset(&lf, 0x5A, sizeof(lf));
    EXPECT_EQ(pFont->GetObject(sizeof(LOGFONT), &lf), 60);
    // The default font of a device is the stock face at its resolution.
    EXPECT_EQ(lf.lfHeight, 100);
    EXPECT_EQ(lf.lfWidth, 0);
    EXPECT_EQ(lf.lfWeight, FW_NORMAL);
    EXPECT_EQ(lf.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_STREQ(lf.lfFaceName, afx::kStockFaceName);
    EXPECT_EQ(lf.lfFaceName[LF_FACESIZE - 1], '\0');

    LONG heightOnly = 0;
    EXPECT_EQ(pFont->GetObject(4, &heightOnly), 4);
    EXPECT_EQ(heightOnly, 100);
    CFont uncreated;
    EXPECT_EQ(uncreated.GetObject(sizeof(LOGFONT), &lf), 0);
    EXPECT_EQ(uncreated.GetObjectType(), 0u);
    EXPECT_EQ(pFont->GetObjectType(), static_cast<UINT>(OBJ_FONT));
}

TEST(DC, PageFontIsRealisedThroughTheMapping)
{
    afx::RecordingSurface surface;
    surface.SetDeviceCaps(LOGPIXELSX, 600);
    surface.SetDeviceCaps(LOGPIXELSY, 600);
    CDC dc(&surface);
    CFont font;
    gditest::SetUpPrintedPage(dc, &font);
    ASSERT_NE(font.GetSafeHandle(), nullptr);
    dc.SelectObject(&font);
    dc.TextOut(100, 60, CString("0.000"));
    const auto& ops = surface.GetOperations();
    ASSERT_EQ(ops.size(), 2u);
    EXPECT_DOUBLE_EQ(ops[1].font.dHeight, 84.0);
    EXPECT_DOUBLE_EQ(ops[1].font.dAverageWidth, 33.0);
    EXPECT_EQ(ops[1].font.logFont.lfCharSet, SHIFTJIS_CHARSET);
    EXPECT_EQ(ops[1].at.device.x, 550);
    EXPECT_EQ(ops[1].at.device.y, 420);

    TEXTMETRIC tm;
    ASSERT_TRUE(dc.GetTextMetrics(&tm));
    EXPECT_EQ(tm.tmHeight, 12);
    EXPECT_EQ(tm.tmAveCharWidth, 6);
    EXPECT_EQ(dc.GetTextExtent(CString("abcd")).cx, 24);
}

// The recording surface measures text as CString decodes it: a sequence cut
// short takes nothing after it along, and each byte that starts no sequence
// is one replacement character.
TEST(DC, RecordedTextExtentDecodesTextAsCStringDoes)
{
    afx::RecordingSurface surface;
    LOGFONT lf = {};
    const afx::SurfaceFont font = {lf, 16.0, 8.0};
    // The text is the two parts together; the second is apart only where a
    // hex escape would otherwise run on into it.
    const struct {
        const char* pszHead;
        const char* pszTail;
        int nCells;
    } cases[] = {
        {"abcd", "", 4},           // one cell each
        {"移動", "", 4},           // wide: two each
        {"a\xe3\x81", "bc", 7},    // cut short before ASCII
        {"ab\xe3", "", 4},         // cut short at the end
        {"\xf0\x9d\x84", "x", 7},  // a four-byte sequence cut short
        {"\xff", "a", 3},          // a byte that starts nothing
        {"\xed\xa0\x80", "", 2},   // a surrogate, taken whole
    };
    for (const auto& c : cases) {
        const CString text = CString(c.pszHead) + c.pszTail;
        const CString decoded = CString::FromUtf16(text.ToUtf16());
        EXPECT_EQ(surface.GetTextExtent(text, font).cx, 8 * c.nCells) << text;
        EXPECT_EQ(surface.GetTextExtent(text, font).cx,
            surface.GetTextExtent(decoded, font).cx)
            << text;
    }
}

TEST(DC, PenWidthFollowsTheMappingAcross)
{
    afx::RecordingSurface surface;
    CDC dc(&surface);
    CPen thin(PS_DOT, 1, RGB(1, 2, 3));
    CPen hairline(PS_SOLID, 0, RGB(1, 2, 3));
    dc.SelectObject(&thin);
    dc.MoveTo(1, 1);
    dc.LineTo(5, 1);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(100, 50);
    dc.SetViewportExt(550, 350);
    dc.LineTo(5, 9);
    dc.SelectObject(&hairline);
    dc.LineTo(6, 9);
    const auto& ops = surface.GetOperations();
    ASSERT_EQ(ops.size(), 6u);
    EXPECT_EQ(ops[1].nKind, RecordedOperation::MoveTo);
    EXPECT_EQ(ops[2].nKind, RecordedOperation::LineTo);
    EXPECT_DOUBLE_EQ(ops[2].pen.dDeviceWidth, 1.0);
    EXPECT_EQ(ops[2].from.device.x, 1);
    EXPECT_EQ(ops[2].at.device.x, 5);
    EXPECT_DOUBLE_EQ(ops[3].pen.dDeviceWidth, 5.5);
    EXPECT_EQ(ops[3].from.logical.x, 5);
    EXPECT_EQ(ops[3].from.device.x, 28);  // 27.5 rounded away from zero
    EXPECT_EQ(ops[3].at.device.y, 63);
    EXPECT_EQ(ops[4].nKind, RecordedOperation::SelectPen);
    EXPECT_DOUBLE_EQ(ops[5].pen.dDeviceWidth, 0.0);
    EXPECT_EQ(dc.GetCurrentPosition().x, 6);
}

TEST(DC, SelectedObjectsMayBeReleasedOrDestroyedSafely)
{
    afx::RecordingSurface surface;
    CDC dc(&surface);
    auto pPen = std::make_unique<CPen>(PS_DOT, 3, RGB(9, 8, 7));
    CPen* pStock = dc.SelectObject(pPen.get());
    pPen->DeleteObject();
    dc.LineTo(1, 1);
    pPen.reset();
    dc.LineTo(2, 2);
    // The context answers with a stand-in carrying the same attributes.
    CPen* pCurrent = dc.GetCurrentPen();
    ASSERT_NE(pCurrent, nullptr);
    LOGPEN lp = {};
    ASSERT_EQ(pCurrent->GetLogPen(&lp), static_cast<int>(sizeof(LOGPEN)));
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(9, 8, 7));
    EXPECT_EQ(dc.SelectObject(pStock), pCurrent);
    const auto& ops = surface.GetOperations();
    ASSERT_EQ(ops.size(), 4u);
    EXPECT_EQ(ops[1].pen.crColor, RGB(9, 8, 7));
    EXPECT_EQ(ops[2].pen.crColor, RGB(9, 8, 7));
}

TEST(DC, ContextsCanOutliveEachOthersStockObjects)
{
    afx::RecordingSurface surface;
    CDC survivor(&surface);
    {
        afx::RecordingSurface other;
        CDC gone(&other);
        survivor.SelectObject(gone.GetCurrentFont());
    }
    LOGFONT lf;
    EXPECT_EQ(survivor.GetCurrentFont()->GetObject(sizeof(lf), &lf), 60);
    EXPECT_STREQ(lf.lfFaceName, afx::kStockFaceName);
}

TEST(DC, PensCanBeCreatedAgainAfterDelete)
{
    const int nLive = afx::GetLiveGdiObjectCount();
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_DOT, 1, RGB(100, 100, 100)));
    const HGDIOBJ hFirst = pen.GetSafeHandle();
    EXPECT_EQ(afx::GetLiveGdiObjectCount(), nLive + 1);
    EXPECT_TRUE(pen.DeleteObject());
    EXPECT_FALSE(pen.DeleteObject());
    EXPECT_EQ(afx::GetLiveGdiObjectCount(), nLive);
    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(0, 255, 0)));
    EXPECT_NE(pen.GetSafeHandle(), hFirst);
    LOGPEN lp;
    pen.GetLogPen(&lp);
    EXPECT_EQ(lp.lopnColor, RGB(0, 255, 0));
    EXPECT_FALSE(CPen().CreatePen(42, 1, 0));
}

namespace {
int g_nAsserts = 0;
void CountAssert(LPCSTR, int)
{
    ++g_nAsserts;
}
}  // namespace

TEST(DC, CreatingOverALivePenIsReported)
{
    AFX_ASSERT_HOOK previous = AfxSetAssertHook(CountAssert);
    g_nAsserts = 0;
    CPen pen(PS_SOLID, 1, 0);
    pen.CreatePen(PS_DOT, 1, 0);
    AfxSetAssertHook(previous);
    EXPECT_EQ(g_nAsserts, 1);
}

TEST(DC, SaveAndRestoreBringBackMappingAndObjects)
{
    afx::RecordingSurface surface;
    CDC dc(&surface);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    const int nLevel = dc.SaveDC();
    EXPECT_EQ(nLevel, 1);
    CPen* pStock = dc.SelectObject(&red);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetViewportExt(5, 5);
    dc.SetTextColor(RGB(1, 1, 1));
    dc.SaveDC();
    EXPECT_TRUE(dc.RestoreDC(nLevel));
    EXPECT_EQ(dc.GetCurrentPen(), pStock);
    EXPECT_EQ(dc.GetMapMode(), MM_TEXT);
    EXPECT_EQ(dc.GetViewportExt().cx, 1);
    EXPECT_EQ(dc.GetTextColor(), RGB(0, 0, 0));
    EXPECT_FALSE(dc.RestoreDC(-1));
    EXPECT_FALSE(dc.RestoreDC(3));
}

TEST(DC, WithoutASurfaceNothingIsDrawnAndCapsAreZero)
{
    AFX_ASSERT_HOOK previous = AfxSetAssertHook(CountAssert);
    CDC dc;
    EXPECT_FALSE(dc.LineTo(1, 1));
    EXPECT_FALSE(dc.TextOut(1, 1, CString("a")));
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSY), 0);
    afx::RecordingSurface surface;
    EXPECT_TRUE(dc.Attach(&surface));
    EXPECT_FALSE(dc.Attach(&surface));
    EXPECT_EQ(dc.Detach(), &surface);
    AfxSetAssertHook(previous);
    EXPECT_FALSE(dc.IsPrinting());
    dc.m_bPrinting = TRUE;
    EXPECT_TRUE(dc.IsPrinting());
}

}  // namespace
