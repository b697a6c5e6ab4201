#include "core/math/Trigonometry.h"

#include <cmath>

#include "core/math/MathConstants.h"

namespace ZOK {

namespace {

// Sine: u * (1 - s1 z + s2 z^2 - s3 z^3 + s4 z^4 + s5 z^5), s5 stored negative.
constexpr f32 S1 = f32_FromBits(0x3E2AAAABu);
constexpr f32 S2 = f32_FromBits(0x3C088887u);
constexpr f32 S3 = f32_FromBits(0x39500C03u);
constexpr f32 S4 = f32_FromBits(0x3638B94Fu);
constexpr f32 S5 = f32_FromBits(0xB2CD4CA8u);
// Cosine: 1 - c1 z + c2 z^2 - c3 z^3 + c4 z^4 + c5 z^5, c5 stored negative.
constexpr f32 C1 = f32_FromBits(0x3F000000u);
constexpr f32 C2 = f32_FromBits(0x3D2AAAA4u);
constexpr f32 C3 = f32_FromBits(0x3AB609BAu);
constexpr f32 C4 = f32_FromBits(0x37CFB5A1u);
constexpr f32 C5 = f32_FromBits(0xB48BDAD9u);
// Short polynomials (4.3.96 and 4.3.98).
constexpr f32 FS1 = f32_FromBits(0x3E2A0903u);
constexpr f32 FS2 = f32_FromBits(0x3BF95D4Fu);
constexpr f32 FC1 = f32_FromBits(0x3EFE4F76u);
constexpr f32 FC2 = f32_FromBits(0x3D17C1BEu);
// Arc cosine (4.4.45).
constexpr f32 A0 = f32_FromBits(0x3FC90DA4u);
constexpr f32 A1 = f32_FromBits(0xBE593484u);
constexpr f32 A2 = f32_FromBits(0x3D981627u);
constexpr f32 A3 = f32_FromBits(0xBC996E30u);

inline f32 sinAccurate(f32 u) {
    const f32 z = u * u;
    return u * (1.f + z * (-S1 + z * (S2 + z * (-S3 + z * (S4 + z * S5)))));
}

inline f32 cosAccurate(f32 u) {
    const f32 z = u * u;
    return 1.f + z * (-C1 + z * (C2 + z * (-C3 + z * (C4 + z * C5))));
}

inline f32 sinFast(f32 u) {
    const f32 z = u * u;
    return u * (1.f + z * (-FS1 + z * FS2));
}

inline f32 cosFast(f32 u) {
    const f32 z = u * u;
    return 1.f + z * (-FC1 + z * FC2);
}

// Quadrant of r in [0, 2 pi]: the polynomial argument u in [0, pi/2] and
// the signs of sine and cosine. `thirdInclusive` says whether 3 pi / 2
// itself belongs to the third quadrant (the paired versions) or the fourth.
struct Quadrant {
    f32 u;
    f32 sinSign;
    f32 cosSign;
};

inline Quadrant quadrantOf(f32 r, bool thirdInclusive) {
    if (r <= MTH_PIBY2)
        return {r, 1.f, 1.f};
    if (r <= MTH_PI)
        return {MTH_PI - r, 1.f, -1.f};
    if (thirdInclusive ? (r <= MTH_3PIBY2) : (r < MTH_3PIBY2))
        return {r - MTH_PI, -1.f, -1.f};
    return {MTH_2PI - r, -1.f, 1.f};
}

} // namespace

f32 reduceAngle_0_2pi(f32 x) {
    const f32 t = x * MTH_INV2PI;
    const f32 k = (t >= 0.f) ? std::trunc(t) : std::trunc(t - 1.f);
    return x - MTH_2PI * k;
}

f32 f32_Cos(f32 x) {
    const Quadrant q = quadrantOf(reduceAngle_0_2pi(x), false);
    return q.cosSign * cosAccurate(q.u);
}

f32 f32_Sin(f32 x) {
    const Quadrant q = quadrantOf(reduceAngle_0_2pi(x), false);
    return q.sinSign * sinAccurate(q.u);
}

void CosSin_0_2pi_a(f32 x, f32* cosOut, f32* sinOut) {
    const Quadrant q = quadrantOf(reduceAngle_0_2pi(x), true);
    *cosOut = q.cosSign * cosAccurate(q.u);
    *sinOut = q.sinSign * sinAccurate(q.u);
}

void CosSin_0_2pi_f(f32 x, f32* cosOut, f32* sinOut) {
    const Quadrant q = quadrantOf(reduceAngle_0_2pi(x), true);
    *cosOut = q.cosSign * cosFast(q.u);
    *sinOut = q.sinSign * sinFast(q.u);
}

f32 acosOpt(f32 x) {
    const f32 v = std::fabs(x);
    const f32 p = A0 + v * (A1 + v * (A2 + v * A3));
    // Beyond [-1, 1] the root would be of a negative number: clamp instead.
    const f32 rest = 1.f - v;
    const f32 s = (rest > 0.f) ? std::sqrt(rest) : 0.f;
    return (x >= 0.f) ? p * s : MTH_PI - p * s;
}

f32 canonizeAngle(f32 a) {
    if (a > -MTH_PI && a < MTH_PI)
        return a;
    const f32 q = a / MTH_2PI;
    f32 k = std::trunc(q);
    if (a < 0.f)
        k -= 1.f;
    f32 r = a - MTH_2PI * k;
    if (r <= 0.f || r >= MTH_2PI)
        r = 0.f;
    return (r > MTH_PI) ? r - MTH_2PI : r;
}

f32 getShortestAngleDelta(f32 from, f32 to) { return canonizeAngle(canonizeAngle(to) - canonizeAngle(from)); }

} // namespace ZOK
