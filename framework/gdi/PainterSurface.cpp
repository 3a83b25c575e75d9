#include "framework/gdi/PainterSurface_p.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <numeric>

#include "framework/gdi/DeviceCaps.h"
#include "framework/gdi/FaceSubstitutes_p.h"
#include "framework/gdi/Font.h"
#include "framework/gdi/PixelLine_p.h"

namespace afx {

namespace {

// Beyond this many device pixels from the origin, lines are clipped before
// Qt sees them: its rasteriser works in fixed point and would overflow.
constexpr double kFarAway = 1 << 20;

QColor ToQColor(COLORREF cr)
{
    return QColor(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

// Clips the segment a-b to the square of kFarAway around the origin and
// returns the fraction of its length cut off at the start (so that a dot
// pattern can keep its phase), or a negative value if nothing is left.
double ClipFarAway(QPointF& a, QPointF& b)
{
    double t0 = 0.0;
    double t1 = 1.0;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {
        a.x() + kFarAway, kFarAway - a.x(), a.y() + kFarAway, kFarAway - a.y()};
    for (int i = 0; i < 4; i++) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return -1.0;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, r);
        else
            t1 = std::min(t1, r);
        if (t0 > t1)
            return -1.0;
    }
    const QPointF start = a;
    a = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    b = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    return t0;
}

// Dash patterns of the styled pens, in pen widths (for a thin pen, in
// pixels). The dot pattern is the screen's: one dot, one gap.
QList<qreal> PatternOf(UINT nStyle)
{
    switch (nStyle) {
    case PS_DASH:
        return {18, 6};
    case PS_DOT:
        return {1, 1};
    case PS_DASHDOT:
        return {9, 6, 3, 6};
    case PS_DASHDOTDOT:
        return {9, 3, 3, 3, 3, 3};
    default:
        return {};
    }
}

// Whether PatternOf(nStyle) is not empty, without building it.
bool HasPattern(UINT nStyle)
{
    return nStyle == PS_DASH || nStyle == PS_DOT || nStyle == PS_DASHDOT
        || nStyle == PS_DASHDOTDOT;
}

// Whether pixel number i of a line is inked under the pattern.
bool InPattern(const QList<qreal>& pattern, std::int64_t i)
{
    if (pattern.isEmpty())
        return true;
    std::int64_t nTotal = 0;
    for (qreal run : pattern)
        nTotal += static_cast<std::int64_t>(run);
    std::int64_t nAt = i % nTotal;
    for (qsizetype k = 0; k < pattern.size(); k++) {
        nAt -= static_cast<std::int64_t>(pattern[k]);
        if (nAt < 0)
            return k % 2 == 0;
    }
    return false;
}

// A face's ascent and descent in ems.
struct LineOfFace {
    double dAscent;
    double dDescent;
};

// The faces that stand in for the platform's Japanese fonts have a cell of
// exactly one em there, and so they do here: the line their designers gave
// them (the hhea table's ascender and descender, one em for the IPA faces),
// not Qt's metrics, which add the lower Windows clipping margin and make
// the cell 7% taller than the em. A 16-pixel cell then carries 16-pixel
// full-width and 8-pixel half-width characters. A face without the table
// keeps Qt's metrics, measured at dReference pixels.
LineOfFace LineOf(
    const QFont& font, const QFontMetricsF& reference, double dReference)
{
    const LineOfFace measured
        = {reference.ascent() / dReference, reference.descent() / dReference};
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray hhea = raw.fontTable("hhea");
    const double dUnitsPerEm = raw.unitsPerEm();
    if (hhea.size() < 8 || dUnitsPerEm <= 0)
        return measured;
    auto int16At = [&hhea](int nOffset) {
        return static_cast<std::int16_t>(
            (static_cast<std::uint8_t>(hhea[nOffset]) << 8)
            | static_cast<std::uint8_t>(hhea[nOffset + 1]));
    };
    const double dAscent = int16At(4) / dUnitsPerEm;
    const double dDescent = -int16At(6) / dUnitsPerEm;
    if (dAscent <= 0 || dDescent < 0)
        return measured;
    return {dAscent, dDescent};
}

// Where the installed face that a font names fails to load, the font
// system lays the text out in another without a word; that is counted.
void CheckFaceLoaded(const QFont& font, QPaintDevice* pDevice)
{
    const QString family = font.families().value(0);
    if (!IsInstalledFamily(family))
        return;
    const QFontInfo info(pDevice != nullptr ? QFont(font, pDevice) : font);
    if (info.family().compare(family, Qt::CaseInsensitive) != 0)
        NoteFaceLoadFailure();
}

bool SameFont(const SurfaceFont& a, const SurfaceFont& b)
{
    return a.dHeight == b.dHeight && a.dAverageWidth == b.dAverageWidth
        && std::memcmp(&a.logFont, &b.logFont, sizeof(LOGFONT)) == 0;
}

}  // namespace

PainterSurface::PainterSurface(
    QPainter& painter, ThinLines thinLines, ShapedTextCache* pTexts)
    : m_painter(painter)
    , m_pTexts(pTexts)
{
    m_painter.save();
    // The class library's platform draws lines without smoothing; text is
    // smoothed as on any current desktop.
    m_painter.setRenderHint(QPainter::Antialiasing, false);
    m_painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (thinLines == ThinLines::IntoPixels)
        m_pixels = RasterLineWriter::For(m_painter);
}

PainterSurface::~PainterSurface()
{
    m_painter.restore();
}

void PainterSurface::HintTextForAnyScale()
{
    m_bHintForAnyScale = true;
    m_fonts.clear();
}

int PainterSurface::GetDeviceCaps(int nIndex) const
{
    const QPaintDevice* pDevice = m_painter.device();
    if (pDevice == nullptr)
        return 0;
    DeviceDescription device;
    device.nDpiX = pDevice->logicalDpiX();
    device.nDpiY = pDevice->logicalDpiY();
    device.nWidth = pDevice->width();
    device.nHeight = pDevice->height();
    device.nWidthMM = pDevice->widthMM();
    device.nHeightMM = pDevice->heightMM();
    device.nDepth = pDevice->depth();
    const auto* pPaged = dynamic_cast<const QPagedPaintDevice*>(pDevice);
    if (pPaged == nullptr) {
        device.nTechnology = DT_RASDISPLAY;
        device.nPhysicalWidth = pDevice->width();
        device.nPhysicalHeight = pDevice->height();
    } else {
        device.nTechnology = DT_RASPRINTER;
        const QPageLayout layout = pPaged->pageLayout();
        const QRect full = layout.fullRectPixels(device.nDpiX);
        const QRect paint = layout.paintRectPixels(device.nDpiX);
        device.nPhysicalWidth = full.width();
        device.nPhysicalHeight = full.height();
        device.nPhysicalOffsetX = paint.left() - full.left();
        device.nPhysicalOffsetY = paint.top() - full.top();
    }
    return DeviceCapsOf(device, nIndex);
}

bool PainterSurface::IsPixelExact() const
{
    const QPaintEngine* pEngine = m_painter.paintEngine();
    if (pEngine == nullptr || pEngine->type() != QPaintEngine::Raster)
        return false;
    const QTransform t = m_painter.deviceTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx())
        && t.dy() == std::floor(t.dy());
}

