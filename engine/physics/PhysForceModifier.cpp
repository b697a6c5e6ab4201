/*
 * Works out the force that a zone shaped as a circle, box or polyline puts on a point, and reads
 * or writes the zone's settings. PhysForceModifier holds the shared settings, while
 * PhysForceModifier_Instance adds what belongs to one placement, such as scale, falloff and
 * outline. checkForce places the zone relative to its owner and hands over to the check for its
 * shape, which rejects outside points first, then builds the force, fades it and applies the
 * invert flag. The outputs are written only when the point is inside. applySpeedLimitation is a
 * separate step that adjusts a force to the speed of the thing it pushes.
 */
#include "engine/physics/PhysForceModifier.h"

#include <cmath>

#include "core/math/Geometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/physics/PhysTypes.h"

namespace ZOK {

namespace {

// v turned by a; no trigonometry for the unturned zones most data has.
Vec2d forceZoneRotate(const Vec2d& v, f32 a) { return a == 0.f ? v : v.Rotate(a); }

f32 forceZoneClamp(f32 v, f32 lo, f32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The centring pull's factor for a sideways speed s toward the centre line:
// full while not moving toward it, fading as s / limit, none at the limit.
f32 forceZoneCenteringFactor(f32 s, f32 limit) {
    if (s <= 0.f)
        return 1.f;
    if (s < limit)
        return s / limit;
    return 0.f;
}

// The strings are what the serializer exchanges for the shape, so renaming one affects existing
// data. The entry count is passed by hand in SerializeImpl and must follow the size of this table.
const CSerializerObject::EnumValue s_forceZoneShapeValues[] = {
    {PhysForceModifier::ShapeType_Circle, "Circle"},
    {PhysForceModifier::ShapeType_Box, "Box"},
    {PhysForceModifier::ShapeType_Polyline, "Polyline"},
};

} // namespace

// --- record ----------------------------------------------------------------

void PhysForceModifier::BoxData::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    // The group is closed only if it was opened; when opening fails, the fields keep their present
    // values.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize("width", m_width);
        serializer->Serialize("height", m_height);
        serializer->CloseObjectGroup();
    }
}

void PhysForceModifier::CircleData::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize("radius", m_radius);
        serializer->Serialize("startAngle", m_startAngle);
        serializer->Serialize("endAngle", m_endAngle);
        serializer->CloseObjectGroup();
    }
}

void PhysForceModifier::PolylineData::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize("polyline", m_polylineName);
        serializer->CloseObjectGroup();
    }
}

void PhysForceModifier::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void PhysForceModifier::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize("force", m_force);
    serializer->Serialize("offset", m_offset);
    serializer->Serialize("angle", m_angle);
    serializer->Serialize("centeringForce", m_centeringForce);
    serializer->Serialize("centeringSpeed", m_centeringSpeed);
    serializer->Serialize("spare", m_spareFloat);
    serializer->Serialize("falloff", m_falloff);
    serializer->Serialize("speedMultiplierX", m_speedMultiplier.x);
    serializer->Serialize("speedMultiplierY", m_speedMultiplier.y);
    serializer->Serialize("radial", m_radial);
    serializer->Serialize("invert", m_invert);
    // The shape has to be handled before the switch: when reading, the value just loaded decides
    // which of the three blocks is expected next. Only the block of the current shape is
    // serialized.
    serializer->SerializeEnum("shape", m_shapeType, s_forceZoneShapeValues, 3);
    switch (m_shapeType) {
    case ShapeType_Circle:
        m_circleData.Serialize(serializer, flags);
        break;
    case ShapeType_Box:
        m_boxData.Serialize(serializer, flags);
        break;
    case ShapeType_Polyline:
        m_polylineData.Serialize(serializer, flags);
        break;
    default:
        // Any other value has no block; such a zone never applies.
        break;
    }
}

