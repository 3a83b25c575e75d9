// GraphOptions.cpp : implementation of the CGraphOptions class
#include "view/GraphOptions.h"

#include <algorithm>

BOOL CGraphOptions::CanKeep(int nTaps) const
{
    return static_cast<int>(m_kept.size()) < kMaxKept
        && std::find(m_kept.begin(), m_kept.end(), nTaps) == m_kept.end();
}

BOOL CGraphOptions::Keep(int nTaps)
{
    if (!CanKeep(nTaps))
        return FALSE;
    m_kept.push_back(nTaps);
    return TRUE;
}
