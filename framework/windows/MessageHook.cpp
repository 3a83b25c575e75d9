#include "framework/windows/MessageHook.h"

#include <vector>

#include "framework/windows/Window_p.h"

IMPLEMENT_DYNAMIC(CMessageHook, CCmdTarget)

namespace {

struct ClassHooks {
    const CRuntimeClass* pClass;
    void (*pfnAddHooks)(CWnd* pWnd);
};

// Filled as the program starts, read when windows are created.
std::vector<ClassHooks>& Registrations()
{
    static std::vector<ClassHooks> registrations;
    return registrations;
}

}  // namespace

BOOL AfxAddClassMessageHooks(
    const CRuntimeClass* pClass, void (*pfnAddHooks)(CWnd* pWnd))
{
    Registrations().push_back({pClass, pfnAddHooks});
    return TRUE;
}

namespace afx {

void AddClassMessageHooks(CWnd* pWnd)
{
    for (const ClassHooks& hooks : Registrations()) {
        if (pWnd->IsKindOf(hooks.pClass))
            hooks.pfnAddHooks(pWnd);
    }
}

}  // namespace afx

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

BOOL CMessageHook::OnDrawInPlace(CDC*)
{
    return FALSE;
}

void CMessageHook::OnAfterPaint(CDC*) { }

void CMessageHook::Default()
{
    if (m_pbLeftToWindow != nullptr)
        *m_pbLeftToWindow = TRUE;
}
