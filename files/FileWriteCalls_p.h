// The write path's test hook: the system calls that put bytes on the disk,
// so that a test can make one of them fail as a full or broken disk would.
// Private to the write path and the tests that link Kelpa::FilesPrivate.
#ifndef KELPA_FILES_FILEWRITECALLS_P_H
#define KELPA_FILES_FILEWRITECALLS_P_H

#include <cstddef>
#include <sys/types.h>

namespace afx {

// Setting returns the calls in use before; the real ones are the default.
// Names are relative to the target's folder, nFolderFd.
struct FileWriteCalls {
    ssize_t (*pfnWrite)(int nFd, const void* pBytes, std::size_t nBytes);
    int (*pfnSync)(int nFd);
    int (*pfnClose)(int nFd);
    int (*pfnRename)(
        int nFolderFd, const char* pszFrom, int nToFolderFd, const char* pszTo);
    int (*pfnSyncFolder)(int nFolderFd);
};
FileWriteCalls RealFileWriteCalls();
FileWriteCalls SetFileWriteCalls(const FileWriteCalls& calls);

}  // namespace afx

#endif
