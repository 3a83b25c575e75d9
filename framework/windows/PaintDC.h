// CPaintDC: the device context of a window's paint, made in its WM_PAINT
// handler. Constructing it erases the whole client area to white, as the
// system erases before a paint that asked for it; nothing of the previous
// picture stays.
#ifndef KELPA_FRAMEWORK_WINDOWS_PAINTDC_H
#define KELPA_FRAMEWORK_WINDOWS_PAINTDC_H

#include <memory>

#include "framework/gdi/DC.h"

class CWnd;

namespace afx {
struct PaintSession;
}

class CPaintDC : public CDC {
    DECLARE_DYNAMIC(CPaintDC)
public:
    // pWnd must be the window whose WM_PAINT is being handled; anywhere
    // else the context has no surface and draws nothing.
    explicit CPaintDC(CWnd* pWnd);
    ~CPaintDC() override;
    CPaintDC(const CPaintDC&) = delete;
    CPaintDC& operator=(const CPaintDC&) = delete;

protected:
    HWND m_hWnd = nullptr;

private:
    std::unique_ptr<afx::PaintSession> m_pSession;
};

#endif
