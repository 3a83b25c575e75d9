#include "tests/printing/PrintTestSupport.h"

#include <QPrinter>
#include <memory>

#include "framework/core/CmdTarget.h"
#include "framework/gdi/DC.h"
#include "framework/printing/PrintInfo.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/MessageBox.h"
#include "framework/windows/WinThread.h"
#include "tests/support/TestApplication.h"

namespace printtest {

// PrintRun

PrintRun::PrintRun(const char* pszProgram, std::function<void()> start,
    std::function<void()> stop)
    : m_strProgram(pszProgram)
    , m_start(std::move(start))
    , m_stop(std::move(stop))
{
}

void PrintRun::SetUp()
{
    m_pConfig = std::make_unique<QTemporaryDir>();
    qputenv("XDG_CONFIG_HOME", m_pConfig->path().toUtf8());
    m_pQtApp = MakeTestApplication(m_strProgram.c_str());
    AfxSetMessageBoxHook(&AnswerMessageBox);
    m_start();
    ASSERT_NE(MainFrame(), nullptr);
}

void PrintRun::TearDown()
{
    if (CWnd* pMainWnd = AfxGetMainWnd())
        pMainWnd->DestroyWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_stop();
    AfxSetMessageBoxHook(nullptr);
    m_pQtApp.reset();
    m_pConfig.reset();
}

CFrameWnd* MainFrame()
{
    return dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
}

afx::PageMetrics PageOf(int nDpi, int nWidth, int nHeight)
{
    afx::PageMetrics metrics;
    metrics.nDpiX = nDpi;
    metrics.nDpiY = nDpi;
    const int nMargin = nDpi / 4;
    metrics.paper = QRect(0, 0, nWidth + 2 * nMargin, nHeight + 2 * nMargin);
    metrics.printable = QRect(nMargin, nMargin, nWidth, nHeight);
    return metrics;
}

std::vector<std::string>& MessageBoxLog()
{
    static std::vector<std::string> log;
    return log;
}

int AnswerMessageBox(LPCTSTR lpszText, UINT)
{
    MessageBoxLog().emplace_back(lpszText ? lpszText : "");
    return IDOK;
}

// PrintHooks

PrintHooks::PrintHooks()
{
    MessageBoxLog().clear();
    afx::SetPrintDialogHook(
        [this](QPrinter& printer, afx::PrintDialogKind kind) {
            m_dialogs.push_back(kind);
            if (onDialog)
                onDialog(printer, kind);
            return m_nAnswer;
        });
    afx::SetPrintTargetHook([this](QPrinter& printer) {
        m_nTargets++;
        m_strLastPrinterName = printer.printerName();
        return std::make_unique<afx::ImageTarget>(m_metrics, &m_pages);
    });
}

PrintHooks::~PrintHooks()
{
    afx::SetPrintDialogHook(nullptr);
    afx::SetPrintTargetHook(nullptr);
}

// CLoggingView

IMPLEMENT_DYNCREATE(CLoggingView, CView)

BEGIN_MESSAGE_MAP(CLoggingView, CView)
ON_COMMAND(ID_FILE_PRINT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, &CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, &CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CLoggingView::CLoggingView() = default;

CLoggingView::~CLoggingView() = default;

void CLoggingView::OnDraw(CDC* pDC)
{
    m_log.push_back("OnDraw");
    pDC->MoveTo(10, 10);
    pDC->LineTo(200, 10);
    pDC->TextOut(10, 20, CString("page"));
}

void CLoggingView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo)
{
    if (pInfo != nullptr)
        m_log.push_back("OnPrepareDC " + std::to_string(pInfo->m_nCurPage));
    CView::OnPrepareDC(pDC, pInfo);
}

BOOL CLoggingView::OnPreparePrinting(CPrintInfo* pInfo)
{
    m_log.push_back("OnPreparePrinting");
    m_previewFlags.push_back(pInfo->m_bPreview);
    m_directFlags.push_back(pInfo->m_bDirect);
    if (m_bDeclinePrinting)
        return FALSE;
    if (m_nMaxPage != 0)
        pInfo->SetMaxPage(m_nMaxPage);
    return DoPreparePrinting(pInfo);
}

void CLoggingView::OnBeginPrinting(CDC* pDC, CPrintInfo*)
{
    m_log.push_back("OnBeginPrinting");
    m_dcs.push_back(pDC);
    m_printingFlags.push_back(pDC->m_bPrinting);
}

void CLoggingView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    m_log.push_back("OnPrint " + std::to_string(pInfo->m_nCurPage));
    m_dcs.push_back(pDC);
    m_printingFlags.push_back(pDC->m_bPrinting);
    CView::OnPrint(pDC, pInfo);
}

void CLoggingView::OnEndPrinting(CDC* pDC, CPrintInfo*)
{
    m_log.push_back("OnEndPrinting");
    m_dcs.push_back(pDC);
}

BOOL CLoggingView::Command(UINT nID)
{
    return OnCmdMsg(nID, static_cast<int>(CN_COMMAND), nullptr, nullptr);
}

}  // namespace printtest
