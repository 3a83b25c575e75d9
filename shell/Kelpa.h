// Kelpa.h : the application class and the about box
#ifndef KELPA_SHELL_KELPA_H
#define KELPA_SHELL_KELPA_H

#include "framework/app/WinApp.h"
#include "framework/windows/Dialog.h"
#include "res/resource.h"

/////////////////////////////////////////////////////////////////////////////
// CKelpaApp: the application object

class CKelpaApp : public CWinApp {
public:
    CKelpaApp();

    BOOL InitInstance() override;

    afx_msg void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};

extern CKelpaApp theApp;

/////////////////////////////////////////////////////////////////////////////
// CAboutDlg: the version box of the Help menu

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    enum { IDD = IDD_ABOUTBOX };

protected:
    void DoDataExchange(CDataExchange* pDX) override;

    DECLARE_MESSAGE_MAP()
};

#endif
