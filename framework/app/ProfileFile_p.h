// Private to the framework: the per-user profile, an INI file.
//
// QSettings keeps the file's format, but it never writes the file itself:
// its own save does not report a final flush that fails, so a full disk
// could leave the profile cut short. Reading is left to it; the first change
// moves it onto a scratch copy in a private temporary folder, and from then
// on every change reaches the real file whole, through the framework's write
// path, or not at all.
#ifndef KELPA_FRAMEWORK_APP_PROFILEFILE_P_H
#define KELPA_FRAMEWORK_APP_PROFILEFILE_P_H

#include <QSettings>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace afx {

class ProfileFile {
public:
    // The file QSettings places for this organisation and application in
    // the user's configuration folder; an empty application names the file
    // after the organisation alone.
    ProfileFile(const QString& strOrganization, const QString& strApplication);
    ~ProfileFile();
    ProfileFile(const ProfileFile&) = delete;
    ProfileFile& operator=(const ProfileFile&) = delete;

    // The profile as the file now holds it, also when another process has
    // changed the file since.
    const QSettings& Settings();
    // Makes change on the profile and saves it. False when it could not be
    // saved: the file keeps its bytes, and the profile reads as the file
    // does.
    bool Update(const std::function<void(QSettings&)>& change);

private:
    // Reads the file anew where it has changed since. False when the file
    // could not be read: what it holds is not known, so it is not written
    // over. A missing file reads as an empty profile.
    bool Refresh();
    // QSettings over bytes (none: no file): the file itself until the first
    // change, a scratch copy from then on. False when no copy can be made;
    // then the profile reads from the file.
    bool Load(const std::optional<std::string>& bytes);

    QString m_strQtPath;    // the real file's path, as QSettings names it
    std::string m_strPath;  // the same, as bytes for the system
    std::unique_ptr<QTemporaryDir> m_pScratchDir;  // once there is a change
    QString m_strScratchPath;
    int m_nScratch = 0;
    std::unique_ptr<QSettings> m_pSettings;
    // What the real file held when it was last read or saved; none for a
    // file that does not exist.
    std::optional<std::string> m_fileBytes;
    // Whether m_pSettings holds what m_fileBytes says.
    bool m_bInStep = false;
};

}  // namespace afx

#endif