void PainterSurface::DrawPixelLine(const POINT& a, const POINT& b,
    const QList<qreal>& pattern, const QColor& color)
{
    // Only the pixels that can land on the device are visited. The
    // painter's own translation says where the device is; a window's
    // offset within its top-level window is not part of it.
    const QTransform t = m_painter.worldTransform();
    const QPaintDevice* pDevice = m_painter.device();
    const QRect visible(static_cast<int>(-t.dx()) - 1,
        static_cast<int>(-t.dy()) - 1, pDevice->width() + 2,
        pDevice->height() + 2);
    QList<QPoint> points;
    WalkPixelLine(a.x, a.y, b.x, b.y,
        {visible.left(), visible.top(), visible.right(), visible.bottom()}, 1,
        [&](std::int64_t i, std::int64_t x, std::int64_t y) {
            if (InPattern(pattern, i))
                points.push_back(
                    QPoint(static_cast<int>(x), static_cast<int>(y)));
        });
    if (points.isEmpty())
        return;
    QPen qpen(color);
    qpen.setWidth(1);
    qpen.setCosmetic(true);
    m_painter.setPen(qpen);
    m_painter.drawPoints(points.constData(), static_cast<int>(points.size()));
}

bool PainterSurface::DrawsIntoPixels() const
{
    return m_pixels.has_value() && m_pixels->Fits(m_painter);
}

bool PainterSurface::DrawIntoPixels(
    const POINT& a, const POINT& b, const SurfacePen& pen)
{
    RasterLineWriter::Dots dots;
    if (pen.nStyle == PS_DOT)
        dots = RasterLineWriter::Dots::EveryOther;
    else if (!HasPattern(pen.nStyle))
        dots = RasterLineWriter::Dots::Solid;
    else
        return false;
    if (!DrawsIntoPixels())
        return false;
    // What QColor's rgb() gives, without making one for every line.
    m_pixels->Draw(a, b, dots,
        qRgb(GetRValue(pen.crColor), GetGValue(pen.crColor),
            GetBValue(pen.crColor)));
    return true;
}

