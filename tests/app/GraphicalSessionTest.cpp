// Started where no window can open, the program says so in one line and
// fails, before the toolkit would abort.
#include <QProcess>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "framework/app/GraphicalSession.h"

namespace {

const char* const kVariables[]
    = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

// Sets the three variables for one test and puts them back afterwards.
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

}  // namespace
