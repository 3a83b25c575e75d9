#include "framework/windows/DataExchange.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include <QLineEdit>

#include "framework/core/Diagnostics.h"
#include "framework/core/String.h"
#include "framework/res/FrameworkRes.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/DataExchange_p.h"
#include "framework/windows/DialogBuilder_p.h"
#include "framework/windows/MessageBox.h"
#include "framework/windows/WndHandle_p.h"

namespace afx {

namespace {

constexpr UINT kRefusalType = MB_OK | MB_ICONEXCLAMATION;

// A double is shown with 15 significant digits where they are enough to
// give the value back, as the platform's printf("%.15g") shows it; 17 are
// always enough.
constexpr int kShownDigits = 15;
constexpr int kExactDigits = 17;

bool SameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The power of ten of a number in to_chars' scientific form:
// "3.3333333333333336e+01" gives 1. False for "inf" and "nan".
bool ScientificExponent(std::string_view text, int& nExponent)
{
    const std::size_t nAt = text.find('e');
    if (nAt == std::string_view::npos)
        return false;
    std::string_view digits = text.substr(nAt + 1);
    if (!digits.empty() && digits.front() == '+')
        digits.remove_prefix(1);
    return std::from_chars(
               digits.data(), digits.data() + digits.size(), nExponent)
               .ec
        == std::errc();
}

bool IsBlank(char ch)
{
    return ch == ' ' || ch == '\t';
}

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool IsDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// from_chars takes a minus sign but no plus sign; a plus sign is allowed
// here, once and only before the number itself.
bool DropPlusSign(std::string_view& text)
{
    if (text.empty() || text.front() != '+')
        return true;
    text.remove_prefix(1);
    return !text.empty() && text.front() != '+' && text.front() != '-';
}

QWidget* ControlOf(HWND hWnd)
{
    return ToWidget(hWnd);
}

}  // namespace

std::string FormatIntText(int nValue)
{
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, nValue);
    return std::string(buffer, result.ptr);
}

std::string FormatDoubleText(double value)
{
    // to_chars rather than printf: the same text as %.15g, whatever the
    // process's locale says about the decimal point.
    char buffer[64];
    char* const pEnd = buffer + sizeof buffer;
    auto result = std::to_chars(
        buffer, pEnd, value, std::chars_format::general, kShownDigits);
    const std::string text(buffer, result.ptr);
    double back = 0.0;
    if (ParseDoubleText(text, back) && SameBits(back, value))
        return text;

    // The value needs more digits: the fewest that read back exactly, laid
    // out as %.17g lays out a number (17 digits always read back).
    result = std::to_chars(buffer, pEnd, value, std::chars_format::scientific);
    const std::string scientific(buffer, result.ptr);
    int nExponent = 0;
    if (!ScientificExponent(scientific, nExponent) || nExponent < -4
        || nExponent >= kExactDigits)
        return scientific;
    result = std::to_chars(buffer, pEnd, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

bool ParseIntText(std::string_view text, int& nValue)
{
    text = TrimBlanks(text);
    if (!DropPlusSign(text) || text.empty())
        return false;
    // from_chars would take "-" followed by nothing as an error anyway, but
    // it must not see blanks between a sign and the digits.
    const std::size_t nFirstDigit = text.front() == '-' ? 1 : 0;
    if (nFirstDigit >= text.size() || !IsDigit(text[nFirstDigit]))
        return false;
    int n = 0;
    const char* pEnd = text.data() + text.size();
    const auto result = std::from_chars(text.data(), pEnd, n);
    if (result.ec != std::errc() || result.ptr != pEnd)
        return false;
    nValue = n;
    return true;
}

bool ParseDoubleText(std::string_view text, double& value)
{
    text = TrimBlanks(text);
    if (!DropPlusSign(text) || text.empty())
        return false;
    double d = 0.0;
    const char* pEnd = text.data() + text.size();
    const auto result
        = std::from_chars(text.data(), pEnd, d, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != pEnd || !std::isfinite(d))
        return false;
    value = d;
    return true;
}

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
