// A bounds-checked little-endian reader over resource bytes. Every read past
// the end fails and leaves the reader failed, so parsers test once at the end.
#ifndef KELPA_FRAMEWORK_RESOURCES_BYTEREADER_H
#define KELPA_FRAMEWORK_RESOURCES_BYTEREADER_H

#include <span>
#include <string>

#include "framework/core/Types.h"
#include "framework/resources/ResourceFile.h"

namespace afx {

class ByteReader {
public:
    explicit ByteReader(std::span<const BYTE> bytes)
        : m_bytes(bytes)
    {
    }

    bool Ok() const { return m_bOk; }
    bool AtEnd() const { return m_nPos >= m_bytes.size(); }
    std::size_t Position() const { return m_nPos; }
    std::size_t Remaining() const
    {
        return m_bOk ? m_bytes.size() - m_nPos : 0;
    }

    BYTE Byte();
    WORD Word();
    DWORD Dword();
    short Short() { return static_cast<short>(Word()); }

    // A NUL-terminated UTF-16 string.
    std::u16string String();
    // An ordinal (0xFFFF followed by a word) or a NUL-terminated string.
    ResourceName NameOrOrdinal();
    // Exactly n bytes; an empty span (and failure) when fewer remain.
    std::span<const BYTE> Bytes(std::size_t n);

    void Skip(std::size_t n) { Bytes(n); }
    // Moves to the next multiple of n bytes from the start.
    void Align(std::size_t n);
    void Seek(std::size_t nPos);

private:
    bool Need(std::size_t n);

    std::span<const BYTE> m_bytes;
    std::size_t m_nPos = 0;
    bool m_bOk = true;
};

}  // namespace afx

#endif
