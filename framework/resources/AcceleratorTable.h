// Accelerator tables (RT_ACCELERATOR): eight bytes an entry, the last entry
// flagged 0x80.
#ifndef KELPA_FRAMEWORK_RESOURCES_ACCELERATORTABLE_H
#define KELPA_FRAMEWORK_RESOURCES_ACCELERATORTABLE_H

#include <span>
#include <string>
#include <vector>

#include "framework/core/Types.h"

namespace afx {

struct AcceleratorEntry {
    WORD fFlags = 0;  // FVIRTKEY, FSHIFT, FCONTROL, FALT, end bit, as stored
    WORD wKey = 0;    // a virtual-key code when FVIRTKEY, else a character
    WORD wCmd = 0;    // the command id sent
};

bool ParseAcceleratorTable(std::span<const BYTE> data,
    std::vector<AcceleratorEntry>& entries, std::string* pError = nullptr);

bool LoadAcceleratorTable(UINT nID, std::vector<AcceleratorEntry>& entries);

}  // namespace afx

#endif
