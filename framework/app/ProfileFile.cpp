#include "framework/app/ProfileFile_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include "files/FileWriter.h"
#include "files/ShownName.h"
#include "framework/app/RegularFile_p.h"
#include "framework/core/QtString_p.h"
#include "framework/res/FrameworkRes.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/ErrorLine_p.h"
#include "framework/windows/WriteFailure_p.h"

namespace afx {

namespace {

// Another copy of the program holds the lock only while it reads and
// writes a small file; one that holds it longer is not waited for.
constexpr auto kLockWait = std::chrono::seconds(5);
constexpr auto kLockPoll = std::chrono::milliseconds(10);

std::string FolderOf(const std::string& strPath)
{
    const std::size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos)
        return ".";
    return nSlash == 0 ? "/" : strPath.substr(0, nSlash);
}

// The profile's folder, locked for as long as this lives: every copy of
// the program reads, changes and writes the file under it, so that none
// writes over what another saved meanwhile. Closing the descriptor lets
// the lock go, also when the process is killed.
class FolderLock {
public:
    explicit FolderLock(const std::string& strFolder)
        : m_nFd(open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_nFd < 0) {
            m_nErrno = errno;
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + kLockWait;
        while (flock(m_nFd, LOCK_EX | LOCK_NB) != 0) {
            if (errno == EINTR)
                continue;
            // A file system without locks still lets the profile be
            // saved, as it was before there was a lock.
            if (errno != EWOULDBLOCK)
                return;
            if (std::chrono::steady_clock::now() >= deadline) {
                m_nErrno = EWOULDBLOCK;
                return;
            }
            std::this_thread::sleep_for(kLockPoll);
        }
    }
    ~FolderLock()
    {
        if (m_nFd >= 0)
            close(m_nFd);
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // The system's error number when the folder could not be opened or the
    // lock was held too long by another; 0 otherwise.
    int Error() const { return m_nErrno; }

private:
    int m_nFd;
    int m_nErrno = 0;
};

enum class FileState { Regular, Missing, NotRegular, Failed };

// The whole file, where it is a regular file (RegularFile_p.h).
FileState ReadRegularFile(
    const std::string& strPath, std::string* pBytes, int* pnErrno)
{
    mode_t nMode = 0;
    const int nFd = OpenRegularFile(strPath, pnErrno, &nMode);
    if (nFd < 0) {
        if (*pnErrno == 0)
            return FileState::NotRegular;
        return *pnErrno == ENOENT || *pnErrno == ENOTDIR ? FileState::Missing
                                                         : FileState::Failed;
    }
    FileState state = FileState::Regular;
    std::string bytes;
    char buffer[4096];
    while (state == FileState::Regular) {
        const ssize_t n = read(nFd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            *pnErrno = errno;
            state = FileState::Failed;
        } else if (n == 0) {
            break;
        } else {
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
    }
    close(nFd);
    if (state == FileState::Regular)
        *pBytes = std::move(bytes);
    return state;
}

// Where QSettings keeps an organisation's or an application's INI file.
std::string ProfilePath(
    const QString& strOrganization, const QString& strApplication)
{
    QString strFile = QStandardPaths::writableLocation(
                          QStandardPaths::GenericConfigLocation)
        + u'/' + strOrganization;
    if (!strApplication.isEmpty())
        strFile += u'/' + strApplication;
    strFile += u".ini";
    return QFile::encodeName(QFileInfo(strFile).absoluteFilePath())
        .toStdString();
}

}  // namespace

QString ProfileKey(LPCTSTR lpszSection, LPCTSTR lpszEntry)
{
    return ToQString(lpszSection) + u'/' + ToQString(lpszEntry);
}

QVariant ProfileValue(LPCTSTR lpszValue)
{
    const std::string_view bytes(lpszValue != nullptr ? lpszValue : "");
    if (CString::IsUtf8(bytes))
        return QString::fromUtf8(
            bytes.data(), static_cast<qsizetype>(bytes.size()));
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

CString ProfileString(const QVariant& value)
{
    if (value.typeId() == QMetaType::QByteArray) {
        const QByteArray bytes = value.toByteArray();
        return CString(std::string_view(
            bytes.constData(), static_cast<std::size_t>(bytes.size())));
    }
    return FromQString(value.toString());
}

ProfileFile::ProfileFile(
    const QString& strOrganization, const QString& strApplication)
    : m_strPath(ProfilePath(strOrganization, strApplication))
{
}

ProfileFile::Read ProfileFile::ReadFile()
{
    std::string bytes;
    int nErrno = 0;
    switch (ReadRegularFile(m_strPath, &bytes, &nErrno)) {
    case FileState::Regular:
        break;
    case FileState::Missing:
        m_text = ProfileText();
        m_strFileBytes.clear();
        return Read::Missing;
    case FileState::NotRegular:
        m_strWhy = Reason(AFX_IDS_NOT_A_REGULAR_FILE);
        m_text = ProfileText();
        return Read::Failed;
    case FileState::Failed:
        m_strWhy = Reason(
            nErrno == EACCES ? AFX_IDS_NO_READ_PERMISSION : AFX_IDS_CANNOT_READ,
            nErrno);
        m_text = ProfileText();
        return Read::Failed;
    }
    if (bytes != m_strFileBytes || m_text.IsEmpty()) {
        m_text = ProfileText::Parse(
            QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        m_strFileBytes = std::move(bytes);
    }
    return Read::Done;
}

void ProfileFile::Tell(UINT nIDPrompt, const CString& strWhy) const
{
    CString strText;
    AfxFormatString2(strText, nIDPrompt, ShownName(m_strPath).c_str(), strWhy);
    WriteErrorLine(strText);
}

const ProfileText& ProfileFile::Text()
{
    if (ReadFile() == Read::Failed && !m_bToldUnreadable) {
        m_bToldUnreadable = true;
        Tell(AFX_IDS_PROFILE_NOT_READ, m_strWhy);
    }
    return m_text;
}

bool ProfileFile::Update(const std::function<void(ProfileText&)>& change)
{
    auto fail = [this](const CString& strWhy) {
        Tell(AFX_IDS_PROFILE_NOT_SAVED, strWhy);
        return false;
    };

    // QSettings made the folders of a new profile, once there was something
    // to keep; so does this.
    const std::string strFolder = FolderOf(m_strPath);
    if (access(strFolder.c_str(), F_OK) != 0 && errno == ENOENT) {
        ProfileText fresh;
        change(fresh);
        if (fresh.IsEmpty())
            return true;
        QDir().mkpath(QFile::decodeName(strFolder.c_str()));
    }
    const FolderLock lock(strFolder);
    if (lock.Error() == ENOENT || lock.Error() == ENOTDIR)
        return fail(Reason(AFX_IDS_SAVE_FOLDER_NOT_FOUND, lock.Error()));
    if (lock.Error() != 0)
        return fail(Reason(AFX_IDS_CANNOT_SAVE, lock.Error()));

    // What the file holds is not known, so it is not written over.
    const Read read = ReadFile();
    if (read == Read::Failed)
        return fail(m_strWhy);
    ProfileText changed = m_text;
    change(changed);
    const QByteArray text = changed.Text();
    const std::string bytes(
        text.constData(), static_cast<std::size_t>(text.size()));
    // Nothing to keep makes no file; the same bytes need no write.
    if ((read == Read::Missing && bytes.empty()) || bytes == m_strFileBytes)
        return true;
    const FileWriteError error = WriteWholeFile(m_strPath, bytes);
    if (error.Failed())
        return fail(WhyNotSaved(error));
    m_strFileBytes = bytes;
    m_text = ProfileText::Parse(text);
    return true;
}

}  // namespace afx
