/*
 * Takes values off a byte span by moving one position forward, with a single failure flag shared
 * by all reads. Need guards the basic reads, and the wider ones are built on those. Once the flag
 * is set nothing here clears it, so a caller can read several fields and test Ok afterwards.
 */
#include "framework/resources/ByteReader.h"

namespace afx {

bool ByteReader::Need(std::size_t n)
{
    // The position never passes the end, so this subtraction cannot wrap, whereas adding a huge n
    // to the position could.
    if (!m_bOk || n > m_bytes.size() - m_nPos) {
        m_bOk = false;
        return false;
    }
    return true;
}

BYTE ByteReader::Byte()
{
    if (!Need(1))
        return 0;
    return m_bytes[m_nPos++];
}

WORD ByteReader::Word()
{
    if (!Need(2))
        return 0;
    const WORD w
        = static_cast<WORD>(m_bytes[m_nPos] | (m_bytes[m_nPos + 1] << 8));
    m_nPos += 2;
    return w;
}

// The low word comes first: bytes 78 56 34 12 give 0x5678 and 0x1234, hence 0x12345678.
DWORD ByteReader::Dword()
{
    const DWORD lo = Word();
    const DWORD hi = Word();
    return lo | (hi << 16);
}

std::u16string ByteReader::String()
{
    std::u16string s;
    for (;;) {
        const WORD c = Word();
        if (!m_bOk || c == 0)
            break;
        s += static_cast<char16_t>(c);
    }
    return s;
}

ResourceName ByteReader::NameOrOrdinal()
{
    ResourceName name;
    if (!Need(2))
        return name;
    // Peeks without consuming, because in the other case these two bytes are the string's first
    // character.
    if (m_bytes[m_nPos] == 0xFF && m_bytes[m_nPos + 1] == 0xFF) {
        Word();
        name.bNumeric = true;
        name.nId = Word();
    } else {
        name.bNumeric = false;
        name.strName = String();
    }
    return name;
}

std::span<const BYTE> ByteReader::Bytes(std::size_t n)
{
    if (!Need(n))
        return {};
    auto s = m_bytes.subspan(m_nPos, n);
    m_nPos += n;
    return s;
}

// At position 18, Align(4) skips 2 bytes to reach 20; n must not be zero.
void ByteReader::Align(std::size_t n)
{
    const std::size_t rem = m_nPos % n;
    if (rem != 0)
        Skip(n - rem);
}

void ByteReader::Seek(std::size_t nPos)
{
    if (nPos > m_bytes.size())
        m_bOk = false;
    else
        m_nPos = nPos;
}

}  // namespace afx
