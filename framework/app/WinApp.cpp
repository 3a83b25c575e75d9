#include "framework/app/WinApp.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QVariant>

#include "framework/app/CommandLineInfo.h"
#include "framework/app/DocTemplate.h"
#include "framework/app/Document.h"
#include "framework/app/FileDialog.h"
#include "framework/app/FilePath.h"
#include "framework/app/ProfileFile_p.h"
#include "framework/app/ProfileText_p.h"
#include "framework/app/RecentFileList.h"
#include "framework/core/Diagnostics.h"
#include "framework/core/QtString_p.h"
#include "framework/printing/CommandLinePrint_p.h"
#include "framework/res/FrameworkRes.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/ErrorLine_p.h"
#include "framework/windows/MessageBox.h"
#include "framework/windows/Wnd.h"

namespace {

// Set by the constructor and cleared by the destructor, so AfxGetApp returns null outside the
// object's lifetime. One application object at a time is expected.
CWinApp* g_pApp = nullptr;

constexpr LPCTSTR kRecentFileSection = "Recent File List";
constexpr LPCTSTR kRecentFileEntry = "File%d";
constexpr LPCTSTR kPreviewSection = "Settings";
constexpr LPCTSTR kPreviewEntry = "PreviewPages";

using afx::ToQString;

}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

BEGIN_MESSAGE_MAP(CWinApp, CWinThread)
ON_COMMAND(ID_APP_EXIT, &CWinApp::OnAppExit)
ON_COMMAND_RANGE(
    ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE16, &CWinApp::OnOpenRecentFile)
END_MESSAGE_MAP()

CWinApp::CWinApp(LPCTSTR lpszAppName)
    : CWinThread(lpszAppName)
{
    ASSERT(g_pApp == nullptr);
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    // Finds an empty list after ExitInstance and matters when the run ended without it. g_pApp is
    // still set at this point, so code that runs while documents close can still call AfxGetApp.
    DeleteDocTemplates();
    if (g_pApp == this)
        g_pApp = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::Run()
{
    if (m_pMainWnd != nullptr)
        BecomeInteractive();
    if (m_pMainWnd == nullptr)
        TRACE0("Warning: no main window, so there is no message loop.\n");
    else if (QCoreApplication::instance() != nullptr)
        QCoreApplication::exec();
    return ExitInstance();
}

int CWinApp::ExitInstance()
{
    // Has to come before the reset: afterwards Profile() would build a new object just for this
    // save.
    SaveStdProfileSettings();
    m_pProfile.reset();
    // The documents end with the run, while the window system still
    // exists; the application object itself lives until the process ends.
    DeleteDocTemplates();
    return 0;
}

void CWinApp::DeleteDocTemplates()
{
    // Two passes, so that every template still exists while the documents of the others are
    // closing.
    for (const auto& pTemplate : m_templateList)
        pTemplate->CloseAllDocuments(TRUE);
    // First to last, as they were added.
    for (auto& pTemplate : m_templateList)
        pTemplate.reset();
    m_templateList.clear();
}

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    ASSERT(lpszRegistryKey != nullptr && *lpszRegistryKey != '\0');
    m_strRegistryKey = lpszRegistryKey;
    // Before AfxWinInit the application name may still be empty. The profile name then stays empty
    // too, and AfxWinInit fills it in.
    if (m_strProfileName.IsEmpty())
        m_strProfileName = m_strAppName;
    m_pProfile.reset();  // the profile is another file from here on
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::setOrganizationName(ToQString(m_strRegistryKey));
}

afx::ProfileFile& CWinApp::Profile()
{
    // Without a registry key the profile is a file named after the
    // application, as the class library's INI file was.
    if (m_pProfile == nullptr) {
        m_pProfile = m_strRegistryKey.IsEmpty()
            ? std::make_unique<afx::ProfileFile>(
                ToQString(m_strProfileName), QString())
            : std::make_unique<afx::ProfileFile>(
                ToQString(m_strRegistryKey), ToQString(m_strProfileName));
        m_pProfile->SetTroubleHandler(
            [this](const CString& strText) { TellProfileTrouble(strText); });
    }
    return *m_pProfile;
}

void CWinApp::TellProfileTrouble(const CString& strText)
{
    if (m_bProfileTroubleTold || afx::IsUnattendedRun())
        return;
    if (!m_bInteractive) {
        if (m_strProfileTrouble.IsEmpty())
            m_strProfileTrouble = strText;
        return;
    }
    m_bProfileTroubleTold = TRUE;
    AfxMessageBox(strText, MB_OK | MB_ICONEXCLAMATION);
}

