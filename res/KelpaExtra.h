// Resource and command ids of the view's additions in KelpaExtra.rc: the
// readout under the pointer and the context menu. They share no id with
// resource.h.
#ifndef KELPA_RES_KELPAEXTRA_H
#define KELPA_RES_KELPAEXTRA_H

#define IDR_GRAPH_CONTEXT 200

#define IDS_GRAPH_READOUT 201
#define IDS_GRAPH_PICTURE_FAILED 203
#define IDS_GRAPH_CLIPBOARD_FAILED 204
#define IDS_GRAPH_FILTER_PNG 205
#define IDS_GRAPH_FILTER_SVG 206
#define IDS_GRAPH_FILTER_CSV 207

#define ID_GRAPH_COPY_PICTURE 32801
#define ID_GRAPH_COPY_POINTS 32802
#define ID_GRAPH_SAVE_PNG 32803
#define ID_GRAPH_SAVE_SVG 32804
#define ID_GRAPH_SAVE_POINTS 32805

#endif
