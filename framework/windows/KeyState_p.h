// Private to the window layer: whether a lock key (caps, num, scroll, kana)
// is on. Qt has no portable query; on X11 the keyboard's indicators tell.
#ifndef KELPA_FRAMEWORK_WINDOWS_KEYSTATE_P_H
#define KELPA_FRAMEWORK_WINDOWS_KEYSTATE_P_H

#include "framework/core/Types.h"

namespace afx {

enum class LockState { Off, On, Unknown };

// nVirtKey is VK_CAPITAL, VK_NUMLOCK, VK_SCROLL or VK_KANA.
LockState KeyLockState(UINT nVirtKey);

// Test hook: while set, it answers in place of the platform. Returns the
// previous hook; null asks the platform again.
typedef LockState (*KEYLOCK_HOOK)(UINT nVirtKey);
KEYLOCK_HOOK SetKeyLockHook(KEYLOCK_HOOK pfnHook);

}  // namespace afx

#endif
