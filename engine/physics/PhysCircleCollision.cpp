// Circle against circle and against polygon; the ray against a circle.
#include <cmath>

#include "core/math/Geometry.h"
#include "core/math/MathConstants.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysShapes.h"

namespace ZOK {

namespace {

inline f32 circleClamp(f32 v, f32 lo, f32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

} // namespace

// Only a's movement selects the method: a still circle is compared at the start positions, a
// moving one by the nearest points of both centre paths. The normal points from a to b, and a miss
// adds nothing to contacts.
i32 PhysCollisionSolver::collideCircleCircle(const PhysSweepInfo& a, const PhysSweepInfo& b,
                                             PhysContactsContainer& contacts) {
    const f32 ra = static_cast<const PhysShapeCircle*>(a.m_shape)->getRadius();
    const f32 rb = static_cast<const PhysShapeCircle*>(b.m_shape)->getRadius();
    const f32 sum2 = (ra + rb) * (ra + rb);
    SCollidableContact contact;
    if (!a.m_moving) {
        const Vec2d d = b.m_startPos - a.m_startPos;
        if (d.sqrnorm() > sum2)
            return 0;
        contact.m_normal = physNormalized(d);
        contact.m_testPos = a.m_startPos;
        // This is the point of b's rim facing a. With centres 5 apart and rb 3, it lies 2 from a's
        // centre.
        contact.m_contactPoint = a.m_startPos + contact.m_normal * (physLength(d) - rb);
        contact.m_t = 0.f;
    } else {
        Vec2d pa;
        Vec2d pb;
        const f32 dist2 = Segment_Segment_Dist(a.m_startPos, a.m_endPos, b.m_startPos, b.m_endPos, &pa, &pb);
        // The margin is added to the squared distance here, whereas the polygon test adds it to
        // the radius itself.
        if (dist2 > sum2 + PhysContactMargin)
            return 0;
        const Vec2d d = pb - pa;
        contact.m_normal = physNormalized(d);
        contact.m_testPos = pa;
        contact.m_contactPoint = pa + contact.m_normal * (physLength(d) - rb);
        // A move too short to measure (its squared delta underflows) meets
        // at its start.
        contact.m_t = a.m_length > 0.f ? physLength(pa - a.m_startPos) / a.m_length : 0.f;
    }
    contact.m_edgeIndex = PhysNoEdge;
    contacts.push_back(contact);
    return 1;
}

// Tests the end positions only, which is why the contact's t is 1. At most one contact is added,
// taken from the edges that lower the smallest depth found so far.
i32 PhysCollisionSolver::collideCirclePolygon(const PhysSweepInfo& a, const PhysSweepInfo& b,
                                              PhysContactsContainer& contacts) {
    const PhysShapePolygon* polygon = static_cast<const PhysShapePolygon*>(b.m_shape);
    const f32 r = static_cast<const PhysShapeCircle*>(a.m_shape)->getRadius() + PhysContactMargin;
    const u32 count = polygon->getVertexCount();
    // No vertices (a default box): no edge, so no contact.
    if (!count || polygon->getEdges().size() < count || polygon->getLengths().size() < count)
        return 0;
    const transform2d xf(b.m_endPos, b.m_angle);
    const Vec2d& p = a.m_endPos;
    const PhysShapePolygon::PointList& vertices = polygon->getVertex();
    const PhysShapePolygon::PointList& dirs = polygon->getEdges();
    const PhysShapePolygon::LengthList& lengths = polygon->getLengths();

    f32 best = MTH_HUGE;
    bool inside = true;
    bool hit = false;
    Vec2d q;
    Vec2d n;
    for (u32 i = 0; i < count; ++i) {
        const Vec2d v = xf.apply(vertices[i]);
        const Vec2d e = xf.rotate(dirs[i]);
        const Vec2d en(-e.y, e.x);
        // Depth is the signed distance behind the edge's line, negative when the centre is in
        // front of it. An equal depth does not replace the best, so the earlier edge wins a tie.
        const f32 depth = -en.dot(p - v);
        if (!(depth < best))
            continue;
        best = depth;
        const Vec2d qi = v + e * circleClamp(e.dot(p - v), 0.f, lengths[i]);
        // Depth measures against the endless line, so reach is checked again at the nearest point
        // of the edge itself. Once hit is set it stays set, and a later improving edge out of
        // reach leaves q as it was.
        if ((qi - p).sqrnorm() <= r * r) {
            hit = true;
            inside = false;
            q = qi;
            n = en;
        } else if (inside) {
            // The centre is within reach of the line but not of the edge, so it no longer counts
            // as deep inside; a later edge can still produce a hit.
            if (depth <= r) {
                inside = false;
            } else {
                q = qi;
                n = en;
            }
        }
    }
    SCollidableContact contact;
    if (hit) {
        contact.m_normal = physNormalized(q - p);
    } else if (inside) {
        // Deeper than the radius behind every edge that improved the best.
        contact.m_normal = -n;
    } else {
        return 0;
    }
    contact.m_contactPoint = q;
    contact.m_testPos = p;
    contact.m_edgeIndex = PhysNoEdge;
    contact.m_t = 1.f;
    contacts.push_back(contact);
    return 1;
}

// Solves |w + d t| = r for t, the fraction of the ray from p0 to p1. The angle is ignored because
// turning a circle changes nothing.
i32 PhysCollisionSolver::rayCast(const Vec2d& p0, const Vec2d& p1, const PhysShapeCircle* shape, const Vec2d& pos, f32,
                                 PhysRayCastContactsContainer& rays) {
    const f32 r = shape->getRadius();
    const Vec2d d = p1 - p0;
    const Vec2d w = p0 - pos;
    const f32 qa = d.sqrnorm();
    // A ray of no length crosses nothing.
    if (!(qa > 0.f))
        return 0;
    const f32 qb = 2.f * w.dot(d);
    const f32 qc = w.sqrnorm() - r * r;
    const f32 disc = qb * qb - 4.f * qa * qc;
    if (disc < 0.f)
        return 0;
    const f32 s = disc > 0.f ? std::sqrt(disc) : 0.f;
    // qa is positive, so t1 is never greater than t2. A ray from (0, 0) to (10, 0) through a
    // circle of radius 2 at (5, 0) gives 0.3 and 0.7.
    const f32 t1 = (-qb - s) / (2.f * qa);
    const f32 t2 = (-qb + s) / (2.f * qa);
    if ((t1 < 0.f && t2 < 0.f) || (t1 > 1.f && t2 > 1.f))
        return 0;
    SRayCastContact ray;
    // A ray that starts inside the circle gets entry 0, one that ends inside gets exit 1, and one
    // wholly inside gets both.
    ray.m_entryT = circleClamp(t1, 0.f, 1.f);
    ray.m_exitT = circleClamp(t2, 0.f, 1.f);
    rays.push_back(ray);
    return 1;
}

} // namespace ZOK
