// What kelpa-export asks of its picture module: pictures of the program's
// view, drawn through the framework. The module holds the GUI layer and is
// loaded only when a picture is wanted, so that a CSV run never loads it.
#ifndef KELPA_TOOLS_PICTUREMAKER_H
#define KELPA_TOOLS_PICTUREMAKER_H

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/ExportFormats.h"
#include "analysis/FilterPlots.h"
#include "framework/printing/PdfPage.h"

// The view's settings as the command line gives them; an unset one keeps
// the view's default.
struct ViewSettings {
    int nTaps = 0;
    std::optional<double> fs;  // also sets the frequency range to fs / 2
    std::optional<double> ampRange;
    std::optional<double> freqRange;
    // What the graph's menu adds to the window's picture: the true phase,
    // and the curves of these tap counts kept under the live ones.
    bool bTruePhase = false;
    // The scales the graph's menu chooses: frequency on a logarithmic one,
    // the gain as |H| on a linear one.
    bool bLogFrequency = false;
    bool bLinearGain = false;
    std::vector<int> kept;
    // One of the further views' pictures in place of the response graph.
    std::optional<PlotKind> plot;
};

// As many curves as the graph's menu keeps.
inline constexpr int kMaxKeptCurves = 8;

struct PictureRequest {
    ViewSettings settings;
    // The CSV is the exporter's own; the module makes the others.
    ExportFormat format = ExportFormat::Png;  // never Csv
    // The printed page, as the framework prints it into memory; PDF only.
    afx::PaperSize paper = afx::PaperSize::A4;
    int nDpi = afx::kPrintResolution;
};

struct PictureResult {
    bool bMade = false;  // false: the picture could not be made
    // Why not, as one line to tell, where the maker knows more than that
    // the picture could not be encoded.
    std::string strWhy;
    std::string bytes;
    // PNG and SVG: the drawing reached so far beyond the graph that the
    // canvas stops short of it; the canvas is this many pixels.
    bool bCut = false;
    int nWidth = 0;
    int nHeight = 0;
};

// Takes a picture that was made: its place among the requests, and the
// result, which it may move from. False stops the run: no other picture is
// handed over after it.
using PictureSink
    = std::function<bool(std::size_t nIndex, PictureResult& result)>;

class PictureMaker {
public:
    virtual ~PictureMaker() = default;
    // Makes each picture with a view of its own, as a single export would
    // make it, and hands them to sink one at a time in the order of the
    // requests. A batch is drawn on the calling thread and encoded on
    // several, so sink may be called from another thread than the caller's,
    // though never from two at once; Make returns once sink is done.
    virtual void Make(
        const std::vector<PictureRequest>& requests, const PictureSink& sink)
        = 0;
    // Whether the process may end at once, without deleting the maker, once
    // every file is written: not where the GUI layer holds something that
    // only its end removes.
    virtual bool MayEndWithoutTeardown() const = 0;
};

// The module's one entry point, looked up by this name: a new maker, which
// the caller deletes before main returns, while Qt is still whole, unless
// the process ends without returning as MayEndWithoutTeardown allows. The
// module stays loaded.
extern "C" PictureMaker* KelpaExportPictureMaker();
inline constexpr char kPictureMakerSymbol[] = "KelpaExportPictureMaker";

// Which exporter the module was built for: the project's version and that
// of the interface above. The exporter uses no module that does not state
// its own, since a module of another build may lay out these classes
// otherwise.
extern "C" const char* KelpaExportPictureModuleVersion();
inline constexpr char kPictureVersionSymbol[]
    = "KelpaExportPictureModuleVersion";
inline constexpr char kPictureModuleVersion[] = KELPA_VERSION "/3";

#endif
