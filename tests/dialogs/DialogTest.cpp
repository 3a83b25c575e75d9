// CDialog: the window built from a template, its keyboard behaviour, its
// place on the screen and its routing of OK and Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "dialogs/DlgFs.h"
#include "dialogs/DlgScale.h"
#include "dialogs/DlgTapn.h"
#include "framework/app/WinApp.h"
#include "framework/gdi/FaceSubstitutes_p.h"
#include "framework/resources/DialogTemplate.h"
#include "framework/resources/QtResources_p.h"
#include "framework/windows/DataExchange.h"
#include "framework/windows/DialogBuilder_p.h"
#include "framework/windows/MessageBoxDialog_p.h"
#include "framework/windows/WndHandle_p.h"
#include "tests/support/DialogTestSupport.h"

namespace {

using namespace kelpa_test;

// One settings dialog with the view's starting values, and what its edits
// show for them.
struct SettingsCase {
    const char* pszName;
    UINT nIDTemplate;
    std::vector<std::pair<int, const char*>> shown;  // edit id, text
};

void PrintTo(const SettingsCase& c, std::ostream* os)
{
    *os << c.pszName;
}

// Makes the dialog of a case filled with the view's defaults, and checks
// its members afterwards.
struct SettingsDialog {
    CDlgTapn tapn;
    CDlgScale scale;
    CDlgFs fs;

    SettingsDialog()
    {
        tapn.m_tapn = 10;
        scale.m_ampRange = 100.0;
        scale.m_freqRange = 22050.0;
        fs.m_fs = 44100.0;
    }

    CDialog& For(UINT nID)
    {
        if (nID == IDD_DLGTAPN)
            return tapn;
        if (nID == IDD_DLGSCALE)
            return scale;
        return fs;
    }

