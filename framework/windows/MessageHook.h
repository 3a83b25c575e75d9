// CMessageHook: a message map that sees a window's messages before the
// window's own, for what is added beside a window class without changing it.
// The window's OnWndMsg hands each message to the hook first and goes on with
// its own handling only when the hook did not take it.
//
// A handler of the hook takes its message, unless it calls Default: that
// leaves the message to the window, whose own handling follows once the
// handler has returned, as a subclassing window procedure passes a message
// on. Commands do not come this way; a hook that has commands gets them
// through OnCmdMsg.
#ifndef KELPA_FRAMEWORK_WINDOWS_MESSAGEHOOK_H
#define KELPA_FRAMEWORK_WINDOWS_MESSAGEHOOK_H

#include "framework/core/CmdTarget.h"

class CMessageHook : public CCmdTarget {
    DECLARE_DYNAMIC(CMessageHook)
public:
    // TRUE when a handler took the message, with its result in *pResult;
    // FALSE when no entry takes it, the handler left it to the window, or it
    // is WM_COMMAND.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

protected:
    CMessageHook() = default;

    // Leaves the message being handled to the window.
    void Default();

private:
    // Set by Default for the innermost message being handled: a handler may
    // make the window handle another message first (a paint, say).
    BOOL* m_pbLeftToWindow = nullptr;
};

#endif
