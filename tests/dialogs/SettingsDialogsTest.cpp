// The three settings dialogs, driven through the keyboard: what each edit
// accepts, what it refuses with which message, and where the focus goes.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>
#include <vector>

#include "dialogs/DlgFs.h"
#include "dialogs/DlgScale.h"
#include "dialogs/DlgTapn.h"
#include "framework/windows/DialogBuilder_p.h"
#include "tests/support/DialogTestSupport.h"

namespace {

using namespace kelpa_test;

constexpr char kIntMessage[] = "整数を入力してください。";
constexpr char kRealMessage[] = "数値を入力してください。";
constexpr char kTapRangeMessage[] = "1 から 100 までの整数を入力してください。";

// What a refused OK leaves behind while the dialog is still open.
struct Refusal {
    QWidget* pFocus = nullptr;
    QString strSelected;
    QString strText;
};

void NoteRefusal(QDialog& dialog, Refusal& refusal)
{
    if (!dialog.isVisible())
        return;
    refusal.pFocus = dialog.focusWidget();
    if (auto* pEdit = qobject_cast<QLineEdit*>(refusal.pFocus)) {
        refusal.strSelected = pEdit->selectedText();
        refusal.strText = pEdit->text();
    }
}

// ---- The dialogs of one edit: tap count and sampling frequency ---------

struct OneEditCase {
    UINT nDialog;  // IDD_DLGTAPN or IDD_DLGFS
    const char* pszTyped;
    bool bAccepted;
    double member;           // m_tapn or m_fs afterwards, from 10 or 44100
    const char* pszMessage;  // the refusal's message
};

void PrintTo(const OneEditCase& c, std::ostream* os)
{
    *os << (c.nDialog == IDD_DLGTAPN ? "tap count " : "sampling frequency ")
        << '"' << c.pszTyped << '"';
}

// What typing into the one edit and clicking OK left.
struct OneEditRun {
    ModalRun run;
    double member = 0.0;
    Refusal refusal;
    QLineEdit* pEdit = nullptr;
};

template <class TDialog, class TMember>
OneEditRun TypeAndClickOk(TDialog& dlg, TMember TDialog::*pMember,
    TMember start, int nEditId, const char* pszTyped)
{
    OneEditRun result;
    dlg.*pMember = start;
    result.run = RunModal(dlg, [&](QDialog& d) {
        result.pEdit = Edit(d, nEditId);
        TypeInto(result.pEdit, QString::fromUtf8(pszTyped));
        // Clicking OK takes the focus from the edit; a refusal gives it back.
        QTest::mouseClick(Button(d, IDOK), Qt::LeftButton);
        NoteRefusal(d, result.refusal);
    });
    result.member = static_cast<double>(dlg.*pMember);
    return result;
}

OneEditRun TypeAndClickOk(const OneEditCase& c)
{
    if (c.nDialog == IDD_DLGTAPN) {
        CDlgTapn dlg;
        return TypeAndClickOk(dlg, &CDlgTapn::m_tapn, 10, IDC_TAPN, c.pszTyped);
    }
    CDlgFs dlg;
    return TypeAndClickOk(dlg, &CDlgFs::m_fs, 44100.0, IDC_FS, c.pszTyped);
}

class OneEditTyped : public testing::TestWithParam<OneEditCase> { };

TEST_P(OneEditTyped, IsAcceptedOrRefused)
{
    const OneEditCase& c = GetParam();
    MessageBoxRecorder boxes;
    const OneEditRun result = TypeAndClickOk(c);
    ASSERT_TRUE(result.run.bDriven);
    EXPECT_EQ(result.member, c.member);
    if (c.bAccepted) {
        EXPECT_EQ(result.run.nResult, IDOK);
        EXPECT_FALSE(result.run.bLeftOpen);
        EXPECT_TRUE(boxes.Texts().empty());
    } else {
        EXPECT_TRUE(result.run.bLeftOpen) << "the dialog closed on bad text";
        EXPECT_EQ(result.run.nResult, IDCANCEL);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.pszMessage});
        EXPECT_EQ(result.refusal.pFocus, result.pEdit);
        EXPECT_EQ(result.refusal.strSelected, result.refusal.strText);
    }
}

