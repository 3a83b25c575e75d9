// Private to the window layer: F10 opens a frame's menu bar, the desktop
// habit, for frames whose accelerators leave the key free.
#ifndef KELPA_FRAMEWORK_WINDOWS_MENUBARKEY_P_H
#define KELPA_FRAMEWORK_WINDOWS_MENUBARKEY_P_H

class QMainWindow;

namespace afx {

// Binds F10 to opening the first menu of pWidget's menu bar. Call it once
// the accelerators are in place: a frame whose accelerator table uses F10
// keeps the key for its command.
void InstallMenuBarKey(QMainWindow* pWidget);

}  // namespace afx

#endif