    bool Unchanged() const
    {
        return tapn.m_tapn == 10 && scale.m_ampRange == 100.0
            && scale.m_freqRange == 22050.0 && fs.m_fs == 44100.0;
    }
};

class SettingsDialogTest : public testing::TestWithParam<SettingsCase> {
protected:
    void SetUp() override { EnsureApplication(); }
};

TEST_P(SettingsDialogTest, OpensOnOkAndEnterConfirmsTheValuesShown)
{
    MessageBoxRecorder boxes;
    SettingsDialog dialogs;
    CDialog& dlg = dialogs.For(GetParam().nIDTemplate);
    const ModalRun run = RunModal(dlg, [&](QDialog& d) {
        EXPECT_EQ(afx::CtrlIdOf(d.focusWidget()), IDOK);
        for (const auto& [nID, pszText] : GetParam().shown) {
            ASSERT_NE(Edit(d, nID), nullptr);
            EXPECT_EQ(Edit(d, nID)->text(), QString::fromUtf8(pszText));
        }
        PressKey(d, Qt::Key_Return);
    });
    ASSERT_TRUE(run.bDriven);
    EXPECT_FALSE(run.bLeftOpen);
    EXPECT_EQ(run.nResult, IDOK);
    EXPECT_TRUE(dialogs.Unchanged());
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_P(SettingsDialogTest, EscapeCancelsWithoutAnyExchange)
{
    MessageBoxRecorder boxes;
    SettingsDialog dialogs;
    CDialog& dlg = dialogs.For(GetParam().nIDTemplate);
    const ModalRun run = RunModal(dlg, [&](QDialog& d) {
        for (const auto& [nID, pszText] : GetParam().shown)
            TypeInto(Edit(d, nID), "5");
        PressKey(d, Qt::Key_Escape);
    });
    EXPECT_FALSE(run.bLeftOpen);
    EXPECT_EQ(run.nResult, IDCANCEL);
    EXPECT_TRUE(dialogs.Unchanged());
    EXPECT_TRUE(boxes.Texts().empty());
}

TEST_P(SettingsDialogTest, TheCloseBoxAndTheCancelButtonCancel)
{
    MessageBoxRecorder boxes;
    for (int nWay = 0; nWay < 2; ++nWay) {
        SettingsDialog dialogs;
        CDialog& dlg = dialogs.For(GetParam().nIDTemplate);
        const ModalRun run = RunModal(dlg, [&](QDialog& d) {
            for (const auto& [nID, pszText] : GetParam().shown)
                TypeInto(Edit(d, nID), "junk");
            if (nWay == 0)
                d.close();
            else
                QTest::mouseClick(Button(d, IDCANCEL), Qt::LeftButton);
        });
        EXPECT_FALSE(run.bLeftOpen) << nWay;
        EXPECT_EQ(run.nResult, IDCANCEL) << nWay;
        EXPECT_TRUE(dialogs.Unchanged()) << nWay;
    }
    EXPECT_TRUE(boxes.Texts().empty());
}

// The window matches its template: caption, a fixed size without maximise
// or minimise, the substituted font, and every control in template order at
// its place in dialog units, with the tab order following that order.
TEST_P(SettingsDialogTest, LayoutFollowsTheTemplate)
{
    afx::DialogTemplate tmpl;
    ASSERT_TRUE(afx::LoadDialogTemplate(GetParam().nIDTemplate, tmpl));
    SettingsDialog dialogs;
    CDialog& dlg = dialogs.For(GetParam().nIDTemplate);
    const ModalRun run = RunModal(dlg, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), afx::ToQString(tmpl.strCaption));
        EXPECT_TRUE(d.windowFlags() & Qt::WindowCloseButtonHint);
        EXPECT_FALSE(d.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_FALSE(d.windowFlags() & Qt::WindowMinimizeButtonHint);
        EXPECT_FALSE(d.windowFlags() & Qt::WindowContextHelpButtonHint);
        EXPECT_EQ(d.minimumSize(), d.maximumSize());

        // 9 points at 96 dots per inch.
        EXPECT_EQ(d.font().pixelSize(), 12);
        if (QFontDatabase::families().contains("IPAPGothic")) {
            EXPECT_EQ(QFontInfo(d.font()).family(), "IPAPGothic");
        }

        const QFontMetrics metrics(d.font());
        const int nAvgWidth
            = (metrics.horizontalAdvance(
                   "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")
                      / 26
                  + 1)
            / 2;
        const int nHeight = metrics.height();
        ASSERT_GT(nAvgWidth, 3);
        ASSERT_GT(nHeight, 8);
        auto toPixelsX = [&](int n) { return (n * nAvgWidth + 2) / 4; };
        auto toPixelsY = [&](int n) { return (n * nHeight + 4) / 8; };
        EXPECT_EQ(d.size(), QSize(toPixelsX(tmpl.cx), toPixelsY(tmpl.cy)));

        const QList<QWidget*> children
            = d.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(children.size(), static_cast<qsizetype>(tmpl.items.size()));
        std::vector<QWidget*> tabStops;
        for (std::size_t i = 0; i < tmpl.items.size(); ++i) {
            SCOPED_TRACE("control " + std::to_string(i + 1));
            const afx::DialogItemTemplate& item = tmpl.items[i];
            QWidget* pControl = children[static_cast<qsizetype>(i)];
            EXPECT_EQ(afx::CtrlIdOf(pControl), item.nId);
            EXPECT_EQ(pControl->geometry(),
                QRect(toPixelsX(item.x), toPixelsY(item.y), toPixelsX(item.cx),
                    toPixelsY(item.cy)));
            EXPECT_TRUE(pControl->isVisible());
            if (item.windowClass.Is(afx::kClassEdit)) {
                auto* pEdit = qobject_cast<QLineEdit*>(pControl);
                ASSERT_NE(pEdit, nullptr);
                EXPECT_TRUE(pEdit->alignment() & Qt::AlignLeft);
                EXPECT_TRUE(pEdit->hasFrame());
                EXPECT_EQ(pEdit->validator(), nullptr);
            } else if (item.windowClass.Is(afx::kClassButton)) {
                auto* pButton = qobject_cast<QPushButton*>(pControl);
                ASSERT_NE(pButton, nullptr);
                EXPECT_EQ(pButton->text(), afx::ToQString(item.TitleText()));
                EXPECT_EQ(pButton->isDefault(), item.nId == IDOK);
            } else {
                auto* pLabel = qobject_cast<QLabel*>(pControl);
                ASSERT_NE(pLabel, nullptr);
                EXPECT_EQ(pLabel->text(), afx::ToQString(item.TitleText()));
            }
            if (item.style & WS_TABSTOP)
                tabStops.push_back(pControl);
            else
                EXPECT_EQ(pControl->focusPolicy(), Qt::NoFocus);
        }

        // Tab from OK visits every tab stop in template order and returns.
        ASSERT_FALSE(tabStops.empty());
        EXPECT_EQ(d.focusWidget(), tabStops.front());
        for (std::size_t i = 1; i <= tabStops.size(); ++i) {
            PressKey(d, Qt::Key_Tab);
            EXPECT_EQ(d.focusWidget(), tabStops[i % tabStops.size()])
                << "after " << i << " tabs";
        }
        PressKey(d, Qt::Key_Escape);
    });
    EXPECT_TRUE(run.bDriven);
    EXPECT_FALSE(run.bLeftOpen);
}

