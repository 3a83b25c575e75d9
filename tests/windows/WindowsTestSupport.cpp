#include "tests/windows/WindowsTestSupport.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenu>

#include <algorithm>

#include "framework/core/CmdUI.h"
#include "framework/core/Diagnostics.h"
#include "framework/gdi/DC.h"
#include "framework/windows/CreateContext.h"
#include "framework/windows/ViewCalls_p.h"
#include "framework/windows/WndHandle_p.h"
#include "tests/support/TestApplication.h"
#include "tests/support/TestResource.h"

namespace wintest {

namespace {

afx::DocumentCalls& DocumentCallsOfThisProgram();

// The Qt application and the one application object, for the whole run.
class WindowsEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        afx::SetDocumentCalls(&DocumentCallsOfThisProgram());
        m_pQtApp = MakeTestApplication("test_windows");
        m_pApp = std::make_unique<CLoggingApp>();
    }
    void TearDown() override
    {
        FlushDeferredDeletes();
        m_pApp.reset();
        m_pQtApp.reset();
    }

    std::unique_ptr<QApplication> m_pQtApp;
    std::unique_ptr<CLoggingApp> m_pApp;
};

WindowsEnvironment* const g_pEnvironment = static_cast<WindowsEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new WindowsEnvironment));

void Log(const char* pszTarget, UINT nID)
{
    HandledLog().push_back({pszTarget, nID});
}

// The views of this program are CLoggingViews, its documents CLoggingDocs.
CLoggingView* LoggingView(CView* pView)
{
    auto* pLoggingView = dynamic_cast<CLoggingView*>(pView);
    EXPECT_NE(pLoggingView, nullptr);
    return pLoggingView;
}

// What the window layer asks of this program's documents, handed down as
// the run starts: this program has no CDocument to do it.
class LoggingDocumentCalls final : public afx::DocumentCalls {
public:
    void AddView(CDocument* pDoc, CView* pView) override
    {
        FromDocument(pDoc)->AddView(LoggingView(pView));
    }
    // From the view's destructor, where it is no CLoggingView any more.
    void RemoveView(CDocument* pDoc, CView* pView) override
    {
        FromDocument(pDoc)->RemoveView(pView);
    }
    BOOL OnCmdMsg(CDocument* pDoc, UINT nID, int nCode, void* pExtra,
        AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        return FromDocument(pDoc)->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }
    CString GetTitle(const CDocument* pDoc) override
    {
        return FromDocument(const_cast<CDocument*>(pDoc))->GetTitle();
    }
    BOOL SaveModified(CDocument* pDoc) override
    {
        return FromDocument(pDoc)->SaveModified();
    }
};

