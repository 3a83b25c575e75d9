// Kelpa.cpp : Defines the class behaviors for the application.
#include "shell/Kelpa.h"

#include "framework/app/CommandLineInfo.h"
#include "framework/app/SingleDocTemplate.h"
#include "framework/core/DebugNew.h"
#include "shell/KelpaDoc.h"
#include "shell/MainFrm.h"
#include "view/KelpaView.h"

#ifdef _DEBUG
#define new DEBUG_NEW
#endif

/////////////////////////////////////////////////////////////////////////////
// CKelpaApp

BEGIN_MESSAGE_MAP(CKelpaApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, &CKelpaApp::OnAppAbout)
// Standard file based document commands
ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
// Standard print setup command
ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

/////////////////////////////////////////////////////////////////////////////
// CKelpaApp construction

CKelpaApp::CKelpaApp()
{
    // Place all significant initialization in InitInstance
}

/////////////////////////////////////////////////////////////////////////////
// The one and only CKelpaApp object

CKelpaApp theApp;

/////////////////////////////////////////////////////////////////////////////
// CKelpaApp initialization

BOOL CKelpaApp::InitInstance()
{
    AfxEnableControlContainer();

    // Standard initialization

    Enable3dControls();

    // Change the registry key under which our settings are stored.
    SetRegistryKey("Local AppWizard-Generated Applications");

    LoadStdProfileSettings(4);  // Load standard INI file options (including MRU)

    // Register the application's document templates.  Document templates
    //  serve as the connection between documents, frame windows and views.

    CSingleDocTemplate* pDocTemplate;
    pDocTemplate = new CSingleDocTemplate(IDR_MAINFRAME,
        RUNTIME_CLASS(CKelpaDoc),
        RUNTIME_CLASS(CMainFrame),  // main SDI frame window
        RUNTIME_CLASS(CKelpaView));
    AddDocTemplate(pDocTemplate);

    // Parse command line for standard shell commands, DDE, file open
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);

    // Dispatch commands specified on the command line
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    // The one and only window has been initialized, so show and update it.
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();

    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// CAboutDlg dialog used for App About

CAboutDlg::CAboutDlg() : CDialog(CAboutDlg::IDD) {}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

// App command to run the dialog
void CKelpaApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
