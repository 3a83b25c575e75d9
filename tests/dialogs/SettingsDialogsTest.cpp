// The three settings dialogs, driven through the keyboard: what each edit
// accepts, what it refuses with which message, and where the focus goes.
#include <gtest/gtest.h>

#include <QTest>

#include "dialogs/DlgFs.h"
#include "dialogs/DlgScale.h"
#include "dialogs/DlgTapn.h"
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

// ---- Tap count ---------------------------------------------------------

struct TapCase {
    const char* pszTyped;
    bool bAccepted;
    int nMember;             // m_tapn afterwards
    const char* pszMessage;  // the refusal's message
};

void PrintTo(const TapCase& c, std::ostream* os)
{
    *os << '"' << c.pszTyped << '"';
}

class TapCountTyped : public testing::TestWithParam<TapCase> { };

TEST_P(TapCountTyped, IsAcceptedOrRefused)
{
    const TapCase& c = GetParam();
    MessageBoxRecorder boxes;
    CDlgTapn dlg;
    dlg.m_tapn = 10;
    Refusal refusal;
    QLineEdit* pEdit = nullptr;
    const ModalRun run = RunModal(dlg, [&](QDialog& d) {
        pEdit = Edit(d, IDC_TAPN);
        TypeInto(pEdit, QString::fromUtf8(c.pszTyped));
        // Clicking OK takes the focus from the edit; a refusal gives it back.
        QTest::mouseClick(Button(d, IDOK), Qt::LeftButton);
        NoteRefusal(d, refusal);
    });
    ASSERT_TRUE(run.bDriven);
    EXPECT_EQ(dlg.m_tapn, c.nMember);
    if (c.bAccepted) {
        EXPECT_EQ(run.nResult, IDOK);
        EXPECT_FALSE(run.bLeftOpen);
        EXPECT_TRUE(boxes.Texts().empty());
    } else {
        EXPECT_TRUE(run.bLeftOpen) << "the dialog closed on bad text";
        EXPECT_EQ(run.nResult, IDCANCEL);
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.pszMessage});
        EXPECT_EQ(refusal.pFocus, pEdit);
        EXPECT_EQ(refusal.strSelected, refusal.strText);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, TapCountTyped,
    testing::Values(TapCase{"1", true, 1, nullptr},
        TapCase{"100", true, 100, nullptr}, TapCase{"20", true, 20, nullptr},
        TapCase{" 5 ", true, 5, nullptr}, TapCase{"+7", true, 7, nullptr},
        // Out of range: refused, but already in the member.
        TapCase{"0", false, 0, kTapRangeMessage},
        TapCase{"101", false, 101, kTapRangeMessage},
        TapCase{"-1", false, -1, kTapRangeMessage},
        // Not an integer: refused before the member is written.
        TapCase{"2.5", false, 10, kIntMessage},
        TapCase{"", false, 10, kIntMessage},
        TapCase{"abc", false, 10, kIntMessage},
        TapCase{"1e3", false, 10, kIntMessage},
        TapCase{"99999999999", false, 10, kIntMessage}));

// ---- Sampling frequency ------------------------------------------------

struct RealCase {
    const char* pszTyped;
    bool bAccepted;
    double member;  // afterwards; 44100 when refused
};

void PrintTo(const RealCase& c, std::ostream* os)
{
    *os << '"' << c.pszTyped << '"';
}

class SamplingFrequencyTyped : public testing::TestWithParam<RealCase> { };

TEST_P(SamplingFrequencyTyped, IsAcceptedOrRefused)
{
    const RealCase& c = GetParam();
    MessageBoxRecorder boxes;
    CDlgFs dlg;
    dlg.m_fs = 44100.0;
    Refusal refusal;
    QLineEdit* pEdit = nullptr;
    const ModalRun run = RunModal(dlg, [&](QDialog& d) {
        pEdit = Edit(d, IDC_FS);
        TypeInto(pEdit, QString::fromUtf8(c.pszTyped));
        QTest::mouseClick(Button(d, IDOK), Qt::LeftButton);
        NoteRefusal(d, refusal);
    });
    ASSERT_TRUE(run.bDriven);
    EXPECT_EQ(dlg.m_fs, c.member);
    if (c.bAccepted) {
        EXPECT_EQ(run.nResult, IDOK);
        EXPECT_TRUE(boxes.Texts().empty());
    } else {
        EXPECT_TRUE(run.bLeftOpen) << "the dialog closed on bad text";
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{kRealMessage});
        EXPECT_EQ(refusal.pFocus, pEdit);
        EXPECT_EQ(refusal.strSelected, refusal.strText);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, SamplingFrequencyTyped,
    testing::Values(RealCase{"48000", true, 48000.0}, RealCase{"0", true, 0.0},
        RealCase{"2.5", true, 2.5}, RealCase{"-3.5", true, -3.5},
        RealCase{" 8000 ", true, 8000.0}, RealCase{"1e3", true, 1000.0},
        RealCase{"", false, 44100.0}, RealCase{"abc", false, 44100.0},
        RealCase{"44,1", false, 44100.0}, RealCase{"inf", false, 44100.0},
        RealCase{"nan", false, 44100.0}, RealCase{"1e999", false, 44100.0}));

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
