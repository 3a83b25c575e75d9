// Classic dialog templates (RT_DIALOG): DLGTEMPLATE followed by its menu,
// class, caption and font, then one DLGITEMTEMPLATE per control, each on a
// four-byte boundary.
#ifndef KELPA_FRAMEWORK_RESOURCES_DIALOGTEMPLATE_H
#define KELPA_FRAMEWORK_RESOURCES_DIALOGTEMPLATE_H

#include <span>
#include <string>
#include <vector>

#include "framework/core/String.h"
#include "framework/core/Types.h"
#include "framework/resources/ResourceFile.h"

namespace afx {

// Predefined control classes, stored as ordinals.
enum : WORD {
    kClassButton = 0x0080,
    kClassEdit = 0x0081,
    kClassStatic = 0x0082,
    kClassListBox = 0x0083,
    kClassScrollBar = 0x0084,
    kClassComboBox = 0x0085,
};

struct DialogItemTemplate {
    DWORD style = 0;
    DWORD dwExtendedStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    int nId = 0;                         // IDC_STATIC reads back as -1
    ResourceName windowClass;            // usually one of the ordinals above
    ResourceName title;  // text, or an ordinal (the icon of an SS_ICON static)
    std::vector<BYTE> creationData;

    CString TitleText() const;  // the title as UTF-8; empty for an ordinal
};

struct DialogTemplate {
    DWORD style = 0;
    DWORD dwExtendedStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    ResourceName menu;                   // ordinal 0 when none
    ResourceName windowClass;            // ordinal 0 when none
    CString strCaption;
    WORD wPointSize = 0;  // present when style has DS_SETFONT
    CString strFaceName;
    std::vector<DialogItemTemplate> items;  // template order = tab order
};

bool ParseDialogTemplate(std::span<const BYTE> data, DialogTemplate& dialog,
    std::string* pError = nullptr);

bool LoadDialogTemplate(UINT nID, DialogTemplate& dialog);

}  // namespace afx

#endif
