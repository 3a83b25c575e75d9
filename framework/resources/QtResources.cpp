#include "framework/resources/QtResources_p.h"

#include "framework/resources/IconGroup.h"
#include "framework/resources/ResourceFile.h"

namespace afx {

QIcon LoadIconGroup(UINT nID)
{
    IconGroup group;
    if (!LoadIconGroupResource(nID, group))
        return QIcon();
    QIcon icon;
    for (const IconGroupEntry& entry : group.entries) {
        const std::span<const BYTE> data
            = FindModuleResource(RT_ICON, entry.nID);
        QImage image;
        DibImage dib;
        if (IsPngIconImage(data)) {
            image.loadFromData(
                data.data(), static_cast<int>(data.size()), "PNG");
        } else if (ParseIconImage(data, dib)) {
            image = ToQImage(dib);
        }
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

QImage ToQImage(const DibImage& image)
{
    if (image.nWidth <= 0 || image.nHeight <= 0
        || image.pixels.size()
            != static_cast<std::size_t>(image.nWidth) * image.nHeight)
        return QImage();
    QImage out(image.nWidth, image.nHeight, QImage::Format_ARGB32);
    if (out.isNull())
        return out;
    for (int y = 0; y < image.nHeight; ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        std::copy_n(
            image.pixels.data() + static_cast<std::size_t>(y) * image.nWidth,
            image.nWidth, line);
    }
    return out;
}

QPixmap LoadBitmapResource(UINT nID)
{
    DibImage dib;
    if (!LoadBitmapImage(nID, dib))
        return QPixmap();
    return QPixmap::fromImage(ToQImage(dib));
}

}  // namespace afx
