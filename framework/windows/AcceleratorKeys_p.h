// Private to the window layer: an accelerator table as the Qt shortcuts of
// a window.
#ifndef KELPA_FRAMEWORK_WINDOWS_ACCELERATORKEYS_P_H
#define KELPA_FRAMEWORK_WINDOWS_ACCELERATORKEYS_P_H

#include <QKeySequence>
#include <vector>

#include "framework/resources/AcceleratorTable.h"

class QWidget;

namespace afx {

// The keys of an entry: a virtual key with its modifiers, or a character
// (control characters 1 to 26 standing for Ctrl with a letter). Empty for a
// key that Qt has no name for.
QKeySequence KeySequenceOf(const AcceleratorEntry& entry);

// Gives pWidget a window shortcut for each entry, which sends the entry's
// command to the window as an accelerator does (WM_COMMAND from source 1).
// As with the system's accelerator tables, the first entry for a key wins;
// an entry whose key has no Qt name is left out with a warning.
void InstallAccelerators(
    QWidget* pWidget, const std::vector<AcceleratorEntry>& entries);

}  // namespace afx

#endif
