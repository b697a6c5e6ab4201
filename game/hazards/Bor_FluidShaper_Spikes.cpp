/*
 * Computes the spike row's height at a point from a table of parts that is rebuilt when the radius
 * changes. The constructor and setRadius end in computeLinearPartCount, which gives each part its
 * speed, amplitude and weight; addTimeSlice only moves the two phases on. getHeight blends the two
 * parts around x, one as a tip and one as a valley, and changes no state.
 */
#include "game/hazards/Bor_FluidShaper_Spikes.h"

#include <bit>
#include <cmath>

#include "core/math/Trigonometry.h"

namespace ZOK {

const f32 Bor_FluidShaper_Spikes::scalerParts_Reference[20][3] = {
    {1.f, 0.f, 0.f},  {1.f, 0.f, 0.f},    {0.9f, 0.f, 0.f},   {0.9f, 0.f, 0.f},   {1.f, 0.f, 0.f},
    {1.f, 0.f, 0.f},  {1.05f, 0.f, 0.f},  {1.2f, 0.f, 0.f},   {1.2f, 0.f, 0.f},   {0.9f, 0.f, 0.f},
    {0.9f, 0.f, 0.f}, {-1.05f, 0.f, 0.f}, {-1.05f, 0.f, 0.f}, {-1.05f, 0.f, 0.f}, {-1.f, 0.f, 0.f},
    {-1.f, 0.f, 0.f}, {-0.95f, 0.f, 0.f}, {-0.95f, 0.f, 0.f}, {-1.f, 0.f, 0.f},   {-1.f, 0.f, 0.f},
};

namespace {

// Square root through the reciprocal square-root estimate and one Newton
// step, as the engine does it.
f32 approxSqrt(f32 v) {
    if (!(v > 0.f))
        return 0.f;
    // The shifted bits give a rough 1/sqrt(v), which the next line sharpens; multiplying by v
    // turns it into sqrt(v). The guard keeps zero, negatives and NaN out.
    f32 y = std::bit_cast<f32>(0x5F3759DFu - (std::bit_cast<u32>(v) >> 1));
    y = y * (1.5f - 0.5f * v * y * y);
    return v * y;
}

} // namespace

Bor_FluidShaper_Spikes::Bor_FluidShaper_Spikes()
    : FluidShaper(), m_ripplePhase(0.f), m_pulsePhase(0.f), m_partCount(MinParts), m_rampFactor(1.35f) {
    m_margin = 1.f;
    computeLinearPartCount();
}

void Bor_FluidShaper_Spikes::addTimeSlice(f32) {
    m_ripplePhase += 0.5f;
    m_pulsePhase += 0.5f;
}

void Bor_FluidShaper_Spikes::setRadius(f32 r) {
    r = std::fabs(r);
    m_radius = r >= 0.2f ? r : 0.2f; // a NaN radius is the smallest too
    computeLinearPartCount();
}

void Bor_FluidShaper_Spikes::computeLinearPartCount() {
    // In floating point first: a huge radius caps the count before any
    // integer conversion.
    const f32 parts = 13.333333f * m_radius;
    u32 n = parts >= f32(MaxParts) ? MaxParts : (parts > 0.f ? u32(parts) : 0u);
    if (n < MinParts)
        n = MinParts;
    m_partCount = n;
    // For radius 2: n = 26 and ramp = 1.35 x 26 / 4 = 8.775, so 8 parts at each end are lowered,
    // with weights from 0.3 at the outermost to 0.7 at the eighth. The cap keeps full parts in the
    // middle.
    const u32 rampCap = n / 2 - 1;
    const f32 ramp = m_rampFactor * f32(n) / (2.f * m_radius);
    const u32 m = !(ramp >= 0.f) ? 0u : (ramp >= f32(rampCap) ? rampCap : u32(ramp));
    const f32 step = m > 1 ? 1.f / f32(m - 1) : 1.f;
    for (u32 i = 0; i < n; ++i) {
        SpikePart& part = m_parts[i];
        part.m_speed = scalerParts_Reference[(20 * i) / n][0];
        const u32 e = i <= n / 2 ? i : n - 1 - i;
        if (e < m) {
            f32 g = f32(e) * step;
            g = g < 1.f ? g : 1.f;
            part.m_amplitude = 0.7f;
            part.m_weight = 0.3f * (1.f - g) + 0.7f * g;
        } else {
            part.m_amplitude = 1.f;
            part.m_weight = 1.f;
        }
    }
}

// getHeight also asks for indices outside the row, in the margin and at j + 1; the end parts stand
// in for them.
const Bor_FluidShaper_Spikes::SpikePart& Bor_FluidShaper_Spikes::clampedPart(i32 j) const {
    if (j < 0)
        j = 0;
    if (j >= i32(m_partCount))
        j = i32(m_partCount) - 1;
    return m_parts[u32(j)];
}

f32 Bor_FluidShaper_Spikes::partHeight(i32 j) const {
    const SpikePart& part = clampedPart(j);
    const f32 v = part.m_amplitude * f32_Cos(0.5f * part.m_speed * m_pulsePhase);
    // The cosine also goes negative, so the root is taken of the magnitude and the sign put back.
    const f32 root = approxSqrt(std::fabs(v));
    return v < 0.f ? -root : root;
}

f32 Bor_FluidShaper_Spikes::getHeight(f32 x, i32& inRange, f32& weight, i32& drawMark, i32& collisionMark) const {
    f32 centre = m_position < m_maxPosition ? m_position : m_maxPosition;
    centre = centre > m_minPosition ? centre : m_minPosition;
    const f32 d = x - centre;
    const f32 reach = m_radius + m_margin;
    if (!(d >= -reach && d <= reach)) {
        drawMark = collisionMark = inRange = 0;
        weight = 0.f;
        return 0.f;
    }
    inRange = 1;
    const f32 u = (d + m_radius) / (2.f * m_radius);
    f32 s = u * f32(m_partCount);
    // Inside a huge margin the index stays representable.
    s = s < -1e6f ? -1e6f : (s > 1e6f ? 1e6f : s);
    // With radius 2, centre 0 and x = 0.5: u = 0.625 and s = 16.25, so tip 16 counts for 0.75 and
    // valley 17 for 0.25.
    const f32 k = std::floor(s);
    const f32 f = s - k;
    const i32 j = i32(k);
    // A tip scales its part's height by 0.6 to 1, a valley by -1 to -0.4.
    auto tip = [&](i32 p) { return partHeight(p) * (0.8f + 0.2f * f32_Cos(f32(p) + m_ripplePhase)); };
    auto valley = [&](i32 p) { return partHeight(p) * (0.3f * (1.f + f32_Cos(f32(p) + m_ripplePhase)) - 1.f); };
    f32 v0, v1;
    if ((j & 1) == 0) {
        v0 = tip(j);
        v1 = valley(j + 1);
    } else {
        v0 = valley(j);
        v1 = tip(j + 1);
    }
    const f32 w = clampedPart(j).m_weight * (1.f - f) + clampedPart(j + 1).m_weight * f;
    weight = w < 1.f ? w : 1.f;
    // The margin still gives a height, but only the diameter itself is marked.
    drawMark = u >= 0.f && u <= 1.f && m_marksDrawLayer ? 1 : 0;
    collisionMark = drawMark && m_marksCollisionLayer ? 1 : 0;
    return (v0 * (1.f - f) + v1 * f) * w * m_yScale;
}

} // namespace ZOK
