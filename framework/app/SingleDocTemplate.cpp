#include "framework/app/SingleDocTemplate.h"

#include "framework/app/Document.h"
#include "framework/app/WinApp.h"
#include "framework/core/Diagnostics.h"
#include "framework/core/DumpContext.h"
#include "framework/res/FrameworkRes.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/ErrorLine_p.h"
#include "framework/windows/FrameWnd.h"

namespace {

// The steps of CSingleDocTemplate::OpenDocumentFile. A step that fails has
// told the user why, or left a trace line where nothing is shown.

CDocument* CreateOnlyDocument(CDocTemplate& docTemplate)
{
    CDocument* pDocument = docTemplate.CreateNewDocument();
    if (pDocument == nullptr)
        afx::ReportFailure(AfxLoadString(AFX_IDP_FAILED_TO_CREATE_DOC));
    return pDocument;
}

// The one document again, once the user has kept or dropped its changes;
// null when they cancel.
CDocument* ReuseDocument(CDocument* pDocument)
{
    return pDocument->SaveModified() ? pDocument : nullptr;
}

// The frame that shows the one document.
CFrameWnd* MainFrame()
{
    CWinApp* pApp = AfxGetApp();
    CWnd* pMainWnd = pApp ? pApp->m_pMainWnd : nullptr;
    ASSERT(pMainWnd != nullptr && pMainWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    return static_cast<CFrameWnd*>(pMainWnd);
}

// Makes the frame and its view; on failure the document goes too.
CFrameWnd* CreateFrameFor(CDocTemplate& docTemplate, CDocument* pDocument)
{
    // The frame's view must not take the document with it if the frame
    // fails half-way.
    const BOOL bAutoDelete = pDocument->m_bAutoDelete;
    pDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = docTemplate.CreateNewFrame(pDocument, nullptr);
    pDocument->m_bAutoDelete = bAutoDelete;
    if (pFrame == nullptr) {
        // Only start-up makes the one frame, and without a window there is
        // nothing to show a box over.
        afx::WriteErrorLine(AfxLoadString(AFX_IDP_FAILED_TO_CREATE_WINDOW));
        delete pDocument;
    }
    return pFrame;
}

BOOL StartNewDocument(CDocTemplate& docTemplate, CDocument* pDocument,
    CFrameWnd* pFrame, BOOL bCreated)
{
    docTemplate.SetDefaultTitle(pDocument);
    if (pDocument->OnNewDocument())
        return TRUE;
    TRACE0("Warning: OnNewDocument failed.\n");
    if (bCreated)
        pFrame->DestroyWindow();  // takes the document with it
    return FALSE;
}

// Reads lpszPathName into the document. A document made for it goes with
// its frame when reading fails; the one reused is left as it was, or
// emptied when reading failed half-way.
BOOL ReadDocument(CDocTemplate& docTemplate, CDocument* pDocument,
    LPCTSTR lpszPathName, CFrameWnd* pFrame, BOOL bCreated)
{
    const BOOL bWasModified = pDocument->IsModified();
    pDocument->SetModifiedFlag(FALSE);
    if (pDocument->OnOpenDocument(lpszPathName)) {
        pDocument->SetPathName(lpszPathName);
        return TRUE;
    }
    // The user has been told why.
    if (bCreated) {
        pFrame->DestroyWindow();
    } else if (!pDocument->IsModified()) {
        // The file was never read: the document is as it was.
        pDocument->SetModifiedFlag(bWasModified);
    } else {
        // Reading failed half-way: start over with an empty one.
        docTemplate.SetDefaultTitle(pDocument);
        if (!pDocument->OnNewDocument())
            TRACE0("Error: OnNewDocument failed after a failed open.\n");
    }
    return FALSE;
}

}  // namespace

IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

BEGIN_MESSAGE_MAP(CSingleDocTemplate, CDocTemplate)
END_MESSAGE_MAP()

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource,
    CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
    CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // Normally the document has closed with its frame by now.
    if (m_pOnlyDoc != nullptr) {
        TRACE0("Warning: destroying a template with a live document.\n");
        delete m_pOnlyDoc;
    }
}

CDocument* CSingleDocTemplate::GetDocument(int nIndex) const
{
    ASSERT(nIndex == 0 && m_pOnlyDoc != nullptr);
    return nIndex == 0 ? m_pOnlyDoc : nullptr;
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    ASSERT(m_pOnlyDoc == nullptr);
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    ASSERT(m_pOnlyDoc == pDoc);
    CDocTemplate::RemoveDocument(pDoc);
    m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(
    LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    const BOOL bCreated = m_pOnlyDoc == nullptr;
    CDocument* pDocument
        = bCreated ? CreateOnlyDocument(*this) : ReuseDocument(m_pOnlyDoc);
    if (pDocument == nullptr)
        return nullptr;
    CFrameWnd* pFrame = bCreated ? nullptr : MainFrame();
    if (pFrame == nullptr) {
        pFrame = CreateFrameFor(*this, pDocument);
        if (pFrame == nullptr)
            return nullptr;
    }

    const BOOL bLoaded = lpszPathName == nullptr
        ? StartNewDocument(*this, pDocument, pFrame, bCreated)
        : ReadDocument(*this, pDocument, lpszPathName, pFrame, bCreated);
    if (!bLoaded)
        return nullptr;

    CWinApp* pApp = AfxGetApp();
    if (bCreated && pApp != nullptr && pApp->m_pMainWnd == nullptr)
        pApp->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    // A template without a document name, or with an empty one, falls back to the general untitled
    // text.
    if (!GetDocString(strDocName, docName) || strDocName.IsEmpty())
        strDocName = AfxLoadString(AFX_IDS_UNTITLED);
    pDocument->SetTitle(strDocName);
}

void CSingleDocTemplate::AssertValid() const
{
    CDocTemplate::AssertValid();
    if (m_pOnlyDoc != nullptr)
        ASSERT_VALID(m_pOnlyDoc);
}

void CSingleDocTemplate::Dump(CDumpContext& dc) const
{
    CDocTemplate::Dump(dc);
    dc << "m_pOnlyDoc = " << static_cast<const void*>(m_pOnlyDoc) << "\n";
}
