// Kelpa.h : main header file for the Kelpa application
#ifndef KELPA_SHELL_KELPA_H
#define KELPA_SHELL_KELPA_H

#include "framework/app/WinApp.h"
#include "framework/windows/Dialog.h"
#include "res/resource.h"

/////////////////////////////////////////////////////////////////////////////
// CKelpaApp:
// See Kelpa.cpp for the implementation of this class
//

class CKelpaApp : public CWinApp {
public:
    CKelpaApp();

    // Overrides
    BOOL InitInstance() override;

    // Implementation
    afx_msg void OnAppAbout();

    DECLARE_MESSAGE_MAP()
};

extern CKelpaApp theApp;

/////////////////////////////////////////////////////////////////////////////
// CAboutDlg dialog used for App About

class CAboutDlg : public CDialog {
public:
    CAboutDlg();

    // Dialog Data
    enum { IDD = IDD_ABOUTBOX };

protected:
    void DoDataExchange(CDataExchange* pDX) override;  // DDX/DDV support

    DECLARE_MESSAGE_MAP()
};

#endif
