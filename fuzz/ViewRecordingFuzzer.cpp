// The view's drawing with arbitrary settings, recorded call by call.
#include <cstddef>
#include <cstdint>

#include "framework/core/String.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/RecordingSurface.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ViewFuzzInput.h"

namespace {

constexpr COLORREF kGainColor = RGB(255, 0, 0);

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CKelpaView& view = fuzz::ViewFor(pData, nSize);
    afx::RecordingSurface surface;
    CDC dc(&surface);
    view.OnDraw(&dc);
    dc.Detach();

    for (const afx::RecordedOperation& op : surface.GetOperations()) {
        if (op.nKind == afx::RecordedOperation::TextOut) {
            // Labels are cut to their 15-character buffers.
            FUZZ_CHECK(op.strText.GetLength() <= 15);
            FUZZ_CHECK(CString::IsUtf8(op.strText.Str()));
        }
        if (op.nKind == afx::RecordedOperation::LineTo
            && op.pen.crColor == kGainColor) {
            FUZZ_CHECK(fuzz::IsOnGainRows(op.from.device.y));
            FUZZ_CHECK(fuzz::IsOnGainRows(op.at.device.y));
        }
    }
    return 0;
}
