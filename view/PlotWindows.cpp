// PlotWindows.cpp : implementation of the CPlotWindows class
#include "view/PlotWindows.h"

#include "framework/app/Document.h"
#include "framework/core/CmdUI.h"
#include "res/KelpaExtra.h"
#include "view/KelpaGraph.h"
#include "view/KelpaView.h"
#include "view/PlotView.h"

// Routes four graph menu commands into one routine that opens the chosen kind of plot for the main
// view's document. Each command handler only picks a PlotKind; Show tests that the graph is ready
// and passes the document on to CPlotView::Open. The menu items share one update handler with the
// same readiness test, so they are greyed while the graph is not ready.
IMPLEMENT_DYNAMIC(CPlotWindows, CMessageHook)

BEGIN_MESSAGE_MAP(CPlotWindows, CMessageHook)
ON_COMMAND(ID_GRAPH_SHOW_IMPULSE, &CPlotWindows::OnShowImpulse)
ON_COMMAND(ID_GRAPH_SHOW_STEP, &CPlotWindows::OnShowStep)
ON_COMMAND(ID_GRAPH_SHOW_ZEROS, &CPlotWindows::OnShowZeros)
ON_COMMAND(ID_GRAPH_SHOW_DELAY, &CPlotWindows::OnShowDelay)
ON_UPDATE_COMMAND_UI(ID_GRAPH_SHOW_IMPULSE, &CPlotWindows::OnUpdateShow)
ON_UPDATE_COMMAND_UI(ID_GRAPH_SHOW_STEP, &CPlotWindows::OnUpdateShow)
ON_UPDATE_COMMAND_UI(ID_GRAPH_SHOW_ZEROS, &CPlotWindows::OnUpdateShow)
ON_UPDATE_COMMAND_UI(ID_GRAPH_SHOW_DELAY, &CPlotWindows::OnUpdateShow)
END_MESSAGE_MAP()

CPlotWindows::CPlotWindows(CKelpaView* pView)
    : m_pView(pView)
{
}

void CPlotWindows::Show(PlotKind kind)
{
    // Nothing to show while the introductory text shows, whatever sent the
    // command.
    if (!CKelpaGraph(*m_pView).IsReady())
        return;
    // The CView:: qualifier picks the base class's GetDocument, whatever CKelpaView itself
    // declares; with a null document no plot is opened.
    if (CDocument* pDoc = m_pView->CView::GetDocument())
        CPlotView::Open(pDoc, kind);
}

void CPlotWindows::OnShowImpulse()
{
    Show(PlotKind::Impulse);
}

void CPlotWindows::OnShowStep()
{
    Show(PlotKind::Step);
}

void CPlotWindows::OnShowZeros()
{
    Show(PlotKind::Zeros);
}

void CPlotWindows::OnShowDelay()
{
    Show(PlotKind::Delay);
}

void CPlotWindows::OnUpdateShow(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CKelpaGraph(*m_pView).IsReady());
}
