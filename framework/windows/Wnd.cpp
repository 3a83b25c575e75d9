#include "framework/windows/Wnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegion>
#include <QShowEvent>
#include <QTextEdit>

#include <vector>

#include "framework/core/CmdUI.h"
#include "framework/core/Diagnostics.h"
#include "framework/core/DumpContext.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/Invalidation_p.h"
#include "framework/windows/MessageHook.h"
#include "framework/windows/View.h"
#include "framework/windows/VirtualKey_p.h"
#include "framework/windows/WinThread.h"
#include "framework/windows/Window_p.h"

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

namespace {

const char kStyle[] = "afxStyle";
const char kCtrlId[] = "afxCtrlId";
const char kInvalidations[] = "afxInvalidations";
const char kPaints[] = "afxPaints";
// What has been invalidated and not painted since, as a QRegion.
const char kPendingRegion[] = "afxPendingRegion";

// The CWnd that FromHandle makes for a widget the library did not bind; it
// goes with its widget.
class CTempWnd : public CWnd {
protected:
    void PostNcDestroy() override { delete this; }
};

// Updates nobody asked for leave a command enabled; only a handler that
// disables it stops it.
class CTestCmdUI : public CCmdUI {
public:
    void SetCheck(int) override { }
    void SetText(LPCTSTR) override { }
};

// The message a window is handling, the innermost first. Default acts on
// it, and a message that stands for a Qt event learns from it whether the
// window left the event to the system.
struct MessageFrame {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool bLeftToSystem;
    MessageFrame* pOuter;
};

MessageFrame* g_pCurrentMessage = nullptr;

class MessageScope {
public:
    MessageScope(UINT message, WPARAM wParam, LPARAM lParam)
        : m_frame{message, wParam, lParam, false, g_pCurrentMessage}
    {
        g_pCurrentMessage = &m_frame;
    }
    ~MessageScope() { g_pCurrentMessage = m_frame.pOuter; }
    MessageScope(const MessageScope&) = delete;
    MessageScope& operator=(const MessageScope&) = delete;

    bool LeftToSystem() const { return m_frame.bLeftToSystem; }

private:
    MessageFrame m_frame;
};

WPARAM HandleParam(QWidget* pWidget)
{
    return reinterpret_cast<WPARAM>(afx::ToHandle(pWidget));
}

LPARAM PointParam(const QPoint& point)
{
    return MAKELPARAM(point.x(), point.y());
}

WPARAM MouseKeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    WPARAM flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// A key message's lParam: a repeat count of 1 and the flags of its high word.
LPARAM KeyParam(const QKeyEvent& event)
{
    WORD wFlags = 0;
    if (event.isAutoRepeat())
        wFlags |= KF_REPEAT;
    if (event.modifiers() & Qt::AltModifier)
        wFlags |= KF_ALTDOWN;
    return MAKELPARAM(1, wFlags);
}

void CollectBoundDescendants(QWidget* pWidget, std::vector<CWnd*>& wnds)
{
    const QList<QWidget*> children
        = pWidget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* pChild : children) {
        CollectBoundDescendants(pChild, wnds);
        if (CWnd* pWnd = afx::WndOf(pChild))
            wnds.push_back(pWnd);
    }
}

void IncrementProperty(QWidget* pWidget, const char* pszName)
{
    pWidget->setProperty(pszName, pWidget->property(pszName).toInt() + 1);
}

void AddPendingRegion(QWidget* pWidget, const QRect& rect)
{
    const QRegion pending = pWidget->property(kPendingRegion).value<QRegion>();
    pWidget->setProperty(kPendingRegion, QVariant::fromValue(pending | rect));
}

// The window's end as the application sees it: the main window's end ends
// the message loop.
void ForgetMainWindow(CWnd* pWnd)
{
    CWinThread* pThread = AfxGetThread();
    if (pThread != nullptr && pThread->m_pMainWnd == pWnd) {
        pThread->m_pMainWnd = nullptr;
        QCoreApplication::quit();
    }
}

}  // namespace

