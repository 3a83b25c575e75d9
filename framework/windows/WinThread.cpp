#include "framework/windows/WinThread.h"

#include "framework/core/Diagnostics.h"

namespace {

CWinThread* g_pThread = nullptr;

}  // namespace

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)

CWinThread::CWinThread(LPCTSTR lpszAppName)
    : m_strAppName(lpszAppName)
{
    ASSERT(g_pThread == nullptr);
    g_pThread = this;
}

CWinThread::~CWinThread()
{
    if (g_pThread == this)
        g_pThread = nullptr;
}

CWinThread* AfxGetThread()
{
    return g_pThread;
}

CWnd* AfxGetMainWnd()
{
    return g_pThread != nullptr ? g_pThread->GetMainWnd() : nullptr;
}

LPCTSTR AfxGetAppName()
{
    return g_pThread != nullptr ? g_pThread->GetAppName() : "";
}
