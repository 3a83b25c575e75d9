#include "framework/app/OffscreenGui.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <QtGlobal>
#include <string>

namespace afx {

namespace {

QtMessageHandler g_previousHandler = nullptr;

void DropQtNotes(
    QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if ((type == QtCriticalMsg || type == QtFatalMsg)
        && g_previousHandler != nullptr)
        g_previousHandler(type, context, text);
}

}  // namespace

struct OffscreenGui::Session {
    // Qt keeps argc and argv for the application's life. The program's own
    // arguments stay out: Qt would take options such as -display for its
    // own.
    explicit Session(const char* pszProgramName)
        : strName(pszProgramName)
    {
    }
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

OffscreenGui::~OffscreenGui()
{
    m_pSession.reset();
    qInstallMessageHandler(g_previousHandler);
}

}  // namespace afx
