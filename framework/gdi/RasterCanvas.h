// afx::RasterCanvas: an off-screen image that a device context draws on one
// pixel per unit, as it draws on a window's backing store: the same kind of
// device and the same path for thin lines. For drawing without a window,
// such as measuring what a paint costs or looking at its pixels.
#ifndef KELPA_FRAMEWORK_GDI_RASTERCANVAS_H
#define KELPA_FRAMEWORK_GDI_RASTERCANVAS_H

#include <functional>
#include <memory>

#include "framework/core/Types.h"

class CDC;

namespace afx {

class RasterCanvas {
public:
    // White, at the screen's resolution. Needs the GUI layer.
    RasterCanvas(int nWidth, int nHeight);
    ~RasterCanvas();
    RasterCanvas(const RasterCanvas&) = delete;
    RasterCanvas& operator=(const RasterCanvas&) = delete;

    // False when there was no memory for the image; drawing then does
    // nothing.
    bool IsValid() const;
    void Fill(COLORREF crColor);
    // Draws with a fresh device context on the image.
    void Draw(const std::function<void(CDC* pDC)>& draw);
    // 0x00BBGGRR; 0 outside the image.
    COLORREF GetPixel(int x, int y) const;

private:
    struct Image;
    std::unique_ptr<Image> m_pImage;
};

}  // namespace afx

#endif
