// Circle against polyline and moving polyline, polyline against polygon,
// and the ray against a polyline. Polyline edges are in world coordinates.
#include "core/math/Geometry.h"
#include "engine/physics/Intersection.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PolyLine.h"

namespace ZOK {

namespace {

// An open chain of n points has n - 1 edges. Zero points are handled apart because the unsigned 0
// - 1 would wrap to a huge count.
inline u32 polylineEdgeCount(const PolyLine& polyline) {
    const u32 points = polyline.getPosCount();
    return points ? points - 1 : 0;
}

inline f32 polylineClamp(f32 v, f32 lo, f32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Makes a triangle clockwise (y up) by swapping its first and last point.
void polylineMakeClockwise(Vec2d& t1, const Vec2d& t2, Vec2d& t3) {
    const Vec2d e = physNormalized(t2 - t1);
    const Vec2d g = physNormalized(t3 - t2);
    // The cross product of two successive sides is positive for a left turn. For (0, 0), (1, 0),
    // (0, 1) it is about 0.71, so the ends are swapped. A triangle without area gives 0 and stays
    // as it is.
    if (e.x * g.y - e.y * g.x > 0.f) {
        const Vec2d tmp = t1;
        t1 = t3;
        t3 = tmp;
    }
}

} // namespace

i32 PhysCollisionSolver::collideCirclePolyline(const PhysSweepInfo& a, const PhysSweepInfo& b,
                                               PhysContactsContainer& contacts) {
    // The casts are unchecked: a must carry a circle and b a polyline.
    const PolyLine* polyline = static_cast<const PhysShapePolyline*>(b.m_shape)->getPolyline();
    if (!polyline)
        return 0;
    const f32 r = static_cast<const PhysShapeCircle*>(a.m_shape)->getRadius() + PhysContactMargin;
    const u32 edges = polylineEdgeCount(*polyline);
    // The box the circle covers on its way (with room for the rounding of
    // the tests): an edge wholly outside it cannot be touched, so the exact
    // tests run only on the few edges near the sweep.
    const Vec2d from = a.m_moving ? a.m_startPos : a.m_endPos;
    const f32 reach = r + 1e-4f;
    // A circle going from x = 2 to x = 5 with a reach of 1 gives loX = 1 and hiX = 6. At rest both
    // positions are the same and the box is just the square around the circle.
    const f32 loX = (from.x < a.m_endPos.x ? from.x : a.m_endPos.x) - reach;
    const f32 hiX = (from.x < a.m_endPos.x ? a.m_endPos.x : from.x) + reach;
    const f32 loY = (from.y < a.m_endPos.y ? from.y : a.m_endPos.y) - reach;
    const f32 hiY = (from.y < a.m_endPos.y ? a.m_endPos.y : from.y) + reach;
    // If the list is already full on entry, the loop still runs on to the first hit, so the result
    // tells whether anything was touched.
    i32 found = 0;
    for (u32 i = 0; i < edges; ++i) {
        // A full list takes nothing more: once it holds a hit, stop.
        if (found && contacts.full())
            break;
        const PolyLineEdge& edge = polyline->getEdgeAt(i);
        const Vec2d end = edge.m_pos + edge.m_vector;
        // Both ends must lie beyond the same side. An edge from x = 0 to x = 8 passes right
        // through a box from 1 to 6 and has to be kept.
        if ((edge.m_pos.x < loX && end.x < loX) || (edge.m_pos.x > hiX && end.x > hiX) ||
            (edge.m_pos.y < loY && end.y < loY) || (edge.m_pos.y > hiY && end.y > hiY))
            continue;
        SCollidableContact contact;
        // A resting circle is tested for overlap where it stands and its contact gets time 0. A
        // moving one is swept from start to end and gets the time of the hit.
        if (!a.m_moving) {
            Vec2d closest;
            Vec2d dir;
            if (!IntersectionMath::intersectCircleWithSegment(a.m_endPos, r, edge.m_pos, edge.m_direction,
                                                              edge.m_length, closest, dir))
                continue;
            contact.m_contactPoint = closest;
            contact.m_testPos = a.m_endPos;
            contact.m_normal = dir;
            contact.m_t = 0.f;
        } else {
            f32 t = 0.f;
            Vec2d centre;
            Vec2d point;
            Vec2d normal;
            if (!IntersectionMath::intersectMovingCircleWithSegment(edge.m_pos, end, edge.m_direction, edge.m_length,
                                                                    a.m_startPos, a.m_endPos, a.m_dir, a.m_length, r, t,
                                                                    centre, point, normal))
                continue;
            contact.m_contactPoint = point;
            contact.m_testPos = centre;
            contact.m_normal = normal;
            contact.m_t = t;
        }
        contact.m_edgeIndex = i;
        contacts.push_back(contact);
        found = 1;
    }
    return found;
}

// Catches an edge that passed over the circle between two frames: the area between its previous
// and its live place is cut into triangles, and the circle's own sweep is tested against them.
i32 PhysCollisionSolver::collideCircleMovingPolyline(const PhysSweepInfo& a, const PhysSweepInfo& b,
                                                     PhysContactsContainer& contacts) {
    const PhysShapeMovingPolyline* shape = static_cast<const PhysShapeMovingPolyline*>(b.m_shape);
    const PolyLine* live = shape->getPolyline();
    // The flag is the one updateMoved last set. While it is clear the previous points are not
    // looked at and the polyline counts as a fixed one.
    if (!shape->hasMoved() || !live)
        return collideCirclePolyline(a, b, contacts);
    const PolyLine& previous = shape->getPreviousPolyline();
    const f32 r = static_cast<const PhysShapeCircle*>(a.m_shape)->getRadius();
    // Only the edges both point sets have are tested.
    const u32 liveEdges = polylineEdgeCount(*live);
    const u32 previousEdges = polylineEdgeCount(previous);
    // With 5 live and 4 previous points there are 4 and 3 edges, so 3 are tested. The smaller
    // count keeps index i + 1 valid in both sets.
    const u32 edges = liveEdges < previousEdges ? liveEdges : previousEdges;
    i32 result = 0;
    for (u32 i = 0; i < edges; ++i) {
        const Vec2d& p0 = previous.getPosAt(i);
        const Vec2d& p1 = previous.getPosAt(i + 1);
        const Vec2d& c0 = live->getPosAt(i);
        const Vec2d& c1 = live->getPosAt(i + 1);
        // The area the edge swept this frame, as one or two triangles.
        Vec2d tri[2][3];
        u32 triangles = 2;
        Vec2d x;
        f32 u = 0.f;
        if (Segment_Segment(p0, p1, c0, c1, x, &u)) {
            // u runs along the previous edge, so 0 means its start lies on the live edge and one
            // triangle is enough. Previous (0, 0) to (0, 2) and live (-1, 0) to (1, 0) give (0,
            // 0), (1, 0), (0, 2).
            if (u == 0.f) {
                triangles = 1;
                tri[0][0] = p0, tri[0][1] = c1, tri[0][2] = p1;
            } else if (u == 1.f) {
                triangles = 1;
                tri[0][0] = p0, tri[0][1] = c1, tri[0][2] = c0;
            } else {
                // The edges cross inside, so the swept area is two triangles meeting at x.
                // Previous (0, 0) to (2, 0) and live (0, -1) to (2, 1) cross at (1, 0) with u =
                // 0.5, leaving one triangle on each side of that point.
                tri[0][0] = p0, tri[0][1] = x, tri[0][2] = c0;
                tri[1][0] = x, tri[1][1] = p1, tri[1][2] = c1;
            }
        } else {
            // Without a crossing the area is a four-sided figure, cut along the line from p1 to
            // c0.
            tri[0][0] = p0, tri[0][1] = p1, tri[0][2] = c0;
            tri[1][0] = p1, tri[1][1] = c1, tri[1][2] = c0;
        }
        f32 t = 0.f;
        bool hit = false;
        for (u32 k = 0; k < triangles && !hit; ++k) {
            // The winding depends on which way the edge moved: an edge going right and lifted
            // upwards gives counterclockwise triangles, one lowered gives clockwise ones. They are
            // brought to one order before the test.
            polylineMakeClockwise(tri[k][0], tri[k][1], tri[k][2]);
            hit = IntersectionMath::intersectCapsuleWithTriangle(tri[k][0], tri[k][1], tri[k][2], a.m_startPos,
                                                                 a.m_endPos, r, t) != 0;
        }
        if (!hit)
            continue;
        const PolyLineEdge& edge = live->getEdgeAt(i);
        const Vec2d centre = a.m_startPos + a.m_delta * t;
        // The contact is put on the live edge, at the point nearest to the circle's centre at time
        // t. For an edge from (0, 0) to (4, 0) and a centre at (6, 1), the projection 6 is clamped
        // to 4, giving (4, 0).
        const Vec2d point = edge.m_pos + edge.m_direction * polylineClamp(edge.m_direction.dot(centre - edge.m_pos),
                                                                          0.f, edge.m_length);
        SCollidableContact contact;
        contact.m_contactPoint = point;
        contact.m_testPos = centre;
        // Points from the circle towards the edge, and is (0, 0) when the centre lies on the edge.
        contact.m_normal = physNormalized(point - centre);
        contact.m_edgeIndex = i;
        contact.m_t = t;
        contacts.push_back(contact);
        result = 1;
    }
    return result;
}

// Tests each polygon side against each polyline edge at the end position only and adds a contact
// for each crossing. One edge can therefore appear several times, and a polygon that crosses no
// edge gives nothing.
i32 PhysCollisionSolver::collidePolylinePolygon(const PhysSweepInfo& a, const PhysSweepInfo& b,
                                                PhysContactsContainer& contacts) {
    const PolyLine* polyline = static_cast<const PhysShapePolyline*>(a.m_shape)->getPolyline();
    const PhysShapePolygon& polygon = *static_cast<const PhysShapePolygon*>(b.m_shape);
    if (!polyline)
        return 0;
    // Takes the local vertices into world space, where the polyline's edges already are.
    const transform2d xf(b.m_endPos, b.m_angle);
    const u32 count = polygon.getVertexCount();
    const u32 edges = polylineEdgeCount(*polyline);
    i32 result = 0;
    for (u32 j = 0; j < count; ++j) {
        const Vec2d q0 = xf.apply(polygon.getVertex()[j]);
        const Vec2d q1 = xf.apply(polygon.getVertex()[j + 1 < count ? j + 1 : 0]);
        for (u32 i = 0; i < edges; ++i) {
            const PolyLineEdge& edge = polyline->getEdgeAt(i);
            Vec2d x;
            if (!Segment_Segment(edge.m_pos, edge.m_pos + edge.m_vector, q0, q1, x))
                continue;
            SCollidableContact contact;
            contact.m_contactPoint = x;
            contact.m_testPos = b.m_endPos;
            // The edge direction turned clockwise: (1, 0) gives (0, -1). Polygon normals in
            // buildEdges are turned the other way.
            contact.m_normal = Vec2d(edge.m_direction.y, -edge.m_direction.x);
            contact.m_edgeIndex = i;
            contact.m_t = 1.f;
            contacts.push_back(contact);
            result = 1;
        }
    }
    return result;
}

// The position and angle are unnamed because world-space edges need no placing. However many edges
// the ray crosses, it adds one contact, spanning the crossings nearest to and farthest from p0.
i32 PhysCollisionSolver::rayCast(const Vec2d& p0, const Vec2d& p1, const PhysShapePolyline* shape, const Vec2d&, f32,
                                 PhysRayCastContactsContainer& rays) {
    const PolyLine* polyline = shape->getPolyline();
    if (!polyline)
        return 0;
    const u32 edges = polylineEdgeCount(*polyline);
    bool crossed = false;
    SRayCastContact ray;
    for (u32 i = 0; i < edges; ++i) {
        const PolyLineEdge& edge = polyline->getEdgeAt(i);
        Vec2d x;
        f32 u = 0.f;
        if (!Segment_Segment(p0, p1, edge.m_pos, edge.m_pos + edge.m_vector, x, &u))
            continue;
        if (!crossed) {
            crossed = true;
            // The first crossing sets both ends, so a ray that crosses once has equal entry and
            // exit. Crossings at 0.6, 0.2 and 0.9 end as entry 0.2 and exit 0.9, whatever the
            // order of the edges.
            ray.m_entryT = ray.m_exitT = u;
            ray.m_entryEdge = ray.m_exitEdge = i;
        } else {
            if (u < ray.m_entryT) {
                ray.m_entryT = u;
                ray.m_entryEdge = i;
            }
            if (u > ray.m_exitT) {
                ray.m_exitT = u;
                ray.m_exitEdge = i;
            }
        }
    }
    if (!crossed)
        return 0;
    rays.push_back(ray);
    return 1;
}

} // namespace ZOK
