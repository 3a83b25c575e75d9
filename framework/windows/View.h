// CView: the window that shows a document; OnDraw serves the screen, the
// printer and the print preview alike.
#ifndef KELPA_FRAMEWORK_WINDOWS_VIEW_H
#define KELPA_FRAMEWORK_WINDOWS_VIEW_H

#include "framework/windows/Wnd.h"

class CDC;
class CDocument;
class CDumpContext;
class CPrintInfo;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    virtual void OnDraw(CDC* pDC) = 0;
    // Prepares the device context before OnDraw or OnPrint; the base sets
    // nothing on it. pInfo is null when painting the screen; when printing,
    // the base stops a job whose length is not known (GetMaxPage 0xFFFF)
    // after page 1 by clearing m_bContinuePrinting.
    virtual void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    // Called once by the frame before the view is first shown; the base
    // calls OnUpdate.
    virtual void OnInitialUpdate();

    // Tries the view's own message map, then its document's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra,
        AFX_CMDHANDLERINFO* pHandlerInfo) override;

    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

    // Printing. The library's print loop calls these in this order:
    // OnPreparePrinting, OnBeginPrinting, per page OnPrepareDC and OnPrint,
    // OnEndPrinting.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    virtual void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    virtual void OnPrint(CDC* pDC, CPrintInfo* pInfo);  // calls OnDraw
    virtual void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo);

    // Shows the print dialog (for ID_FILE_PRINT) and sets up the printer
    // device context; FALSE when the user cancelled or no printer is usable.
    BOOL DoPreparePrinting(CPrintInfo* pInfo);

    // Command handlers for the print commands; public so that derived views
    // can bind them in their message maps.
    afx_msg void OnFilePrint();
    afx_msg void OnFilePrintPreview();

protected:
    CView();

    // Adds the view to the document of the creation context.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    // Paints the screen: a CPaintDC, OnPrepareDC, OnDraw (or in its place
    // the first message hook's OnDrawInPlace that draws), then the message
    // hooks' OnAfterPaint over it.
    afx_msg void OnPaint();

    // The document changed; the base invalidates the whole view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    // Deletes the view object: views live on the heap, owned by their
    // window.
    void PostNcDestroy() override;

    CDocument* m_pDocument = nullptr;
    friend class CDocument;

    DECLARE_MESSAGE_MAP()
};

#endif
