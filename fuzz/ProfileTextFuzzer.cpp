// The profile's INI text as the framework reads it, on arbitrary bytes.
// Checked: each entry that the format can hold as it is reads back from
// what the framework writes with its value, and the text, once written and
// read, is written again the same; and for the entries of the types the
// framework reads, it reads what QSettings reads from the same bytes and,
// after a change, writes the bytes QSettings writes wherever those hold
// the values, since QSettings wrote every profile until now and other
// programs may read them with it.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "framework/app/ProfileText_p.h"
#include "framework/core/String.h"
#include "fuzz/FuzzCheck.h"

namespace {

using afx::ProfileText;

// QSettings keeps what it read of a file by its name, and trusts a size
// and time that look the same, so each input gets a file of its own.
QString NextFileName()
{
    static QTemporaryDir folder;
    static unsigned nFile = 0;
    FUZZ_CHECK(folder.isValid());
    return folder.filePath(QString("%1.ini").arg(++nFile));
}

bool IsList(const QVariant& value)
{
    const int nType = value.metaType().id();
    return nType == QMetaType::QStringList || nType == QMetaType::QVariantList;
}

bool IsOtherType(const QVariant& value)
{
    const int nType = value.metaType().id();
    return nType != QMetaType::QString && nType != QMetaType::QByteArray
        && !IsList(value);
}

// Whether a list holds only texts depends on how its items were spelt
// before the last write; the framework reads a list as no text at all, so
// its items' texts are what must agree.
bool SameValue(const QVariant& ours, const QVariant& theirs)
{
    if (IsList(ours) && IsList(theirs))
        return ours.toStringList() == theirs.toStringList();
    return ours == theirs;
}

bool HoldsOtherTypes(const QByteArray& text)
{
    return text.contains("@Variant(") || text.contains("@DateTime(");
}

// A value as the framework writes a name: text where it is UTF-8, bytes
// otherwise.
QVariant ValueOf(QByteArrayView bytes)
{
    const std::string_view view(bytes.data(), bytes.size());
    if (CString::IsUtf8(view))
        return QString::fromUtf8(bytes);
    return QByteArray(bytes.data(), bytes.size());
}

QString ValueText(const QVariant& value)
{
    return value.metaType().id() == QMetaType::QByteArray
        ? QString::fromUtf8(value.toByteArray())
        : value.toString();
}

// Text that QSettings' own writing does not keep: it writes a lone
// surrogate as a replacement character, and its reading drops a U+FEFF
// that comes first among a value's plain bytes. The framework escapes
// both.
bool HoldsWhatQSettingsLoses(const QVariant& value)
{
    const QStringList texts
        = IsList(value) ? value.toStringList() : QStringList{ValueText(value)};
    return std::any_of(texts.begin(), texts.end(), [](const QString& text) {
        return !QStringView(text).isValidUtf16()
            || text.contains(QChar(0xFEFF));
    });
}

QString WriteFile(QByteArrayView bytes)
{
    const QString strFile = NextFileName();
    QFile file(strFile);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly));
    FUZZ_CHECK(file.write(bytes.data(), bytes.size()) == bytes.size());
    return strFile;
}

// QSettings keeps what it read of a file in a cache, unless the file was
// empty when it last looked: removed and synced, the file is forgotten, so
// that a run frees what it allocated and leak checks stay cheap.
void Forget(QSettings& settings, const QString& strFile)
{
    FUZZ_CHECK(QFile::remove(strFile));
    settings.sync();
}

// QSettings reads from the file what profile holds.
void CheckReadsTheSame(QSettings& settings, const ProfileText& profile)
{
    FUZZ_CHECK(settings.allKeys() == profile.Keys());
    for (const QString& key : profile.Keys()) {
        const QVariant theirs = settings.value(key);
        if (!settings.contains(key) || IsOtherType(theirs))
            continue;
        FUZZ_CHECK(profile.Contains(key));
        FUZZ_CHECK(SameValue(profile.Value(key), theirs));
    }
}

// QSettings posts itself an event for each change, and no event loop runs
// here: without an application to send them, they would pile up.
void SendPostedEvents()
{
    static int argc = 1;
    static char name[] = "fuzz_profile_text";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    QCoreApplication::sendPostedEvents();
}

// Where the file puts a key: its section, the part before the first '/',
// and its name there. "/a" goes where "a" does, and the later in order
// takes the place.
std::pair<QString, QString> SlotOf(const QString& key)
{
    const qsizetype nSlash = key.indexOf(u'/');
    if (nSlash < 0)
        return {QString(), key};
    return {key.first(nSlash), key.sliced(nSlash + 1)};
}

