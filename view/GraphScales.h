// GraphScales.h : where the window's picture puts frequency and gain
//
// CGraphScales places the sweep points on the graph's frequency axis and
// their gains on its gain axis, as DrawGraph does (GraphCoordinates.h) or
// on the scales the graph's menu chooses instead: frequency on a
// logarithmic scale, the gain as the magnitude |H| on a linear one. The
// window's picture draws its curves by it, and the readout finds its
// points by it, so that both stand where the picture puts them. With
// neither chosen every position is DrawGraph's, to the unit.
#ifndef KELPA_VIEW_GRAPHSCALES_H
#define KELPA_VIEW_GRAPHSCALES_H

#include "framework/core/Types.h"

class CDC;
class CGraphOptions;
class CKelpaGraph;

class CGraphScales {
public:
    CGraphScales(const CKelpaGraph& graph, const CGraphOptions& options);

    BOOL IsLogFrequency() const { return m_bLogFrequency; }
    BOOL IsLinearGain() const { return m_bLinearGain; }

    // The x coordinate of sweep point k (0 to 179).
    int PointX(int k) const;
    // Whether the segment from point k to k + 1 is drawn: on the linear
    // scale unless its right end reaches the right edge, as DrawGraph
    // decides; on the logarithmic one when both ends lie on the axis.
    bool IsSegmentDrawn(int k) const;
    // A gain in dB, in units above the 0 dB line (|H| = 1 on the linear
    // scale, 200 units above |H| = 0), held inside the plot area.
    double GainUnits(double gainDb) const;
    // The y coordinate of that gain.
    int GainY(double gainDb) const;

    // The graph's scales, labels, grid and frame for these scales, in place
    // of DrawGraph's; the phase's scale is DrawGraph's.
    void DrawAxes(CDC* pDC) const;

private:
    // Units right of the plot's left edge for point k, before truncation;
    // not a number where the logarithmic scale has no place for it.
    double PointUnits(int k) const;
    void DrawFrequencyAxis(CDC* pDC) const;
    void DrawGainAxis(CDC* pDC) const;

    BOOL m_bLogFrequency;
    BOOL m_bLinearGain;
    double m_fs;
    double m_pi;
    double m_freqRange;
    double m_ampRange;
    double m_dx;
    double m_gainScale;
    // The logarithmic scale: from m_logLow Hz, a power of ten at least two
    // decades below the frequency range, m_decades decades up to it; zero
    // decades where the frequency range gives no such scale.
    double m_logLow;
    double m_decades;
};

#endif
