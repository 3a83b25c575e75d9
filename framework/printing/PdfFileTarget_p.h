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

#include "framework/app/FileWriter.h"
#include "framework/printing/PrintTarget_p.h"

class QPrinter;

namespace afx {

class PdfFileTarget : public PrintTarget {
public:
    // The printer's page, resolution, document name and file; nothing of it
    // is kept.
    explicit PdfFileTarget(const QPrinter& printer);
    ~PdfFileTarget() override;

    bool StartDoc(const QString& strDocName) override;
    Surface* StartPage() override;
    bool EndPage() override;
    bool EndDoc() override;
    void AbortDoc() override;
    QString Destination() const override;
    QString FailureReason() const override;

private:
    QString m_strFileName;
    std::string m_strPath;  // the file name's bytes
    QByteArray m_bytes;
    QBuffer m_buffer;
    std::unique_ptr<PagedDeviceTarget> m_pPages;
    FileWriteError m_error;
};

}  // namespace afx

#endif
