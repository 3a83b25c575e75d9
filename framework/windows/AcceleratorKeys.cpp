#include "framework/windows/AcceleratorKeys_p.h"

#include <QShortcut>
#include <QWidget>
#include <algorithm>

#include "framework/core/Constants.h"
#include "framework/core/Diagnostics.h"
#include "framework/windows/MenuBuilder_p.h"
#include "framework/windows/VirtualKey_p.h"

namespace afx {

QKeySequence KeySequenceOf(const AcceleratorEntry& entry)
{
    int nModifiers = 0;
    if (entry.fFlags & FCONTROL)
        nModifiers |= Qt::CTRL;
    if (entry.fFlags & FSHIFT)
        nModifiers |= Qt::SHIFT;
    if (entry.fFlags & FALT)
        nModifiers |= Qt::ALT;
    if (entry.fFlags & FVIRTKEY) {
        const int nKey = QtKeyOfVirtualKey(entry.wKey);
        return nKey ? QKeySequence(nKey | nModifiers) : QKeySequence();
    }
    if (entry.wKey >= 1 && entry.wKey <= 26)
        return QKeySequence(
            static_cast<int>(Qt::CTRL) | (Qt::Key_A + entry.wKey - 1));
    if (entry.wKey > ' ' && entry.wKey < 0x7F)
        return QKeySequence(QString(QChar(entry.wKey)));
    return QKeySequence();
}

void InstallAccelerators(
    QWidget* pWidget, const std::vector<AcceleratorEntry>& entries)
{
    std::vector<QKeySequence> seen;
    for (const AcceleratorEntry& entry : entries) {
        const QKeySequence keys = KeySequenceOf(entry);
        if (keys.isEmpty()) {
            TRACE1("Warning: accelerator key 0x%X is not supported.\n",
                static_cast<unsigned>(entry.wKey));
            continue;
        }
        if (std::find(seen.begin(), seen.end(), keys) != seen.end())
            continue;
        seen.push_back(keys);
        auto* pShortcut = new QShortcut(keys, pWidget);
        pShortcut->setContext(Qt::WindowShortcut);
        const UINT nID = entry.wCmd;
        QObject::connect(pShortcut, &QShortcut::activated, pShortcut,
            [pWidget, nID] { SendMenuCommand(pWidget, nID, 1); });
        pShortcut->setProperty(kCommandIdProperty, nID);
    }
}

}  // namespace afx
