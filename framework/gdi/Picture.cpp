#include "framework/gdi/Picture.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>
#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "framework/core/QtString_p.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/FaceSubstitutes_p.h"
#include "framework/gdi/PainterSurface_p.h"
#include "framework/gdi/PngEncoder_p.h"
#include "framework/gdi/RecordingSurface.h"

namespace afx {

namespace {

// Records what the routine draws and the extent of it all, measuring text
// in the fonts of an off-screen image as the encodings will draw it.
class MeasuringRecorder : public RecordingSurface {
public:
    explicit MeasuringRecorder(SIZE minimum)
        : m_right(minimum.cx)
        , m_bottom(minimum.cy)
        , m_image(1, 1, QImage::Format_RGB32)
        , m_painter(&m_image)
        , m_measure(m_painter)
    {
        m_measure.HintTextForAnyScale();
    }
    ~MeasuringRecorder() override = default;

    int GetDeviceCaps(int nIndex) const override
    {
        return m_measure.GetDeviceCaps(nIndex);
    }
    void DrawLine(const SurfacePoint& from, const SurfacePoint& to,
        const SurfacePen& pen) override
    {
        RecordingSurface::DrawLine(from, to, pen);
        Add(from.device.x, from.device.y, 1, 1);
        Add(to.device.x, to.device.y, 1, 1);
    }
    void DrawText(const SurfacePoint& at, const CString& text,
        const SurfaceFont& font, const SurfaceTextStyle& style) override
    {
        RecordingSurface::DrawText(at, text, font, style);
        const SIZE extent = m_measure.GetTextExtent(text, font);
        Add(at.device.x, at.device.y, extent.cx, extent.cy);
    }
    void FillRect(const RECT& rect, COLORREF crColor) override
    {
        RecordingSurface::FillRect(rect, crColor);
        Add(rect.left, rect.top, static_cast<long long>(rect.right) - rect.left,
            static_cast<long long>(rect.bottom) - rect.top);
    }
    TEXTMETRIC GetTextMetrics(const SurfaceFont& font) override
    {
        return m_measure.GetTextMetrics(font);
    }
    SIZE GetTextExtent(const CString& text, const SurfaceFont& font) override
    {
        return m_measure.GetTextExtent(text, font);
    }

    long long m_left = 0;
    long long m_top = 0;
    long long m_right;
    long long m_bottom;

private:
    void Add(long long x, long long y, long long cx, long long cy)
    {
        m_left = std::min(m_left, x);
        m_top = std::min(m_top, y);
        m_right = std::max(m_right, x + cx);
        m_bottom = std::max(m_bottom, y + cy);
    }

    QImage m_image;
    QPainter m_painter;
    PainterSurface m_measure;
};

// A family as a CSS font-family value inside an XML attribute: generic
// families as keywords, every other name quoted.
QString CssFamily(const QString& family)
{
    static const QStringList generic = {QStringLiteral("serif"),
        QStringLiteral("sans-serif"), QStringLiteral("monospace")};
    if (generic.contains(family))
        return family;
    QString quoted = family;
    quoted.replace('\\', QStringLiteral("\\\\"))
        .replace('\'', QStringLiteral("\\'"))
        .replace('&', QStringLiteral("&amp;"))
        .replace('<', QStringLiteral("&lt;"))
        .replace('"', QStringLiteral("&quot;"));
    return '\'' + quoted + '\'';
}

// Qt's SVG names the one family it drew each text in. A renderer that
// lacks it would pick a face of other metrics and labels would run into
// each other, so each name is followed by the faces that stand in for it
// and a generic family.
QByteArray WithFallbackFamilies(const QByteArray& svg)
{
    static const QRegularExpression attribute(
        QStringLiteral("font-family=\"([^\"]*)\""));
    const QString text = QString::fromUtf8(svg);
    QString result;
    result.reserve(text.size() + text.size() / 4);
    std::map<QString, QString> lists;
    qsizetype nDone = 0;
    for (const QRegularExpressionMatch& match : attribute.globalMatch(text)) {
        const QString family = match.captured(1);
        auto it = lists.find(family);
        if (it == lists.end()) {
            QStringList css;
            for (const QString& fallback : FallbackFamilies(family))
                css << CssFamily(fallback);
            it = lists.emplace(family, css.join(QStringLiteral(", "))).first;
        }
        result += QStringView(text).mid(nDone, match.capturedStart() - nDone);
        result += QStringLiteral("font-family=\"") + it->second + '"';
        nDone = match.capturedEnd();
    }
    result += QStringView(text).mid(nDone);
    return result.toUtf8();
}

}  // namespace

struct Picture::Recording {
    std::vector<RecordedOperation> operations;
    RECT canvas;
    SIZE largest;
    bool bCut;
    int nDpi;  // the resolution text was measured at

