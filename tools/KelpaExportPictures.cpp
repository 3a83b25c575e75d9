// kelpa-export's picture module: the program's own view draws each picture
// through the framework, on the off-screen GUI layer.
#include <memory>
#include <string>

#include "analysis/ViewDefaults.h"
#include "document/KelpaDoc.h"
#include "framework/app/OffscreenGui.h"
#include "framework/core/Diagnostics.h"
#include "framework/gdi/Font.h"
#include "framework/gdi/Picture.h"
#include "framework/printing/PrintToMemory.h"
#include "tools/PictureBatch.h"
#include "tools/PictureFonts.h"
#include "tools/PictureMaker.h"
#include "view/FilterPlot.h"
#include "view/GraphHooks.h"
#include "view/GraphOptions.h"
#include "view/KelpaGraph.h"
#include "view/KelpaView.h"
#include "view/PlotView.h"
#include "view/WindowPicture.h"

static_assert(kMaxKeptCurves == CGraphOptions::kMaxKept);

namespace {

// Whether the module prints format as a page, rather than drawing the
// picture and encoding it.
bool IsPrintedPage(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Pdf:
        return true;
    case ExportFormat::Png:
    case ExportFormat::Svg:
        return false;
    case ExportFormat::Csv:
        break;
    }
    ASSERT(FALSE);  // the exporter writes the CSV itself
    return false;
}

// The view without a window, bound to its document as a frame binds it,
// and the choices that the graph's menu makes for the window's picture.
class WindowlessView {
public:
    explicit WindowlessView(const ViewSettings& settings)
        : m_pDocument(
            static_cast<CKelpaDoc*>(RUNTIME_CLASS(CKelpaDoc)->CreateObject()))
        , m_pView(static_cast<CKelpaView*>(
              RUNTIME_CLASS(CKelpaView)->CreateObject()))
    {
        m_pDocument->m_bAutoDelete = FALSE;  // owned here, not by its view
        m_pDocument->AddView(m_pView.get());
        // The settings as the program's dialogs set them: a tap count
        // confirmed, then a sampling frequency with the frequency range that
        // follows it, then the graph's ranges.
        CKelpaGraph graph(*m_pView);
        graph.ConfirmTapCount(settings.nTaps);
        if (settings.fs)
            graph.SetFs(*settings.fs);
        if (settings.ampRange || settings.freqRange)
            graph.SetScale(settings.ampRange.value_or(graph.GetAmpRange()),
                settings.freqRange.value_or(graph.GetFreqRange()));
        // As the graph's menu sets them.
        m_options.m_bTruePhase = settings.bTruePhase;
        m_options.m_bLogFrequency = settings.bLogFrequency;
        m_options.m_bLinearGain = settings.bLinearGain;
        for (const int nTaps : settings.kept)
            m_options.Keep(nTaps);
    }

    CKelpaView& View() { return *m_pView; }

    // The picture the window would copy with these settings: the graph's
    // or, for --plot, that of the further view.
    afx::Picture RecordPicture(const ViewSettings& settings)
    {
        if (settings.plot) {
            const PlotKind kind = *settings.plot;
            const PlotSettings plot = PlotSettingsOf();
            return afx::Picture(
                [kind, plot](CDC* pDC) { DrawFilterPlot(pDC, kind, plot); },
                SIZE{kPictureWidth, kPictureHeight});
        }
        return afx::Picture(
            [this](CDC* pDC) {
                DrawWindowPicture(pDC, CKelpaGraph(*m_pView), m_options);
            },
            SIZE{kPictureWidth, kPictureHeight});
    }

    // What the further views read of the main view with these settings.
    PlotSettings PlotSettingsOf() const
    {
        return GetPlotSettings(CKelpaGraph(*m_pView));
    }

private:
    std::unique_ptr<CKelpaDoc> m_pDocument;
    std::unique_ptr<CKelpaView> m_pView;
    CGraphOptions m_options;
};

class ViewPictureMaker : public PictureMaker {
public:
    ViewPictureMaker()
        : m_bOwnFonts(UsePictureFontConfiguration())
        , m_gui("kelpa-export")
        , m_strFontFile(PictureFontFile())
        , m_strFontFault(ReadPictureFont(m_strFontFile))
    {
        // The window picture's legend reads the graph's texts.
        RegisterGraphAdditions();
    }

    void Make(const std::vector<PictureRequest>& requests,
        const PictureSink& sink) override
    {
        // Without its face the picture would be laid out in another's
        // metrics: none is made.
        if (!m_strFontFault.empty()) {
            PictureResult result;
            result.strWhy = m_strFontFault;
            if (!requests.empty())
                sink(0, result);
            return;
        }
        const bool bPages
            = !requests.empty() && IsPrintedPage(requests.front().format);
        // A face that failed to load as a picture was drawn leaves the
        // picture in another's metrics: it is not handed over.
        const PictureSink checked
            = [this, &sink](std::size_t i, PictureResult& result) {
                  if (result.bMade && afx::GetFaceLoadFailures() != 0) {
                      result = PictureResult();
                      result.strWhy = PictureFontLoadFault(m_strFontFile);
                  }
                  return sink(i, result);
              };
        if (requests.size() == 1 || bPages) {
            for (std::size_t i = 0; i < requests.size(); i++) {
                PictureResult result = MakeOne(requests[i]);
                if (!checked(i, result))
                    return;
            }
            return;
        }
        // Each view draws once, here; the encodings of one picture overlap
        // the drawing of the next.
        PictureBatch batch(requests.front().format, checked);
        for (const PictureRequest& request : requests) {
            WindowlessView windowless(request.settings);
            if (!batch.Add(windowless.RecordPicture(request.settings)))
                break;
        }
    }

    bool MayEndWithoutTeardown() const override
    {
        return m_gui.LeavesNothingBehind();
    }

private:
    static PictureResult MakeOne(const PictureRequest& request)
    {
        WindowlessView windowless(request.settings);
        if (!IsPrintedPage(request.format))
            return EncodePicture(
                windowless.RecordPicture(request.settings), request.format);
        PictureResult result;
        if (request.settings.plot) {
            // The further view's page, printed as its window prints it.
            std::unique_ptr<CPlotView> pPlot(static_cast<CPlotView*>(
                CPlotView::ClassOf(*request.settings.plot)->CreateObject()));
            pPlot->m_settings = windowless.PlotSettingsOf();
            result.bMade = afx::PrintToPdf(
                *pPlot, request.paper, request.nDpi, &result.bytes);
            return result;
        }
        result.bMade = afx::PrintToPdf(
            windowless.View(), request.paper, request.nDpi, &result.bytes);
        return result;
    }

    // Before the GUI layer, which starts fontconfig.
    bool m_bOwnFonts;
    afx::OffscreenGui m_gui;
    // Once the GUI layer has given fontconfig its folders, and before the
    // first picture loads the face.
    std::string m_strFontFile;
    std::string m_strFontFault;
};

}  // namespace

extern "C" PictureMaker* KelpaExportPictureMaker()
{
    return new ViewPictureMaker();
}

extern "C" const char* KelpaExportPictureModuleVersion()
{
    return kPictureModuleVersion;
}
