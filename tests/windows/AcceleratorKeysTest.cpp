// Accelerator entries as Qt keys, and the shortcuts a window gets from a
// table.
#include <gtest/gtest.h>

#include <QShortcut>
#include <QWidget>

#include "framework/core/Constants.h"
#include "framework/windows/AcceleratorKeys_p.h"
#include "framework/windows/MenuBuilder_p.h"
#include "tests/support/TestApplication.h"

namespace {

using afx::AcceleratorEntry;

TEST(AcceleratorKeys, EntriesBecomeTheirKeys)
{
    const struct {
        AcceleratorEntry entry;
        QKeySequence keys;
    } cases[] = {
        {{FVIRTKEY | FCONTROL, 'P', 1}, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {{FVIRTKEY | FSHIFT | FALT, VK_F5, 1},
            QKeySequence(Qt::SHIFT | Qt::ALT | Qt::Key_F5)},
        {{FVIRTKEY, VK_DELETE, 1}, QKeySequence(Qt::Key_Delete)},
        // Characters: a control character is Ctrl with its letter.
        {{0, 'P' - 'A' + 1, 1}, QKeySequence(Qt::CTRL | Qt::Key_P)},
        {{0, 'a', 1}, QKeySequence(QStringLiteral("a"))},
        // Keys Qt has no name for.
        {{0, ' ', 1}, QKeySequence()},
        {{FVIRTKEY, 0xFF, 1}, QKeySequence()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(afx::KeySequenceOf(c.entry), c.keys)
            << std::hex << c.entry.fFlags << " " << c.entry.wKey;
    }
}

TEST(AcceleratorKeys, TheFirstEntryForAKeyWins)
{
    EnsureGuiApplication();
    QWidget window;
    afx::InstallAccelerators(&window,
        {
            {FVIRTKEY | FCONTROL, 'C', 100},
            {0, 'C' - 'A' + 1, 200},  // Ctrl+C again, as a character
            {FVIRTKEY, 0xFF, 300},    // no Qt key: left out
            {FVIRTKEY, VK_F5, 400},
        });
    const QList<QShortcut*> shortcuts = window.findChildren<QShortcut*>();
    ASSERT_EQ(shortcuts.size(), 2);
    EXPECT_EQ(shortcuts[0]->key(), QKeySequence(Qt::CTRL | Qt::Key_C));
    EXPECT_EQ(afx::CommandIdOf(shortcuts[0]), 100u);
    EXPECT_EQ(shortcuts[1]->key(), QKeySequence(Qt::Key_F5));
    EXPECT_EQ(afx::CommandIdOf(shortcuts[1]), 400u);
    for (QShortcut* pShortcut : shortcuts)
        EXPECT_EQ(pShortcut->context(), Qt::WindowShortcut);
}

}  // namespace
