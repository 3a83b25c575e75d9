// The paint path at the defaults: what one repaint of the view costs, on a
// recording surface (the device context and the view alone) and on an
// image (with Qt's rasteriser and text).
#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <memory>

#include "framework/gdi/DC.h"
#include "framework/gdi/PainterSurface_p.h"
#include "framework/gdi/RecordingSurface.h"
#include "tests/support/KelpaViewHolder.h"

namespace {

struct Fixture {
    Fixture() { view.m_bReady = 1; }
    KelpaViewHolder holder;
    CKelpaView& view = holder.view;
};

void BM_ComputeResponse(benchmark::State& state)
{
    Fixture f;
    f.view.m_tapN = static_cast<int>(state.range(0));
    for (auto _ : state) {
        f.view.MakeCoefficients(f.view.m_h);
        f.view.ComputeResponse(f.view.m_gain, f.view.m_phase);
        benchmark::DoNotOptimize(f.view.m_gain[359]);
    }
}
BENCHMARK(BM_ComputeResponse)->Arg(1)->Arg(10)->Arg(100);

void BM_OnDrawRecording(benchmark::State& state)
{
    Fixture f;
    for (auto _ : state) {
        afx::RecordingSurface surface;
        CDC dc(&surface);
        f.view.OnDraw(&dc);
        benchmark::DoNotOptimize(surface.GetOperations().size());
    }
}
BENCHMARK(BM_OnDrawRecording);

void BM_OnDrawImage(benchmark::State& state)
{
    Fixture f;
    QImage image(640, 400, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        afx::PainterSurface surface(painter);
        CDC dc(&surface);
        f.view.OnDraw(&dc);
        dc.Detach();
    }
}
BENCHMARK(BM_OnDrawImage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
