// Private to the framework: a job for a printer of the print system. The
// pages are made as a PDF document in memory, as the system's printers
// take them, and handed to the scheduler when the job ends, so that a job
// it refuses is a failure with its reason rather than lost in silence.
#ifndef KELPA_FRAMEWORK_PRINTING_CUPSJOBTARGET_P_H
#define KELPA_FRAMEWORK_PRINTING_CUPSJOBTARGET_P_H

#include <QString>

#include "framework/printing/PdfFileTarget_p.h"
#include "framework/printing/PrintSystem_p.h"

class QPrinter;

namespace afx {

// The options a job for printer carries: its paper, orientation, copies,
// sides and colour, and those its print dialog chose.
std::vector<JobOption> JobOptionsOf(const QPrinter& printer);

class CupsJobTarget : private PdfBytes, public PagedDeviceTarget {
public:
    // The printer's queue, page, resolution and options; nothing of it is
    // kept.
    explicit CupsJobTarget(const QPrinter& printer);

    bool StartDoc(const QString& strDocName) override;
    bool EndDoc() override;
    QString FailureReason() const override;

private:
    PdfJob m_job;
    QString m_strReason;
};

}  // namespace afx

#endif