void CWinApp::BecomeInteractive()
{
    if (m_bInteractive)
        return;
    m_bInteractive = TRUE;
    if (!m_strProfileTrouble.IsEmpty()) {
        const CString strText = m_strProfileTrouble;
        m_strProfileTrouble.Empty();
        TellProfileTrouble(strText);
    }
}

CString CWinApp::GetProfileString(
    LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    ASSERT(lpszSection != nullptr && lpszEntry != nullptr);
    const afx::ProfileText& profile = Profile().Text();
    const QString strKey = afx::ProfileKey(lpszSection, lpszEntry);
    // Tells a missing entry from an empty one: only the missing entry yields the default.
    if (!profile.Contains(strKey))
        return CString(lpszDefault);
    return afx::ProfileString(profile.Value(strKey));
}

BOOL CWinApp::WriteProfileString(
    LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    ASSERT(lpszSection != nullptr);
    // A change that another copy's lock holds off is made at the next
    // save, so it keeps its own copies of the names and the value.
    const QString strSection = ToQString(lpszSection);
    const QString strKey = lpszEntry != nullptr
        ? afx::ProfileKey(lpszSection, lpszEntry)
        : QString();
    const QVariant value = lpszEntry != nullptr && lpszValue != nullptr
        ? afx::ProfileValue(lpszValue)
        : QVariant();
    return Profile().Update(
        [strSection, strKey, value](afx::ProfileText& profile) {
            if (strKey.isEmpty())
                profile.Remove(strSection);
            else if (!value.isValid())
                profile.Remove(strKey);
            else
                profile.SetValue(strKey, value);
        });
}

UINT CWinApp::GetProfileInt(
    LPCTSTR lpszSection, LPCTSTR lpszEntry, int nDefault)
{
    ASSERT(lpszSection != nullptr && lpszEntry != nullptr);
    bool bOk = false;
    // A missing key gives an invalid QVariant, for which toInt clears bOk, as it does for text
    // that is no number. Stored text "12" gives 12, while "abc" gives nDefault.
    const int nValue = Profile()
                           .Text()
                           .Value(afx::ProfileKey(lpszSection, lpszEntry))
                           .toInt(&bOk);
    // A negative value wraps in this cast; the caller gets it back by casting the result to int.
    return static_cast<UINT>(bOk ? nValue : nDefault);
}

BOOL CWinApp::WriteProfileInt(
    LPCTSTR lpszSection, LPCTSTR lpszEntry, int nValue)
{
    ASSERT(lpszSection != nullptr && lpszEntry != nullptr);
    const QString strKey = afx::ProfileKey(lpszSection, lpszEntry);
    return Profile().Update([strKey, nValue](afx::ProfileText& profile) {
        profile.SetValue(strKey, nValue);
    });
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // With nMaxMRU 0 there is no list at all, and AddToRecentFileList and OnOpenRecentFile then
    // return without doing anything.
    m_pRecentFileList.reset();
    if (nMaxMRU != 0) {
        m_pRecentFileList = std::make_unique<CRecentFileList>(ID_FILE_MRU_FILE1,
            kRecentFileSection, kRecentFileEntry, static_cast<int>(nMaxMRU));
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt(kPreviewSection, kPreviewEntry, 0);
}

void CWinApp::SaveStdProfileSettings()
{
    // The recent-file list was saved as it changed; what is left of it (a
    // change whose save failed) goes with the page count, in one write.
    CRecentFileList* pList = m_pRecentFileList.get();
    // The last save of a run: there is no later one to leave it to.
    const BOOL bSaved = Profile().Update(
        [&](afx::ProfileText& profile) {
            if (pList != nullptr)
                pList->MergeInto(profile);
            if (m_nNumPreviewPages != 0) {
                profile.SetValue(
                    afx::ProfileKey(kPreviewSection, kPreviewEntry),
                    static_cast<int>(m_nNumPreviewPages));
            }
        },
        afx::ProfileFile::WhileLocked::WaitLonger);
    if (bSaved && pList != nullptr)
        pList->ChangesSaved();
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList == nullptr)
        return;
    // Saved at once, so that no end of the program can lose it.
    m_pRecentFileList->Add(lpszPathName);
    // The result is not needed here: a change that could not be saved stays in the list's log, and
    // SaveStdProfileSettings merges it at exit.
    m_pRecentFileList->WriteList();
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    ASSERT_VALID(pTemplate);
    // The list takes ownership, so the template must come from new and must not be deleted
    // elsewhere. The order of the calls counts: the first template serves New and command-line
    // printing, and wins a tie in OpenDocumentFile.
    if (pTemplate != nullptr)
        m_templateList.emplace_back(pTemplate);
}

