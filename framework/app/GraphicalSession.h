// Whether the program can open windows at all, asked before the toolkit
// starts: without a display the toolkit gives up with an abort and advice
// about reinstalling, which tells a person nothing about the real cause.
#ifndef KELPA_FRAMEWORK_APP_GRAPHICALSESSION_H
#define KELPA_FRAMEWORK_APP_GRAPHICALSESSION_H

#include "framework/core/Types.h"

// TRUE with a display to draw on (DISPLAY or WAYLAND_DISPLAY set), and
// whenever a window system was chosen explicitly (QT_QPA_PLATFORM, or a
// -platform argument): an off-screen or other platform needs no display,
// and an explicit choice that fails is the toolkit's to report.
BOOL AfxHasGraphicalSession(int argc, char* argv[]);

// Whether a display named by DISPLAY or WAYLAND_DISPLAY answers: the X
// server accepts a connection, or the Wayland socket does. TRUE as well
// when a window system was chosen explicitly, as above, and when neither is
// named. Connects once to each display named and closes again.
BOOL AfxCanReachGraphicalSession(int argc, char* argv[]);

// The Debian package of the window system's plugin that the toolkit would
// need and does not have: "qt6-wayland" when the only display that answers
// is a Wayland one and no Wayland platform plugin is installed, where the
// toolkit would abort. nullptr otherwise, and whenever a window system was
// chosen explicitly.
const char* AfxMissingPlatformPackage(int argc, char* argv[]);

#endif