namespace afx {

struct WndAccess {
    // The window is gone: its hooks first, then the object's last call.
    static void PostNcDestroy(CWnd* pWnd)
    {
        pWnd->ReleaseMessageHooks();
        pWnd->PostNcDestroy();
    }
    static LRESULT WindowProc(
        CWnd* pWnd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return pWnd->WindowProc(message, wParam, lParam);
    }
};

bool DeliverMessage(
    QWidget* pWidget, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = WndOf(pWidget);
    if (pWnd == nullptr)
        return false;
    MessageScope scope(message, wParam, lParam);
    WndAccess::WindowProc(pWnd, message, wParam, lParam);
    return !scope.LeftToSystem();
}

WndLink::~WndLink()
{
    // Qt is deleting the widget on its own; the CWnd learns that its window
    // is gone.
    CWnd* pWnd = m_pWnd;
    if (pWnd == nullptr || pWnd->m_hWnd == nullptr)
        return;
    pWnd->m_hWnd = nullptr;
    ForgetMainWindow(pWnd);
    WndAccess::PostNcDestroy(pWnd);
}

WndWidget::WndWidget(QWidget* pParent)
    : QWidget(pParent)
{
}

void WndWidget::paintEvent(QPaintEvent*)
{
    // Qt paints everything a window invalidated at once.
    setProperty(kPendingRegion, QVariant());
    IncrementProperty(this, kPaints);
    m_bPainting = true;
    DeliverMessage(this, WM_PAINT);
    m_bPainting = false;
    if (dynamic_cast<CView*>(WndOf(this)) != nullptr)
        ViewPainted();
}

void WndWidget::mouseMoveEvent(QMouseEvent* pEvent)
{
    if (!DeliverMessage(this, WM_MOUSEMOVE,
            MouseKeyFlags(pEvent->buttons(), pEvent->modifiers()),
            PointParam(pEvent->position().toPoint())))
        QWidget::mouseMoveEvent(pEvent);
}

void WndWidget::leaveEvent(QEvent* pEvent)
{
    if (!DeliverMessage(this, WM_MOUSELEAVE))
        QWidget::leaveEvent(pEvent);
}

void WndWidget::keyPressEvent(QKeyEvent* pEvent)
{
    const UINT nVirtKey = VirtualKeyOfQtKey(pEvent->key());
    if (nVirtKey != 0
        && DeliverMessage(this, WM_KEYDOWN, nVirtKey, KeyParam(*pEvent)))
        return;
    // The system asks for the context menu on Shift+F10.
    const bool bMenuKeys = nVirtKey == VK_F10
        && (pEvent->modifiers() & ~Qt::KeypadModifier) == Qt::ShiftModifier;
    if (bMenuKeys
        && DeliverMessage(
            this, WM_CONTEXTMENU, HandleParam(this), MAKELPARAM(-1, -1)))
        return;
    QWidget::keyPressEvent(pEvent);
}

void WndWidget::contextMenuEvent(QContextMenuEvent* pEvent)
{
    const LPARAM lPos = pEvent->reason() == QContextMenuEvent::Keyboard
        ? MAKELPARAM(-1, -1)
        : PointParam(pEvent->globalPos());
    if (DeliverMessage(this, WM_CONTEXTMENU, HandleParam(this), lPos))
        pEvent->accept();
    else
        pEvent->ignore();  // on to the parent, as the system passes it on
}

// Qt tells after the fact, which is as early as the message can come. A
// window hidden with its parent rather than by itself gets
// SW_PARENTCLOSING; a show always reports 0.
void WndWidget::showEvent(QShowEvent* pEvent)
{
    QWidget::showEvent(pEvent);
    DeliverMessage(this, WM_SHOWWINDOW, TRUE, 0);
}

void WndWidget::hideEvent(QHideEvent* pEvent)
{
    QWidget::hideEvent(pEvent);
    DeliverMessage(
        this, WM_SHOWWINDOW, FALSE, isHidden() ? 0 : SW_PARENTCLOSING);
}

// QWidget's own focus handlers repaint the whole widget for a focus frame
// that a window does not draw: every menu and dialog that takes the focus
// and gives it back would repaint the picture twice. A window whose picture
// shows the focus invalidates itself on WM_SETFOCUS and WM_KILLFOCUS.
void WndWidget::focusInEvent(QFocusEvent*)
{
    DeliverMessage(this, WM_SETFOCUS, 0);
}

void WndWidget::focusOutEvent(QFocusEvent*)
{
    // Qt has moved the focus before it tells the widget that lost it.
    QWidget* pNewFocus = QApplication::focusWidget();
    DeliverMessage(this, WM_KILLFOCUS,
        HandleParam(pNewFocus == this ? nullptr : pNewFocus));
}

QWidget* ClientWidgetOf(const CWnd* pWnd)
{
    QWidget* pWidget = WidgetOf(pWnd);
    if (auto* pMain = qobject_cast<QMainWindow*>(pWidget)) {
        if (pMain->centralWidget() != nullptr)
            return pMain->centralWidget();
    }
    return pWidget;
}

void DestroyWindowTree(CWnd* pWnd, WidgetDeletion deletion)
{
    QWidget* pWidget = WidgetOf(pWnd);
    if (pWidget == nullptr)
        return;
    std::vector<CWnd*> children;
    CollectBoundDescendants(pWidget, children);
    for (CWnd* pChild : children) {
        QWidget* pChildWidget = WidgetOf(pChild);
        if (pChildWidget == nullptr)
            continue;  // an earlier PostNcDestroy took it down already
        DetachWidget(pChild);
        ForgetMainWindow(pChild);
        WndAccess::PostNcDestroy(pChild);
    }
    DetachWidget(pWnd);
    ForgetMainWindow(pWnd);
    pWidget->hide();
    if (deletion == WidgetDeletion::Now)
        delete pWidget;
    else
        pWidget->deleteLater();
}

CFrameWnd* FrameOf(const QWidget* pWidget)
{
    return dynamic_cast<CFrameWnd*>(WndOf(pWidget));
}

int InvalidationCount(const CWnd* pWnd)
{
    QWidget* pWidget = WidgetOf(pWnd);
    return pWidget ? pWidget->property(kInvalidations).toInt() : 0;
}

int PaintCount(const CWnd* pWnd)
{
    QWidget* pWidget = WidgetOf(pWnd);
    return pWidget ? pWidget->property(kPaints).toInt() : 0;
}

LRESULT CallMessageHandler(CCmdTarget* pTarget, const AFX_MSGMAP_ENTRY& entry,
    WPARAM wParam, LPARAM lParam)
{
    const AFX_PMSG& pfn = entry.pfn;
    switch (entry.nSig) {
    case AfxSig_is:
        return (pTarget->*pfn.pfn_i_create)(
            reinterpret_cast<LPCREATESTRUCT>(lParam));
    case AfxSig_vv:
        (pTarget->*pfn.pfn_v)();
        return 0;
    case AfxSig_vwp:
        (pTarget->*pfn.pfn_v_u_p)(static_cast<UINT>(wParam), CPoint(lParam));
        return 0;
    case AfxSig_vWp:
        (pTarget->*pfn.pfn_v_W_p)(
            CWnd::FromHandle(reinterpret_cast<HWND>(wParam)), CPoint(lParam));
        return 0;
    case AfxSig_vwww:
        (pTarget->*pfn.pfn_v_u_u_u)(
            static_cast<UINT>(wParam), LOWORD(lParam), HIWORD(lParam));
        return 0;
    case AfxSig_vW:
        (pTarget->*pfn.pfn_v_W)(
            CWnd::FromHandle(reinterpret_cast<HWND>(wParam)));
        return 0;
    case AfxSig_vbw:
        (pTarget->*pfn.pfn_v_b_u)(
            static_cast<BOOL>(wParam), static_cast<UINT>(lParam));
        return 0;
    default:
        ASSERT(FALSE);
        return 0;
    }
}

}  // namespace afx

