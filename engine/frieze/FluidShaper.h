#pragma once
// A fluid shaper: a height profile along one axis that a game actor
// registers on a layer of a string frieze's fluid. The fluid asks it for a
// height at each of its points; besides the height the shaper answers
// whether the point is in range, a blend weight and two marks (draw the
// point with the shaper's layer; make it collide with that layer).
//
// A shaper is held by reference count: each holder adds one when it takes
// it and releases it when it lets go; the holder that brings the count to
// 0 deletes it. Made with new.
#include "core/math/Vec2d.h"
#include "core/types.h"

namespace ZOK {

class FluidShaper {
public:
    FluidShaper();

    // The height at x (a coordinate along the axis); every call writes all
    // four outputs.
    virtual f32 getHeight(f32 x, i32& inRange, f32& weight, i32& drawMark, i32& collisionMark) const = 0;
    // Moves the centre by dt x speed.
    virtual void addTimeSlice(f32 dt);
    // The centre: p projected on the axis.
    virtual void setPosition(const Vec2d& p);
    virtual void setYScale(f32 s);
    virtual void setRadius(f32 r);
    virtual ~FluidShaper();

    void addRef() { ++m_refCount; }
    // One holder less; deletes the shaper at 0 (true then).
    bool release();
    i32 getRefCount() const { return m_refCount; }

    f32 getRadius() const { return m_radius; }
    f32 getYScale() const { return m_yScale; }
    f32 getPosition() const { return m_position; }
    void setPositionValue(f32 v) { m_position = v; }
    f32 getSpeed() const { return m_speed; }
    void setSpeed(f32 v) { m_speed = v; }
    const Vec2d& getAxis() const { return m_axis; }
    void setAxis(const Vec2d& v) { m_axis = v; }
    i32 getMarksDrawLayer() const { return m_marksDrawLayer; }
    void setMarksDrawLayer(i32 v) { m_marksDrawLayer = v; }
    i32 getMarksCollisionLayer() const { return m_marksCollisionLayer; }
    void setMarksCollisionLayer(i32 v) { m_marksCollisionLayer = v; }
    f32 getMinPosition() const { return m_minPosition; }
    void setMinPosition(f32 v) { m_minPosition = v; }
    f32 getMaxPosition() const { return m_maxPosition; }
    void setMaxPosition(f32 v) { m_maxPosition = v; }
    f32 getMargin() const { return m_margin; }
    void setMargin(f32 v) { m_margin = v; }

protected:
    f32 m_radius;   // half-width of the profile
    f32 m_yScale;   // height factor
    f32 m_position; // centre along the axis
    f32 m_speed;    // of addTimeSlice, per second
    i32 m_refCount;
    i32 m_marksDrawLayer;
    Vec2d m_axis; // unit direction positions are projected on
    i32 m_marksCollisionLayer;
    f32 m_minPosition; // bounds of the effective centre (spikes)
    f32 m_maxPosition;
    f32 m_margin; // reach beyond the radius (spikes)
};

} // namespace ZOK
