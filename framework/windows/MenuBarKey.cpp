#include "framework/windows/MenuBarKey_p.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>

#include <algorithm>

namespace afx {

namespace {

const QKeySequence kMenuBarKey(Qt::Key_F10);

bool IsKeyTaken(const QMainWindow* pWidget)
{
    const QList<QShortcut*> shortcuts
        = pWidget->findChildren<QShortcut*>(Qt::FindDirectChildrenOnly);
    return std::any_of(
        shortcuts.cbegin(), shortcuts.cend(), [](const QShortcut* pShortcut) {
            return pShortcut->keys().contains(kMenuBarKey);
        });
}

void OpenFirstMenu(QMainWindow* pWidget)
{
    // menuBar() would make a bar for a frame that has none.
    auto* pBar = qobject_cast<QMenuBar*>(pWidget->menuWidget());
    if (pBar == nullptr || pBar->isHidden())
        return;
    const QList<QAction*> actions = pBar->actions();
    for (QAction* pAction : actions) {
        if (pAction->isVisible() && pAction->isEnabled()
            && !pAction->isSeparator()) {
            pBar->setActiveAction(pAction);
            return;
        }
    }
}

}  // namespace

void InstallMenuBarKey(QMainWindow* pWidget)
{
    if (IsKeyTaken(pWidget))
        return;
    auto* pShortcut = new QShortcut(kMenuBarKey, pWidget);
    pShortcut->setContext(Qt::WindowShortcut);
    QObject::connect(pShortcut, &QShortcut::activated, pWidget,
        [pWidget] { OpenFirstMenu(pWidget); });
}

}  // namespace afx