CWnd::CWnd() = default;

CWnd::~CWnd()
{
    // The hooks may know the derived object, which is gone already; they
    // hear nothing of the window's teardown.
    ReleaseMessageHooks();
    if (m_hWnd != nullptr) {
        // Only the window goes: this object is already being destroyed, so
        // its own PostNcDestroy must not run.
        afx::DestroyWindowTree(this, afx::WidgetDeletion::Now);
    }
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    QWidget* pWidget = afx::ToWidget(hWnd);
    if (pWidget == nullptr)
        return nullptr;
    if (CWnd* pWnd = afx::WndOf(pWidget))
        return pWnd;
    CWnd* pWnd = new CTempWnd;
    afx::AttachWidget(pWnd, pWidget);
    return pWnd;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
    const RECT& rect, CWnd* pParentWnd, UINT nID, CCreateContext* pContext)
{
    ASSERT(m_hWnd == nullptr);
    ASSERT(pParentWnd == nullptr || pParentWnd->m_hWnd != nullptr);
    CREATESTRUCT cs;
    cs.lpCreateParams = pContext;
    cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID));
    cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    cs.x = rect.left;
    cs.y = rect.top;
    cs.cx = rect.right - rect.left;
    cs.cy = rect.bottom - rect.top;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }

    QWidget* pParent = afx::ClientWidgetOf(pParentWnd);
    auto* pWidget = new afx::WndWidget(pParent);
    afx::AttachWidget(this, pWidget);
    pWidget->setProperty(
        kStyle, static_cast<qulonglong>(static_cast<DWORD>(cs.style)));
    // The pointer's moves are reported without a button held only to
    // windows that listen for them.
    pWidget->setMouseTracking(FindMessageEntry(WM_MOUSEMOVE) != nullptr);
    SetDlgCtrlID(static_cast<int>(reinterpret_cast<UINT_PTR>(cs.hMenu)));
    if (cs.cx > 0 && cs.cy > 0)
        pWidget->setGeometry(cs.x, cs.y, cs.cx, cs.cy);
    if (cs.lpszName != nullptr)
        pWidget->setWindowTitle(afx::ToQString(cs.lpszName));

    afx::AddClassMessageHooks(this);
    if (SendMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        afx::DestroyWindowTree(this, afx::WidgetDeletion::Now);
        afx::WndAccess::PostNcDestroy(this);
        return FALSE;
    }
    if (cs.style & WS_DISABLED)
        pWidget->setEnabled(false);
    // Explicitly, so that a window made without WS_VISIBLE stays hidden when
    // its parent is shown.
    pWidget->setVisible((cs.style & WS_VISIBLE) != 0);
    return TRUE;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    afx::DestroyWindowTree(this, afx::WidgetDeletion::Later);
    afx::WndAccess::PostNcDestroy(this);
    return TRUE;
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    QWidget* pWidget = afx::WidgetOf(this);
    ASSERT(pWidget != nullptr);
    if (pWidget == nullptr)
        return FALSE;
    const BOOL bWasVisible = !pWidget->isHidden();
    if (nCmdShow == SW_HIDE) {
        pWidget->hide();
        return bWasVisible;
    }
    if (!pWidget->isWindow()) {
        pWidget->show();
    } else {
        switch (nCmdShow) {
        case SW_SHOWMAXIMIZED:
            pWidget->showMaximized();
            break;
        case SW_MINIMIZE:
        case SW_SHOWMINIMIZED:
        case SW_SHOWMINNOACTIVE:
            pWidget->showMinimized();
            break;
        case SW_SHOWNA:
        case SW_SHOWNOACTIVATE:
            pWidget->setAttribute(Qt::WA_ShowWithoutActivating);
            pWidget->show();
            pWidget->setAttribute(Qt::WA_ShowWithoutActivating, false);
            break;
        case SW_RESTORE:
        case SW_SHOWNORMAL:
            pWidget->showNormal();
            break;
        default:
            pWidget->show();
            break;
        }
    }
    if (!bWasVisible)
        AddPendingRegion(pWidget, pWidget->rect());
    return bWasVisible;
}

