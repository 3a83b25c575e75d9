#include "framework/printing/PrintLoop_p.h"

#include "framework/core/Diagnostics.h"
#include "framework/gdi/DC.h"
#include "framework/printing/JobSurface_p.h"
#include "framework/printing/PrintInfo.h"
#include "framework/printing/PrintTarget_p.h"
#include "framework/printing/Printer_p.h"
#include "framework/windows/View.h"

namespace afx {

PrintLoopResult RunPrintLoop(CView& view, CPrintInfo& info)
{
    if (!view.OnPreparePrinting(&info))
        return PrintLoopResult::Cancelled;
    // An OnPreparePrinting that says yes must have called DoPreparePrinting.
    ASSERT(info.m_pTarget != nullptr);
    if (info.m_pTarget == nullptr)
        return PrintLoopResult::Cancelled;
    PrintTarget& target = *info.m_pTarget;

    JobSurface surface(target.Metrics());
    CDC dc(&surface);
    dc.m_bPrinting = TRUE;
    view.OnBeginPrinting(&dc, &info);
    if (!target.StartDoc(DocumentName(view))) {
        view.OnEndPrinting(&dc, &info);
        return PrintLoopResult::StartFailed;
    }

    bool bFailed = false;
    const UINT nFrom = info.GetFromPage();
    const UINT nTo = info.GetToPage();
    for (UINT nPage = nFrom; nPage <= nTo; nPage++) {
        info.m_nCurPage = nPage;
        view.OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting)
            break;
        RECT rectDraw
            = {0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES)};
        dc.DPtoLP(reinterpret_cast<LPPOINT>(&rectDraw), 2);
        info.m_rectDraw = rectDraw;

        Surface* pPage = target.StartPage();
        if (pPage == nullptr) {
            bFailed = true;
            break;
        }
        surface.SetPage(pPage);
        view.OnPrint(&dc, &info);
        surface.SetPage(nullptr);
        if (!target.EndPage()) {
            bFailed = true;
            break;
        }
        if (nPage == nTo)
            break;  // before the count could wrap round
    }
    if (bFailed)
        target.AbortDoc();
    else if (!target.EndDoc())
        bFailed = true;
    view.OnEndPrinting(&dc, &info);
    return bFailed ? PrintLoopResult::Failed : PrintLoopResult::Printed;
}

}  // namespace afx