CDocTemplate* CWinApp::GetDocTemplate(int nIndex) const
{
    ASSERT(nIndex >= 0 && nIndex < GetDocTemplateCount());
    return m_templateList[static_cast<std::size_t>(nIndex)].get();
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    const CString strPath = afx::FullPath(lpszFileName);
    CDocTemplate* pBestTemplate = nullptr;
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    for (const auto& pTemplate : m_templateList) {
        CDocument* pOpenDocument = nullptr;
        const CDocTemplate::Confidence match
            = pTemplate->MatchDocType(strPath, pOpenDocument);
        if (match == CDocTemplate::yesAlreadyOpen)
            return pOpenDocument;  // nothing to read again
        // Strictly greater, so among equal matches the template added first is kept. Since
        // bestMatch starts at noAttempt, a template that answers noAttempt is never chosen.
        if (match > bestMatch) {
            bestMatch = match;
            pBestTemplate = pTemplate.get();
        }
    }
    if (pBestTemplate == nullptr) {
        TRACE0("Error: no document template can open the file.\n");
        AfxMessageBox(AFX_IDP_NO_TEMPLATE_FOR_DOC, MB_OK | MB_ICONEXCLAMATION);
        return nullptr;
    }
    return pBestTemplate->OpenDocumentFile(strPath);
}

void CWinApp::ParseCommandLine(CCommandLineInfo& rCmdInfo)
{
    for (std::size_t i = 0; i < m_arrArgs.size(); ++i) {
        const CString& strArg = m_arrArgs[i];
        // Tells ParseParam that no further argument follows.
        const BOOL bLast = i + 1 == m_arrArgs.size();
        LPCTSTR pszParam = strArg;
        BOOL bFlag = FALSE;
        // '/' marks a flag only for the names the grammar knows: anything
        // else that starts with '/' is an absolute path.
        if (!strArg.IsEmpty()
            && (pszParam[0] == '-'
                || (pszParam[0] == '/' && rCmdInfo.IsFlagName(pszParam + 1)))) {
            // The parser gets the name without its mark: "-p" arrives as "p" with bFlag TRUE, and
            // so does "/p" if the grammar knows p. "/home/a.txt" keeps its slash and arrives with
            // bFlag FALSE, provided "home/a.txt" is no flag name.
            bFlag = TRUE;
            ++pszParam;
        }
        rCmdInfo.ParseParam(pszParam, bFlag, bLast);
    }
}

namespace {

// /p and /pt without the file to print. Told on standard error only, as
// every failure of a print from the command line is: no one may be there to
// answer a box.
void ReportMissingFileName()
{
    afx::WriteErrorLine(AfxLoadString(AFX_IDP_NO_FILE_TO_PRINT));
}

}  // namespace

BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& rCmdInfo)
{
    BOOL bResult = TRUE;
    switch (rCmdInfo.m_nShellCommand) {
    case CCommandLineInfo::FileNew:
    case CCommandLineInfo::FileDDE:  // there is no DDE here: start as usual
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr, nullptr))
            OnFileNew();
        break;

    case CCommandLineInfo::FileOpen:
        if (OpenDocumentFile(rCmdInfo.m_strFileName) == nullptr)
            bResult = FALSE;
        break;

    case CCommandLineInfo::FilePrint:
    case CCommandLineInfo::FilePrintTo: {
        // Print without showing the main window, then end the program.
        if (rCmdInfo.m_strFileName.IsEmpty()) {
            ReportMissingFileName();
            bResult = FALSE;
            break;
        }
        // From the opening of the file on, a failure goes to standard
        // error alone, and so does the profile's to the end of the run.
        m_pCmdInfo = &rCmdInfo;
        m_strProfileTrouble.Empty();
        m_bProfileTroubleTold = TRUE;
        afx::SetCommandLinePrint(
            rCmdInfo.m_nShellCommand == CCommandLineInfo::FilePrintTo
                ? afx::CommandLinePrint::NamedPrinter
                : afx::CommandLinePrint::CurrentPrinter,
            rCmdInfo.m_strPrinterName);
        CDocument* pDocument = nullptr;
        if (!m_templateList.empty()) {
            CDocTemplate* pTemplate = m_templateList.front().get();
            pDocument = pTemplate->OpenDocumentFile(
                afx::FullPath(rCmdInfo.m_strFileName), FALSE);
        }
        if (pDocument != nullptr && m_pMainWnd != nullptr)
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        afx::SetCommandLinePrint(afx::CommandLinePrint::None);
        m_pCmdInfo = nullptr;
        bResult = FALSE;
        break;
    }

    case CCommandLineInfo::AppUnregister:
        // Nothing was registered with the system, so nothing to undo.
        bResult = FALSE;
        break;

    case CCommandLineInfo::FileNothing:
        break;
    }
    if (bResult && m_pMainWnd != nullptr)
        BecomeInteractive();
    return bResult && m_pMainWnd != nullptr;
}

