// kelpa-export's picture module: the program's own view draws each picture
// through the framework, on the off-screen GUI layer.
#include <memory>

#include "document/KelpaDoc.h"
#include "framework/app/OffscreenGui.h"
#include "framework/gdi/Picture.h"
#include "framework/printing/PrintToPdf.h"
#include "tools/PictureMaker.h"
#include "view/KelpaView.h"
#include "view/ViewDefaults.h"

namespace {

// The view without a window, bound to its document as a frame binds it.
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
        CKelpaView& view = *m_pView;
        view.m_tapN = settings.nTaps;
        if (settings.fs) {
            view.m_fs = *settings.fs;
            // As after a new sampling frequency in the program.
            view.m_freqRange = view.m_fs / 2.0;
        }
        if (settings.ampRange)
            view.m_ampRange = *settings.ampRange;
        if (settings.freqRange)
            view.m_freqRange = *settings.freqRange;
        // As after a confirmed tap count.
        view.m_bReady = 1;
    }

    CKelpaView& View() { return *m_pView; }

private:
    std::unique_ptr<CKelpaDoc> m_pDocument;
    std::unique_ptr<CKelpaView> m_pView;
};

class ViewPictureMaker : public PictureMaker {
public:
    ViewPictureMaker()
        : m_gui("kelpa-export")
    {
    }

    PictureResult Make(const PictureRequest& request) override
    {
        WindowlessView windowless(request.settings);
        CKelpaView& view = windowless.View();
        PictureResult result;
        if (request.format == PictureFormat::Pdf) {
            const afx::PaperSize paper = request.paper == PaperName::Letter
                ? afx::PaperSize::Letter
                : afx::PaperSize::A4;
            result.bMade
                = afx::PrintToPdf(view, paper, request.nDpi, &result.bytes);
            return result;
        }
        // Drawn once; the encoding replays what was drawn.
        const afx::Picture picture([&view](CDC* pDC) { view.OnDraw(pDC); },
            SIZE{kPictureWidth, kPictureHeight});
        result.bCut = picture.IsCut();
        result.nLargestWidth = picture.GetLargestSize().cx;
        result.nLargestHeight = picture.GetLargestSize().cy;
        result.bMade = request.format == PictureFormat::Png
            ? picture.EncodePng(&result.bytes)
            : picture.EncodeSvg(&result.bytes, "Kelpa");
        return result;
    }

private:
    afx::OffscreenGui m_gui;
};

}  // namespace

extern "C" PictureMaker* KelpaExportPictureMaker()
{
    return new ViewPictureMaker();
}
