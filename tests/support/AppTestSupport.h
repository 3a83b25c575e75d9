// Shared pieces of the application-layer tests: the Qt application with a
// private configuration folder, answers for message boxes and file dialogs,
// and files to open and save.
#ifndef KELPA_TESTS_SUPPORT_APPTESTSUPPORT_H
#define KELPA_TESTS_SUPPORT_APPTESTSUPPORT_H

#include <string>
#include <vector>

#include "framework/core/String.h"
#include "framework/core/Types.h"
#include "tests/support/MessageBoxRecorder.h"

class CWinApp;

namespace apptest {

// The configuration folder that stands for the user's for the whole run.
std::string ConfigDir();

using kelpa_test::MessageBoxRecorder;

// Answers every open and save dialog with a path (or Cancel) while it lives,
// and counts how often each was asked.
class FileDialogAnswer {
public:
    FileDialogAnswer();
    ~FileDialogAnswer();

    void Answer(const std::string& strPath);
    void Cancel();
    int OpenDialogs() const { return m_nOpen; }
    int SaveDialogs() const { return m_nSave; }

private:
    std::string m_strPath;
    bool m_bCancel = true;
    int m_nOpen = 0;
    int m_nSave = 0;
};

// A folder that is removed with everything in it at the end of a test.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();

    const std::string& Path() const { return m_strPath; }
    std::string File(const std::string& strName) const;
    // Writes a file with these bytes; returns its path.
    std::string Write(const std::string& strName, const std::string& bytes);
    std::string MakeFolder(const std::string& strName);
    // A named pipe, or empty when this system cannot make one.
    std::string MakePipe(const std::string& strName);
    // A file that cannot be read, or empty when this system has none.
    std::string MakeUnreadable(const std::string& strName);

private:
    std::string m_strPath;
};

// "タプ.kel" in Shift_JIS, as disks from Japanese systems carry such names:
// its bytes are not UTF-8. A window shows each stray byte as U+FFFD.
inline constexpr char kShiftJisName[] = "\x83\x5e\x83\x76.kel";
inline constexpr char kShiftJisShown[] = "\xEF\xBF\xBD^\xEF\xBF\xBDv.kel";

bool Exists(const std::string& strPath);
std::string ReadAll(const std::string& strPath);
// Bytes 0..n-1 of a fixed pattern that includes every byte value.
std::string PatternBytes(std::size_t nSize);

// A test-name suffix made of a case's description: spaces become '_'.
std::string CaseName(const char* pszCase);

// Starts an application as the entry point does, with these arguments after
// the program's name: AfxWinInit, then InitInstance.
BOOL StartApp(CWinApp& app, const std::vector<std::string>& args);
// Ends it as after the message loop: destroys the main window if it is still
// there, then ExitInstance.
void StopApp(CWinApp& app);
// Runs the program through its entry point, AfxWinMain, with these
// arguments after the program's name; its exit status.
int RunEntryPoint(const std::vector<std::string>& args);

// Deletes what destroyed windows left for the event loop to delete.
void FlushDeferredDeletes();
// Top-level widgets that exist and are shown.
int VisibleTopLevelWidgets();

}  // namespace apptest

#endif
