#include "core/math/Angle.h"

#include <cmath>

#include "core/archive/ArchiveMemory.h"
#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"

namespace ZOK {

const Angle Angle::Zero(0.f);
const Angle Angle::Angle360(MTH_2PI);
const Angle Angle::Angle180(MTH_PI);

f32 Angle::ToDegrees() const { return m_angle * MTH_RADTODEG; }

void Angle::SetDegrees(f32 degrees) { m_angle = degrees * MTH_DEGTORAD; }

void Angle::serialize(ArchiveMemory& archive) { archive.serializeInternal(m_angle); }

namespace {

// Brings a into [0, 2 pi) by whole turns. Far values are first reduced with
// fmod so that the stepping stays short; NaN and infinities give NaN.
f32 wrap_0_2pi(f32 a) {
    if (!(std::fabs(a) < 64.f * MTH_2PI))
        a = std::fmod(a, MTH_2PI);
    while (a < 0.f)
        a += MTH_2PI;
    while (a >= MTH_2PI)
        a -= MTH_2PI;
    return a;
}

} // namespace

Angle ClampAngle(const Angle& value, const Angle& min, const Angle& max) {
    const f32 a = value.ToRadians();
    const f32 lo = wrap_0_2pi(min.ToRadians());
    const f32 hi = wrap_0_2pi(max.ToRadians());
    const f32 span = (lo < hi) ? hi - lo : hi - lo + MTH_2PI;
    const f32 rel = wrap_0_2pi(a - lo);
    if (rel >= 0.f && rel < span)
        return value;
    const f32 toMin = std::fabs(getShortestAngleDelta(min.ToRadians(), a));
    const f32 toMax = std::fabs(getShortestAngleDelta(max.ToRadians(), a));
    return (toMin < toMax) ? min : max;
}

} // namespace ZOK
