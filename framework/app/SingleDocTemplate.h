// CSingleDocTemplate: the template of a single-document program. One
// document, one frame and one view serve the whole run; New and Open reuse
// them.
#ifndef KELPA_FRAMEWORK_APP_SINGLEDOCTEMPLATE_H
#define KELPA_FRAMEWORK_APP_SINGLEDOCTEMPLATE_H

#include "framework/app/DocTemplate.h"

class CSingleDocTemplate : public CDocTemplate {
    DECLARE_DYNAMIC(CSingleDocTemplate)
public:
    CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
        CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass);
    ~CSingleDocTemplate() override;

    int GetDocumentCount() const override { return m_pOnlyDoc ? 1 : 0; }
    CDocument* GetDocument(int nIndex) const override;
    void AddDocument(CDocument* pDoc) override;
    void RemoveDocument(CDocument* pDoc) override;

    // The first call creates the document, the frame (made the
    // application's main window) and the view; later calls reuse them, so
    // the view keeps its state and only the title changes. When opening a
    // file fails, the current document stays as it was.
    CDocument* OpenDocumentFile(
        LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    void SetDefaultTitle(CDocument* pDocument) override;

    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

protected:
    CDocument* m_pOnlyDoc = nullptr;

    DECLARE_MESSAGE_MAP()
};

#endif
