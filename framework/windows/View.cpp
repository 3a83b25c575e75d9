#include "framework/windows/View.h"

#include "framework/core/Diagnostics.h"
#include "framework/core/DumpContext.h"
#include "framework/windows/CreateContext.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/PaintDC.h"
#include "framework/windows/ViewCalls_p.h"

namespace afx {

namespace {

// Null until the first document or print job hands its calls down.
DocumentCalls* g_pDocumentCalls = nullptr;
PrintPageCalls* g_pPrintPageCalls = nullptr;

}  // namespace

void SetDocumentCalls(DocumentCalls* pCalls)
{
    g_pDocumentCalls = pCalls;
}

DocumentCalls& GetDocumentCalls()
{
    ASSERT(g_pDocumentCalls != nullptr);
    return *g_pDocumentCalls;
}

void SetPrintPageCalls(PrintPageCalls* pCalls)
{
    g_pPrintPageCalls = pCalls;
}

}  // namespace afx

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
ON_WM_CREATE()
ON_WM_PAINT()
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView()
{
    if (m_hWnd != nullptr) {
        CFrameWnd* pFrame = GetParentFrame();
        if (pFrame != nullptr && pFrame->GetActiveView() == this)
            pFrame->SetActiveView(nullptr);
    }
    if (m_pDocument != nullptr)
        afx::GetDocumentCalls().RemoveView(m_pDocument, this);
}

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    if (pInfo != nullptr && afx::g_pPrintPageCalls != nullptr)
        afx::g_pPrintPageCalls->PreparePage(pInfo);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    return CWnd::PreCreateWindow(cs);
}

int CView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    auto* pContext
        = static_cast<CCreateContext*>(lpCreateStruct->lpCreateParams);
    if (pContext != nullptr && pContext->m_pCurrentDoc != nullptr)
        afx::GetDocumentCalls().AddView(pContext->m_pCurrentDoc, this);
    return 0;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnPrepareDC(&dc, nullptr);
    if (!DrawMessageHooksInPlace(&dc))
        OnDraw(&dc);
    PaintMessageHooks(&dc);
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

BOOL CView::OnCmdMsg(
    UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument != nullptr
        && afx::GetDocumentCalls().OnCmdMsg(
            m_pDocument, nID, nCode, pExtra, pHandlerInfo);
}

void CView::PostNcDestroy()
{
    delete this;
}

void CView::AssertValid() const
{
    CWnd::AssertValid();
}

void CView::Dump(CDumpContext& dc) const
{
    CWnd::Dump(dc);
    dc << "with document: " << static_cast<const void*>(m_pDocument) << "\n";
}

BOOL CView::OnPreparePrinting(CPrintInfo*)
{
    return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*) { }

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*) { }
