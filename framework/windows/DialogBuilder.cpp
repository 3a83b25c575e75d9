#include "framework/windows/DialogBuilder_p.h"

#include <cstdlib>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "framework/core/Diagnostics.h"
#include "framework/gdi/FaceSubstitutes_p.h"
#include "framework/resources/QtResources_p.h"
#include "framework/windows/Wnd.h"

namespace afx {

namespace {

QLabel* MakeStatic(const DialogItemTemplate& item, QWidget* pParent,
    const DialogBaseUnits& units)
{
    auto* pLabel = new QLabel(pParent);
    pLabel->setGeometry(MapDialogRect(units, item.x, item.y, item.cx, item.cy));
    pLabel->setFocusPolicy(Qt::NoFocus);
    const DWORD dwType = item.style & SS_TYPEMASK;
    if (dwType == SS_ICON) {
        // An icon static takes the size of the icon, whatever the template
        // says.
        constexpr int kIconSize = 32;
        pLabel->resize(kIconSize, kIconSize);
        pLabel->setPixmap(DialogIconPixmap(item.title, kIconSize));
        return pLabel;
    }
    Qt::Alignment align = Qt::AlignLeft;
    if (dwType == SS_CENTER)
        align = Qt::AlignHCenter;
    else if (dwType == SS_RIGHT)
        align = Qt::AlignRight;
    pLabel->setAlignment(align | Qt::AlignTop);
    pLabel->setWordWrap(
        dwType == SS_LEFT || dwType == SS_CENTER || dwType == SS_RIGHT);
    pLabel->setTextFormat(Qt::PlainText);
    pLabel->setText(ToQString(item.TitleText()));
    return pLabel;
}

QWidget* MakeButton(const DialogItemTemplate& item, QWidget* pParent)
{
    const DWORD dwType = item.style & BS_TYPEMASK;
    if (dwType != BS_PUSHBUTTON && dwType != BS_DEFPUSHBUTTON)
        TRACE1("Warning: button style %lu is shown as a push button.\n",
            static_cast<unsigned long>(dwType));
    auto* pButton = new QPushButton(ToQString(item.TitleText()), pParent);
    pButton->setDefault(dwType == BS_DEFPUSHBUTTON);
    return pButton;
}

QWidget* MakeEdit(const DialogItemTemplate& item, QWidget* pParent)
{
    if (item.style & ES_MULTILINE)
        TRACE0("Warning: a multi-line edit is shown as a single line.\n");
    auto* pEdit = new QLineEdit(pParent);
    Qt::Alignment align = Qt::AlignLeft;
    if (item.style & ES_CENTER)
        align = Qt::AlignHCenter;
    else if (item.style & ES_RIGHT)
        align = Qt::AlignRight;
    pEdit->setAlignment(align | Qt::AlignVCenter);
    pEdit->setFrame((item.style & WS_BORDER) != 0);
    pEdit->setReadOnly((item.style & ES_READONLY) != 0);
    if (item.style & ES_PASSWORD)
        pEdit->setEchoMode(QLineEdit::Password);
    pEdit->setText(ToQString(item.TitleText()));
    pEdit->setCursorPosition(0);
    return pEdit;
}

QWidget* MakeControl(const DialogItemTemplate& item, QWidget* pParent,
    const DialogBaseUnits& units)
{
    const ResourceName& cls = item.windowClass;
    if (cls.Is(kClassStatic))
        return MakeStatic(item, pParent, units);

    QWidget* pControl = nullptr;
    if (cls.Is(kClassButton)) {
        pControl = MakeButton(item, pParent);
    } else if (cls.Is(kClassEdit)) {
        pControl = MakeEdit(item, pParent);
    } else {
        // A class this framework does not build keeps its place, so that
        // ids and the tab order stay as the template gives them.
        TRACE0("Warning: unsupported control class in a dialog template.\n");
        pControl = new QWidget(pParent);
    }
    pControl->setGeometry(
        MapDialogRect(units, item.x, item.y, item.cx, item.cy));
    pControl->setFocusPolicy(
        (item.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    return pControl;
}

}  // namespace

DialogWidget::DialogWidget(CWnd* pDialogWnd, QWidget* pParent)
    : QDialog(pParent)
    , m_pDialogWnd(pDialogWnd)
{
}

void DialogWidget::SendCommand(int nID, QWidget* pFrom)
{
    // BN_CLICKED is 0, so the high word of wParam stays clear.
    if (m_pDialogWnd != nullptr)
        m_pDialogWnd->SendMessage(WM_COMMAND,
            static_cast<WPARAM>(static_cast<WORD>(nID)),
            reinterpret_cast<LPARAM>(pFrom));
}

QWidget* DialogWidget::FirstTabStop() const
{
    for (QWidget* pControl : m_controls) {
        if (pControl->focusPolicy() == Qt::StrongFocus && !pControl->isHidden()
            && pControl->isEnabled())
            return pControl;
    }
    return nullptr;
}

void DialogWidget::accept()
{
    SendCommand(IDOK, FindDlgItem(this, IDOK));
}

void DialogWidget::reject()
{
    SendCommand(IDCANCEL, FindDlgItem(this, IDCANCEL));
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const long long product = static_cast<long long>(a) * b;
    const long long half = std::llabs(static_cast<long long>(c)) / 2;
    const bool bNegative = (product < 0) != (c < 0);
    const long long magnitude
        = (std::llabs(product) + half) / std::llabs(static_cast<long long>(c));
    return static_cast<int>(bNegative ? -magnitude : magnitude);
}

QFont DialogFont(const DialogTemplate& dialog)
{
    if (!(dialog.style & DS_SETFONT) || dialog.strFaceName.IsEmpty()) {
        QFont font = QApplication::font();
        font.setPixelSize(MulDiv(8, 96, 72));
        return font;
    }
    return DialogFontOf(ToQString(dialog.strFaceName), dialog.wPointSize);
}

QFont DialogFontOf(const QString& strFace, int nPointSize)
{
    QFont font = QApplication::font();
    font.setFamilies(FamiliesForFace(strFace));
    font.setPixelSize(MulDiv(nPointSize, 96, 72));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

DialogBaseUnits GetDialogBaseUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int nWidth = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return {(nWidth / 26 + 1) / 2, metrics.height()};
}

QRect MapDialogRect(const DialogBaseUnits& units, int x, int y, int cx, int cy)
{
    return QRect(MulDiv(x, units.cx, 4), MulDiv(y, units.cy, 8),
        MulDiv(cx, units.cx, 4), MulDiv(cy, units.cy, 8));
}

QPixmap DialogIconPixmap(const ResourceName& icon, int nSize)
{
    // The program's icons are all numbered; a named one is not found.
    if (!icon.bNumeric)
        return QPixmap();
    const QIcon qicon = LoadIconGroup(icon.nId);
    if (qicon.isNull())
        return QPixmap();
    return qicon.pixmap(QSize(nSize, nSize));
}

std::unique_ptr<DialogWidget> BuildDialog(
    const DialogTemplate& dialog, CWnd* pDialogWnd, QWidget* pParent)
{
    auto pWidget = std::make_unique<DialogWidget>(pDialogWnd, pParent);

    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    if ((dialog.style & WS_CAPTION) == WS_CAPTION)
        flags |= Qt::WindowTitleHint;
    if (dialog.style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    pWidget->setWindowFlags(flags);
    pWidget->setWindowTitle(ToQString(dialog.strCaption));
    pWidget->setSizeGripEnabled(false);

    const QFont font = DialogFont(dialog);
    pWidget->setFont(font);
    const DialogBaseUnits units = GetDialogBaseUnits(font);
    const QRect client = MapDialogRect(units, 0, 0, dialog.cx, dialog.cy);
    if (dialog.style & WS_THICKFRAME)
        pWidget->resize(client.size());
    else
        pWidget->setFixedSize(client.size());

    for (const DialogItemTemplate& item : dialog.items) {
        QWidget* pControl = MakeControl(item, pWidget.get(), units);
        pControl->setProperty(kCtrlIdProperty, item.nId);
        if (!(item.style & WS_VISIBLE))
            pControl->setVisible(false);
        if (item.style & WS_DISABLED)
            pControl->setEnabled(false);
        pWidget->AddControl(pControl);

        if (auto* pButton = qobject_cast<QAbstractButton*>(pControl)) {
            const int nID = item.nId;
            DialogWidget* pDialog = pWidget.get();
            QObject::connect(pButton, &QAbstractButton::clicked, pDialog,
                [pDialog, nID, pButton] {
                    pDialog->SendCommand(nID, pButton);
                });
        }
    }

    // A static text belongs to the next control that takes the focus, as
    // the dialog manager pairs them: its mnemonic (an "&" without
    // SS_NOPREFIX) moves the focus there, and it names a control that has
    // no text of its own, an edit or a list, for a screen reader.
    const std::vector<QWidget*>& controls = pWidget->Controls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        auto* pLabel = qobject_cast<QLabel*>(controls[i]);
        const DWORD dwStyle = dialog.items[i].style;
        if (pLabel == nullptr || (dwStyle & SS_TYPEMASK) == SS_ICON)
            continue;
        QWidget* pBuddy = nullptr;
        for (std::size_t j = i + 1; j < controls.size() && !pBuddy; ++j) {
            if (controls[j]->focusPolicy() != Qt::NoFocus)
                pBuddy = controls[j];
        }
        const bool bMnemonic
            = !(dwStyle & SS_NOPREFIX) && pLabel->text().contains(u'&');
        const QString name
            = bMnemonic ? StripMnemonics(pLabel->text()) : pLabel->text();
        if (pBuddy != nullptr
            && qobject_cast<QAbstractButton*>(pBuddy) == nullptr
            && pBuddy->accessibleName().isEmpty())
            pBuddy->setAccessibleName(name.trimmed());
        if (!bMnemonic)
            continue;
        if (pBuddy != nullptr) {
            pLabel->setTextFormat(Qt::PlainText);
            pLabel->setBuddy(pBuddy);
        } else {
            pLabel->setText(name);
        }
    }
    return pWidget;
}

int CtrlIdOf(const QWidget* pWidget)
{
    if (pWidget == nullptr)
        return 0;
    const QVariant id = pWidget->property(kCtrlIdProperty);
    return id.isValid() ? id.toInt() : 0;
}

QWidget* FindDlgItem(const QWidget* pDialog, int nID)
{
    if (pDialog == nullptr)
        return nullptr;
    const QList<QWidget*> children
        = pDialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* pChild : children) {
        if (pChild->property(kCtrlIdProperty).isValid()
            && CtrlIdOf(pChild) == nID)
            return pChild;
    }
    return nullptr;
}

QString ControlText(const QWidget* pControl)
{
    if (auto* pEdit = qobject_cast<const QLineEdit*>(pControl))
        return pEdit->text();
    if (auto* pButton = qobject_cast<const QAbstractButton*>(pControl))
        return pButton->text();
    if (auto* pLabel = qobject_cast<const QLabel*>(pControl))
        return pLabel->text();
    return pControl ? pControl->windowTitle() : QString();
}

void SetControlText(QWidget* pControl, const QString& strText)
{
    if (auto* pEdit = qobject_cast<QLineEdit*>(pControl)) {
        pEdit->setText(strText);
        pEdit->setCursorPosition(0);
    } else if (auto* pButton = qobject_cast<QAbstractButton*>(pControl)) {
        pButton->setText(strText);
    } else if (auto* pLabel = qobject_cast<QLabel*>(pControl)) {
        pLabel->setText(strText);
    } else if (pControl != nullptr) {
        pControl->setWindowTitle(strText);
    }
}

}  // namespace afx
