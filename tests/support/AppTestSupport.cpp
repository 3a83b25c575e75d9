#include "tests/support/AppTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "framework/app/FileDialog.h"
#include "framework/app/WinApp.h"
#include "framework/windows/Wnd.h"
#include "tests/support/SpecialFiles.h"
#include "tests/support/TestApplication.h"

namespace apptest {

namespace {

// The Qt application for the whole run. The configuration folder is set
// before anything asks for it, so that no test touches the real one.
class AppEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        m_pConfigDir = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(m_pConfigDir->isValid());
        qputenv("XDG_CONFIG_HOME", m_pConfigDir->path().toUtf8());
        m_pQtApp = MakeTestApplication("test_app");
    }
    void TearDown() override
    {
        FlushDeferredDeletes();
        m_pQtApp.reset();
        m_pConfigDir.reset();
    }

    std::unique_ptr<QTemporaryDir> m_pConfigDir;
    std::unique_ptr<QApplication> m_pQtApp;
};

AppEnvironment* const g_pEnvironment = static_cast<AppEnvironment*>(
    ::testing::AddGlobalTestEnvironment(new AppEnvironment));

}  // namespace

std::string ConfigDir()
{
    return g_pEnvironment->m_pConfigDir->path().toStdString();
}

FileDialogAnswer::FileDialogAnswer()
{
    afx::SetFileDialogHook([this](BOOL bOpen, CString& rFileName) {
        ++(bOpen ? m_nOpen : m_nSave);
        if (m_bCancel)
            return FALSE;
        rFileName = m_strPath.c_str();
        return TRUE;
    });
}

FileDialogAnswer::~FileDialogAnswer()
{
    afx::SetFileDialogHook({});
}

void FileDialogAnswer::Answer(const std::string& strPath)
{
    m_strPath = strPath;
    m_bCancel = false;
}

void FileDialogAnswer::Cancel()
{
    m_bCancel = true;
}

TempFolder::TempFolder()
{
    QTemporaryDir dir(QDir::tempPath() + "/kelpa-app-test-XXXXXX");
    dir.setAutoRemove(false);
    m_strPath = dir.path().toStdString();
}

TempFolder::~TempFolder()
{
    kelpa_test::RemoveTree(m_strPath);
}

std::string TempFolder::File(const std::string& strName) const
{
    return m_strPath + "/" + strName;
}

std::string TempFolder::Write(
    const std::string& strName, const std::string& bytes)
{
    const std::string strPath = File(strName);
    EXPECT_TRUE(kelpa_test::WriteBytes(strPath, bytes)) << strPath;
    return strPath;
}

std::string TempFolder::MakeFolder(const std::string& strName)
{
    const std::string strPath = File(strName);
    EXPECT_TRUE(QDir().mkpath(QString::fromStdString(strPath)));
    return strPath;
}

std::string TempFolder::MakePipe(const std::string& strName)
{
    const std::string strPath = File(strName);
    return mkfifo(strPath.c_str(), 0600) == 0 ? strPath : "";
}

std::string TempFolder::MakeUnreadable(const std::string& strName)
{
    if (geteuid() != 0) {
        const std::string strPath = Write(strName, "x");
        chmod(strPath.c_str(), 0);
        return strPath;
    }
    // The super-user reads every ordinary file; a write-only kernel setting
    // refuses even it.
    const std::string strPath = "/proc/sys/vm/drop_caches";
    return access(strPath.c_str(), F_OK) == 0
            && access(strPath.c_str(), R_OK) != 0
        ? strPath
        : "";
}

// Paths are bytes here, as they are to the framework: a name need not be
// UTF-8.
bool Exists(const std::string& strPath)
{
    return access(strPath.c_str(), F_OK) == 0;
}

std::string ReadAll(const std::string& strPath)
{
    return kelpa_test::ReadBytes(strPath);
}

std::string PatternBytes(std::size_t nSize)
{
    std::string bytes(nSize, '\0');
    for (std::size_t i = 0; i < nSize; ++i)
        bytes[i] = static_cast<char>((i * 7 + i / 256) & 0xFF);
    return bytes;
}

std::string CaseName(const char* pszCase)
{
    std::string strName = pszCase;
    for (char& c : strName) {
        if (c == ' ')
            c = '_';
    }
    return strName;
}

namespace {

// The program's name and args as an entry point gets them, alive as long as
// this is.
class CommandLine {
public:
    explicit CommandLine(const std::vector<std::string>& args)
        : m_strings{"kelpa"}
    {
        m_strings.insert(m_strings.end(), args.begin(), args.end());
        for (std::string& str : m_strings)
            m_argv.push_back(str.data());
        m_argv.push_back(nullptr);
    }

    int Count() const { return int(m_strings.size()); }
    char** Values() { return m_argv.data(); }

private:
    std::vector<std::string> m_strings;
    std::vector<char*> m_argv;
};

}  // namespace

BOOL StartApp(CWinApp& app, const std::vector<std::string>& args)
{
    CommandLine commandLine(args);
    AfxWinInit(commandLine.Count(), commandLine.Values());
    return app.InitInstance();
}

void StopApp(CWinApp& app)
{
    if (app.m_pMainWnd != nullptr)
        app.m_pMainWnd->DestroyWindow();
    app.ExitInstance();
    FlushDeferredDeletes();
}

int RunEntryPoint(const std::vector<std::string>& args)
{
    CommandLine commandLine(args);
    return AfxWinMain(commandLine.Count(), commandLine.Values());
}

void FlushDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

int VisibleTopLevelWidgets()
{
    FlushDeferredDeletes();
    int nCount = 0;
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        if (pWidget->isVisible())
            ++nCount;
    }
    return nCount;
}

}  // namespace apptest
