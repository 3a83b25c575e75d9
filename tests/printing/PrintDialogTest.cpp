// The real print dialogs, driven by a timer in place of a person, and the
// printer set-up dialog that the application's set-up command runs.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

#include "framework/core/CmdTarget.h"
#include "framework/printing/PreviewWnd_p.h"
#include "framework/printing/PrintInfo.h"
#include "framework/printing/PrintResult.h"
#include "framework/printing/PrintSetupDialog_p.h"
#include "framework/windows/FrameWnd.h"
#include "tests/printing/PrintTestSupport.h"

namespace printtest {
namespace {

struct DialogSeen {
    QString strTitle;
    QString strAcceptText;
    bool bPrintToFileOffered = false;
    QString strPagesLabel;
};

// Looks at the dialog on show as soon as the modal loop runs, then cancels
// it.
void CancelNextDialog(DialogSeen* pSeen)
{
    QTimer::singleShot(0, [pSeen] {
        auto* pDialog
            = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (pDialog == nullptr)
            return;
        pSeen->strTitle = pDialog->windowTitle();
        if (auto* pButtons = pDialog->findChild<QDialogButtonBox*>()) {
            if (QPushButton* pOk = pButtons->button(QDialogButtonBox::Ok))
                pSeen->strAcceptText = pOk->text();
        }
        pSeen->bPrintToFileOffered
            = pDialog->testOption(QAbstractPrintDialog::PrintToFile);
        if (auto* pPages
            = pDialog->findChild<QRadioButton*>("pagesRadioButton"))
            pSeen->strPagesLabel = pPages->text();
        pDialog->reject();
    });
}

// What CWinApp::OnFilePrintSetup does for ID_FILE_PRINT_SETUP.
void RunSetup()
{
    afx::RunPrintDialog(afx::SharedPrinter(), afx::PrintDialogKind::Setup);
}

class PrintDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        afx::SetPrintDialogHook(nullptr);
        afx::SetPrintTargetHook(nullptr);
        MessageBoxLog().clear();
    }
    CLoggingView m_view;
};

TEST_F(PrintDialogTest, CancelledPrintDialogPrintsNothing)
{
    DialogSeen seen;
    CancelNextDialog(&seen);
    ASSERT_TRUE(m_view.Command(ID_FILE_PRINT));
    EXPECT_EQ(seen.strTitle, QString::fromUtf8("印刷"));
    EXPECT_TRUE(seen.bPrintToFileOffered);
    // Qt's translation leaves this label in English.
    EXPECT_EQ(seen.strPagesLabel, QString::fromUtf8("ﾍﾟｰｼﾞ指定"));
    EXPECT_EQ(m_view.m_log, std::vector<std::string>{"OnPreparePrinting"});
    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Cancelled);
    EXPECT_TRUE(MessageBoxLog().empty());
}

// Printers as the set-up dialog gets them from the system, made up.
std::vector<afx::PrinterChoice> MadeUpPrinters()
{
    return {{"Office", {QPageSize(QPageSize::A4), QPageSize(QPageSize::A5)},
                QPageSize(QPageSize::A4)},
        {"Legal Desk",
            {QPageSize(QPageSize::Letter), QPageSize(QPageSize::Legal)},
            QPageSize(QPageSize::Legal)},
        {QString(), {QPageSize(QPageSize::A4), QPageSize(QPageSize::A5)},
            QPageSize(QPageSize::A4)}};
}

QStringList ItemsOf(const QComboBox& combo)
{
    QStringList items;
    for (int i = 0; i < combo.count(); ++i)
        items << combo.itemText(i);
    return items;
}

// Printer, paper and orientation, in Japanese, and nothing of a print job:
// no copies, no pages.
TEST_F(PrintDialogTest, SetupChoosesPrinterPaperAndOrientationOnly)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A5));
    printer.setPageOrientation(QPageLayout::Landscape);
    afx::PrintSetupDialog dialog(printer, MadeUpPrinters(), nullptr);

    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("ﾌﾟﾘﾝﾀの設定"));
    QStringList groups;
    for (const QGroupBox* pGroup : dialog.findChildren<QGroupBox*>())
        groups << pGroup->title();
    EXPECT_EQ(groups, QStringList({"ﾌﾟﾘﾝﾀ", "用紙", "印刷の向き"}));
    QStringList labels;
    for (const QLabel* pLabel : dialog.findChildren<QLabel*>())
        labels << pLabel->text();
    EXPECT_EQ(labels, QStringList({"ﾌﾟﾘﾝﾀ名(&N):", "ｻｲｽﾞ(&Z):"}));
    QStringList buttons;
    for (const QAbstractButton* pButton :
        dialog.findChildren<QAbstractButton*>())
        buttons << pButton->text();
    EXPECT_EQ(buttons, QStringList({"縦(&O)", "横(&A)", "OK", "ｷｬﾝｾﾙ"}));
    EXPECT_TRUE(dialog.findChildren<QSpinBox*>().isEmpty());
    EXPECT_TRUE(dialog.findChildren<QLineEdit*>().isEmpty());
    EXPECT_EQ(dialog.findChildren<QComboBox*>().size(), 2);

    // The printer as it stands: here a PDF file, on A5, landscape.
    auto* pPrinter = dialog.findChild<QComboBox*>("printerName");
    auto* pPaper = dialog.findChild<QComboBox*>("paperSize");
    auto* pPortrait = dialog.findChild<QRadioButton*>("portrait");
    auto* pLandscape = dialog.findChild<QRadioButton*>("landscape");
    ASSERT_TRUE(pPrinter && pPaper && pPortrait && pLandscape);
    EXPECT_EQ(ItemsOf(*pPrinter),
        QStringList({"Office", "Legal Desk", "PDF ﾌｧｲﾙに出力"}));
    EXPECT_EQ(pPrinter->currentIndex(), 2);
    EXPECT_EQ(ItemsOf(*pPaper),
        QStringList(
            {QPageSize::name(QPageSize::A4), QPageSize::name(QPageSize::A5)}));
    EXPECT_EQ(pPaper->currentIndex(), 1);
    EXPECT_TRUE(pLandscape->isChecked());

    // Another printer brings its own papers and its default among them.
    pPrinter->setCurrentIndex(1);
    EXPECT_EQ(ItemsOf(*pPaper),
        QStringList({QPageSize::name(QPageSize::Letter),
            QPageSize::name(QPageSize::Legal)}));
    EXPECT_EQ(pPaper->currentIndex(), 1);

    // What OK gives the printer.
    pPrinter->setCurrentIndex(2);
    pPaper->setCurrentIndex(0);
    pPortrait->setChecked(true);
    dialog.Apply(printer);
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_TRUE(printer.pageLayout().pageSize().isEquivalentTo(
        QPageSize(QPageSize::A4)));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
}

