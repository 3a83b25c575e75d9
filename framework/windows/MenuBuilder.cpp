#include "framework/windows/MenuBuilder_p.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "framework/core/CmdUI.h"
#include "framework/windows/Accessibility_p.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/Window_p.h"

namespace afx {

namespace {

// How chosen items deliver their commands.
enum class MenuCommands {
    Send,      // each item sends its command to the owner when chosen
    Returned,  // items send nothing; the caller takes what QMenu::exec returns
};

// Carries what the handlers said onto a menu item.
class CMenuCmdUI : public CCmdUI {
public:
    explicit CMenuCmdUI(QAction* pAction)
        : m_pAction(pAction)
    {
    }

    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        m_pAction->setEnabled(bOn != FALSE);
    }
    void SetCheck(int nCheck) override
    {
        CCmdUI::SetCheck(nCheck);
        if (nCheck != 0)
            m_pAction->setCheckable(true);
        m_pAction->setChecked(nCheck != 0);
    }
    void SetText(LPCTSTR lpszText) override
    {
        CCmdUI::SetText(lpszText);
        m_pAction->setText(ToQString(lpszText));
    }

private:
    QAction* m_pAction;
};

// An item asks its handlers, through the owner's routing, whether it is
// enabled and checked: the library's automatic menu enabling.
void UpdateMenuItem(CCmdTarget* pOwner, QAction* pAction)
{
    const UINT nID = CommandIdOf(pAction);
    if (nID == 0 || pAction->isSeparator() || pAction->menu() != nullptr)
        return;
    CMenuCmdUI state(pAction);
    state.m_nID = nID;
    state.DoUpdate(pOwner, TRUE);
}

void UpdateMenuItems(CCmdTarget* pOwner, QMenu* pMenu)
{
    for (QAction* pAction : pMenu->actions())
        UpdateMenuItem(pOwner, pAction);
}

// The frame that shows the prompts of the owner's menus: the owner itself,
// or the frame it lies in.
CFrameWnd* PromptFrameOf(QWidget* pOwnerWidget)
{
    CWnd* pOwner = WndOf(pOwnerWidget);
    if (auto* pFrame = dynamic_cast<CFrameWnd*>(pOwner))
        return pFrame;
    return pOwner ? pOwner->GetParentFrame() : nullptr;
}

void AddMenuItems(QWidget* pOwnerWidget, QMenu* pMenu,
    const std::vector<MenuItemTemplate>& items, MenuCommands commands);

// The owner is held by a guarded pointer: a menu may outlive its owner's
// window, and then asks and sends nothing.
void ConnectPopup(QWidget* pOwner, QMenu* pPopup)
{
    const QPointer<QWidget> pOwnerWidget(pOwner);
    QObject::connect(
        pPopup, &QMenu::aboutToShow, pPopup, [pOwnerWidget, pPopup] {
            // Looked up each time: the owner may be gone by now.
            if (CWnd* pOwner = WndOf(pOwnerWidget))
                UpdateMenuItems(pOwner, pPopup);
        });
    QObject::connect(
        pPopup, &QMenu::hovered, pPopup, [pOwnerWidget](QAction* pAction) {
            if (CFrameWnd* pFrame = PromptFrameOf(pOwnerWidget)) {
                CString strPrompt;
                const UINT nID = CommandIdOf(pAction);
                if (nID != 0)
                    pFrame->GetMessageString(nID, strPrompt);
                pFrame->SetMessageText(strPrompt);
            }
        });
    QObject::connect(pPopup, &QMenu::aboutToHide, pPopup, [pOwnerWidget] {
        if (CFrameWnd* pFrame = PromptFrameOf(pOwnerWidget))
            pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    });
}

QMenu* AddPopup(QWidget* pOwnerWidget, QMenu* pMenu,
    const MenuItemTemplate& item, QMenuBar* pBar, MenuCommands commands)
{
    const QString text = ToQString(item.strText);
    QMenu* pPopup = pBar ? pBar->addMenu(text) : pMenu->addMenu(text);
    ConnectPopup(pOwnerWidget, pPopup);
    AddMenuItems(pOwnerWidget, pPopup, item.children, commands);
    return pPopup;
}

QAction* MakeCommandAction(QWidget* pOwnerWidget, QObject* pParent,
    const MenuItemTemplate& item, MenuCommands commands)
{
    // The text after a tab is shown right-aligned as the shortcut; the key
    // itself comes from the accelerator table alone, so no shortcut is set
    // on the action.
    auto* pAction = new QAction(ToQString(item.strText), pParent);
    const UINT nID = item.wId;
    pAction->setProperty(kCommandIdProperty, nID);
    SetMenuItemOwner(pAction, pOwnerWidget);
    if (item.wFlags & (MF_GRAYED | MF_DISABLED))
        pAction->setEnabled(false);
    if (item.wFlags & MF_CHECKED) {
        pAction->setCheckable(true);
        pAction->setChecked(true);
    }
    if (commands == MenuCommands::Send) {
        const QPointer<QWidget> pOwner(pOwnerWidget);
        QObject::connect(pAction, &QAction::triggered, pAction,
            [pOwner, nID] { SendMenuCommand(pOwner, nID, 0); });
    }
    return pAction;
}

void AddMenuItems(QWidget* pOwnerWidget, QMenu* pMenu,
    const std::vector<MenuItemTemplate>& items, MenuCommands commands)
{
    for (const MenuItemTemplate& item : items) {
        if (item.IsPopup())
            AddPopup(pOwnerWidget, pMenu, item, nullptr, commands);
        else if (item.IsSeparator() || (item.wFlags & MF_SEPARATOR))
            pMenu->addSeparator();
        else
            pMenu->addAction(
                MakeCommandAction(pOwnerWidget, pMenu, item, commands));
    }
}

}  // namespace

void RefreshMenuItem(QAction* pAction, QWidget* pOwnerWidget)
{
    if (CWnd* pOwner = WndOf(pOwnerWidget))
        UpdateMenuItem(pOwner, pAction);
}

UINT CommandIdOf(const QObject* pItem)
{
    return pItem ? pItem->property(kCommandIdProperty).toUInt() : 0;
}

void SendMenuCommand(QWidget* pOwnerWidget, UINT nID, WORD wSource)
{
    if (CWnd* pWnd = WndOf(pOwnerWidget)) {
        pWnd->SendMessage(WM_COMMAND,
            static_cast<WPARAM>(nID) | (static_cast<WPARAM>(wSource) << 16), 0);
    }
}

void BuildMenuBar(QMainWindow* pWidget, const MenuTemplate& menu)
{
    InstallAccessibility();
    QMenuBar* pBar = pWidget->menuBar();
    for (const MenuItemTemplate& item : menu.items) {
        if (item.IsPopup())
            AddPopup(pWidget, nullptr, item, pBar, MenuCommands::Send);
        else if (!item.IsSeparator())
            pBar->addAction(
                MakeCommandAction(pWidget, pBar, item, MenuCommands::Send));
    }
}

void BuildPopupMenu(QWidget* pOwnerWidget, QMenu* pMenu,
    const std::vector<MenuItemTemplate>& items)
{
    InstallAccessibility();
    ConnectPopup(pOwnerWidget, pMenu);
    AddMenuItems(pOwnerWidget, pMenu, items, MenuCommands::Returned);
}

}  // namespace afx
