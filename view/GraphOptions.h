// GraphOptions.h : what the graph's menu adds to the window's picture
//
// CGraphOptions holds the choices of the graph's context menu that change
// the picture: the true phase drawn in place of the folded one, the curves
// of earlier tap counts kept under the live ones for comparison, and the
// scales of frequency and gain (GraphScales.h).
// The window's picture (WindowPicture.h) draws them, on the screen and in
// every picture copied, saved or exported; printing and the preview draw the
// graph as it always was. Nothing of it is kept beyond the window: each
// start begins without them.
#ifndef KELPA_VIEW_GRAPHOPTIONS_H
#define KELPA_VIEW_GRAPHOPTIONS_H

#include <vector>

#include "framework/core/Types.h"

class CGraphOptions {
public:
    static constexpr int kMaxKept = 8;

    // The phase curve is the argument of the response, atan2(im, re), in
    // place of the one-argument arctangent's folded phase.
    BOOL m_bTruePhase = FALSE;
    // Frequency on a logarithmic scale, in place of the linear one.
    BOOL m_bLogFrequency = FALSE;
    // The gain as the response's magnitude |H| on a linear scale, in place
    // of decibels.
    BOOL m_bLinearGain = FALSE;

    // Nothing chosen: the window's picture is the view's own.
    BOOL IsPlain() const
    {
        return !m_bTruePhase && m_kept.empty() && !m_bLogFrequency
            && !m_bLinearGain;
    }

    // Tap counts whose curves stay, oldest first.
    const std::vector<int>& GetKept() const { return m_kept; }
    // Room for one more, and nTaps not kept yet.
    BOOL CanKeep(int nTaps) const;
    // Keeps nTaps when CanKeep allows it; FALSE otherwise.
    BOOL Keep(int nTaps);
    void ClearKept() { m_kept.clear(); }

private:
    std::vector<int> m_kept;
};

#endif
