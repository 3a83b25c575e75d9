#include "framework/app/DocTemplate.h"

#include "framework/app/Document.h"
#include "framework/core/Diagnostics.h"
#include "framework/core/DumpContext.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/CreateContext.h"
#include "framework/windows/FrameWnd.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocTemplate, CCmdTarget)
END_MESSAGE_MAP()

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
    CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource)
    , m_pDocClass(pDocClass)
    , m_pFrameClass(pFrameClass)
    , m_pViewClass(pViewClass)
    , m_strDocStrings(AfxLoadString(nIDResource))
{
    ASSERT(pDocClass != nullptr
        && pDocClass->IsDerivedFrom(RUNTIME_CLASS(CDocument)));
    ASSERT(pFrameClass != nullptr
        && pFrameClass->IsDerivedFrom(RUNTIME_CLASS(CFrameWnd)));
    ASSERT(pViewClass != nullptr);
}

CDocTemplate::~CDocTemplate() = default;

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const
{
    rString.Empty();
    int nStart = 0;
    for (int i = 0; i < index; ++i) {
        const int nNewline = m_strDocStrings.Find('\n', nStart);
        if (nNewline < 0)
            return FALSE;
        nStart = nNewline + 1;
    }
    if (nStart > m_strDocStrings.GetLength()
        || (nStart == m_strDocStrings.GetLength() && index != windowTitle))
        return FALSE;
    const int nEnd = m_strDocStrings.Find('\n', nStart);
    rString = nEnd < 0 ? m_strDocStrings.Mid(nStart)
                       : m_strDocStrings.Mid(nStart, nEnd - nStart);
    return TRUE;
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(
    LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = nullptr;
    const CString strPath = lpszPathName;
    for (int i = 0; i < GetDocumentCount(); ++i) {
        CDocument* pDoc = GetDocument(i);
        if (!pDoc->GetPathName().IsEmpty() && pDoc->GetPathName() == strPath) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }

    CString strFilterExt;
    if (GetDocString(strFilterExt, filterExt) && !strFilterExt.IsEmpty()
        && strPath.GetLength() >= strFilterExt.GetLength()
        && strPath.Right(strFilterExt.GetLength()).CompareNoCase(strFilterExt)
            == 0)
        return yesAttemptNative;

    // Any file will do: the document decides whether it can read it.
    return yesAttemptForeign;
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    ASSERT_VALID(pDoc);
    ASSERT(pDoc->m_pDocTemplate == nullptr);
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    ASSERT_VALID(pDoc);
    ASSERT(pDoc->m_pDocTemplate == this);
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    CObject* pObject = m_pDocClass->CreateObject();
    if (pObject == nullptr) {
        TRACE0("Warning: could not create the document.\n");
        return nullptr;
    }
    ASSERT(pObject->IsKindOf(RUNTIME_CLASS(CDocument)));
    CDocument* pDocument = static_cast<CDocument*>(pObject);
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;

    CObject* pObject = m_pFrameClass->CreateObject();
    if (pObject == nullptr) {
        TRACE0("Warning: could not create the frame.\n");
        return nullptr;
    }
    ASSERT(pObject->IsKindOf(RUNTIME_CLASS(CFrameWnd)));
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(pObject);

    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
            nullptr, &context)) {
        // The failed frame has already deleted itself.
        TRACE0("Warning: could not load the frame.\n");
        return nullptr;
    }
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(
    CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    for (int i = 0; i < GetDocumentCount(); ++i) {
        if (!GetDocument(i)->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    while (GetDocumentCount() > 0) {
        CDocument* pDoc = GetDocument(0);
        // Closing with auto-delete off, then deleting here, ends every
        // document whatever its own setting.
        pDoc->m_bAutoDelete = FALSE;
        pDoc->OnCloseDocument();
        delete pDoc;
    }
}

void CDocTemplate::AssertValid() const
{
    CCmdTarget::AssertValid();
    ASSERT(m_pDocClass != nullptr);
    ASSERT(m_pFrameClass != nullptr);
    ASSERT(m_pViewClass != nullptr);
}

void CDocTemplate::Dump(CDumpContext& dc) const
{
    CCmdTarget::Dump(dc);
    dc << "m_nIDResource = " << m_nIDResource << "\n";
    dc << "m_strDocStrings = " << m_strDocStrings << "\n";
}