INSTANTIATE_TEST_SUITE_P(Dialogs, SettingsDialogTest,
    testing::Values(SettingsCase{"TapCount", IDD_DLGTAPN, {{IDC_TAPN, "10"}}},
        SettingsCase{"Ranges", IDD_DLGSCALE,
            {{IDC_AMPRANGE, "100"}, {IDC_FREQRANGE, "22050"}}},
        SettingsCase{"SamplingFrequency", IDD_DLGFS, {{IDC_FS, "44100"}}}),
    [](const auto& info) { return std::string(info.param.pszName); });

// Values are shown so that they read back as exactly the same double.
TEST(Dialog, ShownValuesReadBackExactly)
{
    EnsureApplication();
    const struct {
        double value;
        const char* pszShown;
    } cases[] = {{0.1, "0.1"}, {2.205, "2.205"},
        {1.0 / 3.0, "0.3333333333333333"}, {-0.5, "-0.5"}, {1e-300, "1e-300"}};
    for (const auto& c : cases) {
        CDlgFs dlg;
        dlg.m_fs = c.value;
        QString shown;
        const ModalRun run = RunModal(dlg, [&](QDialog& d) {
            shown = Edit(d, IDC_FS)->text();
            PressKey(d, Qt::Key_Return);
        });
        EXPECT_EQ(shown, c.pszShown);
        EXPECT_EQ(run.nResult, IDOK);
        EXPECT_EQ(dlg.m_fs, c.value) << c.pszShown;
    }
}

// A dialog of the program's own kind, to watch the base class at work.
class CProbeDialog : public CDialog {
public:
    explicit CProbeDialog(UINT nID)
        : CDialog(nID)
    {
    }

    int m_nOk = 0;
    int m_nResultOnOk = IDOK;
    int m_nEndInInit = 0;  // nonzero: OnInitDialog ends the dialog with it
    CWnd* m_pEditSeen = nullptr;
    int m_nEditIdSeen = 0;
    bool m_bUnknownIsNull = false;

    BOOL OnInitDialog() override
    {
        const BOOL bResult = CDialog::OnInitDialog();
        m_pEditSeen = GetDlgItem(IDC_TAPN);
        m_nEditIdSeen = afx::CtrlIdOf(afx::WidgetOf(m_pEditSeen));
        m_bUnknownIsNull = GetDlgItem(4242) == nullptr;
        if (m_nEndInInit != 0)
            EndDialog(m_nEndInInit);
        return bResult;
    }

protected:
    void OnOK() override
    {
        ++m_nOk;
        EndDialog(m_nResultOnOk);
    }
};

TEST(Dialog, OkReachesTheOverrideThroughTheMessageMap)
{
    EnsureApplication();
    CProbeDialog dlg(IDD_DLGTAPN);
    dlg.m_nResultOnOk = 42;
    const ModalRun run
        = RunModal(dlg, [&](QDialog& d) { PressKey(d, Qt::Key_Return); });
    EXPECT_EQ(dlg.m_nOk, 1);
    EXPECT_EQ(run.nResult, 42);
    EXPECT_EQ(dlg.m_nEditIdSeen, IDC_TAPN);
    EXPECT_TRUE(dlg.m_bUnknownIsNull);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
}

TEST(Dialog, EndingInOnInitDialogNeverShowsTheWindow)
{
    EnsureApplication();
    CProbeDialog dlg(IDD_DLGFS);
    dlg.m_nEndInInit = IDCANCEL;
    const ModalRun run = RunModal(dlg, [](QDialog&) {});
    EXPECT_FALSE(run.bDriven);
    EXPECT_EQ(run.nResult, IDCANCEL);
}

