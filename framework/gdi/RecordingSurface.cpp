#include "framework/gdi/RecordingSurface.h"

#include <cmath>

namespace afx {

namespace {

RecordedOperation Blank(RecordedOperation::Kind nKind)
{
    RecordedOperation op = {};
    op.nKind = nKind;
    return op;
}

double CellHeight(const SurfaceFont& font)
{
    return font.dHeight > 0 ? font.dHeight : -font.dHeight * 9.0 / 8.0;
}

double AverageWidth(const SurfaceFont& font)
{
    return font.dAverageWidth > 0 ? font.dAverageWidth : CellHeight(font) / 2.0;
}

// Width of the text in average characters: wide (CJK and later) code
// points count twice, and so does the replacement character that stands
// for each malformed sequence.
int CountCells(const CString& text)
{
    int nCells = 0;
    for (const char32_t cp : text.ToUtf32())
        nCells += cp >= 0x1100 ? 2 : 1;
    return nCells;
}

}  // namespace

RecordingSurface::RecordingSurface()
{
    m_caps = {{TECHNOLOGY, DT_RASDISPLAY}, {LOGPIXELSX, 96}, {LOGPIXELSY, 96},
        {HORZRES, 1024}, {VERTRES, 768}, {HORZSIZE, 271}, {VERTSIZE, 203},
        {BITSPIXEL, 32}, {PLANES, 1}, {NUMCOLORS, -1}, {ASPECTX, 36},
        {ASPECTY, 36}, {ASPECTXY, 51}};
    // Room for a whole picture of the view: growing the table step by step
    // costs more than recording.
    m_operations.reserve(1024);
}

void RecordingSurface::SetDeviceCaps(int nIndex, int nValue)
{
    m_caps[nIndex] = nValue;
}

int RecordingSurface::GetDeviceCaps(int nIndex) const
{
    const auto it = m_caps.find(nIndex);
    return it == m_caps.end() ? 0 : it->second;
}

void RecordingSurface::PenSelected(const SurfacePen& pen)
{
    RecordedOperation op = Blank(RecordedOperation::SelectPen);
    op.pen = pen;
    m_operations.push_back(op);
}

void RecordingSurface::FontSelected(const SurfaceFont& font)
{
    RecordedOperation op = Blank(RecordedOperation::SelectFont);
    op.font = font;
    m_operations.push_back(op);
}

void RecordingSurface::MovedTo(const SurfacePoint& point)
{
    RecordedOperation op = Blank(RecordedOperation::MoveTo);
    op.at = point;
    m_operations.push_back(op);
}

void RecordingSurface::DrawLine(
    const SurfacePoint& from, const SurfacePoint& to, const SurfacePen& pen)
{
    RecordedOperation op = Blank(RecordedOperation::LineTo);
    op.from = from;
    op.at = to;
    op.pen = pen;
    m_operations.push_back(op);
}

void RecordingSurface::DrawText(const SurfacePoint& at, const CString& text,
    const SurfaceFont& font, const SurfaceTextStyle& style)
{
    RecordedOperation op = Blank(RecordedOperation::TextOut);
    op.at = at;
    op.font = font;
    op.strText = text;
    op.textStyle = style;
    m_operations.push_back(op);
}

void RecordingSurface::FillRect(const RECT& device, COLORREF crColor)
{
    RecordedOperation op = Blank(RecordedOperation::FillRect);
    op.rect = device;
    op.crFill = crColor;
    m_operations.push_back(op);
}

TEXTMETRIC RecordingSurface::GetTextMetrics(const SurfaceFont& font)
{
    TEXTMETRIC tm = BaseTextMetrics(font.logFont);
    const double dCell = CellHeight(font);
    tm.tmHeight = static_cast<LONG>(std::lround(dCell));
    tm.tmAscent = static_cast<LONG>(std::lround(dCell * 0.8));
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    tm.tmInternalLeading = static_cast<LONG>(std::lround(dCell / 9.0));
    tm.tmAveCharWidth = static_cast<LONG>(std::lround(AverageWidth(font)));
    tm.tmMaxCharWidth = 2 * tm.tmAveCharWidth;
    return tm;
}

SIZE RecordingSurface::GetTextExtent(
    const CString& text, const SurfaceFont& font)
{
    return {
        static_cast<LONG>(std::lround(CountCells(text) * AverageWidth(font))),
        static_cast<LONG>(std::lround(CellHeight(font)))};
}

void ReplayOperations(const std::vector<RecordedOperation>& operations,
    Surface& surface, double dThinWidth)
{
    auto penOf = [dThinWidth](const SurfacePen& pen) {
        SurfacePen drawn = pen;
        if (drawn.dDeviceWidth < dThinWidth)
            drawn.dDeviceWidth = 1.0;
        return drawn;
    };
    for (const RecordedOperation& op : operations) {
        switch (op.nKind) {
        case RecordedOperation::SelectPen:
            surface.PenSelected(penOf(op.pen));
            break;
        case RecordedOperation::SelectFont:
            surface.FontSelected(op.font);
            break;
        case RecordedOperation::MoveTo:
            surface.MovedTo(op.at);
            break;
        case RecordedOperation::LineTo:
            surface.DrawLine(op.from, op.at, penOf(op.pen));
            break;
        case RecordedOperation::TextOut:
            surface.DrawText(op.at, op.strText, op.font, op.textStyle);
            break;
        case RecordedOperation::FillRect:
            surface.FillRect(op.rect, op.crFill);
            break;
        }
    }
}

}  // namespace afx
