#include "framework/windows/StatusBar.h"

#include <QLabel>
#include <QStatusBar>

#include <algorithm>

#include "framework/core/CmdUI.h"
#include "framework/core/Diagnostics.h"
#include "framework/core/DumpContext.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/FrameWnd.h"
#include "framework/windows/StatusBarHook_p.h"
#include "framework/windows/Window_p.h"

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
END_MESSAGE_MAP()

namespace {

afx::StatusBarHook g_pfnHook = nullptr;

const char kPaneIndex[] = "afxPane";

// Room on either side of an indicator's text.
constexpr int kIndicatorMargin = 6;

std::vector<QLabel*> PanesOf(const CStatusBar* pBar)
{
    std::vector<QLabel*> panes;
    QWidget* pWidget = afx::WidgetOf(pBar);
    if (pWidget == nullptr)
        return panes;
    for (QLabel* pLabel :
        pWidget->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (pLabel->property(kPaneIndex).isValid())
            panes.push_back(pLabel);
    }
    std::sort(panes.begin(), panes.end(), [](QLabel* a, QLabel* b) {
        return a->property(kPaneIndex).toInt()
            < b->property(kPaneIndex).toInt();
    });
    return panes;
}

QLabel* PaneOf(const CStatusBar* pBar, int nIndex)
{
    const std::vector<QLabel*> panes = PanesOf(pBar);
    if (nIndex < 0 || static_cast<std::size_t>(nIndex) >= panes.size())
        return nullptr;
    return panes[static_cast<std::size_t>(nIndex)];
}

// An indicator pane is lit or dimmed by its update handler.
class CStatusCmdUI : public CCmdUI {
public:
    explicit CStatusCmdUI(QLabel* pLabel)
        : m_pLabel(pLabel)
    {
    }

    void Enable(BOOL bOn) override
    {
        CCmdUI::Enable(bOn);
        m_pLabel->setEnabled(bOn != FALSE);
    }
    void SetCheck(int) override { }
    void SetText(LPCTSTR lpszText) override
    {
        CCmdUI::SetText(lpszText);
        m_pLabel->setText(afx::ToQString(lpszText));
    }

private:
    QLabel* m_pLabel;
};

}  // namespace

CStatusBar::CStatusBar() = default;

CStatusBar::~CStatusBar() = default;

BOOL CStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID)
{
    if (g_pfnHook != nullptr && !g_pfnHook(afx::kStatusBarCreate))
        return FALSE;
    ASSERT(m_hWnd == nullptr);
    ASSERT(pParentWnd != nullptr && pParentWnd->m_hWnd != nullptr);
    if (m_hWnd != nullptr || pParentWnd == nullptr
        || pParentWnd->m_hWnd == nullptr)
        return FALSE;

    CREATESTRUCT cs;
    cs.hwndParent = pParentWnd->m_hWnd;
    cs.hMenu = reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID));
    cs.style = static_cast<LONG>(dwStyle);
    if (!PreCreateWindow(cs))
        return FALSE;

    auto* pWidget = new QStatusBar(afx::ClientWidgetOf(pParentWnd));
    pWidget->setSizeGripEnabled(true);
    afx::AttachWidget(this, pWidget);
    pWidget->setProperty(
        "afxStyle", static_cast<qulonglong>(static_cast<DWORD>(cs.style)));
    SetDlgCtrlID(static_cast<int>(nID));
    // The CBRS_ bits live in the low word; the high word is WS_ styles.
    m_dwStyle = static_cast<DWORD>(cs.style) & 0xFFFF;
    pWidget->setVisible((cs.style & WS_VISIBLE) != 0);
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->RecalcLayout();
    return TRUE;
}

