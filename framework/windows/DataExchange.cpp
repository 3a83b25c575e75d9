#include "framework/windows/DataExchange.h"

#include <QLineEdit>

#include "framework/core/Diagnostics.h"
#include "framework/core/NumberText.h"
#include "framework/core/String.h"
#include "framework/res/FrameworkRes.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/DialogBuilder_p.h"
#include "framework/windows/MessageBox.h"
#include "framework/windows/WndHandle_p.h"

namespace afx {

namespace {

constexpr UINT kRefusalType = MB_OK | MB_ICONEXCLAMATION;

QWidget* ControlOf(HWND hWnd)
{
    return ToWidget(hWnd);
}

}  // namespace

}  // namespace afx

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate)
    , m_pDlgWnd(pDlgWnd)
{
    ASSERT(pDlgWnd != nullptr);
}

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    // A static's id (-1) is shared and names no one control.
    ASSERT(nIDC != 0 && nIDC != -1);
    QWidget* pControl = afx::FindDlgItem(afx::WidgetOf(m_pDlgWnd), nIDC);
    if (pControl == nullptr) {
        TRACE1("Error: no data exchange control with id %d.\n", nIDC);
        ASSERT(FALSE);
        throw afx::DataExchangeFailure();
    }
    m_hWndLastControl = afx::ToHandle(pControl);
    m_bEditLastControl = FALSE;
    return m_hWndLastControl;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND hWnd = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return hWnd;
}

void CDataExchange::Fail()
{
    if (!m_bSaveAndValidate) {
        TRACE0("Warning: CDataExchange::Fail called while loading.\n");
    } else if (QWidget* pControl = afx::ControlOf(m_hWndLastControl)) {
        pControl->setFocus(Qt::OtherFocusReason);
        if (m_bEditLastControl) {
            if (auto* pEdit = qobject_cast<QLineEdit*>(pControl))
                pEdit->selectAll();
        }
    }
    throw afx::DataExchangeFailure();
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    QWidget* pControl = afx::ToWidget(pDX->PrepareEditCtrl(nIDC));
    if (!pDX->m_bSaveAndValidate) {
        afx::SetControlText(
            pControl, QString::fromStdString(afx::FormatIntText(value)));
        return;
    }
    int n = 0;
    if (!afx::ParseIntText(afx::ControlText(pControl).toStdString(), n)) {
        AfxMessageBox(AFX_IDP_PARSE_INT, afx::kRefusalType);
        pDX->Fail();
    }
    value = n;
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    QWidget* pControl = afx::ToWidget(pDX->PrepareEditCtrl(nIDC));
    if (!pDX->m_bSaveAndValidate) {
        afx::SetControlText(
            pControl, QString::fromStdString(afx::FormatDoubleText(value)));
        return;
    }
    double d = 0.0;
    if (!afx::ParseDoubleText(afx::ControlText(pControl).toStdString(), d)) {
        AfxMessageBox(AFX_IDP_PARSE_REAL, afx::kRefusalType);
        pDX->Fail();
    }
    value = d;
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal)
{
    ASSERT(minVal <= maxVal);
    if (value >= minVal && value <= maxVal)
        return;
    if (!pDX->m_bSaveAndValidate) {
        // The class library only warns about bad initial data.
        TRACE0("Warning: initial dialog data is out of range.\n");
        return;
    }
    CString strMessage;
    AfxFormatString2(strMessage, AFX_IDP_PARSE_INT_RANGE,
        afx::FormatIntText(minVal).c_str(), afx::FormatIntText(maxVal).c_str());
    AfxMessageBox(strMessage, afx::kRefusalType);
    pDX->Fail();
}
