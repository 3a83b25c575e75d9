// Private to the framework: a PDF file chosen in the print dialog ("print
// to file"). The document is made in memory and written through the
// framework's write path when the job ends: whole, or not at all, never
// over a folder or a device, and a failure says the system's reason.
#ifndef KELPA_FRAMEWORK_PRINTING_PDFFILETARGET_P_H
#define KELPA_FRAMEWORK_PRINTING_PDFFILETARGET_P_H

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <memory>
#include <string>

#include "files/FileWriter.h"
#include "framework/printing/PrintTarget_p.h"

class QPdfWriter;
class QPrinter;

namespace afx {

// A PDF writer over pDevice with printer's page, resolution, version and
// creator: the pages as that printer would take them.
std::unique_ptr<QPdfWriter> MakePdfWriter(
    const QPrinter& printer, QIODevice* pDevice);

// The document's bytes in memory. A base of the target, ahead of the pages'
// device, so that they are there before the device writes into them and
// still there while it finishes.
struct PdfBytes {
    PdfBytes();
    QByteArray bytes;
    QBuffer buffer;
};

// The pages go to a PDF writer over the bytes, as to any paged device.
class PdfFileTarget : private PdfBytes, public PagedDeviceTarget {
public:
    // The printer's page, resolution, document name and file; nothing of it
    // is kept.
    explicit PdfFileTarget(const QPrinter& printer);

    bool StartDoc(const QString& strDocName) override;
    bool EndDoc() override;
    QString FailureReason() const override;

private:
    std::string m_strPath;  // the file name's bytes
    FileWriteError m_error;
};

}  // namespace afx

#endif
