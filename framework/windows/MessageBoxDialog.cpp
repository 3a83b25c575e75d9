#include "framework/windows/MessageBoxDialog_p.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

#include "framework/windows/DialogBuilder_p.h"

namespace afx {

namespace {

// A comfortable line of Japanese text holds about this many full-width
// characters; the box never takes more than half the screen's width.
constexpr int kLineEms = 36;

QStringList WrapAt(const QString& strParagraph, const QFont& font, qreal dWidth)
{
    QTextLayout layout(strParagraph, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid();
         line = layout.createLine()) {
        line.setLineWidth(dWidth);
        QString strLine = strParagraph.mid(line.textStart(), line.textLength());
        while (strLine.endsWith(u' '))
            strLine.chop(1);
        lines << strLine;
    }
    layout.endLayout();
    return lines;
}

QString BreakParagraph(
    const QString& strParagraph, const QFont& font, int nLimit)
{
    const qreal dNatural = QFontMetricsF(font).horizontalAdvance(strParagraph);
    if (dNatural <= nLimit)
        return strParagraph;
    const int nLines = static_cast<int>(std::ceil(dNatural / nLimit));
    // From an even share of the width, widen the lines until the text fits
    // in that many; break opportunities may ask for a little more.
    for (qreal dWidth = dNatural / nLines; dWidth < nLimit; dWidth += 1.0) {
        const QStringList lines = WrapAt(strParagraph, font, dWidth);
        if (lines.size() <= nLines)
            return lines.join(u'\n');
    }
    return WrapAt(strParagraph, font, nLimit).join(u'\n');
}

}  // namespace

MessageBoxDialog::MessageBoxDialog(QWidget* pParent, const QString& strTitle,
    const QString& strText, QStyle::StandardPixmap icon,
    const std::vector<Button>& buttons, int nEscapeResult)
    : QDialog(pParent,
        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
            | Qt::WindowCloseButtonHint)
    , m_nEscapeResult(nEscapeResult)
{
    setWindowTitle(strTitle);
    setModal(true);
    setFont(MessageFont());

    auto* pIcon = new QLabel(this);
    const int nIconSize = style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    pIcon->setPixmap(style()
                         ->standardIcon(icon, nullptr, this)
                         .pixmap(QSize(nIconSize, nIconSize)));
    pIcon->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Plain text: a file name with "<" in it is shown as it is.
    m_pText = new QLabel(this);
    m_pText->setTextFormat(Qt::PlainText);
    m_pText->setWordWrap(false);
    m_pText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_pText->setText(BreakLines(strText, font(), LineLimit()));

    auto* pButtons = new QDialogButtonBox(Qt::Horizontal, this);
    pButtons->setCenterButtons(true);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        QPushButton* pButton = pButtons->addButton(buttons[i].button);
        const int nResult = buttons[i].nResult;
        connect(pButton, &QPushButton::clicked, this,
            [this, nResult] { done(nResult); });
        if (i == 0) {
            pButton->setDefault(true);
            pButton->setFocus(Qt::OtherFocusReason);
        }
    }

    auto* pLayout = new QGridLayout(this);
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
    pLayout->setHorizontalSpacing(nIconSize / 2);
    pLayout->addWidget(pIcon, 0, 0, Qt::AlignTop);
    pLayout->addWidget(m_pText, 0, 1, Qt::AlignVCenter);
    pLayout->addWidget(pButtons, 1, 0, 1, 2);
}

QString MessageBoxDialog::Text() const
{
    return m_pText->text();
}

void MessageBoxDialog::reject()
{
    done(m_nEscapeResult);
}

QFont MessageBoxDialog::MessageFont()
{
    return DialogFontOf(QStringLiteral("ＭＳ Ｐゴシック"), 9);
}

QString MessageBoxDialog::BreakLines(
    const QString& strText, const QFont& font, int nLimit)
{
    QStringList paragraphs = strText.split(u'\n');
    for (QString& strParagraph : paragraphs)
        strParagraph = BreakParagraph(strParagraph, font, nLimit);
    return paragraphs.join(u'\n');
}

int MessageBoxDialog::LineLimit() const
{
    const int nEms = kLineEms * QFontInfo(font()).pixelSize();
    const QScreen* pScreen = screen();
    if (pScreen == nullptr)
        return nEms;
    return std::max(
        1, std::min(nEms, pScreen->availableGeometry().width() / 2));
}

}  // namespace afx
