// A property a fuzz target checks. A failure is reported with its place and
// ends the process through abort, which libFuzzer records as a crash and
// keeps the input that caused it.
#ifndef KELPA_FUZZ_FUZZCHECK_H
#define KELPA_FUZZ_FUZZCHECK_H

#include <cstdio>
#include <cstdlib>

namespace fuzz {

[[noreturn]] inline void CheckFailed(
    const char* pszCondition, const char* pszFile, int nLine)
{
    std::fprintf(
        stderr, "%s:%d: check failed: %s\n", pszFile, nLine, pszCondition);
    std::abort();
}

}  // namespace fuzz

#define FUZZ_CHECK(condition)                                                  \
    ((condition) ? void(0)                                                     \
                 : ::fuzz::CheckFailed(#condition, __FILE__, __LINE__))

#endif
