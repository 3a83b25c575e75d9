// Answers every message box with a fixed button and keeps its text, while it
// lives; the hook that was set before comes back afterwards.
#ifndef KELPA_TESTS_SUPPORT_MESSAGEBOXRECORDER_H
#define KELPA_TESTS_SUPPORT_MESSAGEBOXRECORDER_H

#include <string>
#include <vector>

#include "framework/windows/MessageBox.h"

namespace kelpa_test {

class MessageBoxRecorder {
public:
    explicit MessageBoxRecorder(int nAnswer = IDOK);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    const std::vector<std::string>& Texts() const;
    void Clear();
    void SetAnswer(int nAnswer);

private:
    AFX_MESSAGEBOX_HOOK m_pfnPrevious;
};

}  // namespace kelpa_test

#endif
