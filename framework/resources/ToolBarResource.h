// Tool-bar resources (RT_TOOLBAR, 241): the size of the button images in the
// bitmap of the same id and the command of each button in order.
#ifndef KELPA_FRAMEWORK_RESOURCES_TOOLBARRESOURCE_H
#define KELPA_FRAMEWORK_RESOURCES_TOOLBARRESOURCE_H

#include <span>
#include <string>
#include <vector>

#include "framework/core/Types.h"

namespace afx {

struct ToolBarResource {
    WORD wVersion = 0;  // only version 1 exists
    WORD wWidth = 0;    // of one button image, in pixels
    WORD wHeight = 0;
    std::vector<WORD> items;  // command ids; 0 is a separator
};

bool ParseToolBarResource(std::span<const BYTE> data, ToolBarResource& toolBar,
    std::string* pError = nullptr);

// Tool bar nID of this program; false when it is missing or malformed.
bool LoadToolBarResource(UINT nID, ToolBarResource& toolBar);

}  // namespace afx

#endif
