// CArchive: the stream a document serialises itself to or from.
#ifndef KELPA_FRAMEWORK_APP_ARCHIVE_H
#define KELPA_FRAMEWORK_APP_ARCHIVE_H

#include <memory>

#include "framework/core/String.h"
#include "framework/core/Types.h"

namespace afx {
class ArchiveFile;
}

// An archive over a file never destroys what the file held:
//  - Loading opens the file at once and reads only what Read asks for, so a
//    file of any size opens without being taken into memory.
//  - Storing writes nothing until the first Write; Close then replaces the
//    file as a whole (see afx::FileWriter), and a failure, down to the last
//    byte on a full disk, leaves the old file as it was. An archive closed
//    without any Write leaves an existing file exactly as it is and creates
//    an empty file where there was none.
// A symbolic link is followed; a target that is not a regular file is
// refused. The path's bytes reach the system unchanged.
class CArchive {
public:
    enum Mode { store = 0, load = 1 };

    // An archive over no file until Open: stored bytes go nowhere, loading
    // finds none.
    explicit CArchive(Mode nMode);
    // An unfinished store is abandoned: the file keeps its old contents.
    ~CArchive();

    BOOL IsStoring() const { return m_nMode == store; }
    BOOL IsLoading() const { return m_nMode == load; }

    // Binds the archive to lpszPathName. FALSE when the file cannot be read
    // (load) or cannot be a file (store); GetErrorText then says why.
    BOOL Open(LPCTSTR lpszPathName);
    const CString& GetFilePath() const { return m_strPathName; }

    // Reads up to nMax bytes; returns how many, 0 at the end of the file.
    UINT Read(void* lpBuf, UINT nMax);
    void Write(const void* lpBuf, UINT nMax);

    // Finishes the archive: a store commits what was written. FALSE when
    // reading or writing failed on the way; GetErrorText then says why.
    BOOL Close();

    // The reason for the last failure: a Japanese sentence, followed by the
    // system's own wording where the system gave one.
    const CString& GetErrorText() const { return m_strError; }

private:
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    void Fail(const CString& strReason);

    Mode m_nMode;
    CString m_strPathName;
    CString m_strError;
    BOOL m_bFailed = FALSE;
    std::unique_ptr<afx::ArchiveFile> m_pFile;
};

#endif
