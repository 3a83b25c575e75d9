// CMenu: a menu loaded from a menu resource, shown where the program asks
// with TrackPopupMenu, as a context menu is.
#ifndef KELPA_FRAMEWORK_WINDOWS_MENU_H
#define KELPA_FRAMEWORK_WINDOWS_MENU_H

#include <memory>
#include <vector>

#include "framework/core/Object.h"
#include "framework/core/String.h"
#include "framework/core/Types.h"

class CWnd;

namespace afx {
struct MenuItemTemplate;
}

class CMenu : public CObject {
    DECLARE_DYNAMIC(CMenu)
public:
    CMenu();
    ~CMenu() override;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // Null until a menu is loaded; opaque.
    HMENU m_hMenu = nullptr;

    // Menu nIDResource along the resource chain; FALSE when there is none
    // or it is malformed.
    BOOL LoadMenu(UINT nIDResource);
    BOOL DestroyMenu();

    // The popup at nPos, or null for an item or a position beyond the menu.
    // It belongs to this menu and goes with it.
    CMenu* GetSubMenu(int nPos) const;
    int GetMenuItemCount() const;
    // The command id at nPos: 0 for a separator, (UINT)-1 for a popup or a
    // position beyond the menu.
    UINT GetMenuItemID(int nPos) const;
    // The text of the item at nPos (nFlags MF_BYPOSITION) or of the item
    // with command id nIDItem (MF_BYCOMMAND); returns its length, 0 when
    // there is no such item.
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;

    // Shows the menu with its top-left corner at (x, y) on the screen and
    // returns once it has closed. Before it opens, its items ask pWnd's
    // command routing whether they are enabled; while one is highlighted,
    // pWnd's frame shows its prompt. The chosen item's command then goes to
    // pWnd as WM_COMMAND and TRUE is returned, or, with TPM_RETURNCMD, its
    // id is returned (0 when the menu was closed without a choice).
    // TPM_RIGHTBUTTON and the alignment flags change nothing here.
    BOOL TrackPopupMenu(
        UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);

private:
    void Build(std::vector<afx::MenuItemTemplate> items);

    std::unique_ptr<std::vector<afx::MenuItemTemplate>> m_pItems;
    std::vector<std::unique_ptr<CMenu>> m_subMenus;  // by position, or null
};

#endif