void CWnd::UpdateWindow()
{
    QWidget* pWidget = afx::WidgetOf(this);
    if (pWidget == nullptr || !pWidget->isVisible())
        return;
    // The update region alone, as the platform paints it: a window that
    // invalidated a small part of itself is not painted whole.
    const QRegion pending = pWidget->property(kPendingRegion).value<QRegion>();
    if (!pending.isEmpty()) {
        pWidget->setProperty(kPendingRegion, QVariant());
        pWidget->repaint(pending);
    }
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL)
{
    // Every paint of a window erases first, so bErase changes nothing.
    QWidget* pWidget = afx::WidgetOf(this);
    ASSERT(pWidget != nullptr);
    if (pWidget == nullptr)
        return;
    IncrementProperty(pWidget, kInvalidations);
    const QRect rect = lpRect == nullptr
        ? pWidget->rect()
        : QRect(QPoint(lpRect->left, lpRect->top),
            QPoint(lpRect->right - 1, lpRect->bottom - 1));
    AddPendingRegion(pWidget, rect);
    pWidget->update(rect);
}

BOOL CWnd::IsWindowVisible() const
{
    QWidget* pWidget = afx::WidgetOf(this);
    return pWidget != nullptr && pWidget->isVisible();
}

DWORD CWnd::GetStyle() const
{
    QWidget* pWidget = afx::WidgetOf(this);
    if (pWidget == nullptr)
        return 0;
    DWORD dwStyle = static_cast<DWORD>(pWidget->property(kStyle).toULongLong());
    dwStyle &= ~static_cast<DWORD>(WS_VISIBLE | WS_DISABLED);
    if (!pWidget->isHidden())
        dwStyle |= WS_VISIBLE;
    if (pWidget->testAttribute(Qt::WA_ForceDisabled))
        dwStyle |= WS_DISABLED;
    if (!pWidget->isWindow())
        dwStyle |= WS_CHILD;
    return dwStyle;
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    QWidget* pWidget = afx::WidgetOf(this);
    ASSERT(pWidget != nullptr);
    if (pWidget == nullptr)
        return FALSE;
    const BOOL bWasDisabled = pWidget->testAttribute(Qt::WA_ForceDisabled);
    pWidget->setEnabled(bEnable != FALSE);
    return bWasDisabled;
}