void PhysForceModifier::applySpeedLimitation(f32 multiplier, f32 speedLimit, f32 maxBoost, const Vec2d& speed,
                                             Vec2d& inOutForce) {
    // The result does not depend on a positive multiplier; a zero one is
    // taken as 1 instead of dividing by it.
    if (multiplier == 0.f)
        multiplier = 1.f;
    const Vec2d v = inOutForce * multiplier;
    const f32 m = physLength(v);
    const Vec2d n = physNormalized(v);
    // The mover's speed along the force. Motion across the force does not count toward the limit,
    // and at or above the limit the force is dropped altogether.
    const f32 s = n.dot(speed);
    if (s >= speedLimit) {
        inOutForce = Vec2d();
        return;
    }
    f32 factor;
    if (speedLimit == 0.f) {
        // Only a mover going against the wind gets here (s < 0): the ratio
        // is unbounded, so the boost is the full one.
        factor = 1.f + forceZoneClamp(MTH_HUGE, 0.f, maxBoost);
    } else {
        // With a limit of 10, a speed of 4 along the force gives k = 0.6 and leaves 60% of it. A
        // speed of -5 gives k = 1.5, which a maxBoost of 0.5 cuts to 0.5, so the force grows by
        // half.
        const f32 k = (speedLimit - s) / speedLimit;
        factor = s >= 0.f ? forceZoneClamp(k, 0.f, 1.f) : 1.f + forceZoneClamp(k, 0.f, maxBoost);
    }
    // m contains the multiplier, so dividing by it restores the scale of the incoming force.
    inOutForce = n * (m * factor / multiplier);
}

// --- instance --------------------------------------------------------------

PhysForceModifier_Instance::PhysForceModifier_Instance()
    : m_modifier(nullptr), m_outline(), m_outlineAABB(), m_direction(1.f, 0.f), m_attractionPoint(), m_rangeMin(0.f),
      m_rangeMax(0.f), m_scale(1.f, 1.f), m_falloff(0.f) {}

// The copy refers to the same settings record. A field added to the class has to be added both
// here and in operator=, since each lists the fields by hand.
PhysForceModifier_Instance::PhysForceModifier_Instance(const PhysForceModifier_Instance& other)
    : m_modifier(other.m_modifier), m_outline(other.m_outline), m_outlineAABB(other.m_outlineAABB),
      m_direction(other.m_direction), m_attractionPoint(other.m_attractionPoint), m_rangeMin(other.m_rangeMin),
      m_rangeMax(other.m_rangeMax), m_scale(other.m_scale), m_falloff(other.m_falloff) {}

PhysForceModifier_Instance& PhysForceModifier_Instance::operator=(const PhysForceModifier_Instance& other) {
    // Self-assignment returns early, so copyTo is not asked to copy the outline onto itself.
    if (&other == this)
        return *this;
    m_modifier = other.m_modifier;
    other.m_outline.copyTo(&m_outline);
    m_outlineAABB = other.m_outlineAABB;
    m_direction = other.m_direction;
    m_attractionPoint = other.m_attractionPoint;
    m_rangeMin = other.m_rangeMin;
    m_rangeMax = other.m_rangeMax;
    m_scale = other.m_scale;
    m_falloff = other.m_falloff;
    return *this;
}

