// A CKelpaView as the document template would make it, bound to a
// CKelpaDoc, but without a window: enough to draw and print.
#ifndef KELPA_TESTS_VIEW_VIEWFIXTURE_H
#define KELPA_TESTS_VIEW_VIEWFIXTURE_H

#include <memory>

#include "shell/KelpaDoc.h"
#include "view/KelpaView.h"

// The view's constructor is the library's to call; a derived class lets a
// test make one and bind it to its document as the template would.
class CTestKelpaView : public CKelpaView {
public:
    explicit CTestKelpaView(CDocument* pDocument) { m_pDocument = pDocument; }
    ~CTestKelpaView() override { m_pDocument = nullptr; }

    using CKelpaView::OnFs;
    using CKelpaView::OnScale;
    using CKelpaView::OnTapn;
};

struct KelpaViewHolder {
    KelpaViewHolder()
        : pDocument(
            static_cast<CKelpaDoc*>(RUNTIME_CLASS(CKelpaDoc)->CreateObject()))
        , view(pDocument.get())
    {
    }

    std::unique_ptr<CKelpaDoc> pDocument;
    CTestKelpaView view;
};

#endif