BOOL CWnd::IsWindowEnabled() const
{
    QWidget* pWidget = afx::WidgetOf(this);
    return pWidget != nullptr && pWidget->isEnabled();
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    QWidget* pWidget = afx::WidgetOf(this);
    ASSERT(pWidget != nullptr);
    if (pWidget == nullptr)
        return;
    const QString text = afx::ToQString(lpszString);
    if (pWidget->isWindow())
        pWidget->setWindowTitle(text);
    else if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
        pLabel->setText(text);
    else if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
        pButton->setText(text);
    else if (auto* pEdit = qobject_cast<QLineEdit*>(pWidget))
        pEdit->setText(text);
    else if (auto* pPlain = qobject_cast<QPlainTextEdit*>(pWidget))
        pPlain->setPlainText(text);
    else if (auto* pText = qobject_cast<QTextEdit*>(pWidget))
        pText->setPlainText(text);
    else if (auto* pGroup = qobject_cast<QGroupBox*>(pWidget))
        pGroup->setTitle(text);
    else if (auto* pCombo = qobject_cast<QComboBox*>(pWidget);
             pCombo && pCombo->isEditable())
        pCombo->setEditText(text);
    else
        pWidget->setWindowTitle(text);
}

void CWnd::GetWindowText(CString& rString) const
{
    QWidget* pWidget = afx::WidgetOf(this);
    ASSERT(pWidget != nullptr);
    QString text;
    if (pWidget == nullptr)
        text.clear();
    else if (pWidget->isWindow())
        text = pWidget->windowTitle();
    else if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
        text = pLabel->text();
    else if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
        text = pButton->text();
    else if (auto* pEdit = qobject_cast<QLineEdit*>(pWidget))
        text = pEdit->text();
    else if (auto* pPlain = qobject_cast<QPlainTextEdit*>(pWidget))
        text = pPlain->toPlainText();
    else if (auto* pText = qobject_cast<QTextEdit*>(pWidget))
        text = pText->toPlainText();
    else if (auto* pGroup = qobject_cast<QGroupBox*>(pWidget))
        text = pGroup->title();
    else if (auto* pCombo = qobject_cast<QComboBox*>(pWidget))
        text = pCombo->currentText();
    else
        text = pWidget->windowTitle();
    rString = afx::FromQString(text);
}

