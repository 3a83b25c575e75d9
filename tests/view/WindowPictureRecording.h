// The window's picture with the graph menu's options, drawn for the view's
// settings onto a recording surface: what the options' and the scales'
// tests share.
#ifndef KELPA_TESTS_VIEW_WINDOWPICTURERECORDING_H
#define KELPA_TESTS_VIEW_WINDOWPICTURERECORDING_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/gdi/DC.h"
#include "framework/gdi/RecordingSurface.h"
#include "tests/support/KelpaViewHolder.h"
#include "tests/support/TestApplication.h"
#include "view/GraphOptions.h"
#include "view/KelpaGraph.h"
#include "view/WindowPicture.h"

namespace viewtest {

// A view with its graph shown, and options that start unchosen.
class WindowPictureTest : public testing::Test {
protected:
    static void SetUpTestSuite() { EnsureGuiApplication(); }

    void SetUp() override { CKelpaGraph(m_holder.view).ConfirmTapCount(); }

    std::vector<afx::RecordedOperation> Record()
    {
        afx::RecordingSurface surface;
        CDC dc(&surface);
        DrawWindowPicture(&dc, CKelpaGraph(m_holder.view), m_options);
        return surface.TakeOperations();
    }

    KelpaViewHolder m_holder;
    CGraphOptions m_options;
};

// The lines drawn with a pen of colour crPen.
inline std::vector<afx::RecordedOperation> LinesOf(
    const std::vector<afx::RecordedOperation>& ops, COLORREF crPen)
{
    std::vector<afx::RecordedOperation> lines;
    for (const afx::RecordedOperation& op : ops) {
        if (op.nKind == afx::RecordedOperation::LineTo
            && op.pen.crColor == crPen)
            lines.push_back(op);
    }
    return lines;
}

inline std::vector<std::string> Texts(
    const std::vector<afx::RecordedOperation>& ops)
{
    std::vector<std::string> texts;
    for (const afx::RecordedOperation& op : ops) {
        if (op.nKind == afx::RecordedOperation::TextOut)
            texts.push_back(op.strText.Str());
    }
    return texts;
}

}  // namespace viewtest

#endif
