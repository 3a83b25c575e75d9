// afx::Picture: what a drawing routine draws, recorded once and encoded as
// a PNG or SVG picture, one pixel per logical unit, as on a screen.
//
// The routine draws on a fresh device context of an off-screen image's
// resolution, and text is measured in the fonts it will be drawn in. The
// canvas holds everything drawn and never less than a given area from
// (0, 0). Extreme drawings can send lines billions of pixels away; the
// canvas stops a margin beyond that area, and the picture says so.
//
// Every encoding replays the one recording, so the routine runs once
// however many pictures are made of it. Needs the GUI layer: the running
// program's, or an afx::OffscreenGui.
#ifndef KELPA_FRAMEWORK_GDI_PICTURE_H
#define KELPA_FRAMEWORK_GDI_PICTURE_H

#include <functional>
#include <memory>
#include <string>

#include "framework/core/String.h"
#include "framework/core/Types.h"

class CDC;

namespace afx {

class Picture {
public:
    // Draws on the device context given, as a view's OnDraw does.
    using DrawRoutine = std::function<void(CDC* pDC)>;

    static constexpr int kDefaultMargin = 2000;

    Picture(
        const DrawRoutine& draw, SIZE minimum, int nMargin = kDefaultMargin);
    ~Picture();
    Picture(Picture&&) noexcept;
    Picture& operator=(Picture&&) noexcept;

    // The canvas in the drawing's device pixels; left and top are 0 unless
    // something was drawn left of or above the origin.
    RECT GetCanvas() const;
    SIZE GetSize() const;
    // Whether the drawing reached beyond the margin, so that the canvas
    // stops there and the picture does not hold all of it.
    bool IsCut() const;
    // The largest canvas there can be: the minimum area grown by the
    // margin on every side.
    SIZE GetLargestSize() const;

    // The picture on white. False when it cannot be encoded (no memory for
    // the image, say); the bytes are then left as they were.
    bool EncodePng(std::string* pBytes) const;
    bool EncodeSvg(std::string* pBytes, const CString& strTitle) const;

private:
    struct Recording;
    std::unique_ptr<Recording> m_pRecording;
};

}  // namespace afx

#endif