// Keys that the format holds as they are: no empty part ("a//b", "a/"),
// and no section that would be read as [General] ("general/...").
bool IsKeptAsItIs(const QString& key)
{
    if (key.isEmpty() || key.startsWith(u'/') || key.endsWith(u'/')
        || key.contains(u"//"))
        return false;
    const qsizetype nSlash = key.indexOf(u'/');
    return nSlash < 0
        || key.first(nSlash).compare(u"general", Qt::CaseInsensitive) != 0;
}

// Whether another of keys goes where key does in the file.
bool SharesASlot(const QStringList& keys, const QString& key)
{
    return std::any_of(keys.begin(), keys.end(), [&](const QString& other) {
        return other != key && SlotOf(other) == SlotOf(key);
    });
}

void CheckAgainstQSettings(QByteArrayView input, const ProfileText& profile)
{
    const QString strFile = WriteFile(input);
    {
        QSettings settings(strFile, QSettings::IniFormat);
        CheckReadsTheSame(settings, profile);

        // A change to an entry named and valued by the input's first bytes.
        const QByteArrayView head
            = input.first(std::min<qsizetype>(input.size(), 24));
        const QString strKey
            = "Fuzz/" + QString::fromUtf8(head.first(head.size() / 3));
        const QVariant value = ValueOf(head.sliced(head.size() / 3));
        ProfileText changed = profile;
        changed.SetValue(strKey, value);
        settings.setValue(strKey, value);
        settings.sync();
        FUZZ_CHECK(settings.status() != QSettings::AccessError);
        QFile file(strFile);
        FUZZ_CHECK(file.open(QIODevice::ReadOnly));
        const QByteArray theirs = file.readAll();
        const QByteArray ours = changed.Text();
        // And its value reads back as it was set.
        const ProfileText read = ProfileText::Parse(ours);
        FUZZ_CHECK(read.Value(strKey) == value);
        // The bytes are QSettings' own, but where its bytes lose a value:
        // there only the values that its writing loses differ, and
        // QSettings reads from the framework's bytes what they hold.
        if (ours != theirs) {
            const ProfileText readTheirs = ProfileText::Parse(theirs);
            FUZZ_CHECK(read.Keys() == readTheirs.Keys());
            // Where each entry is kept as it is, the difference shows in
            // what is read; an entry that another takes the place of in
            // the file, or one whose key the file cannot hold, may differ
            // unseen.
            const QStringList keys = changed.Keys();
            if (std::all_of(keys.begin(), keys.end(), [&](const QString& key) {
                    return IsKeptAsItIs(key) && !SharesASlot(keys, key);
                }))
                FUZZ_CHECK(read != readTheirs);
            for (const QString& key : read.Keys()) {
                if (read.Value(key) != readTheirs.Value(key))
                    FUZZ_CHECK(HoldsWhatQSettingsLoses(read.Value(key)));
            }
            const QString strOurs = WriteFile(ours);
            {
                QSettings oursRead(strOurs, QSettings::IniFormat);
                CheckReadsTheSame(oursRead, read);
                Forget(oursRead, strOurs);
            }
        }
        Forget(settings, strFile);
    }
    SendPostedEvents();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(
    const std::uint8_t* pData, std::size_t nSize)
{
    const QByteArrayView input(
        reinterpret_cast<const char*>(pData), static_cast<qsizetype>(nSize));
    const ProfileText profile = ProfileText::Parse(input);
    const QByteArray text = profile.Text();
    FUZZ_CHECK(profile.IsEmpty() == text.isEmpty());
    // What is written reads back as it was, for every entry the format can
    // hold; and once written and read, the text stays as it is.
    const ProfileText again = ProfileText::Parse(text);
    const QStringList keys = profile.Keys();
    for (const QString& key : keys) {
        if (!SharesASlot(keys, key) && IsKeptAsItIs(key))
            FUZZ_CHECK(again.Value(key) == profile.Value(key));
    }
    // Keys with empty parts lose one on each write, as with QSettings.
    const QStringList keysAgain = again.Keys();
    if (std::all_of(keysAgain.begin(), keysAgain.end(), &IsKeptAsItIs)) {
        const QByteArray textAgain = again.Text();
        FUZZ_CHECK(ProfileText::Parse(textAgain).Text() == textAgain);
    }

    if (!HoldsOtherTypes(text))
        CheckAgainstQSettings(input, profile);
    return 0;
}
