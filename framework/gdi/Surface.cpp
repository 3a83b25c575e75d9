#include "framework/gdi/Surface.h"

namespace afx {

void Surface::PenSelected(const SurfacePen&) { }

void Surface::FontSelected(const SurfaceFont&) { }

void Surface::MovedTo(const SurfacePoint&) { }

}  // namespace afx
