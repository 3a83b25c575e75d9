// Running a program the way a shell would, with its arguments as bytes, and
// collecting what it writes and how it ends.
#ifndef KELPA_TESTS_TOOLS_PROGRAMRUN_H
#define KELPA_TESTS_TOOLS_PROGRAMRUN_H

#include <QByteArray>
#include <QStringList>
#include <string>
#include <vector>

struct ProgramResult {
    int nExitCode;  // -1 when the program did not end normally
    QByteArray out;
    QByteArray err;
};

// Runs pszProgram, found in PATH unless it names a path, with these
// arguments; a file name among them need not be UTF-8. The program gets
// this process's environment, or exactly the one given.
ProgramResult RunProgram(const char* pszProgram,
    const std::vector<std::string>& arguments,
    const std::vector<std::string>* pEnvironment = nullptr);

// This process's environment with the variables of more set as more says,
// in place of what it has for them (getenv takes the first).
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& more);

// The built exporter.
ProgramResult ExportBytes(const std::vector<std::string>& arguments,
    const std::vector<std::string>* pEnvironment = nullptr);
ProgramResult Export(const QStringList& arguments);

#endif
