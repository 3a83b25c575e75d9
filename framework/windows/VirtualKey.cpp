#include "framework/windows/VirtualKey_p.h"

#include <Qt>

namespace afx {

namespace {

struct KeyPair {
    UINT nVirtKey;
    int nQtKey;
};

// The keys outside the letters, digits and function keys, which map by
// ranges.
constexpr KeyPair kKeys[] = {
    {VK_BACK, Qt::Key_Backspace},
    {VK_TAB, Qt::Key_Tab},
    {VK_RETURN, Qt::Key_Return},
    {VK_SHIFT, Qt::Key_Shift},
    {VK_CONTROL, Qt::Key_Control},
    {VK_MENU, Qt::Key_Alt},
    {VK_PAUSE, Qt::Key_Pause},
    {VK_CAPITAL, Qt::Key_CapsLock},
    {VK_ESCAPE, Qt::Key_Escape},
    {VK_SPACE, Qt::Key_Space},
    {VK_PRIOR, Qt::Key_PageUp},
    {VK_NEXT, Qt::Key_PageDown},
    {VK_END, Qt::Key_End},
    {VK_HOME, Qt::Key_Home},
    {VK_LEFT, Qt::Key_Left},
    {VK_UP, Qt::Key_Up},
    {VK_RIGHT, Qt::Key_Right},
    {VK_DOWN, Qt::Key_Down},
    {VK_INSERT, Qt::Key_Insert},
    {VK_DELETE, Qt::Key_Delete},
    {VK_APPS, Qt::Key_Menu},
    {VK_NUMLOCK, Qt::Key_NumLock},
    {VK_SCROLL, Qt::Key_ScrollLock},
};

constexpr UINT kFunctionKeys = 24;

}  // namespace

int QtKeyOfVirtualKey(UINT nVirtKey)
{
    if (nVirtKey >= 'A' && nVirtKey <= 'Z')
        return Qt::Key_A + static_cast<int>(nVirtKey - 'A');
    if (nVirtKey >= '0' && nVirtKey <= '9')
        return Qt::Key_0 + static_cast<int>(nVirtKey - '0');
    if (nVirtKey >= VK_F1 && nVirtKey < VK_F1 + kFunctionKeys)
        return Qt::Key_F1 + static_cast<int>(nVirtKey - VK_F1);
    for (const KeyPair& pair : kKeys) {
        if (pair.nVirtKey == nVirtKey)
            return pair.nQtKey;
    }
    return 0;
}

UINT VirtualKeyOfQtKey(int nQtKey)
{
    if (nQtKey >= Qt::Key_A && nQtKey <= Qt::Key_Z)
        return 'A' + static_cast<UINT>(nQtKey - Qt::Key_A);
    if (nQtKey >= Qt::Key_0 && nQtKey <= Qt::Key_9)
        return '0' + static_cast<UINT>(nQtKey - Qt::Key_0);
    if (nQtKey >= Qt::Key_F1
        && nQtKey < Qt::Key_F1 + static_cast<int>(kFunctionKeys))
        return VK_F1 + static_cast<UINT>(nQtKey - Qt::Key_F1);
    // Enter on the keypad is the same virtual key as Return.
    if (nQtKey == Qt::Key_Enter)
        return VK_RETURN;
    for (const KeyPair& pair : kKeys) {
        if (pair.nQtKey == nQtKey)
            return pair.nVirtKey;
    }
    return 0;
}

}  // namespace afx
