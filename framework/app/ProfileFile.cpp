#include "framework/app/ProfileFile_p.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <string_view>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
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
// writes a small file. One that holds it longer is waited for only
// briefly while the window is in use, so that it never stalls; the last
// save of a run waits longer, since there is no later one.
constexpr auto kBriefLockWait = std::chrono::milliseconds(200);
constexpr auto kLongLockWait = std::chrono::seconds(5);
constexpr auto kLockPoll = std::chrono::milliseconds(10);

std::string FolderOf(const std::string& strPath)
{
    const std::size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos)
        return ".";
    return nSlash == 0 ? "/" : strPath.substr(0, nSlash);
}

// Who holds an flock on the file behind nFd, from the kernel's list of
// locks: "ﾌﾟﾛｾｽ 1234、/usr/bin/kelpa", or empty where it cannot be told
// (another process namespace, no /proc).
CString LockHolder(int nFd)
{
    struct stat st { };
    if (fstat(nFd, &st) != 0)
        return CString();
    char szFile[64];
    std::snprintf(szFile, sizeof szFile, "%02x:%02x:%llu", major(st.st_dev),
        minor(st.st_dev), static_cast<unsigned long long>(st.st_ino));
    std::ifstream locks("/proc/locks");
    std::string strLine;
    while (std::getline(locks, strLine)) {
        // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a waiter's
        // line has "->" after the number.
        std::istringstream fields(strLine);
        std::string strNumber, strKind, strMode, strAccess, strFile;
        long nPid = 0;
        if (!(fields >> strNumber >> strKind >> strMode >> strAccess >> nPid
                >> strFile)
            || strKind != "FLOCK" || strFile != szFile || nPid <= 0)
            continue;
        const std::string strPid = std::to_string(nPid);
        char szProgram[4096];
        const ssize_t nLength = readlink(("/proc/" + strPid + "/exe").c_str(),
            szProgram, sizeof szProgram - 1);
        CString strHolder;
        if (nLength > 0) {
            const std::string strProgram = ShownName(
                std::string(szProgram, static_cast<std::size_t>(nLength)));
            AfxFormatString2(strHolder, AFX_IDS_PROFILE_LOCK_HOLDER,
                strPid.c_str(), strProgram.c_str());
        } else {
            AfxFormatString1(
                strHolder, AFX_IDS_PROFILE_LOCK_PROCESS, strPid.c_str());
        }
        return strHolder;
    }
    return CString();
}

// The profile's folder, locked for as long as this lives: every copy of
// the program reads, changes and writes the file under it, so that none
// writes over what another saved meanwhile. Closing the descriptor lets
// the lock go, also when the process is killed.
class FolderLock {
public:
    FolderLock(const std::string& strFolder, std::chrono::milliseconds wait)
        : m_strFolder(strFolder)
        , m_nFd(open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (m_nFd < 0) {
            m_nErrno = errno;
            return;
        }
        const auto deadline = std::chrono::steady_clock::now() + wait;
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

    // The system's error number when the folder could not be opened, and
    // EWOULDBLOCK when another held the lock longer than was waited; 0
    // otherwise.
    int Error() const { return m_nErrno; }

    // Why the lock was not had, naming the folder and its holder.
    CString WhyHeld() const
    {
        const std::string strFolder = ShownName(m_strFolder);
        const CString strHolder = LockHolder(m_nFd);
        CString strWhy;
        if (strHolder.IsEmpty())
            AfxFormatString1(
                strWhy, AFX_IDS_PROFILE_LOCKED_UNKNOWN, strFolder.c_str());
        else
            AfxFormatString2(
                strWhy, AFX_IDS_PROFILE_LOCKED, strFolder.c_str(), strHolder);
        return strWhy;
    }

private:
    std::string m_strFolder;
    int m_nFd;
    int m_nErrno = 0;
};

enum class FileState { Regular, Missing, NotRegular, TooLarge, Failed };

// The whole file, where it is a regular file (RegularFile_p.h) of at most
// nMaxSize bytes; a larger one is not read on.
FileState ReadRegularFile(const std::string& strPath, std::size_t nMaxSize,
    std::string* pBytes, int* pnErrno)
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
    struct stat st { };
    if (fstat(nFd, &st) == 0 && static_cast<std::size_t>(st.st_size) > nMaxSize)
        state = FileState::TooLarge;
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
            if (bytes.size() > nMaxSize)
                state = FileState::TooLarge;  // it grew since
        }
    }
    close(nFd);
    if (state == FileState::Regular)
        *pBytes = std::move(bytes);
    return state;
}

// Whether bytes can be a profile: QSettings and the framework write text,
// UTF-8 with no control character but blanks and line breaks, and escape
// everything else.
bool IsText(const std::string& bytes)
{
    for (const char ch : bytes) {
        const auto uch = static_cast<unsigned char>(ch);
        if (uch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r' && ch != '\f'
            && ch != '\v')
            return false;
    }
    return CString::IsUtf8(bytes);
}

