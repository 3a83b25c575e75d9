/*
 * Gets each message to its handler and reports back whether the window left it to the system.
 * SendMessage and DeliverMessage both open a MessageScope and then call WindowProc, so the message
 * in progress always heads a chain of nested frames. A base handler calls Default, which reads
 * that head frame and passes it to DefWindowProc, which marks it. DeliverMessage reads the mark to
 * tell the widget whether Qt's own handling should follow. The chain hangs on one plain global, so
 * dispatch belongs on a single thread.
 */
#include "framework/windows/Wnd.h"

#include <cstddef>

#include "framework/core/CmdUI.h"
#include "framework/core/Diagnostics.h"
#include "framework/windows/MessageHook.h"
#include "framework/windows/Window_p.h"

// Message dispatch of CWnd: a message goes to the window's hooks, then its
// message map, then DefWindowProc; WM_COMMAND goes on through command
// routing.

namespace {

// Updates nobody asked for leave a command enabled; only a handler that
// disables it stops it.
class CTestCmdUI : public CCmdUI {
public:
    // The probe has no menu item behind it, so a check mark or text set by an update handler is
    // dropped; OnCommand reads only m_bEnabled.
    void SetCheck(int) override { }
    void SetText(LPCTSTR) override { }
};

// The message a window is handling, the innermost first. Default acts on
// it, and a message that stands for a Qt event learns from it whether the
// window left the event to the system.
struct MessageFrame {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Starts false and is set only by DefWindowProc; nothing clears it while the message lasts.
    bool bLeftToSystem;
    MessageFrame* pOuter;
};

MessageFrame* g_pCurrentMessage = nullptr;

class MessageScope {
public:
    MessageScope(UINT message, WPARAM wParam, LPARAM lParam)
        : m_frame{message, wParam, lParam, false, g_pCurrentMessage}
    {
        g_pCurrentMessage = &m_frame;
    }
    ~MessageScope() { g_pCurrentMessage = m_frame.pOuter; }
    // The global points at m_frame inside this very object, so a copy would take the chain back a
    // second time when it ends.
    MessageScope(const MessageScope&) = delete;
    MessageScope& operator=(const MessageScope&) = delete;

    bool LeftToSystem() const { return m_frame.bLeftToSystem; }

private:
    MessageFrame m_frame;
};

}  // namespace

