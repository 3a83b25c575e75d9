// Private to the framework: what views and frames ask of the layers above
// the window layer, as interfaces this layer owns and the layers above
// implement. Each is handed down explicitly by the object that makes it
// needed, as that object is made: the window layer asks a document only
// through a CDocument* that a document gave it, and prepares a page only for
// a CPrintInfo that the print loop made.
#ifndef KELPA_FRAMEWORK_WINDOWS_VIEWCALLS_P_H
#define KELPA_FRAMEWORK_WINDOWS_VIEWCALLS_P_H

#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"

class CDocument;
class CPrintInfo;
class CView;

namespace afx {

// Of the document a view shows (CDocument, framework/app), which hands them
// down as each document is made.
class DocumentCalls {
public:
    // The view joins or leaves the document's views (CDocument::AddView,
    // RemoveView).
    virtual void AddView(CDocument* pDoc, CView* pView) = 0;
    virtual void RemoveView(CDocument* pDoc, CView* pView) = 0;
    // The document's part of a command's route.
    virtual BOOL OnCmdMsg(CDocument* pDoc, UINT nID, int nCode, void* pExtra,
        AFX_CMDHANDLERINFO* pHandlerInfo)
        = 0;
    virtual CString GetTitle(const CDocument* pDoc) = 0;
    virtual BOOL SaveModified(CDocument* pDoc) = 0;

protected:
    ~DocumentCalls() = default;
};

// pCalls stays valid while the program runs.
void SetDocumentCalls(DocumentCalls* pCalls);
// Only once a document has handed its calls down.
DocumentCalls& GetDocumentCalls();

// CView::OnPrepareDC's rule for a page being printed, where the page count
// lives (CPrintInfo, framework/printing), which hands it down as each
// CPrintInfo is made.
class PrintPageCalls {
public:
    virtual void PreparePage(CPrintInfo* pInfo) = 0;

protected:
    ~PrintPageCalls() = default;
};

// pCalls stays valid while the program runs.
void SetPrintPageCalls(PrintPageCalls* pCalls);

}  // namespace afx

#endif
