// The view's settings before the user changes any, and the picture's least
// size. Plain numbers beside the engine they feed, so that the exporter's
// CSV path, which has no view and no framework, starts from the same ones.
#ifndef KELPA_ANALYSIS_VIEWDEFAULTS_H
#define KELPA_ANALYSIS_VIEWDEFAULTS_H

constexpr int kDefaultTapN = 10;
constexpr double kDefaultFs = 44100.0;         // [Hz]
constexpr double kDefaultAmpRange = 100.0;     // [dB]
constexpr double kDefaultFreqRange = 22050.0;  // [Hz], half of kDefaultFs
constexpr double kProgramPi = 3.14159;         // not the exact value

// The graph with its labels and a margin: a picture of the view is never
// smaller than this, in pixels.
constexpr int kPictureWidth = 560;
constexpr int kPictureHeight = 340;

#endif
