// ContextMenu.cpp : opening a view's context menu
#include "view/ContextMenu.h"

#include "framework/core/Diagnostics.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/Menu.h"
#include "framework/windows/Wnd.h"

void TrackContextMenu(CWnd* pWnd, UINT nIDResource, CPoint pos)
{
    CMenu menu;
    if (!menu.LoadMenu(nIDResource))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    ASSERT(pPopup != nullptr);
    CWnd* pOwner = pWnd->GetParentFrame();
    if (pPopup != nullptr)
        pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pos.x, pos.y,
            pOwner != nullptr ? pOwner : pWnd);
}
