// afx::PainterSurface: draws a device context's primitives with a QPainter,
// on whatever device it paints (a widget, an image, a printer, a PDF or SVG
// writer), in that device's own pixels and resolution.
#ifndef KELPA_FRAMEWORK_GDI_PAINTERSURFACE_P_H
#define KELPA_FRAMEWORK_GDI_PAINTERSURFACE_P_H

#include <QFont>
#include <QPainter>
#include <optional>
#include <vector>

#include "framework/gdi/RasterLineWriter_p.h"
#include "framework/gdi/ShapedTextCache_p.h"
#include "framework/gdi/Surface.h"

namespace afx {

class PainterSurface : public Surface {
public:
    // How thin lines on a raster image reach its pixels: set directly
    // where the painter allows it, or always point by point through the
    // painter (the reference the direct path is checked against).
    enum class ThinLines { IntoPixels, ThroughPainter };

    // The painter must be active and outlive the surface. Its state is
    // saved here and restored when the surface goes. A surface that draws
    // the same texts again and again, paint after paint, may keep their
    // shaping in pTexts, which must outlive it.
    explicit PainterSurface(QPainter& painter,
        ThinLines thinLines = ThinLines::IntoPixels,
        ShapedTextCache* pTexts = nullptr);
    ~PainterSurface() override;
    PainterSurface(const PainterSurface&) = delete;
    PainterSurface& operator=(const PainterSurface&) = delete;

    // Whether thin solid and dotted lines are set straight into the pixels
    // of the painter's image, as they are now.
    bool DrawsIntoPixels() const;

    // Hints text lightly, vertically only, at any scale of the screen, for
    // a picture that must come out the same wherever it is made: Qt leaves
    // text unhinted while a fractional scale is set, and fontconfig's
    // default at scale 1 is this light hinting. Called before anything is
    // drawn or measured.
    void HintTextForAnyScale();

    int GetDeviceCaps(int nIndex) const override;
    void DrawLine(const SurfacePoint& from, const SurfacePoint& to,
        const SurfacePen& pen) override;
    void DrawText(const SurfacePoint& at, const CString& text,
        const SurfaceFont& font, const SurfaceTextStyle& style) override;
    void FillRect(const RECT& device, COLORREF crColor) override;
    TEXTMETRIC GetTextMetrics(const SurfaceFont& font) override;
    SIZE GetTextExtent(const CString& text, const SurfaceFont& font) override;

    // The Qt font a LOGFONT's face name stands for on this platform, and
    // the horizontal stretch that gives the requested average width.
    struct RealizedFont {
        QFont font;
        double dStretch;
        double dAscent;  // device pixels, before any stretch
        double dDescent;
        double dEmHeight;
        double dAverageWidth;  // after the stretch
        double dMaxWidth;      // after the stretch
        double dLeading;
    };
    const RealizedFont& Realize(const SurfaceFont& font);

private:
    // True when painter units are whole pixels of a raster image, so that
    // thin lines can be set pixel by pixel as the platform sets them.
    bool IsPixelExact() const;
    void DrawPixelLine(const POINT& a, const POINT& b,
        const QList<qreal>& pattern, const QColor& color);
    // False when the line cannot go straight into the pixels.
    bool DrawIntoPixels(const POINT& a, const POINT& b, const SurfacePen& pen);

    QPainter& m_painter;
    std::optional<RasterLineWriter> m_pixels;
    ShapedTextCache* m_pTexts;
    bool m_bHintForAnyScale = false;
    struct CacheEntry {
        SurfaceFont key;
        RealizedFont realized;
    };
    std::vector<CacheEntry> m_fonts;
};

}  // namespace afx

#endif
