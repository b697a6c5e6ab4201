#pragma once
// An angle in radians (one float).
#include "core/math/MathConstants.h"
#include "core/types.h"

namespace ZOK {

class ArchiveMemory;

class Angle {
public:
    constexpr Angle() : m_angle(0.f) {}
    constexpr explicit Angle(f32 radians) : m_angle(radians) {}
    // Angle(true, 90) is a quarter turn given in degrees.
    constexpr Angle(bool degrees, f32 value) : m_angle(degrees ? value * MTH_DEGTORAD : value) {}

    constexpr f32 ToRadians() const { return m_angle; }
    f32 ToDegrees() const;
    void SetRadians(f32 radians) { m_angle = radians; }
    void SetDegrees(f32 degrees);

    constexpr Angle operator+(const Angle& a) const { return Angle(m_angle + a.m_angle); }
    constexpr Angle operator-(const Angle& a) const { return Angle(m_angle - a.m_angle); }
    constexpr Angle operator-() const { return Angle(-m_angle); }
    constexpr bool operator==(const Angle& a) const { return m_angle == a.m_angle; }
    constexpr bool operator!=(const Angle& a) const { return m_angle != a.m_angle; }

    // Memory-archive form: the float as a big-endian 32-bit word.
    void serialize(ArchiveMemory& archive);

    static const Angle Zero;
    static const Angle Angle360;
    static const Angle Angle180;

private:
    f32 m_angle;
};

// Keeps `value` on the counter-clockwise arc from `min` to `max` (both taken
// modulo 2 pi; equal bounds mean a full turn). A value on the arc comes back
// unchanged; any other becomes the bound nearer by shortest rotation.
Angle ClampAngle(const Angle& value, const Angle& min, const Angle& max);

} // namespace ZOK
