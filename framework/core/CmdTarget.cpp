#include "framework/core/CmdTarget.h"

#include "framework/core/CmdUI.h"
#include "framework/core/Diagnostics.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY _messageEntries[]
        = {{0, 0, 0, 0, AfxSig_end, {.pfn_v = nullptr}}};
    static const AFX_MSGMAP messageMap = {nullptr, &_messageEntries[0]};
    return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

namespace {

UINT g_nCurrentCommandID = 0;

// Publishes the id for the handler's duration, and restores the outer one
// however the handler leaves.
class CurrentCommandScope {
public:
    explicit CurrentCommandScope(UINT nID)
        : m_nOuterID(g_nCurrentCommandID)
    {
        g_nCurrentCommandID = nID;
    }
    ~CurrentCommandScope() { g_nCurrentCommandID = m_nOuterID; }
    CurrentCommandScope(const CurrentCommandScope&) = delete;
    CurrentCommandScope& operator=(const CurrentCommandScope&) = delete;

private:
    UINT m_nOuterID;
};

const AFX_MSGMAP_ENTRY* FindEntry(
    const AFX_MSGMAP_ENTRY* lpEntry, UINT nMessage, UINT nCode, UINT nID)
{
    for (; lpEntry->nSig != AfxSig_end; ++lpEntry) {
        if (lpEntry->nMessage == nMessage && lpEntry->nCode == nCode
            && nID >= lpEntry->nID && nID <= lpEntry->nLastID)
            return lpEntry;
    }
    return nullptr;
}

}  // namespace

BOOL CCmdTarget::OnCmdMsg(
    UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    const UINT nCodeU = static_cast<UINT>(nCode);
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        const AFX_MSGMAP_ENTRY* lpEntry
            = FindEntry(pMap->lpEntries, WM_COMMAND, nCodeU, nID);
        if (lpEntry == nullptr)
            continue;
        if (pHandlerInfo != nullptr) {
            pHandlerInfo->pTarget = this;
            pHandlerInfo->pEntry = lpEntry;
            return TRUE;
        }
        switch (lpEntry->nSig) {
        case AfxSigCmd_v: {
            CurrentCommandScope scope(nID);
            (this->*lpEntry->pfn.pfn_v)();
            return TRUE;
        }
        case AfxSigCmd_b: {
            CurrentCommandScope scope(nID);
            return (this->*lpEntry->pfn.pfn_b_u)(nID);
        }
        case AfxSigCmd_UI: {
            auto* pCmdUI = static_cast<CCmdUI*>(pExtra);
            ASSERT(pCmdUI != nullptr);
            if (pCmdUI == nullptr)
                return FALSE;
            pCmdUI->m_bContinueRouting = FALSE;
            (this->*lpEntry->pfn.pfn_v_ui)(pCmdUI);
            return !pCmdUI->m_bContinueRouting;
        }
        default:
            ASSERT(FALSE);
            return FALSE;
        }
    }
    return FALSE;
}

const AFX_MSGMAP_ENTRY* CCmdTarget::FindMessageEntry(UINT nMessage) const
{
    for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap != nullptr;
         pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
        if (const AFX_MSGMAP_ENTRY* lpEntry
            = FindEntry(pMap->lpEntries, nMessage, 0, 0))
            return lpEntry;
    }
    return nullptr;
}

UINT afx::GetCurrentCommandID()
{
    return g_nCurrentCommandID;
}
