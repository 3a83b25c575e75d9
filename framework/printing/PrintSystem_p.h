// Private to the framework: the requests the framework makes of the print
// system (CUPS) itself rather than through Qt, each bounded in time.
//
// Qt's own requests wait as long as the scheduler takes, minutes for one
// that accepts connections and never answers, and its job submission does
// not say whether the scheduler took the job. So the framework asks first
// whether the print system answers at all, and submits its jobs itself.
#ifndef KELPA_FRAMEWORK_PRINTING_PRINTSYSTEM_P_H
#define KELPA_FRAMEWORK_PRINTING_PRINTSYSTEM_P_H

#include <QByteArray>
#include <QString>
#include <chrono>
#include <utility>
#include <vector>

namespace afx {

// How long one request to the print system may wait for its answer.
inline constexpr std::chrono::milliseconds kPrintSystemTimeout{3000};

enum class PrintSystemState {
    Answers,  // the scheduler answered
    Absent,   // nothing listens where it would be: Qt finds no printer
    Silent,   // it takes requests and does not answer them in time
};

// Asks the scheduler a question that needs no printer and waits at most
// timeout for the answer, the main window painting meanwhile.
PrintSystemState ProbePrintSystem(
    std::chrono::milliseconds timeout = kPrintSystemTimeout);

// A job option as the print system takes it ("media", "Letter").
using JobOption = std::pair<QByteArray, QByteArray>;

// A PDF document for the queue strQueue ("name" or "name/instance").
struct PdfJob {
    QString strQueue;
    QString strTitle;
    QByteArray pdf;
    std::vector<JobOption> options;
};

// Hands job to the scheduler, each of its requests bounded by timeout, the
// main window painting meanwhile. True once the scheduler has taken it,
// queued on a stopped printer included; otherwise false with the
// scheduler's reason (or the system's) in *pReason.
bool SubmitPdfJob(const PdfJob& job, QString* pReason,
    std::chrono::milliseconds timeout = kPrintSystemTimeout);

}  // namespace afx

#endif
