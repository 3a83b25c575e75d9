// kelpa-export: writes Kelpa's sweep as CSV, or its picture as PNG or SVG,
// without opening a window. The numbers and the picture come from the
// program's own view, drawn through the same device context as on screen.
#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "document/KelpaDoc.h"
#include "framework/app/FileWriter.h"
#include "framework/gdi/DC.h"
#include "framework/gdi/PainterSurface_p.h"
#include "view/KelpaView.h"

namespace {

constexpr int kUsageError = 2;

const char kUsage[]
    = "Usage: kelpa-export [--taps N] [--fs HZ] [--amp-range DB] "
      "[--freq-range HZ] OUTPUT\n"
      "\n"
      "Writes the response of the N-tap moving-average filter as Kelpa shows "
      "it.\n"
      "  OUTPUT ending in .csv, or -   the 360 sweep points as CSV "
      "(index,omega,\n"
      "                                frequency_hz,gain_db,phase_rad); - is "
      "standard output\n"
      "  OUTPUT ending in .png or .svg the picture, one pixel per unit\n"
      "\n"
      "  --taps N          tap count, 1 to 100 (default 10)\n"
      "  --fs HZ           sampling frequency (default 44100)\n"
      "  --amp-range DB    gain range of the graph (default 100)\n"
      "  --freq-range HZ   frequency range of the graph (default half the\n"
      "                    sampling frequency, 22050)\n"
      "  --help            this text\n";

struct Options {
    int nTaps = 10;
    std::optional<double> fs;
    std::optional<double> ampRange;
    std::optional<double> freqRange;
    std::string strOutput;
};

enum class Format { Csv, Png, Svg };

// One line on standard error, and the usage failure status.
int Fail(const std::string& strMessage)
{
    std::cerr << "kelpa-export: " << strMessage << "\n";
    return kUsageError;
}

bool ParseInt(std::string_view text, int* pnValue)
{
    const char* pEnd = text.data() + text.size();
    const auto result = std::from_chars(text.data(), pEnd, *pnValue);
    return result.ec == std::errc() && result.ptr == pEnd && !text.empty();
}

bool ParseDouble(std::string_view text, double* pValue)
{
    const char* pEnd = text.data() + text.size();
    const auto result = std::from_chars(text.data(), pEnd, *pValue);
    return result.ec == std::errc() && result.ptr == pEnd && !text.empty()
        && std::isfinite(*pValue);
}

bool EndsWithNoCase(const std::string& s, std::string_view suffix)
{
    if (s.size() < suffix.size())
        return false;
    for (std::size_t i = 0; i < suffix.size(); i++) {
        const char c = s[s.size() - suffix.size() + i];
        const char lower
            = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        if (lower != suffix[i])
            return false;
    }
    return true;
}

// Returns the status to exit with, or -1 to go on.
int ParseArguments(int argc, char** argv, Options* pOptions)
{
    bool bHaveOutput = false;
    for (int i = 1; i < argc; i++) {
        std::string strArg = argv[i];
        if (strArg == "--help" || strArg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        if (strArg.size() > 2 && strArg.compare(0, 2, "--") == 0) {
            std::string strName = strArg;
            std::optional<std::string> value;
            const std::size_t nEquals = strArg.find('=');
            if (nEquals != std::string::npos) {
                strName = strArg.substr(0, nEquals);
                value = strArg.substr(nEquals + 1);
            }
            if (strName != "--taps" && strName != "--fs"
                && strName != "--amp-range" && strName != "--freq-range") {
                return Fail(
                    "unknown option " + strName + " (see kelpa-export --help)");
            }
            if (!value) {
                if (i + 1 >= argc)
                    return Fail(strName + " needs a value");
                value = argv[++i];
            }
            if (strName == "--taps") {
                if (!ParseInt(*value, &pOptions->nTaps))
                    return Fail(
                        "--taps: '" + *value + "' is not a whole number");
                if (pOptions->nTaps < 1 || pOptions->nTaps > 100)
                    return Fail("--taps: " + *value + " is outside 1 to 100");
                continue;
            }
            double d = 0.0;
            if (!ParseDouble(*value, &d))
                return Fail(strName + ": '" + *value + "' is not a number");
            if (strName == "--fs")
                pOptions->fs = d;
            else if (strName == "--amp-range")
                pOptions->ampRange = d;
            else
                pOptions->freqRange = d;
            continue;
        }
        if (bHaveOutput)
            return Fail(
                "only one OUTPUT may be given, found also '" + strArg + "'");
        pOptions->strOutput = strArg;
        bHaveOutput = true;
    }
    if (!bHaveOutput)
        return Fail("no OUTPUT given (see kelpa-export --help)");
    return -1;
}

std::string Number(double d)
{
    char sz[64];
    const auto result = std::to_chars(sz, sz + sizeof(sz), d);
    return std::string(sz, result.ptr);
}

std::string MakeCsv(CKelpaView& view)
{
    std::string text = "index,omega,frequency_hz,gain_db,phase_rad\n";
    for (int i = 0; i < 360; i++) {
        const double w = (i * view.m_pi) / 180.0 + 0.001;
        const double frequency = (i * view.m_fs) / 360.0;
        text += std::to_string(i) + "," + Number(w) + "," + Number(frequency)
            + "," + Number(view.m_gain[i]) + "," + Number(view.m_phase[i])
            + "\n";
    }
    return text;
}

// The path is printed as its bytes came, so that the line names the file
// the user asked for even where it is not UTF-8.
int CannotWrite(const std::string& strPath, const afx::FileWriteError& error)
{
    using Step = afx::FileWriteError::Step;
    if (error.step == Step::Folder)
        return Fail("will not replace " + strPath + ": it is a directory");
    if (error.step == Step::NotRegularFile)
        return Fail(
            "will not replace " + strPath + ": it is not a regular file");
    return Fail("cannot write " + strPath + ": " + error.SystemReason());
}

// The picture's extent: what the view draws, measured with the fonts it
// will be drawn in, and never less than the graph's own area.
class BoundsSurface : public afx::Surface {
public:
    explicit BoundsSurface(afx::Surface& measure)
        : m_measure(measure)
    {
    }

    int GetDeviceCaps(int nIndex) const override
    {
        return m_measure.GetDeviceCaps(nIndex);
    }
    void DrawLine(const afx::SurfacePoint& from, const afx::SurfacePoint& to,
        const afx::SurfacePen&) override
    {
        Add(from.device.x, from.device.y, 1, 1);
        Add(to.device.x, to.device.y, 1, 1);
    }
    void DrawText(const afx::SurfacePoint& at, const CString& text,
        const afx::SurfaceFont& font, const afx::SurfaceTextStyle&) override
    {
        const SIZE extent = m_measure.GetTextExtent(text, font);
        Add(at.device.x, at.device.y, extent.cx, extent.cy);
    }
    void FillRect(const RECT& rect, COLORREF) override
    {
        Add(rect.left, rect.top, rect.right - rect.left,
            rect.bottom - rect.top);
    }
    TEXTMETRIC GetTextMetrics(const afx::SurfaceFont& font) override
    {
        return m_measure.GetTextMetrics(font);
    }
    SIZE GetTextExtent(
        const CString& text, const afx::SurfaceFont& font) override
    {
        return m_measure.GetTextExtent(text, font);
    }

    long long m_left = 0;
    long long m_top = 0;
    long long m_right = 560;
    long long m_bottom = 340;

private:
    void Add(long long x, long long y, long long cx, long long cy)
    {
        m_left = std::min(m_left, x);
        m_top = std::min(m_top, y);
        m_right = std::max(m_right, x + cx);
        m_bottom = std::max(m_bottom, y + cy);
    }

    afx::Surface& m_measure;
};

void Draw(CKelpaView& view, QPainter& painter)
{
    afx::PainterSurface surface(painter);
    CDC dc;
    dc.Attach(&surface);
    view.OnDraw(&dc);
    dc.Detach();
}

// Draws the picture and encodes it whole in memory, so that the file is
// written in one checked piece; false when encoding failed.
bool EncodePicture(CKelpaView& view, Format format, QByteArray* pBytes)
{
    // Measure first, on a scratch image of the same resolution.
    QImage scratch(1, 1, QImage::Format_RGB32);
    long long left, top, right, bottom;
    {
        QPainter painter(&scratch);
        afx::PainterSurface measure(painter);
        BoundsSurface bounds(measure);
        CDC dc;
        dc.Attach(&bounds);
        view.OnDraw(&dc);
        dc.Detach();
        left = bounds.m_left;
        top = bounds.m_top;
        right = bounds.m_right;
        bottom = bounds.m_bottom;
    }
    // Extreme settings can send curves billions of pixels away; the canvas
    // stops well short of that, around the graph.
    constexpr long long kMargin = 2000;
    if (left < -kMargin || top < -kMargin || right > 560 + kMargin
        || bottom > 340 + kMargin) {
        std::cerr << "kelpa-export: the picture reaches far beyond the graph;"
                     " the canvas is cut to "
                  << 560 + 2 * kMargin << " x " << 340 + 2 * kMargin
                  << " pixels\n";
        left = std::max(left, -kMargin);
        top = std::max(top, -kMargin);
        right = std::min(right, 560 + kMargin);
        bottom = std::min(bottom, 340 + kMargin);
    }
    const int nWidth = static_cast<int>(right - left);
    const int nHeight = static_cast<int>(bottom - top);

    QBuffer buffer(pBytes);
    buffer.open(QIODevice::WriteOnly);
    bool bWritten = false;
    if (format == Format::Png) {
        QImage image(nWidth, nHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        {
            QPainter painter(&image);
            painter.translate(
                static_cast<qreal>(-left), static_cast<qreal>(-top));
            Draw(view, painter);
        }
        bWritten = image.save(&buffer, "PNG");
    } else {
        QSvgGenerator svg;
        svg.setOutputDevice(&buffer);
        svg.setSize(QSize(nWidth, nHeight));
        svg.setViewBox(QRect(0, 0, nWidth, nHeight));
        // A screen's resolution, so that the default font is the screen's.
        svg.setResolution(96);
        svg.setTitle("Kelpa");
        QPainter painter;
        bWritten = painter.begin(&svg);
        if (bWritten) {
            painter.fillRect(QRect(0, 0, nWidth, nHeight), Qt::white);
            painter.translate(
                static_cast<qreal>(-left), static_cast<qreal>(-top));
            Draw(view, painter);
            bWritten = painter.end();
        }
    }
    return bWritten;
}

int WriteOutput(const std::string& strPath, std::string_view bytes)
{
    const afx::FileWriteError error = afx::WriteWholeFile(strPath, bytes);
    return error.Failed() ? CannotWrite(strPath, error) : 0;
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    const int nStatus = ParseArguments(argc, argv, &options);
    if (nStatus >= 0)
        return nStatus;

    Format format = Format::Csv;
    const std::string& strOutput = options.strOutput;
    if (strOutput == "-" || EndsWithNoCase(strOutput, ".csv"))
        format = Format::Csv;
    else if (EndsWithNoCase(strOutput, ".png"))
        format = Format::Png;
    else if (EndsWithNoCase(strOutput, ".svg"))
        format = Format::Svg;
    else
        return Fail("cannot tell the format of '" + strOutput
            + "': use .csv, .png, .svg or -");

    // A target that is no file to replace is refused before any work; the
    // output replaces an earlier file only once it is complete.
    const bool bToStandardOutput = strOutput == "-";
    if (!bToStandardOutput) {
        afx::FileWriteTarget target;
        const afx::FileWriteError error
            = afx::InspectWriteTarget(strOutput, &target);
        if (error.Failed())
            return CannotWrite(strOutput, error);
    }

    // Fonts need a GUI application; no window is ever shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    // The view without a window, bound to its document as a frame binds it.
    std::unique_ptr<CKelpaDoc> pDocument(
        static_cast<CKelpaDoc*>(RUNTIME_CLASS(CKelpaDoc)->CreateObject()));
    pDocument->m_bAutoDelete = FALSE;  // owned here, not by its view
    std::unique_ptr<CKelpaView> pView(
        static_cast<CKelpaView*>(RUNTIME_CLASS(CKelpaView)->CreateObject()));
    pDocument->AddView(pView.get());
    CKelpaView& view = *pView;
    view.m_tapN = options.nTaps;
    if (options.fs) {
        view.m_fs = *options.fs;
        // As after a new sampling frequency in the program.
        view.m_freqRange = view.m_fs / 2.0;
    }
    if (options.ampRange)
        view.m_ampRange = *options.ampRange;
    if (options.freqRange)
        view.m_freqRange = *options.freqRange;
    // As after a confirmed tap count.
    view.m_bReady = 1;

    if (format == Format::Csv) {
        view.MakeCoefficients(view.m_h);
        view.ComputeResponse(view.m_gain, view.m_phase);
        const std::string text = MakeCsv(view);
        if (bToStandardOutput) {
            std::cout << text << std::flush;
            return std::cout ? 0 : Fail("cannot write to standard output");
        }
        return WriteOutput(strOutput, text);
    }
    QByteArray bytes;
    if (!EncodePicture(view, format, &bytes))
        return Fail("cannot encode the picture for " + strOutput);
    return WriteOutput(strOutput,
        std::string_view(
            bytes.constData(), static_cast<std::size_t>(bytes.size())));
}
