// Private to the framework: the per-user profile, an INI file in the user's
// configuration folder.
//
// The file is read and written whole, by the framework itself: reading
// opens nothing but a regular file, so that a pipe or device in its place
// cannot hold the program; each change is made on what the file holds at
// that moment, under an advisory lock of its folder that every copy of the
// program takes, and reaches the file in one write through the framework's
// write path, or not at all. A file that is no profile (bytes that are not
// text, or more than a profile ever holds) is renamed aside, never over
// another, and the profile starts afresh.
#ifndef KELPA_FRAMEWORK_APP_PROFILEFILE_P_H
#define KELPA_FRAMEWORK_APP_PROFILEFILE_P_H

#include <QString>
#include <QVariant>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "framework/app/ProfileText_p.h"
#include "framework/core/String.h"

namespace afx {

class ProfileFile {
public:
    // The most a profile file may hold: the framework's entries take a few
    // hundred bytes, and a larger file is no profile of this program.
    static constexpr std::size_t kMaxSize = 1024 * 1024;

    // The file QSettings would use for this organisation and application in
    // the user's configuration folder; an empty application names the file
    // after the organisation alone.
    ProfileFile(const QString& strOrganization, const QString& strApplication);
    ProfileFile(const ProfileFile&) = delete;
    ProfileFile& operator=(const ProfileFile&) = delete;

    // Called with the whole text of each failure told on standard error,
    // once the folder's lock is let go, so that a window can tell its user.
    void SetTroubleHandler(std::function<void(const CString&)> handler)
    {
        m_onTrouble = std::move(handler);
    }

    // The profile as the file holds it now, with the changes kept for the
    // next save; empty when there is no file, or none that can be read
    // (which is said once). A file that is no profile is set aside first.
    const ProfileText& Text();

    // What a save does while another copy of the program holds the lock:
    // wait briefly, then keep the change and make it at the next save;
    // wait briefly, the caller keeping the change itself; or wait longer,
    // as the last save of a run does.
    enum class WhileLocked { KeepChange, CallerKeepsChange, WaitLonger };

    // Makes change on what the file holds now and writes the result in one
    // piece, where it differs, all under the lock of the file's folder.
    // False when it could not be saved, which is said in one line on
    // standard error: the file keeps its bytes. change may be made more
    // than once, on what it is given each time.
    bool Update(const std::function<void(ProfileText&)>& change,
        WhileLocked whileLocked = WhileLocked::KeepChange);

    const std::string& Path() const { return m_strPath; }

private:
    enum class Read { Done, Missing, Failed, NoProfile };
    // Reads the file into m_text; Failed and NoProfile leave it empty and
    // m_strWhy saying why.
    Read ReadFile();
    // Renames a file that is no profile aside, under the folder's lock:
    // Missing once it is, Failed when it could not be.
    Read SetAside();
    // The save itself; the lock is let go when it returns. *pnIDPrompt and
    // *pstrWhy say what to tell when it fails.
    bool Save(const std::function<void(ProfileText&)>& change,
        WhileLocked whileLocked, UINT* pnIDPrompt, CString* pstrWhy);
    // One line on standard error: nIDPrompt with the file's name and why;
    // and the trouble handler told, but of a save that is only put off.
    void Tell(UINT nIDPrompt, const CString& strWhy) const;

    std::string m_strPath;  // bytes for the system
    ProfileText m_text;
    ProfileText m_shown;         // m_text with m_pending made
    std::string m_strFileBytes;  // as last read or written
    CString m_strWhy;
    bool m_bToldUnreadable = false;
    std::vector<std::function<void(ProfileText&)>> m_pending;
    std::function<void(const CString&)> m_onTrouble;
};

// "section/entry", the key of an entry of the class library's profile.
QString ProfileKey(LPCTSTR lpszSection, LPCTSTR lpszEntry);
// How a CString is kept: text as text, so that profiles stay readable as
// earlier runs wrote them, and anything that is not UTF-8 (a Shift_JIS file
// name) as bytes, so that it reads back unchanged.
QVariant ProfileValue(LPCTSTR lpszValue);
CString ProfileString(const QVariant& value);

}  // namespace afx

#endif
