// GraphFollowers.cpp : implementation of the CGraphFollowers class
#include "view/GraphFollowers.h"

#include <algorithm>

#include "res/resource.h"
#include "view/KelpaView.h"

IMPLEMENT_DYNAMIC(CGraphFollowers, CMessageHook)

BEGIN_MESSAGE_MAP(CGraphFollowers, CMessageHook)
ON_COMMAND_EX(ID_TAPN, &CGraphFollowers::OnSettingsCommand)
ON_COMMAND_EX(ID_SCALE, &CGraphFollowers::OnSettingsCommand)
ON_COMMAND_EX(ID_FS, &CGraphFollowers::OnSettingsCommand)
END_MESSAGE_MAP()

CGraphFollowers::CGraphFollowers(CKelpaView* pView)
    : m_pView(pView)
    , m_told(CKelpaGraph(*pView).GetSettings())
{
}

CGraphFollowers::~CGraphFollowers()
{
    // The window goes: nobody may follow its view any longer.
    const std::vector<CGraphFollower*> followers = std::move(m_followers);
    for (CGraphFollower* pFollower : followers)
        pFollower->OnGraphClosing(CKelpaGraph(*m_pView));
}

void CGraphFollowers::Add(CGraphFollower* pFollower)
{
    if (std::find(m_followers.begin(), m_followers.end(), pFollower)
        == m_followers.end())
        m_followers.push_back(pFollower);
}

void CGraphFollowers::Remove(CGraphFollower* pFollower)
{
    std::erase(m_followers, pFollower);
}

void CGraphFollowers::NotifyIfChanged()
{
    const CKelpaGraph graph(*m_pView);
    if (graph.GetSettings() == m_told)
        return;
    m_told = graph.GetSettings();
    // A follower may add or remove followers as it is told.
    const std::vector<CGraphFollower*> followers = m_followers;
    for (CGraphFollower* pFollower : followers) {
        if (std::find(m_followers.begin(), m_followers.end(), pFollower)
            != m_followers.end())
            pFollower->OnGraphChanged(graph);
    }
}

BOOL CGraphFollowers::OnSettingsCommand(UINT nID)
{
    // Asked again from inside: the view's own handler is to take it.
    if (m_bInCommand)
        return FALSE;
    m_bInCommand = TRUE;
    // The settings commands open a dialog and change the view's fields;
    // they leave the window and its hooks in place.
    const BOOL bHandled = m_pView->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr);
    m_bInCommand = FALSE;
    NotifyIfChanged();
    return bHandled;
}
