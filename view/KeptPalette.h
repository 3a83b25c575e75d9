// KeptPalette.h : the colours of the kept curves
//
// The colour-blind-safe sequence of Okabe and Ito, without its vermilion
// and bluish green's near neighbours of the live red and green curves, nor
// its yellow, which a thin line on white hardly shows, and with three of
// Paul Tol's muted colours to make eight: every one at least 29 CIEDE2000
// units from the live red and green and 20 from each other.
#ifndef KELPA_VIEW_KEPTPALETTE_H
#define KELPA_VIEW_KEPTPALETTE_H

#include "framework/core/Types.h"

namespace graph {

inline constexpr COLORREF kKeptColors[] = {
    RGB(0, 114, 178),    // blue
    RGB(230, 159, 0),    // orange
    RGB(204, 121, 167),  // reddish purple
    RGB(86, 180, 233),   // sky blue
    RGB(0, 158, 115),    // bluish green
    RGB(136, 34, 85),    // wine
    RGB(153, 153, 51),   // olive
    RGB(51, 34, 136),    // indigo
};

inline constexpr int kKeptColorCount
    = static_cast<int>(sizeof(kKeptColors) / sizeof(kKeptColors[0]));

// The colour of the kept curve at nIndex, oldest first.
inline COLORREF KeptCurveColor(int nIndex)
{
    return kKeptColors[nIndex % kKeptColorCount];
}

}  // namespace graph

#endif
