// Started where no window can open, the program says so in one line and
// fails, before the toolkit would abort.
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "framework/app/GraphicalSession.h"

namespace {

const char* const kVariables[]
    = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"};

// Clears the variables for one test and puts them back afterwards.
class SessionEnvironment {
public:
    SessionEnvironment()
    {
        for (const char* pszName : kVariables) {
            const char* pszValue = std::getenv(pszName);
            m_saved.push_back(
                pszValue ? std::optional<std::string>(pszValue) : std::nullopt);
            unsetenv(pszName);
        }
    }
    ~SessionEnvironment()
    {
        for (std::size_t i = 0; i < m_saved.size(); ++i) {
            if (m_saved[i])
                setenv(kVariables[i], m_saved[i]->c_str(), 1);
            else
                unsetenv(kVariables[i]);
        }
    }

private:
    std::vector<std::optional<std::string>> m_saved;
};

struct SessionCase {
    const char* pszName;
    const char* pszDisplay;  // null: unset
    const char* pszWayland;
    const char* pszPlatform;
    const char* pszArgument;  // an argument after the program's name
    BOOL bExpected;
};

class GraphicalSessionTest : public ::testing::TestWithParam<SessionCase> { };

TEST_P(GraphicalSessionTest, NeedsADisplayOrAnExplicitPlatform)
{
    const SessionCase& c = GetParam();
    SessionEnvironment environment;
    if (c.pszDisplay)
        setenv("DISPLAY", c.pszDisplay, 1);
    if (c.pszWayland)
        setenv("WAYLAND_DISPLAY", c.pszWayland, 1);
    if (c.pszPlatform)
        setenv("QT_QPA_PLATFORM", c.pszPlatform, 1);
    std::vector<std::string> args = {"kelpa"};
    if (c.pszArgument) {
        args.push_back(c.pszArgument);
        args.push_back("offscreen");
    }
    std::vector<char*> argv;
    for (std::string& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    EXPECT_EQ(
        AfxHasGraphicalSession(static_cast<int>(args.size()), argv.data()),
        c.bExpected);
}

INSTANTIATE_TEST_SUITE_P(Startup, GraphicalSessionTest,
    ::testing::Values(
        SessionCase{"Nothing", nullptr, nullptr, nullptr, nullptr, FALSE},
        SessionCase{"EmptyValues", "", "", "", nullptr, FALSE},
        SessionCase{"X11", ":0", nullptr, nullptr, nullptr, TRUE},
        SessionCase{"Wayland", nullptr, "wayland-0", nullptr, nullptr, TRUE},
        SessionCase{"Offscreen", nullptr, nullptr, "offscreen", nullptr, TRUE},
        // An explicit choice is Qt's to try and to report.
        SessionCase{"ExplicitXcb", nullptr, nullptr, "xcb", nullptr, TRUE},
        SessionCase{
            "PlatformArgument", nullptr, nullptr, nullptr, "-platform", TRUE},
        SessionCase{"PlatformArgumentWithTwoDashes", nullptr, nullptr, nullptr,
            "--platform", TRUE},
        SessionCase{"PlatformWithoutName", nullptr, nullptr, nullptr,
            "offscreen", FALSE}),
    [](const auto& info) { return std::string(info.param.pszName); });

TEST(ProgramWithoutDisplay, SaysSoInOneLineAndFails)
{
    QProcess program;
    // Nothing at all: no display, no platform, no home.
    program.setProcessEnvironment(QProcessEnvironment());
    program.start(KELPA_PROGRAM_PATH, {});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_NE(program.exitCode(), 0);
    const QString err = QString::fromUtf8(program.readAllStandardError());
    EXPECT_EQ(err.count('\n'), 1) << err.toStdString();
    EXPECT_TRUE(err.endsWith('\n'));
    EXPECT_TRUE(err.contains("graphical session")) << err.toStdString();
    EXPECT_TRUE(err.contains("kelpa-export")) << err.toStdString();
    EXPECT_TRUE(program.readAllStandardOutput().isEmpty());
}

// A display number that no X server here listens on.
std::string FreeDisplay()
{
    for (int n = 900; n < 1000; ++n) {
        const std::string strNumber = std::to_string(n);
        if (!QFile::exists(
                QString::fromStdString("/tmp/.X11-unix/X" + strNumber))
            && !QFile::exists(
                QString::fromStdString("/tmp/.X" + strNumber + "-lock")))
            return ":" + strNumber;
    }
    return {};
}

struct ProgramRun {
    int nExitCode;
    QString err;
    QString out;
};

// Runs the built program with exactly these variables, and HOME and the
// configuration in a folder of the test's own.
ProgramRun RunProgram(const QTemporaryDir& home,
    const std::vector<std::pair<QString, QString>>& variables,
    const QStringList& arguments = {})
{
    QProcessEnvironment environment;
    environment.insert("HOME", home.path());
    environment.insert("XDG_CONFIG_HOME", home.path() + "/config");
    environment.insert("XDG_CACHE_HOME", home.path() + "/cache");
    for (const auto& [name, value] : variables)
        environment.insert(name, value);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(KELPA_PROGRAM_PATH, arguments);
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return {-1, "did not end", {}};
    }
    return {
        program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1,
        QString::fromUtf8(program.readAllStandardError()),
        QString::fromUtf8(program.readAllStandardOutput())};
}

// A display that is named but does not answer is told in one line, as a
// missing one is, before the toolkit could abort.
TEST(ProgramWithAnUnreachableDisplay, SaysSoInOneLineAndExitsWithOne)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString display = QString::fromStdString(FreeDisplay());
    ASSERT_FALSE(display.isEmpty());
    const QString wayland = home.filePath("wayland-9");
    const struct {
        std::vector<std::pair<QString, QString>> variables;
        QString line;
    } cases[] = {
        {{{"DISPLAY", display}},
            "kelpa: cannot reach the display " + display
                + " (DISPLAY); kelpa-export draws the graph without one\n"},
        {{{"WAYLAND_DISPLAY", wayland}},
            "kelpa: cannot reach the display " + wayland
                + " (WAYLAND_DISPLAY); kelpa-export draws the graph without "
                  "one\n"},
        // A name that would drive a terminal is shown escaped.
        {{{"WAYLAND_DISPLAY", "w\x1b[2Jx"}},
            "kelpa: cannot reach the display w\\x1b[2Jx (WAYLAND_DISPLAY); "
            "kelpa-export draws the graph without one\n"},
        {{{"DISPLAY", display}, {"WAYLAND_DISPLAY", "wayland-9"},
             {"XDG_RUNTIME_DIR", home.path()}},
            "kelpa: cannot reach the display " + display
                + " (DISPLAY) or wayland-9 (WAYLAND_DISPLAY); kelpa-export "
                  "draws the graph without one\n"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunProgram(home, c.variables);
        EXPECT_EQ(run.nExitCode, 1) << run.err.toStdString();
        EXPECT_EQ(run.err, c.line);
        EXPECT_TRUE(run.out.isEmpty());
    }
}

// A socket at path that accepts connections while the object lives.
class ListeningSocket {
public:
    explicit ListeningSocket(const QString& path)
    {
        m_fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = path.toUtf8();
        if (m_fd < 0
            || static_cast<std::size_t>(bytes.size())
                >= sizeof address.sun_path)
            return;
        std::memcpy(address.sun_path, bytes.constData(), bytes.size());
        m_bListening
            = bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address)
                == 0
            && listen(m_fd, 1) == 0;
    }
    ~ListeningSocket()
    {
        if (m_fd >= 0)
            close(m_fd);
    }
    bool Listening() const { return m_bListening; }

private:
    int m_fd = -1;
    bool m_bListening = false;
};

