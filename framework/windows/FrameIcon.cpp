#include "framework/windows/FrameIcon_p.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPixmap>

#include <vector>

#include "framework/resources/ByteReader.h"
#include "framework/resources/ResourceFile.h"

namespace afx {

namespace {

void PutWord(QByteArray& bytes, WORD w)
{
    bytes.append(static_cast<char>(w & 0xFF));
    bytes.append(static_cast<char>(w >> 8));
}

void PutDword(QByteArray& bytes, DWORD dw)
{
    PutWord(bytes, static_cast<WORD>(dw & 0xFFFF));
    PutWord(bytes, static_cast<WORD>(dw >> 16));
}

struct IconImage {
    BYTE bWidth, bHeight, bColorCount;
    WORD wPlanes, wBitCount;
    std::span<const BYTE> data;
};

}  // namespace

// The group (GRPICONDIR) lists its images by resource id; an .ico file holds
// the same directory with file offsets instead, followed by the images, so
// the file is put together and read by Qt's icon reader.
QIcon LoadFrameIcon(UINT nID)
{
    const std::span<const BYTE> group
        = FindModuleResource(RT_GROUP_ICON, static_cast<WORD>(nID));
    if (group.empty())
        return QIcon();
    ByteReader reader(group);
    const WORD wReserved = reader.Word();
    const WORD wType = reader.Word();
    const WORD wCount = reader.Word();
    if (!reader.Ok() || wReserved != 0 || wType != 1)
        return QIcon();

    std::vector<IconImage> images;
    for (WORD i = 0; i < wCount; ++i) {
        IconImage image{};
        image.bWidth = reader.Byte();
        image.bHeight = reader.Byte();
        image.bColorCount = reader.Byte();
        reader.Byte();  // reserved
        image.wPlanes = reader.Word();
        image.wBitCount = reader.Word();
        reader.Dword();  // bytes in resource, taken from the image itself
        const WORD wImageId = reader.Word();
        if (!reader.Ok())
            return QIcon();
        image.data = FindModuleResource(RT_ICON, wImageId);
        if (!image.data.empty())
            images.push_back(image);
    }
    if (images.empty())
        return QIcon();

    QByteArray file;
    PutWord(file, 0);
    PutWord(file, 1);
    PutWord(file, static_cast<WORD>(images.size()));
    DWORD dwOffset = static_cast<DWORD>(6 + 16 * images.size());
    for (const IconImage& image : images) {
        file.append(static_cast<char>(image.bWidth));
        file.append(static_cast<char>(image.bHeight));
        file.append(static_cast<char>(image.bColorCount));
        file.append('\0');
        PutWord(file, image.wPlanes);
        PutWord(file, image.wBitCount);
        PutDword(file, static_cast<DWORD>(image.data.size()));
        PutDword(file, dwOffset);
        dwOffset += static_cast<DWORD>(image.data.size());
    }
    for (const IconImage& image : images)
        file.append(reinterpret_cast<const char*>(image.data.data()),
            static_cast<qsizetype>(image.data.size()));

    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    QImageReader imageReader(&buffer, "ico");
    QIcon icon;
    for (int i = 0; i < imageReader.imageCount(); ++i) {
        if (!imageReader.jumpToImage(i))
            break;
        const QImage image = imageReader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

}  // namespace afx
