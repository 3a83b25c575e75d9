#include "framework/printing/PdfFileTarget_p.h"

#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <string_view>

#include "framework/core/QtString_p.h"
#include "framework/windows/WriteFailure_p.h"

namespace afx {

std::unique_ptr<QPdfWriter> MakePdfWriter(
    const QPrinter& printer, QIODevice* pDevice)
{
    auto pWriter = std::make_unique<QPdfWriter>(pDevice);
    pWriter->setPageLayout(printer.pageLayout());
    pWriter->setResolution(printer.resolution());
    pWriter->setPdfVersion(printer.pdfVersion());
    pWriter->setCreator(printer.creator());
    return pWriter;
}

PdfBytes::PdfBytes()
    : buffer(&bytes)
{
    buffer.open(QIODevice::WriteOnly);
}

PdfFileTarget::PdfFileTarget(const QPrinter& printer)
    : PagedDeviceTarget(
        MakePdfWriter(printer, &buffer), printer.outputFileName())
    , m_strPath(QFile::encodeName(printer.outputFileName()).toStdString())
{
}

bool PdfFileTarget::StartDoc(const QString& strDocName)
{
    // A file that may not be replaced is refused before anything is drawn.
    FileWriteTarget target;
    m_error = InspectWriteTarget(m_strPath, &target);
    if (m_error.Failed())
        return false;
    static_cast<QPdfWriter*>(Device())->setTitle(strDocName);
    return PagedDeviceTarget::StartDoc(strDocName);
}

bool PdfFileTarget::EndDoc()
{
    if (!PagedDeviceTarget::EndDoc())
        return false;
    m_error = WriteWholeFile(m_strPath,
        std::string_view(
            bytes.constData(), static_cast<std::size_t>(bytes.size())));
    return !m_error.Failed();
}

QString PdfFileTarget::FailureReason() const
{
    return m_error.Failed() ? ToQString(WhyNotSaved(m_error)) : QString();
}

}  // namespace afx
