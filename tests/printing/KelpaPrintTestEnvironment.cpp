// The run of the program's printing tests: the program's start-up, as it
// starts without arguments.
#include "framework/app/WinApp.h"
#include "framework/windows/FrameWnd.h"
#include "tests/printing/KelpaPrintTestSupport.h"
#include "view/KelpaView.h"

namespace printtest {

namespace {

void Start()
{
    char arg0[] = "test_kelpa_printing";
    char* argv[] = {arg0, nullptr};
    AfxWinInit(1, argv);
    CWinApp* pApp = AfxGetApp();
    ASSERT_NE(pApp, nullptr);
    ASSERT_TRUE(pApp->InitInstance());
}

void Stop()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->ExitInstance();
}

::testing::Environment* const g_pEnvironment
    = ::testing::AddGlobalTestEnvironment(
        new PrintRun("test_kelpa_printing", Start, Stop));

}  // namespace

CKelpaView* MainView()
{
    CFrameWnd* pFrame = MainFrame();
    return pFrame ? dynamic_cast<CKelpaView*>(pFrame->GetActiveView())
                  : nullptr;
}

}  // namespace printtest