bool PhysForceModifier_Instance::checkForce(const Vec2d& ownerPos, f32 ownerAngle, const Vec2d& pos, const Vec2d& speed,
                                            Vec2d& outForce, Vec2d& outSpeedMultiplier) const {
    // An instance without settings applies no force, and neither does an unknown shape type below.
    if (!m_modifier)
        return false;
    const Vec2d& offset = m_modifier->m_offset;
    // The offset turns with the owner only. The zone's own angle turns the shape about the
    // resulting centre and does not move that centre.
    const Vec2d centre = ownerPos + (offset == Vec2d() ? offset : forceZoneRotate(offset, ownerAngle));
    const f32 zoneAngle = ownerAngle + m_modifier->m_angle.ToRadians();
    bool inside;
    switch (m_modifier->m_shapeType) {
    case PhysForceModifier::ShapeType_Box:
        inside = checkForceBox(centre, zoneAngle, pos, speed, outForce, outSpeedMultiplier);
        break;
    case PhysForceModifier::ShapeType_Circle:
        inside = checkForceCircle(centre, zoneAngle, pos, outForce, outSpeedMultiplier);
        break;
    case PhysForceModifier::ShapeType_Polyline:
        inside = checkForcePolyline(centre, zoneAngle, pos, speed, outForce, outSpeedMultiplier);
        break;
    default:
        return false;
    }
    // Set here once for all shapes, which is why the shape checks leave their last parameter
    // unnamed.
    if (inside)
        outSpeedMultiplier = m_modifier->m_speedMultiplier;
    return inside;
}

bool PhysForceModifier_Instance::checkForceCircle(const Vec2d& centre, f32 zoneAngle, const Vec2d& pos, Vec2d& outForce,
                                                  Vec2d&) const {
    const PhysForceModifier& mod = *m_modifier;
    // A circle has a single radius, so only the x scale affects it. A point exactly on the rim
    // counts as inside.
    const f32 R = m_scale.x * mod.m_circleData.m_radius;
    const f32 d = physLength(pos - centre);
    if (R < d)
        return false;
    const Vec2d dir = physNormalized(centre - pos);

    // Equal start and end angles mean the whole disc. Otherwise the direction from the centre to
    // the point is compared with the sector, whose limits turn with the zone.
    if (mod.m_circleData.m_startAngle != mod.m_circleData.m_endAngle) {
        const Vec2d v = -dir;
        // Values that rounding pushed beyond [-1, 1] are handled first, because acos would return
        // NaN for them. acos covers only the upper half turn, so the sign comes from v.y.
        f32 a = v.x > 1.f ? 0.f : (v.x < -1.f ? MTH_PI : std::acos(v.x));
        if (!(v.y > 0.f))
            a = -a;
        const Angle clamped = ClampAngle(Angle(a), mod.m_circleData.m_startAngle + Angle(zoneAngle),
                                         mod.m_circleData.m_endAngle + Angle(zoneAngle));
        // An angle that the clamp had to change lies outside the sector.
        if (clamped.ToRadians() != a)
            return false;
    }

    Vec2d force;
    if (mod.m_radial) {
        // In a radial zone only the length of m_force matters; the direction is toward the centre.
        // With R = 8 and falloff 0.25, the outer band is 2 wide and starts at distance 6, so a
        // point at distance 7 gets half the force and one on the rim gets none.
        f32 magnitude = physLength(mod.m_force);
        if (m_falloff != 0.f) {
            const f32 w = R * m_falloff;
            if (d >= R - w)
                // A zone of no size has no room to fade: the fade's end.
                magnitude = w != 0.f ? magnitude * (1.f - (d - (R - w)) / w) : 0.f;
        }
        force = dir * magnitude;
    } else {
        force = forceZoneRotate(mod.m_force, zoneAngle);
        if (m_falloff != 0.f) {
            const Vec2d n = physNormalized(force);
            // A directional force builds up from the edge it enters by. With R = 8 and falloff
            // 0.25 the band is 4 long, so a point 6 before the centre along the force has s = 2
            // and gets half.
            const f32 s = n.dot(pos - centre) + R; // from the upstream edge
            const f32 band = 2.f * R * m_falloff;
            // A band of no width (a zone of no size, or a falloff so small
            // that the product underflows) leaves a point on its edge at the
            // fade's start.
            if (s < band)
                force *= band > 0.f ? forceZoneClamp(s / band, 0.f, 1.f) : 0.f;
        }
    }
    // Inverting comes after the fade, so the band above is still measured along the direction as
    // set up, not the reversed one.
    if (mod.m_invert)
        force = -force;
    outForce = force;
    return true;
}

