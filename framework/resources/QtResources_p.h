// Qt forms of the program's pictures, for the framework's windows.
#ifndef KELPA_FRAMEWORK_RESOURCES_QTRESOURCES_P_H
#define KELPA_FRAMEWORK_RESOURCES_QTRESOURCES_P_H

#include <QIcon>
#include <QImage>
#include <QPixmap>

#include "framework/core/Types.h"
#include "framework/resources/DibImage.h"

namespace afx {

// Every image of icon group nID, transparent where the AND mask says so.
// Images that cannot be read are left out; a null icon when none can.
QIcon LoadIconGroup(UINT nID);

// A null image for an empty DibImage.
QImage ToQImage(const DibImage& image);

// Bitmap nID of this program; a null pixmap when it is missing or malformed.
QPixmap LoadBitmapResource(UINT nID);

}  // namespace afx

#endif
