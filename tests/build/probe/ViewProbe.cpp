// A program in a folder of its own whose build names only the view library:
// it registers the graph's additions as the program does at start-up, makes
// the document and the view as a document template makes them, binds them,
// and draws the graph and the window's picture with a kept curve, whose
// legend comes from the graph's own resource module. Building and running it
// with either generator shows that kelpa_view carries what its users need.
#include <cstdio>
#include <memory>

#include "document/KelpaDoc.h"
#include "framework/core/Diagnostics.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/RecordingSurface.h"
#include "view/GraphHooks.h"
#include "view/GraphOptions.h"
#include "view/KelpaGraph.h"
#include "view/KelpaView.h"
#include "view/WindowPicture.h"

namespace {

int g_nAsserts = 0;
void CountAssert(LPCSTR, int)
{
    ++g_nAsserts;
}

bool DrewText(const afx::RecordingSurface& surface, const char* pszText)
{
    for (const afx::RecordedOperation& op : surface.GetOperations()) {
        if (op.nKind == afx::RecordedOperation::TextOut
            && op.strText == pszText)
            return true;
    }
    return false;
}

}  // namespace

int main()
{
    AfxSetAssertHook(CountAssert);
    RegisterGraphAdditions();

    std::unique_ptr<CKelpaDoc> pDocument(
        static_cast<CKelpaDoc*>(RUNTIME_CLASS(CKelpaDoc)->CreateObject()));
    pDocument->m_bAutoDelete = FALSE;  // owned here, not by its view
    std::unique_ptr<CKelpaView> pView(
        static_cast<CKelpaView*>(RUNTIME_CLASS(CKelpaView)->CreateObject()));
    pDocument->AddView(pView.get());
    CKelpaGraph(*pView).ConfirmTapCount(10);

    afx::RecordingSurface surface;
    CDC dc(&surface);
    pView->OnDraw(&dc);
    if (pView->GetDocument() != pDocument.get()) {
        std::fprintf(stderr, "the view is not bound to its document\n");
        return 1;
    }
    if (!DrewText(surface, "Gain [dB]")) {
        std::fprintf(stderr, "the graph was not drawn\n");
        return 1;
    }

    afx::RecordingSurface pictureSurface;
    CDC pictureDC(&pictureSurface);
    CGraphOptions options;
    options.Keep(4);
    DrawWindowPicture(&pictureDC, CKelpaGraph(*pView), options);
    if (!DrewText(pictureSurface, "N=4")) {
        std::fprintf(stderr, "the picture's legend has no text\n");
        return 1;
    }

    pView.reset();  // the view leaves its document first
    if (pDocument->GetViewCount() != 0) {
        std::fprintf(stderr, "the view did not leave its document\n");
        return 1;
    }
    if (g_nAsserts != 0) {
        std::fprintf(stderr, "%d assertions failed\n", g_nAsserts);
        return 1;
    }
    std::puts("drawn");
    return 0;
}