    // Draws the recording with the canvas's top-left corner at the
    // device's origin.
    void Replay(QPainter& painter) const
    {
        painter.translate(
            static_cast<qreal>(-canvas.left), static_cast<qreal>(-canvas.top));
        PainterSurface surface(painter);
        surface.HintTextForAnyScale();
        ReplayOperations(operations, surface);
    }
};

Picture::Picture(const DrawRoutine& draw, SIZE minimum, int nMargin)
    : m_pRecording(std::make_unique<Recording>())
{
    MeasuringRecorder recorder(minimum);
    {
        CDC dc(&recorder);
        draw(&dc);
    }
    const long long nMargin64 = nMargin;
    const long long nMaxRight = minimum.cx + nMargin64;
    const long long nMaxBottom = minimum.cy + nMargin64;
    Recording& r = *m_pRecording;
    r.bCut = recorder.m_left < -nMargin64 || recorder.m_top < -nMargin64
        || recorder.m_right > nMaxRight || recorder.m_bottom > nMaxBottom;
    r.canvas.left = static_cast<LONG>(std::max(recorder.m_left, -nMargin64));
    r.canvas.top = static_cast<LONG>(std::max(recorder.m_top, -nMargin64));
    r.canvas.right = static_cast<LONG>(std::min(recorder.m_right, nMaxRight));
    r.canvas.bottom
        = static_cast<LONG>(std::min(recorder.m_bottom, nMaxBottom));
    r.largest = {static_cast<LONG>(minimum.cx + 2 * nMargin64),
        static_cast<LONG>(minimum.cy + 2 * nMargin64)};
    r.nDpi = recorder.GetDeviceCaps(LOGPIXELSX);
    r.operations = recorder.TakeOperations();
}

Picture::~Picture() = default;
Picture::Picture(Picture&&) noexcept = default;
Picture& Picture::operator=(Picture&&) noexcept = default;

RECT Picture::GetCanvas() const
{
    return m_pRecording->canvas;
}

SIZE Picture::GetSize() const
{
    const RECT& canvas = m_pRecording->canvas;
    return {canvas.right - canvas.left, canvas.bottom - canvas.top};
}

bool Picture::IsCut() const
{
    return m_pRecording->bCut;
}

SIZE Picture::GetLargestSize() const
{
    return m_pRecording->largest;
}

bool Picture::EncodePng(std::string* pBytes) const
{
    const SIZE size = GetSize();
    QImage image(size.cx, size.cy, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        m_pRecording->Replay(painter);
    }
    return afx::EncodePng(std::move(image), pBytes);
}

bool Picture::EncodeSvg(std::string* pBytes, const CString& strTitle) const
{
    const SIZE size = GetSize();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(size.cx, size.cy));
    svg.setViewBox(QRect(0, 0, size.cx, size.cy));
    // The fonts come out as large as they were measured.
    svg.setResolution(m_pRecording->nDpi);
    svg.setTitle(ToQString(strTitle));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    painter.fillRect(QRect(0, 0, size.cx, size.cy), Qt::white);
    m_pRecording->Replay(painter);
    if (!painter.end())
        return false;
    bytes = WithFallbackFamilies(bytes);
    pBytes->assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

}  // namespace afx