INSTANTIATE_TEST_SUITE_P(TapCount, OneEditTyped,
    testing::Values(OneEditCase{IDD_DLGTAPN, "1", true, 1, nullptr},
        OneEditCase{IDD_DLGTAPN, "100", true, 100, nullptr},
        OneEditCase{IDD_DLGTAPN, "20", true, 20, nullptr},
        OneEditCase{IDD_DLGTAPN, " 5 ", true, 5, nullptr},
        OneEditCase{IDD_DLGTAPN, "+7", true, 7, nullptr},
        // Out of range: refused, but already in the member.
        OneEditCase{IDD_DLGTAPN, "0", false, 0, kTapRangeMessage},
        OneEditCase{IDD_DLGTAPN, "101", false, 101, kTapRangeMessage},
        OneEditCase{IDD_DLGTAPN, "-1", false, -1, kTapRangeMessage},
        // Not an integer: refused before the member is written.
        OneEditCase{IDD_DLGTAPN, "2.5", false, 10, kIntMessage},
        OneEditCase{IDD_DLGTAPN, "", false, 10, kIntMessage},
        OneEditCase{IDD_DLGTAPN, "abc", false, 10, kIntMessage},
        OneEditCase{IDD_DLGTAPN, "1e3", false, 10, kIntMessage},
        OneEditCase{IDD_DLGTAPN, "99999999999", false, 10, kIntMessage}));

INSTANTIATE_TEST_SUITE_P(SamplingFrequency, OneEditTyped,
    testing::Values(OneEditCase{IDD_DLGFS, "48000", true, 48000.0, nullptr},
        OneEditCase{IDD_DLGFS, "0", true, 0.0, nullptr},
        OneEditCase{IDD_DLGFS, "2.5", true, 2.5, nullptr},
        OneEditCase{IDD_DLGFS, "-3.5", true, -3.5, nullptr},
        OneEditCase{IDD_DLGFS, " 8000 ", true, 8000.0, nullptr},
        OneEditCase{IDD_DLGFS, "1e3", true, 1000.0, nullptr},
        // Refused: the member keeps what it had.
        OneEditCase{IDD_DLGFS, "", false, 44100.0, kRealMessage},
        OneEditCase{IDD_DLGFS, "abc", false, 44100.0, kRealMessage},
        OneEditCase{IDD_DLGFS, "44,1", false, 44100.0, kRealMessage},
        OneEditCase{IDD_DLGFS, "inf", false, 44100.0, kRealMessage},
        OneEditCase{IDD_DLGFS, "nan", false, 44100.0, kRealMessage},
        OneEditCase{IDD_DLGFS, "1e999", false, 44100.0, kRealMessage}));

// ---- Ranges ------------------------------------------------------------

struct RangeCase {
    const char* pszGain;
    const char* pszFrequency;
    bool bAccepted;
    double ampRange;   // members afterwards
    double freqRange;  // (starting from 100 and 22050)
    int nFocusId;      // the edit that has the focus after a refusal
};

void PrintTo(const RangeCase& c, std::ostream* os)
{
    *os << '"' << c.pszGain << "\", \"" << c.pszFrequency << '"';
}

class RangesTyped : public testing::TestWithParam<RangeCase> { };

TEST_P(RangesTyped, AreReadInOrderAndStopAtTheFirstRefusal)
{
    const RangeCase& c = GetParam();
    MessageBoxRecorder boxes;
    CDlgScale dlg;
    dlg.m_ampRange = 100.0;
    dlg.m_freqRange = 22050.0;
    Refusal refusal;
    QDialog* pDialog = nullptr;
    const ModalRun run = RunModal(dlg, [&](QDialog& d) {
        pDialog = &d;
        TypeInto(Edit(d, IDC_AMPRANGE), QString::fromUtf8(c.pszGain));
        TypeInto(Edit(d, IDC_FREQRANGE), QString::fromUtf8(c.pszFrequency));
        PressKey(d, Qt::Key_Return);
        NoteRefusal(d, refusal);
        if (d.isVisible()) {
            EXPECT_EQ(refusal.pFocus, Edit(d, c.nFocusId));
        }
    });
    ASSERT_TRUE(run.bDriven);
    EXPECT_EQ(dlg.m_ampRange, c.ampRange);
    EXPECT_EQ(dlg.m_freqRange, c.freqRange);
    if (c.bAccepted) {
        EXPECT_EQ(run.nResult, IDOK);
        EXPECT_TRUE(boxes.Texts().empty());
    } else {
        EXPECT_TRUE(run.bLeftOpen);
        // One refusal, even when both edits are bad.
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kRealMessage});
        EXPECT_EQ(refusal.strSelected, refusal.strText);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, RangesTyped,
    testing::Values(RangeCase{"2.5", "0", true, 2.5, 0.0, 0},
        RangeCase{"-10", "1e3", true, -10.0, 1000.0, 0},
        RangeCase{"0", "2.5", true, 0.0, 2.5, 0},
        // Both bad: the gain range is named, the frequency range never read.
        RangeCase{"abc", "xyz", false, 100.0, 22050.0, IDC_AMPRANGE},
        RangeCase{"", "", false, 100.0, 22050.0, IDC_AMPRANGE},
        // A good gain range is already stored when the frequency is refused.
        RangeCase{"50", "abc", false, 50.0, 22050.0, IDC_FREQRANGE}));

