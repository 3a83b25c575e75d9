// CWinThread: the running application as the window and print layers see
// it, and the base of CWinApp: its main window, its name, and the print
// preview's page count, which the application keeps in its profile. At most
// one exists at a time.
#ifndef KELPA_FRAMEWORK_WINDOWS_WINTHREAD_H
#define KELPA_FRAMEWORK_WINDOWS_WINTHREAD_H

#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"

class CWnd;

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    ~CWinThread() override;

    // The main window, once the first shell command has created it. Its
    // destruction ends the message loop.
    CWnd* m_pMainWnd = nullptr;

    // The number of pages print preview shows.
    UINT m_nNumPreviewPages = 0;

    virtual CWnd* GetMainWnd() { return m_pMainWnd; }
    LPCTSTR GetAppName() const { return m_strAppName; }

protected:
    explicit CWinThread(LPCTSTR lpszAppName = nullptr);

    CString m_strAppName;
};

// The one thread object, or null before it is constructed.
CWinThread* AfxGetThread();
// Its main window, or null.
CWnd* AfxGetMainWnd();
// The application's name; empty without an application.
LPCTSTR AfxGetAppName();

#endif
