// The profile's INI text, read and written by the framework as QSettings
// reads and writes it: profiles of earlier runs, and files edited by hand,
// mean the same to both, and a change gives the same bytes.
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cctype>
#include <gtest/gtest.h>

#include "framework/app/ProfileText_p.h"

namespace apptest {
namespace {

using afx::ProfileText;

// Gives each INI text both to ProfileText::Parse and, through a temporary file, to QSettings, and
// compares the keys, the values and, after one entry is set and one group removed, the bytes
// written. QSettings is the reference, so a case holds no expected result. A second test goes the
// other way: values set in an empty ProfileText pass through Text and Parse, and must come back
// equal both there and in QSettings.
struct TextCase {
    const char* pszCase;
    // Written to the file up to its terminating zero, so a text cannot hold a raw zero byte; the
    // cases spell one as the INI escape \0.
    const char* pszText;
};

class ProfileTextReads : public ::testing::TestWithParam<TextCase> { };

TEST_P(ProfileTextReads, AsQSettingsReadsAndWritesIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString strFile = folder.filePath("profile.ini");
    {
        // The block ends the life of the QFile, which flushes and closes it before QSettings opens
        // the same path.
        QFile file(strFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().pszText);
    }
    const ProfileText profile = ProfileText::Parse(GetParam().pszText);
    QSettings settings(strFile, QSettings::IniFormat);
    // The order of the keys counts too, as two lists are compared.
    ASSERT_EQ(profile.Keys(), settings.allKeys());
    // Without this, a text in which neither side found a key would pass with nothing compared.
    ASSERT_FALSE(profile.IsEmpty());
    for (const QString& key : profile.Keys()) {
        SCOPED_TRACE(key.toStdString());
        const QVariant theirs = settings.value(key);
        // An unquoted comma makes a list of a value: one, "two, three" , four has three parts.
        // Lists are compared after conversion, so the variant type ProfileText holds them in is
        // left open.
        if (theirs.typeId() == QMetaType::QStringList)
            EXPECT_EQ(profile.Value(key).toStringList(), theirs.toStringList());
        else
            EXPECT_EQ(profile.Value(key), theirs);
    }

    ProfileText changed = profile;
    // The comma and the quotes force the writer to quote and escape the value.
    changed.SetValue("Recent File List/File1", "/tmp/a, \"b\"");
    // In one case [Gone] stands twice with [Test] between, and both parts must go; in the others
    // there is nothing to remove, and the call must change nothing.
    changed.Remove("Gone");
    settings.setValue("Recent File List/File1", "/tmp/a, \"b\"");
    settings.remove("Gone");
    // QSettings keeps changes in memory until it syncs, and the file is read next.
    settings.sync();
    QFile file(strFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(changed.Text().toStdString(), file.readAll().toStdString());
}

// The C++ literals add a layer of escapes: \\x41 reaches the file as the four characters \x41, for
// the reader to decode, while \xc3\xa4 is two raw bytes there.
INSTANTIATE_TEST_SUITE_P(Texts, ProfileTextReads,
    ::testing::Values(TextCase{"comments and blanks",
                          "; a comment\n\n  [Test]  ; after the name\n"
                          "  key  =  value with blanks  ; a note\n;x=1\n"},
        TextCase{"quotes, lists and escapes",
            "[Test]\nquoted=\" a; b = c \"\nlist = one, \"two, three\" , four\n"
            "escapes=\\a\\t\\x41\\101\\\"\\\\\\?\\'\\q\nat=@@at\n"
            "bytes=@ByteArray(\\x83\\0xyz)\nnul=@String(a\\0b)\n"},
        TextCase{"a value over two lines",
            "[Test]\nmulti=\"first\nsecond\"\ncontinued=one\\\ntwo\n"},
        TextCase{"sections of the general kind, and one given twice",
            "\xef\xbb\xbftop=1\n[General]\nalso=2\n[%General]\nnamed=3\n"
            "[Gone]\nx=1\n[Test]\na=1\n[Gone]\ny=2\n[Test]\na=2\n"},
        TextCase{"escaped and non-ASCII names",
            "[Recent%20File%20List]\nFile1=/tmp/\xe7\xa7\xbb\xe5\x8b\x95.kel\n"
            "[S%E4%U79FB]\nk\\ey=1\n\xc3\xa4=2\n"},
        TextCase{"other types, as QSettings writes them",
            "[Test]\nrect=@Rect(1 2 3 4)\nsize=@Size(5 6)\npoint=@Point(7 8)\n"
            "invalid=@Invalid()\nodd=@Rect(1 2)\nat=@Unknown\n"},
        TextCase{"lines that are no entries",
            "[Test]\nno equals sign\n=empty key\n[unclosed\nkey=1\n"},
        TextCase{"a byte order mark before a blank",
            "\xef\xbb\xbf top=1\n[Test]\nk=1\n"},
        TextCase{"line ends of other systems", "[Test]\r\na=1\r\nb=2\rc=3\n"}),
    [](const auto& info) {
        std::string strName = info.param.pszCase;
        for (char& c : strName) {
            // isalnum is undefined for negative values, which a plain char can have, hence the
            // cast. "comments and blanks" becomes comments_and_blanks, and no two cases may end up
            // with the same name.
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        }
        return strName;
    });

// What the framework writes for its own entries reads back as it was.
TEST(ProfileTextTest, EntriesReadBackAsTheyWereSet)
{
    // The index of a value is part of its key, so the first is Test/Entry 0. The byte array needs
    // its length of 6 given, as it holds a zero byte.
    const QVariant values[] = {
        QString(),
        QString(" blanks at both ends "),
        QString("@starts with an at"),
        QString("a=b;c, \"d\"\\e\tf\n\x01"),
        QString::fromUtf8("移動平均 ＭＳ Ｐゴシック"),
        QByteArray("\x83\x5e\x83\x76\0\xff", 6),
        42,
        // A U+FEFF first among a value's plain bytes would be taken for a
        // byte order mark, and a lone surrogate has no UTF-8.
        QStringView(u"\u0001\uFEFF\uFEFFx").toString(),
        QStringView(u"\uFEFF starts").toString(),
        QStringView(u"a\uFEFF").toString() + QChar(0xD800) + u'b'
            + QChar(0xDC00),
        QStringView(u"pair \U0001F600").toString(),
    };
    ProfileText profile;
    for (std::size_t i = 0; i < std::size(values); ++i)
        profile.SetValue(QString("Test/Entry %1").arg(i), values[i]);
    const ProfileText read = ProfileText::Parse(profile.Text());
    EXPECT_EQ(read, profile);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const QVariant value = read.Value(QString("Test/Entry %1").arg(i));
        // INI text has no number type: 42 is read back as the text "42", so only its number is
        // compared.
        if (values[i].typeId() == QMetaType::Int)
            EXPECT_EQ(value.toInt(), 42);
        else
            EXPECT_EQ(value, values[i]) << i;
    }
    // Extra slashes at the start, middle and end of a key do not count, so this names Test/Entry
    // 0.
    EXPECT_TRUE(read.Contains("/Test//Entry 0/"));

    // And QSettings reads the same values from the same bytes.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString strFile = folder.filePath("profile.ini");
    {
        QFile file(strFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(profile.Text());
    }
    QSettings settings(strFile, QSettings::IniFormat);
    for (std::size_t i = 0; i < std::size(values); ++i) {
        const QString strKey = QString("Test/Entry %1").arg(i);
        // Compared with what was read, not with values[i], so that 42 needs no case of its own: it
        // is text on both sides.
        EXPECT_EQ(settings.value(strKey), read.Value(strKey)) << i;
    }
    // Removing a group's name takes all its entries, and no bare [Test] line may stay in the text.
    profile.Remove("Test");
    EXPECT_TRUE(profile.IsEmpty());
    EXPECT_TRUE(profile.Text().isEmpty());
}

}  // namespace
}  // namespace apptest
