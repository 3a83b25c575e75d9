// The .res container on arbitrary bytes, then each entry's data through the
// parser its type names.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "framework/resources/ResourceFile.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/ResourceChecks.h"

namespace {

bool Within(std::span<const BYTE> part, std::span<const BYTE> whole)
{
    const auto begin = reinterpret_cast<std::uintptr_t>(whole.data());
    const auto at = reinterpret_cast<std::uintptr_t>(part.data());
    return part.empty()
        || (at >= begin && at - begin <= whole.size()
            && part.size() <= whole.size() - (at - begin));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const std::span<const BYTE> bytes(pData, nSize);
    afx::ResourceFile file;
    std::string strError;
    if (!file.Parse(bytes, &strError)) {
        FUZZ_CHECK(!strError.empty());
        FUZZ_CHECK(file.Entries().empty());
        return 0;
    }
    for (const afx::ResourceEntry& entry : file.Entries()) {
        FUZZ_CHECK(Within(entry.data, bytes));
        if (entry.type.bNumeric && entry.name.bNumeric)
            FUZZ_CHECK(file.Find(entry.type.nId, entry.name.nId) != nullptr);
        fuzz::CheckResourceOfType(entry.type, entry.data);
    }
    return 0;
}
