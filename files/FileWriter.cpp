#include "files/FileWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

#include "files/FileWriteCalls_p.h"

namespace afx {

namespace {

FileWriteCalls& Calls()
{
    static FileWriteCalls calls = RealFileWriteCalls();
    return calls;
}

// The same limit as the kernel's for following links.
constexpr int kMaxLinks = 40;
constexpr int kTempAttempts = 100;

std::string FolderOf(const std::string& strPath)
{
    const std::size_t nSlash = strPath.rfind('/');
    if (nSlash == std::string::npos)
        return ".";
    if (nSlash == 0)
        return "/";
    return strPath.substr(0, nSlash);
}

std::string NameOf(const std::string& strPath)
{
    const std::size_t nSlash = strPath.rfind('/');
    return nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
}

bool ReadLink(const std::string& strPath, std::string* pTarget)
{
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t n
            = readlink(strPath.c_str(), buffer.data(), buffer.size());
        if (n < 0)
            return false;
        if (static_cast<std::size_t>(n) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(n));
            *pTarget = std::move(buffer);
            return true;
        }
        buffer.resize(buffer.size() * 2);
    }
}

// The kernel's rule for links in shared folders (fs.protected_symlinks): in
// a world-writable sticky folder a link is followed only when it belongs to
// the one who follows it or to the folder's owner, so that no user can
// send another's writes where that user chose.
FileWriteError CheckLinkMayBeFollowed(
    const struct stat& link, const std::string& strFolder)
{
    struct stat folder;
    if (stat(strFolder.c_str(), &folder) != 0)
        return {FileWriteError::Step::Inspect, errno};
    const bool bShared
        = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
    if (bShared && link.st_uid != geteuid() && link.st_uid != folder.st_uid)
        return {FileWriteError::Step::UnsafeLink, 0};
    return {};
}

// ".k" and six random letters beside the target: hidden, in the same file
// system, so that the rename is atomic, and short, so that a target whose
// name or path is near the system's limit still has a temporary file.
std::string TempName()
{
    static const char kLetters[]
        = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char random[6];
    if (getrandom(random, sizeof random, GRND_NONBLOCK)
        != static_cast<ssize_t>(sizeof random)) {
        // O_EXCL keeps a guessed name harmless; only uniqueness matters.
        static unsigned nCounter = 0;
        const unsigned nSeed = static_cast<unsigned>(getpid()) * 2654435761u
            + ++nCounter * 40503u;
        for (std::size_t i = 0; i < sizeof random; ++i)
            random[i] = static_cast<unsigned char>(nSeed >> (i * 5));
    }
    std::string strName = ".k";
    for (unsigned char c : random)
        strName += kLetters[c % (sizeof kLetters - 1)];
    return strName;
}

// The permissions a new file gets from the process's umask. Read from the
// system where it says, so that no other thread sees the mask changed.
mode_t NewFileMode()
{
    mode_t nMask = 022;
    bool bRead = false;
    if (FILE* pStatus = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (!bRead && std::fgets(line, sizeof line, pStatus) != nullptr) {
            unsigned nValue = 0;
            if (std::sscanf(line, "Umask: %o", &nValue) == 1) {
                nMask = static_cast<mode_t>(nValue);
                bRead = true;
            }
        }
        std::fclose(pStatus);
    }
    if (!bRead) {
        nMask = umask(022);
        umask(nMask);
    }
    return 0666 & ~nMask;
}

// Only a regular file is replaced; a folder or a special file in the
// target's place is refused.
FileWriteError RefusedKind(const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        return {FileWriteError::Step::Folder, 0};
    if (!S_ISREG(st.st_mode))
        return {FileWriteError::Step::NotRegularFile, 0};
    return {};
}

// The regular file at strPath, as stat saw it.
FileWriteTarget ExistingTarget(std::string strPath, const struct stat& st)
{
    return {std::move(strPath), true, static_cast<mode_t>(st.st_mode & 07777),
        st.st_uid, st.st_gid};
}

// A sync that a signal interrupted is made again.
int SyncRetried(int (*pfnSync)(int), int nFd)
{
    int nResult;
    do
        nResult = pfnSync(nFd);
    while (nResult != 0 && errno == EINTR);
    return nResult;
}

// Whether the temporary file could be made beside strTarget, so that a
// caller learns it before any work.
FileWriteError CheckFolder(const std::string& strTarget)
{
    if (access(FolderOf(strTarget).c_str(), W_OK | X_OK) != 0)
        return {FileWriteError::Step::Create, errno};
    return {};
}

}  // namespace

std::string FileWriteError::SystemReason() const
{
    return nErrno != 0 ? std::string(std::strerror(nErrno)) : std::string();
}

FileWriteError InspectWriteTarget(
    const std::string& strPath, FileWriteTarget* pTarget)
{
    using Step = FileWriteError::Step;
    if (strPath.empty())
        return {Step::Inspect, ENOENT};
    std::string strHere = strPath;
    for (int nLinks = 0;; ++nLinks) {
        struct stat st;
        if (lstat(strHere.c_str(), &st) != 0) {
            if (errno != ENOENT)
                return {Step::Inspect, errno};
            // A new file, possibly at the end of a dangling link.
            *pTarget = {strHere, false, 0, 0, 0};
            return CheckFolder(strHere);
        }
        if (S_ISLNK(st.st_mode)) {
            if (nLinks == kMaxLinks)
                return {Step::Inspect, ELOOP};
            const FileWriteError refusal
                = CheckLinkMayBeFollowed(st, FolderOf(strHere));
            if (refusal.Failed())
                return refusal;
            std::string strLink;
            if (!ReadLink(strHere, &strLink))
                return {Step::Inspect, errno};
            strHere = strLink[0] == '/' ? strLink
                                        : FolderOf(strHere) + "/" + strLink;
            continue;
        }
        if (const FileWriteError refusal = RefusedKind(st); refusal.Failed())
            return refusal;
        if (access(strHere.c_str(), W_OK) != 0)
            return {Step::ReadOnly, errno};
        *pTarget = ExistingTarget(strHere, st);
        return CheckFolder(strHere);
    }
}

