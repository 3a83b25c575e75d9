// CMessageHook: a message map that sees a window's messages before the
// window's own, for what is added beside a window class without changing it.
// A window asks its hooks (CWnd::AddMessageHook) in the order they were
// added and goes on with its own handling only when none took the message;
// commands go the same way through OnCmdMsg.
//
// A handler of the hook takes its message, unless it calls Default: that
// leaves the message to the window, whose own handling follows once the
// handler has returned, as a subclassing window procedure passes a message
// on.
#ifndef KELPA_FRAMEWORK_WINDOWS_MESSAGEHOOK_H
#define KELPA_FRAMEWORK_WINDOWS_MESSAGEHOOK_H

#include "framework/core/CmdTarget.h"

class CDC;
class CWnd;

class CMessageHook : public CCmdTarget {
    DECLARE_DYNAMIC(CMessageHook)
public:
    // TRUE when a handler took the message, with its result in *pResult;
    // FALSE when no entry takes it, the handler left it to the window, or it
    // is WM_COMMAND.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // Draws the window's picture into pDC in place of the window's own
    // drawing, in a paint of the screen (a view's OnDraw, through
    // CView::OnPaint): TRUE when it drew, and then neither the window nor a
    // later hook draws the picture. The default returns FALSE and leaves it
    // to the window. Printing and the print preview do not come this way.
    virtual BOOL OnDrawInPlace(CDC* pDC);

    // Draws over the picture the window's paint has just drawn into pDC (a
    // view's OnDraw, or a hook's OnDrawInPlace, through CView::OnPaint); the
    // default draws nothing. Printing and the print preview do not come this
    // way.
    virtual void OnAfterPaint(CDC* pDC);

    // TRUE (the default): the window deletes the hook when it lets go of it.
    // FALSE for a hook that lives elsewhere, as a member of its window. Read
    // when the hook is added.
    BOOL m_bAutoDelete = TRUE;

protected:
    CMessageHook() = default;

    // Leaves the message being handled to the window.
    void Default();

private:
    // Set by Default for the innermost message being handled: a handler may
    // make the window handle another message first (a paint, say).
    BOOL* m_pbLeftToWindow = nullptr;
};

// Hooks for every window of a class, for an addition that knows the class
// but does not make its windows (a view's, made by its document template):
// pfnAddHooks runs for each window of pClass, or of a class derived from it,
// once the window exists and just before its WM_CREATE, and adds that
// window's hooks. A program calls it as it starts (from its start-up or a
// library's registration function), before it makes such a window; it is
// safe during static initialisation too. Returns TRUE.
BOOL AfxAddClassMessageHooks(
    const CRuntimeClass* pClass, void (*pfnAddHooks)(CWnd* pWnd));

#endif