TEST(Dialog, AMissingTemplateFailsWithoutAWindow)
{
    EnsureApplication();
    CDialog dlg(999);
    const ModalRun run = RunModal(dlg, [](QDialog&) {});
    EXPECT_FALSE(run.bDriven);
    EXPECT_EQ(run.nResult, -1);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(Dialog, IsCentredOnTheMainWindowElseOnTheScreen)
{
    EnsureApplication();
    QWidget mainWidget;
    mainWidget.setGeometry(200, 150, 400, 300);
    mainWidget.show();
    CWnd mainWnd;
    afx::AttachWidget(&mainWnd, &mainWidget);

    QRect withOwner;
    QRect withoutOwner;
    {
        CWinApp app;
        app.m_pMainWnd = &mainWnd;
        CDlgTapn dlg;
        RunModal(dlg, [&](QDialog& d) {
            EXPECT_EQ(d.parentWidget(), &mainWidget);
            withOwner = d.geometry();
            PressKey(d, Qt::Key_Escape);
        });
    }
    {
        CDlgTapn dlg;  // no application, so no main window
        RunModal(dlg, [&](QDialog& d) {
            EXPECT_EQ(d.parentWidget(), nullptr);
            withoutOwner = d.geometry();
            PressKey(d, Qt::Key_Escape);
        });
    }
    afx::DetachWidget(&mainWnd);

    ASSERT_FALSE(withOwner.isEmpty());
    EXPECT_LE(
        (withOwner.center() - mainWidget.geometry().center()).manhattanLength(),
        2);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_FALSE(withoutOwner.isEmpty());
    EXPECT_LE((withoutOwner.center() - screen.center()).manhattanLength(), 2);
}

// The dialog is a child of the main window; if that goes while the dialog
// is open, the modal loop ends as a cancel and nothing is freed twice.
TEST(Dialog, SurvivesItsOwnerGoingAway)
{
    EnsureApplication();
    QPointer<QWidget> pMainWidget = new QWidget;
    pMainWidget->setGeometry(100, 100, 300, 200);
    pMainWidget->show();
    CWnd mainWnd;
    afx::AttachWidget(&mainWnd, pMainWidget);
    CWinApp app;
    app.m_pMainWnd = &mainWnd;

    CDlgTapn dlg;
    const ModalRun run = RunModal(dlg, [&](QDialog& d) {
        ASSERT_EQ(d.parentWidget(), pMainWidget.data());
        delete pMainWidget.data();
    });
    mainWnd.m_hWnd = nullptr;
    EXPECT_TRUE(run.bDriven);
    EXPECT_EQ(run.nResult, IDCANCEL);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
}

// Without a hook the refusal is a real box over the dialog, with the
// application's title, and the focus returns to the offending edit.
TEST(Dialog, ARefusalShowsABoxOverTheDialog)
{
    EnsureApplication();
    CDlgTapn dlg;
    dlg.m_tapn = 10;
    QString boxText;
    QWidget* pBoxParent = nullptr;
    QWidget* pFocusAfter = nullptr;
    bool bActiveAfter = false;
    const ModalRun run = RunModal(dlg, [&](QDialog& d) {
        TypeInto(Edit(d, IDC_TAPN), "x");
        QTimer answer;
        answer.setSingleShot(true);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto* pBox = dynamic_cast<afx::MessageBoxDialog*>(
                QApplication::activeModalWidget());
            if (pBox == nullptr)
                return;
            boxText = pBox->Text();
            pBoxParent = pBox->parentWidget();
            QTest::keyClick(pBox, Qt::Key_Return);
        });
        answer.start(0);
        PressKey(d, Qt::Key_Return);
        QCoreApplication::processEvents();
        bActiveAfter = QApplication::activeWindow() == &d;
        pFocusAfter = d.focusWidget();
        PressKey(d, Qt::Key_Escape);
        EXPECT_EQ(pBoxParent, &d);
        EXPECT_EQ(pFocusAfter, Edit(d, IDC_TAPN));
    });
    EXPECT_EQ(boxText, "整数を入力してください。");
    // The dialog takes the keys again once the box is gone.
    EXPECT_TRUE(bActiveAfter);
    EXPECT_EQ(run.nResult, IDCANCEL);
    EXPECT_EQ(dlg.m_tapn, 10);
}

// The about box: template 100 with an icon, a label that shows "&" as
// typed, and its one button.
TEST(Dialog, AboutBoxTemplate)
{
    EnsureApplication();
    CDialog dlg(IDD_ABOUTBOX);
    const ModalRun run = RunModal(dlg, [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Kelpaのﾊﾞｰｼﾞｮﾝ情報");
        const QList<QLabel*> labels
            = d.findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
        ASSERT_EQ(labels.size(), 3);
        // The icon static shows icon 128 at the icon size.
        EXPECT_EQ(labels[0]->size(), QSize(32, 32));
        const QPixmap shown = labels[0]->pixmap();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.size(), QSize(32, 32));
        EXPECT_EQ(shown.toImage(),
            afx::LoadIconGroup(IDR_MAINFRAME).pixmap(32, 32).toImage());
        EXPECT_EQ(labels[1]->text(), "Kelpa Version 1.0");
        EXPECT_EQ(afx::CtrlIdOf(d.focusWidget()), IDOK);
        PressKey(d, Qt::Key_Return);
    });
    EXPECT_EQ(run.nResult, IDOK);
}

