// Private to the window layer: the window of a message box, laid out as the
// system lays one out. The icon, then the text in the dialogs' font, each
// paragraph on one line while it is short and broken into lines of even
// length when it is long; the buttons centred below.
#ifndef KELPA_FRAMEWORK_WINDOWS_MESSAGEBOXDIALOG_P_H
#define KELPA_FRAMEWORK_WINDOWS_MESSAGEBOXDIALOG_P_H

#include <QDialog>
#include <QDialogButtonBox>
#include <QStyle>
#include <vector>

class QFont;
class QLabel;

namespace afx {

class MessageBoxDialog : public QDialog {
public:
    struct Button {
        QDialogButtonBox::StandardButton button;
        int nResult;  // IDOK, IDCANCEL, ...
    };

    // The first button is the default one. Esc and the close box end the
    // box with nEscapeResult.
    MessageBoxDialog(QWidget* pParent, const QString& strTitle,
        const QString& strText, QStyle::StandardPixmap icon,
        const std::vector<Button>& buttons, int nEscapeResult);

    // The text as shown, with the line breaks the box put in.
    QString Text() const;

    void reject() override;

    // The font of every message box: the dialogs' "ＭＳ Ｐゴシック" at 9
    // points, as the system's message font is.
    static QFont MessageFont();

    // strText with each paragraph wider than nLimit pixels in font broken
    // into as few lines as the limit allows, all about as wide, so that no
    // line is left with a word or a character of its own.
    static QString BreakLines(
        const QString& strText, const QFont& font, int nLimit);

    // The widest line the box lets a paragraph have on this screen.
    int LineLimit() const;

private:
    QLabel* m_pText = nullptr;
    int m_nEscapeResult;
};

}  // namespace afx

#endif
