// GraphExtras.cpp : implementation of the CGraphExtras class
#include "view/GraphExtras.h"

#include <cstddef>

#include "framework/resources/ResourceModule.h"

// The readout's texts and the context menu live in KelpaExtra.rc, a
// resource module of their own searched after the program's.
extern "C" const unsigned char g_kelpaExtraResources[];
extern "C" const std::size_t g_kelpaExtraResourcesSize;
[[maybe_unused]] static const BOOL s_bExtraResources
    = AfxAddResourceModule(g_kelpaExtraResources, g_kelpaExtraResourcesSize);

CGraphExtras::CGraphExtras(CKelpaView* pView)
    : m_readout(pView)
    , m_commands(pView)
{
}

BOOL CGraphExtras::OnWndMsg(
    UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return m_readout.OnWndMsg(message, wParam, lParam, pResult)
        || m_commands.OnWndMsg(message, wParam, lParam, pResult);
}

BOOL CGraphExtras::OnCmdMsg(
    UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return m_commands.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
