// Private to the window layer: keeps a frame of default size on its screen.
// A default size that suits one screen can exceed another (a small screen,
// or a large scale factor), and then the window with its decoration is made
// to fit the available area of the screen it opens on.
#ifndef KELPA_FRAMEWORK_WINDOWS_SCREENFIT_P_H
#define KELPA_FRAMEWORK_WINDOWS_SCREENFIT_P_H

#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

namespace afx {

// rect moved, and shrunk where it is larger than area, as little as it takes
// to lie within area. A rectangle within area comes back unchanged.
QRect FitRectInto(const QRect& rect, const QRect& area);

// Sizes the top-level pWidget to sizeDefault where that fits the available
// area of its screen, and otherwise to that area, placed on it. The window
// system tells the size of the window's decoration only once the window is
// shown, so the fit is made again then, with the decoration counted.
class ScreenFit : public QObject {
public:
    static void Apply(QWidget* pWidget, QSize sizeDefault);

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    explicit ScreenFit(QWidget* pWidget);

    // Fits the window with its decoration, once the decoration is known;
    // false while it is not.
    bool FitShownWindow();
    void Finish();

    QWidget* m_pWidget;
};

}  // namespace afx

#endif
