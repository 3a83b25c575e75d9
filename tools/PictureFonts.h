// The fonts of kelpa-export's pictures. Fontconfig reads some fifty files
// of configuration as it starts, most of them about faces a picture never
// uses, and the descriptions of every configuration the system could
// enable besides; the picture module starts it instead with a
// configuration of its own: the folder of the program's faces (IPA Gothic,
// which every picture and page is drawn in, and IPA P Gothic beside it),
// read from the system's font cache, and the system's rendering rules
// (hinting, smoothing, the LCD filter, synthetic styles) as they are
// enabled in its configuration, so that the glyphs come out as before.
#ifndef KELPA_TOOLS_PICTUREFONTS_H
#define KELPA_TOOLS_PICTUREFONTS_H

#include <string>

// Makes that configuration fontconfig's current one; call it before the
// GUI layer starts. Nothing changes, and fontconfig reads the system's
// configuration as usual, where the user names a configuration of their
// own (FONTCONFIG_FILE, FONTCONFIG_PATH, FONTCONFIG_SYSROOT), where the
// faces are not where the program was built to find them, or where the
// configuration cannot be made. True when it was made current.
bool UsePictureFontConfiguration();

// The file of the face that pictures are drawn in, IPA Gothic, as
// fontconfig's current configuration names it; empty where no file of
// that face is installed and fontconfig's nearest face stands in, as for
// any program.
std::string PictureFontFile();

// Reads strFile whole: empty when it can be, otherwise the line that tells
// which file and why. A picture whose face cannot be read would be drawn
// in another face's metrics, so none is made. Read it before the first
// picture loads the face, so that its file is opened here first. Safe on
// any thread.
std::string ReadPictureFont(const std::string& strFile);

// The line for a picture that was laid out in another face because the
// face of strFile failed to load as it was drawn (afx::GetFaceLoadFailures):
// why its file cannot be read where it cannot be now, else that it could
// not be loaded then. Safe on any thread.
std::string PictureFontLoadFault(const std::string& strFile);

#endif
