#include "framework/printing/PrintSetupDialog_p.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "framework/core/QtString_p.h"
#include "framework/res/FrameworkRes.h"
#include "framework/resources/StringTable.h"
#include "framework/windows/DialogBuilder_p.h"

namespace afx {

namespace {

QString Text(UINT nID)
{
    return ToQString(AfxLoadString(nID));
}

// What a PDF file can be printed on: the sheets of a Japanese and an
// American office.
QList<QPageSize> PdfPapers()
{
    QList<QPageSize> papers;
    for (QPageSize::PageSizeId id :
        {QPageSize::A3, QPageSize::A4, QPageSize::A5, QPageSize::JisB4,
            QPageSize::JisB5, QPageSize::Letter, QPageSize::Legal})
        papers << QPageSize(id);
    return papers;
}

// A paper by Qt's name for its size, which Qt's translation gives in the
// user's language, rather than the printer driver's.
QString PaperName(const QPageSize& paper)
{
    return paper.id() == QPageSize::Custom ? paper.name()
                                           : QPageSize::name(paper.id());
}

int IndexOfPaper(const QList<QPageSize>& papers, const QPageSize& paper)
{
    for (qsizetype i = 0; i < papers.size(); ++i) {
        if (papers[i].isEquivalentTo(paper))
            return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

std::vector<PrinterChoice> SystemPrinterChoices()
{
    std::vector<PrinterChoice> printers;
    for (const QPrinterInfo& info : QPrinterInfo::availablePrinters()) {
        // A driver may list one size under several names.
        QList<QPageSize> papers;
        for (const QPageSize& paper : info.supportedPageSizes()) {
            if (IndexOfPaper(papers, paper) < 0)
                papers << paper;
        }
        const QPageSize defaultPaper = info.defaultPageSize();
        if (papers.isEmpty())
            papers << defaultPaper;
        printers.push_back({info.printerName(), papers, defaultPaper});
    }
    printers.push_back({QString(), PdfPapers(), QPageSize(QPageSize::A4)});
    return printers;
}

PrintSetupDialog::PrintSetupDialog(const QPrinter& printer,
    std::vector<PrinterChoice> printers, QWidget* pParent)
    : QDialog(pParent,
        Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowCloseButtonHint)
    , m_printers(std::move(printers))
{
    setWindowTitle(Text(AFX_IDS_PRINT_SETUP_TITLE));
    setFont(DialogFontOf(QStringLiteral("ＭＳ Ｐゴシック"), 9));

    QGroupBox* pPrinterGroup = CreatePrinterGroup();
    QGroupBox* pPaperGroup = CreatePaperGroup();
    QGroupBox* pOrientationGroup = CreateOrientationGroup();
    QDialogButtonBox* pButtons = CreateButtons();
    LayOut(pPrinterGroup, pPaperGroup, pOrientationGroup, pButtons);
    ShowChoiceOf(printer);

    // Another printer comes with its own papers and its own default.
    connect(m_pPrinter, &QComboBox::currentIndexChanged, this,
        [this](int n) { ShowPapersOf(n, QPageSize()); });
}

QGroupBox* PrintSetupDialog::CreatePrinterGroup()
{
    auto* pGroup = new QGroupBox(Text(AFX_IDS_SETUP_PRINTER), this);
    m_pPrinter = new QComboBox(pGroup);
    m_pPrinter->setObjectName(QStringLiteral("printerName"));
    for (const PrinterChoice& choice : m_printers) {
        m_pPrinter->addItem(choice.strName.isEmpty()
                ? Text(AFX_IDS_SETUP_PDF_FILE)
                : choice.strName);
    }
    auto* pForm = new QFormLayout(pGroup);
    pForm->addRow(Text(AFX_IDS_SETUP_PRINTER_NAME), m_pPrinter);
    return pGroup;
}

QGroupBox* PrintSetupDialog::CreatePaperGroup()
{
    auto* pGroup = new QGroupBox(Text(AFX_IDS_SETUP_PAPER), this);
    m_pPaper = new QComboBox(pGroup);
    m_pPaper->setObjectName(QStringLiteral("paperSize"));
    auto* pForm = new QFormLayout(pGroup);
    pForm->addRow(Text(AFX_IDS_SETUP_PAPER_SIZE), m_pPaper);
    return pGroup;
}

QGroupBox* PrintSetupDialog::CreateOrientationGroup()
{
    auto* pGroup = new QGroupBox(Text(AFX_IDS_SETUP_ORIENTATION), this);
    m_pPortrait = new QRadioButton(Text(AFX_IDS_SETUP_PORTRAIT));
    m_pPortrait->setObjectName(QStringLiteral("portrait"));
    m_pLandscape = new QRadioButton(Text(AFX_IDS_SETUP_LANDSCAPE));
    m_pLandscape->setObjectName(QStringLiteral("landscape"));
    auto* pColumn = new QVBoxLayout(pGroup);
    pColumn->addWidget(m_pPortrait);
    pColumn->addWidget(m_pLandscape);
    return pGroup;
}

QDialogButtonBox* PrintSetupDialog::CreateButtons()
{
    auto* pButtons = new QDialogButtonBox(
        QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    pButtons->button(QDialogButtonBox::Ok)->setText(Text(AFX_IDS_SETUP_OK));
    pButtons->button(QDialogButtonBox::Cancel)
        ->setText(Text(AFX_IDS_SETUP_CANCEL));
    connect(pButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    return pButtons;
}

void PrintSetupDialog::LayOut(QGroupBox* pPrinterGroup, QGroupBox* pPaperGroup,
    QGroupBox* pOrientationGroup, QDialogButtonBox* pButtons)
{
    auto* pPaperRow = new QHBoxLayout;
    pPaperRow->addWidget(pPaperGroup, 1);
    pPaperRow->addWidget(pOrientationGroup);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pPrinterGroup);
    pLayout->addLayout(pPaperRow);
    pLayout->addWidget(pButtons);
}

int PrintSetupDialog::IndexOfPrinterOf(const QPrinter& printer) const
{
    // The queue it prints to, or the PDF file.
    const bool bPdf = printer.outputFormat() == QPrinter::PdfFormat;
    for (std::size_t i = 0; i < m_printers.size(); ++i) {
        const QString& strName = m_printers[i].strName;
        if (bPdf ? strName.isEmpty() : strName == printer.printerName())
            return static_cast<int>(i);
    }
    const QString strDefault = QPrinterInfo::defaultPrinterName();
    for (std::size_t i = 0; i < m_printers.size(); ++i) {
        if (!strDefault.isEmpty() && m_printers[i].strName == strDefault)
            return static_cast<int>(i);
    }
    return -1;
}

void PrintSetupDialog::ShowChoiceOf(const QPrinter& printer)
{
    m_pPrinter->setCurrentIndex(std::max(IndexOfPrinterOf(printer), 0));
    ShowPapersOf(m_pPrinter->currentIndex(), printer.pageLayout().pageSize());
    const bool bLandscape
        = printer.pageLayout().orientation() == QPageLayout::Landscape;
    (bLandscape ? m_pLandscape : m_pPortrait)->setChecked(true);
}

void PrintSetupDialog::ShowPapersOf(int nPrinter, const QPageSize& wanted)
{
    m_pPaper->clear();
    if (nPrinter < 0 || static_cast<std::size_t>(nPrinter) >= m_printers.size())
        return;
    const PrinterChoice& choice
        = m_printers[static_cast<std::size_t>(nPrinter)];
    for (const QPageSize& paper : choice.papers)
        m_pPaper->addItem(PaperName(paper), QVariant::fromValue(paper));
    int nIndex = wanted.isValid() ? IndexOfPaper(choice.papers, wanted) : -1;
    if (nIndex < 0)
        nIndex = IndexOfPaper(choice.papers, choice.defaultPaper);
    m_pPaper->setCurrentIndex(std::max(nIndex, 0));
}

void PrintSetupDialog::Apply(QPrinter& printer) const
{
    const int nPrinter = m_pPrinter->currentIndex();
    if (nPrinter < 0)
        return;
    const PrinterChoice& choice
        = m_printers[static_cast<std::size_t>(nPrinter)];
    if (choice.strName.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
    } else {
        printer.setOutputFormat(QPrinter::NativeFormat);
        printer.setPrinterName(choice.strName);
    }
    if (m_pPaper->currentIndex() >= 0)
        printer.setPageSize(
            m_pPaper->itemData(m_pPaper->currentIndex()).value<QPageSize>());
    printer.setPageOrientation(m_pLandscape->isChecked()
            ? QPageLayout::Landscape
            : QPageLayout::Portrait);
}

}  // namespace afx
