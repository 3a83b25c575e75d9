#include "framework/gdi/FaceSubstitutes_p.h"

#include <QFont>
#include <QFontDatabase>
#include <atomic>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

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

// The installed families that match the metrics of a group of faces best,
// in order of preference; the fonts they stand in for, and the platform's
// names that only ever map onto those; the generic family a renderer
// should fall back on for them.
struct FaceGroup {
    QStringList families;
    std::vector<const char*> faces;
    std::vector<const char*> aliases;
    const char* pszGeneric;
};

const std::vector<FaceGroup>& FaceGroups()
{
    // The dialog and user-interface faces of a Japanese desktop are
    // proportional Gothic; its system font is fixed-pitch Gothic.
    static const std::vector<FaceGroup> groups = {
        {{QString::fromUtf8(kDefaultFaceName), QStringLiteral("IPA Pゴシック"),
             QStringLiteral("VL PGothic"), QStringLiteral("TakaoPGothic")},
            {"MS UI Gothic", "MS PGothic", "ＭＳ Ｐゴシック"},
            {"MS Shell Dlg", "MS Shell Dlg 2"}, "sans-serif"},
        {{QString::fromUtf8(kStockFaceName), QStringLiteral("IPAゴシック"),
             QStringLiteral("VL Gothic"), QStringLiteral("TakaoGothic")},
            {"MS Gothic", "ＭＳ ゴシック"}, {"System"}, "monospace"},
        {{QStringLiteral("IPAPMincho"), QStringLiteral("IPA P明朝"),
             QStringLiteral("TakaoPMincho")},
            {"MS PMincho", "ＭＳ Ｐ明朝"}, {}, "serif"},
        {{QStringLiteral("IPAMincho"), QStringLiteral("IPA明朝"),
             QStringLiteral("TakaoMincho")},
            {"MS Mincho", "ＭＳ 明朝"}, {}, "monospace"},
    };
    return groups;
}

}  // namespace

void RegisterFaceSubstitutes()
{
    static const bool bRegistered = [] {
        for (const FaceGroup& group : FaceGroups()) {
            for (const auto* pNames : {&group.faces, &group.aliases}) {
                for (const char* pszFace : *pNames)
                    QFont::insertSubstitutions(
                        QString::fromUtf8(pszFace), group.families);
            }
        }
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

bool IsInstalledFamily(const QString& family)
{
    static std::mutex mutex;
    static std::map<QString, bool> cache;
    const std::lock_guard<std::mutex> lock(mutex);
    if (auto it = cache.find(family); it != cache.end())
        return it->second;
    const bool bInstalled = QFontDatabase::families().contains(family);
    cache.emplace(family, bInstalled);
    return bInstalled;
}

namespace {

std::atomic<int> s_nFaceLoadFailures{0};

}  // namespace

void NoteFaceLoadFailure()
{
    s_nFaceLoadFailures.fetch_add(1, std::memory_order_relaxed);
}

int GetFaceLoadFailures()
{
    return s_nFaceLoadFailures.load(std::memory_order_relaxed);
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

QStringList FallbackFamilies(const QString& family)
{
    for (const FaceGroup& group : FaceGroups()) {
        bool bMember = false;
        for (const QString& member : group.families)
            bMember
                = bMember || member.compare(family, Qt::CaseInsensitive) == 0;
        for (const auto* pNames : {&group.faces, &group.aliases}) {
            for (const char* pszFace : *pNames)
                bMember = bMember || SameFamily(family, pszFace);
        }
        if (!bMember)
            continue;
        QStringList list{family};
        for (const QString& member : group.families) {
            if (!list.contains(member, Qt::CaseInsensitive))
                list << member;
        }
        for (const char* pszFace : group.faces) {
            const QString face = QString::fromUtf8(pszFace);
            if (!list.contains(face, Qt::CaseInsensitive))
                list << face;
        }
        return list << QString::fromLatin1(group.pszGeneric);
    }
    const bool bFixed = QFontDatabase::isFixedPitch(family);
    return {family, QString::fromLatin1(bFixed ? "monospace" : "sans-serif")};
}

}  // namespace afx
