// Private to the framework: a popup menu opened from the keyboard holds the
// pointer as a mouse press would have held it.
//
// A popup that opens under a resting pointer takes the pointer from the
// window below it. A window manager whose focus follows the mouse takes
// that for the pointer leaving the program and moves the keyboard focus
// away, and the popup closes again at once. While the program holds the
// pointer, the window manager sees no such crossing, as when the right
// button is down.
#ifndef KELPA_FRAMEWORK_WINDOWS_POPUPPOINTERGRAB_P_H
#define KELPA_FRAMEWORK_WINDOWS_POPUPPOINTERGRAB_P_H

class QWidget;

namespace afx {

class PopupPointerGrab {
public:
    // Holds the pointer for pOwner's window on X11 when no mouse button is
    // down (a button already holds it); the popup takes it over as it
    // opens, and gives it back as it closes.
    explicit PopupPointerGrab(QWidget* pOwner);
    // Lets go, should the popup not have taken the pointer over.
    ~PopupPointerGrab();
    PopupPointerGrab(const PopupPointerGrab&) = delete;
    PopupPointerGrab& operator=(const PopupPointerGrab&) = delete;

private:
    void* m_pConnection = nullptr;  // the X connection while held
};

}  // namespace afx

#endif
