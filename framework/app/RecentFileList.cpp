#include "framework/app/RecentFileList.h"

#include <algorithm>

#include "framework/app/ProfileFile_p.h"
#include "framework/app/ProfileText_p.h"
#include "framework/app/WinApp.h"
#include "framework/core/Diagnostics.h"
#include "framework/core/QtString_p.h"

CRecentFileList::CRecentFileList(
    UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart)
    , m_strSectionName(lpszSection)
    , m_strEntryFormat(lpszEntryFormat)
    , m_arrNames(static_cast<std::size_t>(nSize > 0 ? nSize : 0))
{
    ASSERT(nSize > 0);
}

CRecentFileList::~CRecentFileList() = default;

const CString& CRecentFileList::operator[](int nIndex) const
{
    ASSERT(nIndex >= 0 && nIndex < GetSize());
    return m_arrNames[static_cast<std::size_t>(nIndex)];
}

void CRecentFileList::Add(LPCTSTR lpszPathName)
{
    const CString strName(lpszPathName);
    if (strName.IsEmpty() || m_arrNames.empty())
        return;
    m_changes.push_back({true, strName});
    // The slot that the new name frees: its old place, or the last one.
    std::size_t nFrom = m_arrNames.size() - 1;
    for (std::size_t i = 0; i < m_arrNames.size(); ++i) {
        if (m_arrNames[i] == strName) {
            nFrom = i;
            break;
        }
    }
    // The slots before nFrom move down by one and overwrite it. With A, B, C, adding C gives nFrom
    // = 2 and C, A, B; adding D also gives 2, so C drops out: D, A, B.
    for (std::size_t i = nFrom; i > 0; --i)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = strName;
}

void CRecentFileList::Remove(int nIndex)
{
    ASSERT(nIndex >= 0 && nIndex < GetSize());
    if (nIndex < 0 || nIndex >= GetSize())
        return;
    const auto it = m_arrNames.begin() + nIndex;
    // Logged before the erase, which invalidates the iterator. An empty slot has no name to take
    // out of the profile.
    if (!it->IsEmpty())
        m_changes.push_back({false, *it});
    m_arrNames.erase(it);
    // A new empty slot at the end keeps GetSize() constant.
    m_arrNames.emplace_back();
}

CString CRecentFileList::EntryName(int nIndex) const
{
    CString strEntry;
    strEntry.Format(m_strEntryFormat, nIndex + 1);
    return strEntry;
}

void CRecentFileList::ReadList()
{
    CWinApp* pApp = AfxGetApp();
    ASSERT(pApp != nullptr);
    if (pApp == nullptr)
        return;
    const afx::ProfileText& profile = afx::ProfileOf(*pApp).Text();
    for (int i = 0; i < GetSize(); ++i) {
        m_arrNames[static_cast<std::size_t>(i)] = afx::ProfileString(
            profile.Value(afx::ProfileKey(m_strSectionName, EntryName(i))));
    }
    m_changes.clear();
}

BOOL CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    ASSERT(pApp != nullptr);
    if (pApp == nullptr)
        return FALSE;
    // While another copy holds the lock, the changes stay here for the
    // next save.
    const bool bSaved = afx::ProfileOf(*pApp).Update(
        [this](afx::ProfileText& profile) { MergeInto(profile); },
        afx::ProfileFile::WhileLocked::CallerKeepsChange);
    if (bSaved)
        ChangesSaved();
    return bSaved;
}

void CRecentFileList::MergeInto(afx::ProfileText& profile)
{
    std::vector<CString> names;
    for (int i = 0; i < GetSize(); ++i) {
        const CString strName = afx::ProfileString(
            profile.Value(afx::ProfileKey(m_strSectionName, EntryName(i))));
        if (!strName.IsEmpty()
            && std::find(names.begin(), names.end(), strName) == names.end())
            names.push_back(strName);
    }
    // Oldest change first, so that the newest addition ends in front. A, B, C in the profile with
    // D added and then A removed becomes D, A, B, C and then D, B, C.
    for (const Change& change : m_changes) {
        names.erase(std::remove(names.begin(), names.end(), change.strName),
            names.end());
        if (change.bAdded)
            names.insert(names.begin(), change.strName);
    }
    // Cuts a long list or pads a short one with empty names, so the move below leaves the number
    // of slots unchanged.
    names.resize(m_arrNames.size());

    // The section is written as a whole, so that no entry of a longer list
    // survives from an earlier run.
    profile.Remove(afx::ToQString(m_strSectionName));
    for (std::size_t i = 0; i < names.size() && !names[i].IsEmpty(); ++i) {
        profile.SetValue(
            afx::ProfileKey(m_strSectionName, EntryName(static_cast<int>(i))),
            afx::ProfileValue(names[i]));
    }
    // The log stays as it is here: if the save fails, the next merge replays it.
    m_arrNames = std::move(names);
}
