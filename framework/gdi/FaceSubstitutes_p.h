// Private to the framework: the faces of the platform the program was
// written for, and the installed families that stand in for them. Dialogs
// and device contexts both ask here, so one face name comes out as one
// family wherever it is used.
#ifndef KELPA_FRAMEWORK_GDI_FACESUBSTITUTES_P_H
#define KELPA_FRAMEWORK_GDI_FACESUBSTITUTES_P_H

#include <QString>
#include <QStringList>

namespace afx {

// Registers the substitution table with Qt (QFont::insertSubstitutions),
// once per process, so that a QFont naming such a face finds its stand-in
// too. The functions below call it themselves; the application calls it as
// it starts.
void RegisterFaceSubstitutes();

// The family that stands in for a face name this platform may lack: the
// face itself when it is installed, else the first installed of its
// substitutes, else (for a face of the table) the default face or another
// Japanese Gothic face, else the face unchanged.
// An empty face name stands for the default face. Safe on any thread.
QString SubstituteFontFace(const QString& strFace);

// The families text in this face is drawn with: its stand-in, then the
// default face for a face this platform lacks and for characters the
// stand-in has no glyph for. The default face is left out behind itself and
// behind the stock face, which covers the same characters.
QStringList FamiliesForFace(const QString& strFace);

// The families a document that names this one (an SVG picture) should list,
// so that a renderer without it still finds a face of its metrics: the
// family, the others that stand in for the same faces, those faces' own
// names, and last the generic family (monospace for a fixed-pitch face).
QStringList FallbackFamilies(const QString& family);

// Whether family is an installed family as the font database spells it
// (SubstituteFontFace gives such names). Safe on any thread.
bool IsInstalledFamily(const QString& family);

// Counts text that was to be laid out in an installed family which the font
// system then failed to load, so that another face stood in for it
// (GetFaceLoadFailures). Safe on any thread.
void NoteFaceLoadFailure();

}  // namespace afx

#endif
