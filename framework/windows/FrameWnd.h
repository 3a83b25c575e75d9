// CFrameWnd: a top-level window with a menu bar, accelerators, control bars
// and one view as its client area. It routes every command it receives:
// active view (and through it the view's document), then itself, then the
// application.
#ifndef KELPA_FRAMEWORK_WINDOWS_FRAMEWND_H
#define KELPA_FRAMEWORK_WINDOWS_FRAMEWND_H

#include <memory>

#include "framework/windows/CreateContext.h"
#include "framework/windows/Wnd.h"

class CCmdUI;
class CControlBar;
class CDocument;
class CView;

namespace afx {
struct FrameState;
}

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd();
    ~CFrameWnd() override;

    // Creates the frame window from the resources of nIDResource: calls
    // PreCreateWindow and the WM_CREATE handler (OnCreate), then builds the
    // menu, the accelerators and the icon, takes the title from the first
    // field of string nIDResource and, with pContext, creates the view of
    // pContext->m_pNewViewClass as the client area and adds it to
    // pContext->m_pCurrentDoc. The frame is not shown yet.
    //
    // On FALSE no window remains and, as after any destruction of a frame
    // window, the frame object has deleted itself (PostNcDestroy): frames
    // live on the heap, and the caller must not touch it again.
    virtual BOOL LoadFrame(UINT nIDResource,
        DWORD dwDefaultStyle = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
        CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // The base creates nothing; a derived OnCreate calls it first and gives
    // up with -1 when it returns -1.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

    // Lets the views initialise (OnInitialUpdate), sets the title and, with
    // bMakeVisible, shows the frame.
    void InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible);

    CView* GetActiveView() const { return m_pViewActive; }
    void SetActiveView(CView* pViewNew);
    CDocument* GetActiveDocument() const;

    // With bAddToTitle, "<document title> - <title>"; otherwise the title.
    virtual void OnUpdateFrameTitle(BOOL bAddToTitle);
    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR lpszTitle) { m_strTitle = lpszTitle; }

    // The control bar whose control id is nID, or null.
    CControlBar* GetControlBar(UINT nID) const;
    // bDelay is accepted for compatibility; the bar changes at once.
    void ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay);
    // Places the control bars and the view in the client area.
    virtual void RecalcLayout(BOOL bNotify = TRUE);

    // Writes into the status bar's message pane, if there is one.
    void SetMessageText(LPCTSTR lpszText);
    void SetMessageText(UINT nID);
    // The prompt of command nID: its string up to the newline, or empty.
    virtual void GetMessageString(UINT nID, CString& rMessage) const;

    // Bound to ID_VIEW_STATUS_BAR and ID_VIEW_TOOLBAR: toggle the bar of
    // that id, and check its item while it shows. An id without a bar is
    // disabled and toggles nothing.
    afx_msg BOOL OnBarCheck(UINT nID);
    afx_msg void OnUpdateControlBarMenu(CCmdUI* pCmdUI);
    // Bound to the lock-key indicators: enabled while the lock is on, as far
    // as the platform tells.
    afx_msg void OnUpdateKeyIndicator(CCmdUI* pCmdUI);

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra,
        AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Destroys the frame, unless the active document has unsaved changes
    // and the user cancels when asked to save them. When the frame is the
    // application's main window the message loop ends.
    afx_msg void OnClose();
    BOOL DestroyWindow() override;

    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

protected:
    // Deletes the frame object.
    void PostNcDestroy() override;

    CString m_strTitle;
    CView* m_pViewActive = nullptr;

private:
    // The steps of LoadFrame. A step that fails leaves the frame to
    // AbandonFrame, which takes the window down and the object with it.
    BOOL CreateFrameWindow(CREATESTRUCT& cs, CWnd* pParentWnd);
    void LoadMenuBar(UINT nIDResource);
    void LoadAccelerators(UINT nIDResource);
    void LoadFrameIcon(UINT nIDResource);
    BOOL CreateClientView(CCreateContext* pContext);
    BOOL AbandonFrame();

    std::unique_ptr<afx::FrameState> m_pState;

    DECLARE_MESSAGE_MAP()
};

#endif
