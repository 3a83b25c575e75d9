// The real print dialogs, driven by a timer in place of a person, and the
// printer set-up dialog that the application's set-up command runs.
#include <QApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTimer>

#include "framework/core/CmdTarget.h"
#include "framework/printing/PreviewWnd_p.h"
#include "framework/printing/PrintInfo.h"
#include "framework/printing/PrintResult.h"
#include "framework/windows/FrameWnd.h"
#include "tests/printing/PrintTestSupport.h"

namespace printtest {
namespace {

struct DialogSeen {
    QString strTitle;
    QString strAcceptText;
    bool bPrintToFileOffered = false;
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
    EXPECT_EQ(m_view.m_log, std::vector<std::string>{"OnPreparePrinting"});
    EXPECT_EQ(afx::GetLastPrintResult(), afx::PrintResult::Cancelled);
    EXPECT_TRUE(MessageBoxLog().empty());
}

TEST_F(PrintDialogTest, SetupDialogAcceptsWithOkAndChangesNothingWhenCancelled)
{
    QPrinter& printer = afx::SharedPrinter();
    const QPageLayout before = printer.pageLayout();
    DialogSeen seen;
    CancelNextDialog(&seen);
    RunSetup();
    EXPECT_EQ(seen.strTitle, QString::fromUtf8("ﾌﾟﾘﾝﾀの設定"));
    EXPECT_EQ(seen.strAcceptText, QStringLiteral("OK"));
    EXPECT_TRUE(printer.pageLayout().isEquivalentTo(before));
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