int CWnd::GetWindowTextLength() const
{
    CString text;
    GetWindowText(text);
    return text.GetLength();
}

int CWnd::GetDlgCtrlID() const
{
    QWidget* pWidget = afx::WidgetOf(this);
    return pWidget ? pWidget->property(kCtrlId).toInt() : 0;
}

int CWnd::SetDlgCtrlID(int nID)
{
    QWidget* pWidget = afx::WidgetOf(this);
    ASSERT(pWidget != nullptr);
    if (pWidget == nullptr)
        return 0;
    const int nPrevious = pWidget->property(kCtrlId).toInt();
    pWidget->setProperty(kCtrlId, nID);
    return nPrevious;
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    QWidget* pWidget = afx::WidgetOf(this);
    ASSERT(pWidget != nullptr);
    if (pWidget == nullptr)
        return nullptr;
    // Breadth first through the widgets that make up this window; a widget
    // bound to a CWnd of its own, or a window of its own, is a child window
    // whose insides belong to it.
    std::vector<QWidget*> level = {pWidget};
    while (!level.empty()) {
        std::vector<QWidget*> next;
        for (QWidget* pParent : level) {
            const QList<QWidget*> children
                = pParent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
            for (QWidget* pChild : children) {
                if (pChild->isWindow())
                    continue;
                const QVariant id = pChild->property(kCtrlId);
                if (id.isValid() && id.toInt() == nID)
                    return FromHandle(afx::ToHandle(pChild));
                if (afx::WndOf(pChild) == nullptr)
                    next.push_back(pChild);
            }
        }
        level.swap(next);
    }
    return nullptr;
}

CWnd* CWnd::GetParent() const
{
    QWidget* pWidget = afx::WidgetOf(this);
    if (pWidget == nullptr)
        return nullptr;
    for (QWidget* pParent = pWidget->parentWidget(); pParent != nullptr;
         pParent = pParent->parentWidget()) {
        if (CWnd* pWnd = afx::WndOf(pParent))
            return pWnd;
        if (pParent->isWindow())
            return FromHandle(afx::ToHandle(pParent));
    }
    return nullptr;
}

CWnd* CWnd::GetTopLevelParent() const
{
    QWidget* pWidget = afx::WidgetOf(this);
    return pWidget ? FromHandle(afx::ToHandle(pWidget->window())) : nullptr;
}

CFrameWnd* CWnd::GetParentFrame() const
{
    for (CWnd* pParent = GetParent(); pParent != nullptr;
         pParent = pParent->GetParent()) {
        if (auto* pFrame = dynamic_cast<CFrameWnd*>(pParent))
            return pFrame;
    }
    return nullptr;
}

