#include "framework/gdi/DC.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "framework/core/Diagnostics.h"
#include "framework/core/DumpContext.h"

IMPLEMENT_DYNAMIC(CDC, CObject)

namespace {

CDC* g_pFirstDC = nullptr;

LONG ToDeviceLong(double d)
{
    // Far-off points stay far off without overflowing the conversion.
    if (std::isnan(d))
        return 0;
    if (d >= static_cast<double>(INT32_MAX))
        return INT32_MAX;
    if (d <= static_cast<double>(INT32_MIN))
        return INT32_MIN;
    return static_cast<LONG>(std::lround(d));
}

// Device extents and units per inch of the fixed mapping modes; y grows
// upwards in all of them.
bool FixedModeUnitsPerInch(int nMapMode, int* pnUnits)
{
    switch (nMapMode) {
    case MM_LOMETRIC:
        *pnUnits = 254;
        return true;
    case MM_HIMETRIC:
        *pnUnits = 2540;
        return true;
    case MM_LOENGLISH:
        *pnUnits = 100;
        return true;
    case MM_HIENGLISH:
        *pnUnits = 1000;
        return true;
    case MM_TWIPS:
        *pnUnits = 1440;
        return true;
    default:
        return false;
    }
}

}  // namespace

CDC::CDC()
{
    m_pNextDC = g_pFirstDC;
    if (g_pFirstDC != nullptr)
        g_pFirstDC->m_pPrevDC = this;
    g_pFirstDC = this;
    Reset();
}

CDC::CDC(afx::Surface* pSurface)
    : CDC()
{
    Attach(pSurface);
}

CDC::~CDC()
{
    if (m_pPrevDC != nullptr)
        m_pPrevDC->m_pNextDC = m_pNextDC;
    else
        g_pFirstDC = m_pNextDC;
    if (m_pNextDC != nullptr)
        m_pNextDC->m_pPrevDC = m_pPrevDC;
}

void CDC::Reset()
{
    const int nLogPixelsY
        = m_pSurface != nullptr ? m_pSurface->GetDeviceCaps(LOGPIXELSY) : 96;
    m_stockPen.DeleteObject();
    m_stockPen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    m_stockFont.DeleteObject();
    const LOGFONT lf = afx::GetDefaultLogFont(nLogPixelsY);
    m_stockFont.CreateFontIndirect(&lf);

    m_pPen = &m_stockPen;
    m_stockPen.GetLogPen(&m_logPen);
    m_pFont = &m_stockFont;
    m_logFont = lf;
    m_position = {0, 0};
    m_nMapMode = MM_TEXT;
    m_windowOrg = {0, 0};
    m_windowExt = {1, 1};
    m_viewportOrg = {0, 0};
    m_viewportExt = {1, 1};
    m_crText = RGB(0, 0, 0);
    m_crBack = RGB(255, 255, 255);
    m_nBkMode = OPAQUE;
    m_savedStates.clear();
}

BOOL CDC::Attach(afx::Surface* pSurface)
{
    ASSERT(m_pSurface == nullptr);
    if (pSurface == nullptr || m_pSurface != nullptr)
        return FALSE;
    m_pSurface = pSurface;
    Reset();
    return TRUE;
}

afx::Surface* CDC::Detach()
{
    afx::Surface* pSurface = m_pSurface;
    m_pSurface = nullptr;
    return pSurface;
}

CPen* CDC::SelectObject(CPen* pPen)
{
    if (pPen == nullptr || pPen->GetSafeHandle() == nullptr)
        return nullptr;
    CPen* pOld = m_pPen;
    m_pPen = pPen;
    pPen->GetLogPen(&m_logPen);
    if (m_pSurface != nullptr)
        m_pSurface->PenSelected(CurrentSurfacePen());
    return pOld;
}

