// render-icon: draws an SVG icon as a PNG of the given size, for the
// build, which makes the desktop's larger icons from the one scalable
// drawing.
//   render-icon SOURCE.svg SIZE OUTPUT.png
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "files/FileWriter.h"

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: render-icon SOURCE.svg SIZE OUTPUT.png\n");
        return 2;
    }
    const int nSize = std::atoi(argv[2]);
    if (nSize < 1 || nSize > 4096) {
        std::fprintf(stderr, "render-icon: '%s' is not a size\n", argv[2]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render-icon: cannot read %s\n", argv[1]);
        return 1;
    }
    QImage image(nSize, nSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        std::fprintf(stderr, "render-icon: cannot encode the PNG\n");
        return 1;
    }
    const afx::FileWriteError error = afx::WriteWholeFile(
        argv[3], std::string_view(png.constData(), png.size()));
    if (error.Failed()) {
        std::fprintf(stderr, "render-icon: cannot write %s: %s\n", argv[3],
            error.SystemReason().c_str());
        return 1;
    }
    return 0;
}
