#include "framework/gdi/ShapedTextCache_p.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QTextLayout>

namespace afx {

namespace {

bool IsPlainLeftToRight(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0)
            || c.isSurrogate() || c.category() == QChar::Mark_NonSpacing
            || c.category() == QChar::Mark_Enclosing
            || c.category() == QChar::Mark_SpacingCombining)
            return false;
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirAN:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirLRE:
        case QChar::DirLRO:
        case QChar::DirPDF:
        case QChar::DirRLI:
        case QChar::DirLRI:
        case QChar::DirFSI:
        case QChar::DirPDI:
        case QChar::DirB:
        case QChar::DirS:
            return false;
        default:
            break;
        }
    }
    return true;
}

bool IsDecorated(const QFont& font)
{
    return font.underline() || font.overline() || font.strikeOut();
}

// The text laid out on one line as drawText lays it out, its runs moved so
// that the baseline starts at (0, 0); false where a glyph sits off the
// baseline, which drawText would place by another rounding.
bool Shape(const QFont& font, const QPaintDevice* pDevice, const QString& text,
    QList<QGlyphRun>* pRuns)
{
    QTextLayout layout(text, font, pDevice);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid())
        return false;
    line.setPosition(QPointF(0, 0));
    const bool bOneLine = !layout.createLine().isValid();
    layout.endLayout();
    if (!bOneLine || line.textLength() != text.size())
        return false;
    const qreal dBaseline = line.ascent();
    for (QGlyphRun run : line.glyphRuns()) {
        QList<QPointF> positions = run.positions();
        for (QPointF& p : positions) {
            if (p.y() != dBaseline)
                return false;
            p.setY(0);
        }
        run.setPositions(positions);
        pRuns->push_back(run);
    }
    return true;
}

}  // namespace

const ShapedTextCache::Shaped* ShapedTextCache::Find(
    const QPainter& painter, const QString& text, const QFont& measure)
{
    const QPaintDevice* pDevice = painter.device();
    const QFont& font = painter.font();
    if (pDevice == nullptr || text.isEmpty() || IsDecorated(font))
        return nullptr;
    Key key{font, pDevice->logicalDpiX(), pDevice->logicalDpiY(), text};
    if (const auto it = m_shaped.constFind(key); it != m_shaped.cend())
        return it->runs.isEmpty() ? nullptr : &*it;
    if (m_shaped.size() >= kMaxTexts)
        m_shaped.clear();
    // A text that cannot be kept is remembered as such, with no runs.
    Shaped shaped;
    if (IsPlainLeftToRight(text) && !Shape(font, pDevice, text, &shaped.runs))
        shaped.runs.clear();
    if (!shaped.runs.isEmpty())
        shaped.dAdvance
            = QFontMetricsF(measure, pDevice).horizontalAdvance(text);
    const auto it = m_shaped.insert(key, shaped);
    return it->runs.isEmpty() ? nullptr : &*it;
}

bool ShapedTextCache::Keeps(const QString& text) const
{
    for (auto it = m_shaped.cbegin(); it != m_shaped.cend(); ++it) {
        if (it.key().text == text && !it->runs.isEmpty())
            return true;
    }
    return false;
}

void ShapedTextCache::Draw(
    QPainter& painter, const QPointF& origin, const Shaped& shaped)
{
    for (const QGlyphRun& run : shaped.runs)
        painter.drawGlyphRun(origin, run);
}

}  // namespace afx
