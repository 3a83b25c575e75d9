#include "framework/app/RecentFileList.h"

#include "framework/app/WinApp.h"
#include "framework/core/Diagnostics.h"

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
    // The slot that the new name frees: its old place, or the last one.
    std::size_t nFrom = m_arrNames.size() - 1;
    for (std::size_t i = 0; i < m_arrNames.size(); ++i) {
        if (m_arrNames[i] == strName) {
            nFrom = i;
            break;
        }
    }
    for (std::size_t i = nFrom; i > 0; --i)
        m_arrNames[i] = m_arrNames[i - 1];
    m_arrNames[0] = strName;
}

void CRecentFileList::Remove(int nIndex)
{
    ASSERT(nIndex >= 0 && nIndex < GetSize());
    if (nIndex < 0 || nIndex >= GetSize())
        return;
    m_arrNames.erase(m_arrNames.begin() + nIndex);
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
    for (int i = 0; i < GetSize(); ++i) {
        m_arrNames[static_cast<std::size_t>(i)]
            = pApp->GetProfileString(m_strSectionName, EntryName(i));
    }
}

void CRecentFileList::WriteList()
{
    CWinApp* pApp = AfxGetApp();
    ASSERT(pApp != nullptr);
    if (pApp == nullptr)
        return;
    // Rewrite the section as a whole, so that no entry of a longer list
    // survives from an earlier run.
    pApp->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int i = 0; i < GetSize(); ++i) {
        const CString& strName = m_arrNames[static_cast<std::size_t>(i)];
        if (!strName.IsEmpty())
            pApp->WriteProfileString(m_strSectionName, EntryName(i), strName);
    }
}
