#include "framework/printing/CupsJobTarget_p.h"

#include <QPdfWriter>
#include <QPrintEngine>
#include <QPrinter>
#include <QStringList>

namespace afx {

namespace {

// Where Qt's print dialog leaves the print system's options it chose (the
// pages per sheet, the banners, the job's priority): a property of the
// printer's engine, as name and value in turn.
constexpr auto kCupsOptionsProperty
    = QPrintEngine::PrintEnginePropertyKey(0xfe00);

QByteArray SidesOf(const QPrinter& printer)
{
    const bool bPortrait
        = printer.pageLayout().orientation() == QPageLayout::Portrait;
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        return "one-sided";
    case QPrinter::DuplexAuto:
        return bPortrait ? "two-sided-long-edge" : "two-sided-short-edge";
    case QPrinter::DuplexLongSide:
        return "two-sided-long-edge";
    case QPrinter::DuplexShortSide:
        return "two-sided-short-edge";
    }
    return "one-sided";
}

}  // namespace

std::vector<JobOption> JobOptionsOf(const QPrinter& printer)
{
    std::vector<JobOption> options;
    options.emplace_back(
        "media", printer.pageLayout().pageSize().key().toUtf8());
    if (printer.copyCount() > 1) {
        options.emplace_back("copies", QByteArray::number(printer.copyCount()));
        if (printer.collateCopies())
            options.emplace_back("Collate", "True");
    }
    // The pages come in their own orientation, wider than tall for
    // landscape; "landscape" would have the printer turn them again.
    options.emplace_back("sides", SidesOf(printer));
    // A PDF writer draws in colour; the printer makes it grey.
    if (printer.colorMode() == QPrinter::GrayScale)
        options.emplace_back("print-color-mode", "monochrome");
    QPrintEngine* pEngine = const_cast<QPrinter&>(printer).printEngine();
    const QStringList chosen = pEngine != nullptr
        ? pEngine->property(kCupsOptionsProperty).toStringList()
        : QStringList();
    for (qsizetype i = 0; i + 1 < chosen.size(); i += 2)
        options.emplace_back(chosen[i].toUtf8(), chosen[i + 1].toUtf8());
    return options;
}

CupsJobTarget::CupsJobTarget(const QPrinter& printer)
    : PagedDeviceTarget(MakePdfWriter(printer, &buffer), printer.printerName())
{
    m_job.strQueue = printer.printerName();
    m_job.options = JobOptionsOf(printer);
}

bool CupsJobTarget::StartDoc(const QString& strDocName)
{
    m_job.strTitle = strDocName;
    static_cast<QPdfWriter*>(Device())->setTitle(strDocName);
    return PagedDeviceTarget::StartDoc(strDocName);
}

bool CupsJobTarget::EndDoc()
{
    if (!PagedDeviceTarget::EndDoc())
        return false;
    m_job.pdf = bytes;
    return SubmitPdfJob(m_job, &m_strReason);
}

QString CupsJobTarget::FailureReason() const
{
    return m_strReason;
}

}  // namespace afx