// ---- Across the dialogs -------------------------------------------------

TEST(SettingsDialogs, CancelAfterARefusedOkReturnsCancel)
{
    MessageBoxRecorder boxes;
    CDlgTapn dlg;
    dlg.m_tapn = 10;
    const ModalRun run = RunModal(dlg, [&](QDialog& d) {
        TypeInto(Edit(d, IDC_TAPN), "101");
        PressKey(d, Qt::Key_Return);
        ASSERT_TRUE(d.isVisible());
        QTest::mouseClick(Button(d, IDCANCEL), Qt::LeftButton);
    });
    ASSERT_TRUE(run.bDriven);
    EXPECT_FALSE(run.bLeftOpen);
    EXPECT_EQ(run.nResult, IDCANCEL);
    EXPECT_EQ(boxes.Texts().size(), 1u);
}

TEST(SettingsDialogs, ALaterOkReadsEveryEditAgain)
{
    MessageBoxRecorder boxes;
    CDlgScale dlg;
    dlg.m_ampRange = 100.0;
    dlg.m_freqRange = 22050.0;
    const ModalRun run = RunModal(dlg, [&](QDialog& d) {
        TypeInto(Edit(d, IDC_AMPRANGE), "60");
        TypeInto(Edit(d, IDC_FREQRANGE), "fast");
        PressKey(d, Qt::Key_Return);
        ASSERT_TRUE(d.isVisible());
        TypeInto(Edit(d, IDC_AMPRANGE), "80");
        TypeInto(Edit(d, IDC_FREQRANGE), "11025");
        PressKey(d, Qt::Key_Return);
    });
    EXPECT_EQ(run.nResult, IDOK);
    EXPECT_EQ(dlg.m_ampRange, 80.0);
    EXPECT_EQ(dlg.m_freqRange, 11025.0);
    EXPECT_EQ(boxes.Texts().size(), 1u);
}

// A screen reader names each edit by the text the template puts before
// it, and each button by its own text.
TEST(SettingsDialogs, EveryControlHasTheNameAScreenReaderReads)
{
    struct Named {
        int nID;
        const char* pszName;
    };
    auto expectNames = [](CDialog& dlg, std::vector<Named> named) {
        named.push_back({IDOK, "OK"});
        named.push_back({IDCANCEL, "ｷｬﾝｾﾙ"});
        const ModalRun run = RunModal(dlg, [&](QDialog& d) {
            for (const Named& n : named) {
                QWidget* pControl = afx::FindDlgItem(&d, n.nID);
                ASSERT_NE(pControl, nullptr) << n.pszName;
                QAccessibleInterface* pAccessible
                    = QAccessible::queryAccessibleInterface(pControl);
                ASSERT_NE(pAccessible, nullptr) << n.pszName;
                EXPECT_EQ(pAccessible->text(QAccessible::Name).toStdString(),
                    n.pszName);
            }
            QTest::mouseClick(Button(d, IDCANCEL), Qt::LeftButton);
        });
        EXPECT_TRUE(run.bDriven);
    };
    CDlgTapn tapn;
    expectNames(tapn, {{IDC_TAPN, "タップ数（フィルタ長） ="}});
    CDlgScale scale;
    expectNames(scale,
        {{IDC_AMPRANGE, "振り幅のレンジ ="},
            {IDC_FREQRANGE, "周波数のレンジ ="}});
    CDlgFs fs;
    expectNames(fs, {{IDC_FS, "サンプリング周波数 ="}});
}

TEST(SettingsDialogs, ConstructorsSetTheMembersToZero)
{
    const CDlgTapn tapn;
    const CDlgScale scale;
    const CDlgFs fs;
    EXPECT_EQ(tapn.m_tapn, 0);
    EXPECT_EQ(scale.m_ampRange, 0.0);
    EXPECT_EQ(scale.m_freqRange, 0.0);
    EXPECT_EQ(fs.m_fs, 0.0);
}

}  // namespace
