#include "tests/windows/WindowsTestSupport.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>

#include "framework/app/FileDialog.h"
#include "framework/core/CmdUI.h"
#include "framework/core/Diagnostics.h"
#include "framework/gdi/DC.h"
#include "framework/windows/CreateContext.h"
#include "framework/windows/WndHandle_p.h"
#include "res/resource.h"
#include "tests/support/TestApplication.h"

namespace wintest {

namespace {

// The Qt application and the one application object, for the whole run.
class WindowsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_pQtApp = MakeTestApplication("test_windows");
        m_pApp = std::make_unique<CTestApp>();
        // The document's Save (Ctrl+S) asks for a file name: cancel it.
        afx::SetFileDialogHook([](BOOL, CString&) { return FALSE; });
    }
    void TearDown() override
    {
        FlushDeferredDeletes();
        m_pApp.reset();
        m_pQtApp.reset();
    }

    std::unique_ptr<QApplication> m_pQtApp;
    std::unique_ptr<CTestApp> m_pApp;
};

WindowsEnvironment* const g_pEnvironment = static_cast<WindowsEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new WindowsEnvironment));

void Log(const char* pszTarget, UINT nID)
{
    HandledLog().push_back({pszTarget, nID});
}

}  // namespace

std::vector<Handled>& HandledLog()
{
    static std::vector<Handled> log;
    return log;
}

std::vector<UINT>& SentLog()
{
    static std::vector<UINT> log;
    return log;
}

void ClearLogs()
{
    HandledLog().clear();
    SentLog().clear();
}

const UINT kIndicators[5] = {ID_SEPARATOR, ID_INDICATOR_KANA, ID_INDICATOR_CAPS,
    ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

CTestApp& TestApp()
{
    return *g_pEnvironment->m_pApp;
}

void FlushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

int LiveTopLevelWidgets()
{
    // A menu is a top-level widget of its own, kept by its menu bar.
    int nCount = 0;
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu*>(pWidget) == nullptr)
            ++nCount;
    }
    return nCount;
}

QMainWindow* WidgetOfFrame(CFrameWnd* pFrame)
{
    return qobject_cast<QMainWindow*>(afx::WidgetOf(pFrame));
}

// The application.

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND_EX(ID_APP_ABOUT, &CTestApp::OnLogged)
ON_COMMAND_EX(ID_FILE_NEW, &CTestApp::OnLogged)
ON_COMMAND_EX(ID_FILE_OPEN, &CTestApp::OnLogged)
ON_COMMAND_EX(ID_FILE_PRINT_SETUP, &CTestApp::OnLogged)
ON_COMMAND_EX(kIdViewApp, &CTestApp::OnLogged)
ON_COMMAND_EX(kIdFrameApp, &CTestApp::OnLogged)
ON_COMMAND_EX(kIdAppOnly, &CTestApp::OnLogged)
ON_COMMAND_EX(kIdDocApp, &CTestApp::OnLogged)
ON_COMMAND_EX(kIdDisabledByView, &CTestApp::OnLogged)
END_MESSAGE_MAP()

CTestApp::CTestApp()
    : CWinApp("Kelpa")
{
}

BOOL CTestApp::OnLogged(UINT nID)
{
    Log("app", nID);
    return TRUE;
}

// The document.

IMPLEMENT_DYNCREATE(CTestDoc, CDocument)

BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
ON_COMMAND_EX(ID_FS, &CTestDoc::OnLogged)
// In place of the library's save, which would ask for a file name.
ON_COMMAND_EX(ID_FILE_SAVE, &CTestDoc::OnLogged)
ON_COMMAND_EX(kIdViewDoc, &CTestDoc::OnLogged)
ON_COMMAND_EX(kIdDocFrame, &CTestDoc::OnLogged)
ON_COMMAND_EX(kIdDocOnly, &CTestDoc::OnLogged)
ON_COMMAND_EX(kIdDocApp, &CTestDoc::OnLogged)
END_MESSAGE_MAP()

BOOL CTestDoc::OnLogged(UINT nID)
{
    Log("doc", nID);
    return TRUE;
}

// The view.

IMPLEMENT_DYNCREATE(CTestView, CView)

