// Private to the window layer: a frame's icon from an icon group of the
// module's resources.
#ifndef KELPA_FRAMEWORK_WINDOWS_FRAMEICON_P_H
#define KELPA_FRAMEWORK_WINDOWS_FRAMEICON_P_H

#include <QIcon>

#include "framework/core/Types.h"

namespace afx {

// Every image of icon group nID; a null icon when there is none or it is
// malformed.
QIcon LoadFrameIcon(UINT nID);

}  // namespace afx

#endif