CWnd* CWnd::SetFocus()
{
    QWidget* pWidget = afx::WidgetOf(this);
    ASSERT(pWidget != nullptr);
    CWnd* pPrevious = GetFocus();
    if (pWidget != nullptr)
        pWidget->setFocus(Qt::OtherFocusReason);
    return pPrevious;
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(afx::ToHandle(QApplication::focusWidget()));
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ASSERT(lpRect != nullptr);
    const QWidget* pWidget = afx::ClientWidgetOf(this);
    const QRect rect = pWidget ? pWidget->rect() : QRect();
    *lpRect = RECT{0, 0, rect.width(), rect.height()};
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    ASSERT(lpPoint != nullptr);
    const QWidget* pWidget = afx::ClientWidgetOf(this);
    if (pWidget == nullptr)
        return;
    const QPoint point = pWidget->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
    *lpPoint = POINT{point.x(), point.y()};
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    ASSERT(lpPoint != nullptr);
    const QWidget* pWidget = afx::ClientWidgetOf(this);
    if (pWidget == nullptr)
        return;
    const QPoint point = pWidget->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
    *lpPoint = POINT{point.x(), point.y()};
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    MessageScope scope(message, wParam, lParam);
    return WindowProc(message, wParam, lParam);
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    if (lParam == 0) {
        // A menu item or an accelerator: one whose update handler disables
        // it is not carried out.
        nCode = static_cast<int>(CN_COMMAND);
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, static_cast<int>(CN_UPDATE_COMMAND_UI), &state, nullptr);
        if (!state.m_bEnabled) {
            TRACE1("Warning: not executing disabled command %u\n", nID);
            return TRUE;
        }
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnCmdMsg(
    UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // By index: a handler may destroy the window, which lets go of them.
    for (std::size_t i = 0; i < m_messageHooks.size(); i++) {
        if (m_messageHooks[i].pHook->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
            return TRUE;
    }
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CWnd::AddMessageHook(CMessageHook* pHook)
{
    ASSERT(pHook != nullptr);
    m_messageHooks.push_back({pHook, pHook->m_bAutoDelete});
}

CMessageHook* CWnd::GetMessageHook(const CRuntimeClass* pClass) const
{
    for (const MessageHookEntry& entry : m_messageHooks) {
        if (entry.pHook->IsKindOf(pClass))
            return entry.pHook;
    }
    return nullptr;
}

BOOL CWnd::DrawMessageHooksInPlace(CDC* pDC)
{
    for (std::size_t i = 0; i < m_messageHooks.size(); i++) {
        if (m_messageHooks[i].pHook->OnDrawInPlace(pDC))
            return TRUE;
    }
    return FALSE;
}

void CWnd::PaintMessageHooks(CDC* pDC)
{
    for (std::size_t i = 0; i < m_messageHooks.size(); i++)
        m_messageHooks[i].pHook->OnAfterPaint(pDC);
}

void CWnd::ReleaseMessageHooks()
{
    // A hook that is not the window's may be gone already: only the flag
    // taken when it was added is read.
    std::vector<MessageHookEntry> hooks;
    hooks.swap(m_messageHooks);
    for (const MessageHookEntry& entry : hooks) {
        if (entry.bAutoDelete)
            delete entry.pHook;
    }
}

BOOL CWnd::OnWndMsg(
    UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND) {
        *pResult = OnCommand(wParam, lParam);
        return TRUE;
    }
    for (std::size_t i = 0; i < m_messageHooks.size(); i++) {
        if (m_messageHooks[i].pHook->OnWndMsg(message, wParam, lParam, pResult))
            return TRUE;
    }
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(message);
    if (pEntry == nullptr)
        return FALSE;
    *pResult = afx::CallMessageHandler(this, *pEntry, wParam, lParam);
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM, LPARAM)
{
    if (message == WM_CLOSE) {
        DestroyWindow();
        return 0;
    }
    if (g_pCurrentMessage != nullptr && g_pCurrentMessage->message == message)
        g_pCurrentMessage->bLeftToSystem = true;
    return 0;
}

LRESULT CWnd::Default()
{
    const MessageFrame* pMessage = g_pCurrentMessage;
    if (pMessage == nullptr)
        return 0;
    return DefWindowProc(pMessage->message, pMessage->wParam, pMessage->lParam);
}

void CWnd::PostNcDestroy() { }

int CWnd::OnCreate(LPCREATESTRUCT)
{
    return 0;
}

void CWnd::OnClose()
{
    DestroyWindow();
}

void CWnd::OnPaint()
{
    Default();
}

void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}

void CWnd::OnMouseLeave()
{
    Default();
}

void CWnd::OnContextMenu(CWnd*, CPoint)
{
    Default();
}

void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}

void CWnd::OnSetFocus(CWnd*)
{
    Default();
}

void CWnd::OnKillFocus(CWnd*)
{
    Default();
}

void CWnd::AssertValid() const
{
    CCmdTarget::AssertValid();
}

void CWnd::Dump(CDumpContext& dc) const
{
    CCmdTarget::Dump(dc);
    dc << "m_hWnd = " << static_cast<const void*>(m_hWnd) << "\n";
}
