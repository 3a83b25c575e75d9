#include "framework/core/Diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/core/Object.h"
#include "framework/core/String.h"

namespace {

AFX_ASSERT_HOOK g_pfnAssertHook = nullptr;
AFX_TRACE_HOOK g_pfnTraceHook = nullptr;

BOOL TraceEnabledByDefault()
{
#ifdef _DEBUG
    return TRUE;
#else
    const char* value = std::getenv("KELPA_TRACE");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
#endif
}

BOOL& TraceEnabled()
{
    static BOOL bEnabled = TraceEnabledByDefault();
    return bEnabled;
}

}  // namespace

void AfxAssertFailedLine(LPCSTR lpszFileName, int nLine)
{
    if (g_pfnAssertHook != nullptr) {
        g_pfnAssertHook(lpszFileName, nLine);
        return;
    }
    std::fprintf(stderr, "%s(%d) : Assertion failed\n",
        lpszFileName ? lpszFileName : "?", nLine);
}

void AfxAssertValidObject(const CObject* pOb, LPCSTR lpszFileName, int nLine)
{
    if (pOb == nullptr) {
        AfxAssertFailedLine(lpszFileName, nLine);
        return;
    }
    pOb->AssertValid();
}

BOOL AfxIsTraceEnabled()
{
    return TraceEnabled();
}

void AfxEnableTrace(BOOL bEnable)
{
    TraceEnabled() = bEnable;
}

void AfxTrace(LPCTSTR lpszFormat, ...)
{
    if (!TraceEnabled())
        return;
    va_list args;
    va_start(args, lpszFormat);
    CString text;
    text.FormatV(lpszFormat, args);
    va_end(args);
    if (g_pfnTraceHook != nullptr)
        g_pfnTraceHook(text);
    else
        std::fputs(text, stderr);
}

AFX_ASSERT_HOOK AfxSetAssertHook(AFX_ASSERT_HOOK pfnHook)
{
    AFX_ASSERT_HOOK previous = g_pfnAssertHook;
    g_pfnAssertHook = pfnHook;
    return previous;
}

AFX_TRACE_HOOK AfxSetTraceHook(AFX_TRACE_HOOK pfnHook)
{
    AFX_TRACE_HOOK previous = g_pfnTraceHook;
    g_pfnTraceHook = pfnHook;
    return previous;
}
