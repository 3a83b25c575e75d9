#include "framework/windows/Wnd.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QRegion>
#include <QTextEdit>

#include <vector>

#include "framework/core/Diagnostics.h"
#include "framework/core/DumpContext.h"
#include "framework/windows/Accessibility_p.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/Invalidation_p.h"
#include "framework/windows/WinThread.h"
#include "framework/windows/Window_p.h"

// CWnd bound to its widget: the window's making and end, and what it shows
// of itself. Message dispatch is in WndMessages.cpp, the widget's events in
// WndWidget.cpp.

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

void NotePaint(QWidget* pWidget)
{
    // Qt paints everything a window invalidated at once.
    pWidget->setProperty(kPendingRegion, QVariant());
    IncrementProperty(pWidget, kPaints);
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

    afx::InstallAccessibility();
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
        // The commands that show a top-level window also activate it, and
        // an active window comes to the front, as the system has it: a
        // window shown again is not left under the others.
        if (nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE
            && nCmdShow != SW_SHOWMINNOACTIVE && nCmdShow != SW_MINIMIZE
            && nCmdShow != SW_SHOWMINIMIZED) {
            pWidget->raise();
            pWidget->activateWindow();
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

void CWnd::PostNcDestroy() { }

void CWnd::AssertValid() const
{
    CCmdTarget::AssertValid();
}

void CWnd::Dump(CDumpContext& dc) const
{
    CCmdTarget::Dump(dc);
    dc << "m_hWnd = " << static_cast<const void*>(m_hWnd) << "\n";
}