// A Wayland session that answers, with no X server beside it and no
// Wayland plugin for the toolkit: one line naming the package, not the
// toolkit's abort.
TEST(ProgramInAWaylandSession, WithoutTheToolkitsPluginNamesThePackage)
{
    const QString plugins = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    if (!QDir(plugins + "/platforms").entryList({"libqwayland*.so"}).isEmpty())
        GTEST_SKIP() << "the Wayland plugin is installed in "
                     << plugins.toStdString();
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const ListeningSocket session(home.filePath("wayland-5"));
    ASSERT_TRUE(session.Listening());
    const ProgramRun run = RunProgram(home,
        {{"WAYLAND_DISPLAY", "wayland-5"}, {"XDG_RUNTIME_DIR", home.path()}});
    EXPECT_EQ(run.nExitCode, 1) << run.err.toStdString();
    EXPECT_EQ(run.err.count('\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith("kelpa: ")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("qt6-wayland")) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
}

// --help and --version answer without a display, on standard output.
TEST(ProgramInformation, HelpAndVersionNeedNoDisplay)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const ProgramRun version = RunProgram(home, {}, {"--version"});
    EXPECT_EQ(version.nExitCode, 0) << version.err.toStdString();
    EXPECT_EQ(version.out.toStdString(), "kelpa " KELPA_PROJECT_VERSION "\n");
    EXPECT_TRUE(version.err.isEmpty());

    for (const QString& option : {QString("--help"), QString("-h")}) {
        const ProgramRun help = RunProgram(home, {}, {"file.kel", option});
        EXPECT_EQ(help.nExitCode, 0) << help.err.toStdString();
        EXPECT_TRUE(help.out.startsWith("Usage: kelpa"))
            << help.out.toStdString();
        for (const char* pszNamed : {"/p FILE", "/pt FILE PRINTER DRIVER PORT",
                 "--version", "kelpa-export"})
            EXPECT_TRUE(help.out.contains(pszNamed)) << pszNamed;
        EXPECT_TRUE(help.err.isEmpty());
    }
    // After "--" it is a file's name, and the window needs its display.
    const ProgramRun named = RunProgram(home, {}, {"--", "--help"});
    EXPECT_EQ(named.nExitCode, 1);
    EXPECT_TRUE(named.err.contains("graphical session"));
}

// A Wayland socket that accepts is a session; one that is only a name is
// not. (The X side needs a server: the program's own runs cover it.)
TEST(GraphicalSessionReach, AWaylandSocketThatListensIsReached)
{
    SessionEnvironment environment;
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    setenv("XDG_RUNTIME_DIR", runtime.path().toUtf8().constData(), 1);
    setenv("WAYLAND_DISPLAY", "wayland-7", 1);
    char name[] = "kelpa";
    char* argv[] = {name, nullptr};
    EXPECT_FALSE(AfxCanReachGraphicalSession(1, argv));

    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray path = runtime.filePath("wayland-7").toUtf8();
    ASSERT_LT(static_cast<std::size_t>(path.size()), sizeof address.sun_path);
    std::memcpy(address.sun_path, path.constData(), path.size());
    ASSERT_EQ(
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(fd, 1), 0);
    EXPECT_TRUE(AfxCanReachGraphicalSession(1, argv));
    // An explicit platform is the toolkit's to try, reachable or not.
    close(fd);
    setenv("QT_QPA_PLATFORM", "wayland", 1);
    EXPECT_TRUE(AfxCanReachGraphicalSession(1, argv));
    unsetenv("XDG_RUNTIME_DIR");
}

// Qt's notes on the way, such as the runtime folder that a root session
// lacks, are not the program's to print; with tracing on they are there.
TEST(ProgramOutput, IsOnlyTheProgramsOwn)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const std::vector<std::pair<QString, QString>> variables
        = {{"QT_QPA_PLATFORM", "offscreen"},
            {"KELPA_EXIT_AFTER_FIRST_PAINT", "1"}};
    const ProgramRun quiet = RunProgram(home, variables);
    EXPECT_EQ(quiet.nExitCode, 0) << quiet.err.toStdString();
    EXPECT_EQ(quiet.err.toStdString(), "");
    // A temporary folder where no one can make the runtime folder, which Qt
    // reports as a critical message of its own.
    std::vector<std::pair<QString, QString>> readOnlyTemp = variables;
    readOnlyTemp.emplace_back("TMPDIR", "/proc");
    const ProgramRun noRuntime = RunProgram(home, readOnlyTemp);
    EXPECT_EQ(noRuntime.nExitCode, 0) << noRuntime.err.toStdString();
    EXPECT_EQ(noRuntime.err.toStdString(), "");

    std::vector<std::pair<QString, QString>> traced = variables;
    traced.emplace_back("KELPA_TRACE", "1");
    const ProgramRun noisy = RunProgram(home, traced);
    EXPECT_EQ(noisy.nExitCode, 0) << noisy.err.toStdString();
    EXPECT_TRUE(noisy.err.contains("XDG_RUNTIME_DIR"))
        << noisy.err.toStdString();
}

}  // namespace
