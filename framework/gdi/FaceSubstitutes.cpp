#include "framework/gdi/FaceSubstitutes_p.h"

#include <QFont>
#include <QFontDatabase>
#include <map>
#include <mutex>
#include <utility>

#include "framework/gdi/Font.h"

namespace afx {

namespace {

// The installed family of this name as the font database spells it, or an
// empty string. Qt keeps substitutes in lower case.
QString InstalledFamily(const QString& family)
{
    for (const QString& installed : QFontDatabase::families()) {
        if (installed.compare(family, Qt::CaseInsensitive) == 0)
            return installed;
    }
    return QString();
}

bool SameFamily(const QString& a, const char* b)
{
    return a.compare(QString::fromUtf8(b), Qt::CaseInsensitive) == 0;
}

// Some Japanese proportional Gothic face, where the default face is missing.
QString AnyJapaneseGothic()
{
    const QStringList families
        = QFontDatabase::families(QFontDatabase::Japanese);
    const QString gothic = QStringLiteral("ゴシック");
    for (int nPass = 0; nPass < 3; ++nPass) {
        for (const QString& family : families) {
            const bool bGothic
                = family.contains(QLatin1String("Gothic"), Qt::CaseInsensitive)
                || family.contains(gothic);
            const bool bSans
                = family.contains(QLatin1String("Sans"), Qt::CaseInsensitive);
            const bool bProportional = !QFontDatabase::isFixedPitch(family);
            if ((nPass == 0 && bGothic && bProportional)
                || (nPass == 1 && bGothic) || (nPass == 2 && bSans))
                return family;
        }
    }
    return QString();
}

}  // namespace

void RegisterFaceSubstitutes()
{
    static const bool bRegistered = [] {
        // The installed families that match the metrics of each face best,
        // in order of preference.
        const QStringList pGothic = {QString::fromUtf8(kDefaultFaceName),
            QStringLiteral("IPA Pゴシック"), QStringLiteral("VL PGothic"),
            QStringLiteral("TakaoPGothic")};
        const QStringList gothic
            = {QString::fromUtf8(kStockFaceName), QStringLiteral("IPAゴシック"),
                QStringLiteral("VL Gothic"), QStringLiteral("TakaoGothic")};
        const QStringList pMincho = {QStringLiteral("IPAPMincho"),
            QStringLiteral("IPA P明朝"), QStringLiteral("TakaoPMincho")};
        const QStringList mincho = {QStringLiteral("IPAMincho"),
            QStringLiteral("IPA明朝"), QStringLiteral("TakaoMincho")};
        // The dialog and user-interface faces of a Japanese desktop are
        // proportional Gothic; its system font is fixed-pitch Gothic.
        const std::pair<const char*, const QStringList*> table[] = {
            {"System", &gothic},
            {"MS Shell Dlg", &pGothic},
            {"MS Shell Dlg 2", &pGothic},
            {"MS UI Gothic", &pGothic},
            {"MS PGothic", &pGothic},
            {"ＭＳ Ｐゴシック", &pGothic},
            {"MS Gothic", &gothic},
            {"ＭＳ ゴシック", &gothic},
            {"MS PMincho", &pMincho},
            {"ＭＳ Ｐ明朝", &pMincho},
            {"MS Mincho", &mincho},
            {"ＭＳ 明朝", &mincho},
        };
        for (const auto& [pszFace, pFamilies] : table)
            QFont::insertSubstitutions(QString::fromUtf8(pszFace), *pFamilies);
        return true;
    }();
    (void)bRegistered;
}

QString SubstituteFontFace(const QString& strFace)
{
    RegisterFaceSubstitutes();
    const QString face
        = strFace.isEmpty() ? QString::fromUtf8(kDefaultFaceName) : strFace;
    // Pictures are encoded on worker threads, and every painter surface
    // that realizes a font asks here.
    static std::mutex mutex;
    static std::map<QString, QString> cache;
    const std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(face); it != cache.end())
        return it->second;

    QString result = InstalledFamily(face).isEmpty() ? QString() : face;
    const QStringList substitutes = QFont::substitutes(face);
    for (qsizetype i = 0; result.isEmpty() && i < substitutes.size(); ++i)
        result = InstalledFamily(substitutes[i]);
    if (result.isEmpty() && !substitutes.isEmpty()) {
        result = InstalledFamily(QString::fromUtf8(kDefaultFaceName));
        if (result.isEmpty())
            result = AnyJapaneseGothic();
    }
    if (result.isEmpty())
        result = face;
    cache.emplace(face, result);
    return result;
}

QStringList FamiliesForFace(const QString& strFace)
{
    const QString family = SubstituteFontFace(strFace);
    QStringList families{family};
    if (!SameFamily(family, kDefaultFaceName)
        && !SameFamily(family, kStockFaceName))
        families << QString::fromUtf8(kDefaultFaceName);
    return families;
}

}  // namespace afx
