// A CKelpaView bound to a CKelpaDoc as a frame binds it, through the
// document's AddView, but without a window: enough to draw and print, and
// to take commands once a test gives it a window.
#ifndef KELPA_TESTS_SUPPORT_KELPAVIEWHOLDER_H
#define KELPA_TESTS_SUPPORT_KELPAVIEWHOLDER_H

#include <memory>

#include "document/KelpaDoc.h"
#include "view/GraphHooks.h"
#include "view/KelpaView.h"

// The program's view, made directly, with the settings commands in reach.
class CTestKelpaView : public CKelpaView {
public:
    CTestKelpaView() = default;

    using CKelpaView::OnFs;
    using CKelpaView::OnScale;
    using CKelpaView::OnTapn;
};

// The view (destroyed first) and its document, both owned here.
template <class TView> struct KelpaViewHolderOf {
    KelpaViewHolderOf()
        : pDocument(MakeDocument())
    {
        pDocument->m_bAutoDelete = FALSE;  // owned here, not by its view
        pDocument->AddView(&view);
    }

    std::unique_ptr<CKelpaDoc> pDocument;
    TView view;

private:
    // What the program has at start-up, before the first view is made.
    static CKelpaDoc* MakeDocument()
    {
        RegisterGraphAdditions();
        return static_cast<CKelpaDoc*>(
            RUNTIME_CLASS(CKelpaDoc)->CreateObject());
    }
};

using KelpaViewHolder = KelpaViewHolderOf<CTestKelpaView>;

#endif
