// KelpaGraph.cpp : implementation of the CKelpaGraph class
#include "view/KelpaGraph.h"

#include "analysis/MovingAverageFilter.h"
#include "framework/core/Diagnostics.h"
#include "view/GraphCoordinates.h"
#include "view/GraphFollowers.h"
#include "view/KelpaView.h"

// Reads and changes a view's settings and tables through the reference a CKelpaGraph holds,
// keeping no copy, so two handles on one view see the same state. The setters write the view's
// fields first and notify afterwards, so a follower that reads the settings back finds the new
// ones. The follower list is a message hook attached to the view, looked up again at each use.
void CGraphFollower::OnGraphClosing(CKelpaGraph) { }

BOOL CKelpaGraph::IsReady() const
{
    return m_view.m_bReady;
}

int CKelpaGraph::GetTapCount() const
{
    return m_view.m_tapN;
}

double CKelpaGraph::GetFs() const
{
    return m_view.m_fs;
}

double CKelpaGraph::GetAmpRange() const
{
    return m_view.m_ampRange;
}

double CKelpaGraph::GetFreqRange() const
{
    return m_view.m_freqRange;
}

double CKelpaGraph::GetPi() const
{
    return m_view.m_pi;
}

CKelpaGraph::Settings CKelpaGraph::GetSettings() const
{
    return {m_view.m_bReady, m_view.m_tapN, m_view.m_fs, m_view.m_ampRange,
        m_view.m_freqRange};
}

double CKelpaGraph::GetPointSpacing() const
{
    return graph::PointSpacing(m_view.m_fs, m_view.m_freqRange);
}

double CKelpaGraph::GetGainScale() const
{
    return graph::GainScale(m_view.m_ampRange);
}

const double* CKelpaGraph::GetCoefficients() const
{
    return m_view.m_h;
}

const double* CKelpaGraph::GetGain() const
{
    return m_view.m_gain;
}

const double* CKelpaGraph::GetPhase() const
{
    return m_view.m_phase;
}

MovingAverageFilter CKelpaGraph::GetFilter() const
{
    return {m_view.m_tapN, m_view.m_pi, m_view.m_h};
}

void CKelpaGraph::ConfirmTapCount(int nTaps)
{
    ASSERT(nTaps >= 1 && nTaps <= kMaxTaps);
    m_view.m_tapN = nTaps;
    m_view.m_bReady = 1;
    NotifyFollowers();
}

void CKelpaGraph::SetFs(double fs)
{
    m_view.m_fs = fs;
    // Overwrites a range set earlier through SetScale: an fs of 48000 leaves 24000 here. To keep
    // another range, call SetScale after SetFs.
    m_view.m_freqRange = m_view.m_fs / 2.0;
    NotifyFollowers();
}

void CKelpaGraph::SetScale(double ampRange, double freqRange)
{
    m_view.m_ampRange = ampRange;
    m_view.m_freqRange = freqRange;
    NotifyFollowers();
}

void CKelpaGraph::ComputeTables()
{
    // The coefficients come first, because ComputeResponse reads m_h to fill the gain and phase.
    m_view.MakeCoefficients(m_view.m_h);
    m_view.ComputeResponse(m_view.m_gain, m_view.m_phase);
}

void CKelpaGraph::DrawGraph(CDC* pDC, const double* phase) const
{
    m_view.DrawGraph(
        pDC, graph::kGraphX0, graph::kGraphY0, m_view.m_gain, phase);
}

BOOL CKelpaGraph::AddFollower(CGraphFollower* pFollower) const
{
    auto* pFollowers = static_cast<CGraphFollowers*>(
        m_view.GetMessageHook(RUNTIME_CLASS(CGraphFollowers)));
    // Without a hook there is no list to join, and the caller must not count on being told of
    // changes.
    if (pFollowers == nullptr)
        return FALSE;
    pFollowers->Add(pFollower);
    return TRUE;
}

void CKelpaGraph::RemoveFollower(CGraphFollower* pFollower) const
{
    auto* pFollowers = static_cast<CGraphFollowers*>(
        m_view.GetMessageHook(RUNTIME_CLASS(CGraphFollowers)));
    if (pFollowers != nullptr)
        pFollowers->Remove(pFollower);
}

void CKelpaGraph::NotifyFollowers() const
{
    auto* pFollowers = static_cast<CGraphFollowers*>(
        m_view.GetMessageHook(RUNTIME_CLASS(CGraphFollowers)));
    // With no hook there is nobody to tell; the settings stay changed all the same.
    if (pFollowers != nullptr)
        pFollowers->NotifyIfChanged();
}
