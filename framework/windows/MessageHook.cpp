#include "framework/windows/MessageHook.h"

#include "framework/windows/Window_p.h"

IMPLEMENT_DYNAMIC(CMessageHook, CCmdTarget)

BOOL CMessageHook::OnWndMsg(
    UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND)
        return FALSE;
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(message);
    if (pEntry == nullptr)
        return FALSE;
    BOOL bLeftToWindow = FALSE;
    BOOL* pbOuter = m_pbLeftToWindow;
    m_pbLeftToWindow = &bLeftToWindow;
    const LRESULT lResult
        = afx::CallMessageHandler(this, *pEntry, wParam, lParam);
    m_pbLeftToWindow = pbOuter;
    if (bLeftToWindow)
        return FALSE;
    *pResult = lResult;
    return TRUE;
}

void CMessageHook::Default()
{
    if (m_pbLeftToWindow != nullptr)
        *m_pbLeftToWindow = TRUE;
}
