#include "framework/windows/FrameWnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMainWindow>
#include <QVBoxLayout>

#include <vector>

#include "framework/core/CmdUI.h"
#include "framework/core/Diagnostics.h"
#include "framework/core/DumpContext.h"
#include "framework/resources/AcceleratorTable.h"
#include "framework/resources/MenuTemplate.h"
#include "framework/resources/QtResources_p.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/AcceleratorKeys_p.h"
#include "framework/windows/ControlBar.h"
#include "framework/windows/KeyState_p.h"
#include "framework/windows/MenuBarKey_p.h"
#include "framework/windows/MenuBuilder_p.h"
#include "framework/windows/ScreenFit_p.h"
#include "framework/windows/StatusBar.h"
#include "framework/windows/View.h"
#include "framework/windows/ViewCalls_p.h"
#include "framework/windows/WinThread.h"
#include "framework/windows/Window_p.h"

namespace {

// Without a size from PreCreateWindow the frame takes this size, as a
// system would place a window of default size, where the screen has room.
constexpr int kDefaultWidth = 800;
constexpr int kDefaultHeight = 600;

// The frame's widget. Closing it (the close box, Alt+F4) goes to the frame
// as WM_CLOSE, whose handler decides; the widget never closes itself.
class FrameWidget : public QMainWindow {
public:
    FrameWidget() { setAttribute(Qt::WA_DeleteOnClose, false); }

protected:
    void closeEvent(QCloseEvent* pEvent) override
    {
        CWnd* pWnd = afx::WndOf(this);
        if (pWnd == nullptr) {
            pEvent->accept();
            return;
        }
        pEvent->ignore();
        pWnd->SendMessage(WM_CLOSE);
    }
};

// Watches the keyboard for the lock keys, so that the indicators follow
// them.
class KeyWatcher : public QObject {
public:
    explicit KeyWatcher(QWidget* pFrameWidget)
        : QObject(pFrameWidget)
        , m_pFrameWidget(pFrameWidget)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        const QEvent::Type type = pEvent->type();
        const bool bRefresh = type == QEvent::KeyRelease
            || type == QEvent::ApplicationActivate
            || (type == QEvent::WindowActivate && pObject == m_pFrameWidget);
        if (bRefresh) {
            if (CFrameWnd* pFrame = afx::FrameOf(m_pFrameWidget))
                afx::UpdateFrameControlBars(pFrame);
        }
        return false;
    }

private:
    QWidget* m_pFrameWidget;
};

QMainWindow* FrameWidgetOf(CFrameWnd* pFrame)
{
    return static_cast<QMainWindow*>(afx::WidgetOf(pFrame));
}

// The first field of a document string: the frame's title.
CString FirstField(const CString& text)
{
    const int nEnd = text.Find('\n');
    return nEnd < 0 ? text : text.Left(nEnd);
}

CREATESTRUCT FrameCreateStruct(DWORD dwStyle, CWnd* pParentWnd,
    CCreateContext* pContext, LPCTSTR lpszTitle)
{
    CREATESTRUCT cs;
    cs.lpCreateParams = pContext;
    cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpszTitle;
    return cs;
}

}  // namespace

namespace afx {

struct FrameState {
    QWidget* pClient = nullptr;
    QVBoxLayout* pLayout = nullptr;
    DWORD dwStyle = 0;
};

void UpdateFrameControlBars(CFrameWnd* pFrame)
{
    QWidget* pClient = ClientWidgetOf(pFrame);
    if (pClient == nullptr)
        return;
    const QList<QWidget*> children
        = pClient->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* pChild : children) {
        if (auto* pBar = dynamic_cast<CControlBar*>(WndOf(pChild)))
            pBar->OnUpdateCmdUI(pFrame, FALSE);
    }
}

}  // namespace afx

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_CAPS, &CFrameWnd::OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_NUM, &CFrameWnd::OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_SCRL, &CFrameWnd::OnUpdateKeyIndicator)
ON_UPDATE_COMMAND_UI(ID_INDICATOR_KANA, &CFrameWnd::OnUpdateKeyIndicator)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // The window goes before the state its widgets' handlers look at.
    if (m_hWnd != nullptr)
        afx::DestroyWindowTree(this, afx::WidgetDeletion::Now);
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle,
    CWnd* pParentWnd, CCreateContext* pContext)
{
    ASSERT(m_hWnd == nullptr);
    if (m_hWnd != nullptr)
        return FALSE;

    m_strTitle = FirstField(AfxLoadString(nIDResource));
    CREATESTRUCT cs
        = FrameCreateStruct(dwDefaultStyle, pParentWnd, pContext, m_strTitle);
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    if (!CreateFrameWindow(cs, pParentWnd))
        return AbandonFrame();
    LoadMenuBar(nIDResource);
    LoadAccelerators(nIDResource);
    LoadFrameIcon(nIDResource);
    if (!CreateClientView(pContext))
        return AbandonFrame();

    RecalcLayout();
    SetMessageText(AFX_IDS_IDLEMESSAGE);
    afx::UpdateFrameControlBars(this);
    return TRUE;
}

