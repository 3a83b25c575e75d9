// The view's drawing with arbitrary settings on a raster image, as a window
// or the exporter paints it.
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstddef>
#include <cstdint>

#include "framework/gdi/DC.h"
#include "framework/gdi/PainterSurface_p.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ViewFuzzInput.h"

namespace {

constexpr QRgb kGainColor = 0xFFFF0000;
constexpr int kLegendY = fuzz::kPlotTop - 30;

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

// Lines are drawn without smoothing, so the gain pen's own red shows only
// where the gain curve or its legend lies: never outside the plot's rows.
bool IsOnGainRows(int y)
{
    const int nZeroDb = fuzz::kPlotTop + 40;
    return y == kLegendY || (y >= nZeroDb - 40 && y <= nZeroDb + 200);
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
    QImage image(640, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        afx::PainterSurface surface(painter);
        CDC dc(&surface);
        view.OnDraw(&dc);
        dc.Detach();
    }
    for (int y = 0; y < image.height(); ++y) {
        if (IsOnGainRows(y))
            continue;
        const auto* line
            = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            FUZZ_CHECK(line[x] != kGainColor);
    }
    return 0;
}
