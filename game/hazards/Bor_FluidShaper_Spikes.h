#pragma once
// A row of animated spikes on a string: tips and valleys alternate across
// the diameter, each part pulsing at its own speed, the parts near both
// ends lowered and lighter. The spikes do not move; each time slice
// advances their animation by a fixed step.
#include "engine/frieze/FluidShaper.h"

namespace ZOK {

class Bor_FluidShaper_Spikes : public FluidShaper {
public:
    static constexpr u32 MaxParts = 256;
    static constexpr u32 MinParts = 5;

    struct SpikePart {
        f32 m_speed = 1.f; // factor of the pulse phase
        f32 m_amplitude = 1.f;
        f32 m_weight = 1.f;
    };

    // Margin 1, then the parts of the default radius (26 for 2.0).
    Bor_FluidShaper_Spikes();

    f32 getHeight(f32 x, i32& inRange, f32& weight, i32& drawMark, i32& collisionMark) const override;
    // Both phases advance by 0.5 whatever dt is.
    void addTimeSlice(f32 dt) override;
    // |r|, at least 0.2; the parts are rebuilt.
    void setRadius(f32 r) override;
    // The parts from the radius: 13.33 per unit, 5 to 256.
    void computeLinearPartCount();
    // How many parts at each end are lowered; the parts are not rebuilt.
    void setRampFactor(f32 factor) { m_rampFactor = factor; }
    f32 getRampFactor() const { return m_rampFactor; }

    u32 getPartCount() const { return m_partCount; }
    const SpikePart& getPart(u32 i) const { return m_parts[i < m_partCount ? i : m_partCount - 1]; }
    f32 getRipplePhase() const { return m_ripplePhase; }
    f32 getPulsePhase() const { return m_pulsePhase; }

    // Speed factors of the parts (first column of the reference table).
    static const f32 scalerParts_Reference[20][3];

private:
    f32 partHeight(i32 j) const;
    const SpikePart& clampedPart(i32 j) const;

    f32 m_ripplePhase;
    f32 m_pulsePhase;
    u32 m_partCount;
    f32 m_rampFactor;
    SpikePart m_parts[MaxParts];
};

} // namespace ZOK