BOOL CFrameWnd::CreateFrameWindow(CREATESTRUCT& cs, CWnd* pParentWnd)
{
    auto* pWidget = new FrameWidget;
    if (QWidget* pParent = afx::WidgetOf(pParentWnd))
        pWidget->setParent(pParent->window(), pWidget->windowFlags());
    m_pState = std::make_unique<afx::FrameState>();
    m_pState->dwStyle = static_cast<DWORD>(cs.style);
    m_pState->pClient = new QWidget(pWidget);
    m_pState->pLayout = new QVBoxLayout(m_pState->pClient);
    m_pState->pLayout->setContentsMargins(0, 0, 0, 0);
    m_pState->pLayout->setSpacing(0);
    pWidget->setCentralWidget(m_pState->pClient);
    afx::AttachWidget(this, pWidget);
    pWidget->setProperty(
        "afxStyle", static_cast<qulonglong>(static_cast<DWORD>(cs.style)));
    pWidget->setWindowTitle(afx::ToQString(cs.lpszName));
    if (cs.cx > 0 && cs.cy > 0)
        pWidget->resize(cs.cx, cs.cy);
    else
        afx::ScreenFit::Apply(pWidget, QSize(kDefaultWidth, kDefaultHeight));
    if (cs.x != 0 || cs.y != 0)
        pWidget->move(cs.x, cs.y);
    // The lock-key indicators follow the keyboard.
    new KeyWatcher(pWidget);

    return SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) != -1;
}

void CFrameWnd::LoadMenuBar(UINT nIDResource)
{
    afx::MenuTemplate menu;
    if (afx::LoadMenuTemplate(nIDResource, menu))
        afx::BuildMenuBar(FrameWidgetOf(this), menu);
}

void CFrameWnd::LoadAccelerators(UINT nIDResource)
{
    QMainWindow* pWidget = FrameWidgetOf(this);
    std::vector<afx::AcceleratorEntry> accelerators;
    if (afx::LoadAcceleratorTable(nIDResource, accelerators))
        afx::InstallAccelerators(pWidget, accelerators);
    // Where the table leaves F10 free, it opens the menu bar.
    afx::InstallMenuBarKey(pWidget);
}

void CFrameWnd::LoadFrameIcon(UINT nIDResource)
{
    FrameWidgetOf(this)->setWindowIcon(afx::LoadIconGroup(nIDResource));
}

BOOL CFrameWnd::CreateClientView(CCreateContext* pContext)
{
    if (pContext == nullptr || pContext->m_pNewViewClass == nullptr)
        return TRUE;
    CObject* pObject = pContext->m_pNewViewClass->CreateObject();
    auto* pView = dynamic_cast<CView*>(pObject);
    ASSERT(pView != nullptr);
    const RECT rect = {0, 0, 0, 0};
    // A view that fails to be created deletes itself.
    if (pView == nullptr
        || !pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, this,
            AFX_IDW_PANE_FIRST, pContext)) {
        if (pView == nullptr)
            delete pObject;
        TRACE0("Warning: could not create the view for the frame.\n");
        return FALSE;
    }
    if (m_pViewActive == nullptr)
        SetActiveView(pView);
    return TRUE;
}

BOOL CFrameWnd::AbandonFrame()
{
    afx::DestroyWindowTree(this, afx::WidgetDeletion::Now);
    PostNcDestroy();
    return FALSE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CWnd::PreCreateWindow(cs))
        return FALSE;
    // The document's name comes first in the title.
    if (cs.style & FWS_ADDTOTITLE)
        cs.style |= FWS_PREFIXTITLE;
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    return CWnd::OnCreate(lpCreateStruct);
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible)
{
    CView* pView = m_pViewActive;
    if (pView == nullptr) {
        // The first view among the children, as the frame's pane.
        if (auto* pPane = dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST)))
            SetActiveView(pView = pPane);
    }
    if (pView != nullptr)
        pView->OnInitialUpdate();
    (void)pDoc;
    OnUpdateFrameTitle(TRUE);
    if (bMakeVisible)
        ShowWindow(SW_SHOW);
}

