// What kelpa-export asks of its picture module: pictures of the program's
// view, drawn through the framework. The module holds the GUI layer and is
// loaded only when a picture is wanted, so that a CSV run never loads it.
#ifndef KELPA_TOOLS_PICTUREMAKER_H
#define KELPA_TOOLS_PICTUREMAKER_H

#include <optional>
#include <string>

// The view's settings as the command line gives them; an unset one keeps
// the view's default.
struct ViewSettings {
    int nTaps = 0;
    std::optional<double> fs;  // also sets the frequency range to fs / 2
    std::optional<double> ampRange;
    std::optional<double> freqRange;
};

enum class PictureFormat { Png, Svg, Pdf };
enum class PaperName { A4, Letter };

struct PictureRequest {
    ViewSettings settings;
    PictureFormat format = PictureFormat::Png;
    // The printed page; PDF only.
    PaperName paper = PaperName::A4;
    int nDpi = 600;
};

struct PictureResult {
    bool bMade = false;  // false: the picture could not be encoded
    std::string bytes;
    // PNG and SVG: the drawing reached so far beyond the graph that the
    // canvas stops at the largest size, this many pixels.
    bool bCut = false;
    int nLargestWidth = 0;
    int nLargestHeight = 0;
};

class PictureMaker {
public:
    virtual ~PictureMaker() = default;
    // Each picture is drawn by a view of its own, as a single export
    // would draw it.
    virtual PictureResult Make(const PictureRequest& request) = 0;
};

// The module's one entry point, looked up by this name: a new maker, which
// the caller deletes before main returns, while Qt is still whole. The
// module stays loaded.
extern "C" PictureMaker* KelpaExportPictureMaker();
inline constexpr char kPictureMakerSymbol[] = "KelpaExportPictureMaker";

#endif