CFont* CDC::SelectObject(CFont* pFont)
{
    if (pFont == nullptr || pFont->GetSafeHandle() == nullptr)
        return nullptr;
    CFont* pOld = m_pFont;
    m_pFont = pFont;
    pFont->GetLogFont(&m_logFont);
    if (m_pSurface != nullptr)
        m_pSurface->FontSelected(CurrentSurfaceFont());
    return pOld;
}

POINT CDC::MoveTo(int x, int y)
{
    const POINT old = m_position;
    m_position = {x, y};
    if (m_pSurface != nullptr)
        m_pSurface->MovedTo(Map(x, y));
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    ASSERT(m_pSurface != nullptr);
    const POINT from = m_position;
    m_position = {x, y};
    if (m_pSurface == nullptr)
        return FALSE;
    m_pSurface->DrawLine(Map(from.x, from.y), Map(x, y), CurrentSurfacePen());
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, const CString& str)
{
    ASSERT(m_pSurface != nullptr);
    if (m_pSurface == nullptr)
        return FALSE;
    m_pSurface->DrawText(
        Map(x, y), str, CurrentSurfaceFont(), {m_crText, m_crBack, m_nBkMode});
    return TRUE;
}

BOOL CDC::TextOut(int x, int y, LPCTSTR lpszString, int nCount)
{
    return TextOut(x, y, CString(lpszString, nCount));
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF clr)
{
    ASSERT(m_pSurface != nullptr);
    if (m_pSurface == nullptr)
        return;
    const afx::SurfacePoint a = Map(x, y);
    const afx::SurfacePoint b
        = Map(static_cast<int>(static_cast<long long>(x) + cx),
            static_cast<int>(static_cast<long long>(y) + cy));
    RECT rect
        = {std::min(a.device.x, b.device.x), std::min(a.device.y, b.device.y),
            std::max(a.device.x, b.device.x), std::max(a.device.y, b.device.y)};
    m_pSurface->FillRect(rect, clr & 0x00FFFFFF);
}

void CDC::FillSolidRect(LPCRECT lpRect, COLORREF clr)
{
    ASSERT(lpRect != nullptr);
    if (lpRect == nullptr)
        return;
    FillSolidRect(lpRect->left, lpRect->top, lpRect->right - lpRect->left,
        lpRect->bottom - lpRect->top, clr);
}

COLORREF CDC::SetTextColor(COLORREF crColor)
{
    const COLORREF old = m_crText;
    m_crText = crColor & 0x00FFFFFF;
    return old;
}

COLORREF CDC::SetBkColor(COLORREF crColor)
{
    const COLORREF old = m_crBack;
    m_crBack = crColor & 0x00FFFFFF;
    return old;
}

int CDC::SetBkMode(int nBkMode)
{
    if (nBkMode != OPAQUE && nBkMode != TRANSPARENT)
        return 0;
    const int old = m_nBkMode;
    m_nBkMode = nBkMode;
    return old;
}

SIZE CDC::GetTextExtent(const CString& str) const
{
    if (m_pSurface == nullptr)
        return {0, 0};
    const SIZE device = m_pSurface->GetTextExtent(str, CurrentSurfaceFont());
    return {ToDeviceLong(device.cx / std::fabs(ScaleX())),
        ToDeviceLong(device.cy / std::fabs(ScaleY()))};
}

BOOL CDC::GetTextMetrics(LPTEXTMETRIC lpMetrics) const
{
    ASSERT(lpMetrics != nullptr);
    if (lpMetrics == nullptr || m_pSurface == nullptr)
        return FALSE;
    TEXTMETRIC tm = m_pSurface->GetTextMetrics(CurrentSurfaceFont());
    const double sx = std::fabs(ScaleX());
    const double sy = std::fabs(ScaleY());
    auto toY = [sy](LONG v) { return ToDeviceLong(v / sy); };
    auto toX = [sx](LONG v) { return ToDeviceLong(v / sx); };
    tm.tmAscent = toY(tm.tmAscent);
    tm.tmDescent = toY(tm.tmDescent);
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmInternalLeading = toY(tm.tmInternalLeading);
    tm.tmExternalLeading = toY(tm.tmExternalLeading);
    tm.tmAveCharWidth = toX(tm.tmAveCharWidth);
    tm.tmMaxCharWidth = toX(tm.tmMaxCharWidth);
    tm.tmOverhang = toX(tm.tmOverhang);
    *lpMetrics = tm;
    return TRUE;
}

