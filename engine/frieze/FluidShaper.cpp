/*
 * Gives a shaper its starting state and moves or resizes it, leaving the height itself to derived
 * classes.
 */
#include "engine/frieze/FluidShaper.h"

#include "core/math/MathConstants.h"

namespace ZOK {

// The axis starts at zero, so setPosition yields 0 until setAxis is called.
FluidShaper::FluidShaper()
    : m_radius(2.f), m_yScale(1.f), m_position(1.5f), m_speed(10.f), m_refCount(0), m_marksDrawLayer(1),
      m_axis(0.f, 0.f), m_marksCollisionLayer(1), m_minPosition(-MTH_HUGE), m_maxPosition(MTH_HUGE), m_margin(0.f) {}

FluidShaper::~FluidShaper() {}

void FluidShaper::addTimeSlice(f32 dt) { m_position += dt * m_speed; }

void FluidShaper::setPosition(const Vec2d& p) { m_position = p.dot(m_axis); }

void FluidShaper::setYScale(f32 s) { m_yScale = s; }

void FluidShaper::setRadius(f32 r) { m_radius = r; }

bool FluidShaper::release() {
    // A release at 0 deletes too.
    if (--m_refCount > 0)
        return false;
    delete this;
    return true;
}

} // namespace ZOK
