// What one repaint of the view costs on each surface it draws on, beside
// the floor of its arithmetic, at 1, 10 and 100 taps. Every benchmark but
// the floor's own times its subject and the floor in turn, one call of each
// per iteration, so that a load that comes and goes on a shared machine
// falls on both alike; its counter x_floor is the subject's multiple of the
// floor, and the multiples are printed again at the end. Run with
// --benchmark_repetitions=N to compare medians.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string_view>

#include "analysis/ViewDefaults.h"
#include "benchmarks/RatioReporter.h"
#include "benchmarks/SweepFloor.h"
#include "framework/app/OffscreenGui.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/RasterCanvas.h"
#include "framework/gdi/RecordingSurface.h"
#include "tests/support/KelpaViewHolder.h"
#include "tests/support/PrintToImages.h"
#include "view/KelpaGraph.h"

namespace {

struct Fixture {
    explicit Fixture(int nTaps) { CKelpaGraph(view).ConfirmTapCount(nTaps); }
    KelpaViewHolder holder;
    CKelpaView& view = holder.view;
};

// The floor at one tap count, over tables of its own.
class Floor {
public:
    explicit Floor(int nTaps)
        : m_nTaps(nTaps)
    {
    }

    void Run()
    {
        SweepFloor(m_nTaps, kProgramPi, m_gain, m_phase);
        benchmark::DoNotOptimize(m_gain);
        benchmark::DoNotOptimize(m_phase);
        benchmark::ClobberMemory();
    }

    // Whether the floor's numbers are the engine's, bit for bit: a floor
    // that does other arithmetic is no floor.
    bool SameAsEngine()
    {
        Fixture f(m_nTaps);
        CKelpaGraph(f.view).ComputeTables();
        Run();
        return std::memcmp(
                   m_gain, CKelpaGraph(f.view).GetGain(), sizeof(m_gain))
            == 0
            && std::memcmp(
                   m_phase, CKelpaGraph(f.view).GetPhase(), sizeof(m_phase))
            == 0;
    }

private:
    int m_nTaps;
    double m_gain[360];
    double m_phase[360];
};

template <class Duration> double Seconds(Duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Runs subject and the floor alternately, each first in every other
// iteration. The benchmark's time is the subject's alone.
template <class Subject>
void TimeBesideFloor(benchmark::State& state, int nTaps, Subject subject)
{
    using Clock = std::chrono::steady_clock;
    Floor floor(nTaps);
    if (!floor.SameAsEngine()) {
        state.SkipWithError("the floor's numbers are not the engine's");
        return;
    }
    // The seconds a call takes.
    auto timed = [](auto&& call) {
        const auto t0 = Clock::now();
        call();
        return Seconds(Clock::now() - t0);
    };
    auto runFloor = [&floor] { floor.Run(); };
    double dSubjectTotal = 0.0;
    double dFloorTotal = 0.0;
    bool bFloorFirst = true;
    for (auto _ : state) {
        double dFloor = 0.0;
        double dSubject = 0.0;
        if (bFloorFirst) {
            dFloor = timed(runFloor);
            dSubject = timed(subject);
        } else {
            dSubject = timed(subject);
            dFloor = timed(runFloor);
        }
        dFloorTotal += dFloor;
        dSubjectTotal += dSubject;
        state.SetIterationTime(dSubject);
        bFloorFirst = !bFloorFirst;
    }
    if (dFloorTotal > 0.0)
        state.counters[RatioReporter::kCounter] = dSubjectTotal / dFloorTotal;
}

// The floor on its own, for its time. Its multiple of itself is 1, and it
// says so, since a file reporter (CSV) takes every run's counters from the
// first run it writes.
void BM_Floor(benchmark::State& state)
{
    Floor floor(static_cast<int>(state.range(0)));
    for (auto _ : state)
        floor.Run();
    state.counters[RatioReporter::kCounter] = 1.0;
}

void BM_ComputeResponse(benchmark::State& state)
{
    const int nTaps = static_cast<int>(state.range(0));
    Fixture f(nTaps);
    TimeBesideFloor(state, nTaps, [&f] {
        CKelpaGraph(f.view).ComputeTables();
        benchmark::DoNotOptimize(CKelpaGraph(f.view).GetGain());
        benchmark::DoNotOptimize(CKelpaGraph(f.view).GetPhase());
        benchmark::ClobberMemory();
    });
}

void BM_OnDrawRecording(benchmark::State& state)
{
    const int nTaps = static_cast<int>(state.range(0));
    Fixture f(nTaps);
    TimeBesideFloor(state, nTaps, [&f] {
        afx::RecordingSurface surface;
        CDC dc(&surface);
        f.view.OnDraw(&dc);
        benchmark::DoNotOptimize(surface.GetOperations().size());
    });
}

// The exporter's and a window's case: a screen-sized image, whole pixels.
void BM_OnDrawImage(benchmark::State& state)
{
    const int nTaps = static_cast<int>(state.range(0));
    Fixture f(nTaps);
    afx::RasterCanvas canvas(640, 400);
    TimeBesideFloor(state, nTaps, [&f, &canvas] {
        canvas.Fill(RGB(255, 255, 255));
        canvas.Draw([&f](CDC* pDC) { f.view.OnDraw(pDC); });
    });
}

// One page through the print loop, onto an image of the printable area of
// an A4 sheet at the given resolution.
void BM_OnDrawPrinterPage(benchmark::State& state)
{
    const int nTaps = static_cast<int>(state.range(1));
    const int nDpi = static_cast<int>(state.range(0));
    Fixture f(nTaps);
    bool bPrinted = true;
    TimeBesideFloor(state, nTaps, [&f, nDpi, &bPrinted] {
        bPrinted
            = bPrinted && PrintToImages(f.view, afx::PaperSize::A4, nDpi) == 1;
    });
    if (!bPrinted)
        state.SkipWithError("the print loop made no page");
}

// The print preview: the page recorded through the print loop, then drawn
// as the preview pane draws a sheet, scaled to fit a 640 x 800 pane.
void BM_OnDrawPreview(benchmark::State& state)
{
    const int nTaps = static_cast<int>(state.range(0));
    Fixture f(nTaps);
    bool bDrawn = true;
    TimeBesideFloor(state, nTaps, [&f, &bDrawn] {
        bDrawn = bDrawn
            && PreviewToImage(f.view, afx::PaperSize::A4, 600, 640, 800);
    });
    if (!bDrawn)
        state.SkipWithError("the preview recorded nothing");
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
BENCHMARK(BM_ComputeResponse)->Apply(TapCounts)->UseManualTime();
BENCHMARK(BM_OnDrawRecording)->Apply(TapCounts)->UseManualTime();
BENCHMARK(BM_OnDrawImage)->Apply(TapCounts)->UseManualTime();
BENCHMARK(BM_OnDrawPrinterPage)
    ->Apply(ResolutionsAndTapCounts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OnDrawPreview)
    ->Apply(TapCounts)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Whether standard output is to take the library's JSON or CSV rather than
// the console table that the multiples are printed under.
bool AsksForOtherDisplayFormat(int argc, char** argv)
{
    constexpr std::string_view kFlag = "--benchmark_format=";
    bool bOther = false;
    for (int i = 1; i < argc; i++) {
        const std::string_view arg = argv[i];
        if (arg.starts_with(kFlag))
            bOther = arg.substr(kFlag.size()) != "console";
    }
    return bOther;
}

}  // namespace

int main(int argc, char** argv)
{
    const afx::OffscreenGui gui("bench_paint");
    const bool bOtherFormat = AsksForOtherDisplayFormat(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    if (bOtherFormat) {
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        return 0;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
