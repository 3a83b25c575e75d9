// A face name stands for one family wherever it is used: in a dialog, on a
// device context, and in a plain Qt font.
#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <cstring>

#include "framework/gdi/FaceSubstitutes_p.h"
#include "framework/gdi/PainterSurface_p.h"
#include "framework/windows/DialogBuilder_p.h"
#include "tests/support/TestApplication.h"

namespace {

QString DeviceContextFamily(const char* pszFace)
{
    QImage image(8, 8, QImage::Format_RGB32);
    QPainter painter(&image);
    afx::PainterSurface surface(painter);
    LOGFONT lf = {};
    lf.lfHeight = 16;
    std::strncpy(lf.lfFaceName, pszFace, sizeof(lf.lfFaceName) - 1);
    return QFontInfo(surface.Realize({lf, 16.0, 0.0}).font).family();
}

QString DialogFamily(const char* pszFace)
{
    return QFontInfo(afx::DialogFontOf(QString::fromUtf8(pszFace), 9)).family();
}

TEST(FaceSubstitutes, AFaceIsOneFamilyInDialogsAndOnDeviceContexts)
{
    EnsureGuiApplication();
    const QStringList families = QFontDatabase::families();
    if (!families.contains("IPAPGothic") || !families.contains("IPAGothic"))
        GTEST_SKIP() << "the IPA Gothic faces are not installed";
    const struct {
        const char* pszFace;
        const char* pszFamily;  // null: whatever the two agree on
    } cases[] = {
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"MS PGothic", "IPAPGothic"},
        {"MS Shell Dlg", "IPAPGothic"},
        {"MS UI Gothic", "IPAPGothic"},
        {"ＭＳ ゴシック", "IPAGothic"},
        {"MS Gothic", "IPAGothic"},
        {"System", "IPAGothic"},
        {"IPAGothic", "IPAGothic"},
        // A face whose stand-ins are missing, and a face this platform
        // lacks altogether, get the default face.
        {"ＭＳ 明朝", "IPAPGothic"},
        {"MS PMincho", "IPAPGothic"},
        {"No Such Face 12345", "IPAPGothic"},
        {"DejaVu Sans", nullptr},
    };
    for (const auto& c : cases) {
        const QString dialog = DialogFamily(c.pszFace);
        EXPECT_EQ(dialog, DeviceContextFamily(c.pszFace)) << c.pszFace;
        if (c.pszFamily != nullptr) {
            EXPECT_EQ(dialog, QString(c.pszFamily)) << c.pszFace;
        }
    }
}

TEST(FaceSubstitutes, QtKnowsTheTable)
{
    EnsureGuiApplication();
    afx::RegisterFaceSubstitutes();
    if (!QFontDatabase::families().contains("IPAPGothic"))
        GTEST_SKIP() << "IPA P Gothic is not installed";
    for (const char* pszFace : {"ＭＳ Ｐゴシック", "MS Shell Dlg", "System"}) {
        const QString face = QString::fromUtf8(pszFace);
        ASSERT_FALSE(QFont::substitutes(face).isEmpty()) << pszFace;
        // A Qt font that names the face, made anywhere, finds the stand-in.
        EXPECT_EQ(
            QFontInfo(QFont(face)).family(), afx::SubstituteFontFace(face))
            << pszFace;
    }
}

}  // namespace
