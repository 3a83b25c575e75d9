#include "tests/app/TestApp.h"

#include "framework/app/Archive.h"
#include "framework/app/CommandLineInfo.h"
#include "framework/app/SingleDocTemplate.h"
#include "framework/core/Diagnostics.h"
#include "res/resource.h"

namespace apptest {

// The test program's one application object.
CTestApp g_testApp;

CTestApp& TestApp()
{
    return g_testApp;
}

BEGIN_MESSAGE_MAP(CTestApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
END_MESSAGE_MAP()

CTestApp::CTestApp() = default;

BOOL CTestApp::InitInstance()
{
    SetRegistryKey(kRegistryKey);
    LoadStdProfileSettings(4);
    AddDocTemplate(
        new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTestDoc),
            RUNTIME_CLASS(CTestFrame), RUNTIME_CLASS(CTestView)));
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

IMPLEMENT_DYNCREATE(CTestDoc, CDocument)

BEGIN_MESSAGE_MAP(CTestDoc, CDocument)
END_MESSAGE_MAP()

int CTestDoc::s_nAlive = 0;
std::string CTestDoc::s_strToWrite;
UINT CTestDoc::s_nToRead = 0;

CTestDoc::CTestDoc()
{
    ++s_nAlive;
}

CTestDoc::~CTestDoc()
{
    --s_nAlive;
}

void CTestDoc::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ++m_nStores;
        ar.Write(s_strToWrite.data(), UINT(s_strToWrite.size()));
    } else {
        ++m_nLoads;
        m_strRead.assign(s_nToRead, '\0');
        m_strRead.resize(ar.Read(m_strRead.data(), s_nToRead));
    }
}

IMPLEMENT_DYNCREATE(CTestFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CTestFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

bool CTestFrame::s_bFailCreate = false;

CTestFrame::CTestFrame() = default;

int CTestFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    return s_bFailCreate ? -1 : 0;
}

IMPLEMENT_DYNCREATE(CTestView, CView)

BEGIN_MESSAGE_MAP(CTestView, CView)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CTestView::OnFilePrintDirect)
END_MESSAGE_MAP()

std::vector<CTestView::DirectPrint> CTestView::s_prints;
afx::PrintResult CTestView::s_printResult = afx::PrintResult::Printed;

CTestView::CTestView() = default;

void CTestView::OnDraw(CDC*) { }

void CTestView::OnFilePrintDirect()
{
    const CCommandLineInfo* pInfo = AfxGetApp()->m_pCmdInfo;
    ASSERT(pInfo != nullptr);
    if (pInfo == nullptr)
        return;
    CWnd* pFrame = GetTopLevelParent();
    s_prints.push_back(
        {pInfo->m_strFileName.Str(), pInfo->m_strPrinterName.Str(),
            pInfo->m_strDriverName.Str(), pInfo->m_strPortName.Str(),
            pFrame != nullptr && pFrame->IsWindowVisible()});
    afx::SetLastPrintResult(s_printResult);
}

void AppFixture::TearDown()
{
    Stop();
}

BOOL AppFixture::Start(const std::vector<std::string>& args)
{
    return StartApp(TestApp(), args);
}

void AppFixture::Stop()
{
    CTestFrame::s_bFailCreate = false;
    CTestDoc::s_strToWrite.clear();
    CTestDoc::s_nToRead = 0;
    CTestView::s_prints.clear();
    CTestView::s_printResult = afx::PrintResult::Printed;
    StopApp(TestApp());
}

CFrameWnd* AppFixture::Frame() const
{
    return dynamic_cast<CFrameWnd*>(TestApp().m_pMainWnd);
}

CTestView* AppFixture::View() const
{
    CFrameWnd* pFrame = Frame();
    return pFrame ? dynamic_cast<CTestView*>(pFrame->GetActiveView()) : nullptr;
}

CTestDoc* AppFixture::Doc() const
{
    CTestView* pView = View();
    return pView ? dynamic_cast<CTestDoc*>(pView->GetDocument()) : nullptr;
}

std::string AppFixture::FrameTitle() const
{
    CString strTitle;
    if (CFrameWnd* pFrame = Frame())
        pFrame->GetWindowText(strTitle);
    return strTitle.Str();
}

void AppFixture::SendCommand(UINT nID)
{
    ASSERT_NE(TestApp().m_pMainWnd, nullptr);
    TestApp().m_pMainWnd->SendMessage(WM_COMMAND, nID);
}

}  // namespace apptest
