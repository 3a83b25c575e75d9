// afx::Surface: what a device context draws on. The device context owns the
// drawing state (selected objects, current position, mapping, colours) and
// hands the surface finished device-space primitives; a surface only draws,
// measures or records them.
#ifndef KELPA_FRAMEWORK_GDI_SURFACE_H
#define KELPA_FRAMEWORK_GDI_SURFACE_H

#include "framework/core/String.h"
#include "framework/core/Types.h"
#include "framework/gdi/LogFont.h"

namespace afx {

// A point as the program named it and where the mapping put it.
struct SurfacePoint {
    POINT logical;
    POINT device;
};

// The selected pen as the device draws it.
struct SurfacePen {
    UINT nStyle;          // PS_SOLID, PS_DOT, ...
    int nWidth;           // as created, in logical units
    COLORREF crColor;     // 0x00BBGGRR
    double dDeviceWidth;  // nWidth through the mapping; at most 1 means the
                          // thinnest line, one device pixel
};

// The selected font as the device realises it.
struct SurfaceFont {
    LOGFONT logFont;  // as created, in logical units
    // Device pixels after the mapping. A positive height is the character
    // cell's, a negative one the character height without internal leading.
    double dHeight;
    // Device pixels; 0 keeps the face's proportions, otherwise the face is
    // stretched so that its average character is this wide.
    double dAverageWidth;
};

struct SurfaceTextStyle {
    COLORREF crText;
    COLORREF crBack;
    int nBkMode;  // OPAQUE fills the text's cells with crBack first
};

class Surface {
public:
    virtual ~Surface() = default;

    // LOGPIXELSX/Y, HORZRES/VERTRES, HORZSIZE/VERTSIZE (mm), TECHNOLOGY and
    // the rest; 0 for what the surface does not know.
    virtual int GetDeviceCaps(int nIndex) const = 0;

    // State the device context reports as it changes. Drawing surfaces need
    // not care: every primitive carries what it needs.
    virtual void PenSelected(const SurfacePen& pen);
    virtual void FontSelected(const SurfaceFont& font);
    virtual void MovedTo(const SurfacePoint& point);

    // A line from one point to the other, the last pixel excluded, in the
    // pen's style; the dot pattern starts afresh with every line.
    virtual void DrawLine(
        const SurfacePoint& from, const SurfacePoint& to, const SurfacePen& pen)
        = 0;
    // Text with the top-left corner of its first cell at the point.
    virtual void DrawText(const SurfacePoint& at, const CString& text,
        const SurfaceFont& font, const SurfaceTextStyle& style)
        = 0;
    // Fills device pixels left..right-1, top..bottom-1.
    virtual void FillRect(const RECT& device, COLORREF crColor) = 0;

    // Measurements in device pixels.
    virtual TEXTMETRIC GetTextMetrics(const SurfaceFont& font) = 0;
    virtual SIZE GetTextExtent(const CString& text, const SurfaceFont& font)
        = 0;

protected:
    // The metrics that follow from the font's record and the device's
    // resolution alone; surfaces add the sizes they measure.
    TEXTMETRIC BaseTextMetrics(const LOGFONT& lf) const;
};

}  // namespace afx

#endif
