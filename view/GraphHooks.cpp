// GraphHooks.cpp : what every CKelpaView window gets beside the view
//
// The readout under the pointer and the graph's context menu are message
// hooks that each CKelpaView window gets as it is created, so that the
// view's class, its command table and its OnDraw stay as they are.
#include <cstddef>

#include "framework/resources/ResourceModule.h"
#include "framework/windows/MessageHook.h"
#include "view/GraphCommands.h"
#include "view/GraphFollowers.h"
#include "view/GraphReadout.h"
#include "view/KelpaView.h"
#include "view/PlotWindows.h"
#include "view/TapCountStepper.h"

// The readout's texts and the context menu live in KelpaExtra.rc, a
// resource module of their own searched after the program's.
extern "C" const unsigned char g_kelpaExtraResources[];
extern "C" const std::size_t g_kelpaExtraResourcesSize;
[[maybe_unused]] static const BOOL s_bExtraResources
    = AfxAddResourceModule(g_kelpaExtraResources, g_kelpaExtraResourcesSize);

namespace {

void AddGraphHooks(CWnd* pWnd)
{
    auto* pView = static_cast<CKelpaView*>(pWnd);
    // The followers of the graph's settings see the settings commands
    // before anyone, and run them; they take no other message.
    pWnd->AddMessageHook(new CGraphFollowers(pView));
    // The readout comes next: it watches the messages it leaves to the
    // others, the request for the context menu among them. It reads the
    // options that the commands keep; the window lets go of both together.
    auto* pCommands = new CGraphCommands(pView);
    pWnd->AddMessageHook(new CGraphReadout(pView, &pCommands->m_options));
    // Up and Down, which the readout leaves, step the tap count.
    pWnd->AddMessageHook(new CTapCountStepper(pView));
    pWnd->AddMessageHook(pCommands);
    pWnd->AddMessageHook(new CPlotWindows(pView));
}

}  // namespace

[[maybe_unused]] static const BOOL s_bGraphHooks
    = AfxAddClassMessageHooks(RUNTIME_CLASS(CKelpaView), &AddGraphHooks);
