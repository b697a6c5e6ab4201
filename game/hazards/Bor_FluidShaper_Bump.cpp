#include "game/hazards/Bor_FluidShaper_Bump.h"

#include <cmath>

namespace ZOK {

Bor_FluidShaper_Bump::Bor_FluidShaper_Bump() {
    m_radius = 1.f;
    m_yScale = 0.4f;
}

f32 Bor_FluidShaper_Bump::getHeight(f32 x, i32& inRange, f32& weight, i32& drawMark, i32& collisionMark) const {
    const f32 d = x - m_position;
    drawMark = m_marksDrawLayer;
    collisionMark = m_marksDrawLayer && m_marksCollisionLayer ? 1 : 0;
    // The radius is set unchecked: one not above 0 covers nothing (and
    // divides nothing).
    if (!(m_radius > 0.f) || !(d >= -m_radius && d <= m_radius)) {
        inRange = 0;
        weight = 0.f;
        return 0.f;
    }
    inRange = 1;
    const f32 u = d / m_radius;
    const f32 e = std::exp(-1.5f * u * u);
    weight = e * e;
    return m_yScale * weight;
}

} // namespace ZOK
