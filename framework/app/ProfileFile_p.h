// Private to the framework: the per-user profile, an INI file in the user's
// configuration folder.
//
// The file is read and written whole, by the framework itself: reading
// opens nothing but a regular file, so that a pipe or device in its place
// cannot hold the program; each change is made on what the file holds at
// that moment, under an advisory lock of its folder that every copy of the
// program takes, and reaches the file in one write through the framework's
// write path, or not at all.
#ifndef KELPA_FRAMEWORK_APP_PROFILEFILE_P_H
#define KELPA_FRAMEWORK_APP_PROFILEFILE_P_H

#include <QString>
#include <QVariant>
#include <functional>
#include <string>

#include "framework/app/ProfileText_p.h"
#include "framework/core/String.h"

namespace afx {

class ProfileFile {
public:
    // The file QSettings would use for this organisation and application in
    // the user's configuration folder; an empty application names the file
    // after the organisation alone.
    ProfileFile(const QString& strOrganization, const QString& strApplication);
    ProfileFile(const ProfileFile&) = delete;
    ProfileFile& operator=(const ProfileFile&) = delete;

    // The profile as the file holds it now; empty when there is no file, or
    // none that can be read (which is said once on standard error).
    const ProfileText& Text();

    // Makes change on what the file holds now and writes the result in one
    // piece, where it differs, all under the lock of the file's folder.
    // False when it could not be saved, which is said in one line on
    // standard error: the file keeps its bytes. change may be made more
    // than once, on what it is given each time.
    bool Update(const std::function<void(ProfileText&)>& change);

    const std::string& Path() const { return m_strPath; }

private:
    enum class Read { Done, Missing, Failed };
    // Reads the file into m_text; Failed leaves it empty and m_strWhy
    // saying why.
    Read ReadFile();
    // One line on standard error: nIDPrompt with the file's name and why.
    void Tell(UINT nIDPrompt, const CString& strWhy) const;

    std::string m_strPath;  // bytes for the system
    ProfileText m_text;
    std::string m_strFileBytes;  // as last read or written
    CString m_strWhy;
    bool m_bToldUnreadable = false;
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
