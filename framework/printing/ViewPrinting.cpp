// CView's print commands. Placeholder until the print loop exists.
#include "framework/windows/View.h"

BOOL CView::DoPreparePrinting(CPrintInfo*) { return FALSE; }

void CView::OnFilePrint() {}

void CView::OnFilePrintPreview() {}