BEGIN_MESSAGE_MAP(CTestView, CView)
ON_COMMAND_EX(ID_TAPN, &CTestView::OnLogged)
ON_COMMAND_EX(ID_FILE_PRINT, &CTestView::OnLogged)
ON_COMMAND_EX(kIdViewOnly, &CTestView::OnLogged)
ON_COMMAND_EX(kIdViewDoc, &CTestView::OnLogged)
ON_COMMAND_EX(kIdViewApp, &CTestView::OnLogged)
ON_COMMAND_EX(kIdViewFrame, &CTestView::OnLogged)
ON_UPDATE_COMMAND_UI(kIdDisabledByView, &CTestView::OnUpdateDisabled)
END_MESSAGE_MAP()

int CTestView::s_nAlive = 0;

CTestView::CTestView()
{
    ++s_nAlive;
}

CTestView::~CTestView()
{
    --s_nAlive;
}

void CTestView::OnDraw(CDC* pDC)
{
    if (m_nPrepares <= m_nDraws)
        m_bPreparedBeforeDraw = false;
    ++m_nDraws;
    m_pLastDC = pDC;
    if (m_bDrawLine && pDC != nullptr) {
        pDC->MoveTo(0, 10);
        pDC->LineTo(50, 10);
    }
}

void CTestView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    ++m_nPrepares;
    CView::OnPrepareDC(pDC, pInfo);
}

void CTestView::OnInitialUpdate()
{
    ++m_nInitialUpdates;
    CView::OnInitialUpdate();
}

BOOL CTestView::OnLogged(UINT nID)
{
    Log("view", nID);
    return TRUE;
}

void CTestView::OnUpdateDisabled(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

// The frame.

IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
ON_WM_CREATE()
ON_COMMAND_EX(kIdDocFrame, &CTestFrame::OnLogged)
ON_COMMAND_EX(kIdFrameApp, &CTestFrame::OnLogged)
ON_COMMAND_EX(kIdViewFrame, &CTestFrame::OnLogged)
END_MESSAGE_MAP()

int CTestFrame::s_nAlive = 0;

CTestFrame::CTestFrame()
{
    ++s_nAlive;
}

CTestFrame::~CTestFrame()
{
    --s_nAlive;
}

int CTestFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndStatusBar.Create(this)
        || !m_wndStatusBar.SetIndicators(kIndicators, 5)) {
        TRACE0("Failed to create status bar\n");
        return -1;
    }
    return 0;
}

BOOL CTestFrame::OnCmdMsg(
    UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == static_cast<int>(CN_COMMAND) && pHandlerInfo == nullptr)
        SentLog().push_back(nID);
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CTestFrame::OnLogged(UINT nID)
{
    Log("frame", nID);
    return TRUE;
}

// The fixture.

void FrameFixture::SetUp()
{
    ClearLogs();
    m_pDoc = std::make_unique<CTestDoc>();
    m_pDoc->m_bAutoDelete = FALSE;  // the fixture owns it
    m_pDoc->SetTitle("Test");
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CTestView);
    context.m_pCurrentDoc = m_pDoc.get();
    m_pFrame = new CTestFrame;
    ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME,
        WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context));
    m_pFrame->InitialUpdateFrame(m_pDoc.get(), TRUE);
    m_pView = dynamic_cast<CTestView*>(m_pFrame->GetActiveView());
    ASSERT_NE(m_pView, nullptr);
    m_pWidget = WidgetOfFrame(m_pFrame);
    ASSERT_NE(m_pWidget, nullptr);
    QApplication::setActiveWindow(m_pWidget);
    TestApp().m_pMainWnd = m_pFrame;
}

void FrameFixture::TearDown()
{
    DestroyFrame();
    m_pDoc.reset();
    ClearLogs();
}

void FrameFixture::DestroyFrame()
{
    if (CTestFrame::s_nAlive > 0 && m_pFrame != nullptr)
        m_pFrame->DestroyWindow();
    m_pFrame = nullptr;
    m_pView = nullptr;
    m_pWidget = nullptr;
    FlushDeferredDeletes();
    TestApp().m_pMainWnd = nullptr;
}

}  // namespace wintest
