// Assertions and the diagnostic trace. Neither changes what the program does:
// a failed assertion is reported and the program goes on.
#ifndef KELPA_FRAMEWORK_CORE_DIAGNOSTICS_H
#define KELPA_FRAMEWORK_CORE_DIAGNOSTICS_H

#include "framework/core/Types.h"

class CObject;

// Reports "file(line) : Assertion failed" to standard error, or to the hook.
void AfxAssertFailedLine(LPCSTR lpszFileName, int nLine);
void AfxAssertValidObject(const CObject* pOb, LPCSTR lpszFileName, int nLine);

#define ASSERT(f)                                                              \
    do {                                                                       \
        if (!(f))                                                              \
            AfxAssertFailedLine(__FILE__, __LINE__);                           \
    } while (0)

#define VERIFY(f) ASSERT(f)

#define ASSERT_VALID(pOb) AfxAssertValidObject((pOb), __FILE__, __LINE__)

// Tracing is on in debug builds, or when the environment variable
// KELPA_TRACE is set to a value other than "0".
BOOL AfxIsTraceEnabled();
void AfxEnableTrace(BOOL bEnable);
void AfxTrace(LPCTSTR lpszFormat, ...) __attribute__((format(printf, 1, 2)));

#define TRACE0(sz) AfxTrace("%s", sz)
#define TRACE1(sz, p1) AfxTrace(sz, p1)

// Test hooks: where assertion reports and trace text go instead of standard
// error. Each returns the previous hook; null restores standard error.
typedef void (*AFX_ASSERT_HOOK)(LPCSTR lpszFileName, int nLine);
AFX_ASSERT_HOOK AfxSetAssertHook(AFX_ASSERT_HOOK pfnHook);
typedef void (*AFX_TRACE_HOOK)(LPCTSTR lpszText);
AFX_TRACE_HOOK AfxSetTraceHook(AFX_TRACE_HOOK pfnHook);

#endif
