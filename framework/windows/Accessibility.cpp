#include "framework/windows/Accessibility_p.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

#include "framework/core/QtString_p.h"
#include "framework/windows/MenuBuilder_p.h"
#include "framework/windows/Window_p.h"
#include "framework/windows/Wnd.h"

namespace afx {

namespace {

// The properties that CWnd's SetAccessible... calls leave on a widget.
constexpr char kRoleProperty[] = "afxAccessibleRole";
constexpr char kValueProperty[] = "afxAccessibleValue";
constexpr char kNumberProperty[] = "afxAccessibleNumber";

// Held by a menu item: its owner window, which may go before the menu.
class MenuOwnerLink : public QObject {
public:
    MenuOwnerLink(QAction* pAction, QWidget* pOwner)
        : QObject(pAction)
        , m_pOwner(pOwner)
    {
    }
    QWidget* Owner() const { return m_pOwner; }

private:
    QPointer<QWidget> m_pOwner;
};

// "&Print...\tCtrl+P" shows as "Print..." with Ctrl+P in a column of its
// own; a screen reader reads the two apart.
QString TextBeforeTab(const QString& text)
{
    const qsizetype nTab = text.indexOf(u'\t');
    return nTab < 0 ? text : text.left(nTab);
}

QString TextAfterTab(const QString& text)
{
    const qsizetype nTab = text.indexOf(u'\t');
    return nTab < 0 ? QString() : text.mid(nTab + 1);
}

// The menu or menu bar an item shows in.
QWidget* MenuOf(const QAction* pAction)
{
    for (QObject* pObject : pAction->associatedObjects()) {
        if (auto* pWidget = qobject_cast<QWidget*>(pObject)) {
            if (qobject_cast<QMenu*>(pWidget)
                || qobject_cast<QMenuBar*>(pWidget))
                return pWidget;
        }
    }
    return nullptr;
}

class MenuItemAccessible : public QAccessibleInterface,
                           public QAccessibleActionInterface {
public:
    explicit MenuItemAccessible(QAction* pAction)
        : m_pAction(pAction)
    {
    }

    bool isValid() const override { return m_pAction != nullptr; }
    QObject* object() const override { return m_pAction; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        QWidget* pMenu = m_pAction ? MenuOf(m_pAction) : nullptr;
        return pMenu ? QAccessible::queryAccessibleInterface(pMenu) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!m_pAction || t != QAccessible::Name)
            return {};
        return StripMnemonics(TextBeforeTab(m_pAction->text()));
    }
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override
    {
        QWidget* pMenu = m_pAction ? MenuOf(m_pAction) : nullptr;
        QRect geometry;
        if (auto* pPopup = qobject_cast<QMenu*>(pMenu))
            geometry = pPopup->actionGeometry(m_pAction);
        else if (auto* pBar = qobject_cast<QMenuBar*>(pMenu))
            geometry = pBar->actionGeometry(m_pAction);
        if (pMenu == nullptr || geometry.isNull())
            return {};
        return QRect(pMenu->mapToGlobal(geometry.topLeft()), geometry.size());
    }

    QAccessible::Role role() const override { return QAccessible::MenuItem; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_pAction) {
            s.invalid = true;
            return s;
        }
        RefreshMenuItem(m_pAction, MenuItemOwner(m_pAction));
        s.focusable = true;
        s.disabled = !m_pAction->isEnabled();
        s.checkable = m_pAction->isCheckable();
        s.checked = m_pAction->isChecked();
        if (QWidget* pMenu = MenuOf(m_pAction)) {
            s.invisible = !pMenu->isVisible();
            if (auto* pPopup = qobject_cast<QMenu*>(pMenu))
                s.focused = s.selected = pPopup->activeAction() == m_pAction;
        }
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        // Listed while disabled too, so that the key binding is read; the
        // action itself does nothing then.
        if (!m_pAction)
            return {};
        return {m_pAction->isCheckable() ? toggleAction() : pressAction()};
    }
    void doAction(const QString& actionName) override
    {
        if (m_pAction && m_pAction->isEnabled()
            && (actionName == pressAction() || actionName == toggleAction()))
            m_pAction->trigger();
    }
    QStringList keyBindingsForAction(const QString&) const override
    {
        QStringList keys;
        if (!m_pAction)
            return keys;
        const QKeySequence mnemonic
            = QKeySequence::mnemonic(TextBeforeTab(m_pAction->text()));
        if (!mnemonic.isEmpty())
            keys << mnemonic.toString(QKeySequence::NativeText);
        const QString accelerator = TextAfterTab(m_pAction->text());
        if (!accelerator.isEmpty())
            keys << accelerator;
        return keys;
    }

private:
    QPointer<QAction> m_pAction;
};

