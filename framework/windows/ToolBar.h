// CToolBar: a bar of command buttons. The program keeps one with its frame
// but never creates its window.
#ifndef KELPA_FRAMEWORK_WINDOWS_TOOLBAR_H
#define KELPA_FRAMEWORK_WINDOWS_TOOLBAR_H

#include "framework/windows/ControlBar.h"

class CToolBar : public CControlBar {
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar();
    ~CToolBar() override;

    void AssertValid() const override;
    void Dump(CDumpContext& dc) const override;

protected:
    DECLARE_MESSAGE_MAP()
};

#endif