FileWriter::~FileWriter()
{
    Abandon();
}

bool FileWriter::Fail(FileWriteError::Step step, int nErrno)
{
    if (!m_error.Failed())
        m_error = {step, nErrno};
    Abandon();
    return false;
}

bool FileWriter::Open(const std::string& strPath)
{
    using Step = FileWriteError::Step;
    Abandon();
    m_error = InspectWriteTarget(strPath, &m_target);
    if (m_error.Failed())
        return false;
    m_nFolderFd = open(
        FolderOf(m_target.strPath).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_nFolderFd < 0)
        return Fail(Step::Create, errno);
    m_strName = NameOf(m_target.strPath);

    // The target as the folder now holds it. Nothing is followed from here
    // on: whatever took the name's place meanwhile is looked at, not
    // through.
    struct stat st;
    if (fstatat(m_nFolderFd, m_strName.c_str(), &st, AT_SYMLINK_NOFOLLOW)
        == 0) {
        if (const FileWriteError refusal = RefusedKind(st); refusal.Failed())
            return Fail(refusal.step, 0);
        m_target = ExistingTarget(m_target.strPath, st);
    } else if (errno == ENOENT) {
        m_target.bExists = false;
    } else {
        return Fail(Step::Inspect, errno);
    }

    for (int nAttempt = 0; nAttempt < kTempAttempts; ++nAttempt) {
        const std::string strTemp = TempName();
        // This user's alone until the bytes are complete.
        m_nFd = openat(m_nFolderFd, strTemp.c_str(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_nFd >= 0) {
            m_strTempName = strTemp;
            return true;
        }
        if (errno != EEXIST)
            return Fail(Step::Create, errno);
    }
    return Fail(Step::Create, EEXIST);
}

bool FileWriter::Write(const void* pBytes, std::size_t nBytes)
{
    if (m_error.Failed())
        return false;
    if (m_nFd < 0)
        return Fail(FileWriteError::Step::Write, EBADF);
    const char* pNext = static_cast<const char*>(pBytes);
    while (nBytes > 0) {
        const ssize_t nWritten = Calls().pfnWrite(m_nFd, pNext, nBytes);
        if (nWritten < 0) {
            if (errno == EINTR)
                continue;
            return Fail(FileWriteError::Step::Write, errno);
        }
        // A regular file that takes nothing without saying why is broken.
        if (nWritten == 0)
            return Fail(FileWriteError::Step::Write, EIO);
        pNext += nWritten;
        nBytes -= static_cast<std::size_t>(nWritten);
    }
    return true;
}

bool FileWriter::Commit()
{
    using Step = FileWriteError::Step;
    if (m_error.Failed())
        return false;
    if (m_nFd < 0)
        return Fail(Step::Write, EBADF);
    // The owner first, since a change of owner clears the set-user and
    // set-group bits that the permissions then give back. Only the
    // super-user may give a file away, and only a member of a group give it
    // that group; otherwise the file is this user's. Some file systems have
    // no permissions to keep; the bytes matter more.
    if (m_target.bExists && fchown(m_nFd, m_target.nUid, m_target.nGid) != 0) {
        fchown(m_nFd, static_cast<uid_t>(-1), m_target.nGid);
    }
    fchmod(m_nFd, m_target.bExists ? m_target.nMode : NewFileMode());
    if (SyncRetried(Calls().pfnSync, m_nFd) != 0)
        return Fail(Step::Sync, errno);
    // The descriptor is gone after close whatever it answers.
    const int nFd = m_nFd;
    m_nFd = -1;
    if (Calls().pfnClose(nFd) != 0)
        return Fail(Step::Close, errno);
    if (Calls().pfnRename(
            m_nFolderFd, m_strTempName.c_str(), m_nFolderFd, m_strName.c_str())
        != 0)
        return Fail(Step::Rename, errno);
    m_strTempName.clear();
    // The rename lasts once the folder is on the disk; the file is in place
    // either way, and can no longer be taken back.
    if (SyncRetried(Calls().pfnSyncFolder, m_nFolderFd) != 0)
        return Fail(Step::SyncFolder, errno);
    Abandon();
    return true;
}

void FileWriter::Abandon()
{
    if (m_nFd >= 0) {
        close(m_nFd);
        m_nFd = -1;
    }
    if (m_nFolderFd >= 0) {
        if (!m_strTempName.empty())
            unlinkat(m_nFolderFd, m_strTempName.c_str(), 0);
        close(m_nFolderFd);
        m_nFolderFd = -1;
    }
    m_strTempName.clear();
}

FileWriteError WriteWholeFile(
    const std::string& strPath, std::string_view bytes)
{
    FileWriter writer;
    if (writer.Open(strPath) && writer.Write(bytes.data(), bytes.size()))
        writer.Commit();
    return writer.Error();
}

FileWriteCalls RealFileWriteCalls()
{
    return {&::write, &::fsync, &::close, &::renameat, &::fsync};
}

FileWriteCalls SetFileWriteCalls(const FileWriteCalls& calls)
{
    const FileWriteCalls previous = Calls();
    Calls() = calls;
    return previous;
}

}  // namespace afx