namespace afx {

// False means that the Qt event should go on: either no CWnd is bound to the widget or the message
// was left to the system. The handler's own result is dropped.
bool DeliverMessage(
    QWidget* pWidget, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = WndOf(pWidget);
    if (pWnd == nullptr)
        return false;
    MessageScope scope(message, wParam, lParam);
    WndAccess::WindowProc(pWnd, message, wParam, lParam);
    // Reads only the local scope, since the handler may have destroyed the window and with it the
    // CWnd.
    return !scope.LeftToSystem();
}

LRESULT CallMessageHandler(CCmdTarget* pTarget, const AFX_MSGMAP_ENTRY& entry,
    WPARAM wParam, LPARAM lParam)
{
    const AFX_PMSG& pfn = entry.pfn;
    // nSig says which member of pfn was stored and how the parameters unpack; a wrong pairing
    // would call through the wrong function type. Handlers without a result answer 0.
    switch (entry.nSig) {
    case AfxSig_is:
        return (pTarget->*pfn.pfn_i_create)(
            reinterpret_cast<LPCREATESTRUCT>(lParam));
    case AfxSig_vv:
        (pTarget->*pfn.pfn_v)();
        return 0;
    case AfxSig_vwp:
        (pTarget->*pfn.pfn_v_u_p)(static_cast<UINT>(wParam), CPoint(lParam));
        return 0;
    case AfxSig_vWp:
        (pTarget->*pfn.pfn_v_W_p)(
            CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), CPoint(lParam));
        return 0;
    case AfxSig_vwww:
        (pTarget->*pfn.pfn_v_u_u_u)(
            static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case AfxSig_vW:
        (pTarget->*pfn.pfn_v_W)(
            CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
        return 0;
    case AfxSig_vbw:
        (pTarget->*pfn.pfn_v_b_u)(
            static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        return 0;
    // The low word holds the key flags, the high word the signed turn: a delta of -120 travels as
    // 0xFF88 and reads back as -120.
    case AfxSig_bwsp:
        return (pTarget->*pfn.pfn_b_u_s_p)(GET_KEYSTATE_WPARAM(wParam),
            GET_WHEEL_DELTA_WPARAM(wParam), CPoint(lParam));
    default:
        ASSERT(FALSE);
        return 0;
    }
}

}  // namespace afx

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Without a scope of its own, a Default call in the handler would act on the outer message
    // still in progress.
    MessageScope scope(message, wParam, lParam);
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // With lParam nonzero, a wParam of 0x03000065 gives id 101 and notification code 0x0300.
    const UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    if (lParam == 0) {
        // A menu item or an accelerator: one whose update handler disables
        // it is not carried out.
        nCode = static_cast<int>(CN_COMMAND);
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
        if (!state.m_bEnabled) {
            TRACE1("Warning: not executing disabled command %u\n", nID);
            // Counts as taken although nothing ran, so the caller does not offer the command
            // elsewhere.
            return TRUE;
        }
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Stays the answer when a hook takes the message without setting a result.
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnCmdMsg(
    UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // By index: a handler may destroy the window, which lets go of them.
    for (std::size_t i = 0; i < m_messageHooks.size(); i++) {
        if (m_messageHooks[i].pHook->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CWnd::AddMessageHook(CMessageHook* pHook)
{
    ASSERT(pHook != nullptr);
    // Duplicates are not filtered: a hook added twice is asked twice, and an auto-delete hook must
    // be added once, because ReleaseMessageHooks deletes per entry.
    m_messageHooks.push_back({pHook, pHook->m_bAutoDelete});
}

CMessageHook* CWnd::GetMessageHook(const CRuntimeClass* pClass) const
{
    for (const MessageHookEntry& entry : m_messageHooks) {
        if (entry.pHook->IsKindOf(pClass))
            return entry.pHook;
    }
    return nullptr;
}

BOOL CWnd::DrawMessageHooksInPlace(CDC* pDC)
{
    for (std::size_t i = 0; i < m_messageHooks.size(); i++) {
        if (m_messageHooks[i].pHook->OnDrawInPlace(pDC))
            return TRUE;
    }
    return FALSE;
}

void CWnd::PaintMessageHooks(CDC* pDC)
{
    // Unlike DrawMessageHooksInPlace, no hook ends the loop, so later hooks draw over earlier
    // ones.
    for (std::size_t i = 0; i < m_messageHooks.size(); i++)
        m_messageHooks[i].pHook->OnAfterPaint(pDC);
}

void CWnd::ReleaseMessageHooks()
{
    // A hook that is not the window's may be gone already: only the flag
    // taken when it was added is read.
    std::vector<MessageHookEntry> hooks;
    // Emptying the member first means that a hook's destructor reaching back to the window finds
    // no hooks, and a second call has nothing to delete.
    hooks.swap(m_messageHooks);
    for (const MessageHookEntry& entry : hooks) {
        if (entry.bAutoDelete)
            delete entry.pHook;
    }
}

BOOL CWnd::OnWndMsg(
    UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        *pResult = OnCommand(wParam, lParam);
        // Taken even when OnCommand found no target, so a command never falls through to
        // DefWindowProc; its BOOL becomes the message's result.
        return TRUE;
    }
    for (std::size_t i = 0; i < m_messageHooks.size(); i++) {
        if (m_messageHooks[i].pHook->OnWndMsg(message, wParam, lParam, pResult))
            return TRUE;
    }
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(message);
    if (pEntry == nullptr)
        return FALSE;
    *pResult = afx::CallMessageHandler(this, *pEntry, wParam, lParam);
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM)
{
    if (message == WM_CLOSE) {
        DestroyWindow();
        // Destruction may have deleted this object through PostNcDestroy, so no member is touched
        // after it.
        return 0;
    }
    // The comparison keeps a call made for some other message from marking the one in progress.
    if (g_pCurrentMessage != nullptr && g_pCurrentMessage->message == message)
        g_pCurrentMessage->bLeftToSystem = true;
    return 0;
}

LRESULT CWnd::Default()
{
    const MessageFrame* pMessage = g_pCurrentMessage;
    if (pMessage == nullptr)
        return 0;
    // Passes on the parameters as they first arrived: a handler that changes nChar and calls the
    // base OnKeyDown does not change what is handled here.
    return DefWindowProc(pMessage->message, pMessage->wParam, pMessage->lParam);
}

int CWnd::OnCreate(LPCREATESTRUCT)
{
    return 0;
}

void CWnd::OnClose()
{
    // An override that does not call this keeps the window open.
    DestroyWindow();
}

void CWnd::OnPaint()
{
    Default();
}

void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}

void CWnd::OnMouseLeave()
{
    Default();
}

void CWnd::OnContextMenu(CWnd*, CPoint)
{
    Default();
}

void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    // Marks the key as left, so the widget goes on to QWidget's handling, or for Shift+F10 first
    // sends WM_CONTEXTMENU.
    Default();
}

BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    Default();
    // The widget never sees this FALSE; the Default call is what passes the wheel on. An override
    // that returns FALSE without calling it still stops the event.
    return FALSE;
}

void CWnd::OnShowWindow(BOOL, UINT)
{
    // For showing, hiding and focus changes the mark has no effect, as the widget ignores
    // DeliverMessage's answer there.
    Default();
}

void CWnd::OnSetFocus(CWnd*)
{
    Default();
}

void CWnd::OnKillFocus(CWnd*)
{
    Default();
}
