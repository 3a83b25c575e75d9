#include "files/FileWriter.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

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

// Our temporary files are ".kelpa-", the writer's process id, "-" and six
// letters or digits: the name says whose it is, and that writer holds a lock
// on it while it lives, so that a later writer can tell a dead one's
// leftover from a file still being written or another program's.
constexpr std::string_view kTempPrefix = ".kelpa-";
constexpr std::size_t kTempLetters = 6;
constexpr char kLetters[]
    = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// A descriptor that is closed when it goes.
class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int nFd)
        : m_nFd(nFd)
    {
    }
    UniqueFd(UniqueFd&& other) noexcept
        : m_nFd(std::exchange(other.m_nFd, -1))
    {
    }
    UniqueFd& operator=(UniqueFd&& other) noexcept
    {
        if (this != &other) {
            Reset();
            m_nFd = std::exchange(other.m_nFd, -1);
        }
        return *this;
    }
    ~UniqueFd() { Reset(); }

    int Get() const { return m_nFd; }
    bool IsOpen() const { return m_nFd >= 0; }
    void Reset()
    {
        if (m_nFd >= 0)
            close(m_nFd);
        m_nFd = -1;
    }

private:
    int m_nFd = -1;
};

// Appends the components of a path to *pParts, in order. A trailing slash
// names a folder, so it becomes a last component ".".
void AppendComponents(std::string_view path, std::vector<std::string>* pParts)
{
    std::size_t nStart = 0;
    while (nStart < path.size()) {
        const std::size_t nSlash = path.find('/', nStart);
        const std::size_t nEnd
            = nSlash == std::string_view::npos ? path.size() : nSlash;
        if (nEnd > nStart)
            pParts->emplace_back(path.substr(nStart, nEnd - nStart));
        nStart = nEnd + 1;
    }
    if (!path.empty() && path.back() == '/')
        pParts->emplace_back(".");
}

std::string JoinPath(const std::string& strFolder, const std::string& strName)
{
    if (strFolder.empty())
        return strName;
    return strFolder.back() == '/' ? strFolder + strName
                                   : strFolder + "/" + strName;
}