// The command shows the run's printer as printing and the preview left it,
// and what it chooses is the printer they use next; a cancelled dialog
// changes nothing.
TEST_F(PrintDialogTest, SetupWorksOnTheRunsOnePrinter)
{
    QPrinter& printer = afx::SharedPrinter();
    printer.setPageSize(QPageSize(QPageSize::A5));
    printer.setPageOrientation(QPageLayout::Landscape);
    const auto setUp = [](const std::function<void(QDialog&)>& driver) {
        bool bSeen = false;
        QTimer::singleShot(0, [&] {
            auto* pDialog
                = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (pDialog == nullptr)
                return;
            bSeen = true;
            driver(*pDialog);
            if (pDialog->isVisible())
                pDialog->reject();
        });
        RunSetup();
        return bSeen;
    };

    EXPECT_TRUE(setUp([](QDialog& dialog) {
        EXPECT_EQ(dialog.findChild<QComboBox*>("paperSize")->currentText(),
            QPageSize::name(QPageSize::A5));
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("landscape")->isChecked());
        dialog.findChild<QRadioButton*>("portrait")->setChecked(true);
        dialog.reject();
    }));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);

    EXPECT_TRUE(setUp([](QDialog& dialog) {
        auto* pPaper = dialog.findChild<QComboBox*>("paperSize");
        pPaper->setCurrentIndex(
            pPaper->findText(QPageSize::name(QPageSize::A4)));
        dialog.findChild<QRadioButton*>("portrait")->setChecked(true);
        dialog.accept();
    }));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_TRUE(printer.pageLayout().pageSize().isEquivalentTo(
        QPageSize(QPageSize::A4)));
    EXPECT_EQ(printer.resolution(), 600);
}

TEST(PrintSetupTest, ChoiceIsKeptForPrintingAndPreview)
{
    PrintHooks hooks;
    hooks.onDialog = [](QPrinter& printer, afx::PrintDialogKind kind) {
        if (kind == afx::PrintDialogKind::Setup)
            printer.setPageOrientation(QPageLayout::Landscape);
    };
    // The preview shows the page of the printer as set up, so take the
    // page's metrics from the printer rather than from the test's images.
    afx::SetPrintTargetHook([&hooks](QPrinter& printer) {
        hooks.m_strLastPrinterName = printer.printerName();
        return std::make_unique<afx::PagedDeviceTarget>(printer);
    });
    QPrinter& printer = afx::SharedPrinter();
    printer.setPageOrientation(QPageLayout::Portrait);

    RunSetup();
    ASSERT_EQ(hooks.m_dialogs.size(), 1u);
    EXPECT_EQ(hooks.m_dialogs[0], afx::PrintDialogKind::Setup);

    CFrameWnd* pFrame = MainFrame();
    ASSERT_NE(pFrame, nullptr);
    pFrame->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    afx::PreviewWnd* pPreview = afx::PreviewWnd::GetActive();
    ASSERT_NE(pPreview, nullptr);
    const afx::PageMetrics metrics = pPreview->GetMetrics();
    pPreview->OnPreviewClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_GT(metrics.paper.width(), metrics.paper.height());
    EXPECT_EQ(metrics.nDpiX, printer.resolution());
    printer.setPageOrientation(QPageLayout::Portrait);
}

TEST(PrintSetupTest, PagesAreLaidOutAt600DpiWhicheverPrinterIsChosen)
{
    PrintHooks hooks;
    // Choosing a printer in the dialog brings in that printer's resolution.
    hooks.onDialog = [](QPrinter& printer, afx::PrintDialogKind) {
        printer.setResolution(1200);
    };
    QPrinter& printer = afx::SharedPrinter();
    EXPECT_EQ(printer.resolution(), 600);
    RunSetup();
    ASSERT_EQ(hooks.m_dialogs.size(), 1u);
    EXPECT_EQ(printer.resolution(), 600);
}

}  // namespace
}  // namespace printtest
