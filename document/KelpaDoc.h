// KelpaDoc.h : interface of the CKelpaDoc class
#ifndef KELPA_DOCUMENT_KELPADOC_H
#define KELPA_DOCUMENT_KELPADOC_H

#include "framework/app/Document.h"

// The document holds no data: the view owns every value it draws.
class CKelpaDoc : public CDocument {
protected:  // created through the runtime class only
    CKelpaDoc();
    DECLARE_DYNCREATE(CKelpaDoc)

public:
    ~CKelpaDoc() override;
    void Serialize(CArchive& ar) override;
    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;
    BOOL OnNewDocument() override;

protected:
    DECLARE_MESSAGE_MAP()
};

#endif
