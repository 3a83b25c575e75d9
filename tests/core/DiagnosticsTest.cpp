#include <gtest/gtest.h>

#include "framework/core/Diagnostics.h"
#include "framework/core/String.h"

namespace {

CString g_text;
int g_nAssertLine = 0;
CString g_assertFile;

void CaptureTrace(LPCTSTR lpsz)
{
    g_text += lpsz;
}
void CaptureAssert(LPCSTR lpszFile, int nLine)
{
    g_assertFile = lpszFile;
    g_nAssertLine = nLine;
}

TEST(Diagnostics, AssertReportsFileAndLineAndGoesOn)
{
    AFX_ASSERT_HOOK previous = AfxSetAssertHook(CaptureAssert);
    g_nAssertLine = 0;
    const int nLine = __LINE__ + 1;
    ASSERT(1 + 1 == 3);
    ASSERT(2 + 2 == 4);
    AfxSetAssertHook(previous);
    EXPECT_EQ(g_nAssertLine, nLine);
    EXPECT_NE(g_assertFile.Find("DiagnosticsTest.cpp"), -1);
}

TEST(Diagnostics, TraceWritesOnlyWhileEnabled)
{
    AFX_TRACE_HOOK previous = AfxSetTraceHook(CaptureTrace);
    const BOOL bWasEnabled = AfxIsTraceEnabled();
    g_text.Empty();
    AfxEnableTrace(FALSE);
    TRACE0("hidden\n");
    AfxEnableTrace(TRUE);
    TRACE0("Failed to create status bar\n");
    AfxEnableTrace(bWasEnabled);
    AfxSetTraceHook(previous);
    EXPECT_EQ(g_text, "Failed to create status bar\n");
}

}  // namespace