// Styles of controls the program's templates do not use.
TEST(DialogBuilder, HonoursControlStylesAndMnemonics)
{
    EnsureApplication();
    afx::DialogTemplate tmpl;
    tmpl.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_SETFONT;
    tmpl.cx = 100;
    tmpl.cy = 50;
    tmpl.wPointSize = 9;
    tmpl.strFaceName = "ＭＳ Ｐゴシック";
    auto item = [](WORD wClass, int nId, DWORD style, const char16_t* text) {
        afx::DialogItemTemplate it;
        it.windowClass.nId = wClass;
        it.nId = nId;
        it.style = WS_CHILD | style;
        it.title.bNumeric = false;
        it.title.strName = text;
        it.cx = 20;
        it.cy = 10;
        return it;
    };
    tmpl.items = {
        item(afx::kClassButton, 10, WS_VISIBLE | WS_DISABLED | WS_TABSTOP,
            u"Off"),
        item(afx::kClassButton, 11, WS_TABSTOP, u"Hidden"),
        item(afx::kClassStatic, -1, WS_VISIBLE | SS_LEFT, u"&Name"),
        item(afx::kClassEdit, 12, WS_VISIBLE | WS_TABSTOP | ES_RIGHT, u"text"),
        item(afx::kClassStatic, -1, WS_VISIBLE | SS_LEFT | SS_NOPREFIX, u"A&B"),
        item(afx::kClassButton, 13, WS_VISIBLE, u"No tab"),
    };
    const auto pDialog = afx::BuildDialog(tmpl, nullptr, nullptr);
    auto* pOff = qobject_cast<QPushButton*>(pDialog->Controls()[0]);
    auto* pHidden = pDialog->Controls()[1];
    auto* pPrefixed = qobject_cast<QLabel*>(pDialog->Controls()[2]);
    auto* pEdit = qobject_cast<QLineEdit*>(pDialog->Controls()[3]);
    auto* pPlain = qobject_cast<QLabel*>(pDialog->Controls()[4]);
    ASSERT_TRUE(pOff && pPrefixed && pEdit && pPlain);

    EXPECT_FALSE(pOff->isEnabled());
    EXPECT_TRUE(pHidden->isHidden());
    EXPECT_EQ(pDialog->Controls()[5]->focusPolicy(), Qt::ClickFocus);
    // The first tab stop that can take the focus is the edit.
    EXPECT_EQ(pDialog->FirstTabStop(), pEdit);
    EXPECT_EQ(pPrefixed->buddy(), pEdit);
    EXPECT_EQ(pPlain->buddy(), nullptr);
    EXPECT_EQ(pPlain->text(), "A&B");
    EXPECT_EQ(pEdit->text(), "text");
    EXPECT_TRUE(pEdit->alignment() & Qt::AlignRight);
    EXPECT_FALSE(pEdit->hasFrame());
    EXPECT_EQ(afx::FindDlgItem(pDialog.get(), 12), pEdit);
    EXPECT_EQ(afx::FindDlgItem(pDialog.get(), 99), nullptr);
}

TEST(DialogBuilder, SubstitutesFacesThisPlatformLacks)
{
    EnsureApplication();
    const QStringList families = QFontDatabase::families();
    const QString gothic = afx::SubstituteFontFace("ＭＳ Ｐゴシック");
    if (families.contains("IPAPGothic")) {
        EXPECT_EQ(gothic, "IPAPGothic");
    }
    if (!QFontDatabase::families(QFontDatabase::Japanese).isEmpty()) {
        EXPECT_TRUE(
            QFontDatabase::families(QFontDatabase::Japanese).contains(gothic))
            << gothic.toStdString();
    }
    if (!families.isEmpty()) {
        EXPECT_EQ(afx::SubstituteFontFace(families.front()), families.front());
    }
    EXPECT_EQ(
        afx::SubstituteFontFace("No Such Face 12345"), "No Such Face 12345");
}

TEST(DialogBuilder, MulDivRoundsHalvesAwayFromZero)
{
    EXPECT_EQ(afx::MulDiv(84, 13, 8), 137);  // 136.5
    EXPECT_EQ(afx::MulDiv(187, 7, 4), 327);  // 327.25
    EXPECT_EQ(afx::MulDiv(-84, 13, 8), -137);
    EXPECT_EQ(afx::MulDiv(9, 96, 72), 12);
    EXPECT_EQ(afx::MulDiv(1, 1, 0), -1);
}

}  // namespace
