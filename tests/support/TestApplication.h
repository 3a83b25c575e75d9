// The Qt application of a test process, on the offscreen platform unless
// told otherwise.
#ifndef KELPA_TESTS_SUPPORT_TESTAPPLICATION_H
#define KELPA_TESTS_SUPPORT_TESTAPPLICATION_H

#include <QApplication>
#include <memory>
#include <string>

// pszName stands for argv[0]. One application per process: QApplication
// keeps references to the argument count and vector for its whole life.
// No test reaches the machine's printers: the print system is one that
// cannot exist, as ctest sets it for every test (tests/CMakeLists.txt), so
// that a suite run by hand stays as apart from the machine.
inline std::unique_ptr<QApplication> MakeTestApplication(const char* pszName)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("CUPS_SERVER", "/dev/null/no-print-system.sock");
    qunsetenv("PRINTER");
    qunsetenv("LPDEST");
    static int argc = 1;
    static std::string name;
    static char* argv[] = {nullptr, nullptr};
    name = pszName;
    argv[0] = name.data();
    return std::make_unique<QApplication>(argc, argv);
}

// Makes the application on first use, for tests that need fonts, painting
// and widgets but no set-up of their own; it lives until the process ends.
inline void EnsureGuiApplication()
{
    if (QCoreApplication::instance() == nullptr)
        MakeTestApplication("kelpa-test").release();
}

#endif
