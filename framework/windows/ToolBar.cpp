#include "framework/windows/ToolBar.h"

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
END_MESSAGE_MAP()

CToolBar::CToolBar() = default;

CToolBar::~CToolBar() = default;

void CToolBar::AssertValid() const
{
    CControlBar::AssertValid();
}

void CToolBar::Dump(CDumpContext& dc) const
{
    CControlBar::Dump(dc);
}
