// CWnd: a window of the class library, standing for a Qt widget.
#ifndef KELPA_FRAMEWORK_WINDOWS_WND_H
#define KELPA_FRAMEWORK_WINDOWS_WND_H

#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"
#include "framework/core/Types.h"

class CWnd : public CCmdTarget {
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd();
    ~CWnd() override;

    // Null until the window exists; opaque outside the window layer.
    HWND m_hWnd = nullptr;
    HWND GetSafeHwnd() const { return m_hWnd; }

    // Called just before the window is created; FALSE stops the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    BOOL ShowWindow(int nCmdShow);
    void UpdateWindow();
    // Marks the rectangle (null: the whole client area) for repainting.
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
    void Invalidate(BOOL bErase = TRUE) { InvalidateRect(nullptr, bErase); }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);

    DECLARE_MESSAGE_MAP()
};

#endif
