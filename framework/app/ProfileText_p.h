// Private to the framework: the per-user profile as the text of its INI
// file holds it, in the format QSettings reads and writes.
//
// The framework reads and writes the file itself, in one piece, through its
// write path (ProfileFile); this class is what lies between those bytes and
// the entries. It reads what QSettings reads and writes, for the same
// entries, the bytes QSettings writes: sections and keys in sorted order,
// keys escaped with %XX and %UXXXX, values quoted and escaped, bytes that
// are not text as @ByteArray(...). Values of the types the framework never
// writes (@Variant, @DateTime) are kept as they stand.
#ifndef KELPA_FRAMEWORK_APP_PROFILETEXT_P_H
#define KELPA_FRAMEWORK_APP_PROFILETEXT_P_H

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <map>

namespace afx {

class ProfileText {
public:
    // The entries that text holds. Nothing is refused: lines that are no
    // entry are passed over, and a key given twice keeps its last value, as
    // QSettings reads them.
    static ProfileText Parse(QByteArrayView text);

    // The whole file for these entries; empty when there are none.
    QByteArray Text() const;

    bool IsEmpty() const { return m_entries.empty(); }
    // Every key, in order, as the file spells it once unescaped.
    QStringList Keys() const;

    // Keys are "section/entry", taken as QSettings takes them: slashes at
    // either end and doubled slashes do not count.
    bool Contains(const QString& strKey) const;
    // As QSettings reads the value: text, bytes (QByteArray) or a list of
    // texts. Invalid for a key that is not there, and for the values of
    // other types, which only their own programs read.
    QVariant Value(const QString& strKey) const;
    // Text, bytes or a number.
    void SetValue(const QString& strKey, const QVariant& value);
    // The entry and every entry below it ("section" removes the section).
    void Remove(const QString& strKey);

    bool operator==(const ProfileText&) const = default;

private:
    struct Entry {
        bool bList = false;
        // Each item as QSettings writes it before escaping: "@@text" for
        // text that starts with '@', "@ByteArray(...)" for bytes.
        QStringList items;
        bool operator==(const Entry&) const = default;
    };

    std::map<QString, Entry> m_entries;
};

}  // namespace afx

#endif
