// Private to the framework: what views and frames ask of the layers above
// the window layer. Those layers hand their calls down as the program
// starts, each from the translation unit that makes them needed; until then
// a view has no document and prints nothing.
#ifndef KELPA_FRAMEWORK_WINDOWS_VIEWCALLS_P_H
#define KELPA_FRAMEWORK_WINDOWS_VIEWCALLS_P_H

#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"

class CDocument;
class CPrintInfo;
class CView;

namespace afx {

// Of the document a view shows (CDocument, framework/app): handed down by
// the translation unit that defines CDocument.
struct DocumentCalls {
    // The view joins or leaves the document's views (CDocument::AddView,
    // RemoveView).
    void (*pfnAddView)(CDocument* pDoc, CView* pView);
    void (*pfnRemoveView)(CDocument* pDoc, CView* pView);
    // The document's part of a command's route.
    BOOL(*pfnOnCmdMsg)
    (CDocument* pDoc, UINT nID, int nCode, void* pExtra,
        AFX_CMDHANDLERINFO* pHandlerInfo);
    CString (*pfnGetTitle)(const CDocument* pDoc);
    BOOL (*pfnSaveModified)(CDocument* pDoc);
};

// Each setter returns TRUE, for a static initialiser to keep.
BOOL SetDocumentCalls(const DocumentCalls& calls);
const DocumentCalls& GetDocumentCalls();

// CView::OnPrepareDC's rule for a page being printed, where the page count
// lives (CPrintInfo, framework/printing): handed down by the print loop.
using PreparePrintPage = void (*)(CPrintInfo* pInfo);
BOOL SetPreparePrintPage(PreparePrintPage pfnPrepare);

}  // namespace afx

#endif
