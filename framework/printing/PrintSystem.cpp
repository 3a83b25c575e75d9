#include "framework/printing/PrintSystem_p.h"

#include <cups/cups.h>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace afx {

namespace {

// Keeps the windows from closing while a request waits, as a modal dialog
// would: the request's caller still holds the view and its document.
class CloseHolder : public QObject {
public:
    CloseHolder() { qApp->installEventFilter(this); }
    ~CloseHolder() override { qApp->removeEventFilter(this); }
    CloseHolder(const CloseHolder&) = delete;
    CloseHolder& operator=(const CloseHolder&) = delete;

protected:
    bool eventFilter(QObject* pObject, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Close && pObject->isWidgetType()) {
            pEvent->ignore();
            return true;
        }
        return false;
    }
};

// What a request on the worker thread shares with the waiting one, which
// may stop waiting before the worker is done.
struct Wait {
    std::mutex mutex;
    std::condition_variable done;
    bool bDone = false;
    QPointer<QEventLoop> pLoop;
};

// An answer within this comes before anything is painted or timed: the
// usual answer of a scheduler nearby, and of none at all.
constexpr std::chrono::milliseconds kQuickAnswer{200};

enum class GiveUp { Never, AtBackstop };

// Runs work on a thread of its own while this one goes on painting, user
// input held back until the work is done. With AtBackstop, stops waiting
// after backstop and returns false, leaving the work to end by itself;
// only work whose result nobody needs then may be left so.
bool RunWhilePainting(std::function<void()> work, GiveUp giveUp,
    std::chrono::milliseconds backstop)
{
    auto pWait = std::make_shared<Wait>();
    std::thread worker([pWait, work = std::move(work)] {
        work();
        const std::lock_guard lock(pWait->mutex);
        pWait->bDone = true;
        pWait->done.notify_all();
        if (pWait->pLoop)
            QMetaObject::invokeMethod(
                pWait->pLoop.data(), &QEventLoop::quit, Qt::QueuedConnection);
    });
    bool bQuick = false;
    {
        std::unique_lock lock(pWait->mutex);
        bQuick = pWait->done.wait_for(
            lock, kQuickAnswer, [&] { return pWait->bDone; });
    }
    if (bQuick || QCoreApplication::instance() == nullptr) {
        worker.join();
        return true;
    }
    {
        const CloseHolder holder;
        QEventLoop loop;
        {
            const std::lock_guard lock(pWait->mutex);
            if (!pWait->bDone)
                pWait->pLoop = &loop;
        }
        if (pWait->pLoop) {
            QTimer backstopTimer;
            if (giveUp == GiveUp::AtBackstop) {
                backstopTimer.setSingleShot(true);
                QObject::connect(
                    &backstopTimer, &QTimer::timeout, &loop, &QEventLoop::quit);
                backstopTimer.start(backstop);
            }
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        }
        const std::lock_guard lock(pWait->mutex);
        pWait->pLoop = nullptr;
    }
    bool bDone = false;
    {
        const std::lock_guard lock(pWait->mutex);
        bDone = pWait->bDone;
    }
    if (bDone || giveUp == GiveUp::Never) {
        // Done, or about to be: libcups bounds each of its own waits.
        worker.join();
        return true;
    }
    worker.detach();
    return false;
}

// libcups asks for a password on the terminal when no callback is set for
// the thread; a print from a window has no one there to answer it.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*)
{
    return nullptr;
}

// Every wait of a request gives up after its timeout rather than waiting on.
int StopWaiting(http_t*, void*)
{
    return 0;
}

struct Connection {
    http_t* pHttp = nullptr;
    int nError = 0;  // errno of a failed connection
};

Connection Connect(std::chrono::milliseconds timeout)
{
    cupsSetPasswordCB2(&NoPassword, nullptr);
    Connection connection;
    errno = 0;
    connection.pHttp = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC,
        cupsEncryption(), 1, static_cast<int>(timeout.count()), nullptr);
    connection.nError = errno;
    if (connection.pHttp != nullptr)
        httpSetTimeout(connection.pHttp,
            std::chrono::duration<double>(timeout).count(), &StopWaiting,
            nullptr);
    return connection;
}