bool PhysForceModifier_Instance::checkForceBox(const Vec2d& centre, f32 zoneAngle, const Vec2d& pos, const Vec2d& speed,
                                               Vec2d& outForce, Vec2d&) const {
    const PhysForceModifier& mod = *m_modifier;
    const f32 hx = 0.5f * m_scale.x * mod.m_boxData.m_width;
    const f32 hy = 0.5f * m_scale.y * mod.m_boxData.m_height;
    const Vec2d rel = pos - centre;
    // A cheap rejection before any rotation: no point of the box is farther from the centre than
    // its half diagonal. With half sizes 4 and 3 the bound is 25, so a point at distance 6 (36) is
    // dropped.
    if (rel.sqrnorm() > hx * hx + hy * hy)
        return false;
    // Turned back by the zone angle, the box becomes axis-aligned and two range checks per point
    // are replaced by plain comparisons with the half sizes.
    const Vec2d local = forceZoneRotate(rel, -zoneAngle);
    const Vec2d localSpeed = forceZoneRotate(speed, -zoneAngle);
    if (local.x < -hx || local.x > hx || local.y < -hy || local.y > hy)
        return false;

    Vec2d force;
    if (mod.m_radial) {
        const Vec2d dir = physNormalized(centre - pos);
        f32 magnitude = physLength(mod.m_force);
        if (m_falloff != 0.f) {
            // Full force holds inside a smaller box and fades to zero at the outer border. With hx
            // = 4 and falloff 0.25, ix is 3, and a point at (3.5, 0) lies halfway between the two
            // borders and gets half.
            const f32 ix = hx - hx * m_falloff;
            const f32 iy = hy - hy * m_falloff;
            const bool inner = local.x >= -ix && local.x <= ix && local.y >= -iy && local.y <= iy;
            if (!inner) {
                // Inner sides, then the outer line of the same side.
                const Vec2d innerSide[4][2] = {{Vec2d(-ix, iy), Vec2d(ix, iy)},
                                               {Vec2d(ix, iy), Vec2d(ix, -iy)},
                                               {Vec2d(ix, -iy), Vec2d(-ix, -iy)},
                                               {Vec2d(-ix, -iy), Vec2d(-ix, iy)}};
                const Vec2d outerSide[4][2] = {{Vec2d(-hx, hy), Vec2d(hx, hy)},
                                               {Vec2d(hx, hy), Vec2d(hx, -hy)},
                                               {Vec2d(hx, -hy), Vec2d(-hx, -hy)},
                                               {Vec2d(-hx, -hy), Vec2d(-hx, hy)}};
                // The path from the centre to the point leaves the inner box through one side,
                // which is looked up here. Both tables must list the sides in the same order,
                // since one index serves both. The break keeps a path through a corner from being
                // faded twice.
                for (u32 side = 0; side < 4; ++side) {
                    Vec2d I;
                    if (!Segment_Segment(Vec2d(), local, innerSide[side][0], innerSide[side][1], I))
                        continue;
                    Vec2d O;
                    // The outer border is met by extending the path as a line, because the point
                    // lies inside that border and the segment may stop short of it.
                    if (intersectionLineLine(Vec2d(), local, outerSide[side][0], outerSide[side][1], O)) {
                        const f32 span = physLength(O - I);
                        // No room between the two borders: the fade's end.
                        magnitude = span != 0.f ? magnitude * (physLength(local - O) / span) : 0.f;
                    }
                    break;
                }
            }
        }
        force = dir * magnitude;
    } else {
        force = forceZoneRotate(mod.m_force, zoneAngle);
        if (m_falloff != 0.f) {
            const f32 W = m_scale.x * mod.m_boxData.m_width;
            // The distance travelled across the box along its local x, whatever the direction of
            // m_force. Here falloff is the share of the width that keeps full force, unlike in the
            // radial case: with W = 8 and falloff 0.25 the fade starts at 2, and a = 5 gives 1 - 3
            // / 6, or half.
            const f32 a = local.x + hx;
            const f32 start = W * m_falloff;
            if (start <= a && a <= W) {
                // A fade of no length (falloff 1, or no width) is at its end.
                const f32 span = W * (1.f - m_falloff);
                force *= span != 0.f ? 1.f - (a - start) / span : 0.f;
            }
        }
    }
    if (mod.m_invert)
        force = -force;

    if (mod.m_centeringForce != 0.f && local.y != 0.f) {
        // The centring pull grows from zero on the centre line to its full value at the long
        // sides: hy = 4 and local.y = 1 give 0.25. A nonzero local.y inside the box implies that
        // hy is above zero, so the division holds.
        const f32 t = forceZoneClamp(std::fabs(local.y) / hy, 0.f, 1.f);
        const Vec2d n = physNormalized(force);
        Vec2d p(-n.y, n.x);
        if (local.y > 0.f)
            p = -p;
        const f32 s = localSpeed.dot(p);
        const f32 k = forceZoneCenteringFactor(s, mod.m_centeringSpeed);
        force += p * (t * mod.m_centeringForce * k);
    }
    outForce = force;
    return true;
}

