// GraphHooks.cpp : what every CKelpaView window gets beside the view
#include "view/GraphHooks.h"

#include <cstddef>

#include "framework/core/Diagnostics.h"
#include "framework/resources/ResourceModule.h"
#include "framework/windows/MessageHook.h"
#include "view/GraphCommands.h"
#include "view/GraphFollowers.h"
#include "view/GraphReadout.h"
#include "view/KelpaView.h"
#include "view/PlotWindows.h"
#include "view/TapCountStepper.h"

extern "C" const unsigned char g_kelpaExtraResources[];
extern "C" const std::size_t g_kelpaExtraResourcesSize;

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

void RegisterGraphAdditions()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    s_bRegistered = true;
    VERIFY(
        AfxAddResourceModule(g_kelpaExtraResources, g_kelpaExtraResourcesSize));
    AfxAddClassMessageHooks(RUNTIME_CLASS(CKelpaView), &AddGraphHooks);
}
