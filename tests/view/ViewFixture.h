// A CKelpaView as the document template would make it, bound to a
// CKelpaDoc, but without a window: enough to draw and print.
#ifndef KELPA_TESTS_VIEW_VIEWFIXTURE_H
#define KELPA_TESTS_VIEW_VIEWFIXTURE_H

#include <memory>

#include "shell/KelpaDoc.h"
#include "tools/ExportView.h"

// The exporter's windowless view, with the settings commands in reach.
class CTestKelpaView : public CExportView {
public:
    using CExportView::CExportView;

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