void CFrameWnd::SetActiveView(CView* pViewNew)
{
    m_pViewActive = pViewNew;
    if (pViewNew != nullptr && pViewNew->m_hWnd != nullptr) {
        QWidget* pWidget = afx::WidgetOf(pViewNew);
        pWidget->setFocusPolicy(Qt::StrongFocus);
        pWidget->setFocus(Qt::OtherFocusReason);
    }
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle)
{
    if (m_hWnd == nullptr)
        return;
    const DWORD dwStyle = m_pState ? m_pState->dwStyle : 0;
    CString strTitle = m_strTitle;
    if (dwStyle & FWS_ADDTOTITLE) {
        CDocument* pDoc = GetActiveDocument();
        const CString strDocTitle = pDoc != nullptr
            ? afx::GetDocumentCalls().GetTitle(pDoc)
            : CString();
        if (bAddToTitle && !strDocTitle.IsEmpty()) {
            if (dwStyle & FWS_PREFIXTITLE)
                strTitle = strDocTitle + " - " + m_strTitle;
            else
                strTitle = m_strTitle + " - " + strDocTitle;
        }
    }
    SetWindowText(strTitle);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) const
{
    QWidget* pClient = afx::ClientWidgetOf(this);
    if (pClient == nullptr)
        return nullptr;
    const QList<QWidget*> children
        = pClient->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* pChild : children) {
        auto* pBar = dynamic_cast<CControlBar*>(afx::WndOf(pChild));
        if (pBar != nullptr && static_cast<UINT>(pBar->GetDlgCtrlID()) == nID)
            return pBar;
    }
    return nullptr;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL)
{
    ASSERT(pBar != nullptr);
    if (pBar == nullptr || pBar->m_hWnd == nullptr)
        return;
    pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    RecalcLayout();
}

void CFrameWnd::RecalcLayout(BOOL)
{
    if (m_pState == nullptr || m_pState->pLayout == nullptr)
        return;
    QVBoxLayout* pLayout = m_pState->pLayout;
    while (QLayoutItem* pItem = pLayout->takeAt(0))
        delete pItem;

    std::vector<QWidget*> top, bottom;
    QWidget* pPane = nullptr;
    const QList<QWidget*> children
        = m_pState->pClient->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* pChild : children) {
        CWnd* pWnd = afx::WndOf(pChild);
        if (auto* pBar = dynamic_cast<CControlBar*>(pWnd)) {
            if (pBar->GetBarStyle() & CBRS_ALIGN_TOP)
                top.push_back(pChild);
            else
                bottom.push_back(pChild);
        } else if (pWnd != nullptr && pPane == nullptr
            && pWnd->GetDlgCtrlID() == AFX_IDW_PANE_FIRST) {
            pPane = pChild;
        }
    }
    for (QWidget* pBar : top)
        pLayout->addWidget(pBar);
    if (pPane != nullptr)
        pLayout->addWidget(pPane, 1);
    else
        pLayout->addStretch(1);
    for (QWidget* pBar : bottom)
        pLayout->addWidget(pBar);
}

void CFrameWnd::SetMessageText(LPCTSTR lpszText)
{
    auto* pBar = dynamic_cast<CStatusBar*>(GetControlBar(AFX_IDW_STATUS_BAR));
    if (pBar == nullptr)
        return;
    const int nPane = pBar->CommandToIndex(ID_SEPARATOR);
    if (nPane >= 0)
        pBar->SetPaneText(nPane, lpszText);
}

void CFrameWnd::SetMessageText(UINT nID)
{
    CString strMessage;
    GetMessageString(nID, strMessage);
    SetMessageText(strMessage);
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const
{
    rMessage = FirstField(AfxLoadString(nID));
}

BOOL CFrameWnd::OnBarCheck(UINT nID)
{
    CControlBar* pBar = GetControlBar(nID);
    if (pBar == nullptr)
        return FALSE;
    ShowControlBar(pBar, (pBar->GetStyle() & WS_VISIBLE) == 0, FALSE);
    return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
    if (pBar == nullptr) {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck((pBar->GetStyle() & WS_VISIBLE) != 0);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI)
{
    UINT nVirtKey = 0;
    switch (pCmdUI->m_nID) {
    case ID_INDICATOR_CAPS:
        nVirtKey = VK_CAPITAL;
        break;
    case ID_INDICATOR_NUM:
        nVirtKey = VK_NUMLOCK;
        break;
    case ID_INDICATOR_SCRL:
        nVirtKey = VK_SCROLL;
        break;
    case ID_INDICATOR_KANA:
        nVirtKey = VK_KANA;
        break;
    default:
        pCmdUI->ContinueRouting();
        return;
    }
    // Unknown counts as off: a lit indicator must mean the lock is on.
    pCmdUI->Enable(afx::KeyLockState(nVirtKey) == afx::LockState::On);
}

BOOL CFrameWnd::OnCmdMsg(
    UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (m_pViewActive != nullptr
        && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinThread* pApp = AfxGetThread();
    return pApp != nullptr && pApp->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CFrameWnd::OnClose()
{
    // A document with unsaved changes may keep its window open.
    CDocument* pDoc = GetActiveDocument();
    if (pDoc != nullptr && !afx::GetDocumentCalls().SaveModified(pDoc))
        return;
    DestroyWindow();
}

BOOL CFrameWnd::DestroyWindow()
{
    m_pViewActive = nullptr;
    return CWnd::DestroyWindow();
}

void CFrameWnd::PostNcDestroy()
{
    delete this;
}

void CFrameWnd::AssertValid() const
{
    CWnd::AssertValid();
}

void CFrameWnd::Dump(CDumpContext& dc) const
{
    CWnd::Dump(dc);
    dc << "m_strTitle = " << m_strTitle << "\n";
    dc << "active view: " << static_cast<const void*>(m_pViewActive) << "\n";
}
