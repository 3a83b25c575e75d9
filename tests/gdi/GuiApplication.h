// The one application object a test process needs for fonts, painting and
// widgets, made on first use, on the offscreen platform unless told otherwise.
#ifndef KELPA_TESTS_GDI_GUIAPPLICATION_H
#define KELPA_TESTS_GDI_GUIAPPLICATION_H

#include <QApplication>

inline void EnsureGuiApplication()
{
    if (QCoreApplication::instance() != nullptr)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "kelpa-test";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

#endif
