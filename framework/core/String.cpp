#include "framework/core/String.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/core/Diagnostics.h"

CString::CString(LPCTSTR lpsz)
    : m_text(lpsz ? lpsz : "")
{
}

CString::CString(LPCTSTR lpch, int nLength)
{
    if (lpch != nullptr && nLength > 0)
        m_text.assign(lpch, static_cast<std::size_t>(nLength));
}

CString::CString(std::string_view text)
    : m_text(text)
{
}

CString::CString(TCHAR ch, int nRepeat)
{
    if (nRepeat > 0)
        m_text.assign(static_cast<std::size_t>(nRepeat), ch);
}

int CString::GetLength() const
{
    return static_cast<int>(m_text.size());
}

BOOL CString::IsEmpty() const
{
    return m_text.empty();
}

void CString::Empty()
{
    m_text.clear();
}

TCHAR CString::GetAt(int nIndex) const
{
    ASSERT(nIndex >= 0 && nIndex < GetLength());
    if (nIndex < 0 || nIndex >= GetLength())
        return '\0';
    return m_text[static_cast<std::size_t>(nIndex)];
}

TCHAR CString::operator[](int nIndex) const
{
    return GetAt(nIndex);
}

CString::operator LPCTSTR() const
{
    return m_text.c_str();
}

CString& CString::operator=(LPCTSTR lpsz)
{
    m_text = lpsz ? lpsz : "";
    return *this;
}

CString& CString::operator+=(const CString& str)
{
    m_text += str.m_text;
    return *this;
}

CString& CString::operator+=(LPCTSTR lpsz)
{
    if (lpsz)
        m_text += lpsz;
    return *this;
}

CString& CString::operator+=(TCHAR ch)
{
    m_text += ch;
    return *this;
}

