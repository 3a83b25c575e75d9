// CWnd: a window of the class library, standing for a Qt widget.
#ifndef KELPA_FRAMEWORK_WINDOWS_WND_H
#define KELPA_FRAMEWORK_WINDOWS_WND_H

#include <vector>

#include "framework/core/CmdTarget.h"
#include "framework/core/Point.h"
#include "framework/core/String.h"
#include "framework/core/Types.h"

struct CCreateContext;
class CDC;
class CFrameWnd;
class CMessageHook;

namespace afx {
struct WndAccess;
}

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    // Destroys the window if it still exists.
    ~CWnd() override;

    // Null until the window exists; opaque outside the window layer.
    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }

    // The CWnd of a window handle. A window that the library did not make
    // (a dialog's edit control, say) gets a CWnd of its own on first use,
    // which lives as long as the window.
    static CWnd* FromHandle(HWND hWnd);

    // Called just before the window is created; FALSE stops the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    // Creates a child window of pParentWnd with control id nID. Calls
    // PreCreateWindow and then the WM_CREATE handler; FALSE when either
    // refused, and then no window exists and the object has had its
    // PostNcDestroy, as after any destruction.
    virtual BOOL Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName,
        DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
        CCreateContext* pContext = nullptr);

    // Destroys the window and its children. Each destroyed CWnd then gets
    // PostNcDestroy, where frames and views delete themselves.
    virtual BOOL DestroyWindow();

    BOOL ShowWindow(int nCmdShow);
    // Repaints at once whatever has been invalidated and not yet painted.
    void UpdateWindow();
    // Marks the rectangle (null: the whole client area) for repainting; the
    // next paint erases the background first.
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void Invalidate(BOOL bErase = TRUE) { InvalidateRect(nullptr, bErase); }

    // TRUE when the window and all its parents are shown.
    BOOL IsWindowVisible() const;
    // The WS_ style bits; WS_VISIBLE and WS_DISABLED follow the window's
    // own state, whatever its parents'.
    DWORD GetStyle() const;
    // Returns TRUE if the window was disabled before.
    BOOL EnableWindow(BOOL bEnable = TRUE);
    BOOL IsWindowEnabled() const;

    // The caption of a top-level window, the text of a control.
    void SetWindowText(LPCTSTR lpszString);
    void GetWindowText(CString& rString) const;
    int GetWindowTextLength() const;

    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int nID);
    // The child window with control id nID, or null.
    CWnd* GetDlgItem(int nID) const;
    CWnd* GetParent() const;
    // The top-level window this window belongs to (itself if it is one).
    CWnd* GetTopLevelParent() const;
    // The nearest frame among the parents, or null.
    CFrameWnd* GetParentFrame() const;
    // Returns the window that had the focus before, or null.
    CWnd* SetFocus();
    static CWnd* GetFocus();
    void GetClientRect(LPRECT lpRect) const;
    // Between this window's client coordinates and the screen's.
    void ClientToScreen(LPPOINT lpPoint) const;
    void ScreenToClient(LPPOINT lpPoint) const;

    // What assistive technology (a screen reader) is told of the window: a
    // role (ROLE_SYSTEM_*), a name, a longer description, and a value that
    // changes as the user works in the window, as text and as a number;
    // setting the value tells the screen reader that it changed. A window
    // that sets none is its widget's default.
    void SetAccessibleRole(DWORD dwRole);
    void SetAccessibleName(LPCTSTR lpszName);
    void SetAccessibleDescription(LPCTSTR lpszDescription);
    void SetAccessibleValue(LPCTSTR lpszValue, double dNumber);
    CString GetAccessibleValue() const;

    // Delivers a message at once through WindowProc.
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

    // Opens the clipboard for this window to fill (Clipboard.h); FALSE when
    // it is open already.
    BOOL OpenClipboard();

    // Routes a command (lParam 0: from a menu or accelerator) through
    // OnCmdMsg; TRUE when some target took it.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    // The window's message hooks, in the order added, then its own message
    // map.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra,
        AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Adds a hook (MessageHook.h) that the window asks, after those added
    // before it, ahead of its own message map: window messages in
    // OnWndMsg, commands in OnCmdMsg. The window lets go of its hooks when
    // it is destroyed, and deletes those whose m_bAutoDelete was set when
    // they were added.
    void AddMessageHook(CMessageHook* pHook);
    // The first hook of class pClass or of a class derived from it, or null.
    CMessageHook* GetMessageHook(const CRuntimeClass* pClass) const;

    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

protected:
    // Asks the hooks, in the order they were added, to draw this window's
    // picture into pDC in place of its own; TRUE when one of them did.
    BOOL DrawMessageHooksInPlace(CDC* pDC);
    // Lets the hooks draw over the picture that this window's paint has just
    // drawn into pDC, in the order they were added.
    void PaintMessageHooks(CDC* pDC);

    // OnWndMsg, and DefWindowProc for a message that it does not take.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // WM_COMMAND (wParam's low word the command id) goes to OnCommand, any
    // other message to the message hooks and then to its entry in the
    // message map. FALSE when no hook and no entry takes the message;
    // otherwise TRUE, with the handler's result in *pResult.
    virtual BOOL OnWndMsg(
        UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // What the system does with a message: WM_CLOSE destroys the window;
    // for a message that came from the window system (a key, the mouse, a
    // paint) the system's own handling follows once the handler returns,
    // so that a key goes on to the parent window, say.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // DefWindowProc for the message being handled; what the base class's
    // handlers of window messages call.
    LRESULT Default();
    // The last call a window gets, after it and its children are gone.
    virtual void PostNcDestroy();

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // The default destroys the window.
    afx_msg void OnClose();

    // Window messages from the window system. Client coordinates for the
    // mouse; screen coordinates for WM_MOUSEWHEEL, and for WM_CONTEXTMENU,
    // which are (-1, -1) when
    // the keyboard asked for the menu (the menu key, Shift+F10). The
    // pointer's leaving is reported without TrackMouseEvent. Each base
    // handler calls Default.
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnMouseLeave();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    // The wheel turned under the pointer by zDelta, WHEEL_DELTA a notch
    // away from the user; the result tells whether the window scrolled.
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    // The window shows or hides; nStatus SW_PARENTCLOSING when it hides
    // with its parent, otherwise 0.
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);

    friend struct afx::WndAccess;

    DECLARE_MESSAGE_MAP()

private:
    // Lets go of the hooks once the window is gone or the object goes:
    // none of them hears of the window again.
    void ReleaseMessageHooks();

    struct MessageHookEntry {
        CMessageHook* pHook;
        BOOL bAutoDelete;  // the hook's m_bAutoDelete when it was added
    };
    std::vector<MessageHookEntry> m_messageHooks;
};

#endif
