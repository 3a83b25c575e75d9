#include "framework/printing/PreviewBar_p.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPushButton>

#include "framework/core/Constants.h"
#include "framework/core/QtString_p.h"
#include "framework/res/FrameworkRes.h"
#include "framework/resources/StringTable.h"

namespace afx {

namespace {

constexpr const char kCommandId[] = "afxPreviewCmdId";

struct BarButton {
    UINT nID;
    UINT nIDLabel;
};

// The buttons of the class library's preview bar, in its order.
constexpr BarButton kButtons[] = {
    {AFX_ID_PREVIEW_PRINT, AFX_IDS_PREVIEWBAR_PRINT},
    {AFX_ID_PREVIEW_NEXT, AFX_IDS_PREVIEWBAR_NEXT},
    {AFX_ID_PREVIEW_PREV, AFX_IDS_PREVIEWBAR_PREV},
    {AFX_ID_PREVIEW_NUMPAGE, AFX_IDS_PREVIEWBAR_TWOPAGE},
    {AFX_ID_PREVIEW_ZOOMIN, AFX_IDS_PREVIEWBAR_ZOOMIN},
    {AFX_ID_PREVIEW_ZOOMOUT, AFX_IDS_PREVIEWBAR_ZOOMOUT},
    {AFX_ID_PREVIEW_CLOSE, AFX_IDS_PREVIEWBAR_CLOSE},
};

}  // namespace

PreviewBar::PreviewBar(QWidget* pParent, std::function<void(UINT)> onCommand,
    std::function<void(UINT)> onHover)
    : QWidget(pParent)
    , m_onCommand(std::move(onCommand))
    , m_onHover(std::move(onHover))
{
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(4, 3, 4, 3);
    pLayout->setSpacing(4);
    for (const BarButton& button : kButtons) {
        auto* pButton
            = new QPushButton(ToQString(AfxLoadString(button.nIDLabel)), this);
        // The keyboard stays with the preview, which knows its keys.
        pButton->setFocusPolicy(Qt::NoFocus);
        pButton->setAutoDefault(false);
        pButton->setProperty(kCommandId, button.nID);
        pButton->installEventFilter(this);
        const UINT nID = button.nID;
        connect(pButton, &QPushButton::clicked, this, [this, nID] {
            if (m_onCommand)
                m_onCommand(nID);
        });
        pLayout->addWidget(pButton);
        m_buttons[button.nID] = pButton;
    }
    pLayout->addStretch(1);
}

QPushButton* PreviewBar::Button(UINT nID) const
{
    const auto it = m_buttons.find(nID);
    return it != m_buttons.end() ? it->second : nullptr;
}

void PreviewBar::EnableButton(UINT nID, bool bEnable)
{
    if (QPushButton* pButton = Button(nID))
        pButton->setEnabled(bEnable);
}

void PreviewBar::SetButtonText(UINT nID, const char* lpszText)
{
    if (QPushButton* pButton = Button(nID))
        pButton->setText(QString::fromUtf8(lpszText));
}

bool PreviewBar::eventFilter(QObject* pObject, QEvent* pEvent)
{
    if (m_onHover
        && (pEvent->type() == QEvent::Enter
            || pEvent->type() == QEvent::Leave)) {
        const QVariant id = pObject->property(kCommandId);
        if (id.isValid())
            m_onHover(pEvent->type() == QEvent::Enter ? id.toUInt() : 0);
    }
    return QWidget::eventFilter(pObject, pEvent);
}

}  // namespace afx