void PainterSurface::DrawLine(
    const SurfacePoint& from, const SurfacePoint& to, const SurfacePen& pen)
{
    if (pen.nStyle == PS_NULL)
        return;
    QPointF a(from.device.x, from.device.y);
    QPointF b(to.device.x, to.device.y);
    const bool bThin = pen.dDeviceWidth <= 1.0;
    const double dWidth = bThin ? 1.0 : pen.dDeviceWidth;

    if (bThin && DrawIntoPixels(from.device, to.device, pen))
        return;
    const QList<qreal> pattern = PatternOf(pen.nStyle);
    if (bThin && IsPixelExact()) {
        DrawPixelLine(from.device, to.device, pattern, ToQColor(pen.crColor));
        return;
    }

    QPen qpen(ToQColor(pen.crColor));
    qpen.setWidthF(dWidth);
    // A thin pen stays one device pixel wide even under a painter's own
    // scaling (a preview of a page); a wide one is part of the picture.
    qpen.setCosmetic(bThin);
    qpen.setJoinStyle(Qt::MiterJoin);
    if (pattern.isEmpty()) {
        qpen.setStyle(Qt::SolidLine);
        // Wide lines get square ends so that frames close at the corners.
        qpen.setCapStyle(bThin ? Qt::FlatCap : Qt::SquareCap);
    } else {
        // Each dot and gap as long as the pen is wide.
        qpen.setDashPattern(pattern);
        qpen.setCapStyle(Qt::FlatCap);
    }

    const bool bFar = std::fabs(a.x()) > kFarAway || std::fabs(a.y()) > kFarAway
        || std::fabs(b.x()) > kFarAway || std::fabs(b.y()) > kFarAway;
    if (bFar) {
        const double dLength = std::hypot(b.x() - a.x(), b.y() - a.y());
        const double t0 = ClipFarAway(a, b);
        if (t0 < 0.0)
            return;
        if (!pattern.isEmpty()) {
            const double dPeriod
                = std::accumulate(pattern.begin(), pattern.end(), 0.0);
            qpen.setDashOffset(std::fmod(t0 * dLength / dWidth, dPeriod));
        }
    }
    m_painter.setPen(qpen);
    m_painter.drawLine(a, b);
}

const PainterSurface::RealizedFont& PainterSurface::Realize(
    const SurfaceFont& font)
{
    for (const CacheEntry& entry : m_fonts) {
        if (SameFont(entry.key, font))
            return entry.realized;
    }
    const LOGFONT& lf = font.logFont;
    QPaintDevice* pDevice = m_painter.device();
    const double dpiY = pDevice != nullptr && pDevice->logicalDpiY() > 0
        ? pDevice->logicalDpiY()
        : 96.0;

    QFont qfont;
    qfont.setFamilies(FamiliesForFace(QString::fromUtf8(lf.lfFaceName)));
    qfont.setStyleHint(QFont::SansSerif);
    const int nWeight = lf.lfWeight <= 0 ? FW_NORMAL : lf.lfWeight;
    qfont.setWeight(static_cast<QFont::Weight>(std::clamp(nWeight, 1, 1000)));
    qfont.setItalic(lf.lfItalic != 0);
    qfont.setUnderline(lf.lfUnderline != 0);
    qfont.setStrikeOut(lf.lfStrikeOut != 0);
    // Text goes out glyph after glyph, as the platform writes it.
    qfont.setKerning(false);
    if (m_bHintForAnyScale)
        qfont.setHintingPreference(QFont::PreferVerticalHinting);

    // Measure the face once at a large size to learn its proportions, then
    // size it so that the cell (or the character height) comes out as
    // asked, in fractions of a pixel.
    constexpr double kReference = 256.0;
    auto setPixels = [&qfont, dpiY](double dPixels) {
        qfont.setPointSizeF(dPixels * 72.0 / dpiY);
    };
    setPixels(kReference);
    const QFontMetricsF reference(qfont, pDevice);
    CheckFaceLoaded(qfont, pDevice);
    const LineOfFace line = LineOf(qfont, reference, kReference);
    const double dCellPerEm = line.dAscent + line.dDescent;
    const double dEm = font.dHeight > 0 ? font.dHeight / dCellPerEm
                                        : std::fabs(font.dHeight);
    setPixels(dEm);

    const QFontMetricsF metrics(qfont, pDevice);
    CheckFaceLoaded(qfont, pDevice);
    const double dNaturalAverage
        = reference.averageCharWidth() * (dEm / kReference);
    double dStretch = 1.0;
    if (font.dAverageWidth > 0 && dNaturalAverage > 0)
        dStretch = font.dAverageWidth / dNaturalAverage;

    RealizedFont realized;
    realized.font = qfont;
    realized.dStretch = dStretch;
    realized.dAscent = line.dAscent * dEm;
    realized.dDescent = line.dDescent * dEm;
    realized.dEmHeight = dEm;
    realized.dAverageWidth = dNaturalAverage * dStretch;
    realized.dMaxWidth = metrics.maxWidth() * dStretch;
    realized.dLeading = std::max(0.0, metrics.leading());

    // A paint routine uses a handful of fonts; keep the latest few.
    if (m_fonts.size() >= 8)
        m_fonts.erase(m_fonts.begin());
    m_fonts.push_back({font, realized});
    return m_fonts.back().realized;
}

