#include "framework/windows/ControlBar.h"

#include "framework/core/DumpContext.h"
#include "framework/windows/FrameWnd.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

CControlBar::~CControlBar() = default;

CFrameWnd* CControlBar::GetDockingFrame() const
{
    return GetParentFrame();
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) { }

void CControlBar::AssertValid() const
{
    CWnd::AssertValid();
}

void CControlBar::Dump(CDumpContext& dc) const
{
    CWnd::Dump(dc);
    dc << "m_dwStyle = " << static_cast<int>(m_dwStyle) << "\n";
}
