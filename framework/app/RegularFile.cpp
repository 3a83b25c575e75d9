/*
 * Wraps one open in two checks of the file type: stat on the path decides whether to open at all,
 * and fstat on the descriptor judges what was in fact opened. The caller owns the returned
 * descriptor and must close it.
 */
#include "framework/app/RegularFile_p.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace afx {

int OpenRegularFile(const std::string& strPath, int* pnErrno, mode_t* pnMode)
{
    *pnErrno = 0;
    struct stat st;
    if (stat(strPath.c_str(), &st) != 0) {
        *pnErrno = errno;
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        *pnMode = st.st_mode;
        return -1;
    }
    const int nFd
        = open(strPath.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (nFd < 0) {
        *pnErrno = errno;
        return -1;
    }
    if (fstat(nFd, &st) != 0) {
        *pnErrno = errno;
        // errno is stored before this call, which may overwrite it.
        close(nFd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        *pnMode = st.st_mode;
        close(nFd);
        return -1;
    }
    // A regular file reads alike either way; the caller's reads block as
    // usual.
    fcntl(nFd, F_SETFL, fcntl(nFd, F_GETFL) & ~O_NONBLOCK);
    return nFd;
}

}  // namespace afx
