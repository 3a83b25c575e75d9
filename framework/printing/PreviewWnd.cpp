#include "framework/printing/PreviewWnd_p.h"

#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <string>

#include "framework/core/Constants.h"
#include "framework/core/Diagnostics.h"
#include "framework/printing/PreviewBar_p.h"
#include "framework/printing/PreviewPane_p.h"
#include "framework/printing/PrintInfo.h"
#include "framework/printing/PrintLoop_p.h"
#include "framework/res/FrameworkRes.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/ControlBar.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/View.h"
#include "framework/windows/WinThread.h"
#include "framework/windows/WndHandle_p.h"

namespace afx {

namespace {

PreviewWnd* g_pActive = nullptr;

// Holds the bar and the pages, and takes the keyboard: the buttons never
// keep the focus, so every key of the preview arrives here.
class PreviewContents : public QWidget {
public:
    PreviewContents(QWidget* pParent, std::function<bool(QKeyEvent*)> onKey)
        : QWidget(pParent)
        , m_onKey(std::move(onKey))
    {
        setFocusPolicy(Qt::StrongFocus);
    }

protected:
    void keyPressEvent(QKeyEvent* pEvent) override
    {
        if (m_onKey && m_onKey(pEvent))
            pEvent->accept();
        else
            QWidget::keyPressEvent(pEvent);
    }

private:
    std::function<bool(QKeyEvent*)> m_onKey;
};

CString FirstLine(const CString& str)
{
    const int nEnd = str.Find('\n');
    return nEnd < 0 ? str : str.Left(nEnd);
}

}  // namespace

BEGIN_MESSAGE_MAP(PreviewWnd, CWnd)
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, &PreviewWnd::OnPreviewClose)
ON_COMMAND(AFX_ID_PREVIEW_PRINT, &PreviewWnd::OnPreviewPrint)
ON_COMMAND(AFX_ID_PREVIEW_NEXT, &PreviewWnd::OnNextPage)
ON_COMMAND(AFX_ID_PREVIEW_PREV, &PreviewWnd::OnPrevPage)
ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, &PreviewWnd::OnNumPageChange)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, &PreviewWnd::OnZoomIn)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, &PreviewWnd::OnZoomOut)
END_MESSAGE_MAP()

PreviewWnd::PreviewWnd(CView& view, CFrameWnd& frame,
    const PageMetrics& metrics, std::vector<RecordedPage> pages)
    : m_pView(&view)
    , m_pFrame(&frame)
    , m_metrics(metrics)
    , m_pages(std::move(pages))
{
    // The page count last chosen, as far as this document has pages.
    CWinThread* pApp = AfxGetThread();
    const int nWanted
        = pApp != nullptr && pApp->m_nNumPreviewPages >= 2 ? 2 : 1;
    m_nShown = std::min(nWanted, std::max(1, PageCount()));
}

PreviewWnd::~PreviewWnd() = default;

PreviewWnd* PreviewWnd::GetActive()
{
    return g_pActive;
}

BOOL PreviewWnd::Open(CView& view)
{
    if (g_pActive != nullptr)
        return TRUE;
    CFrameWnd* pFrame = view.GetParentFrame();
    ASSERT(pFrame != nullptr);
    if (pFrame == nullptr)
        return FALSE;

    CPrintInfo info;
    info.m_bPreview = TRUE;
    if (RunPrintLoop(view, info) != PrintLoopResult::Printed)
        return FALSE;
    auto* pRecording = dynamic_cast<RecordingTarget*>(info.m_pTarget.get());
    ASSERT(pRecording != nullptr);
    if (pRecording == nullptr)
        return FALSE;

    auto* pPreview = new PreviewWnd(
        view, *pFrame, pRecording->Metrics(), pRecording->TakePages());
    // The preview becomes the frame's pane; the view waits under another
    // id, as the class library keeps it.
    view.SetDlgCtrlID(AFX_IDW_PANE_SAVE);
    const RECT rect = {0, 0, 0, 0};
    if (!pPreview->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, pFrame,
            AFX_IDW_PANE_FIRST)) {
        // Create has deleted the preview.
        view.SetDlgCtrlID(AFX_IDW_PANE_FIRST);
        return FALSE;
    }
    g_pActive = pPreview;
    pPreview->BuildContents();
    pPreview->EnterPreviewMode();
    view.ShowWindow(SW_HIDE);
    pFrame->RecalcLayout();
    pPreview->UpdateView();
    pPreview->m_pContents->setFocus(Qt::OtherFocusReason);
    return TRUE;
}

