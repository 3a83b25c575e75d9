// Private to the window layer: Qt menus built from menu templates, for the
// frame's menu bar and for popup menus (CMenu::TrackPopupMenu).
//
// A menu belongs to its owner window. Before a popup opens, each of its items
// asks the owner's command routing whether it is enabled, checked or
// renamed (the library's automatic menu enabling); while an item is
// highlighted, the owner's frame shows the command's prompt.
#ifndef KELPA_FRAMEWORK_WINDOWS_MENUBUILDER_P_H
#define KELPA_FRAMEWORK_WINDOWS_MENUBUILDER_P_H

#include <vector>

#include "framework/core/Types.h"
#include "framework/resources/MenuTemplate.h"

class QAction;
class QMainWindow;
class QMenu;
class QObject;
class QWidget;

namespace afx {

// The Qt property that carries the command id of a menu item or an
// accelerator's shortcut.
inline constexpr char kCommandIdProperty[] = "afxCmdId";

// The command id of an item, or 0.
UINT CommandIdOf(const QObject* pItem);

// Asks the handlers of an item's command, through the owner's routing,
// whether it is enabled and checked now; nothing without an owner.
void RefreshMenuItem(QAction* pAction, QWidget* pOwnerWidget);

// Sends command nID to the owner window as WM_COMMAND, wSource 0 for a
// menu item, 1 for an accelerator.
void SendMenuCommand(QWidget* pOwnerWidget, UINT nID, WORD wSource);

// The frame's menu bar, from its template; the frame is the owner. A chosen
// item sends its command to the frame.
void BuildMenuBar(QMainWindow* pFrameWidget, const MenuTemplate& menu);

// Fills pMenu with items, popups and separators of a template level and
// lets pMenu itself ask the owner before it opens and show prompts. A chosen
// item sends nothing: the caller takes it from what QMenu::exec returns.
void BuildPopupMenu(QWidget* pOwnerWidget, QMenu* pMenu,
    const std::vector<MenuItemTemplate>& items);

}  // namespace afx

#endif
