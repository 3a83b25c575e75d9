// Private to the framework: the one PNG encoder, for pictures and pages
// alike.
#ifndef KELPA_FRAMEWORK_GDI_PNGENCODER_P_H
#define KELPA_FRAMEWORK_GDI_PNGENCODER_P_H

#include <QImage>
#include <string>

namespace afx {

// image as PNG into *pBytes: with a palette where it has at most 256
// colours (a picture of lines and text on white), compressed quickly.
// False when it could not be encoded; *pBytes is then left alone.
bool EncodePng(QImage image, std::string* pBytes);

}  // namespace afx

#endif
