#include "framework/windows/Menu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

#include "framework/core/Diagnostics.h"
#include "framework/resources/MenuTemplate.h"
#include "framework/windows/MenuBuilder_p.h"
#include "framework/windows/PopupPointerGrab_p.h"
#include "framework/windows/Window_p.h"

IMPLEMENT_DYNAMIC(CMenu, CObject)

CMenu::CMenu() = default;

CMenu::~CMenu() = default;

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    afx::MenuTemplate menu;
    if (!afx::LoadMenuTemplate(nIDResource, menu))
        return FALSE;
    Build(std::move(menu.items));
    return TRUE;
}

void CMenu::Build(std::vector<afx::MenuItemTemplate> items)
{
    m_pItems = std::make_unique<std::vector<afx::MenuItemTemplate>>(
        std::move(items));
    m_subMenus.clear();
    for (const afx::MenuItemTemplate& item : *m_pItems) {
        std::unique_ptr<CMenu> pSub;
        if (item.IsPopup()) {
            pSub = std::make_unique<CMenu>();
            pSub->Build(item.children);
        }
        m_subMenus.push_back(std::move(pSub));
    }
    m_hMenu = reinterpret_cast<HMENU>(this);
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    m_pItems.reset();
    m_subMenus.clear();
    m_hMenu = nullptr;
    return TRUE;
}

CMenu* CMenu::GetSubMenu(int nPos) const
{
    if (nPos < 0 || nPos >= GetMenuItemCount())
        return nullptr;
    return m_subMenus[static_cast<std::size_t>(nPos)].get();
}

int CMenu::GetMenuItemCount() const
{
    return m_pItems ? static_cast<int>(m_pItems->size()) : -1;
}

UINT CMenu::GetMenuItemID(int nPos) const
{
    if (nPos < 0 || nPos >= GetMenuItemCount())
        return static_cast<UINT>(-1);
    const afx::MenuItemTemplate& item
        = (*m_pItems)[static_cast<std::size_t>(nPos)];
    return item.IsPopup() ? static_cast<UINT>(-1) : item.wId;
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    rString.Empty();
    if (m_pItems == nullptr)
        return 0;
    const afx::MenuItemTemplate* pFound = nullptr;
    if (nFlags & MF_BYPOSITION) {
        if (nIDItem < m_pItems->size())
            pFound = &(*m_pItems)[nIDItem];
    } else {
        for (const afx::MenuItemTemplate& item : *m_pItems) {
            if (!item.IsPopup() && item.wId == nIDItem && nIDItem != 0) {
                pFound = &item;
                break;
            }
        }
    }
    if (pFound == nullptr)
        return 0;
    rString = pFound->strText;
    return rString.GetLength();
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT)
{
    ASSERT(m_pItems != nullptr && pWnd != nullptr);
    QWidget* pOwner = afx::WidgetOf(pWnd);
    if (m_pItems == nullptr || pOwner == nullptr)
        return FALSE;
    QMenu menu(pOwner);
    afx::BuildPopupMenu(pOwner, &menu, *m_pItems);
    // The command goes once the menu has closed, as the system posts it.
    const QPointer<QWidget> pGuard(pOwner);
    QAction* pChosen = nullptr;
    {
        const afx::PopupPointerGrab grab(pOwner);
        pChosen = menu.exec(QPoint(x, y));
    }
    const UINT nID = afx::CommandIdOf(pChosen);
    if (nFlags & TPM_RETURNCMD)
        return static_cast<BOOL>(nID);
    if (nID != 0 && pGuard != nullptr)
        afx::SendMenuCommand(pGuard, nID, 0);
    return TRUE;
}
