#include "framework/gdi/Surface.h"

namespace afx {

void Surface::PenSelected(const SurfacePen&) { }

void Surface::FontSelected(const SurfaceFont&) { }

void Surface::MovedTo(const SurfacePoint&) { }

TEXTMETRIC Surface::BaseTextMetrics(const LOGFONT& lf) const
{
    TEXTMETRIC tm = {};
    tm.tmWeight = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
    tm.tmDigitizedAspectX = GetDeviceCaps(LOGPIXELSX);
    tm.tmDigitizedAspectY = GetDeviceCaps(LOGPIXELSY);
    tm.tmFirstChar = ' ';
    tm.tmLastChar = '~';
    tm.tmDefaultChar = '?';
    tm.tmBreakChar = ' ';
    tm.tmItalic = lf.lfItalic;
    tm.tmUnderlined = lf.lfUnderline;
    tm.tmStruckOut = lf.lfStrikeOut;
    tm.tmPitchAndFamily = lf.lfPitchAndFamily;
    tm.tmCharSet = lf.lfCharSet;
    return tm;
}

}  // namespace afx
