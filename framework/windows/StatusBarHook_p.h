// Private to the framework: the status bar's test hook, which makes the
// making of a status bar fail as a real failure would.
#ifndef KELPA_FRAMEWORK_WINDOWS_STATUSBARHOOK_P_H
#define KELPA_FRAMEWORK_WINDOWS_STATUSBARHOOK_P_H

#include "framework/core/Types.h"

namespace afx {

// The steps that can be made to fail: CStatusBar::Create and SetIndicators.
enum StatusBarStep { kStatusBarCreate = 1, kStatusBarSetIndicators = 2 };

// Called at the start of each step with its StatusBarStep; FALSE makes the
// step fail.
using StatusBarHook = BOOL (*)(int nStep);

// Returns the previous hook; null restores normal behaviour.
StatusBarHook SetStatusBarHook(StatusBarHook pfnHook);

}  // namespace afx

#endif
