// GraphExtras.h : what the window adds beside the view
//
// CGraphExtras holds the readout under the pointer and the context menu with
// its copy and save commands. The view hands it its messages and its
// commands before its own handling, so that the view's command table, its
// tables and its picture stay as they are.
#ifndef KELPA_VIEW_GRAPHEXTRAS_H
#define KELPA_VIEW_GRAPHEXTRAS_H

#include "framework/core/CmdTarget.h"
#include "view/GraphCommands.h"
#include "view/GraphReadout.h"

class CKelpaView;

class CGraphExtras : public CCmdTarget {
public:
    explicit CGraphExtras(CKelpaView* pView);

    // TRUE when the readout or the context menu took the message. The
    // readout comes first: it watches the messages it leaves to the others,
    // the request for the context menu among them.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra,
        AFX_CMDHANDLERINFO* pHandlerInfo) override;

    CGraphReadout m_readout;
    CGraphCommands m_commands;
};

#endif