bool PhysForceModifier_Instance::checkForcePolyline(const Vec2d& centre, f32 zoneAngle, const Vec2d& pos,
                                                    const Vec2d& speed, Vec2d& outForce, Vec2d&) const {
    const PhysForceModifier& mod = *m_modifier;
    if (!m_outline.isValid())
        return false;
    // The outline and its bounds are kept unturned and relative to the zone's centre, so the point
    // is brought into that frame instead. The bounds are tested first to spare most far points the
    // full outline test.
    const Vec2d local = forceZoneRotate(pos - centre, -zoneAngle);
    if (!m_outlineAABB.contains(local) || !m_outline.isPointInside(local))
        return false;
    const Vec2d localSpeed = forceZoneRotate(speed, -zoneAngle);
    // The settings supply only the strength here; the direction comes from the instance's own
    // m_direction or m_attractionPoint.
    const f32 magnitude = physLength(mod.m_force);

    Vec2d v = mod.m_radial ? m_attractionPoint - centre : forceZoneRotate(m_direction, zoneAngle);
    if (mod.m_invert)
        v = -v;
    Vec2d force = physNormalized(v) * magnitude;

    // The point's position along m_direction, held within the outline's stored range. With a range
    // of 0 to 10 and falloff 0.5, q = 7.5 gives u = 0.75 and a factor of 1 - 0.25 / 0.5, or half.
    const f32 q = forceZoneClamp(m_direction.dot(local), m_rangeMin, m_rangeMax);
    // A falloff of 0 or 1 means no fade here, and an empty range has no length to fade over; each
    // would otherwise risk a zero divisor or a fade over nothing.
    if (m_falloff > 0.f && m_falloff < 1.f && m_rangeMax > m_rangeMin) {
        const f32 u = (q - m_rangeMin) / (m_rangeMax - m_rangeMin);
        if (u >= m_falloff)
            force *= 1.f - forceZoneClamp((u - m_falloff) / (1.f - m_falloff), 0.f, 1.f);
    }

    const Vec2d side(-m_direction.y, m_direction.x);
    // The signed distance from the line through the zone's origin along m_direction. It enters the
    // pull as it is, not as a share of a half height as in the box, so at l = 3 the centring force
    // counts three times before the speed factor.
    const f32 l = side.dot(local);
    if (mod.m_centeringForce != 0.f && l != 0.f) {
        const Vec2d p = l > 0.f ? -side : side; // zone frame, added unrotated
        const f32 s = localSpeed.dot(p);
        const f32 k = forceZoneCenteringFactor(s, mod.m_centeringSpeed);
        force += p * (mod.m_centeringForce * std::fabs(l) * k);
    }
    outForce = force;
    return true;
}

} // namespace ZOK