void PreviewWnd::BuildContents()
{
    QWidget* pWidget = WidgetOf(this);
    ASSERT(pWidget != nullptr);
    auto* pOuter = new QVBoxLayout(pWidget);
    pOuter->setContentsMargins(0, 0, 0, 0);
    m_pContents = new PreviewContents(
        pWidget, [this](QKeyEvent* pEvent) { return HandleKey(pEvent); });
    pOuter->addWidget(m_pContents);

    auto* pLayout = new QVBoxLayout(m_pContents);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->setSpacing(0);
    m_pBar = new PreviewBar(
        m_pContents, [this](UINT nID) { SendMessage(WM_COMMAND, nID); },
        [this](UINT nID) { ShowPrompt(nID); });
    pLayout->addWidget(m_pBar);

    m_pScroll = new QScrollArea(m_pContents);
    m_pScroll->setFrameShape(QFrame::NoFrame);
    m_pScroll->setFocusPolicy(Qt::NoFocus);
    m_pScroll->setWidgetResizable(true);
    m_pScroll->setBackgroundRole(QPalette::Dark);
    m_pPane = new PreviewPane(m_metrics, m_pages, m_pScroll);
    m_pPane->onClicked = [this] {
        // A click looks closer, and from closest back to the whole sheet.
        if (m_nZoom < PreviewPane::kZoomFull)
            OnZoomIn();
        else {
            m_nZoom = PreviewPane::kZoomFit;
            UpdateView();
        }
    };
    m_pScroll->setWidget(m_pPane);
    pLayout->addWidget(m_pScroll, 1);
    // The window is on show already; what is added to it must be shown now,
    // not when the event loop comes round, so that it can take the focus.
    m_pContents->show();
}

void PreviewWnd::EnterPreviewMode()
{
    auto* pMain = qobject_cast<QMainWindow*>(WidgetOf(m_pFrame));
    if (pMain != nullptr) {
        if (QWidget* pMenu = pMain->menuWidget()) {
            m_bMenuBarShown = !pMenu->isHidden();
            pMenu->hide();
        }
        const QList<QShortcut*> shortcuts
            = pMain->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly);
        for (QShortcut* pShortcut : shortcuts) {
            if (pShortcut->isEnabled()) {
                pShortcut->setEnabled(false);
                m_restingShortcuts.emplace_back(pShortcut);
            }
        }
    }
    CControlBar* pToolBar = m_pFrame->GetControlBar(AFX_IDW_TOOLBAR);
    if (pToolBar != nullptr && (pToolBar->GetStyle() & WS_VISIBLE)) {
        m_pFrame->ShowControlBar(pToolBar, FALSE, FALSE);
        m_pRestingToolBar = pToolBar;
    }
}

void PreviewWnd::LeavePreviewMode()
{
    auto* pMain = qobject_cast<QMainWindow*>(WidgetOf(m_pFrame));
    if (pMain != nullptr && m_bMenuBarShown) {
        if (QWidget* pMenu = pMain->menuWidget())
            pMenu->show();
    }
    for (const QPointer<QShortcut>& pShortcut : m_restingShortcuts) {
        if (pShortcut != nullptr)
            pShortcut->setEnabled(true);
    }
    m_restingShortcuts.clear();
    if (m_pRestingToolBar != nullptr
        && m_pFrame->GetControlBar(AFX_IDW_TOOLBAR) == m_pRestingToolBar)
        m_pFrame->ShowControlBar(m_pRestingToolBar, TRUE, FALSE);
    m_pRestingToolBar = nullptr;
}

int PreviewWnd::PageCount() const
{
    return static_cast<int>(m_pages.size());
}

CString PreviewWnd::GetPageText() const
{
    const std::string strFirst = std::to_string(m_nFirst + 1);
    CString strText;
    if (m_nShown >= 2 && m_nFirst + 1 < PageCount()) {
        AfxFormatString2(strText, AFX_IDS_PREVIEW_PAGES, strFirst.c_str(),
            std::to_string(m_nFirst + 2).c_str());
    } else {
        AfxFormatString1(strText, AFX_IDS_PREVIEW_PAGE, strFirst.c_str());
    }
    return strText;
}

