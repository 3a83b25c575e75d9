// The device context of a printed page as the program's view sets it up in
// OnPrint: the picture 5.5 device pixels per unit across and 7 down, and a
// font of 12 x 6 units, otherwise the context's own.
#ifndef KELPA_TESTS_GDI_PRINTEDPAGE_H
#define KELPA_TESTS_GDI_PRINTEDPAGE_H

#include "framework/gdi/DC.h"
#include "framework/gdi/Font.h"

namespace gditest {

// Sets the mapping and makes *pFont; the LOGFONT it was made from. The
// caller selects the font, which must outlive its selection.
inline LOGFONT SetUpPrintedPage(CDC& dc, CFont* pFont)
{
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowOrg(0, 0);
    dc.SetWindowExt(100, 50);
    dc.SetViewportOrg(0, 0);
    dc.SetViewportExt(550, 350);
    LOGFONT lf;
    dc.GetCurrentFont()->GetObject(sizeof(LOGFONT), &lf);
    lf.lfHeight = 12;
    lf.lfWidth = 6;
    pFont->CreateFontIndirect(&lf);
    return lf;
}

}  // namespace gditest

#endif
