// GraphHooks.h : what every CKelpaView window gets beside the view
//
// The readout under the pointer, the graph's context menu, the tap count's
// keys, the further views' windows and the followers of the graph's
// settings are message hooks that each CKelpaView window gets as it is
// created, so that the view's class, its command table and its OnDraw stay
// as they are. Their texts, their menus and the window picture's legend
// live in KelpaExtra.rc, a resource module of its own searched after the
// program's.
#ifndef KELPA_VIEW_GRAPHHOOKS_H
#define KELPA_VIEW_GRAPHHOOKS_H

// Adds the resource module and has the hooks added to each CKelpaView
// window made from now on. A program calls it once as it starts, before it
// makes a view or draws the window's picture; later calls do nothing.
void RegisterGraphAdditions();

#endif
