// What one repaint of the view costs on each surface it draws on, beside
// the floor of its arithmetic (the bare sincos sweep), at 1, 10 and 100
// taps. The ratios to the floor are printed at the end; run with
// --benchmark_repetitions=N to compare medians.
#include <benchmark/benchmark.h>

#include "benchmarks/RatioReporter.h"
#include "benchmarks/SweepFloor.h"
#include "framework/app/OffscreenGui.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/RasterCanvas.h"
#include "framework/gdi/RecordingSurface.h"
#include "framework/printing/PrintToMemory.h"
#include "tests/support/KelpaViewHolder.h"

namespace {

struct Fixture {
    explicit Fixture(int nTaps)
    {
        view.m_bReady = 1;
        view.m_tapN = nTaps;
    }
    KelpaViewHolder holder;
    CKelpaView& view = holder.view;
};

void BM_Floor(benchmark::State& state)
{
    const int nTaps = static_cast<int>(state.range(0));
    double sums[360];
    for (auto _ : state) {
        SweepFloor(nTaps, 3.14159, sums);
        benchmark::DoNotOptimize(sums);
        benchmark::ClobberMemory();
    }
}

void BM_ComputeResponse(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        f.view.MakeCoefficients(f.view.m_h);
        f.view.ComputeResponse(f.view.m_gain, f.view.m_phase);
        benchmark::DoNotOptimize(f.view.m_gain);
        benchmark::ClobberMemory();
    }
}

void BM_OnDrawRecording(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        afx::RecordingSurface surface;
        CDC dc(&surface);
        f.view.OnDraw(&dc);
        benchmark::DoNotOptimize(surface.GetOperations().size());
    }
}

// The exporter's and a window's case: a screen-sized image, whole pixels.
void BM_OnDrawImage(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    afx::RasterCanvas canvas(640, 400);
    for (auto _ : state) {
        canvas.Fill(RGB(255, 255, 255));
        canvas.Draw([&f](CDC* pDC) { f.view.OnDraw(pDC); });
    }
}

// One page through the print loop, onto an image of the printable area of
// an A4 sheet at the given resolution.
void BM_OnDrawPrinterPage(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(1)));
    const int nDpi = static_cast<int>(state.range(0));
    for (auto _ : state) {
        if (afx::PrintToImages(f.view, afx::PaperSize::A4, nDpi) != 1) {
            state.SkipWithError("the print loop made no page");
            break;
        }
    }
}

// The print preview: the page recorded through the print loop, then drawn
// as the preview pane draws a sheet, scaled to fit a 640 x 800 pane.
void BM_OnDrawPreview(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        if (!afx::PreviewToImage(f.view, afx::PaperSize::A4, 600, 640, 800)) {
            state.SkipWithError("the preview recorded nothing");
            break;
        }
    }
}

void TapCounts(benchmark::internal::Benchmark* pBenchmark)
{
    for (int nTaps : {1, 10, 100})
        pBenchmark->Arg(nTaps);
}

void ResolutionsAndTapCounts(benchmark::internal::Benchmark* pBenchmark)
{
    for (int nDpi : {300, 600}) {
        for (int nTaps : {1, 10, 100})
            pBenchmark->Args({nDpi, nTaps});
    }
}

BENCHMARK(BM_Floor)->Apply(TapCounts);
BENCHMARK(BM_ComputeResponse)->Apply(TapCounts);
BENCHMARK(BM_OnDrawRecording)->Apply(TapCounts);
BENCHMARK(BM_OnDrawImage)->Apply(TapCounts);
BENCHMARK(BM_OnDrawPrinterPage)
    ->Apply(ResolutionsAndTapCounts)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnDrawPreview)->Apply(TapCounts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    const afx::OffscreenGui gui("bench_paint");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter("BM_Floor");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
