// The run of the print layer's tests: the running application as the
// layers below the application layer see it (a CWinThread), and a main
// frame whose view is a CLoggingView.
#include <memory>

#include "framework/windows/CreateContext.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/WinThread.h"
#include "tests/printing/PrintTestSupport.h"
#include "tests/support/TestResource.h"

namespace printtest {

namespace {

class CPrintTestThread : public CWinThread {
public:
    CPrintTestThread()
        : CWinThread("Sample")
    {
    }
};

std::unique_ptr<CPrintTestThread> g_pThread;

void Start()
{
    g_pThread = std::make_unique<CPrintTestThread>();
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CLoggingView);
    auto* pFrame = new CFrameWnd;
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME,
        WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context));
    pFrame->InitialUpdateFrame(nullptr, TRUE);
    g_pThread->m_pMainWnd = pFrame;
}

::testing::Environment* const g_pEnvironment
    = ::testing::AddGlobalTestEnvironment(
        new PrintRun("test_printing", Start, [] { g_pThread.reset(); }));

}  // namespace

}  // namespace printtest
