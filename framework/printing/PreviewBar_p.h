// Private to the framework: the bar of buttons along the top of the print
// preview.
#ifndef KELPA_FRAMEWORK_PRINTING_PREVIEWBAR_P_H
#define KELPA_FRAMEWORK_PRINTING_PREVIEWBAR_P_H

#include <QWidget>
#include <functional>
#include <map>

#include "framework/core/Types.h"

class QPushButton;

namespace afx {

class PreviewBar : public QWidget {
public:
    // Each button sends its AFX_ID_PREVIEW_* command to onCommand; pointing
    // at one and leaving it go to onHover with the id, then 0.
    PreviewBar(QWidget* pParent, std::function<void(UINT)> onCommand,
        std::function<void(UINT)> onHover);

    // The button of command nID, or null.
    QPushButton* Button(UINT nID) const;
    void EnableButton(UINT nID, bool bEnable);
    void SetButtonText(UINT nID, const char* lpszText);

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override;

private:
    std::function<void(UINT)> m_onCommand;
    std::function<void(UINT)> m_onHover;
    std::map<UINT, QPushButton*> m_buttons;
};

}  // namespace afx

#endif
