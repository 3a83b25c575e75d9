#include "files/ShownName.h"

#include <cstdio>

namespace afx {

namespace {

const char* NamedEscape(unsigned char c)
{
    switch (c) {
    case '\a':
        return "\\a";
    case '\b':
        return "\\b";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\v':
        return "\\v";
    case '\f':
        return "\\f";
    case '\r':
        return "\\r";
    case '\\':
        return "\\\\";
    default:
        return nullptr;
    }
}

// The length of the well-formed UTF-8 sequence that text starts with, and
// its code point; 0 when the first byte starts none (a stray continuation
// byte, an overlong form, a surrogate, a cut sequence).
std::size_t Utf8Sequence(std::string_view text, char32_t* pCode)
{
    const auto c = static_cast<unsigned char>(text[0]);
    std::size_t nLength;
    char32_t code;
    char32_t nSmallest;
    if (c < 0x80) {
        *pCode = c;
        return 1;
    }
    if (c >= 0xC2 && c <= 0xDF) {
        nLength = 2;
        code = c & 0x1F;
        nSmallest = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        nLength = 3;
        code = c & 0x0F;
        nSmallest = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        nLength = 4;
        code = c & 0x07;
        nSmallest = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < nLength)
        return 0;
    for (std::size_t i = 1; i < nLength; ++i) {
        const auto next = static_cast<unsigned char>(text[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    if (code < nSmallest || code > 0x10FFFF
        || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    *pCode = code;
    return nLength;
}

bool IsC1(char32_t code)
{
    return code >= 0x80 && code <= 0x9F;
}

}  // namespace

std::string ShownName(std::string_view name)
{
    std::string shown;
    shown.reserve(name.size());
    while (!name.empty()) {
        const auto c = static_cast<unsigned char>(name[0]);
        char32_t code = 0;
        const std::size_t nLength = Utf8Sequence(name, &code);
        char escape[8];
        if (const char* pszNamed = NamedEscape(c)) {
            shown += pszNamed;
        } else if (c < 0x20 || c == 0x7F || (nLength == 0 && IsC1(c))) {
            // A lone byte 0x80-0x9F is a C1 code to a terminal that reads
            // bytes as Latin-1: 0x9B starts a control sequence.
            std::snprintf(escape, sizeof escape, "\\x%02x", c);
            shown += escape;
        } else if (nLength > 0 && IsC1(code)) {
            std::snprintf(
                escape, sizeof escape, "\\u%04x", static_cast<unsigned>(code));
            shown += escape;
        } else {
            shown += name.substr(0, nLength > 0 ? nLength : 1);
        }
        name.remove_prefix(nLength > 0 ? nLength : 1);
    }
    return shown;
}

}  // namespace afx
