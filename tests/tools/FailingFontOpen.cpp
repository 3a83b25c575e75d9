// Preloaded into a program under test: every open of the file that
// KELPA_FAILING_OPEN names, by any of its paths, fails as a broken disk's
// would, with EIO; every other open goes through. With KELPA_FAILING_OPEN_ONLY
// set to n, only the n-th open of that file in the process fails.
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>

namespace {

// Compares resolved paths, so a symbolic link, a relative path or one with ".." in it still
// matches the target. A path that realpath cannot resolve, such as a file about to be created,
// never matches, and neither does a null one.
bool IsTheFile(const char* pszPath)
{
    static char szTarget[PATH_MAX];
    // Resolved once, on the first call, and kept for the life of the process: a target that does
    // not exist by then is never matched later. The initializer alone writes szTarget, and static
    // initialization is thread-safe, so later calls read it without a lock.
    static const bool bTarget = [] {
        const char* pszTarget = std::getenv("KELPA_FAILING_OPEN");
        return pszTarget != nullptr && realpath(pszTarget, szTarget) != nullptr;
    }();
    char szPath[PATH_MAX];
    return bTarget && pszPath != nullptr && realpath(pszPath, szPath) != nullptr
        && std::strcmp(szPath, szTarget) == 0;
}

// Counts as well as tests, so a wrapper must call it just once per open. With nOnly at 2, the
// first open of the file gets nOpen 1 and goes through, the second fails, the third goes through
// again.
bool FailsOpen(const char* pszPath)
{
    // Unset, or text that strtol reads as 0, means that every open of the file fails.
    static const long nOnly = [] {
        const char* pszOnly = std::getenv("KELPA_FAILING_OPEN_ONLY");
        return pszOnly != nullptr ? std::strtol(pszOnly, nullptr, 10) : 0L;
    }();
    // One count for all the wrappers below, atomic because threads may open files at the same
    // time.
    static std::atomic<long> nOpens{0};
    // Tested before counting, so that opens of other files do not shift n.
    if (!IsTheFile(pszPath))
        return false;
    const long nOpen = ++nOpens;
    return nOnly <= 0 || nOpen == nOnly;
}

// When none of these flag bits is set, args is left unread and the mode is 0.
mode_t ModeOf(int nFlags, va_list args)
{
    return (nFlags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(args, mode_t) : 0;
}

// RTLD_NEXT finds the definition after this library's own; calling the function by name here would
// come back to the wrapper and recurse without end.
template <typename Real> Real Next(const char* pszName)
{
    return reinterpret_cast<Real>(dlsym(RTLD_NEXT, pszName));
}

using Open = int (*)(const char*, int, ...);
using OpenAt = int (*)(int, const char*, int, ...);

}  // namespace

// A relative path is resolved against the working folder, which is where
// the program under test opens its fonts from (absolute paths) anyway.
#define KELPA_FAILING_OPEN_FUNCTION(name)                                      \
    extern "C" int name(const char* pszPath, int nFlags, ...)                  \
    {                                                                          \
        va_list args;                                                          \
        va_start(args, nFlags);                                                \
        const mode_t mode = ModeOf(nFlags, args);                              \
        va_end(args);                                                          \
        if (FailsOpen(pszPath)) {                                              \
            errno = EIO;                                                       \
            return -1;                                                         \
        }                                                                      \
        static const Open pfnReal = Next<Open>(#name);                         \
        return pfnReal(pszPath, nFlags, mode);                                 \
    }
// A relative path under a real folder descriptor skips FailsOpen, so it is neither failed nor
// counted.
#define KELPA_FAILING_OPENAT_FUNCTION(name)                                    \
    extern "C" int name(int nDirFd, const char* pszPath, int nFlags, ...)      \
    {                                                                          \
        va_list args;                                                          \
        va_start(args, nFlags);                                                \
        const mode_t mode = ModeOf(nFlags, args);                              \
        va_end(args);                                                          \
        if ((nDirFd == AT_FDCWD || (pszPath != nullptr && *pszPath == '/'))    \
            && FailsOpen(pszPath)) {                                           \
            errno = EIO;                                                       \
            return -1;                                                         \
        }                                                                      \
        static const OpenAt pfnReal = Next<OpenAt>(#name);                     \
        return pfnReal(nDirFd, pszPath, nFlags, mode);                         \
    }

KELPA_FAILING_OPEN_FUNCTION(open)
KELPA_FAILING_OPEN_FUNCTION(open64)
KELPA_FAILING_OPENAT_FUNCTION(openat)
KELPA_FAILING_OPENAT_FUNCTION(openat64)

// The forms that _FORTIFY_SOURCE builds call.
using OpenChecked = int (*)(const char*, int);

// Takes no mode, so there is no argument list to read.
extern "C" int __open_2(const char* pszPath, int nFlags)
{
    if (FailsOpen(pszPath)) {
        errno = EIO;
        return -1;
    }
    static const OpenChecked pfnReal = Next<OpenChecked>("__open_2");
    return pfnReal(pszPath, nFlags);
}

extern "C" int __open64_2(const char* pszPath, int nFlags)
{
    if (FailsOpen(pszPath)) {
        errno = EIO;
        return -1;
    }
    static const OpenChecked pfnReal = Next<OpenChecked>("__open64_2");
    return pfnReal(pszPath, nFlags);
}
