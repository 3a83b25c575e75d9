#include "framework/app/OffscreenGui.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "framework/app/QtNotes_p.h"

namespace afx {

namespace {

QtMessageHandler g_previousHandler = nullptr;

void DropQtNotes(
    QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (!IsQtNote(type, text) && g_previousHandler != nullptr)
        g_previousHandler(type, context, text);
}

bool IsUnset(const char* pszName)
{
    const char* pszValue = std::getenv(pszName);
    return pszValue == nullptr || *pszValue == '\0';
}

// A user without a home, and without a cache folder named instead (a
// service, a bare sandbox), gives fontconfig nowhere to keep the cache of a
// font folder that the system's cache lacks, and it says so on standard
// error at every run; Qt makes a runtime folder of its own in the temporary
// folder and leaves it there. Such a run gets one private folder for both,
// removed when the run ends.
class FoldersForABareUser {
public:
    FoldersForABareUser()
    {
        if (!IsUnset("HOME") || !IsUnset("XDG_CACHE_HOME"))
            return;
        m_pFolder = std::make_unique<QTemporaryDir>(
            QDir::tempPath() + "/kelpa-XXXXXX");
        if (!m_pFolder->isValid()) {
            m_pFolder.reset();
            return;
        }
        const QByteArray path = QFile::encodeName(m_pFolder->path());
        Set("XDG_CACHE_HOME", path);
        if (IsUnset("XDG_RUNTIME_DIR"))
            Set("XDG_RUNTIME_DIR", path);
    }
    bool MadeAFolder() const { return m_pFolder != nullptr; }

    ~FoldersForABareUser()
    {
        for (const char* pszName : m_setNames)
            unsetenv(pszName);
    }
    FoldersForABareUser(const FoldersForABareUser&) = delete;
    FoldersForABareUser& operator=(const FoldersForABareUser&) = delete;

private:
    void Set(const char* pszName, const QByteArray& value)
    {
        setenv(pszName, value.constData(), 1);
        m_setNames.push_back(pszName);
    }

    std::unique_ptr<QTemporaryDir> m_pFolder;
    std::vector<const char*> m_setNames;
};

}  // namespace

struct OffscreenGui::Session {
    // Qt keeps argc and argv for the application's life. The program's own
    // arguments stay out: Qt would take options such as -display for its
    // own.
    explicit Session(const char* pszProgramName)
        : strName(pszProgramName)
    {
    }
    // First: in place before the application starts, and gone after it.
    FoldersForABareUser folders;
    std::string strName;
    char option[10] = "-platform";
    char platform[10] = "offscreen";
    char* argv[4] = {strName.data(), option, platform, nullptr};
    int argc = 3;
    QGuiApplication app{argc, argv};
};

OffscreenGui::OffscreenGui(const char* pszProgramName)
{
    g_previousHandler = qInstallMessageHandler(DropQtNotes);
    m_pSession = std::make_unique<Session>(pszProgramName);
    // The platform is loaded; no other plugin is wanted. Qt's own PNG
    // writer would otherwise load every image format plugin installed to
    // ask whether one of them writes PNG.
    QCoreApplication::setLibraryPaths(QStringList());
}

bool OffscreenGui::LeavesNothingBehind() const
{
    return !m_pSession->folders.MadeAFolder();
}

OffscreenGui::~OffscreenGui()
{
    m_pSession.reset();
    qInstallMessageHandler(g_previousHandler);
}

}  // namespace afx
