// CRecentFileList: the most recently opened or saved files, newest first,
// kept in the application's profile between runs.
#ifndef KELPA_FRAMEWORK_APP_RECENTFILELIST_H
#define KELPA_FRAMEWORK_APP_RECENTFILELIST_H

#include <vector>

#include "framework/core/String.h"
#include "framework/core/Types.h"

namespace afx {
class ProfileText;
}

class CRecentFileList {
public:
    // nStart is the command id of the first entry (ID_FILE_MRU_FILE1); the
    // entries live in profile section lpszSection under the names that
    // lpszEntryFormat makes of 1, 2, ... ("File%d").
    CRecentFileList(
        UINT nStart, LPCTSTR lpszSection, LPCTSTR lpszEntryFormat, int nSize);
    virtual ~CRecentFileList();

    // The number of places; empty places hold empty names.
    int GetSize() const { return static_cast<int>(m_arrNames.size()); }
    const CString& operator[](int nIndex) const;

    // Puts lpszPathName first; an entry for the same file moves up and the
    // oldest entry drops off the end.
    virtual void Add(LPCTSTR lpszPathName);
    virtual void Remove(int nIndex);

    virtual void ReadList();
    // Saves the additions and removals made since the list was last read
    // or saved, on the list as the profile holds it now: another copy of
    // the program may have saved names of its own meanwhile, and they are
    // kept. Newest first, no name twice, at most GetSize() names; the list
    // then holds what was saved. One write of the profile, and none when
    // nothing changed. FALSE when it could not be saved; the changes are
    // then kept for the next save.
    virtual BOOL WriteList();

    // WriteList's work on a profile that is being saved with other changes:
    // puts the list's changes into profile. ChangesSaved once it was saved.
    void MergeInto(afx::ProfileText& profile);
    void ChangesSaved() { m_changes.clear(); }

    UINT m_nStart;

protected:
    CString EntryName(int nIndex) const;

    CString m_strSectionName;
    CString m_strEntryFormat;
    std::vector<CString> m_arrNames;

private:
    struct Change {
        bool bAdded;  // or removed
        CString strName;
    };
    std::vector<Change> m_changes;
};

#endif
