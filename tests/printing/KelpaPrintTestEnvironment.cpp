// The run of the program's printing tests: the Qt application and the
// program's start-up, once for the run. The profile goes to a folder of the
// run's own.
#include <QApplication>
#include <QTemporaryDir>
#include <memory>

#include "framework/app/WinApp.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/MessageBox.h"
#include "tests/printing/KelpaPrintTestSupport.h"
#include "tests/support/TestApplication.h"
#include "view/KelpaView.h"

namespace printtest {

namespace {

class KelpaPrintingEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_pConfig = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", m_pConfig->path().toUtf8());
        m_pQtApp = MakeTestApplication("test_kelpa_printing");
        AfxSetMessageBoxHook(&AnswerMessageBox);
        char arg0[] = "test_kelpa_printing";
        char* argv[] = {arg0, nullptr};
        AfxWinInit(1, argv);
        CWinApp* pApp = AfxGetApp();
        ASSERT_NE(pApp, nullptr);
        ASSERT_TRUE(pApp->InitInstance());
    }

    void TearDown() override
    {
        CWinApp* pApp = AfxGetApp();
        if (pApp != nullptr && pApp->m_pMainWnd != nullptr)
            pApp->m_pMainWnd->DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (pApp != nullptr)
            pApp->ExitInstance();
        AfxSetMessageBoxHook(nullptr);
        m_pQtApp.reset();
        m_pConfig.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> m_pConfig;
    std::unique_ptr<QApplication> m_pQtApp;
};

::testing::Environment* const g_pEnvironment
    = ::testing::AddGlobalTestEnvironment(new KelpaPrintingEnvironment);

}  // namespace

CFrameWnd* MainFrame()
{
    CWinApp* pApp = AfxGetApp();
    return pApp ? dynamic_cast<CFrameWnd*>(pApp->m_pMainWnd) : nullptr;
}

CKelpaView* MainView()
{
    CFrameWnd* pFrame = MainFrame();
    return pFrame ? dynamic_cast<CKelpaView*>(pFrame->GetActiveView())
                  : nullptr;
}

}  // namespace printtest
