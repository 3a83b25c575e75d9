// Private to the framework: the window a modal dialog or box belongs to.
// When the modal loop ends the owner gets its activation back, as the
// class library's platform gives it back, so that the keys go to it again
// even where no window manager does that (without one, the keyboard focus
// would stay with the closed window's parent, the screen's root).
#ifndef KELPA_FRAMEWORK_WINDOWS_MODALOWNER_P_H
#define KELPA_FRAMEWORK_WINDOWS_MODALOWNER_P_H

#include <QPointer>
#include <QWidget>

namespace afx {

class ModalOwner {
public:
    // pOwner may be null or any widget of the owning window.
    explicit ModalOwner(QWidget* pOwner)
        : m_pWindow(pOwner != nullptr ? pOwner->window() : nullptr)
    {
    }
    // Activates the owner when it is still there to be activated.
    ~ModalOwner()
    {
        if (m_pWindow != nullptr && m_pWindow->isVisible())
            m_pWindow->activateWindow();
    }
    ModalOwner(const ModalOwner&) = delete;
    ModalOwner& operator=(const ModalOwner&) = delete;

private:
    QPointer<QWidget> m_pWindow;
};

}  // namespace afx

#endif
