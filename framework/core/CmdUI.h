// CCmdUI: asks a command's handlers whether its menu item is enabled, checked
// or renamed, just before the menu opens.
#ifndef KELPA_FRAMEWORK_CORE_CMDUI_H
#define KELPA_FRAMEWORK_CORE_CMDUI_H

#include "framework/core/String.h"
#include "framework/core/Types.h"

class CCmdTarget;

class CCmdUI {
public:
    UINT m_nID = 0;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);  // 0 unchecked, 1 checked
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Routes the update through pTarget. When no update handler speaks and
    // bDisableIfNoHndler is set, disables the item unless some handler takes
    // the command itself: the library's automatic menu enabling.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    // What the handlers said; read by the menu that asked.
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    BOOL m_bTextChanged = FALSE;
    CString m_strText;
};

#endif
