// Runs the resource parsers on untrusted bytes and checks what their headers
// promise: a refusal comes with a reason, an accepted resource is
// consistent (image sizes match their pixels, texts are well-formed UTF-8,
// counts are as the format requires). A broken promise aborts.
#ifndef KELPA_FUZZ_RESOURCECHECKS_H
#define KELPA_FUZZ_RESOURCECHECKS_H

#include <span>

#include "framework/core/Types.h"
#include "framework/resources/ResourceFile.h"

namespace fuzz {

void CheckStringBlock(std::span<const BYTE> data);
void CheckMenuTemplate(std::span<const BYTE> data);
void CheckAcceleratorTable(std::span<const BYTE> data);
void CheckDialogTemplate(std::span<const BYTE> data);
void CheckIconGroup(std::span<const BYTE> data);
void CheckIconImage(std::span<const BYTE> data);
void CheckBitmap(std::span<const BYTE> data);
void CheckToolBar(std::span<const BYTE> data);
void CheckVersionInfo(std::span<const BYTE> data);

// The parser that reads resources of this type; every parser when none
// does, so that unknown entries still exercise them.
void CheckResourceOfType(
    const afx::ResourceName& type, std::span<const BYTE> data);
void CheckWithEveryParser(std::span<const BYTE> data);

}  // namespace fuzz

#endif
