#include "framework/windows/ToolTipCtrl.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QToolTip>

#include "framework/core/Diagnostics.h"
#include "framework/windows/ScreenFit_p.h"
#include "framework/windows/Window_p.h"

namespace {

// Hides the tip when its owner window hides, as when a print preview takes
// the owner's place.
class OwnerWatcher : public QObject {
public:
    OwnerWatcher(QWidget* pOwner, QWidget* pTip)
        : QObject(pTip)
        , m_pTip(pTip)
    {
        pOwner->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Hide)
            m_pTip->hide();
        return false;
    }

private:
    QWidget* m_pTip;
};

QLabel* LabelOf(const CWnd* pWnd)
{
    return qobject_cast<QLabel*>(afx::WidgetOf(pWnd));
}

}  // namespace

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

CToolTipCtrl::CToolTipCtrl() = default;

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD)
{
    ASSERT(m_hWnd == nullptr);
    QWidget* pOwner = afx::WidgetOf(pParentWnd);
    if (m_hWnd != nullptr || pOwner == nullptr)
        return FALSE;
    // Stays-on-top is what the X11 platform adds to every tip anyway; asked
    // for here, it keeps that platform from making the tip's native window
    // again as it first shows, which drops the empty input shape: the tip
    // would then take the pointer from its owner when it opens under it.
    auto* pLabel = new QLabel(pOwner,
        Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
            | Qt::WindowTransparentForInput);
    pLabel->setAttribute(Qt::WA_ShowWithoutActivating);
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setPalette(QToolTip::palette());
    pLabel->setFont(QToolTip::font());
    pLabel->setForegroundRole(QPalette::ToolTipText);
    pLabel->setBackgroundRole(QPalette::ToolTipBase);
    pLabel->setAutoFillBackground(true);
    pLabel->setFrameStyle(QFrame::Box | QFrame::Plain);
    pLabel->setMargin(3);
    pLabel->hide();
    new OwnerWatcher(pOwner, pLabel);
    // The owner places its tip by the pointer, so it hears of the pointer's
    // moves whatever its message map holds.
    pOwner->setMouseTracking(true);
    afx::AttachWidget(this, pLabel);
    return TRUE;
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText)
{
    QLabel* pLabel = LabelOf(this);
    ASSERT(pLabel != nullptr);
    if (pLabel == nullptr)
        return;
    pLabel->setText(afx::ToQString(lpszText));
    pLabel->adjustSize();
}

void CToolTipCtrl::GetText(CString& str) const
{
    const QLabel* pLabel = LabelOf(this);
    str = pLabel ? afx::FromQString(pLabel->text()) : CString();
}

void CToolTipCtrl::TrackPosition(int xScreen, int yScreen)
{
    QLabel* pLabel = LabelOf(this);
    ASSERT(pLabel != nullptr);
    if (pLabel == nullptr)
        return;
    QPoint at(xScreen, yScreen);
    if (const QScreen* pScreen = QGuiApplication::screenAt(at)) {
        at = afx::FitRectInto(
            QRect(at, pLabel->sizeHint()), pScreen->availableGeometry())
                 .topLeft();
    }
    pLabel->move(at);
}

void CToolTipCtrl::TrackActivate(BOOL bActivate)
{
    QLabel* pLabel = LabelOf(this);
    if (pLabel == nullptr)
        return;
    if (bActivate)
        pLabel->show();
    else
        pLabel->hide();
}
