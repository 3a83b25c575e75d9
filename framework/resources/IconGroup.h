// Icon groups (RT_GROUP_ICON): a directory of the images of one icon, each
// entry naming the RT_ICON resource that holds the image.
#ifndef KELPA_FRAMEWORK_RESOURCES_ICONGROUP_H
#define KELPA_FRAMEWORK_RESOURCES_ICONGROUP_H

#include <span>
#include <string>
#include <vector>

#include "framework/core/Types.h"

namespace afx {

struct IconGroupEntry {
    BYTE bWidth = 0;  // 0 stands for 256
    BYTE bHeight = 0;
    BYTE bColorCount = 0;  // 0 for 256 colours or more
    WORD wPlanes = 0;
    WORD wBitCount = 0;
    DWORD dwBytesInRes = 0;
    WORD nID = 0;  // the RT_ICON resource

    int Width() const { return bWidth ? bWidth : 256; }
    int Height() const { return bHeight ? bHeight : 256; }
};

struct IconGroup {
    std::vector<IconGroupEntry> entries;  // as stored, at least one
};

bool ParseIconGroup(std::span<const BYTE> data, IconGroup& group,
    std::string* pError = nullptr);

// Icon group nID of this program; false when it is missing or malformed.
bool LoadIconGroupResource(UINT nID, IconGroup& group);

}  // namespace afx

#endif
