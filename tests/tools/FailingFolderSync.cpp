// Preloaded into a program under test: every sync of a folder fails as a
// broken disk's would, with EIO; files sync as usual.
#include <cerrno>
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

extern "C" int fsync(int nFd)
{
    struct stat st;
    if (fstat(nFd, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EIO;
        return -1;
    }
    using Fsync = int (*)(int);
    static const auto pfnReal
        = reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"));
    return pfnReal(nFd);
}
