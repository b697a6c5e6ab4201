/*
 * Chooses the narrow-phase routine for a pair of shapes from their class CRCs, and runs one query
 * against a list of candidates. checkCollideables builds a sweep for the query shape, passes it
 * with each non-null candidate's own sweep to collide, stamps the new records with the candidate's
 * reference and owner, and sorts the list by time. rayCastCollideables does the same for a ray,
 * but stops once the list is full and leaves the records in candidate order. The pair routines
 * know nothing of collidables, so the stamping has to happen here.
 */
#include "engine/physics/PhysCollisionSolver.h"

#include <cmath>

#include "engine/physics/PhysCollidable.h"
#include "engine/physics/PhysShapes.h"

namespace ZOK {

transform2d::transform2d(const Vec2d& pos, f32 angle) {
    // A quarter turn gives col1 = (0, 1) and col2 = (-1, 0), so the local point (1, 0) lands at
    // (0, 1) before the position is added.
    const f32 c = std::cos(angle);
    const f32 s = std::sin(angle);
    col1 = Vec2d(c, s);
    col2 = Vec2d(-s, c);
    position = pos;
}

void PhysCollisionSolver::calculateSweepInfo(const Vec2d& start, const Vec2d& end, f32 angle, const PhysShape* shape,
                                             PhysSweepInfo& info) {
    info.m_endPos = end;
    info.m_angle = angle;
    info.m_shape = shape;
    // Compares the object's exact class CRC, where the dispatch below uses IsClassCRC. In the
    // other branch the start, delta, length and direction are not written, so the caller must not
    // rely on them unless it set them itself.
    if (shape && shape->GetObjectClassCRC() == PhysShapeCircle::s_classCRC) {
        info.m_startPos = start;
        info.m_delta = end - start;
        info.m_length = physLength(info.m_delta);
        if (info.m_delta.x != 0.f || info.m_delta.y != 0.f) {
            info.m_dir = physNormalized(info.m_delta);
            info.m_moving = 1;
        } else {
            info.m_dir = Vec2d();
            info.m_moving = 0;
        }
    } else {
        info.m_moving = 0;
    }
}

i32 PhysCollisionSolver::collide(const PhysSweepInfo& a, const PhysSweepInfo& b, PhysContactsContainer& contacts) {
    const PhysShape* sa = a.m_shape;
    const PhysShape* sb = b.m_shape;
    if (!sa || !sb)
        return 0;
    if (sa->IsClassCRC(PhysShapeCircle::s_classCRC)) {
        if (sb->IsClassCRC(PhysShapeCircle::s_classCRC))
            return collideCircleCircle(a, b, contacts);
        // Tested ahead of the plain polyline, so a shape that answers to both CRCs gets the moving
        // routine.
        if (sb->IsClassCRC(PhysShapeMovingPolyline::s_classCRC))
            return collideCircleMovingPolyline(a, b, contacts);
        if (sb->IsClassCRC(PhysShapePolyline::s_classCRC))
            return collideCirclePolyline(a, b, contacts);
        if (sb->IsClassCRC(PhysShapePolygon::s_classCRC))
            return collideCirclePolygon(a, b, contacts);
        return 0;
    }
    if (sa->IsClassCRC(PhysShapePolyline::s_classCRC)) {
        // The mixed routines take their shapes in a fixed order, circle first and polyline before
        // polygon, so the arguments are swapped here. Pairs with no routine, such as two
        // polylines, report no contact.
        if (sb->IsClassCRC(PhysShapeCircle::s_classCRC))
            return collideCirclePolyline(b, a, contacts);
        if (sb->IsClassCRC(PhysShapePolygon::s_classCRC))
            return collidePolylinePolygon(a, b, contacts);
        return 0;
    }
    if (sa->IsClassCRC(PhysShapePolygon::s_classCRC)) {
        if (sb->IsClassCRC(PhysShapePolygon::s_classCRC))
            return collidePolygonPolygon(a, b, contacts);
        if (sb->IsClassCRC(PhysShapeCircle::s_classCRC))
            return collideCirclePolygon(b, a, contacts);
        if (sb->IsClassCRC(PhysShapePolyline::s_classCRC))
            return collidePolylinePolygon(b, a, contacts);
    }
    return 0;
}

i32 PhysCollisionSolver::rayCast(const Vec2d& p0, const Vec2d& p1, const PhysShape* shape, const Vec2d& pos, f32 angle,
                                 PhysRayCastContactsContainer& rays) {
    if (!shape)
        return 0;
    // The cast selects the overload for the concrete shape. Passing the base pointer on would call
    // this same function again without end.
    if (shape->IsClassCRC(PhysShapeCircle::s_classCRC))
        return rayCast(p0, p1, static_cast<const PhysShapeCircle*>(shape), pos, angle, rays);
    if (shape->IsClassCRC(PhysShapePolyline::s_classCRC))
        return rayCast(p0, p1, static_cast<const PhysShapePolyline*>(shape), pos, angle, rays);
    if (shape->IsClassCRC(PhysShapePolygon::s_classCRC))
        return rayCast(p0, p1, static_cast<const PhysShapePolygon*>(shape), pos, angle, rays);
    return 0;
}

bool PhysCollisionSolver::checkCollideables(const Vec2d& start, const Vec2d& end, f32 angle, const PhysShape* shape,
                                            const PhysCollidableCandidates& candidates,
                                            PhysContactsContainer& contacts) {
    PhysSweepInfo query;
    calculateSweepInfo(start, end, angle, shape, query);
    for (u32 i = 0; i < candidates.size(); ++i) {
        const PhysCollidable* candidate = candidates[i];
        if (!candidate)
            continue;
        // Remembers where this candidate's records begin, so that those of earlier candidates, or
        // any the caller left in the list, keep their own reference and owner. If nothing was
        // added, the loop below does not run.
        const u32 before = contacts.size();
        collide(query, candidate->getSweep(), contacts);
        for (u32 k = before; k < contacts.size(); ++k) {
            contacts[k].m_collidable = candidate->getRef();
            contacts[k].m_owner = candidate->getOwner();
        }
    }
    // Adjacent swaps only on a strictly smaller time: equal times keep
    // their order.
    const u32 count = contacts.size();
    for (u32 pass = 0; pass < count; ++pass) {
        bool swapped = false;
        // Times 0.5, 0.2, 0.2 become 0.2, 0.2, 0.5 in the first pass, and the second finds nothing
        // to swap and ends the sort. Writing k + 1 < count rather than k < count - 1 keeps an
        // empty list from wrapping the unsigned count.
        for (u32 k = 0; k + 1 < count; ++k) {
            if (contacts[k + 1].m_t < contacts[k].m_t) {
                const SCollidableContact tmp = contacts[k];
                contacts[k] = contacts[k + 1];
                contacts[k + 1] = tmp;
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
    return !contacts.empty();
}

bool PhysCollisionSolver::rayCastCollideables(const Vec2d& p0, const Vec2d& p1,
                                              const PhysCollidableCandidates& candidates,
                                              PhysRayCastContactsContainer& rays) {
    for (u32 i = 0; i < candidates.size() && !rays.full(); ++i) {
        const PhysCollidable* candidate = candidates[i];
        if (!candidate)
            continue;
        const PhysSweepInfo& sweep = candidate->getSweep();
        const u32 before = rays.size();
        // The candidate is tested where it stands now, at its end position; its move during the
        // frame plays no part.
        rayCast(p0, p1, sweep.m_shape, sweep.m_endPos, sweep.m_angle, rays);
        for (u32 k = before; k < rays.size(); ++k) {
            rays[k].m_collidable = candidate->getRef();
            rays[k].m_owner = candidate->getOwner();
        }
    }
    return !rays.empty();
}

} // namespace ZOK