// What the link opened as nLinkFd (O_PATH | O_NOFOLLOW) points at.
bool ReadLink(int nLinkFd, std::string* pTarget)
{
    std::string buffer(256, '\0');
    for (;;) {
        const ssize_t n = readlinkat(nLinkFd, "", buffer.data(), buffer.size());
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

// A world-writable sticky folder, as /tmp is: one that many users share.
bool IsSharedFolder(const struct stat& folder)
{
    return (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
}

// The kernel's rule for links in shared folders (fs.protected_symlinks): in
// a world-writable sticky folder a link is followed only when it belongs to
// the one who follows it or to the folder's owner, so that no user can
// send another's writes where that user chose.
bool MayFollowLink(const struct stat& link, const struct stat& folder)
{
    return !IsSharedFolder(folder) || link.st_uid == geteuid()
        || link.st_uid == folder.st_uid;
}

// The kernel's rule for regular files there (fs.protected_regular): another
// user's file in a shared folder is not written, unless the folder is that
// user's, so that nobody can plant a file for someone else to fill, with the
// planter's permissions.
bool MayReplaceFile(const struct stat& file, const struct stat& folder)
{
    return !IsSharedFolder(folder) || file.st_uid == geteuid()
        || file.st_uid == folder.st_uid;
}

std::string TempName()
{
    unsigned char random[kTempLetters];
    if (getrandom(random, sizeof random, GRND_NONBLOCK)
        != static_cast<ssize_t>(sizeof random)) {
        // O_EXCL keeps a guessed name harmless; only uniqueness matters.
        static std::atomic<unsigned> s_nCounter = 0;
        const unsigned nSeed = static_cast<unsigned>(getpid()) * 2654435761u
            + ++s_nCounter * 40503u;
        for (std::size_t i = 0; i < sizeof random; ++i)
            random[i] = static_cast<unsigned char>(nSeed >> (i * 5));
    }
    std::string strName(kTempPrefix);
    strName += std::to_string(getpid());
    strName += '-';
    for (unsigned char c : random)
        strName += kLetters[c % (sizeof kLetters - 1)];
    return strName;
}

// The writer's process id when name is one of our temporary files' names.
std::optional<pid_t> TempNameWriter(std::string_view name)
{
    if (name.substr(0, kTempPrefix.size()) != kTempPrefix)
        return std::nullopt;
    name.remove_prefix(kTempPrefix.size());
    const std::size_t nDash = name.find('-');
    if (nDash == 0 || nDash == std::string_view::npos || name[0] == '0'
        || name.size() - nDash - 1 != kTempLetters)
        return std::nullopt;
    long long nPid = 0;
    for (const char c : name.substr(0, nDash)) {
        if (c < '0' || c > '9' || nPid > std::numeric_limits<pid_t>::max())
            return std::nullopt;
        nPid = nPid * 10 + (c - '0');
    }
    if (nPid > std::numeric_limits<pid_t>::max())
        return std::nullopt;
    for (const char c : name.substr(nDash + 1)) {
        if (std::string_view(kLetters).find(c) == std::string_view::npos)
            return std::nullopt;
    }
    return static_cast<pid_t>(nPid);
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes strName from the folder if it is a temporary file that a dead
// writer of ours left: this user's regular file, whose writer's process is
// gone and whose lock nobody holds. Anything else stays.
void RemoveIfStale(int nFolderFd, const char* pszName, pid_t nWriter)
{
    // A process that lives may be the writer, between making its file and
    // locking it; one of another user answers EPERM, and lives too. A file
    // of this process's id is an earlier process's (as in a container, where
    // every run may have the same id) or a live writer's of this one, which
    // is locked before this process sweeps (TempFilesMutex).
    if (nWriter != getpid() && (kill(nWriter, 0) == 0 || errno != ESRCH))
        return;
    struct stat named;
    if (fstatat(nFolderFd, pszName, &named, AT_SYMLINK_NOFOLLOW) != 0
        || !S_ISREG(named.st_mode) || named.st_uid != geteuid())
        return;
    const UniqueFd file(openat(nFolderFd, pszName,
        O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat opened;
    if (!file.IsOpen() || fstat(file.Get(), &opened) != 0
        || !SameFile(named, opened))
        return;
    if (flock(file.Get(), LOCK_EX | LOCK_NB) != 0)
        return;
    // Still that file under that name, now that it is locked.
    if (fstatat(nFolderFd, pszName, &named, AT_SYMLINK_NOFOLLOW) == 0
        && SameFile(named, opened))
        unlinkat(nFolderFd, pszName, 0);
}

// Held while this process makes and locks a temporary file, and while it
// sweeps a folder, so that no sweep finds one of its own unlocked.
std::mutex& TempFilesMutex()
{
    static std::mutex s_mutex;
    return s_mutex;
}

// Clears the folder of our dead writers' temporary files, which a kill or
// a power loss in the middle of a write leaves. Best effort: a folder that
// cannot be listed is simply not cleared.
void RemoveStaleTempFiles(int nFolderFd)
{
    const int nListFd
        = openat(nFolderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (nListFd < 0)
        return;
    DIR* pFolder = fdopendir(nListFd);
    if (pFolder == nullptr) {
        close(nListFd);
        return;
    }
    while (const dirent* pEntry = readdir(pFolder)) {
        if (const std::optional<pid_t> nWriter = TempNameWriter(pEntry->d_name))
            RemoveIfStale(nFolderFd, pEntry->d_name, *nWriter);
    }
    closedir(pFolder);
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

// A sync that a signal interrupted is made again.
int SyncRetried(int (*pfnSync)(int), int nFd)
{
    int nResult;
    do
        nResult = pfnSync(nFd);
    while (nResult != 0 && errno == EINTR);
    return nResult;
}

// Where a path led: its folder, opened with O_PATH, and the name in it.
struct ResolvedTarget {
    UniqueFd folder;
    std::string strName;
    FileWriteTarget target;
};

// Walks a path one component at a time from a folder's descriptor, as the
// kernel does, looking at each component itself (O_PATH | O_NOFOLLOW) and
// following a link only where the kernel's rule for shared folders allows
// it, be it the last component or a folder on the way. Nothing is written.
class PathWalk {
public:
    FileWriteError Run(const std::string& strPath, ResolvedTarget* pOut);

private:
    using Step = FileWriteError::Step;

    FileWriteError StartAt(bool bAbsolute);
    // Puts what the link points at in its place among the pending names.
    FileWriteError FollowLink(int nLinkFd, const struct stat& link);
    // The last name: a new file, or the regular file pFile describes.
    FileWriteError Arrive(const std::string& strName, const struct stat* pFile,
        ResolvedTarget* pOut);

    UniqueFd m_here;                     // the folder reached so far
    struct stat m_folder { };            // and what it is
    std::string m_strHere;               // its path, for FileWriteTarget
    std::vector<std::string> m_pending;  // in reverse: the next one is last
    int m_nLinks = 0;
};

FileWriteError PathWalk::StartAt(bool bAbsolute)
{
    m_here = UniqueFd(
        open(bAbsolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!m_here.IsOpen())
        return {Step::Inspect, errno};
    m_strHere.clear();
    if (bAbsolute)
        m_strHere.push_back('/');
    return {};
}

FileWriteError PathWalk::Run(const std::string& strPath, ResolvedTarget* pOut)
{
    if (strPath.empty())
        return {Step::Inspect, ENOENT};
    AppendComponents(strPath, &m_pending);
    std::reverse(m_pending.begin(), m_pending.end());
    if (const FileWriteError error = StartAt(strPath.front() == '/');
        error.Failed())
        return error;

    while (!m_pending.empty()) {
        const std::string strName = std::move(m_pending.back());
        m_pending.pop_back();
        const bool bLast = m_pending.empty();
        if (fstat(m_here.Get(), &m_folder) != 0)
            return {Step::Inspect, errno};
        UniqueFd next(openat(
            m_here.Get(), strName.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!next.IsOpen()) {
            if (errno == ENOENT && bLast)
                return Arrive(strName, nullptr, pOut);
            return {bLast ? Step::Inspect : Step::Create, errno};
        }
        struct stat st;
        if (fstat(next.Get(), &st) != 0)
            return {Step::Inspect, errno};
        if (S_ISLNK(st.st_mode)) {
            if (const FileWriteError error = FollowLink(next.Get(), st);
                error.Failed())
                return error;
        } else if (S_ISDIR(st.st_mode)) {
            if (bLast)
                return {Step::Folder, 0};
            m_here = std::move(next);
            m_strHere = JoinPath(m_strHere, strName);
        } else if (!bLast) {
            return {Step::Create, ENOTDIR};
        } else {
            return Arrive(strName, &st, pOut);
        }
    }
    return {Step::Folder, 0};
}

FileWriteError PathWalk::FollowLink(int nLinkFd, const struct stat& link)
{
    if (++m_nLinks > kMaxLinks)
        return {Step::Inspect, ELOOP};
    if (!MayFollowLink(link, m_folder))
        return {Step::UnsafeLink, 0};
    std::string strLink;
    if (!ReadLink(nLinkFd, &strLink))
        return {Step::Inspect, errno};
    if (strLink.empty())
        return {Step::Inspect, ENOENT};
    std::vector<std::string> linked;
    AppendComponents(strLink, &linked);
    m_pending.insert(m_pending.end(), linked.rbegin(), linked.rend());
    return strLink.front() == '/' ? StartAt(true) : FileWriteError{};
}

FileWriteError PathWalk::Arrive(
    const std::string& strName, const struct stat* pFile, ResolvedTarget* pOut)
{
    if (pFile == nullptr) {
        // A new file, possibly at the end of a dangling link.
        pOut->target = {JoinPath(m_strHere, strName), false, 0, 0, 0};
    } else {
        if (const FileWriteError refusal = RefusedKind(*pFile);
            refusal.Failed())
            return refusal;
        // As the kernel answers an open of such a file there.
        if (!MayReplaceFile(*pFile, m_folder))
            return {Step::ReadOnly, EACCES};
        if (faccessat(m_here.Get(), strName.c_str(), W_OK, 0) != 0)
            return {Step::ReadOnly, errno};
        pOut->target = {JoinPath(m_strHere, strName), true,
            static_cast<mode_t>(pFile->st_mode & 07777), pFile->st_uid,
            pFile->st_gid};
    }
    // Whether the temporary file could be made beside the target, so that a
    // caller learns it before any work.
    if (faccessat(m_here.Get(), ".", W_OK | X_OK, 0) != 0)
        return {Step::Create, errno};
    pOut->folder = std::move(m_here);
    pOut->strName = strName;
    return {};
}

FileWriteError ResolveTarget(const std::string& strPath, ResolvedTarget* pOut)
{
    return PathWalk().Run(strPath, pOut);
}

}  // namespace

std::string FileWriteError::SystemReason() const
{
    return nErrno != 0 ? std::string(std::strerror(nErrno)) : std::string();
}

FileWriteError InspectWriteTarget(
    const std::string& strPath, FileWriteTarget* pTarget)
{
    ResolvedTarget resolved;
    const FileWriteError error = ResolveTarget(strPath, &resolved);
    if (!error.Failed())
        *pTarget = resolved.target;
    return error;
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
    ResolvedTarget resolved;
    m_error = ResolveTarget(strPath, &resolved);
    if (m_error.Failed())
        return false;
    m_target = resolved.target;
    m_strName = resolved.strName;
    // The folder the walk reached, opened for reading so that it can be
    // listed and synced. Nothing is followed from here on: whatever takes
    // the name's place meanwhile is renamed over, not written through.
    m_nFolderFd = openat(
        resolved.folder.Get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_nFolderFd < 0)
        return Fail(Step::Create, errno);
    const std::lock_guard<std::mutex> lock(TempFilesMutex());
    RemoveStaleTempFiles(m_nFolderFd);

    for (int nAttempt = 0; nAttempt < kTempAttempts; ++nAttempt) {
        const std::string strTemp = TempName();
        // This user's alone until the bytes are complete.
        m_nFd = openat(m_nFolderFd, strTemp.c_str(),
            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_nFd >= 0) {
            m_strTempName = strTemp;
            // Held until the file is renamed or removed, through a
            // descriptor of its own, since the file's is closed before the
            // rename. A file system without locks leaves the file unlocked,
            // and so never removed by another writer.
            if (flock(m_nFd, LOCK_EX | LOCK_NB) == 0)
                m_nLockFd = fcntl(m_nFd, F_DUPFD_CLOEXEC, 0);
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
    // set-group bits. Only the super-user may give a file away, and only a
    // member of a group give it that group; otherwise the file is this
    // user's. The new file never takes those two bits: they would run the
    // new bytes with the rights that were given to the old ones. Some file
    // systems have no permissions to keep; the bytes matter more.
    if (m_target.bExists && fchown(m_nFd, m_target.nUid, m_target.nGid) != 0) {
        fchown(m_nFd, static_cast<uid_t>(-1), m_target.nGid);
    }
    fchmod(m_nFd,
        m_target.bExists ? m_target.nMode & ~(S_ISUID | S_ISGID)
                         : NewFileMode());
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
    // The lock goes last, once the file is gone or in place.
    if (m_nLockFd >= 0) {
        close(m_nLockFd);
        m_nLockFd = -1;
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
