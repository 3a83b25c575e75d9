#include "framework/windows/View.h"

#include "framework/core/DumpContext.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
END_MESSAGE_MAP()

CView::CView() = default;

CView::~CView() = default;

void CView::OnPrepareDC(CDC*, CPrintInfo*) {}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    return CWnd::PreCreateWindow(cs);
}

void CView::AssertValid() const { CWnd::AssertValid(); }

void CView::Dump(CDumpContext& dc) const
{
    CWnd::Dump(dc);
    dc << "with document: " << static_cast<const void*>(m_pDocument) << "\n";
}

BOOL CView::OnPreparePrinting(CPrintInfo*) { return TRUE; }

void CView::OnBeginPrinting(CDC*, CPrintInfo*) {}

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

void CView::OnEndPrinting(CDC*, CPrintInfo*) {}
