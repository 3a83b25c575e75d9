#include "framework/gdi/DeviceCaps.h"

#include <cmath>

#include "framework/core/Constants.h"

namespace afx {

int DeviceCapsOf(const DeviceDescription& device, int nIndex)
{
    switch (nIndex) {
    case TECHNOLOGY:
        return device.nTechnology;
    case HORZSIZE:
        return device.nWidthMM;
    case VERTSIZE:
        return device.nHeightMM;
    case HORZRES:
        return device.nWidth;
    case VERTRES:
        return device.nHeight;
    case BITSPIXEL:
        return device.nDepth;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return device.nDepth > 8 ? -1 : (1 << device.nDepth);
    case ASPECTX:
        return device.nDpiY;
    case ASPECTY:
        return device.nDpiX;
    case ASPECTXY:
        return static_cast<int>(
            std::lround(std::hypot(device.nDpiX, device.nDpiY)));
    case LOGPIXELSX:
        return device.nDpiX;
    case LOGPIXELSY:
        return device.nDpiY;
    case PHYSICALWIDTH:
        return device.nPhysicalWidth;
    case PHYSICALHEIGHT:
        return device.nPhysicalHeight;
    case PHYSICALOFFSETX:
        return device.nPhysicalOffsetX;
    case PHYSICALOFFSETY:
        return device.nPhysicalOffsetY;
    default:
        return 0;
    }
}

}  // namespace afx
