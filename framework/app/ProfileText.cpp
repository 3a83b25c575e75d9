#include "framework/app/ProfileText_p.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringDecoder>
#include <QStringView>
#include <algorithm>

namespace afx {

namespace {

// The characters that end a run of plain text while lines are read.
bool IsSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r';
}

bool IsSpecial(char ch)
{
    return ch == '\n' || ch == '\r' || ch == '"' || ch == ';' || ch == '='
        || ch == '\\';
}

bool IsHexDigit(char16_t ch)
{
    return (ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f')
        || (ch >= 'A' && ch <= 'F');
}

int HexValue(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'a' && ch <= 'f')
        return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return -1;
}

int OctValue(char ch)
{
    return ch >= '0' && ch <= '7' ? ch - '0' : -1;
}

struct Line {
    qsizetype nStart = 0;
    qsizetype nLength = 0;
    qsizetype nEquals = -1;  // of the first '=' outside quotes, in data
};

// The next line from nPos on. A quoted part may hold line breaks, a
// backslash keeps the character after it (a line break too), and ';'
// starts a comment: a whole line of it is passed over, and one after text
// ends the line. False when only blanks are left.
bool NextLine(QByteArrayView data, qsizetype& nPos, Line* pLine)
{
    const qsizetype nEnd = data.size();
    bool bInQuotes = false;
    qsizetype nEquals = -1;
    qsizetype nStart = nPos;
    while (nStart < nEnd && IsSpace(data[nStart]))
        ++nStart;
    qsizetype i = nStart;
    while (i < nEnd) {
        const char ch = data[i++];
        if (!IsSpecial(ch))
            continue;
        if (ch == '=') {
            if (!bInQuotes && nEquals < 0)
                nEquals = i - 1;
        } else if (ch == '\n' || ch == '\r') {
            if (i == nStart + 1) {
                ++nStart;
            } else if (!bInQuotes) {
                --i;
                break;
            }
        } else if (ch == '\\') {
            if (i < nEnd) {
                const char escaped = data[i++];
                if (i < nEnd) {
                    const char next = data[i];
                    if ((escaped == '\n' && next == '\r')
                        || (escaped == '\r' && next == '\n'))
                        ++i;
                }
            }
        } else if (ch == '"') {
            bInQuotes = !bInQuotes;
        } else if (i == nStart + 1) {  // ';' opens the line
            while (i < nEnd && data[i] != '\n' && data[i] != '\r')
                ++i;
            while (i < nEnd && IsSpace(data[i]))
                ++i;
            nStart = i;
        } else if (!bInQuotes) {
            --i;
            break;
        }
    }
    nPos = i;
    *pLine = {nStart, i - nStart, nEquals};
    return i > nStart;
}

// A key or section name as the file spells it: '\' stands for '/', %XX and
// %UXXXX for the character of that code.
QString UnescapedKey(QByteArrayView key)
{
    const QString decoded = QString::fromUtf8(key);
    const qsizetype nSize = decoded.size();
    QString result;
    result.reserve(nSize);
    qsizetype i = 0;
    while (i < nSize) {
        const QChar ch = decoded[i];
        if (ch == u'\\') {
            result += u'/';
            ++i;
            continue;
        }
        if (ch != u'%' || i == nSize - 1) {
            result += ch;
            ++i;
            continue;
        }
        qsizetype nFirst = i + 1;
        int nDigits = 2;
        if (decoded[nFirst] == u'U') {
            ++nFirst;
            nDigits = 4;
        }
        bool bOk = false;
        const ushort nCode = nFirst + nDigits > nSize
            ? 0
            : QStringView(decoded).sliced(nFirst, nDigits).toUShort(&bOk, 16);
        if (!bOk) {
            result += u'%';
            ++i;
            continue;
        }
        result += QChar(nCode);
        i = nFirst + nDigits;
    }
    return result;
}

void ChopTrailingBlanks(QString& text, qsizetype nLimit)
{
    qsizetype n = text.size();
    while (n > nLimit && (text[n - 1] == u' ' || text[n - 1] == u'\t'))
        --n;
    text.truncate(n);
}

// C's escapes of control characters by a letter: "\n" for a line feed.
struct LetterEscape {
    char chLetter;
    char16_t ch;
};
constexpr LetterEscape kLetterEscapes[] = {{'a', '\a'}, {'b', '\b'},
    {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'}, {'v', '\v'}};

// The character an escape's letter stands for; 0 for none.
char16_t EscapedCharacter(char ch)
{
    for (const LetterEscape& escape : kLetterEscapes) {
        if (escape.chLetter == ch)
            return escape.ch;
    }
    if (ch == '"' || ch == '?' || ch == '\'' || ch == '\\')
        return static_cast<char16_t>(ch);
    return 0;
}

// The letter that escapes ch when written, as the file spells '"' and '\'
// too; 0 for none.
char EscapeLetter(char16_t ch)
{
    for (const LetterEscape& escape : kLetterEscapes) {
        if (escape.ch == ch)
            return escape.chLetter;
    }
    if (ch == '"' || ch == '\\')
        return static_cast<char>(ch);
    return 0;
}

// A value as the file spells it, after the '='. Outside quotes, blanks
// around it go and a comma separates the items of a list. Escapes are C's,
// \x and octal ones of any length.
struct UnescapedValue {
    bool bList = false;
    QStringList items;  // one, unless bList
};

class ValueReader {
public:
    explicit ValueReader(QByteArrayView text)
        : m_text(text)
    {
    }

    UnescapedValue Read()
    {
        SkipBlanks();
        m_nChopLimit = 0;
        while (m_i < m_text.size()) {
            const char ch = m_text[m_i];
            if (ch == '\\') {
                if (!ReadEscape())
                    return Finish();
            } else if (ch == '"') {
                ++m_i;
                m_bQuoted = true;
                m_bInQuotes = !m_bInQuotes;
                if (!m_bInQuotes)
                    SkipBlanks();
                m_nChopLimit = m_current.size();
            } else if (ch == ',' && !m_bInQuotes) {
                if (!m_bQuoted)
                    ChopTrailingBlanks(m_current, m_nChopLimit);
                m_result.bList = true;
                m_result.items.append(m_current);
                m_current.clear();
                m_bQuoted = false;
                ++m_i;
                SkipBlanks();
                m_nChopLimit = 0;
            } else {
                ReadPlainRun();
            }
        }
        if (!m_bQuoted)
            ChopTrailingBlanks(m_current, m_nChopLimit);
        return Finish();
    }

private:
    void SkipBlanks()
    {
        while (
            m_i < m_text.size() && (m_text[m_i] == ' ' || m_text[m_i] == '\t'))
            ++m_i;
    }

    // Bytes up to the next backslash, quote or comma, as UTF-8. The decoder
    // keeps a sequence cut by an escape for the bytes after it.
    void ReadPlainRun()
    {
        qsizetype j = m_i + 1;
        while (j < m_text.size() && m_text[j] != '\\' && m_text[j] != '"'
            && m_text[j] != ',')
            ++j;
        m_current += m_fromUtf8(m_text.sliced(m_i, j - m_i));
        m_i = j;
    }

    // False when the text ends inside the escape.
    bool ReadEscape()
    {
        ++m_i;
        if (m_i >= m_text.size())
            return false;
        const char ch = m_text[m_i++];
        if (const char16_t escaped = EscapedCharacter(ch); escaped != 0) {
            m_current += QChar(escaped);
        } else if (ch == 'x') {
            if (m_i >= m_text.size())
                return false;
            if (HexValue(m_text[m_i]) >= 0)
                return ReadNumber(0, 4, &HexValue);
        } else if (OctValue(ch) >= 0) {
            return ReadNumber(
                static_cast<char16_t>(OctValue(ch)), 3, &OctValue);
        } else if (ch == '\n' || ch == '\r') {
            if (m_i < m_text.size()) {
                const char next = m_text[m_i];
                if ((next == '\n' || next == '\r') && next != ch)
                    ++m_i;
            }
        }
        m_nChopLimit = m_current.size();
        return true;
    }

    // The digits of a number escape; the value wraps at 16 bits.
    bool ReadNumber(char16_t nValue, int nShift, int (*pfnDigit)(char))
    {
        while (m_i < m_text.size() && pfnDigit(m_text[m_i]) >= 0) {
            nValue = static_cast<char16_t>(
                (nValue << nShift) + pfnDigit(m_text[m_i]));
            ++m_i;
        }
        m_current += QChar(nValue);
        m_nChopLimit = m_current.size();
        return m_i < m_text.size();
    }

    UnescapedValue Finish()
    {
        m_result.items.append(m_current);
        return std::move(m_result);
    }

    QByteArrayView m_text;
    qsizetype m_i = 0;
    bool m_bInQuotes = false;
    bool m_bQuoted = false;  // the current item had a quoted part
    qsizetype m_nChopLimit = 0;
    QString m_current;
    UnescapedValue m_result;
    QStringDecoder m_fromUtf8{QStringDecoder::Utf8};
};

// The arguments of "@Rect(1 2 3 4)" from the '(' at nOpen on.
QStringList SplitArguments(const QString& text, qsizetype nOpen)
{
    QStringList result;
    QString item;
    for (qsizetype i = nOpen + 1; i < text.size(); ++i) {
        const QChar ch = text[i];
        if (ch == u')') {
            result.append(item);
        } else if (ch == u' ') {
            result.append(item);
            item.clear();
        } else {
            item += ch;
        }
    }
    return result;
}

bool IsOpaque(const QString& text)
{
    return text.endsWith(u')')
        && (text.startsWith(u"@Variant(") || text.startsWith(u"@DateTime("));
}

QVariant ToVariant(const QString& text)
{
    if (!text.startsWith(u'@'))
        return text;
    if (text.endsWith(u')')) {
        if (text.startsWith(u"@ByteArray("))
            return QStringView(text).sliced(11).chopped(1).toLatin1();
        if (text.startsWith(u"@String("))
            return QStringView(text).sliced(8).chopped(1).toString();
        if (IsOpaque(text))
            return QVariant();
        if (text.startsWith(u"@Rect(")) {
            const QStringList args = SplitArguments(text, 5);
            if (args.size() == 4)
                return QRect(args[0].toInt(), args[1].toInt(), args[2].toInt(),
                    args[3].toInt());
        } else if (text.startsWith(u"@Size(")) {
            const QStringList args = SplitArguments(text, 5);
            if (args.size() == 2)
                return QSize(args[0].toInt(), args[1].toInt());
        } else if (text.startsWith(u"@Point(")) {
            const QStringList args = SplitArguments(text, 6);
            if (args.size() == 2)
                return QPoint(args[0].toInt(), args[1].toInt());
        } else if (text == QLatin1StringView("@Invalid()")) {
            return QVariant();
        }
    }
    if (text.startsWith(u"@@"))
        return text.sliced(1);
    return text;
}

QString FromVariant(const QVariant& value)
{
    switch (value.metaType().id()) {
    case QMetaType::UnknownType:
        return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray:
        return QStringLiteral("@ByteArray(")
            + QLatin1StringView(value.toByteArray()) + u')';
    case QMetaType::QRect: {
        const QRect r = value.toRect();
        return QString::asprintf(
            "@Rect(%d %d %d %d)", r.x(), r.y(), r.width(), r.height());
    }
    case QMetaType::QSize: {
        const QSize s = value.toSize();
        return QString::asprintf("@Size(%d %d)", s.width(), s.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = value.toPoint();
        return QString::asprintf("@Point(%d %d)", p.x(), p.y());
    }
    default: {
        const QString text = value.toString();
        if (text.contains(QChar::Null))
            return QStringLiteral("@String(") + text + u')';
        if (text.startsWith(u'@'))
            return u'@' + text;
        return text;
    }
    }
}

// An item as QSettings would write it again once read.
QString CanonicalItem(const QString& text)
{
    return IsOpaque(text) ? text : FromVariant(ToVariant(text));
}

void AppendHex(QByteArray& out, uint nCode)
{
    out += "\\x";
    out += QByteArray::number(nCode, 16);
}

// A value as the file spells it: control characters escaped, text as
// UTF-8, and quotes where blanks at either end or ';', ',' or '=' would
// otherwise be read differently. The reader decodes a value's plain bytes
// with one decoder, which drops a U+FEFF that comes first as a byte order
// mark, and cannot hold a lone surrogate in UTF-8: both are escaped, so
// that every value reads back as it was. bPlainWritten says whether plain
// bytes of this value went out already, in its earlier items too.
void AppendEscapedItem(
    QByteArray& out, const QString& text, bool& bPlainWritten)
{
    const bool bText = !(text.startsWith(u"@ByteArray(")
        || text.startsWith(u"@Variant(") || text.startsWith(u"@DateTime("));
    const qsizetype nStart = out.size();
    bool bNeedsQuotes = false;
    // After a \x or \0 escape a hexadecimal digit would be read as part of
    // it, so it is escaped too.
    bool bEscapeNextIfDigit = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar qch = text[i];
        const char16_t ch = qch.unicode();
        if (ch == ';' || ch == ',' || ch == '=')
            bNeedsQuotes = true;
        if (bEscapeNextIfDigit && IsHexDigit(ch)) {
            AppendHex(out, ch);
            continue;
        }
        bEscapeNextIfDigit = false;
        const bool bPair = qch.isHighSurrogate() && i + 1 < text.size()
            && text[i + 1].isLowSurrogate();
        if (ch == '\0') {
            out += "\\0";
            bEscapeNextIfDigit = true;
        } else if (const char chLetter = EscapeLetter(ch); chLetter != 0) {
            out += '\\';
            out += chLetter;
        } else if (ch <= 0x1F || (ch >= 0x7F && !bText)
            || (qch.isSurrogate() && !bPair)
            || (ch == 0xFEFF && !bPlainWritten)) {
            AppendHex(out, ch);
            bEscapeNextIfDigit = true;
        } else if (bText) {
            out += QStringView(text).sliced(i, bPair ? 2 : 1).toUtf8();
            bPlainWritten = true;
            if (bPair)
                ++i;
        } else {
            out += static_cast<char>(ch);
            bPlainWritten = true;
        }
    }
    if (bNeedsQuotes
        || (nStart < out.size()
            && (out[nStart] == ' ' || out[out.size() - 1] == ' '))) {
        out.insert(nStart, '"');
        out += '"';
    }
}

// Letters, digits and "_-." stand for themselves; '/' becomes '\'.
void AppendEscapedKey(QByteArray& out, const QString& key)
{
    for (const QChar& qch : key) {
        const char16_t ch = qch.unicode();
        const bool bPlain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z')
            || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-' || ch == '.';
        if (ch == '/')
            out += '\\';
        else if (bPlain)
            out += static_cast<char>(ch);
        else if (ch <= 0xFF)
            out += '%'
                + QByteArray::number(ch, 16).toUpper().rightJustified(2, '0');
        else
            out += "%U"
                + QByteArray::number(ch, 16).toUpper().rightJustified(4, '0');
    }
}

// "/a//b/" reads as "a/b".
QString NormalizedKey(const QString& key)
{
    QString result;
    result.reserve(key.size());
    for (const QString& part : key.split(u'/', Qt::SkipEmptyParts)) {
        if (!result.isEmpty())
            result += u'/';
        result += part;
    }
    return result;
}

// "[Name]" to the section's prefix, "Name/"; [General] holds the entries of
// no section, and [%General] those of a section named General.
QString SectionPrefix(QByteArrayView line)
{
    qsizetype nClose = line.indexOf(']');
    if (nClose < 0)
        nClose = line.size();
    const QByteArrayView name = line.first(nClose).sliced(1).trimmed();
    if (name.compare("general", Qt::CaseInsensitive) == 0)
        return QString();
    const QString strName = name.compare("%general", Qt::CaseInsensitive) == 0
        ? QString::fromLatin1(name.sliced(1))
        : UnescapedKey(name);
    return strName + u'/';
}

}  // namespace

ProfileText ProfileText::Parse(QByteArrayView text)
{
    // The lines of each section, in the order of the sections' names; a
    // section that comes again continues where it left off. A byte order
    // mark is passed over where sections are looked for, but stays in the
    // text of the entries before the first section, where the key it
    // starts, read as UTF-8, drops it.
    std::map<QString, QByteArray> sections;
    QString strSection;
    qsizetype nSectionStart = 0;
    qsizetype nPos = text.startsWith("\xef\xbb\xbf") ? 3 : 0;
    Line line;
    auto endSection = [&](qsizetype nEnd) {
        QByteArray& lines = sections[strSection];
        if (!lines.isEmpty())
            lines += '\n';
        lines += text.first(nEnd).sliced(nSectionStart);
    };
    while (NextLine(text, nPos, &line)) {
        const QByteArrayView content = text.sliced(line.nStart, line.nLength);
        if (content.startsWith('[')) {
            endSection(line.nStart);
            strSection = SectionPrefix(content);
            nSectionStart = nPos;
        }
    }
    endSection(line.nStart);

    ProfileText profile;
    for (const auto& [strPrefix, lines] : sections) {
        qsizetype nLinePos = 0;
        while (NextLine(lines, nLinePos, &line)) {
            if (line.nEquals < 0)
                continue;
            const QByteArrayView key
                = QByteArrayView(lines)
                      .sliced(line.nStart, line.nEquals - line.nStart)
                      .trimmed();
            const QByteArrayView value
                = QByteArrayView(lines).sliced(line.nEquals + 1,
                    line.nStart + line.nLength - line.nEquals - 1);
            UnescapedValue read = ValueReader(value).Read();
            Entry entry;
            entry.bList = read.bList;
            // A list whose items are all text keeps them as text; one with
            // another item reads each as its own value.
            for (const QString& item : read.items)
                entry.items.append(CanonicalItem(item));
            profile.m_entries[strPrefix + UnescapedKey(key)] = std::move(entry);
        }
    }
    return profile;
}

QByteArray ProfileText::Text() const
{
    // Each section's entries, by the part of the key before the first '/'.
    std::map<QString, std::map<QString, const Entry*>> sections;
    for (const auto& [key, entry] : m_entries) {
        const qsizetype nSlash = key.indexOf(u'/');
        if (nSlash < 0)
            sections[QString()][key] = &entry;
        else
            sections[key.left(nSlash)][key.sliced(nSlash + 1)] = &entry;
    }

    QByteArray out;
    for (const auto& [strSection, entries] : sections) {
        if (!out.isEmpty())
            out += '\n';
        QByteArray name;
        AppendEscapedKey(name, strSection);
        if (name.isEmpty())
            out += "[General]";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            out += "[%General]";
        else
            out += '[' + name + ']';
        out += '\n';
        for (const auto& [strKey, pEntry] : entries) {
            AppendEscapedKey(out, strKey);
            out += '=';
            if (pEntry->bList && pEntry->items.isEmpty())
                out += "@Invalid()";
            bool bPlainWritten = false;
            for (qsizetype i = 0; i < pEntry->items.size(); ++i) {
                if (i != 0)
                    out += ", ";
                AppendEscapedItem(out, pEntry->items[i], bPlainWritten);
            }
            out += '\n';
        }
    }
    return out;
}

QStringList ProfileText::Keys() const
{
    QStringList keys;
    for (const auto& entry : m_entries)
        keys.append(entry.first);
    return keys;
}

bool ProfileText::Contains(const QString& strKey) const
{
    return m_entries.count(NormalizedKey(strKey)) != 0;
}

QVariant ProfileText::Value(const QString& strKey) const
{
    const auto it = m_entries.find(NormalizedKey(strKey));
    if (it == m_entries.end())
        return QVariant();
    const Entry& entry = it->second;
    if (!entry.bList)
        return ToVariant(entry.items.front());
    const bool bAllText = std::none_of(
        entry.items.begin(), entry.items.end(), [](const QString& item) {
            return item.startsWith(u'@') && !item.startsWith(u"@@");
        });
    if (!bAllText) {
        QVariantList values;
        for (const QString& item : entry.items)
            values.append(ToVariant(item));
        return values;
    }
    QStringList texts;
    for (const QString& item : entry.items)
        texts.append(item.startsWith(u'@') ? item.sliced(1) : item);
    return texts;
}

void ProfileText::SetValue(const QString& strKey, const QVariant& value)
{
    const QString key = NormalizedKey(strKey);
    if (!key.isEmpty())
        m_entries[key] = Entry{false, {FromVariant(value)}};
}

void ProfileText::Remove(const QString& strKey)
{
    const QString key = NormalizedKey(strKey);
    if (key.isEmpty()) {
        m_entries.clear();
        return;
    }
    const QString strBelow = key + u'/';
    m_entries.erase(key);
    auto it = m_entries.lower_bound(strBelow);
    while (it != m_entries.end() && it->first.startsWith(strBelow))
        it = m_entries.erase(it);
}

}  // namespace afx
