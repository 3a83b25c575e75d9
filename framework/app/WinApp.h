// CWinApp: the application object. Exactly one exists; the entry point runs
// its InitInstance and then its message loop.
#ifndef KELPA_FRAMEWORK_APP_WINAPP_H
#define KELPA_FRAMEWORK_APP_WINAPP_H

#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"

class CWnd;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    // A null name takes the application's name from string AFX_IDS_APP_TITLE.
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // The main window, once the first shell command has created it.
    CWnd* m_pMainWnd = nullptr;

    virtual BOOL InitInstance();
    // Runs the message loop; returns the exit status.
    virtual int Run();
    virtual int ExitInstance();

protected:
    CString m_strAppName;

    DECLARE_MESSAGE_MAP()
};

// The one application object, or null before it is constructed.
CWinApp* AfxGetApp();

#endif
