// Menu templates (RT_MENU): a header and a tree of items, each popup's items
// following it and the last item of each level flagged MF_END.
#ifndef KELPA_FRAMEWORK_RESOURCES_MENUTEMPLATE_H
#define KELPA_FRAMEWORK_RESOURCES_MENUTEMPLATE_H

#include <span>
#include <string>
#include <vector>

#include "framework/core/String.h"
#include "framework/core/Types.h"

namespace afx {

struct MenuItemTemplate {
    WORD wFlags = 0;  // MF_* as stored, MF_END included
    WORD wId = 0;     // 0 for popups and separators
    CString strText;  // UTF-8; "&" marks the access key, "\t" the shortcut
    std::vector<MenuItemTemplate> children;  // the items of a popup

    bool IsPopup() const { return (wFlags & MF_POPUP) != 0; }
    bool IsSeparator() const
    {
        return !IsPopup() && wId == 0 && strText.IsEmpty();
    }
};

struct MenuTemplate {
    std::vector<MenuItemTemplate> items;  // the menu bar's popups and items
};

bool ParseMenuTemplate(std::span<const BYTE> data, MenuTemplate& menu,
    std::string* pError = nullptr);

// Menu nID of this program; false when it is missing or malformed.
bool LoadMenuTemplate(UINT nID, MenuTemplate& menu);

}  // namespace afx

#endif
