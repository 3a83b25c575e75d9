// GraphScales.cpp : implementation of the CGraphScales class
#include "view/GraphScales.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/MovingAverageFilter.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/Pen.h"
#include "view/GraphCoordinates.h"
#include "view/GraphOptions.h"
#include "view/KelpaGraph.h"

using namespace graph;

namespace {

constexpr int kX0 = kGraphX0;
constexpr int kY0 = kGraphY0;

// A frequency of the logarithmic scale's labels, to six digits.
void FormatFrequency(char* psz, std::size_t nSize, double f)
{
    std::snprintf(psz, nSize, "%g", f);
}

}  // namespace

CGraphScales::CGraphScales(
    const CKelpaGraph& graph, const CGraphOptions& options)
    : m_bLogFrequency(options.m_bLogFrequency)
    , m_bLinearGain(options.m_bLinearGain)
    , m_fs(graph.GetFs())
    , m_pi(graph.GetPi())
    , m_freqRange(graph.GetFreqRange())
    , m_ampRange(graph.GetAmpRange())
    , m_dx(graph.GetPointSpacing())
    , m_gainScale(graph.GetGainScale())
    , m_logLow(0.0)
    , m_decades(0.0)
{
    // At least two decades, at most three, ending at the frequency range.
    if (m_freqRange > 0.0 && std::isfinite(m_freqRange)) {
        m_logLow = std::pow(10.0, std::floor(std::log10(m_freqRange / 100.0)));
        m_decades = std::log10(m_freqRange / m_logLow);
        if (!(m_logLow > 0.0 && m_decades > 0.0 && std::isfinite(m_decades)))
            m_decades = 0.0;
    }
}

double CGraphScales::PointUnits(int k) const
{
    if (!m_bLogFrequency)
        return k * m_dx;
    if (m_decades <= 0.0)
        return NAN;
    // The frequency the point's values were computed at.
    const double f = SweepFrequency(k, m_pi, m_fs);
    if (!(f > 0.0))
        return NAN;
    return 360.0 * std::log10(f / m_logLow) / m_decades;
}

int CGraphScales::PointX(int k) const
{
    return Plus(kGraphX0, ToCoord(PointUnits(k)));
}

bool CGraphScales::IsSegmentDrawn(int k) const
{
    if (!m_bLogFrequency)
        return graph::IsSegmentDrawn(k, m_dx);
    return PointUnits(k) >= 0.0 && PointUnits(k + 1) <= 360.0;
}

double CGraphScales::GainUnits(double gainDb) const
{
    if (!m_bLinearGain)
        return ScaleGain(m_gainScale, gainDb);
    // |H| from the gain in dB of power; 200 units to 1.
    const double v = 200.0 * std::pow(10.0, gainDb / 20.0) - 200.0;
    return ScaleGain(1.0, v);
}

int CGraphScales::GainY(double gainDb) const
{
    return Minus(kGraphY0 + 40, ToCoord(GainUnits(gainDb)));
}

void CGraphScales::DrawAxes(CDC* pDC) const
{
    DrawGainAxis(pDC);

    pDC->TextOut(kX0 + 350, kY0 - 28, "Phase [rad]");
    pDC->TextOut(kX0 + 370, kY0 + 52, "  pi ");
    pDC->TextOut(kX0 + 370, kY0 + 92, " pi/2");
    pDC->TextOut(kX0 + 370, kY0 + 132, "   0 ");
    pDC->TextOut(kX0 + 370, kY0 + 172, "-pi/2");
    pDC->TextOut(kX0 + 370, kY0 + 212, " -pi ");

    DrawFrequencyAxis(pDC);

    // The horizontal grid and the 0 dB (or |H| = 1) line, as DrawGraph's.
    CPen grid(PS_DOT, 1, RGB(100, 100, 100));
    CPen* pOldPen = pDC->SelectObject(&grid);
    for (int k = 0; k <= 12; k++) {
        pDC->MoveTo(kX0, kY0 + 20 * k);
        pDC->LineTo(kX0 + 360, kY0 + 20 * k);
    }
    CPen line(PS_DOT, 1, RGB(50, 50, 50));
    pDC->SelectObject(&line);
    pDC->MoveTo(kX0, kY0 + 40);
    pDC->LineTo(kX0 + 360, kY0 + 40);
    pDC->SelectObject(pOldPen);

    // Frame, with the pen the surface came with
    pDC->MoveTo(kX0, kY0);
    pDC->LineTo(kX0 + 360, kY0);
    pDC->MoveTo(kX0, kY0 + 240);
    pDC->LineTo(kX0 + 360, kY0 + 240);
    pDC->MoveTo(kX0, kY0);
    pDC->LineTo(kX0, kY0 + 240);
    pDC->MoveTo(kX0 + 360, kY0);
    pDC->LineTo(kX0 + 360, kY0 + 240);
}

