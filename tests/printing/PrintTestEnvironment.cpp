// The run of the print layer's tests: the Qt application, the running
// application as the layers below the application layer see it (a
// CWinThread), and a main frame whose view is a CLoggingView.
#include <QApplication>
#include <memory>

#include "framework/windows/CreateContext.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/MessageBox.h"
#include "framework/windows/WinThread.h"
#include "tests/printing/PrintTestSupport.h"
#include "tests/support/TestApplication.h"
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

class PrintingEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_pQtApp = MakeTestApplication("test_printing");
        AfxSetMessageBoxHook(&AnswerMessageBox);
        m_pThread = std::make_unique<CPrintTestThread>();
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CLoggingView);
        auto* pFrame = new CFrameWnd;
        ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME,
            WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context));
        pFrame->InitialUpdateFrame(nullptr, TRUE);
        m_pThread->m_pMainWnd = pFrame;
    }

    void TearDown() override
    {
        if (m_pThread->m_pMainWnd != nullptr)
            m_pThread->m_pMainWnd->DestroyWindow();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        m_pThread.reset();
        AfxSetMessageBoxHook(nullptr);
        m_pQtApp.reset();
    }

private:
    std::unique_ptr<QApplication> m_pQtApp;
    std::unique_ptr<CPrintTestThread> m_pThread;
};

::testing::Environment* const g_pEnvironment
    = ::testing::AddGlobalTestEnvironment(new PrintingEnvironment);

}  // namespace

CFrameWnd* MainFrame()
{
    return dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
}

}  // namespace printtest
