// LOGFONT and TEXTMETRIC: a font's attributes as it is created, and the
// measurements of the font a device context realises from them.
#ifndef KELPA_FRAMEWORK_GDI_LOGFONT_H
#define KELPA_FRAMEWORK_GDI_LOGFONT_H

#include "framework/core/Types.h"

// The record layout of the class library's platform, 60 bytes. The face
// name is UTF-8 here and must end with a terminator within its 32 bytes.
// Heights and widths are in logical units: a positive lfHeight is the
// character cell's height, a negative one the character height (the cell
// less its internal leading), zero the default; lfWidth is the average
// character width, zero for the face's own proportions.
struct LOGFONT {
    LONG lfHeight;
    LONG lfWidth;
    LONG lfEscapement;  // tenths of a degree, counter-clockwise
    LONG lfOrientation;
    LONG lfWeight;  // FW_NORMAL, FW_BOLD, ...; 0 is FW_NORMAL
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    TCHAR lfFaceName[LF_FACESIZE];
};
typedef LOGFONT* LPLOGFONT;
typedef const LOGFONT* LPCLOGFONT;
static_assert(sizeof(LOGFONT) == 60, "LOGFONT keeps its platform layout");

// Measurements in the logical units of the device context that was asked.
struct TEXTMETRIC {
    LONG tmHeight;  // the character cell: tmAscent + tmDescent
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    TCHAR tmFirstChar;
    TCHAR tmLastChar;
    TCHAR tmDefaultChar;
    TCHAR tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
typedef TEXTMETRIC* LPTEXTMETRIC;

#endif
