#include "framework/app/Archive.h"

#include <cerrno>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "files/FileWriter.h"
#include "framework/app/RegularFile_p.h"
#include "framework/core/Diagnostics.h"
#include "framework/res/FrameworkRes.h"
#include "framework/windows/WriteFailure_p.h"

namespace afx {

// The file behind an archive. A store makes its temporary file only on the
// first write, so that an archive that writes nothing never touches the
// disk before Close.
class ArchiveFile {
public:
    explicit ArchiveFile(const CString& strPath)
        : m_strPath(strPath.Str())
    {
    }
    ~ArchiveFile()
    {
        if (m_nReadFd >= 0)
            close(m_nReadFd);
    }

    std::string m_strPath;  // bytes, as the caller gave them
    int m_nReadFd = -1;
    FileWriter m_writer;
    bool m_bWriting = false;
};

}  // namespace afx

namespace {

CString WhyNotReadable(const std::string& strPath, int nErrno)
{
    switch (nErrno) {
    case ENOENT: {
        struct stat st;
        const bool bLink
            = lstat(strPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
        return afx::Reason(
            bLink ? AFX_IDS_LINK_TARGET_NOT_FOUND : AFX_IDS_FILE_NOT_FOUND,
            nErrno);
    }
    case ENOTDIR:
        return afx::Reason(AFX_IDS_FILE_NOT_FOUND, nErrno);
    case EACCES:
    case EPERM:
        return afx::Reason(AFX_IDS_NO_READ_PERMISSION, nErrno);
    default:
        return afx::Reason(AFX_IDS_CANNOT_READ, nErrno);
    }
}

// Devices, pipes and sockets are not documents; opening a pipe would also
// wait for a writer that may never come.
CString WhyNotADocument(mode_t nMode)
{
    if (S_ISDIR(nMode))
        return afx::Reason(AFX_IDS_FOLDER_IS_NO_FILE);
    return afx::Reason(AFX_IDS_NOT_A_REGULAR_FILE);
}

// Opens a regular file for reading, or says why not.
int OpenForReading(const std::string& strPath, CString* pstrWhy)
{
    int nErrno = 0;
    mode_t nMode = 0;
    const int nFd = afx::OpenRegularFile(strPath, &nErrno, &nMode);
    if (nFd < 0)
        *pstrWhy = nErrno != 0 ? WhyNotReadable(strPath, nErrno)
                               : WhyNotADocument(nMode);
    return nFd;
}

}  // namespace

CArchive::CArchive(Mode nMode)
    : m_nMode(nMode)
{
}

CArchive::~CArchive() = default;

void CArchive::Fail(const CString& strReason)
{
    if (!m_bFailed)
        m_strError = strReason;
    m_bFailed = TRUE;
}

BOOL CArchive::Open(LPCTSTR lpszPathName)
{
    ASSERT(!m_pFile);
    m_strPathName = lpszPathName;
    m_strError.Empty();
    m_bFailed = FALSE;
    if (m_strPathName.IsEmpty()) {
        Fail(afx::Reason(AFX_IDS_NO_FILE_NAME));
        return FALSE;
    }

    auto pFile = std::make_unique<afx::ArchiveFile>(m_strPathName);
    if (IsLoading()) {
        CString strWhy;
        pFile->m_nReadFd = OpenForReading(pFile->m_strPath, &strWhy);
        if (pFile->m_nReadFd < 0) {
            Fail(strWhy);
            return FALSE;
        }
    } else {
        afx::FileWriteTarget target;
        const afx::FileWriteError error
            = afx::InspectWriteTarget(pFile->m_strPath, &target);
        if (error.Failed()) {
            Fail(afx::WhyNotSaved(error));
            return FALSE;
        }
    }
    m_pFile = std::move(pFile);
    return TRUE;
}

UINT CArchive::Read(void* lpBuf, UINT nMax)
{
    ASSERT(IsLoading());
    if (!IsLoading() || !m_pFile || m_bFailed)
        return 0;
    char* pNext = static_cast<char*>(lpBuf);
    UINT nRead = 0;
    while (nRead < nMax) {
        const ssize_t n = read(m_pFile->m_nReadFd, pNext + nRead, nMax - nRead);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            Fail(afx::Reason(AFX_IDS_CANNOT_READ, errno));
            return 0;
        }
        if (n == 0)
            break;
        nRead += static_cast<UINT>(n);
    }
    return nRead;
}

void CArchive::Write(const void* lpBuf, UINT nMax)
{
    ASSERT(IsStoring());
    if (!IsStoring() || !m_pFile || m_bFailed || nMax == 0)
        return;
    afx::FileWriter& writer = m_pFile->m_writer;
    if (!m_pFile->m_bWriting) {
        m_pFile->m_bWriting = true;
        if (!writer.Open(m_pFile->m_strPath)) {
            Fail(afx::WhyNotSaved(writer.Error()));
            return;
        }
    }
    if (!writer.Write(lpBuf, nMax))
        Fail(afx::WhyNotSaved(writer.Error()));
}

BOOL CArchive::Close()
{
    if (!m_pFile)
        return !m_bFailed;
    std::unique_ptr<afx::ArchiveFile> pFile = std::move(m_pFile);
    if (IsLoading())
        return !m_bFailed;

    if (pFile->m_bWriting) {
        if (m_bFailed)
            return FALSE;  // the writer is abandoned with pFile
        if (!pFile->m_writer.Commit()) {
            Fail(afx::WhyNotSaved(pFile->m_writer.Error()));
            return FALSE;
        }
        return TRUE;
    }

    // Nothing was written: an existing file keeps its bytes, a new name
    // becomes an empty file.
    afx::FileWriteTarget target;
    afx::FileWriteError error
        = afx::InspectWriteTarget(pFile->m_strPath, &target);
    if (!error.Failed() && target.bExists)
        return !m_bFailed;
    if (!error.Failed())
        error = afx::WriteWholeFile(pFile->m_strPath, {});
    if (error.Failed()) {
        Fail(afx::WhyNotSaved(error));
        return FALSE;
    }
    return !m_bFailed;
}
