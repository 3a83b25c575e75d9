#include "framework/printing/PrintInfo.h"

#include "framework/printing/PrintTarget_p.h"
#include "framework/windows/ViewCalls_p.h"

namespace {

// CView::OnPrepareDC's rule: a document that has not said how long it is
// gets one page.
class PrintPageRule final : public afx::PrintPageCalls {
public:
    void PreparePage(CPrintInfo* pInfo) override
    {
        pInfo->m_bContinuePrinting
            = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
    }
};

}  // namespace

CPrintInfo::CPrintInfo()
{
    // A view prepares a page for printing only with a CPrintInfo.
    static PrintPageRule s_rule;
    afx::SetPrintPageCalls(&s_rule);
}

CPrintInfo::~CPrintInfo() = default;

UINT CPrintInfo::GetFromPage() const
{
    return m_nFromPage != 0 ? m_nFromPage : m_nMinPage;
}

UINT CPrintInfo::GetToPage() const
{
    return m_nToPage != 0 ? m_nToPage : m_nMaxPage;
}
