#include "framework/printing/PdfFileTarget_p.h"

#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <string_view>

#include "framework/app/WriteFailure_p.h"
#include "framework/core/QtString_p.h"

namespace afx {

PdfFileTarget::PdfFileTarget(const QPrinter& printer)
    : PrintTarget(PageMetrics::FromDevice(printer))
    , m_strFileName(printer.outputFileName())
    , m_strPath(QFile::encodeName(m_strFileName).toStdString())
    , m_buffer(&m_bytes)
{
    m_buffer.open(QIODevice::WriteOnly);
    auto pWriter = std::make_unique<QPdfWriter>(&m_buffer);
    pWriter->setPageLayout(printer.pageLayout());
    pWriter->setResolution(printer.resolution());
    pWriter->setPdfVersion(printer.pdfVersion());
    pWriter->setCreator(printer.creator());
    m_pPages = std::make_unique<PagedDeviceTarget>(std::move(pWriter));
}

PdfFileTarget::~PdfFileTarget()
{
    // The pages' painter goes before the buffer it writes into.
    m_pPages.reset();
}

bool PdfFileTarget::StartDoc(const QString& strDocName)
{
    // A file that may not be replaced is refused before anything is drawn.
    FileWriteTarget target;
    m_error = InspectWriteTarget(m_strPath, &target);
    if (m_error.Failed())
        return false;
    static_cast<QPdfWriter*>(m_pPages->Device())->setTitle(strDocName);
    return m_pPages->StartDoc(strDocName);
}

Surface* PdfFileTarget::StartPage()
{
    return m_pPages->StartPage();
}

bool PdfFileTarget::EndPage()
{
    return m_pPages->EndPage();
}

bool PdfFileTarget::EndDoc()
{
    if (!m_pPages->EndDoc())
        return false;
    m_error = WriteWholeFile(m_strPath,
        std::string_view(
            m_bytes.constData(), static_cast<std::size_t>(m_bytes.size())));
    return !m_error.Failed();
}

void PdfFileTarget::AbortDoc()
{
    m_pPages->AbortDoc();
}

QString PdfFileTarget::Destination() const
{
    return m_strFileName;
}

QString PdfFileTarget::FailureReason() const
{
    return m_error.Failed() ? ToQString(WhyNotSaved(m_error)) : QString();
}

}  // namespace afx
