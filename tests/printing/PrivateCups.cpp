/*
 * Runs a real cupsd inside a temporary folder and makes it the print system of this process while
 * a PrivateCups lives. The constructor writes the configuration, starts the daemon and polls it
 * with lpstat; when it fails, m_nPid is 0 and m_strWhyNot holds the reason. Queues are changed
 * through the command line tools in RunTool, while jobs are read back through libcups or straight
 * from the spool folder. Pause and Resume freeze and wake the daemon by signal, so a call that
 * needs an answer has to come after Resume.
 */
#include "tests/printing/PrivateCups.h"

#include <cups/cups.h>
#include <signal.h>
#include <sys/prctl.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>

namespace printtest {

namespace {

// Where every test's print system points outside a PrivateCups: nowhere.
constexpr char kNoPrintSystem[] = "/dev/null/no-print-system.sock";

// A printer of A4 and Letter, described as the scheduler takes printers.
constexpr char kPpd[] = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "KTEST.PPD"
*Manufacturer: "Test"
*Product: "(Test Printer)"
*ModelName: "Test Printer"
*ShortNickName: "Test Printer"
*NickName: "Test Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 18 577 824"
*ImageableArea Letter/US Letter: "18 18 594 774"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
)ppd";

// A short write counts as a failure, so cupsd is not started on half a configuration.
bool WriteText(const QString& strPath, const QByteArray& text)
{
    QFile file(strPath);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// Call this on the thread that will use libcups: cupsSetServer changes the calling thread's
// setting, and the variable serves programs started later.
void PointProcessAt(const QByteArray& server)
{
    qputenv("CUPS_SERVER", server);
    // libcups keeps the server it read for each thread; this one has read
    // it already.
    cupsSetServer(server.constData());
}

QString Find(const QString& strProgram)
{
    // The administration tools often live in the sbin folders, which an ordinary user's PATH may
    // leave out. The result is empty when neither search finds the program.
    QString strPath = QStandardPaths::findExecutable(strProgram);
    if (strPath.isEmpty()) {
        strPath = QStandardPaths::findExecutable(
            strProgram, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    }
    return strPath;
}

}  // namespace

PrivateCups::PrivateCups()
{
    const QString strCupsd = Find(QStringLiteral("cupsd"));
    if (strCupsd.isEmpty() || Find(QStringLiteral("lpadmin")).isEmpty()) {
        m_strWhyNot = "cupsd or lpadmin is not installed";
        return;
    }
    if (!m_dir.isValid()) {
        m_strWhyNot = "no temporary folder";
        return;
    }
    const QString strRoot = m_dir.path();
    // The configuration below names these folders, so they are made before the daemon starts.
    for (const char* pszFolder : {"spool", "cache", "state", "log", "tmp"}) {
        if (!QDir(strRoot).mkpath(QString::fromLatin1(pszFolder))) {
            m_strWhyNot = "cannot make its folders";
            return;
        }
    }
    const QByteArray root = strRoot.toUtf8();
    // Listening on a file path instead of a port lets this scheduler run beside the machine's own.
    const QByteArray conf = "Listen " + Socket().toUtf8()
        + "\n"
          "Browsing No\n"
          "WebInterface No\n"
          "DefaultAuthType None\n"
          "LogLevel info\n"
          "<Location />\n"
          "  Order allow,deny\n"
          "  Allow all\n"
          "</Location>\n";
    // FileDevice admits queues whose device is a file: URI, the kind AddQueue makes.
    const QByteArray files = "ServerRoot " + root
        + "\n"
          "RequestRoot "
        + root
        + "/spool\n"
          "CacheDir "
        + root
        + "/cache\n"
          "StateDir "
        + root
        + "/state\n"
          "TempDir "
        + root
        + "/tmp\n"
          "ErrorLog "
        + root
        + "/log/error_log\n"
          "AccessLog "
        + root
        + "/log/access_log\n"
          "PageLog "
        + root
        + "/log/page_log\n"
          "FileDevice Yes\n";
    if (!WriteText(m_dir.filePath("cupsd.conf"), conf)
        || !WriteText(m_dir.filePath("cups-files.conf"), files)
        || !WriteText(m_dir.filePath("test.ppd"), kPpd)) {
        m_strWhyNot = "cannot write its configuration";
        return;
    }

    m_pCupsd = std::make_unique<QProcess>();
    m_pCupsd->setWorkingDirectory(strRoot);
    m_pCupsd->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Ends with the test process, however that ends.
    m_pCupsd->setChildProcessModifier(
        [] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    // The -f option keeps cupsd in the foreground. Without it the daemon would fork away, and the
    // process that QProcess watches and m_nPid names would not be the scheduler.
    m_pCupsd->start(strCupsd,
        {QStringLiteral("-f"), QStringLiteral("-c"),
            m_dir.filePath("cupsd.conf"), QStringLiteral("-s"),
            m_dir.filePath("cups-files.conf")});
    if (!m_pCupsd->waitForStarted(5000)) {
        m_strWhyNot = "cupsd does not start";
        m_pCupsd.reset();
        return;
    }
    m_nPid = m_pCupsd->processId();
    PointProcessAt(Socket().toUtf8());
    // Up once it answers on its socket.
    const QDeadlineTimer deadline(10000);
    // The socket file is looked for first, so lpstat runs once there is something to connect to;
    // an empty answer from RunTool means it exited with 0. The deadline is tested between rounds,
    // so an lpstat that hangs can add its own ten seconds.
    while (!deadline.hasExpired()) {
        if (QFileInfo::exists(Socket())
            && RunTool(QStringLiteral("lpstat"), {QStringLiteral("-r")})
                   .empty())
            return;
        QThread::msleep(50);
    }
    // The end of the daemon's log goes into the reason, at most its last 400 bytes.
    QFile log(m_dir.filePath("log/error_log"));
    m_strWhyNot = "cupsd did not come up";
    if (log.open(QIODevice::ReadOnly))
        m_strWhyNot += ": " + log.readAll().right(400).toStdString();
    m_pCupsd->kill();
    m_pCupsd->waitForFinished();
    m_pCupsd.reset();
    // Back to 0, so that Running() says no and the destructor returns at once.
    m_nPid = 0;
    PointProcessAt(kNoPrintSystem);
}

PrivateCups::~PrivateCups()
{
    if (m_nPid <= 0)
        return;
    // A stopped process does not act on SIGTERM until it is continued, so without this a paused
    // scheduler would sit out the five seconds and be killed.
    Resume();
    m_pCupsd->terminate();
    if (!m_pCupsd->waitForFinished(5000)) {
        m_pCupsd->kill();
        m_pCupsd->waitForFinished();
    }
    PointProcessAt(kNoPrintSystem);
}

QString PrivateCups::Socket() const
{
    return m_dir.filePath(QStringLiteral("cups.sock"));
}

std::string PrivateCups::AddQueue(const QString& strName)
{
    // The place of -E matters to lpadmin: after -p it enables the queue and lets it accept jobs,
    // while before it the option asks for encryption.
    return RunTool(QStringLiteral("lpadmin"),
        {QStringLiteral("-p"), strName, QStringLiteral("-E"),
            QStringLiteral("-v"), QStringLiteral("file:///dev/null"),
            QStringLiteral("-P"), m_dir.filePath("test.ppd")});
}

std::string PrivateCups::RunTool(
    const QString& strTool, const QStringList& args)
{
    QProcess tool;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Given to the tool directly, so it reaches this scheduler whatever CUPS_SERVER this process
    // has at the moment.
    environment.insert(QStringLiteral("CUPS_SERVER"), Socket());
    tool.setProcessEnvironment(environment);
    tool.start(Find(strTool), args);
    // A tool that cannot be started also ends here, since waitForFinished returns false for it
    // too.
    if (!tool.waitForFinished(10000)) {
        tool.kill();
        tool.waitForFinished();
        return strTool.toStdString() + " did not finish";
    }
    if (tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0)
        return std::string();
    const QByteArray said = tool.readAllStandardError();
    // A tool that fails without a word still gives a text, because an empty result stands for
    // success.
    return strTool.toStdString() + ": "
        + (said.isEmpty() ? std::string("failed") : said.toStdString());
}

void PrivateCups::Pause()
{
    // The kernel still accepts connections on the listening socket of a stopped process, so
    // clients wait for an answer instead of being refused. The flag keeps Pause and Resume in
    // pairs, and a repeated call does nothing.
    if (m_nPid > 0 && !m_bPaused) {
        ::kill(static_cast<pid_t>(m_nPid), SIGSTOP);
        m_bPaused = true;
    }
}

void PrivateCups::Resume()
{
    if (m_nPid > 0 && m_bPaused) {
        ::kill(static_cast<pid_t>(m_nPid), SIGCONT);
        m_bPaused = false;
    }
}

std::vector<int> PrivateCups::Jobs(const QString& strQueue) const
{
    cups_job_t* pJobs = nullptr;
    // The 0 asks for the jobs of all users, not just one's own. A failed request gives -1: the
    // loop is then skipped and the result is empty, just as for a queue without jobs.
    const int nJobs = cupsGetJobs2(CUPS_HTTP_DEFAULT, &pJobs,
        strQueue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<int> ids;
    for (int i = 0; i < nJobs; ++i)
        ids.push_back(pJobs[i].id);
    cupsFreeJobs(nJobs, pJobs);
    // Ids grow as jobs are submitted, so ascending order is oldest first.
    std::sort(ids.begin(), ids.end());
    return ids;
}

QString PrivateCups::JobAttribute(int nJob, const char* pszName) const
{
    ipp_t* pRequest = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    const QByteArray uri = "ipp://localhost/jobs/" + QByteArray::number(nJob);
    ippAddString(pRequest, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr,
        uri.constData());
    ippAddString(pRequest, IPP_TAG_OPERATION, IPP_TAG_KEYWORD,
        "requested-attributes", nullptr, pszName);
    // cupsDoRequest frees the request, so only the response is deleted below. The response may be
    // null, which ippDelete accepts.
    ipp_t* pResponse = cupsDoRequest(CUPS_HTTP_DEFAULT, pRequest, "/");
    QString strValue;
    if (ipp_attribute_t* pAttribute = pResponse
            ? ippFindAttribute(pResponse, pszName, IPP_TAG_ZERO)
            : nullptr) {
        // A value longer than 255 bytes is cut to fit.
        char szValue[256] = {};
        ippAttributeString(pAttribute, szValue, sizeof szValue);
        strValue = QString::fromUtf8(szValue);
    }
    ippDelete(pResponse);
    return strValue;
}

QByteArray PrivateCups::JobDocument(int nJob) const
{
    // cupsd names a spooled document by its job id, padded to five digits, and the document's
    // number: job 7 has spool/d00007-001. The result is empty when the file cannot be opened.
    QFile file(m_dir.filePath(
        QStringLiteral("spool/d%1-001").arg(nJob, 5, 10, QLatin1Char('0'))));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace printtest