afx::DocumentCalls& DocumentCallsOfThisProgram()
{
    static LoggingDocumentCalls s_calls;
    return s_calls;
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

CLoggingApp& TestApp()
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

BEGIN_MESSAGE_MAP(CLoggingApp, CWinThread)
ON_COMMAND(ID_APP_EXIT, &CLoggingApp::OnAppExit)
ON_COMMAND_EX(ID_APP_ABOUT, &CLoggingApp::OnLogged)
ON_COMMAND_EX(ID_FILE_NEW, &CLoggingApp::OnLogged)
ON_COMMAND_EX(ID_FILE_OPEN, &CLoggingApp::OnLogged)
ON_COMMAND_EX(ID_FILE_PRINT_SETUP, &CLoggingApp::OnLogged)
ON_COMMAND_EX(kIdViewApp, &CLoggingApp::OnLogged)
ON_COMMAND_EX(kIdFrameApp, &CLoggingApp::OnLogged)
ON_COMMAND_EX(kIdAppOnly, &CLoggingApp::OnLogged)
ON_COMMAND_EX(kIdDocApp, &CLoggingApp::OnLogged)
ON_COMMAND_EX(kIdDisabledByView, &CLoggingApp::OnLogged)
END_MESSAGE_MAP()

CLoggingApp::CLoggingApp()
    : CWinThread("Sample")
{
}

void CLoggingApp::OnAppExit()
{
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CLoggingApp::OnLogged(UINT nID)
{
    Log("app", nID);
    return TRUE;
}

// The document.

BEGIN_MESSAGE_MAP(CLoggingDoc, CCmdTarget)
ON_COMMAND_EX(ID_TEST_DOCUMENT, &CLoggingDoc::OnLogged)
ON_COMMAND_EX(ID_FILE_SAVE, &CLoggingDoc::OnLogged)
ON_COMMAND_EX(kIdViewDoc, &CLoggingDoc::OnLogged)
ON_COMMAND_EX(kIdDocFrame, &CLoggingDoc::OnLogged)
ON_COMMAND_EX(kIdDocOnly, &CLoggingDoc::OnLogged)
ON_COMMAND_EX(kIdDocApp, &CLoggingDoc::OnLogged)
END_MESSAGE_MAP()

CLoggingDoc::~CLoggingDoc()
{
    for (CView* pView : m_views)
        static_cast<CLoggingView*>(pView)->SetDocument(nullptr);
}

void CLoggingDoc::AddView(CLoggingView* pView)
{
    m_views.push_back(pView);
    pView->SetDocument(AsDocument(this));
}

void CLoggingDoc::RemoveView(CView* pView)
{
    m_views.erase(
        std::remove(m_views.begin(), m_views.end(), pView), m_views.end());
}

BOOL CLoggingDoc::SaveModified()
{
    ++m_nSaveModifiedCalls;
    return m_bSaveModified;
}

BOOL CLoggingDoc::OnLogged(UINT nID)
{
    Log("doc", nID);
    return TRUE;
}

CDocument* AsDocument(CLoggingDoc* pDoc)
{
    return reinterpret_cast<CDocument*>(pDoc);
}

CLoggingDoc* FromDocument(CDocument* pDoc)
{
    return reinterpret_cast<CLoggingDoc*>(pDoc);
}

// The view.

IMPLEMENT_DYNCREATE(CLoggingView, CView)

BEGIN_MESSAGE_MAP(CLoggingView, CView)
ON_COMMAND_EX(ID_TEST_VIEW, &CLoggingView::OnLogged)
ON_COMMAND_EX(ID_FILE_PRINT, &CLoggingView::OnLogged)
ON_COMMAND_EX(kIdViewOnly, &CLoggingView::OnLogged)
ON_COMMAND_EX(kIdViewDoc, &CLoggingView::OnLogged)
ON_COMMAND_EX(kIdViewApp, &CLoggingView::OnLogged)
ON_COMMAND_EX(kIdViewFrame, &CLoggingView::OnLogged)
ON_UPDATE_COMMAND_UI(kIdDisabledByView, &CLoggingView::OnUpdateDisabled)
END_MESSAGE_MAP()

int CLoggingView::s_nAlive = 0;

CLoggingView::CLoggingView()
{
    ++s_nAlive;
}

CLoggingView::~CLoggingView()
{
    --s_nAlive;
}

void CLoggingView::OnDraw(CDC* pDC)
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

void CLoggingView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    ++m_nPrepares;
    CView::OnPrepareDC(pDC, pInfo);
}

void CLoggingView::OnInitialUpdate()
{
    ++m_nInitialUpdates;
    CView::OnInitialUpdate();
}

BOOL CLoggingView::OnLogged(UINT nID)
{
    Log("view", nID);
    return TRUE;
}

void CLoggingView::OnUpdateDisabled(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(FALSE);
}

// The frame.

IMPLEMENT_DYNCREATE(CLoggingFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CLoggingFrame, CFrameWnd)
ON_WM_CREATE()
ON_COMMAND_EX(kIdDocFrame, &CLoggingFrame::OnLogged)
ON_COMMAND_EX(kIdFrameApp, &CLoggingFrame::OnLogged)
ON_COMMAND_EX(kIdViewFrame, &CLoggingFrame::OnLogged)
END_MESSAGE_MAP()

int CLoggingFrame::s_nAlive = 0;

CLoggingFrame::CLoggingFrame()
{
    ++s_nAlive;
}

CLoggingFrame::~CLoggingFrame()
{
    --s_nAlive;
}

int CLoggingFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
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

BOOL CLoggingFrame::OnCmdMsg(
    UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (nCode == static_cast<int>(CN_COMMAND) && pHandlerInfo == nullptr)
        SentLog().push_back(nID);
    return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CLoggingFrame::OnLogged(UINT nID)
{
    Log("frame", nID);
    return TRUE;
}

// The fixture.

void FrameFixture::SetUp()
{
    ClearLogs();
    m_pDoc = std::make_unique<CLoggingDoc>();
    m_pDoc->SetTitle("Test");
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = AsDocument(m_pDoc.get());
    m_pFrame = new CLoggingFrame;
    ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME,
        WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context));
    m_pFrame->InitialUpdateFrame(AsDocument(m_pDoc.get()), TRUE);
    m_pView = dynamic_cast<CLoggingView*>(m_pFrame->GetActiveView());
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
    if (CLoggingFrame::s_nAlive > 0 && m_pFrame != nullptr)
        m_pFrame->DestroyWindow();
    m_pFrame = nullptr;
    m_pView = nullptr;
    m_pWidget = nullptr;
    FlushDeferredDeletes();
    TestApp().m_pMainWnd = nullptr;
}

}  // namespace wintest
