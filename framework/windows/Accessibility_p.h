// Private to the window layer: what assistive technology (a screen reader,
// through Qt's accessibility) is told of the library's windows and menus.
//
// A menu item is named by its text without the accelerator that follows
// its tab, and that accelerator is its key binding beside the mnemonic; its
// checked and enabled states are asked of the command's handlers whenever
// they are read, as they are when its menu opens. A window may carry a
// role, a name, a description and a value of its own (CWnd's
// SetAccessible... calls).
#ifndef KELPA_FRAMEWORK_WINDOWS_ACCESSIBILITY_P_H
#define KELPA_FRAMEWORK_WINDOWS_ACCESSIBILITY_P_H

class QAction;
class QWidget;

namespace afx {

// Installs the interfaces above with Qt's accessibility, once. Called as
// the first menu or window is made, before anything can have asked Qt for
// their interfaces.
void InstallAccessibility();

// The owner a menu item asks for its states: the window whose command
// routing its menu uses.
void SetMenuItemOwner(QAction* pAction, QWidget* pOwnerWidget);
QWidget* MenuItemOwner(const QAction* pAction);

}  // namespace afx

#endif