CString operator+(const CString& a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(const CString& a, LPCTSTR b)
{
    CString r(a);
    r += b;
    return r;
}

CString operator+(LPCTSTR a, const CString& b)
{
    CString r(a);
    r += b;
    return r;
}

int CString::Compare(LPCTSTR lpsz) const
{
    return std::strcmp(m_text.c_str(), lpsz ? lpsz : "");
}

int CString::CompareNoCase(LPCTSTR lpsz) const
{
    const char* a = m_text.c_str();
    const char* b = lpsz ? lpsz : "";
    for (;; ++a, ++b) {
        auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a')
                                          : c;
        };
        const unsigned char ca = static_cast<unsigned char>(lower(*a));
        const unsigned char cb = static_cast<unsigned char>(lower(*b));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
}

bool operator==(const CString& a, const CString& b)
{
    return a.m_text == b.m_text;
}

bool operator==(const CString& a, LPCTSTR b)
{
    return a.Compare(b) == 0;
}

bool operator<(const CString& a, const CString& b)
{
    return a.m_text < b.m_text;
}

CString CString::Left(int nCount) const
{
    nCount = std::clamp(nCount, 0, GetLength());
    return CString(std::string_view(m_text).substr(0, nCount));
}

CString CString::Mid(int nFirst) const
{
    return Mid(nFirst, GetLength());
}

CString CString::Mid(int nFirst, int nCount) const
{
    nFirst = std::clamp(nFirst, 0, GetLength());
    nCount = std::clamp(nCount, 0, GetLength() - nFirst);
    return CString(std::string_view(m_text).substr(nFirst, nCount));
}

CString CString::Right(int nCount) const
{
    nCount = std::clamp(nCount, 0, GetLength());
    return CString(std::string_view(m_text).substr(GetLength() - nCount));
}

int CString::Find(TCHAR ch, int nStart) const
{
    if (nStart < 0 || nStart > GetLength())
        return -1;
    const auto pos = m_text.find(ch, static_cast<std::size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(LPCTSTR lpszSub, int nStart) const
{
    if (lpszSub == nullptr || nStart < 0 || nStart > GetLength())
        return -1;
    const auto pos = m_text.find(lpszSub, static_cast<std::size_t>(nStart));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

static bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f'
        || c == '\v';
}

void CString::TrimLeft()
{
    std::size_t i = 0;
    while (i < m_text.size() && IsBlank(m_text[i]))
        ++i;
    m_text.erase(0, i);
}

void CString::TrimRight()
{
    while (!m_text.empty() && IsBlank(m_text.back()))
        m_text.pop_back();
}

void CString::Format(LPCTSTR lpszFormat, ...)
{
    va_list args;
    va_start(args, lpszFormat);
    FormatV(lpszFormat, args);
    va_end(args);
}

void CString::FormatV(LPCTSTR lpszFormat, va_list args)
{
    ASSERT(lpszFormat != nullptr);
    if (lpszFormat == nullptr) {
        m_text.clear();
        return;
    }
    // Measure first, then format into a buffer of exactly that size.
    va_list measure;
    va_copy(measure, args);
    const int nNeeded = std::vsnprintf(nullptr, 0, lpszFormat, measure);
    va_end(measure);
    if (nNeeded < 0) {
        m_text.clear();
        return;
    }
    std::vector<char> buffer(static_cast<std::size_t>(nNeeded) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), lpszFormat, args);
    m_text.assign(buffer.data(), static_cast<std::size_t>(nNeeded));
}

namespace {

struct Utf8Step {
    char32_t cp;          // U+FFFD when the sequence is malformed
    std::size_t nLength;  // bytes it takes, at least one
    bool bValid;
};

// Decodes the sequence at s[i]. A malformed one of a plausible shape is
// taken whole, so that it gives one replacement character.
Utf8Step DecodeUtf8(const unsigned char* s, std::size_t n, std::size_t i)
{
    const unsigned char c = s[i];
    if (c < 0x80)
        return {c, 1, true};
    char32_t cp = 0;
    std::size_t len = 1;
    bool bValid = false;
    if ((c >> 5) == 0x6 && i + 1 < n && (s[i + 1] >> 6) == 0x2) {
        cp = ((c & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
        bValid = cp >= 0x80;
        len = bValid ? 2 : 1;
    } else if ((c >> 4) == 0xE && i + 2 < n && (s[i + 1] >> 6) == 0x2
        && (s[i + 2] >> 6) == 0x2) {
        cp = ((c & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6)
            | (s[i + 2] & 0x3Fu);
        len = 3;
        bValid = cp >= 0x800 && (cp < 0xD800 || cp > 0xDFFF);
    } else if ((c >> 3) == 0x1E && i + 3 < n && (s[i + 1] >> 6) == 0x2
        && (s[i + 2] >> 6) == 0x2 && (s[i + 3] >> 6) == 0x2) {
        cp = ((c & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12)
            | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu);
        len = 4;
        bValid = cp >= 0x10000 && cp <= 0x10FFFF;
    }
    return {bValid ? cp : 0xFFFD, len, bValid};
}

// Calls visit with each code point of text, U+FFFD for each malformed
// sequence.
template <typename Visit> void DecodeEach(std::string_view text, Visit visit)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = DecodeUtf8(s, text.size(), i);
        i += step.nLength;
        visit(step.cp);
    }
}

}  // namespace

bool CString::IsUtf8(std::string_view text)
{
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        const Utf8Step step = DecodeUtf8(s, text.size(), i);
        if (!step.bValid)
            return false;
        i += step.nLength;
    }
    return true;
}

std::u16string CString::ToUtf16() const
{
    std::u16string out;
    out.reserve(m_text.size());
    DecodeEach(m_text, [&out](char32_t cp) {
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    });
    return out;
}

std::u32string CString::ToUtf32() const
{
    std::u32string out;
    out.reserve(m_text.size());
    DecodeEach(m_text, [&out](char32_t cp) { out += cp; });
    return out;
}

CString CString::FromUtf16(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < text.size()
            && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (cp >= 0xD800 && cp <= 0xDFFF) {
            cp = 0xFFFD;  // a lone surrogate
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return CString(std::string_view(out));
}