void PainterSurface::DrawText(const SurfacePoint& at, const CString& text,
    const SurfaceFont& font, const SurfaceTextStyle& style)
{
    if (std::abs(at.device.x) > kFarAway || std::abs(at.device.y) > kFarAway)
        return;
    const RealizedFont& realized = Realize(font);
    const QString qtext = QString::fromUtf8(text.Str());

    m_painter.save();
    m_painter.translate(at.device.x, at.device.y);
    if (font.logFont.lfEscapement != 0)
        m_painter.rotate(-font.logFont.lfEscapement / 10.0);
    m_painter.scale(realized.dStretch, 1.0);
    // Kept glyphs stand in for drawText only on whole pixels of a raster
    // image, and their shaping is the one of the font the text is drawn in.
    // Other surfaces set it after the background, where a vector format
    // records the background without it.
    const ShapedTextCache::Shaped* pShaped = nullptr;
    if (m_pTexts != nullptr) {
        m_painter.setFont(realized.font);
        if (IsPixelExact())
            pShaped = m_pTexts->Find(m_painter, qtext, realized.font);
    }
    if (style.nBkMode == OPAQUE) {
        const double dAdvance = pShaped != nullptr
            ? pShaped->dAdvance
            : QFontMetricsF(realized.font, m_painter.device())
                  .horizontalAdvance(qtext);
        m_painter.fillRect(
            QRectF(0, 0, dAdvance, realized.dAscent + realized.dDescent),
            ToQColor(style.crBack));
    }
    if (m_pTexts == nullptr)
        m_painter.setFont(realized.font);
    m_painter.setPen(ToQColor(style.crText));
    const QPointF baseline(0, realized.dAscent);
    if (pShaped != nullptr)
        ShapedTextCache::Draw(m_painter, baseline, *pShaped);
    else
        m_painter.drawText(baseline, qtext);
    m_painter.restore();
}

void PainterSurface::FillRect(const RECT& device, COLORREF crColor)
{
    m_painter.fillRect(QRect(QPoint(device.left, device.top),
                           QPoint(device.right - 1, device.bottom - 1)),
        ToQColor(crColor));
}

TEXTMETRIC PainterSurface::GetTextMetrics(const SurfaceFont& font)
{
    const RealizedFont& realized = Realize(font);
    const LOGFONT& lf = font.logFont;
    TEXTMETRIC tm = BaseTextMetrics(lf);
    tm.tmHeight
        = static_cast<LONG>(std::lround(realized.dAscent + realized.dDescent));
    tm.tmAscent = static_cast<LONG>(std::lround(realized.dAscent));
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    tm.tmInternalLeading = std::max<LONG>(
        0, tm.tmHeight - static_cast<LONG>(std::lround(realized.dEmHeight)));
    tm.tmExternalLeading = static_cast<LONG>(std::lround(realized.dLeading));
    tm.tmAveCharWidth = static_cast<LONG>(std::lround(realized.dAverageWidth));
    tm.tmMaxCharWidth = static_cast<LONG>(std::lround(realized.dMaxWidth));
    // Outline faces; the low bit set means variable pitch, as the platform
    // has it. The IPA faces do not call themselves fixed-pitch, so their
    // advances decide.
    const QFontMetricsF metrics(realized.font, m_painter.device());
    const bool bFixed = metrics.horizontalAdvance(QLatin1Char('i'))
        == metrics.horizontalAdvance(QLatin1Char('W'));
    tm.tmPitchAndFamily = static_cast<BYTE>(
        (lf.lfPitchAndFamily & 0xF0) | 0x06 | (bFixed ? 0 : 1));
    return tm;
}

SIZE PainterSurface::GetTextExtent(const CString& text, const SurfaceFont& font)
{
    const RealizedFont& realized = Realize(font);
    const QFontMetricsF metrics(realized.font, m_painter.device());
    const double dWidth
        = metrics.horizontalAdvance(QString::fromUtf8(text.Str()))
        * realized.dStretch;
    return {static_cast<LONG>(std::lround(dWidth)),
        static_cast<LONG>(std::lround(realized.dAscent + realized.dDescent))};
}

}  // namespace afx
