// afx::RecordingSurface: a surface that draws nothing and records every
// call the device context makes, with its arguments, for tests.
#ifndef KELPA_FRAMEWORK_GDI_RECORDINGSURFACE_H
#define KELPA_FRAMEWORK_GDI_RECORDINGSURFACE_H

#include <map>
#include <utility>
#include <vector>

#include "framework/gdi/Surface.h"

namespace afx {

struct RecordedOperation {
    enum Kind { SelectPen, SelectFont, MoveTo, LineTo, TextOut, FillRect };
    Kind nKind;
    // MoveTo: the new position. LineTo: the end, with the start in from.
    // TextOut: the text's top-left corner.
    SurfacePoint at;
    SurfacePoint from;
    SurfacePen pen;              // SelectPen, and the pen of a LineTo
    SurfaceFont font;            // SelectFont, and the font of a TextOut
    CString strText;             // TextOut
    SurfaceTextStyle textStyle;  // TextOut
    RECT rect;                   // FillRect, in device pixels
    COLORREF crFill;             // FillRect
};

class RecordingSurface : public Surface {
public:
    // Answers as a 96 dpi display of 1024 x 768 pixels unless told
    // otherwise with SetDeviceCaps.
    RecordingSurface();

    void SetDeviceCaps(int nIndex, int nValue);
    const std::vector<RecordedOperation>& GetOperations() const
    {
        return m_operations;
    }
    void Clear() { m_operations.clear(); }
    // Hands the recorded operations over and starts afresh.
    std::vector<RecordedOperation> TakeOperations()
    {
        return std::exchange(m_operations, {});
    }

    int GetDeviceCaps(int nIndex) const override;
    void PenSelected(const SurfacePen& pen) override;
    void FontSelected(const SurfaceFont& font) override;
    void MovedTo(const SurfacePoint& point) override;
    void DrawLine(const SurfacePoint& from, const SurfacePoint& to,
        const SurfacePen& pen) override;
    void DrawText(const SurfacePoint& at, const CString& text,
        const SurfaceFont& font, const SurfaceTextStyle& style) override;
    void FillRect(const RECT& device, COLORREF crColor) override;

    // A fixed model, so that measurements do not depend on installed
    // fonts: the cell is as high as asked (a character height gets an
    // eighth more), the average character as wide as asked or half the
    // cell, characters from U+1100 up count twice.
    TEXTMETRIC GetTextMetrics(const SurfaceFont& font) override;
    SIZE GetTextExtent(const CString& text, const SurfaceFont& font) override;

private:
    std::vector<RecordedOperation> m_operations;
    std::map<int, int> m_caps;
};

// Hands recorded operations to another surface, primitive for primitive. A
// pen narrower than dThinWidth device pixels is drawn as the thinnest line
// of that surface's device instead: a picture scaled down to a fraction of
// its size would otherwise lose lines drawn a few pixels wide.
void ReplayOperations(const std::vector<RecordedOperation>& operations,
    Surface& surface, double dThinWidth = 0.0);

}  // namespace afx

#endif
