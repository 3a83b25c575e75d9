// The view's settings from fuzz input: byte 0 gives the tap count (1 to
// 100), the next 24 bytes the sampling frequency, the gain range and the
// frequency range as raw doubles, so that NaN, infinities, signed zeros,
// denormals and huge values all occur. Missing bytes read as zero.
#ifndef KELPA_FUZZ_VIEWFUZZINPUT_H
#define KELPA_FUZZ_VIEWFUZZINPUT_H

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "document/KelpaDoc.h"
#include "framework/core/Object.h"
#include "view/KelpaView.h"

namespace fuzz {

// The graph's plot area as OnDraw places it.
constexpr int kPlotLeft = 100;
constexpr int kPlotTop = 60;

class FuzzInput {
public:
    FuzzInput(const uint8_t* pData, size_t nSize)
        : m_pData(pData)
        , m_nSize(nSize)
    {
    }

    uint8_t Byte()
    {
        Take(1);
        return m_last[0];
    }
    double Double()
    {
        double d = 0.0;
        Take(sizeof d);
        std::memcpy(&d, m_last, sizeof d);
        return d;
    }

private:
    // Copies the next n bytes, zero-padded when fewer remain.
    void Take(size_t n)
    {
        std::memset(m_last, 0, sizeof m_last);
        const size_t nCopy = std::min(n, m_nSize - m_nPos);
        std::memcpy(m_last, m_pData + m_nPos, nCopy);
        m_nPos += nCopy;
    }

    const uint8_t* m_pData;
    size_t m_nSize;
    size_t m_nPos = 0;
    uint8_t m_last[8];
};

// The program's view without a window, bound to its document as a frame
// binds it; made once, and both live until the process ends.
inline CKelpaView& FuzzView()
{
    static const std::unique_ptr<CKelpaDoc> pDocument = [] {
        std::unique_ptr<CKelpaDoc> p(
            static_cast<CKelpaDoc*>(RUNTIME_CLASS(CKelpaDoc)->CreateObject()));
        p->m_bAutoDelete = FALSE;  // owned here, not by its view
        return p;
    }();
    static const std::unique_ptr<CKelpaView> pView = [] {
        std::unique_ptr<CKelpaView> p(static_cast<CKelpaView*>(
            RUNTIME_CLASS(CKelpaView)->CreateObject()));
        pDocument->AddView(p.get());
        return p;
    }();
    return *pView;
}

// Sets what the settings dialogs would, and marks the graph as ready.
inline CKelpaView& ViewFor(const uint8_t* pData, size_t nSize)
{
    CKelpaView& view = FuzzView();
    FuzzInput input(pData, nSize);
    view.m_tapN = 1 + input.Byte() % 100;
    view.m_fs = input.Double();
    view.m_ampRange = input.Double();
    view.m_freqRange = input.Double();
    view.m_bReady = 1;
    return view;
}

}  // namespace fuzz

#endif
