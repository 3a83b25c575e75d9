#include "tests/app/SmallProgram.h"

#include "framework/app/Archive.h"
#include "framework/app/CommandLineInfo.h"
#include "framework/app/SingleDocTemplate.h"
#include "framework/core/Diagnostics.h"
#include "tests/support/TestResource.h"

namespace apptest {

// The test program's one application object.
CSmallProgramApp g_testApp;

CSmallProgramApp& TestApp()
{
    return g_testApp;
}

BEGIN_MESSAGE_MAP(CSmallProgramApp, CWinApp)
ON_COMMAND(ID_FILE_NEW, &CWinApp::OnFileNew)
ON_COMMAND(ID_FILE_OPEN, &CWinApp::OnFileOpen)
END_MESSAGE_MAP()

CSmallProgramApp::CSmallProgramApp() = default;

BOOL CSmallProgramApp::InitInstance()
{
    SetRegistryKey(kRegistryKey);
    LoadStdProfileSettings(4);
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME,
        RUNTIME_CLASS(CSmallProgramDoc), RUNTIME_CLASS(CSmallProgramFrame),
        RUNTIME_CLASS(CSmallProgramView)));
    CCommandLineInfo cmdInfo;
    ParseCommandLine(cmdInfo);
    if (!ProcessShellCommand(cmdInfo))
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

IMPLEMENT_DYNCREATE(CSmallProgramDoc, CDocument)

BEGIN_MESSAGE_MAP(CSmallProgramDoc, CDocument)
END_MESSAGE_MAP()

int CSmallProgramDoc::s_nAlive = 0;
std::string CSmallProgramDoc::s_strToWrite;
UINT CSmallProgramDoc::s_nToRead = 0;

CSmallProgramDoc::CSmallProgramDoc()
{
    ++s_nAlive;
}

CSmallProgramDoc::~CSmallProgramDoc()
{
    --s_nAlive;
}

void CSmallProgramDoc::Serialize(CArchive& ar)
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

IMPLEMENT_DYNCREATE(CSmallProgramFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CSmallProgramFrame, CFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

bool CSmallProgramFrame::s_bFailCreate = false;

CSmallProgramFrame::CSmallProgramFrame() = default;

int CSmallProgramFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    return s_bFailCreate ? -1 : 0;
}

IMPLEMENT_DYNCREATE(CSmallProgramView, CView)

BEGIN_MESSAGE_MAP(CSmallProgramView, CView)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CSmallProgramView::OnFilePrintDirect)
END_MESSAGE_MAP()

std::vector<CSmallProgramView::DirectPrint> CSmallProgramView::s_prints;
afx::PrintResult CSmallProgramView::s_printResult = afx::PrintResult::Printed;

CSmallProgramView::CSmallProgramView() = default;

void CSmallProgramView::OnDraw(CDC*) { }

void CSmallProgramView::OnFilePrintDirect()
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
    CSmallProgramFrame::s_bFailCreate = false;
    CSmallProgramDoc::s_strToWrite.clear();
    CSmallProgramDoc::s_nToRead = 0;
    CSmallProgramView::s_prints.clear();
    CSmallProgramView::s_printResult = afx::PrintResult::Printed;
    StopApp(TestApp());
}

CFrameWnd* AppFixture::Frame() const
{
    return dynamic_cast<CFrameWnd*>(TestApp().m_pMainWnd);
}

CSmallProgramView* AppFixture::View() const
{
    CFrameWnd* pFrame = Frame();
    return pFrame ? dynamic_cast<CSmallProgramView*>(pFrame->GetActiveView())
                  : nullptr;
}

CSmallProgramDoc* AppFixture::Doc() const
{
    CSmallProgramView* pView = View();
    return pView ? dynamic_cast<CSmallProgramDoc*>(pView->GetDocument())
                 : nullptr;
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