int CDC::SetMapMode(int nMapMode)
{
    const int old = m_nMapMode;
    int nUnitsPerInch = 0;
    if (nMapMode == MM_TEXT) {
        m_windowExt = {1, 1};
        m_viewportExt = {1, 1};
    } else if (FixedModeUnitsPerInch(nMapMode, &nUnitsPerInch)) {
        const int dpiX = std::max(1, GetDeviceCaps(LOGPIXELSX));
        const int dpiY = std::max(1, GetDeviceCaps(LOGPIXELSY));
        m_windowExt = {nUnitsPerInch, nUnitsPerInch};
        m_viewportExt = {dpiX, -dpiY};
    } else if (nMapMode != MM_ISOTROPIC && nMapMode != MM_ANISOTROPIC) {
        return 0;
    }
    // The scalable modes start from the extents of the mode before.
    m_nMapMode = nMapMode;
    if (nMapMode == MM_ISOTROPIC)
        AdjustIsotropic();
    return old;
}

POINT CDC::SetWindowOrg(int x, int y)
{
    const POINT old = m_windowOrg;
    m_windowOrg = {x, y};
    return old;
}

POINT CDC::SetViewportOrg(int x, int y)
{
    const POINT old = m_viewportOrg;
    m_viewportOrg = {x, y};
    return old;
}

SIZE CDC::SetWindowExt(int cx, int cy)
{
    const SIZE old = m_windowExt;
    if ((m_nMapMode == MM_ISOTROPIC || m_nMapMode == MM_ANISOTROPIC) && cx != 0
        && cy != 0) {
        m_windowExt = {cx, cy};
        if (m_nMapMode == MM_ISOTROPIC)
            AdjustIsotropic();
    }
    return old;
}

SIZE CDC::SetViewportExt(int cx, int cy)
{
    const SIZE old = m_viewportExt;
    if ((m_nMapMode == MM_ISOTROPIC || m_nMapMode == MM_ANISOTROPIC) && cx != 0
        && cy != 0) {
        m_viewportExt = {cx, cy};
        if (m_nMapMode == MM_ISOTROPIC)
            AdjustIsotropic();
    }
    return old;
}

void CDC::AdjustIsotropic()
{
    // One logical unit must measure the same on paper across and down, so
    // the larger of the two scales (per inch of the device) gives way.
    const double dpiX = std::max(1, GetDeviceCaps(LOGPIXELSX));
    const double dpiY = std::max(1, GetDeviceCaps(LOGPIXELSY));
    const double sx = std::fabs(ScaleX()) / dpiX;
    const double sy = std::fabs(ScaleY()) / dpiY;
    if (sx > sy) {
        const double cx = sy * dpiX * m_windowExt.cx;
        m_viewportExt.cx
            = (m_viewportExt.cx < 0 ? -1 : 1) * ToDeviceLong(std::fabs(cx));
    } else if (sy > sx) {
        const double cy = sx * dpiY * m_windowExt.cy;
        m_viewportExt.cy
            = (m_viewportExt.cy < 0 ? -1 : 1) * ToDeviceLong(std::fabs(cy));
    }
    if (m_viewportExt.cx == 0)
        m_viewportExt.cx = 1;
    if (m_viewportExt.cy == 0)
        m_viewportExt.cy = 1;
}

double CDC::ScaleX() const
{
    return static_cast<double>(m_viewportExt.cx) / m_windowExt.cx;
}

