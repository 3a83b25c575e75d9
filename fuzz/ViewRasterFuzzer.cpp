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
    QImage image(640, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        afx::PainterSurface surface(painter);
        CDC dc(&surface);
        view.OnDraw(&dc);
        dc.Detach();
    }
    // Lines are drawn without smoothing, so the gain pen's own red shows
    // only on the rows of the gain curve and its legend.
    for (int y = 0; y < image.height(); ++y) {
        if (fuzz::IsOnGainRows(y))
            continue;
        const auto* line
            = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            FUZZ_CHECK(line[x] != kGainColor);
    }
    return 0;
}
