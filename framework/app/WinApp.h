// CWinApp: the application object. Exactly one exists; the entry point runs
// its InitInstance and then its message loop.
#ifndef KELPA_FRAMEWORK_APP_WINAPP_H
#define KELPA_FRAMEWORK_APP_WINAPP_H

#include <memory>
#include <vector>

#include "framework/core/String.h"
#include "framework/windows/WinThread.h"

class CCommandLineInfo;
class CDocTemplate;
class CDocument;
class COccManager;
class CRecentFileList;
class CWinApp;
class CWnd;
namespace afx {
class ProfileFile;
// The application's profile, for the framework's own classes that keep
// settings in it (the recent-file list).
ProfileFile& ProfileOf(CWinApp& app);
}  // namespace afx

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // A null name takes the application's name from string AFX_IDS_APP_TITLE
    // when the entry point starts (AfxWinInit).
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    // Deletes the document templates that ExitInstance has not.
    ~CWinApp() override;

    // The command line being carried out while it opens its file and prints
    // it (FilePrint, FilePrintTo); null otherwise. The print machinery is
    // told the printer it names (CommandLinePrint_p.h).
    CCommandLineInfo* m_pCmdInfo = nullptr;

    virtual BOOL InitInstance();
    // Runs the message loop until the main window closes, then ExitInstance;
    // returns the exit status.
    virtual int Run();
    // Saves the profile settings and ends the documents and templates.
    virtual int ExitInstance();

    // Dialogs of this application look as they did on the class library's
    // platform; nothing needs switching on here.
    BOOL Enable3dControls() { return TRUE; }

    // From here on the profile lives under the key lpszRegistryKey (an
    // organisation), with the application's name beneath it: an INI file in
    // the user's configuration folder, "<key>/<application>.ini".
    void SetRegistryKey(LPCTSTR lpszRegistryKey);
    // Loads the recent-file list (of nMaxMRU entries; 0 keeps none) and the
    // print-preview page count.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    // Saves the page count, and what is left of the recent-file list's
    // changes, in one write.
    void SaveStdProfileSettings();

    // The application's per-user settings. A null lpszEntry in
    // WriteProfileString removes the whole section, a null lpszValue the
    // entry. Each write saves the file in one piece, merged with what
    // another program saved in it meanwhile; FALSE when it could not be
    // saved, and then the file keeps what it held.
    CString GetProfileString(
        LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault = nullptr);
    BOOL WriteProfileString(
        LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue);
    UINT GetProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue);

    // Null until LoadStdProfileSettings.
    CRecentFileList* GetRecentFileList() const
    {
        return m_pRecentFileList.get();
    }
    // Puts the file first in the recent-file list and saves the list.
    // lpszPathName is absolute, as a document's path is.
    virtual void AddToRecentFileList(LPCTSTR lpszPathName);

    // The application owns the template from here on.
    void AddDocTemplate(CDocTemplate* pTemplate);
    int GetDocTemplateCount() const
    {
        return static_cast<int>(m_templateList.size());
    }
    CDocTemplate* GetDocTemplate(int nIndex) const;

    // Opens a file through the template that suits it best. A name that
    // comes from outside the library (the command line, a program) is made
    // absolute here, once, for the templates and the document. Null when it
    // could not be opened; the user has been told why.
    virtual CDocument* OpenDocumentFile(LPCTSTR lpszFileName);

    // Fills rCmdInfo from the program's arguments, one ParseParam call each.
    void ParseCommandLine(CCommandLineInfo& rCmdInfo);
    // Carries out the shell command. FALSE means the program should end:
    // the command failed, or it was one (printing) that ends the program.
    // TRUE means the main window exists.
    BOOL ProcessShellCommand(CCommandLineInfo& rCmdInfo);

    // Asks the user for a file name to open (bOpenFileDialog) or to save
    // under; FALSE when the user cancelled.
    virtual BOOL DoPromptFileName(
        CString& rFileName, BOOL bOpenFileDialog, CDocTemplate* pTemplate);

    // Command handlers. Public so that a derived application's message map
    // can bind them: ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew).
    afx_msg void OnFileNew();
    afx_msg void OnFileOpen();
    afx_msg void OnFilePrintSetup();
    // Bound to ID_APP_EXIT here: closes the main window.
    afx_msg void OnAppExit();
    // Bound to ID_FILE_MRU_FILE1 to ID_FILE_MRU_FILE16 here: opens that entry
    // of the recent-file list, and takes it off the list when it no longer
    // opens.
    afx_msg BOOL OnOpenRecentFile(UINT nID);

protected:
    CString m_strRegistryKey;
    CString m_strProfileName;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    // Opened on first use, for the names in effect then.
    std::unique_ptr<afx::ProfileFile> m_pProfile;
    std::vector<std::unique_ptr<CDocTemplate>> m_templateList;
    // The program's arguments without the program's own name.
    std::vector<CString> m_arrArgs;

    void DeleteDocTemplates();
    afx::ProfileFile& Profile();
    // Trouble with the profile is told on standard error as it happens, and
    // the first of a run in a message box too, once the run has a window to
    // show it over: start-up may yet turn out to be a print from the
    // command line, which no one may be there to answer.
    void TellProfileTrouble(const CString& strText);
    void BecomeInteractive();

    CString m_strProfileTrouble;  // the first, until there is a window
    BOOL m_bProfileTroubleTold = FALSE;
    BOOL m_bInteractive = FALSE;

    friend void AfxWinInit(int argc, char* argv[]);
    friend afx::ProfileFile& afx::ProfileOf(CWinApp& app);

    DECLARE_MESSAGE_MAP()
};

// The one application object, or null before it is constructed.
CWinApp* AfxGetApp();

// The library's start-up for the application object: records the program's
// arguments (argv[0] being the program) for ParseCommandLine and settles the
// application's name. A QApplication must exist. AfxWinMain calls it; tests
// that drive InitInstance themselves call it first.
void AfxWinInit(int argc, char* argv[]);

// The entry point: makes the application's Qt object (unless one exists),
// calls AfxWinInit, then InitInstance. FALSE from InitInstance ends the
// program with a non-zero status and no window; TRUE runs Run. Returns the
// exit status.
int AfxWinMain(int argc, char* argv[]);

// ActiveX controls do not exist on this platform; the call is accepted so
// that an application reads as it would with the class library.
void AfxEnableControlContainer(COccManager* pOccManager = nullptr);

#endif
