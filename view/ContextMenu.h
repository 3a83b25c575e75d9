// ContextMenu.h : the context menus of the graph and the further views
#ifndef KELPA_VIEW_CONTEXTMENU_H
#define KELPA_VIEW_CONTEXTMENU_H

#include "framework/core/Point.h"
#include "framework/core/Types.h"

class CWnd;

// Opens the first popup of menu resource nIDResource at pos (screen
// coordinates) over pWnd. The menu is owned by pWnd's frame, so that its
// items are enabled and routed as the menu bar's are.
void TrackContextMenu(CWnd* pWnd, UINT nIDResource, CPoint pos);

#endif
