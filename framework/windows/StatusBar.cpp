#include "framework/windows/StatusBar.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
END_MESSAGE_MAP()

namespace {
AFX_STATUSBAR_HOOK g_pfnHook = nullptr;
}

CStatusBar::CStatusBar() = default;

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd*, DWORD, UINT)
{
    if (g_pfnHook != nullptr && !g_pfnHook(stepCreate))
        return FALSE;
    return FALSE;
}

BOOL CStatusBar::SetIndicators(const UINT*, int)
{
    if (g_pfnHook != nullptr && !g_pfnHook(stepSetIndicators))
        return FALSE;
    return FALSE;
}

int CStatusBar::GetCount() const
{
    return static_cast<int>(m_arrIDs.size());
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    return m_arrIDs[static_cast<std::size_t>(nIndex)];
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (std::size_t i = 0; i < m_arrIDs.size(); ++i) {
        if (m_arrIDs[i] == nIDFind)
            return static_cast<int>(i);
    }
    return -1;
}

BOOL CStatusBar::SetPaneText(int, LPCTSTR, BOOL)
{
    return FALSE;
}

void CStatusBar::GetPaneText(int, CString& rString) const
{
    rString.Empty();
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    CString text;
    GetPaneText(nIndex, text);
    return text;
}

BOOL CStatusBar::IsPaneEnabled(int) const
{
    return FALSE;
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd*, BOOL) { }

AFX_STATUSBAR_HOOK CStatusBar::SetTestHook(AFX_STATUSBAR_HOOK pfnHook)
{
    AFX_STATUSBAR_HOOK previous = g_pfnHook;
    g_pfnHook = pfnHook;
    return previous;
}

void CStatusBar::AssertValid() const
{
    CControlBar::AssertValid();
}

void CStatusBar::Dump(CDumpContext& dc) const
{
    CControlBar::Dump(dc);
}
