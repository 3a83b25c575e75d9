// Private to the framework: the printer set-up dialog, which chooses the
// printer, the paper and the orientation of the run's printer and nothing
// else (copies and pages belong to the print dialog).
#ifndef KELPA_FRAMEWORK_PRINTING_PRINTSETUPDIALOG_P_H
#define KELPA_FRAMEWORK_PRINTING_PRINTSETUPDIALOG_P_H

#include <QDialog>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QString>
#include <functional>
#include <vector>

class QComboBox;
class QDialogButtonBox;
class QGroupBox;
class QPrinter;
class QRadioButton;

namespace afx {

// A printer the dialog offers, with the papers it takes. An empty name
// stands for a PDF file in place of a printer.
struct PrinterChoice {
    QString strName;
    QList<QPageSize> papers;
    QPageSize defaultPaper;
};

// The printers of the system, as the dialog offers them: each queue, then
// a PDF file.
std::vector<PrinterChoice> SystemPrinterChoices();

class PrintSetupDialog : public QDialog {
public:
    // Shows printer's current choice among printers; OK gives it the one
    // the user made (Apply), Cancel leaves it alone.
    PrintSetupDialog(const QPrinter& printer,
        std::vector<PrinterChoice> printers, QWidget* pParent);

    // The printer, paper and orientation chosen, onto printer.
    void Apply(QPrinter& printer) const;

private:
    // The steps of the constructor: each group makes its controls as
    // members, and LayOut puts the groups in place.
    QGroupBox* CreatePrinterGroup();
    QGroupBox* CreatePaperGroup();
    QGroupBox* CreateOrientationGroup();
    QDialogButtonBox* CreateButtons();
    void LayOut(QGroupBox* pPrinterGroup, QGroupBox* pPaperGroup,
        QGroupBox* pOrientationGroup, QDialogButtonBox* pButtons);
    // Shows printer's printer, paper and orientation as chosen.
    void ShowChoiceOf(const QPrinter& printer);
    // The index in m_printers of printer's printer, or of the system's
    // default printer where that is not among them; -1 for neither.
    int IndexOfPrinterOf(const QPrinter& printer) const;

    // Lists the papers of printer nPrinter and chooses wanted among them,
    // or the printer's default where it has no such paper.
    void ShowPapersOf(int nPrinter, const QPageSize& wanted);

    std::vector<PrinterChoice> m_printers;
    QComboBox* m_pPrinter;
    QComboBox* m_pPaper;
    QRadioButton* m_pPortrait;
    QRadioButton* m_pLandscape;
};

}  // namespace afx

#endif
