// A program that names only the view library in its build: it makes the
// document and the view, binds them, and draws the graph. Linking and
// running it shows that kelpa_view carries what its users need.
#include <cstdio>

#include "framework/core/Diagnostics.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/RecordingSurface.h"
#include "tests/support/KelpaViewHolder.h"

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

    KelpaViewHolder holder;
    holder.view.m_bReady = 1;

    afx::RecordingSurface surface;
    CDC dc(&surface);
    holder.view.OnDraw(&dc);

    if (holder.view.GetDocument() != holder.pDocument.get()) {
        std::fprintf(stderr, "the view is not bound to its document\n");
        return 1;
    }
    if (!DrewText(surface, "Gain [dB]")) {
        std::fprintf(stderr, "the graph was not drawn\n");
        return 1;
    }
    if (g_nAsserts != 0) {
        std::fprintf(stderr, "%d assertions failed\n", g_nAsserts);
        return 1;
    }
    return 0;
}
