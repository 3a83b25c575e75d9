#include "framework/gdi/PngEncoder_p.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageWriter>
#include <cstdint>
#include <utility>

namespace afx {

namespace {

// On Qt's scale of 0 to 100, which it maps to zlib's levels 0 to 9: level
// 2, which packs a picture of white runs and thin lines a little larger
// than the default level does, in half the time.
constexpr int kPngCompression = 30;

// The colours of an image and each one's index, in order of appearance:
// open addressing over a table four times the largest palette.
class Palette {
public:
    static constexpr int kMaxColours = 256;

    // The colour's index, or -1 when the palette is full.
    int IndexOf(QRgb colour)
    {
        std::size_t nSlot = Hash(colour);
        while (m_slots[nSlot].nIndex >= 0) {
            if (m_slots[nSlot].colour == colour)
                return m_slots[nSlot].nIndex;
            nSlot = (nSlot + 1) % kSlots;
        }
        if (m_colours.size() == kMaxColours)
            return -1;
        m_slots[nSlot] = {colour, static_cast<int>(m_colours.size())};
        m_colours.push_back(colour);
        return m_slots[nSlot].nIndex;
    }

    const QList<QRgb>& Colours() const { return m_colours; }

private:
    static constexpr std::size_t kSlots = 4 * kMaxColours;
    struct Slot {
        QRgb colour = 0;
        int nIndex = -1;
    };

    static std::size_t Hash(QRgb colour)
    {
        return (static_cast<std::uint32_t>(colour) * 2654435761u >> 22)
            % kSlots;
    }

    Slot m_slots[kSlots];
    QList<QRgb> m_colours;
};

// The same pixels as an image of at most 256 colours, as a picture of lines
// and text on white is: a third of the bytes to compress. A null image when
// there are more colours.
QImage WithPalette(const QImage& image)
{
    QImage indexed(image.size(), QImage::Format_Indexed8);
    if (indexed.isNull())
        return indexed;
    Palette palette;
    // QImage's width() is a call into Qt; asked once, not at every pixel.
    const int nWidth = image.width();
    const int nHeight = image.height();
    for (int y = 0; y < nHeight; y++) {
        const auto* pRow
            = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uchar* pIndices = indexed.scanLine(y);
        QRgb previous = 0;
        int nIndex = -1;
        for (int x = 0; x < nWidth; x++) {
            // Runs of one colour are the rule.
            if (nIndex < 0 || pRow[x] != previous) {
                previous = pRow[x];
                nIndex = palette.IndexOf(previous);
                if (nIndex < 0)
                    return QImage();
            }
            pIndices[x] = static_cast<uchar>(nIndex);
        }
    }
    indexed.setColorTable(palette.Colours());
    indexed.setDotsPerMeterX(image.dotsPerMeterX());
    indexed.setDotsPerMeterY(image.dotsPerMeterY());
    return indexed;
}

}  // namespace

bool EncodePng(QImage image, std::string* pBytes)
{
    // The drawn image goes as soon as it has a palette, before the encoder
    // takes its share of memory.
    if (QImage indexed = WithPalette(image); !indexed.isNull())
        image = std::move(indexed);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setCompression(kPngCompression);
    if (!writer.write(image))
        return false;
    pBytes->assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

}  // namespace afx
