#pragma once
// Force zones attached to actors: a gravity zone replaces the world's
// gravity for bodies inside it, a wind zone adds a force to movers inside
// it. PhysForceModifier is the zone description read with a component
// template; PhysForceModifier_Instance binds one description to one owner
// actor (its scale, and for polyline zones an outline the owner builds) and
// answers whether a point is inside and which force and speed multiplier it
// gets there. Which zones are active and the search by depth belong to the
// physics world and its islands.
//
// The record is every field, always, in the order of SerializeImpl; the
// shape block follows the shape value (none for a value other than 0, 1, 2).
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"
#include "engine/physics/PhysShapes.h"

namespace ZOK {

class CSerializerObject;

class PhysForceModifier {
public:
    enum ShapeType : int {
        ShapeType_Circle = 0,
        ShapeType_Box = 1,
        ShapeType_Polyline = 2,
    };

    struct BoxData {
        f32 m_width = 1.f; // full size before scaling
        f32 m_height = 1.f;
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    };
    struct CircleData {
        f32 m_radius = 1.f;
        Angle m_startAngle; // a sector counter-clockwise from start to end
        Angle m_endAngle;   // when the two differ
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    };
    struct PolylineData {
        StringID m_polylineName; // the animation polyline outlining the zone
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    };

    // An object block around SerializeImpl.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    // Reshapes a summed wind force against the mover's speed along it: no
    // push at or above the speed limit, a fading push below it, a push of up
    // to 1 + maxBoost times against it. The direction is kept. A zero
    // multiplier is taken as 1 (the result does not depend on it otherwise);
    // a zero limit gives no push with the wind and the full boost against it.
    static void applySpeedLimitation(f32 multiplier, f32 speedLimit, f32 maxBoost, const Vec2d& speed,
                                     Vec2d& inOutForce);

    BoxData m_boxData;
    CircleData m_circleData;
    PolylineData m_polylineData;
    ShapeType m_shapeType = ShapeType_Box;
    Vec2d m_force;       // in the zone's frame; radial and polyline zones use its length
    f32 m_falloff = 0.f; // how the force fades near the border (per shape)
    i32 m_radial = 0;    // toward the centre (or the attraction point)
    i32 m_invert = 0;    // the force negated
    Vec2d m_offset;      // zone centre in the owner's frame
    Angle m_angle;       // zone rotation relative to the owner
    f32 m_centeringForce = 0.f;
    f32 m_centeringSpeed = 0.f; // sideways speed at which the pull vanishes
    f32 m_spareFloat = 0.f;     // stored and copied only
    Vec2d m_speedMultiplier = Vec2d(1.f, 1.f);
};

class PhysForceModifier_Instance {
public:
    PhysForceModifier_Instance();
    PhysForceModifier_Instance(const PhysForceModifier_Instance& other);
    PhysForceModifier_Instance& operator=(const PhysForceModifier_Instance& other);

    // Whether pos is inside the zone of an owner at ownerPos turned by
    // ownerAngle; when it is, the force there and the zone's speed
    // multiplier are written. speed is the tested mover's (zero for
    // gravity). Nothing is written for a point outside.
    bool checkForce(const Vec2d& ownerPos, f32 ownerAngle, const Vec2d& pos, const Vec2d& speed, Vec2d& outForce,
                    Vec2d& outSpeedMultiplier) const;
    bool checkForceCircle(const Vec2d& centre, f32 zoneAngle, const Vec2d& pos, Vec2d& outForce,
                          Vec2d& outSpeedMultiplier) const;
    bool checkForceBox(const Vec2d& centre, f32 zoneAngle, const Vec2d& pos, const Vec2d& speed, Vec2d& outForce,
                       Vec2d& outSpeedMultiplier) const;
    bool checkForcePolyline(const Vec2d& centre, f32 zoneAngle, const Vec2d& pos, const Vec2d& speed, Vec2d& outForce,
                            Vec2d& outSpeedMultiplier) const;

    const PhysForceModifier* getModifier() const { return m_modifier; }
    void setModifier(const PhysForceModifier* modifier) { m_modifier = modifier; }
    const Vec2d& getScale() const { return m_scale; }
    void setScale(const Vec2d& scale) { m_scale = scale; }
    f32 getFalloff() const { return m_falloff; }
    void setFalloff(f32 falloff) { m_falloff = falloff; }

    // Filled by owners of polyline zones (zone frame).
    PhysShapePolygon& getOutline() { return m_outline; }
    const PhysShapePolygon& getOutline() const { return m_outline; }
    void setOutlineAABB(const AABB& box) { m_outlineAABB = box; }
    const AABB& getOutlineAABB() const { return m_outlineAABB; }
    void setDirection(const Vec2d& dir) { m_direction = dir; }
    const Vec2d& getDirection() const { return m_direction; }
    void setAttractionPoint(const Vec2d& p) { m_attractionPoint = p; }
    const Vec2d& getAttractionPoint() const { return m_attractionPoint; }
    void setRange(f32 rangeMin, f32 rangeMax) {
        m_rangeMin = rangeMin;
        m_rangeMax = rangeMax;
    }
    f32 getRangeMin() const { return m_rangeMin; }
    f32 getRangeMax() const { return m_rangeMax; }

private:
    const PhysForceModifier* m_modifier; // in the owner's template; not owned
    PhysShapePolygon m_outline;          // polyline zones: the outline, zone frame
    AABB m_outlineAABB;
    Vec2d m_direction; // unit, zone frame
    Vec2d m_attractionPoint;
    f32 m_rangeMin;
    f32 m_rangeMax;
    Vec2d m_scale; // the owner's
    f32 m_falloff;
};

} // namespace ZOK
