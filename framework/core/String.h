// CString: the class library's string, holding UTF-8 text.
#ifndef KELPA_FRAMEWORK_CORE_STRING_H
#define KELPA_FRAMEWORK_CORE_STRING_H

#include <cstdarg>
#include <string>
#include <string_view>

#include "framework/core/Types.h"

class CString {
public:
    CString() = default;
    CString(LPCTSTR lpsz);  // null gives an empty string
    CString(LPCTSTR lpch, int nLength);
    CString(std::string_view text);
    CString(TCHAR ch, int nRepeat = 1);

    int GetLength() const;
    BOOL IsEmpty() const;
    void Empty();
    TCHAR GetAt(int nIndex) const;
    TCHAR operator[](int nIndex) const;
    operator LPCTSTR() const;

    CString& operator=(LPCTSTR lpsz);
    CString& operator+=(const CString& str);
    CString& operator+=(LPCTSTR lpsz);
    CString& operator+=(TCHAR ch);
    friend CString operator+(const CString& a, const CString& b);
    friend CString operator+(const CString& a, LPCTSTR b);
    friend CString operator+(LPCTSTR a, const CString& b);

    int Compare(LPCTSTR lpsz) const;
    int CompareNoCase(LPCTSTR lpsz) const;  // ASCII letters only
    friend bool operator==(const CString& a, const CString& b);
    friend bool operator==(const CString& a, LPCTSTR b);
    friend bool operator<(const CString& a, const CString& b);

    CString Left(int nCount) const;
    CString Mid(int nFirst) const;
    CString Mid(int nFirst, int nCount) const;
    CString Right(int nCount) const;
    int Find(TCHAR ch, int nStart = 0) const;
    int Find(LPCTSTR lpszSub, int nStart = 0) const;
    void TrimLeft();
    void TrimRight();

    // printf-style formatting; the result is as long as the text needs.
    void Format(LPCTSTR lpszFormat, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(LPCTSTR lpszFormat, va_list args);

    // Loads a string of the module's string table; FALSE when there is none.
    BOOL LoadString(UINT nID);

    // Conversions for the framework's use.
    const std::string& Str() const { return m_text; }
    // Malformed UTF-8 becomes U+FFFD, one for each byte that starts no
    // sequence of a plausible shape.
    std::u16string ToUtf16() const;
    std::u32string ToUtf32() const;  // the code points, decoded as above
    static bool IsUtf8(std::string_view text);  // well-formed UTF-8
    static CString FromUtf16(std::u16string_view text);

private:
    std::string m_text;
};

#endif
