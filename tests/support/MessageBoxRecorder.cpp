#include "tests/support/MessageBoxRecorder.h"

namespace kelpa_test {

namespace {

// One hook serves the whole process, so the record is process-wide too.
std::vector<std::string> g_texts;
int g_nAnswer = IDOK;

int RecordMessage(LPCTSTR lpszText, UINT)
{
    g_texts.emplace_back(lpszText ? lpszText : "");
    return g_nAnswer;
}

}  // namespace

MessageBoxRecorder::MessageBoxRecorder(int nAnswer)
    : m_pfnPrevious(AfxSetMessageBoxHook(&RecordMessage))
{
    g_texts.clear();
    g_nAnswer = nAnswer;
}

MessageBoxRecorder::~MessageBoxRecorder()
{
    AfxSetMessageBoxHook(m_pfnPrevious);
}

const std::vector<std::string>& MessageBoxRecorder::Texts() const
{
    return g_texts;
}

void MessageBoxRecorder::Clear()
{
    g_texts.clear();
}

void MessageBoxRecorder::SetAnswer(int nAnswer)
{
    g_nAnswer = nAnswer;
}

}  // namespace kelpa_test