void CGraphScales::DrawGainAxis(CDC* pDC) const
{
    char sz[16];
    if (!m_bLinearGain) {
        pDC->TextOut(kX0 - 50, kY0 - 28, "Gain [dB]");
        std::snprintf(sz, sizeof(sz), "%5.1f", m_ampRange / 5.0);
        pDC->TextOut(kX0 - 50, kY0 - 8, sz);
        pDC->TextOut(kX0 - 30, kY0 + 32, "  0");
        std::snprintf(sz, sizeof(sz), "-%5.1f", m_ampRange / 2.0);
        pDC->TextOut(kX0 - 60, kY0 + 132, sz);
        std::snprintf(sz, sizeof(sz), "-%5.1f", m_ampRange);
        pDC->TextOut(kX0 - 60, kY0 + 225, sz);
        return;
    }
    // |H| at the lines where the decibel scale has its labels.
    pDC->TextOut(kX0 - 50, kY0 - 28, "Gain [linear]");
    pDC->TextOut(kX0 - 50, kY0 - 8, "  1.2");
    pDC->TextOut(kX0 - 50, kY0 + 32, "  1.0");
    pDC->TextOut(kX0 - 50, kY0 + 132, "  0.5");
    pDC->TextOut(kX0 - 50, kY0 + 225, "  0.0");
}

void CGraphScales::DrawFrequencyAxis(CDC* pDC) const
{
    CPen grid(PS_DOT, 1, RGB(100, 100, 100));
    CPen line(PS_DOT, 1, RGB(50, 50, 50));
    char sz[32];
    if (!m_bLogFrequency) {
        const double fMin = 0.0;
        std::snprintf(sz, sizeof(sz), "%10.3f", fMin);
        pDC->TextOut(kX0 - 50, kY0 + 250, sz);
        std::snprintf(sz, sizeof(sz), "%10.3f", fMin + m_freqRange / 2.0);
        pDC->TextOut(kX0 + 140, kY0 + 250, sz);
        std::snprintf(sz, sizeof(sz), "%10.3f", fMin + m_freqRange / 1.0);
        pDC->TextOut(kX0 + 320, kY0 + 250, sz);
        pDC->TextOut(kX0 + 400, kY0 + 250, "[Hz]");
        CPen* pOldPen = pDC->SelectObject(&grid);
        for (int k = 0; k <= 10; k++) {
            pDC->MoveTo(kX0 + 36 * k, kY0);
            pDC->LineTo(kX0 + 36 * k, kY0 + 240);
        }
        pDC->SelectObject(&line);
        pDC->MoveTo(kX0 + 180, kY0);
        pDC->LineTo(kX0 + 180, kY0 + 240);
        pDC->SelectObject(pOldPen);
        return;
    }
    pDC->TextOut(kX0 + 400, kY0 + 250, "[Hz, log]");
    if (m_decades <= 0.0)
        return;
    // A line at each whole multiple of a power of ten, darker at the powers
    // themselves, which are labelled below the axis, as is the range's end;
    // a label that would touch the one before it is left out.
    CPen* pOldPen = pDC->SelectObject(&grid);
    int nLabelEnd = kX0 - 1000;
    auto label = [&](double f, int x) {
        FormatFrequency(sz, sizeof(sz), f);
        const int nWidth = pDC->GetTextExtent(sz).cx;
        // Centred under its line, short of the unit's label.
        const int xLeft = std::min(x - nWidth / 2, kX0 + 392 - nWidth);
        if (xLeft < nLabelEnd + 8)
            return;
        pDC->TextOut(xLeft, kY0 + 250, sz);
        nLabelEnd = xLeft + nWidth;
    };
    for (int nDecade = 0; nDecade <= 3; nDecade++) {
        const double decade = m_logLow * std::pow(10.0, nDecade);
        for (int m = 1; m <= 9; m++) {
            const double f = decade * m;
            const double units = 360.0 * std::log10(f / m_logLow) / m_decades;
            if (units > 360.0)
                break;
            const int x = Plus(kX0, ToCoord(units));
            pDC->SelectObject(m == 1 ? &line : &grid);
            pDC->MoveTo(x, kY0);
            pDC->LineTo(x, kY0 + 240);
            if (m == 1 && units < 340.0)
                label(f, x);
        }
    }
    label(m_freqRange, kX0 + 360);
    pDC->SelectObject(pOldPen);
}
