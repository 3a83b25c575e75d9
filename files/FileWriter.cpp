#include "files/FileWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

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
// Room in a file name for the temporary name's dot, dot and random part.
constexpr std::size_t kMaxTempStem = 200;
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

// ".<name>.<six random letters>" beside the target: hidden, in the same
// file system, so that the rename is atomic.
std::string TempPathBeside(const std::string& strTarget)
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
    std::string strPath = FolderOf(strTarget) + "/.";
    strPath += NameOf(strTarget).substr(0, kMaxTempStem);
    strPath += '.';
    for (unsigned char c : random)
        strPath += kLetters[c % (sizeof kLetters - 1)];
    return strPath;
}

// Makes the rename itself durable. Nothing can be undone at this point, so
// a failure here is not reported.
void SyncFolder(const std::string& strFolder)
{
    const int nFd = open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (nFd >= 0) {
        fsync(nFd);
        close(nFd);
    }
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
            *pTarget = {strHere, false, 0};
            return CheckFolder(strHere);
        }
        if (S_ISLNK(st.st_mode)) {
            if (nLinks == kMaxLinks)
                return {Step::Inspect, ELOOP};
            std::string strLink;
            if (!ReadLink(strHere, &strLink))
                return {Step::Inspect, errno};
            strHere = strLink[0] == '/' ? strLink
                                        : FolderOf(strHere) + "/" + strLink;
            continue;
        }
        if (S_ISDIR(st.st_mode))
            return {Step::Folder, 0};
        if (!S_ISREG(st.st_mode))
            return {Step::NotRegularFile, 0};
        if (access(strHere.c_str(), W_OK) != 0)
            return {Step::ReadOnly, errno};
        *pTarget = {strHere, true, st.st_mode & 07777};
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
    Abandon();
    m_error = InspectWriteTarget(strPath, &m_target);
    if (m_error.Failed())
        return false;
    for (int nAttempt = 0; nAttempt < kTempAttempts; ++nAttempt) {
        const std::string strTemp = TempPathBeside(m_target.strPath);
        m_nFd = open(
            strTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_nFd >= 0) {
            m_strTempPath = strTemp;
            break;
        }
        if (errno != EEXIST)
            return Fail(FileWriteError::Step::Create, errno);
    }
    if (m_nFd < 0)
        return Fail(FileWriteError::Step::Create, EEXIST);
    // Some file systems have no permissions to keep; the bytes matter more.
    if (m_target.bExists)
        fchmod(m_nFd, m_target.nMode);
    return true;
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
    int nResult;
    do
        nResult = Calls().pfnSync(m_nFd);
    while (nResult != 0 && errno == EINTR);
    if (nResult != 0)
        return Fail(Step::Sync, errno);
    // The descriptor is gone after close whatever it answers.
    const int nFd = m_nFd;
    m_nFd = -1;
    if (Calls().pfnClose(nFd) != 0)
        return Fail(Step::Close, errno);
    if (Calls().pfnRename(m_strTempPath.c_str(), m_target.strPath.c_str()) != 0)
        return Fail(Step::Rename, errno);
    m_strTempPath.clear();
    SyncFolder(FolderOf(m_target.strPath));
    return true;
}

void FileWriter::Abandon()
{
    if (m_nFd >= 0) {
        close(m_nFd);
        m_nFd = -1;
    }
    if (!m_strTempPath.empty()) {
        unlink(m_strTempPath.c_str());
        m_strTempPath.clear();
    }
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
    return {&::write, &::fsync, &::close, &::rename};
}

FileWriteCalls SetFileWriteCalls(const FileWriteCalls& calls)
{
    const FileWriteCalls previous = Calls();
    Calls() = calls;
    return previous;
}

}  // namespace afx