QString LastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

PrintSystemState Probe(std::chrono::milliseconds timeout)
{
    const Connection connection = Connect(timeout);
    if (connection.pHttp == nullptr) {
        return connection.nError == ETIMEDOUT ? PrintSystemState::Silent
                                              : PrintSystemState::Absent;
    }
    ipp_t* pRequest = ippNewRequest(IPP_OP_CUPS_GET_DEFAULT);
    ippAddString(pRequest, IPP_TAG_OPERATION, IPP_TAG_KEYWORD,
        "requested-attributes", nullptr, "printer-name");
    // Any answer will do, "no default printer" included.
    ipp_t* pResponse = cupsDoRequest(connection.pHttp, pRequest, "/");
    const bool bAnswered = pResponse != nullptr;
    ippDelete(pResponse);
    httpClose(connection.pHttp);
    return bAnswered ? PrintSystemState::Answers : PrintSystemState::Silent;
}

bool Submit(
    const PdfJob& job, std::chrono::milliseconds timeout, QString* pReason)
{
    const Connection connection = Connect(timeout);
    if (connection.pHttp == nullptr) {
        *pReason = QString::fromLocal8Bit(std::strerror(connection.nError));
        return false;
    }
    http_t* pHttp = connection.pHttp;
    // The queue's name without the instance, which only chose the options.
    const QByteArray queue = job.strQueue.section(u'/', 0, 0).toUtf8();
    const QByteArray title = job.strTitle.toUtf8();
    int nOptions = 0;
    cups_option_t* pOptions = nullptr;
    for (const JobOption& option : job.options) {
        nOptions = cupsAddOption(option.first.constData(),
            option.second.constData(), nOptions, &pOptions);
    }

    bool bTaken = false;
    const int nJob = cupsCreateJob(
        pHttp, queue.constData(), title.constData(), nOptions, pOptions);
    if (nJob > 0
        && cupsStartDocument(pHttp, queue.constData(), nJob, title.constData(),
               CUPS_FORMAT_PDF, 1)
            == HTTP_STATUS_CONTINUE
        && cupsWriteRequestData(
               pHttp, job.pdf.constData(), static_cast<size_t>(job.pdf.size()))
            == HTTP_STATUS_CONTINUE) {
        bTaken = cupsFinishDocument(pHttp, queue.constData())
            <= IPP_STATUS_OK_CONFLICTING;
    }
    if (!bTaken) {
        *pReason = LastCupsError();
        // A job created and never completed would wait for its document.
        if (nJob > 0)
            cupsCancelJob2(pHttp, queue.constData(), nJob, 0);
    }
    cupsFreeOptions(nOptions, pOptions);
    httpClose(pHttp);
    return bTaken;
}

}  // namespace

PrintSystemState ProbePrintSystem(std::chrono::milliseconds timeout)
{
    auto pState = std::make_shared<PrintSystemState>(PrintSystemState::Silent);
    // Connecting and the request each have the timeout; past both, the
    // probe is given up even where the system's name lookup still waits.
    const bool bDone
        = RunWhilePainting([pState, timeout] { *pState = Probe(timeout); },
            GiveUp::AtBackstop, 2 * timeout + std::chrono::milliseconds(500));
    return bDone ? *pState : PrintSystemState::Silent;
}

bool SubmitPdfJob(
    const PdfJob& job, QString* pReason, std::chrono::milliseconds timeout)
{
    bool bTaken = false;
    QString strReason;
    // Never left running: a job given up here could still print later.
    RunWhilePainting([&] { bTaken = Submit(job, timeout, &strReason); },
        GiveUp::Never, timeout);
    if (!bTaken && pReason != nullptr)
        *pReason = strReason;
    return bTaken;
}

}  // namespace afx
