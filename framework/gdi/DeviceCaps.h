// What GetDeviceCaps answers, computed from one description of a device.
#ifndef KELPA_FRAMEWORK_GDI_DEVICECAPS_H
#define KELPA_FRAMEWORK_GDI_DEVICECAPS_H

namespace afx {

struct DeviceDescription {
    int nTechnology = 0;  // DT_RASDISPLAY, DT_RASPRINTER
    int nDpiX = 0;
    int nDpiY = 0;
    int nWidth = 0;  // the drawable area, pixels
    int nHeight = 0;
    int nWidthMM = 0;  // the drawable area, millimetres
    int nHeightMM = 0;
    int nDepth = 0;          // bits per pixel
    int nPhysicalWidth = 0;  // the whole sheet (or the device), pixels
    int nPhysicalHeight = 0;
    int nPhysicalOffsetX = 0;  // the drawable area's corner on the sheet
    int nPhysicalOffsetY = 0;
};

// The value for a GetDeviceCaps index; 0 for what the description does not
// tell.
int DeviceCapsOf(const DeviceDescription& device, int nIndex);

}  // namespace afx

#endif