double CDC::ScaleY() const
{
    return static_cast<double>(m_viewportExt.cy) / m_windowExt.cy;
}

afx::SurfacePoint CDC::Map(int x, int y) const
{
    POINT device = {x, y};
    LPtoDP(&device);
    return {{x, y}, device};
}

void CDC::LPtoDP(LPPOINT lpPoints, int nCount) const
{
    ASSERT(lpPoints != nullptr || nCount == 0);
    if (m_windowExt.cx == 1 && m_windowExt.cy == 1 && m_viewportExt.cx == 1
        && m_viewportExt.cy == 1) {
        // One unit to one pixel (MM_TEXT, the screen's): the sums below are
        // exact, as the general formula's doubles are, at a fraction of the
        // cost that every MoveTo and LineTo pays.
        auto toDevice = [](long long v) {
            return static_cast<LONG>(
                std::clamp<long long>(v, INT32_MIN, INT32_MAX));
        };
        for (int i = 0; i < nCount; i++) {
            POINT& p = lpPoints[i];
            p = {toDevice(static_cast<long long>(p.x) - m_windowOrg.x
                     + m_viewportOrg.x),
                toDevice(static_cast<long long>(p.y) - m_windowOrg.y
                    + m_viewportOrg.y)};
        }
        return;
    }
    for (int i = 0; i < nCount; i++) {
        POINT& p = lpPoints[i];
        const double dx = (static_cast<double>(p.x) - m_windowOrg.x)
                * m_viewportExt.cx / m_windowExt.cx
            + m_viewportOrg.x;
        const double dy = (static_cast<double>(p.y) - m_windowOrg.y)
                * m_viewportExt.cy / m_windowExt.cy
            + m_viewportOrg.y;
        p = {ToDeviceLong(dx), ToDeviceLong(dy)};
    }
}

void CDC::DPtoLP(LPPOINT lpPoints, int nCount) const
{
    ASSERT(lpPoints != nullptr || nCount == 0);
    for (int i = 0; i < nCount; i++) {
        POINT& p = lpPoints[i];
        const double lx = (static_cast<double>(p.x) - m_viewportOrg.x)
                * m_windowExt.cx / m_viewportExt.cx
            + m_windowOrg.x;
        const double ly = (static_cast<double>(p.y) - m_viewportOrg.y)
                * m_windowExt.cy / m_viewportExt.cy
            + m_windowOrg.y;
        p = {ToDeviceLong(lx), ToDeviceLong(ly)};
    }
}

int CDC::GetDeviceCaps(int nIndex) const
{
    return m_pSurface != nullptr ? m_pSurface->GetDeviceCaps(nIndex) : 0;
}

afx::SurfacePen CDC::CurrentSurfacePen() const
{
    const double dWidth = std::fabs(m_logPen.lopnWidth.x * ScaleX());
    return {m_logPen.lopnStyle, static_cast<int>(m_logPen.lopnWidth.x),
        m_logPen.lopnColor, dWidth};
}

afx::SurfaceFont CDC::CurrentSurfaceFont() const
{
    // The largest glyphs any device is asked to realise; far beyond a page.
    constexpr double kLargest = 32768.0;
    double dHeight = 0.0;
    if (m_logFont.lfHeight == 0) {
        const int nLogPixelsY = std::max(1, GetDeviceCaps(LOGPIXELSY));
        dHeight = std::round(16.0 * nLogPixelsY / 96.0);
    } else {
        const double dMagnitude = std::clamp(
            std::fabs(m_logFont.lfHeight * ScaleY()), 1.0, kLargest);
        dHeight = m_logFont.lfHeight < 0 ? -dMagnitude : dMagnitude;
    }
    double dWidth = 0.0;
    if (m_logFont.lfWidth != 0) {
        dWidth = std::clamp(
            std::fabs(m_logFont.lfWidth * ScaleX()), 1.0, kLargest);
    }
    return {m_logFont, dHeight, dWidth};
}

