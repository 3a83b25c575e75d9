// Private to the window layer: virtual keys (VK_*) and Qt's keys, both ways.
#ifndef KELPA_FRAMEWORK_WINDOWS_VIRTUALKEY_P_H
#define KELPA_FRAMEWORK_WINDOWS_VIRTUALKEY_P_H

#include "framework/core/Types.h"

namespace afx {

// The Qt key of a virtual key, or 0 for keys this table does not know.
int QtKeyOfVirtualKey(UINT nVirtKey);

// The virtual key of a Qt key, or 0 for keys this table does not know.
UINT VirtualKeyOfQtKey(int nQtKey);

}  // namespace afx

#endif
