#include "framework/windows/Wnd.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() = default;

CWnd::~CWnd() = default;

BOOL CWnd::PreCreateWindow(CREATESTRUCT&) { return TRUE; }

BOOL CWnd::ShowWindow(int) { return FALSE; }

void CWnd::UpdateWindow() {}

void CWnd::InvalidateRect(LPCRECT, BOOL) {}

int CWnd::OnCreate(LPCREATESTRUCT) { return 0; }
