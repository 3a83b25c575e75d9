#include "framework/windows/Wnd.h"

#include "framework/core/DumpContext.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() = default;

CWnd::~CWnd() = default;

CWnd* CWnd::FromHandle(HWND)
{
    return nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

BOOL CWnd::Create(
    LPCTSTR, LPCTSTR, DWORD, const RECT&, CWnd*, UINT, CCreateContext*)
{
    return FALSE;
}

BOOL CWnd::DestroyWindow()
{
    return FALSE;
}

BOOL CWnd::ShowWindow(int)
{
    return FALSE;
}

void CWnd::UpdateWindow() { }

void CWnd::InvalidateRect(LPCRECT, BOOL) { }

BOOL CWnd::IsWindowVisible() const
{
    return FALSE;
}

DWORD CWnd::GetStyle() const
{
    return 0;
}

BOOL CWnd::EnableWindow(BOOL)
{
    return FALSE;
}

BOOL CWnd::IsWindowEnabled() const
{
    return FALSE;
}

void CWnd::SetWindowText(LPCTSTR) { }

void CWnd::GetWindowText(CString& rString) const
{
    rString.Empty();
}

int CWnd::GetWindowTextLength() const
{
    return 0;
}

int CWnd::GetDlgCtrlID() const
{
    return 0;
}

int CWnd::SetDlgCtrlID(int)
{
    return 0;
}

CWnd* CWnd::GetDlgItem(int) const
{
    return nullptr;
}

CWnd* CWnd::GetParent() const
{
    return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
    return nullptr;
}

CWnd* CWnd::SetFocus()
{
    return nullptr;
}

CWnd* CWnd::GetFocus()
{
    return nullptr;
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    *lpRect = RECT{0, 0, 0, 0};
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM, LPARAM)
{
    return FALSE;
}

LRESULT CWnd::WindowProc(UINT, WPARAM, LPARAM)
{
    return 0;
}

void CWnd::PostNcDestroy() { }

int CWnd::OnCreate(LPCREATESTRUCT)
{
    return 0;
}

void CWnd::OnClose()
{
    DestroyWindow();
}

void CWnd::AssertValid() const
{
    CCmdTarget::AssertValid();
}

void CWnd::Dump(CDumpContext& dc) const
{
    CCmdTarget::Dump(dc);
    dc << "m_hWnd = " << static_cast<const void*>(m_hWnd) << "\n";
}
