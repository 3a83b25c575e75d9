// Kelpa.cpp : the application class and the about box
#include "shell/Kelpa.h"

#include "document/KelpaDoc.h"
#include "framework/app/CommandLineInfo.h"
#include "framework/app/SingleDocTemplate.h"
#include "shell/MainFrm.h"
#include "view/GraphHooks.h"
#include "view/KelpaView.h"

/////////////////////////////////////////////////////////////////////////////
// CKelpaApp

BEGIN_MESSAGE_MAP(CKelpaApp, CWinApp)
ON_COMMAND(ID_APP_ABOUT, &CKelpaApp::OnAppAbout)
ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, &CWinApp::OnFilePrintSetup)
END_MESSAGE_MAP()

/////////////////////////////////////////////////////////////////////////////
// CKelpaApp construction

// No name: the application's name is string AFX_IDS_APP_TITLE.
CKelpaApp::CKelpaApp() { }

/////////////////////////////////////////////////////////////////////////////
// The one and only CKelpaApp object

CKelpaApp theApp;

/////////////////////////////////////////////////////////////////////////////
// CKelpaApp initialization

BOOL CKelpaApp::InitInstance()
{
    // What the graph gets beside the view: its readout, its context menu,
    // the followers of its settings, and their texts.
    RegisterGraphAdditions();

    AfxEnableControlContainer();
    Enable3dControls();

    // Settings live under this key rather than in an INI file of our own.
    SetRegistryKey("Local AppWizard-Generated Applications");
    LoadStdProfileSettings(4);  // including the recent-file list

    // The template binds the document, the main frame and the view to the
    // menu, accelerators, icon and document string of IDR_MAINFRAME.
    CSingleDocTemplate* pDocTemplate;
    pDocTemplate
        = new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CKelpaDoc),
            RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CKelpaView));
    AddDocTemplate(pDocTemplate);

    // A file to open or to print, or by default a new document.
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;

    // The shell command has created the main window; show it.
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();

    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// CAboutDlg: the version box of the Help menu

CAboutDlg::CAboutDlg()
    : CDialog(CAboutDlg::IDD)
{
}

void CAboutDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
}

BEGIN_MESSAGE_MAP(CAboutDlg, CDialog)
END_MESSAGE_MAP()

void CKelpaApp::OnAppAbout()
{
    CAboutDlg aboutDlg;
    aboutDlg.DoModal();
}
