#include "framework/app/Document.h"

#include <algorithm>

#include "framework/app/Archive.h"
#include "framework/app/DocTemplate.h"
#include "framework/app/FilePath.h"
#include "framework/app/WinApp.h"
#include "framework/core/Diagnostics.h"
#include "framework/core/DumpContext.h"
#include "framework/res/FrameworkRes.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/ErrorLine_p.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/MessageBox.h"
#include "framework/windows/View.h"
#include "framework/windows/ViewCalls_p.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
ON_COMMAND(ID_FILE_SAVE, &CDocument::OnFileSave)
ON_COMMAND(ID_FILE_SAVE_AS, &CDocument::OnFileSaveAs)
END_MESSAGE_MAP()

namespace {

void ReportFileError(
    UINT nIDPrompt, LPCTSTR lpszPathName, const CString& strReason)
{
    CString strMessage;
    AfxFormatString2(
        strMessage, nIDPrompt, afx::ShownName(lpszPathName).c_str(), strReason);
    afx::ReportFailure(strMessage);
}

// What views and frames of the window layer ask of a document.
class ViewDocumentCalls final : public afx::DocumentCalls {
public:
    void AddView(CDocument* pDoc, CView* pView) override
    {
        pDoc->AddView(pView);
    }
    void RemoveView(CDocument* pDoc, CView* pView) override
    {
        pDoc->RemoveView(pView);
    }
    BOOL OnCmdMsg(CDocument* pDoc, UINT nID, int nCode, void* pExtra,
        AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        return pDoc->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    CString GetTitle(const CDocument* pDoc) override
    {
        return pDoc->GetTitle();
    }
    BOOL SaveModified(CDocument* pDoc) override { return pDoc->SaveModified(); }
};

}  // namespace

CDocument::CDocument()
{
    // The window layer asks of a document only through a CDocument* that a
    // document gave it.
    static ViewDocumentCalls s_calls;
    afx::SetDocumentCalls(&s_calls);
}

CDocument::~CDocument()
{
    // Views that outlive the document must not point at it.
    for (CView* pView : m_viewList)
        pView->m_pDocument = nullptr;
    m_viewList.clear();
    if (m_pDocTemplate != nullptr)
        m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName;
    SetTitle(afx::FileTitle(m_strPathName));
    if (bAddToMRU) {
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_strPathName);
    }
}

void CDocument::AddView(CView* pView)
{
    ASSERT(pView != nullptr);
    ASSERT(pView->m_pDocument == nullptr);
    ASSERT(std::find(m_viewList.begin(), m_viewList.end(), pView)
        == m_viewList.end());
    m_viewList.push_back(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    ASSERT(pView != nullptr);
    ASSERT(pView->m_pDocument == this);
    auto it = std::find(m_viewList.begin(), m_viewList.end(), pView);
    if (it == m_viewList.end())
        return;
    m_viewList.erase(it);
    pView->m_pDocument = nullptr;
    OnChangedViewList();
}

CView* CDocument::GetView(int nIndex) const
{
    ASSERT(nIndex >= 0 && nIndex < GetViewCount());
    return m_viewList[static_cast<std::size_t>(nIndex)];
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    for (CView* pView : m_viewList) {
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::OnChangedViewList()
{
    if (m_viewList.empty() && m_bAutoDelete) {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts()
{
    for (CView* pView : m_viewList) {
        if (CFrameWnd* pFrame = pView->GetParentFrame())
            pFrame->OnUpdateFrameTitle(TRUE);
    }
}

BOOL CDocument::OnNewDocument()
{
    if (IsModified())
        TRACE0("Warning: OnNewDocument replaces an unsaved document.\n");
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CArchive loadArchive(CArchive::load);
    if (!loadArchive.Open(lpszPathName)) {
        ReportFileError(AFX_IDP_FAILED_TO_OPEN_DOC, lpszPathName,
            loadArchive.GetErrorText());
        return FALSE;
    }

    // Only now that the file can be read does the old content go.
    DeleteContents();
    SetModifiedFlag();  // until the whole file has been read
    Serialize(loadArchive);
    if (!loadArchive.Close()) {
        DeleteContents();
        ReportFileError(AFX_IDP_FAILED_TO_READ_DOC, lpszPathName,
            loadArchive.GetErrorText());
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    CArchive saveArchive(CArchive::store);
    BOOL bSaved = saveArchive.Open(lpszPathName);
    if (bSaved) {
        Serialize(saveArchive);
        bSaved = saveArchive.Close();
    }
    if (!bSaved) {
        ReportFileError(AFX_IDP_FAILED_TO_SAVE_DOC, lpszPathName,
            saveArchive.GetErrorText());
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // Destroying the frames removes the views, which must not close the
    // document a second time.
    const BOOL bAutoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    while (!m_viewList.empty()) {
        CView* pView = m_viewList.front();
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != nullptr)
            pFrame->DestroyWindow();
        else
            pView->DestroyWindow();
        // A view without a window may not have removed itself.
        if (!m_viewList.empty() && m_viewList.front() == pView)
            RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;

    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

void CDocument::DeleteContents() { }

BOOL CDocument::SaveModified()
{
    if (!IsModified())
        return TRUE;

    CString strName = m_strPathName.IsEmpty() ? m_strTitle : m_strPathName;
    CString strPrompt;
    AfxFormatString1(
        strPrompt, AFX_IDP_ASK_TO_SAVE, afx::ShownName(strName.Str()).c_str());
    switch (AfxMessageBox(strPrompt, MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        return DoFileSave();
    default:
        return TRUE;
    }
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    CString strNewName = lpszPathName;
    if (strNewName.IsEmpty()) {
        strNewName = m_strPathName;
        if (bReplace && strNewName.IsEmpty())
            strNewName = m_strTitle;
        CWinApp* pApp = AfxGetApp();
        ASSERT(pApp != nullptr);
        if (pApp == nullptr
            || !pApp->DoPromptFileName(strNewName, FALSE, m_pDocTemplate))
            return FALSE;  // cancelled
    }

    // A failed save leaves whatever was on disk alone, so there is nothing
    // to clean up here.
    if (!OnSaveDocument(strNewName))
        return FALSE;

    if (bReplace)
        SetPathName(strNewName);
    return TRUE;
}

BOOL CDocument::DoFileSave()
{
    if (m_strPathName.IsEmpty() || afx::IsReadOnlyFile(m_strPathName))
        return DoSave(nullptr);
    return DoSave(m_strPathName);
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    DoSave(nullptr);
}

BOOL CDocument::OnCmdMsg(
    UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocTemplate != nullptr
        && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CDocument::AssertValid() const
{
    CCmdTarget::AssertValid();
    for (CView* pView : m_viewList)
        ASSERT(pView != nullptr && pView->m_pDocument == this);
}

void CDocument::Dump(CDumpContext& dc) const
{
    CCmdTarget::Dump(dc);
    dc << "m_strTitle = " << m_strTitle << "\n";
    dc << "m_strPathName = " << m_strPathName << "\n";
    dc << "m_bModified = " << m_bModified << "\n";
    dc << "m_pDocTemplate = " << static_cast<const void*>(m_pDocTemplate)
       << "\n";
}
