// Resource and command ids of Kelpa.
#ifndef KELPA_RES_RESOURCE_H
#define KELPA_RES_RESOURCE_H

#define IDD_ABOUTBOX 100
#define IDR_MAINFRAME 128
#define IDR_KELPATYPE 129
#define IDD_DLGTAPN 131
#define IDD_DLGSCALE 132
#define IDD_DLGFS 133

#define IDC_TAPN 1000
#define IDC_AMPRANGE 1001
#define IDC_FREQRANGE 1002
#define IDC_FS 1002

#define ID_TAPN 32771
#define ID_SCALE 32772
#define ID_FS 32773

#endif
