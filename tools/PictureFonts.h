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

// Makes that configuration fontconfig's current one; call it before the
// GUI layer starts. Nothing changes, and fontconfig reads the system's
// configuration as usual, where the user names a configuration of their
// own (FONTCONFIG_FILE, FONTCONFIG_PATH, FONTCONFIG_SYSROOT), where the
// faces are not where the program was built to find them, or where the
// configuration cannot be made. True when it was made current.
bool UsePictureFontConfiguration();

#endif
