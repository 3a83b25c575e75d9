// Private to the framework: the Qt dialog that stands for a dialog template,
// and the conversions that place its controls.
#ifndef KELPA_FRAMEWORK_WINDOWS_DIALOGBUILDER_P_H
#define KELPA_FRAMEWORK_WINDOWS_DIALOGBUILDER_P_H

#include <memory>
#include <vector>

#include <QDialog>
#include <QFont>
#include <QPixmap>
#include <QRect>
#include <QString>

#include "framework/core/Types.h"
#include "framework/resources/DialogTemplate.h"
#include "framework/windows/Window_p.h"

class CWnd;

namespace afx {

// The property that carries a control's id on its widget.
inline constexpr char kCtrlIdProperty[] = "afxCtrlId";

// A dialog window. Button clicks reach the dialog's CWnd as WM_COMMAND with
// the button's id; Esc and the close box arrive as IDCANCEL, as the dialog
// manager sends them. Only Finish closes the window.
class DialogWidget : public QDialog {
public:
    DialogWidget(CWnd* pDialogWnd, QWidget* pParent);

    // WM_COMMAND from the control with id nID (null: none).
    void SendCommand(int nID, QWidget* pFrom);
    void Finish(int nResult) { QDialog::done(nResult); }

    // The controls in template order, which is also the tab order.
    const std::vector<QWidget*>& Controls() const { return m_controls; }
    void AddControl(QWidget* pControl) { m_controls.push_back(pControl); }

    // The first visible, enabled tab stop, or null.
    QWidget* FirstTabStop() const;

    void accept() override;
    void reject() override;

private:
    CWnd* m_pDialogWnd;
    std::vector<QWidget*> m_controls;
};

// The horizontal and vertical dialog base units of a font, in pixels: four
// horizontal and eight vertical dialog units make one of each.
struct DialogBaseUnits {
    int cx = 0;
    int cy = 0;
};

// The rounding multiply-divide of the platform: a * b / c to the nearest
// integer, halves away from zero.
int MulDiv(int a, int b, int c);

// The font of a template at 96 dots per inch; the application's font when
// the template names none.
QFont DialogFont(const DialogTemplate& dialog);
// The font of a template that names this face and point size.
QFont DialogFontOf(const QString& strFace, int nPointSize);

// The average character width as the class library computes it from the 52
// letters A-Z a-z, and the font's line height.
DialogBaseUnits GetDialogBaseUnits(const QFont& font);

QRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy);

// The picture of an SS_ICON static control; a null pixmap when the icon
// cannot be loaded.
QPixmap DialogIconPixmap(const ResourceName& icon, int nSize);

// Builds the window and every control of the template. The widget is not
// shown; pParent (may be null) is its owner, pDialogWnd (may be null) gets
// its commands.
std::unique_ptr<DialogWidget> BuildDialog(
    const DialogTemplate& dialog, CWnd* pDialogWnd, QWidget* pParent);

// The id stored on a control's widget; 0 for a widget without one.
int CtrlIdOf(const QWidget* pWidget);

// The first control of the dialog window with the given id, or null.
QWidget* FindDlgItem(const QWidget* pDialog, int nID);

// The text of a control, and setting it, for the controls a template makes.
QString ControlText(const QWidget* pControl);
void SetControlText(QWidget* pControl, const QString& strText);

}  // namespace afx

#endif
