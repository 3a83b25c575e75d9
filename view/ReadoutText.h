// ReadoutText.h : how the readouts write their numbers and place their tips
//
// The graph's readout (GraphReadout.h) and the further views' (PlotView.h)
// read alike: three decimals, as the graph's frequency labels have, and the
// tip's lines joined into one for a screen reader.
#ifndef KELPA_VIEW_READOUTTEXT_H
#define KELPA_VIEW_READOUTTEXT_H

#include "framework/core/Point.h"
#include "framework/core/String.h"

// The tip stands below and right of the pointer, as a tool tip does, and
// beside the marker when the keys move it.
inline const CPoint kTipFromPointer(12, 20);
inline const CPoint kTipFromMarker(8, 8);

// d with three decimals; a value that rounds to zero shows as 0.000, never
// as -0.000.
CString ReadoutDecimals(double d);

// The tip's lines as one, for a screen reader.
CString ReadoutOneLine(const CString& strText);

#endif