void PreviewWnd::UpdateView()
{
    m_pPane->SetView(m_nFirst, m_nShown, m_nZoom);
    m_pBar->EnableButton(
        AFX_ID_PREVIEW_NEXT, m_nFirst + m_nShown < PageCount());
    m_pBar->EnableButton(AFX_ID_PREVIEW_PREV, m_nFirst > 0);
    m_pBar->EnableButton(AFX_ID_PREVIEW_NUMPAGE, PageCount() >= 2);
    m_pBar->SetButtonText(AFX_ID_PREVIEW_NUMPAGE,
        AfxLoadString(m_nShown >= 2 ? AFX_IDS_PREVIEWBAR_ONEPAGE
                                    : AFX_IDS_PREVIEWBAR_TWOPAGE));
    m_pBar->EnableButton(
        AFX_ID_PREVIEW_ZOOMIN, m_nZoom < PreviewPane::kZoomFull);
    m_pBar->EnableButton(
        AFX_ID_PREVIEW_ZOOMOUT, m_nZoom > PreviewPane::kZoomFit);
    m_pFrame->SetMessageText(GetPageText());
}

void PreviewWnd::ShowPrompt(UINT nID)
{
    CString strPrompt;
    if (nID == AFX_ID_PREVIEW_CLOSE)
        strPrompt = FirstLine(AfxLoadString(AFX_IDS_PREVIEW_CLOSE));
    else if (nID != 0)
        m_pFrame->GetMessageString(nID, strPrompt);
    m_pFrame->SetMessageText(strPrompt.IsEmpty() ? GetPageText() : strPrompt);
}

bool PreviewWnd::HandleKey(QKeyEvent* pEvent)
{
    QScrollBar* pVertical = m_pScroll->verticalScrollBar();
    QScrollBar* pHorizontal = m_pScroll->horizontalScrollBar();
    switch (pEvent->key()) {
    case Qt::Key_Escape:
        OnPreviewClose();
        return true;
    case Qt::Key_PageDown:
        OnNextPage();
        return true;
    case Qt::Key_PageUp:
        OnPrevPage();
        return true;
    case Qt::Key_Home:
        m_nFirst = 0;
        UpdateView();
        return true;
    case Qt::Key_End:
        m_nFirst = std::max(0, PageCount() - m_nShown);
        UpdateView();
        return true;
    case Qt::Key_Plus:
        OnZoomIn();
        return true;
    case Qt::Key_Minus:
        OnZoomOut();
        return true;
    case Qt::Key_Up:
        pVertical->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Down:
        pVertical->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    case Qt::Key_Left:
        pHorizontal->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return true;
    case Qt::Key_Right:
        pHorizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return true;
    default:
        return false;
    }
}

void PreviewWnd::OnPreviewClose()
{
    CView* pView = m_pView;
    CFrameWnd* pFrame = m_pFrame;
    LeavePreviewMode();
    // The preview deletes itself here; only the locals remain.
    DestroyWindow();
    pView->SetDlgCtrlID(AFX_IDW_PANE_FIRST);
    pView->ShowWindow(SW_SHOW);
    pFrame->RecalcLayout();
    pView->SetFocus();
    pFrame->SetMessageText(AFX_IDS_IDLEMESSAGE);
}

void PreviewWnd::OnPreviewPrint()
{
    CFrameWnd* pFrame = m_pFrame;
    OnPreviewClose();
    // Through the frame, so that whoever handles printing there prints.
    pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void PreviewWnd::OnNextPage()
{
    if (m_nFirst + m_nShown >= PageCount())
        return;
    m_nFirst++;
    UpdateView();
}

void PreviewWnd::OnPrevPage()
{
    if (m_nFirst <= 0)
        return;
    m_nFirst--;
    UpdateView();
}

void PreviewWnd::OnNumPageChange()
{
    if (PageCount() < 2)
        return;
    m_nShown = m_nShown >= 2 ? 1 : 2;
    m_nFirst = std::min(m_nFirst, std::max(0, PageCount() - m_nShown));
    if (CWinThread* pApp = AfxGetThread())
        pApp->m_nNumPreviewPages = static_cast<UINT>(m_nShown);
    UpdateView();
}

void PreviewWnd::OnZoomIn()
{
    if (m_nZoom >= PreviewPane::kZoomFull)
        return;
    m_nZoom++;
    UpdateView();
}

void PreviewWnd::OnZoomOut()
{
    if (m_nZoom <= PreviewPane::kZoomFit)
        return;
    m_nZoom--;
    UpdateView();
}

void PreviewWnd::PostNcDestroy()
{
    if (g_pActive == this)
        g_pActive = nullptr;
    delete this;
}

}  // namespace afx
