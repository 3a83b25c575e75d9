// CDC: the device context. It keeps the drawing state the way the class
// library's platform does (selected pen and font, current position, mapping
// mode with window and viewport origin and extent, text colours) and turns
// drawing calls into device-space primitives on an afx::Surface.
//
// A fresh device context has a black solid pen one unit wide, the default
// font (afx::GetDefaultLogFont at the surface's resolution), black text on
// an opaque white background, MM_TEXT and all origins at 0.
//
// Logical to device, per axis:
//     device = (logical - windowOrg) * viewportExt / windowExt + viewportOrg
// rounded to the nearest device pixel. Line ends, text positions and the
// height and width of fonts and pens all go through it.
#ifndef KELPA_FRAMEWORK_GDI_DC_H
#define KELPA_FRAMEWORK_GDI_DC_H

#include <vector>

#include "framework/core/Object.h"
#include "framework/core/String.h"
#include "framework/core/Types.h"
#include "framework/gdi/Font.h"
#include "framework/gdi/Pen.h"
#include "framework/gdi/Surface.h"

class CDC : public CObject {
    DECLARE_DYNAMIC(CDC)
public:
    CDC();
    // Attaches pSurface at once; see Attach.
    explicit CDC(afx::Surface* pSurface);
    ~CDC() override;

    // Starts drawing on pSurface (not owned; it must outlive the
    // attachment) with the state of a fresh device context. FALSE when
    // pSurface is null or another surface is attached.
    BOOL Attach(afx::Surface* pSurface);
    // Ends the attachment and returns the surface; the state stays.
    afx::Surface* Detach();
    afx::Surface* GetSurface() const { return m_pSurface; }

    // Set by the print machinery while the context draws a page or a
    // preview of one.
    BOOL m_bPrinting = FALSE;
    BOOL IsPrinting() const { return m_bPrinting; }

    // Each returns the object selected before, which can be selected back.
    // A null or uncreated object is refused: the answer is null and the
    // selection stays as it was. The context copies what it needs, so a
    // selected object may be released or destroyed without harm.
    CPen* SelectObject(CPen* pPen);
    CFont* SelectObject(CFont* pFont);
    CPen* GetCurrentPen() const { return m_pPen; }
    CFont* GetCurrentFont() const { return m_pFont; }

    // MoveTo returns the previous position. LineTo draws from the current
    // position with the selected pen and moves there.
    POINT MoveTo(int x, int y);
    POINT MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    POINT GetCurrentPosition() const { return m_position; }

    // The top-left corner of the text's first cell goes at (x, y).
    BOOL TextOut(int x, int y, const CString& str);
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF clr);
    void FillSolidRect(LPCRECT lpRect, COLORREF clr);

    COLORREF SetTextColor(COLORREF crColor);
    COLORREF GetTextColor() const { return m_crText; }
    COLORREF SetBkColor(COLORREF crColor);
    COLORREF GetBkColor() const { return m_crBack; }
    int SetBkMode(int nBkMode);  // OPAQUE or TRANSPARENT; 0 if neither
    int GetBkMode() const { return m_nBkMode; }

    // In logical units of the current mapping.
    SIZE GetTextExtent(const CString& str) const;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const;

    // MM_TEXT, MM_LOMETRIC .. MM_TWIPS, MM_ISOTROPIC or MM_ANISOTROPIC.
    // Returns the previous mode, or 0 (and changes nothing) for another.
    int SetMapMode(int nMapMode);
    int GetMapMode() const { return m_nMapMode; }
    // The origins apply in every mode and return the previous value.
    POINT SetWindowOrg(int x, int y);
    POINT SetViewportOrg(int x, int y);
    POINT GetWindowOrg() const { return m_windowOrg; }
    POINT GetViewportOrg() const { return m_viewportOrg; }
    // The extents return the previous value; they change only in
    // MM_ISOTROPIC and MM_ANISOTROPIC, and a zero extent is refused.
    SIZE SetWindowExt(int cx, int cy);
    SIZE SetViewportExt(int cx, int cy);
    SIZE GetWindowExt() const { return m_windowExt; }
    SIZE GetViewportExt() const { return m_viewportExt; }
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const;
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const;

    // What the attached surface reports; 0 without one.
    int GetDeviceCaps(int nIndex) const;

    // SaveDC returns the saved state's level (1, 2, ...). RestoreDC takes
    // such a level, or -1 for the latest, and drops the levels above it.
    int SaveDC();
    BOOL RestoreDC(int nSavedDC);

    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

private:
    friend class CGdiObject;
    // A drawing object destroyed while selected somewhere is replaced, in
    // every context, by a copy the context owns.
    static void ForgetObject(const CGdiObject* pObject);

    struct State {
        CPen* pPen;
        CFont* pFont;
        LOGPEN logPen;
        LOGFONT logFont;
        POINT position;
        int nMapMode;
        POINT windowOrg;
        SIZE windowExt;
        POINT viewportOrg;
        SIZE viewportExt;
        COLORREF crText;
        COLORREF crBack;
        int nBkMode;
    };

    void Reset();
    State CaptureState() const;
    void ApplyState(const State& state);
    void AdjustIsotropic();
    afx::SurfacePoint Map(int x, int y) const;
    double ScaleX() const;
    double ScaleY() const;
    afx::SurfacePen CurrentSurfacePen() const;
    afx::SurfaceFont CurrentSurfaceFont() const;
    void Forget(const CGdiObject* pObject);

    afx::Surface* m_pSurface = nullptr;

    // The objects a fresh context has selected, and the copies that stand
    // in for selected objects destroyed by their owners.
    CPen m_stockPen;
    CFont m_stockFont;
    CPen m_orphanPen;
    CFont m_orphanFont;

    CPen* m_pPen = nullptr;
    CFont* m_pFont = nullptr;
    LOGPEN m_logPen = {};
    LOGFONT m_logFont = {};
    POINT m_position = {0, 0};
    int m_nMapMode = MM_TEXT;
    POINT m_windowOrg = {0, 0};
    SIZE m_windowExt = {1, 1};
    POINT m_viewportOrg = {0, 0};
    SIZE m_viewportExt = {1, 1};
    COLORREF m_crText = RGB(0, 0, 0);
    COLORREF m_crBack = RGB(255, 255, 255);
    int m_nBkMode = OPAQUE;
    std::vector<State> m_savedStates;

    // Every live context, so that ForgetObject can reach them.
    CDC* m_pPrevDC = nullptr;
    CDC* m_pNextDC = nullptr;
};

#endif
