// afx::ShapedTextCache: texts shaped once and drawn again and again. A
// surface that repaints the same picture (a window, an image drawn over in
// place) keeps, for each text, the glyphs and positions Qt's shaping gave
// it, so that a repaint only sets the glyphs' pixels.
//
// A text is kept only where drawing its glyphs gives the pixels that
// QPainter::drawText gives. The surface asks only while it draws on whole
// pixels of a raster image; the cache itself keeps a text only in a font
// without lines through or under it, and only one that runs left to right
// with nothing in it that drawText lays out otherwise than a text layout
// does (controls, tabs, marks, right-to-left runs).
#ifndef KELPA_FRAMEWORK_GDI_SHAPEDTEXTCACHE_P_H
#define KELPA_FRAMEWORK_GDI_SHAPEDTEXTCACHE_P_H

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QList>
#include <QString>

class QPainter;

namespace afx {

class ShapedTextCache {
public:
    struct Shaped {
        // Positions relative to the start of the baseline.
        QList<QGlyphRun> runs;
        // The text's advance as QFontMetricsF measures it in the font the
        // caller measures in.
        qreal dAdvance = 0;
    };

    // The text as the painter, drawing on whole pixels of a raster image,
    // would draw it in its current font, device and transform, shaped now
    // if it was not before; null where the glyphs cannot stand in for
    // drawText. measure is the font the painter's was set from.
    const Shaped* Find(
        const QPainter& painter, const QString& text, const QFont& measure);

    // Whether the glyphs of text are kept for some font.
    bool Keeps(const QString& text) const;

    // Draws what Find gave with the start of its baseline at origin.
    static void Draw(
        QPainter& painter, const QPointF& origin, const Shaped& shaped);

private:
    struct Key {
        QFont font;
        int nDpiX;
        int nDpiY;
        QString text;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& key, size_t seed) noexcept
    {
        return qHashMulti(seed, key.font, key.nDpiX, key.nDpiY, key.text);
    }

    // A picture has a few dozen texts; beyond this many the cache starts
    // again rather than grow with every new label.
    static constexpr qsizetype kMaxTexts = 256;

    QHash<Key, Shaped> m_shaped;
};

}  // namespace afx

#endif