// Renames strFrom to strTo unless strTo exists, where the file system
// can tell; -1 with errno otherwise (EEXIST when it exists).
int RenameWithoutReplacing(const std::string& strFrom, const std::string& strTo)
{
    if (renameat2(AT_FDCWD, strFrom.c_str(), AT_FDCWD, strTo.c_str(),
            RENAME_NOREPLACE)
        == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return -1;
    // A file system without the flag: a second link fails where the name
    // is taken, and the first goes once the second is there.
    if (link(strFrom.c_str(), strTo.c_str()) != 0)
        return -1;
    return unlink(strFrom.c_str());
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
    switch (ReadRegularFile(m_strPath, kMaxSize, &bytes, &nErrno)) {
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
    case FileState::TooLarge:
        m_strWhy = Reason(AFX_IDS_PROFILE_TOO_LARGE);
        m_text = ProfileText();
        return Read::NoProfile;
    case FileState::Failed:
        m_strWhy = Reason(
            nErrno == EACCES ? AFX_IDS_NO_READ_PERMISSION : AFX_IDS_CANNOT_READ,
            nErrno);
        m_text = ProfileText();
        return Read::Failed;
    }
    if (!IsText(bytes)) {
        m_strWhy = Reason(AFX_IDS_PROFILE_NOT_TEXT);
        m_text = ProfileText();
        return Read::NoProfile;
    }
    if (bytes != m_strFileBytes || m_text.IsEmpty()) {
        m_text = ProfileText::Parse(
            QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        m_strFileBytes = std::move(bytes);
    }
    return Read::Done;
}

ProfileFile::Read ProfileFile::SetAside()
{
    // "Kelpa.ini.bad", or the first of "Kelpa.ini.bad.2" on that is free:
    // an earlier one is never written over.
    for (int i = 1; i <= 100; ++i) {
        std::string strAside = m_strPath + ".bad";
        if (i > 1)
            strAside += "." + std::to_string(i);
        if (RenameWithoutReplacing(m_strPath, strAside) == 0) {
            CString strText;
            const std::string strShown = ShownName(m_strPath);
            const std::string strAsideShown = ShownName(strAside);
            LPCTSTR args[]
                = {strShown.c_str(), strAsideShown.c_str(), m_strWhy};
            AfxFormatStrings(
                strText, AFX_IDS_PROFILE_SET_ASIDE, args, int(std::size(args)));
            WriteErrorLine(strText);
            if (m_onTrouble)
                m_onTrouble(strText);
            m_bToldUnreadable = true;
            m_text = ProfileText();
            m_strFileBytes.clear();
            return Read::Missing;
        }
        if (errno != EEXIST) {
            m_strWhy
                += CString("\n") + Reason(AFX_IDS_PROFILE_NOT_SET_ASIDE, errno);
            return Read::Failed;
        }
    }
    m_strWhy += CString("\n") + Reason(AFX_IDS_PROFILE_NOT_SET_ASIDE, EEXIST);
    return Read::Failed;
}

void ProfileFile::Tell(UINT nIDPrompt, const CString& strWhy) const
{
    CString strText;
    AfxFormatString2(strText, nIDPrompt, ShownName(m_strPath).c_str(), strWhy);
    WriteErrorLine(strText);
    if (m_onTrouble && nIDPrompt != AFX_IDS_PROFILE_SAVED_LATER)
        m_onTrouble(strText);
}

const ProfileText& ProfileFile::Text()
{
    Read read = ReadFile();
    if (read == Read::NoProfile) {
        // Looked at again under the lock, since another copy may be
        // replacing it this moment.
        const FolderLock lock(FolderOf(m_strPath), kBriefLockWait);
        read = lock.Error() != 0 ? Read::Failed : ReadFile();
        if (read == Read::NoProfile)
            read = SetAside();
    }
    if (read == Read::Failed && !m_bToldUnreadable) {
        m_bToldUnreadable = true;
        Tell(AFX_IDS_PROFILE_NOT_READ, m_strWhy);
    }
    if (m_pending.empty())
        return m_text;
    m_shown = m_text;
    for (const auto& pending : m_pending)
        pending(m_shown);
    return m_shown;
}

bool ProfileFile::Update(
    const std::function<void(ProfileText&)>& change, WhileLocked whileLocked)
{
    UINT nIDPrompt = AFX_IDS_PROFILE_NOT_SAVED;
    CString strWhy;
    if (Save(change, whileLocked, &nIDPrompt, &strWhy)) {
        m_pending.clear();
        return true;
    }
    if (nIDPrompt == AFX_IDS_PROFILE_SAVED_LATER
        && whileLocked == WhileLocked::KeepChange)
        m_pending.push_back(change);
    Tell(nIDPrompt, strWhy);
    return false;
}

bool ProfileFile::Save(const std::function<void(ProfileText&)>& change,
    WhileLocked whileLocked, UINT* pnIDPrompt, CString* pstrWhy)
{
    auto changed = [&](ProfileText text) {
        for (const auto& pending : m_pending)
            pending(text);
        change(text);
        return text;
    };
    auto fail = [&](const CString& strWhy) {
        *pstrWhy = strWhy;
        return false;
    };

    // QSettings made the folders of a new profile, once there was something
    // to keep; so does this.
    const std::string strFolder = FolderOf(m_strPath);
    if (access(strFolder.c_str(), F_OK) != 0 && errno == ENOENT) {
        if (changed(ProfileText()).IsEmpty())
            return true;
        QDir().mkpath(QFile::decodeName(strFolder.c_str()));
    }
    const FolderLock lock(strFolder,
        whileLocked == WhileLocked::WaitLonger ? kLongLockWait
                                               : kBriefLockWait);
    if (lock.Error() == ENOENT || lock.Error() == ENOTDIR)
        return fail(Reason(AFX_IDS_SAVE_FOLDER_NOT_FOUND, lock.Error()));
    if (lock.Error() == EWOULDBLOCK) {
        if (whileLocked != WhileLocked::WaitLonger)
            *pnIDPrompt = AFX_IDS_PROFILE_SAVED_LATER;
        return fail(lock.WhyHeld());
    }
    if (lock.Error() != 0)
        return fail(Reason(AFX_IDS_CANNOT_SAVE, lock.Error()));

    // What the file holds is not known, so it is not written over; a file
    // that is no profile is kept under another name.
    Read read = ReadFile();
    if (read == Read::NoProfile)
        read = SetAside();
    if (read == Read::Failed)
        return fail(m_strWhy);
    const QByteArray text = changed(m_text).Text();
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
