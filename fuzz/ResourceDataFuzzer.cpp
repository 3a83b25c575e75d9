// Every resource parser on the same arbitrary bytes: string blocks, menus,
// accelerators, dialog templates, icon groups and images, bitmaps, tool
// bars and version blocks.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/ResourceChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    fuzz::CheckWithEveryParser(std::span<const BYTE>(pData, nSize));
    return 0;
}