BOOL CStatusBar::SetIndicators(const UINT* lpIDArray, int nIDCount)
{
    if (g_pfnHook != nullptr && !g_pfnHook(afx::kStatusBarSetIndicators))
        return FALSE;
    ASSERT(lpIDArray != nullptr && nIDCount >= 1);
    auto* pWidget = qobject_cast<QStatusBar*>(afx::WidgetOf(this));
    if (pWidget == nullptr || lpIDArray == nullptr || nIDCount < 1)
        return FALSE;

    std::vector<CString> texts(static_cast<std::size_t>(nIDCount));
    for (int i = 0; i < nIDCount; ++i) {
        const UINT nID = lpIDArray[i];
        if (nID != ID_SEPARATOR
            && !afx::LoadStringResource(
                nID, texts[static_cast<std::size_t>(i)])) {
            TRACE1("Warning: no string for status bar indicator %u.\n", nID);
            return FALSE;
        }
    }

    for (QLabel* pLabel : PanesOf(this))
        delete pLabel;
    bool bStretched = false;
    for (int i = 0; i < nIDCount; ++i) {
        const UINT nID = lpIDArray[i];
        auto* pLabel
            = new QLabel(afx::ToQString(texts[static_cast<std::size_t>(i)]));
        pLabel->setProperty(kPaneIndex, i);
        if (nID == ID_SEPARATOR) {
            // The message pane takes the room the indicators leave; a long
            // prompt is cut rather than widening the frame.
            pLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            pWidget->addWidget(pLabel, bStretched ? 0 : 1);
            bStretched = true;
        } else {
            pLabel->setAlignment(Qt::AlignCenter);
            pLabel->setMinimumWidth(
                pLabel->fontMetrics().horizontalAdvance(pLabel->text())
                + 2 * kIndicatorMargin);
            pWidget->addWidget(pLabel);
        }
    }
    m_arrIDs.assign(lpIDArray, lpIDArray + nIDCount);
    if (CFrameWnd* pFrame = GetDockingFrame())
        OnUpdateCmdUI(pFrame, FALSE);
    return TRUE;
}

int CStatusBar::GetCount() const
{
    return static_cast<int>(m_arrIDs.size());
}

UINT CStatusBar::GetItemID(int nIndex) const
{
    ASSERT(nIndex >= 0 && nIndex < GetCount());
    if (nIndex < 0 || nIndex >= GetCount())
        return 0;
    return m_arrIDs[static_cast<std::size_t>(nIndex)];
}

int CStatusBar::CommandToIndex(UINT nIDFind) const
{
    for (std::size_t i = 0; i < m_arrIDs.size(); ++i) {
        if (m_arrIDs[i] == nIDFind)
            return static_cast<int>(i);
    }
    return -1;
}

BOOL CStatusBar::SetPaneText(int nIndex, LPCTSTR lpszNewText, BOOL)
{
    QLabel* pLabel = PaneOf(this, nIndex);
    ASSERT(pLabel != nullptr);
    if (pLabel == nullptr)
        return FALSE;
    pLabel->setText(afx::ToQString(lpszNewText));
    return TRUE;
}

void CStatusBar::GetPaneText(int nIndex, CString& rString) const
{
    QLabel* pLabel = PaneOf(this, nIndex);
    ASSERT(pLabel != nullptr);
    rString = pLabel ? afx::FromQString(pLabel->text()) : CString();
}

CString CStatusBar::GetPaneText(int nIndex) const
{
    CString text;
    GetPaneText(nIndex, text);
    return text;
}

BOOL CStatusBar::IsPaneEnabled(int nIndex) const
{
    QLabel* pLabel = PaneOf(this, nIndex);
    ASSERT(pLabel != nullptr);
    return pLabel != nullptr && !pLabel->testAttribute(Qt::WA_ForceDisabled);
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler)
{
    const std::vector<QLabel*> panes = PanesOf(this);
    for (std::size_t i = 0; i < panes.size() && i < m_arrIDs.size(); ++i) {
        if (m_arrIDs[i] == ID_SEPARATOR)
            continue;
        CStatusCmdUI state(panes[i]);
        state.m_nID = m_arrIDs[i];
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

namespace afx {

StatusBarHook SetStatusBarHook(StatusBarHook pfnHook)
{
    StatusBarHook previous = g_pfnHook;
    g_pfnHook = pfnHook;
    return previous;
}

}  // namespace afx

void CStatusBar::AssertValid() const
{
    CControlBar::AssertValid();
}

void CStatusBar::Dump(CDumpContext& dc) const
{
    CControlBar::Dump(dc);
    dc << "panes: " << GetCount() << "\n";
}
