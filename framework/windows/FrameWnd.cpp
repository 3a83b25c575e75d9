#include "framework/windows/FrameWnd.h"

#include "framework/app/WinApp.h"
#include "framework/core/CmdUI.h"
#include "framework/core/DumpContext.h"
#include "framework/windows/ControlBar.h"
#include "framework/windows/View.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd() = default;

BOOL CFrameWnd::LoadFrame(UINT, DWORD, CWnd*, CCreateContext*)
{
    return FALSE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    return CWnd::PreCreateWindow(cs);
}

int CFrameWnd::OnCreate(LPCREATESTRUCT)
{
    return 0;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL) { }

void CFrameWnd::SetActiveView(CView* pViewNew)
{
    m_pViewActive = pViewNew;
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL) { }

CControlBar* CFrameWnd::GetControlBar(UINT) const
{
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar*, BOOL, BOOL) { }

void CFrameWnd::RecalcLayout(BOOL) { }

void CFrameWnd::SetMessageText(LPCTSTR) { }

void CFrameWnd::SetMessageText(UINT) { }

void CFrameWnd::GetMessageString(UINT, CString& rMessage) const
{
    rMessage.Empty();
}

BOOL CFrameWnd::OnBarCheck(UINT)
{
    return FALSE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

BOOL CFrameWnd::OnCmdMsg(
    UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_pViewActive != nullptr
        && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnClose()
{
    DestroyWindow();
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

void CFrameWnd::AssertValid() const
{
    CWnd::AssertValid();
}

void CFrameWnd::Dump(CDumpContext& dc) const
{
    CWnd::Dump(dc);
    dc << "m_strTitle = " << m_strTitle << "\n";
}
