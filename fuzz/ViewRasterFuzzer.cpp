// The view's drawing with arbitrary settings on a raster image, as a window
// or the exporter paints it.
#include <QGuiApplication>
#include <cstddef>
#include <cstdint>

#include "framework/gdi/DC.h"
#include "framework/gdi/RasterCanvas.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ViewFuzzInput.h"

namespace {

constexpr COLORREF kGainColor = RGB(255, 0, 0);
constexpr int kWidth = 640;
constexpr int kHeight = 400;

// Fonts and painting need the application object; one for the process.
void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "kelpa-fuzz";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    EnsureApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    CKelpaView& view = fuzz::ViewFor(pData, nSize);
    afx::RasterCanvas canvas(kWidth, kHeight);
    canvas.Draw([&view](CDC* pDC) { view.OnDraw(pDC); });
    // Lines are drawn without smoothing, so the gain pen's own red shows
    // only on the rows of the gain curve and its legend.
    for (int y = 0; y < kHeight; ++y) {
        if (fuzz::IsOnGainRows(y))
            continue;
        for (int x = 0; x < kWidth; ++x)
            FUZZ_CHECK(canvas.GetPixel(x, y) != kGainColor);
    }
    return 0;
}