int CDC::SaveDC()
{
    m_savedStates.push_back(CaptureState());
    return static_cast<int>(m_savedStates.size());
}

BOOL CDC::RestoreDC(int nSavedDC)
{
    const int nLevels = static_cast<int>(m_savedStates.size());
    if (nSavedDC == -1)
        nSavedDC = nLevels;
    if (nSavedDC < 1 || nSavedDC > nLevels)
        return FALSE;
    const State state = m_savedStates[static_cast<std::size_t>(nSavedDC - 1)];
    m_savedStates.resize(static_cast<std::size_t>(nSavedDC - 1));
    ApplyState(state);
    return TRUE;
}

CDC::State CDC::CaptureState() const
{
    return {m_pPen, m_pFont, m_logPen, m_logFont, m_position, m_nMapMode,
        m_windowOrg, m_windowExt, m_viewportOrg, m_viewportExt, m_crText,
        m_crBack, m_nBkMode};
}

void CDC::ApplyState(const State& state)
{
    const bool bPenChanged = state.pPen != m_pPen
        || std::memcmp(&state.logPen, &m_logPen, sizeof(LOGPEN)) != 0;
    const bool bFontChanged = state.pFont != m_pFont
        || std::memcmp(&state.logFont, &m_logFont, sizeof(LOGFONT)) != 0;
    m_pPen = state.pPen;
    m_pFont = state.pFont;
    m_logPen = state.logPen;
    m_logFont = state.logFont;
    m_position = state.position;
    m_nMapMode = state.nMapMode;
    m_windowOrg = state.windowOrg;
    m_windowExt = state.windowExt;
    m_viewportOrg = state.viewportOrg;
    m_viewportExt = state.viewportExt;
    m_crText = state.crText;
    m_crBack = state.crBack;
    m_nBkMode = state.nBkMode;
    if (m_pSurface != nullptr && bPenChanged)
        m_pSurface->PenSelected(CurrentSurfacePen());
    if (m_pSurface != nullptr && bFontChanged)
        m_pSurface->FontSelected(CurrentSurfaceFont());
}

void CDC::ForgetObject(const CGdiObject* pObject)
{
    for (CDC* pDC = g_pFirstDC; pDC != nullptr; pDC = pDC->m_pNextDC)
        pDC->Forget(pObject);
}

void CDC::Forget(const CGdiObject* pObject)
{
    // The context's own objects are going with it.
    if (pObject == &m_orphanPen || pObject == &m_orphanFont
        || pObject == &m_stockPen || pObject == &m_stockFont) {
        return;
    }
    auto replace = [this, pObject](CPen*& pPen, CFont*& pFont,
                       const LOGPEN& logPen, const LOGFONT& logFont) {
        if (pPen == pObject) {
            m_orphanPen.DeleteObject();
            m_orphanPen.CreatePenIndirect(&logPen);
            pPen = &m_orphanPen;
        }
        if (pFont == pObject) {
            m_orphanFont.DeleteObject();
            m_orphanFont.CreateFontIndirect(&logFont);
            pFont = &m_orphanFont;
        }
    };
    replace(m_pPen, m_pFont, m_logPen, m_logFont);
    for (State& state : m_savedStates)
        replace(state.pPen, state.pFont, state.logPen, state.logFont);
}

void CDC::AssertValid() const
{
    CObject::AssertValid();
    ASSERT(m_pPen != nullptr);
    ASSERT(m_pFont != nullptr);
    ASSERT(m_windowExt.cx != 0 && m_windowExt.cy != 0);
    ASSERT(m_viewportExt.cx != 0 && m_viewportExt.cy != 0);
}

void CDC::Dump(CDumpContext& dc) const
{
    CObject::Dump(dc);
    dc << "m_pSurface = " << static_cast<const void*>(m_pSurface)
       << "\nm_bPrinting = " << m_bPrinting << "\nm_nMapMode = " << m_nMapMode
       << "\n";
}