BOOL CWinApp::DoPromptFileName(
    CString& rFileName, BOOL bOpenFileDialog, CDocTemplate*)
{
    return afx::PromptForFileName(rFileName,
        AfxLoadString(bOpenFileDialog ? AFX_IDS_OPENFILE : AFX_IDS_SAVEFILE),
        bOpenFileDialog);
}

void CWinApp::OnFileNew()
{
    if (m_templateList.empty()) {
        TRACE0("Error: no document templates registered.\n");
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // One template serves every New of this library's programs.
    m_templateList.front()->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CString strNewName;
    if (!DoPromptFileName(strNewName, TRUE, nullptr))
        return;  // cancelled
    OpenDocumentFile(strNewName);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID)
{
    if (m_pRecentFileList == nullptr)
        return FALSE;
    // The first id of the range gives index 0, the third gives 2. An id below m_nStart wraps in
    // the unsigned subtraction and turns negative in the cast, which the next test rejects. FALSE
    // reports the command as not handled.
    const int nIndex = static_cast<int>(nID - m_pRecentFileList->m_nStart);
    if (nIndex < 0 || nIndex >= m_pRecentFileList->GetSize()
        || (*m_pRecentFileList)[nIndex].IsEmpty())
        return FALSE;
    // A copy: opening the file reorders the list.
    const CString strPathName = (*m_pRecentFileList)[nIndex];
    // A file that no longer opens leaves the list; the user has been told.
    if (OpenDocumentFile(strPathName) == nullptr) {
        m_pRecentFileList->Remove(nIndex);
        m_pRecentFileList->WriteList();
    }
    // TRUE even if the file did not open: the command itself was handled.
    return TRUE;
}

void CWinApp::OnAppExit()
{
    ASSERT(m_pMainWnd != nullptr);
    // Exit goes through the main window's WM_CLOSE, so the window's own close handling decides
    // whether the program ends.
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

afx::ProfileFile& afx::ProfileOf(CWinApp& app)
{
    // Gives framework code such as CRecentFileList the same ProfileFile that the application's own
    // settings use.
    return app.Profile();
}

CWinApp* AfxGetApp()
{
    return g_pApp;
}

void AfxWinInit(int argc, char* argv[])
{
    CWinApp* pApp = AfxGetApp();
    ASSERT(pApp != nullptr);
    if (pApp == nullptr)
        return;

    pApp->m_arrArgs.clear();
    for (int i = 1; i < argc; ++i)
        pApp->m_arrArgs.emplace_back(argv[i]);

    if (pApp->m_strAppName.IsEmpty())
        pApp->m_strAppName = AfxLoadString(AFX_IDS_APP_TITLE);
    if (pApp->m_strAppName.IsEmpty() && argc > 0) {
        pApp->m_strAppName = QFileInfo(QString::fromLocal8Bit(argv[0]))
                                 .baseName()
                                 .toUtf8()
                                 .constData();
    }
    if (pApp->m_strProfileName.IsEmpty())
        pApp->m_strProfileName = pApp->m_strAppName;
    pApp->m_pProfile.reset();
    pApp->m_strProfileTrouble.Empty();
    pApp->m_bProfileTroubleTold = FALSE;
    pApp->m_bInteractive = FALSE;
    if (QCoreApplication::instance() != nullptr)
        QCoreApplication::setApplicationName(ToQString(pApp->m_strAppName));
}

// Accepts the call and does nothing with the manager.
void AfxEnableControlContainer(COccManager*) { }
