// What one repaint of the view costs on each surface it draws on, beside
// the floor of its arithmetic (the bare sincos sweep), at 1, 10 and 100
// taps. The ratios to the floor are printed at the end; run with
// --benchmark_repetitions=N to compare medians.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <memory>
#include <vector>

#include "benchmarks/RatioReporter.h"
#include "benchmarks/SweepFloor.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/PainterSurface_p.h"
#include "framework/gdi/RecordingSurface.h"
#include "framework/printing/PrintInfo.h"
#include "framework/printing/PrintLoop_p.h"
#include "framework/printing/PrintTarget_p.h"
#include "framework/printing/Printer_p.h"
#include "framework/windows/MessageBox.h"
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

// The print loop's dialogs answered with OK and its pages sent to images of
// an A4 sheet at the given resolution, for the benchmark's life. A message
// box, which would wait for a person, is answered and counted instead.
class PrintToImages {
public:
    explicit PrintToImages(int nDpi)
    {
        s_nMessages = 0;
        m_pfnPreviousBox = AfxSetMessageBoxHook([](LPCTSTR, UINT) {
            ++s_nMessages;
            return IDOK;
        });
        const QPageLayout layout(QPageSize(QPageSize::A4),
            QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
            QPageLayout::Millimeter);
        const afx::PageMetrics metrics
            = afx::PageMetrics::FromLayout(layout, nDpi, nDpi);
        m_previousDialog = afx::SetPrintDialogHook(
            [](QPrinter&, afx::PrintDialogKind) { return IDOK; });
        m_previousTarget = afx::SetPrintTargetHook([this, metrics](QPrinter&) {
            return std::make_unique<afx::ImageTarget>(metrics, &m_pages);
        });
    }
    ~PrintToImages()
    {
        AfxSetMessageBoxHook(m_pfnPreviousBox);
        afx::SetPrintDialogHook(std::move(m_previousDialog));
        afx::SetPrintTargetHook(std::move(m_previousTarget));
    }
    PrintToImages(const PrintToImages&) = delete;
    PrintToImages& operator=(const PrintToImages&) = delete;

    std::vector<QImage> m_pages;
    static inline int s_nMessages = 0;

private:
    AFX_MESSAGEBOX_HOOK m_pfnPreviousBox = nullptr;
    afx::PrintDialogHook m_previousDialog;
    afx::PrintTargetHook m_previousTarget;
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
    QImage image(640, 400, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        afx::PainterSurface surface(painter);
        CDC dc(&surface);
        f.view.OnDraw(&dc);
    }
}

// One page through the print loop, onto an image of the whole sheet.
void BM_OnDrawPrinterPage(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(1)));
    PrintToImages printing(static_cast<int>(state.range(0)));
    CView& view = f.view;
    for (auto _ : state) {
        CPrintInfo info;
        afx::RunPrintLoop(view, info);
        if (printing.m_pages.size() != 1 || PrintToImages::s_nMessages != 0) {
            state.SkipWithError("the print loop made no page");
            break;
        }
        printing.m_pages.clear();
    }
}

// The print preview: the page recorded through the print loop, then drawn
// as the preview pane draws it, scaled to fit a 640 x 800 pane.
void BM_OnDrawPreview(benchmark::State& state)
{
    Fixture f(static_cast<int>(state.range(0)));
    PrintToImages printing(600);
    CView& view = f.view;
    QImage pane(640, 800, QImage::Format_RGB32);
    for (auto _ : state) {
        CPrintInfo info;
        info.m_bPreview = TRUE;
        afx::RunPrintLoop(view, info);
        auto* pRecording
            = dynamic_cast<afx::RecordingTarget*>(info.m_pTarget.get());
        if (pRecording == nullptr || PrintToImages::s_nMessages != 0) {
            state.SkipWithError("the preview recorded nothing");
            break;
        }
        const std::vector<afx::RecordedPage> pages = pRecording->TakePages();
        const afx::PageMetrics& metrics = pRecording->Metrics();
        const double dScale = std::min(
            620.0 / metrics.paper.width(), 780.0 / metrics.paper.height());
        pane.fill(Qt::white);
        QPainter painter(&pane);
        painter.translate(10, 10);
        painter.scale(dScale, dScale);
        painter.translate(metrics.printable.topLeft());
        afx::PainterSurface surface(painter);
        afx::ReplayPage(pages.at(0), surface, 1.0 / dScale);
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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter("BM_Floor");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