// A window's widget: Qt's own interface, with the role, value and number
// its window was given.
class WndAccessible : public QAccessibleWidget,
                      public QAccessibleValueInterface {
public:
    explicit WndAccessible(QWidget* pWidget)
        : QAccessibleWidget(pWidget)
    {
    }

    QAccessible::Role role() const override
    {
        const QVariant role = widget()->property(kRoleProperty);
        return role.isValid() ? static_cast<QAccessible::Role>(role.toInt())
                              : QAccessibleWidget::role();
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return widget()->property(kValueProperty).toString();
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface
            && widget()->property(kNumberProperty).isValid())
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QVariant currentValue() const override
    {
        return widget()->property(kNumberProperty);
    }
    void setCurrentValue(const QVariant&) override { }
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return {}; }
};

QAccessibleInterface* MakeInterface(const QString& key, QObject* pObject)
{
    if (key == QLatin1String("QAction")) {
        auto* pAction = static_cast<QAction*>(pObject);
        if (CommandIdOf(pAction) != 0 && !pAction->isSeparator()
            && pAction->menu() == nullptr)
            return new MenuItemAccessible(pAction);
        return nullptr;
    }
    if (key == QLatin1String("QWidget")) {
        if (auto* pWidget = dynamic_cast<WndWidget*>(pObject))
            return new WndAccessible(pWidget);
    }
    return nullptr;
}

}  // namespace

void InstallAccessibility()
{
    static const bool s_bInstalled = [] {
        QAccessible::installFactory(&MakeInterface);
        return true;
    }();
    (void)s_bInstalled;
}

void SetMenuItemOwner(QAction* pAction, QWidget* pOwnerWidget)
{
    new MenuOwnerLink(pAction, pOwnerWidget);
}

QWidget* MenuItemOwner(const QAction* pAction)
{
    for (QObject* pChild : pAction->children()) {
        if (auto* pLink = dynamic_cast<MenuOwnerLink*>(pChild))
            return pLink->Owner();
    }
    return nullptr;
}

}  // namespace afx

// CWnd's part: what a screen reader is told of the window. The texts live
// on the widget, where the interface above reads them.

void CWnd::SetAccessibleRole(DWORD dwRole)
{
    afx::InstallAccessibility();
    if (QWidget* pWidget = afx::WidgetOf(this))
        pWidget->setProperty(afx::kRoleProperty, static_cast<int>(dwRole));
}

void CWnd::SetAccessibleName(LPCTSTR lpszName)
{
    afx::InstallAccessibility();
    QWidget* pWidget = afx::WidgetOf(this);
    const QString name = afx::ToQString(lpszName);
    if (pWidget != nullptr && pWidget->accessibleName() != name)
        pWidget->setAccessibleName(name);
}

void CWnd::SetAccessibleDescription(LPCTSTR lpszDescription)
{
    afx::InstallAccessibility();
    QWidget* pWidget = afx::WidgetOf(this);
    const QString description = afx::ToQString(lpszDescription);
    if (pWidget != nullptr && pWidget->accessibleDescription() != description)
        pWidget->setAccessibleDescription(description);
}

void CWnd::SetAccessibleValue(LPCTSTR lpszValue, double dNumber)
{
    afx::InstallAccessibility();
    QWidget* pWidget = afx::WidgetOf(this);
    if (pWidget == nullptr)
        return;
    pWidget->setProperty(afx::kValueProperty, afx::ToQString(lpszValue));
    pWidget->setProperty(afx::kNumberProperty, dNumber);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(pWidget, dNumber);
        QAccessible::updateAccessibility(&event);
    }
}

CString CWnd::GetAccessibleValue() const
{
    const QWidget* pWidget = afx::WidgetOf(this);
    return pWidget
        ? afx::FromQString(pWidget->property(afx::kValueProperty).toString())
        : CString();
}
