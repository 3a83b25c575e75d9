// The kept curves' colours against the live red and green and each other,
// by the CIEDE2000 colour difference, and against the white ground by the
// WCAG contrast ratio.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "framework/core/Types.h"
#include "view/GraphOptions.h"
#include "view/KeptPalette.h"

namespace {

struct Lab {
    double L;
    double a;
    double b;
};

double Linear(int n)
{
    const double c = n / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// sRGB to CIELAB under D65.
Lab ToLab(COLORREF cr)
{
    const double r = Linear(GetRValue(cr));
    const double g = Linear(GetGValue(cr));
    const double b = Linear(GetBValue(cr));
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) {
        return t > 216.0 / 24389.0 ? std::cbrt(t)
                                   : (24389.0 / 27.0 * t + 16.0) / 116.0;
    };
    return {116.0 * f(y) - 16.0, 500.0 * (f(x) - f(y)), 200.0 * (f(y) - f(z))};
}

double Degrees(double rad)
{
    return rad * 180.0 / std::numbers::pi;
}

double Radians(double deg)
{
    return deg * std::numbers::pi / 180.0;
}

// CIEDE2000, as Sharma, Wu and Dalal write it out (2005).
double DeltaE2000(const Lab& p, const Lab& q)
{
    const double c7
        = std::pow((std::hypot(p.a, p.b) + std::hypot(q.a, q.b)) / 2.0, 7);
    const double g = 0.5 * (1.0 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
    const double a1 = (1.0 + g) * p.a;
    const double a2 = (1.0 + g) * q.a;
    const double c1 = std::hypot(a1, p.b);
    const double c2 = std::hypot(a2, q.b);
    auto hue = [](double b, double a) {
        if (a == 0.0 && b == 0.0)
            return 0.0;
        const double h = Degrees(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double h1 = hue(p.b, a1);
    const double h2 = hue(q.b, a2);
    const double dL = q.L - p.L;
    const double dC = c2 - c1;
    double dh = 0.0;
    if (c1 * c2 != 0.0) {
        dh = h2 - h1;
        if (dh > 180.0)
            dh -= 360.0;
        else if (dh < -180.0)
            dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(c1 * c2) * std::sin(Radians(dh / 2.0));
    const double lMean = (p.L + q.L) / 2.0;
    const double cMean = (c1 + c2) / 2.0;
    double hMean = h1 + h2;
    if (c1 * c2 != 0.0) {
        if (std::fabs(h1 - h2) <= 180.0)
            hMean = (h1 + h2) / 2.0;
        else
            hMean = (h1 + h2 + (h1 + h2 < 360.0 ? 360.0 : -360.0)) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(hMean - 30.0))
        + 0.24 * std::cos(Radians(2.0 * hMean))
        + 0.32 * std::cos(Radians(3.0 * hMean + 6.0))
        - 0.20 * std::cos(Radians(4.0 * hMean - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2));
    const double cMean7 = std::pow(cMean, 7);
    const double rC = 2.0 * std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7)));
    const double sL = 1.0
        + 0.015 * std::pow(lMean - 50.0, 2)
            / std::sqrt(20.0 + std::pow(lMean - 50.0, 2));
    const double sC = 1.0 + 0.045 * cMean;
    const double sH = 1.0 + 0.015 * cMean * t;
    const double rT = -std::sin(Radians(2.0 * dTheta)) * rC;
    return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2)
        + std::pow(dH / sH, 2) + rT * (dC / sC) * (dH / sH));
}

double Luminance(COLORREF cr)
{
    return 0.2126 * Linear(GetRValue(cr)) + 0.7152 * Linear(GetGValue(cr))
        + 0.0722 * Linear(GetBValue(cr));
}

// The formula against pairs of the published test data, where its hue
// terms are at their most delicate.
TEST(KeptPalette, TheColourDifferenceIsCiede2000)
{
    const struct {
        Lab p;
        Lab q;
        double expected;
    } pairs[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 2.5, 0.0}, {50.0, 0.0, -2.5}, 4.3065},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{50.0, -0.001, 2.49}, {50.0, 0.0011, -2.4900}, 4.7461},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const auto& pair : pairs) {
        EXPECT_NEAR(DeltaE2000(pair.p, pair.q), pair.expected, 1e-4);
        EXPECT_NEAR(DeltaE2000(pair.q, pair.p), pair.expected, 1e-4);
    }
}

// Every kept colour stands 25 units from the live red and green, the one
// beside which it is read, and 20 from every other kept colour (2.3 is
// the least that can be told apart); and 2:1 or more against the white
// ground, which a yellow or a pale tint misses.
TEST(KeptPalette, ColoursStayApartFromTheLiveCurvesAndEachOther)
{
    static_assert(graph::kKeptColorCount == CGraphOptions::kMaxKept);
    const COLORREF live[] = {RGB(255, 0, 0), RGB(0, 255, 0)};
    for (int i = 0; i < graph::kKeptColorCount; i++) {
        const COLORREF cr = graph::KeptCurveColor(i);
        for (const COLORREF crLive : live)
            EXPECT_GE(DeltaE2000(ToLab(cr), ToLab(crLive)), 25.0) << i;
        for (int j = i + 1; j < graph::kKeptColorCount; j++)
            EXPECT_GE(
                DeltaE2000(ToLab(cr), ToLab(graph::KeptCurveColor(j))), 20.0)
                << i << " " << j;
        EXPECT_GE(1.05 / (Luminance(cr) + 0.05), 2.0) << i;
    }
}

}  // namespace
