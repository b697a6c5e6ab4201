// Polygon against polygon: a separating-axis test on the edge normals, then
// the incident edge of the other polygon clipped to the reference face (the
// scheme of Box2D 2.0's polygon collision, with this engine's outward
// normals (-d.y, d.x) of clockwise polygons). The ray against a polygon.
#include "core/math/Geometry.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysShapes.h"

namespace ZOK {

namespace {

// Edge data is usable when buildEdges ran on the vertices.
bool polygonHasEdges(const PhysShapePolygon& p) {
    // Normal i belongs to the edge from vertex i to vertex i + 1, and the solver indexes normals
    // by vertex index, so there must be at least as many normals as vertices.
    const u32 n = p.getVertexCount();
    return n > 0 && p.getNormals().size() >= n && p.getEdges().size() >= n;
}

} // namespace

// Signed distance from an edge of p1 to the deepest vertex of p2 along the edge's outward normal:
// positive means the edge's line separates the polygons, negative is the penetration. An edge at
// height 1 with normal (0, 1) and a lowest p2 vertex at height 0.8 give -0.2. p2 needs at least
// one vertex.
f32 PhysCollisionSolver::EdgeSeparation(const PhysShapePolygon& p1, const transform2d& xf1, u32 edge,
                                        const PhysShapePolygon& p2, const transform2d& xf2) {
    const Vec2d n = xf1.rotate(p1.getNormals()[edge]);
    // Turning the normal into p2's frame once spares transforming every vertex; only the chosen
    // one goes to world space.
    const Vec2d local = xf2.unrotate(n);
    const PhysShapePolygon::PointList& v2 = p2.getVertex();
    u32 index = 0;
    f32 least = local.dot(v2[0]);
    for (u32 i = 1; i < v2.size(); ++i) {
        const f32 d = local.dot(v2[i]);
        if (d < least) {
            least = d;
            index = i;
        }
    }
    const Vec2d w1 = xf1.apply(p1.getVertex()[edge]);
    const Vec2d w2 = xf2.apply(v2[index]);
    return (w2 - w1).dot(n);
}

// Looks for the edge of p1 with the greatest separation by climbing from a likely start rather
// than testing every edge. A positive result means the polygons are apart and leaves edge
// unwritten, so the caller must check the sign before using it.
f32 PhysCollisionSolver::FindMaxSeparation(u32& edge, const PhysShapePolygon& p1, const transform2d& xf1,
                                           const PhysShapePolygon& p2, const transform2d& xf2) {
    const u32 count = p1.getVertexCount();
    const PhysShapePolygon::PointList& normals = p1.getNormals();
    const Vec2d d = xf2.apply(p2.getCentroid()) - xf1.apply(p1.getCentroid());
    const Vec2d local = xf1.unrotate(d);

    u32 start = 0;
    // The start is the edge whose normal points most directly at p2's centroid, compared in p1's
    // frame.
    f32 most = normals[0].dot(local);
    for (u32 i = 1; i < count; ++i) {
        const f32 dot = normals[i].dot(local);
        if (dot > most) {
            most = dot;
            start = i;
        }
    }
    const f32 s = EdgeSeparation(p1, xf1, start, p2, xf2);
    if (s > 0.f)
        return s;
    const u32 prev = start ? start - 1 : count - 1;
    const f32 sPrev = EdgeSeparation(p1, xf1, prev, p2, xf2);
    if (sPrev > 0.f)
        return sPrev;
    const u32 next = start + 1 < count ? start + 1 : 0;
    const f32 sNext = EdgeSeparation(p1, xf1, next, p2, xf2);
    if (sNext > 0.f)
        return sNext;

    // No separation is positive at this point. The climb goes one way only, toward the better
    // neighbour: s = -0.5, sPrev = -0.3 and sNext = -0.4 lead backwards from prev. Neighbours that
    // tie above s lead forwards, and if neither beats s the start edge is the answer.
    bool backwards;
    u32 bestEdge;
    f32 bestSep;
    if (sPrev > s && sPrev > sNext) {
        backwards = true;
        bestEdge = prev;
        bestSep = sPrev;
    } else if (sNext > s) {
        backwards = false;
        bestEdge = next;
        bestSep = sNext;
    } else {
        edge = start;
        return s;
    }
    // Walk while the separation grows; a polygon has at most count edges
    // to visit.
    for (u32 steps = 0; steps < count; ++steps) {
        const u32 e = backwards ? (bestEdge ? bestEdge - 1 : count - 1) : (bestEdge + 1 < count ? bestEdge + 1 : 0);
        const f32 sep = EdgeSeparation(p1, xf1, e, p2, xf2);
        if (sep > 0.f)
            return sep;
        // Negated so that an equal separation ends the walk, and a NaN does too.
        if (!(sep > bestSep))
            break;
        bestEdge = e;
        bestSep = sep;
    }
    edge = bestEdge;
    return bestSep;
}

void PhysCollisionSolver::FindIncidentEdge(ClipVertex c[2], const PhysShapePolygon& p1, const transform2d& xf1,
                                           u32 edge1, const PhysShapePolygon& p2, const transform2d& xf2) {
    // The incident edge is the one whose normal points most against the reference normal, so the
    // least dot product wins; it is -1 for two edges lying face to face.
    const Vec2d n = xf2.unrotate(xf1.rotate(p1.getNormals()[edge1]));
    const PhysShapePolygon::PointList& normals2 = p2.getNormals();
    const u32 count2 = p2.getVertexCount();
    u32 i1 = 0;
    f32 least = normals2[0].dot(n);
    for (u32 i = 1; i < count2; ++i) {
        const f32 dot = normals2[i].dot(n);
        if (dot < least) {
            least = dot;
            i1 = i;
        }
    }
    const u32 i2 = i1 + 1 < count2 ? i1 + 1 : 0;
    c[0].v = xf2.apply(p2.getVertex()[i1]);
    c[0].referenceEdge = edge1;
    c[0].incidentVertex = i1;
    c[0].incidentEnd = 0;
    c[1].v = xf2.apply(p2.getVertex()[i2]);
    c[1].referenceEdge = edge1;
    c[1].incidentVertex = i2;
    c[1].incidentEnd = 1;
}

// Keeps the part of the segment where normal.dot(v) <= offset and returns the number of points
// written: 0 when it lies wholly beyond the line, 1 when only one end touches it, otherwise 2.
u32 PhysCollisionSolver::ClipSegmentToLine(ClipVertex out[2], const ClipVertex in[2], const Vec2d& normal, f32 offset) {
    u32 count = 0;
    const f32 d0 = normal.dot(in[0].v) - offset;
    const f32 d1 = normal.dot(in[1].v) - offset;
    if (d0 <= 0.f)
        out[count++] = in[0];
    if (d1 <= 0.f)
        out[count++] = in[1];
    if (d0 * d1 < 0.f && count < 2) {
        // With d0 = -1 and d1 = 3, k is 0.25, a quarter of the way from in[0] to in[1]. The new
        // point carries the ids of the end that was cut off.
        const f32 k = d0 / (d0 - d1);
        const ClipVertex& ids = d0 > 0.f ? in[0] : in[1];
        out[count] = ids;
        out[count].v = in[0].v + (in[1].v - in[0].v) * k;
        ++count;
    }
    return count;
}

i32 PhysCollisionSolver::collidePolygonPolygon(const PhysSweepInfo& a, const PhysSweepInfo& b,
                                               PhysContactsContainer& contacts) {
    const PhysShapePolygon& polyA = *static_cast<const PhysShapePolygon*>(a.m_shape);
    const PhysShapePolygon& polyB = *static_cast<const PhysShapePolygon*>(b.m_shape);
    // A polygon without vertices (a default box) has no edge to test.
    if (!polygonHasEdges(polyA) || !polygonHasEdges(polyB))
        return 0;
    // Only the end poses are tested, which is why the contacts below carry m_t = 1.
    const transform2d xfA(a.m_endPos, a.m_angle);
    const transform2d xfB(b.m_endPos, b.m_angle);

    u32 edgeA = 0;
    const f32 sepA = FindMaxSeparation(edgeA, polyA, xfA, polyB, xfB);
    if (sepA > 0.f)
        return 0;
    u32 edgeB = 0;
    const f32 sepB = FindMaxSeparation(edgeB, polyB, xfB, polyA, xfA);
    if (sepB > 0.f)
        return 0;

    const PhysShapePolygon* ref = &polyA;
    const PhysShapePolygon* inc = &polyB;
    const transform2d* xfRef = &xfA;
    const transform2d* xfInc = &xfB;
    u32 edge = edgeA;
    bool flip = false;
    // B's edge becomes the reference only when it is clearly better, so nearly equal depths do not
    // flip the choice. With sepA = -0.1 the threshold is -0.097: sepB = -0.099 keeps A, sepB =
    // -0.05 takes B.
    if (sepB > 0.98f * sepA + 0.001f) {
        ref = &polyB;
        inc = &polyA;
        xfRef = &xfB;
        xfInc = &xfA;
        edge = edgeB;
        flip = true;
    }

    ClipVertex incident[2];
    FindIncidentEdge(incident, *ref, *xfRef, edge, *inc, *xfInc);

    const u32 count = ref->getVertexCount();
    const Vec2d& v1 = ref->getVertex()[edge];
    const Vec2d& v2 = ref->getVertex()[edge + 1 < count ? edge + 1 : 0];
    const Vec2d side = physNormalized(xfRef->rotate(v2 - v1));
    const Vec2d front(-side.y, side.x);
    const Vec2d w1 = xfRef->apply(v1);
    const Vec2d w2 = xfRef->apply(v2);
    const f32 frontOffset = front.dot(w1);
    const f32 sideOffset1 = -side.dot(w1);
    const f32 sideOffset2 = side.dot(w2);

    ClipVertex clip1[2];
    // The two clips cut the incident edge to the strip between the reference edge's ends. The
    // first line faces -side, hence its negated offset.
    if (ClipSegmentToLine(clip1, incident, -side, sideOffset1) < 2)
        return 0;
    ClipVertex clip2[2];
    if (ClipSegmentToLine(clip2, clip1, side, sideOffset2) < 2)
        return 0;

    // front points out of the reference polygon, so it is negated when that is B: the contact
    // normal runs from a to b either way.
    const Vec2d normal = flip ? -front : front;
    i32 result = 0;
    for (u32 i = 0; i < 2; ++i) {
        // A clipped point still in front of the reference face does not touch it, so a tilted edge
        // may give one contact instead of two.
        if (front.dot(clip2[i].v) - frontOffset <= 0.f) {
            SCollidableContact contact;
            contact.m_contactPoint = clip2[i].v;
            contact.m_testPos = a.m_endPos;
            contact.m_normal = normal;
            contact.m_edgeIndex = PhysNoEdge;
            contact.m_t = 1.f;
            contacts.push_back(contact);
            result = 1;
        }
    }
    return result;
}

i32 PhysCollisionSolver::rayCast(const Vec2d& p0, const Vec2d& p1, const PhysShapePolygon* shape, const Vec2d& pos,
                                 f32 angle, PhysRayCastContactsContainer& rays) {
    const u32 count = shape->getVertexCount();
    if (count < 2 || shape->getNormals().size() < count)
        return 0;
    const transform2d xf(pos, angle);
    // With the ray in the polygon's frame, vertices and normals are used as stored; fractions
    // along the ray are the same in both frames.
    const Vec2d l0 = xf.unrotate(p0 - pos);
    const Vec2d l1 = xf.unrotate(p1 - pos);
    const Vec2d dir = physNormalized(l1 - l0);
    const PhysShapePolygon::PointList& vertices = shape->getVertex();
    const PhysShapePolygon::PointList& normals = shape->getNormals();

    bool crossed = false;
    bool startsInside = false;
    f32 entry = 0.f;
    f32 exit = 0.f;
    for (u32 i = 0; i < count; ++i) {
        Vec2d x;
        f32 u = 0.f;
        if (!Segment_Segment(l0, l1, vertices[i], vertices[i + 1 < count ? i + 1 : 0], x, &u))
            continue;
        if (!crossed) {
            crossed = true;
            entry = exit = u;
            // A ray that leaves through its earliest crossing began inside. Edges come in vertex
            // order, not ray order, so this is judged again for each earlier crossing: 0.75
            // followed by 0.25 ends with entry 0.25 and exit 0.75.
            startsInside = dir.dot(normals[i]) >= 0.f;
        } else if (u < entry) {
            entry = u;
            startsInside = dir.dot(normals[i]) >= 0.f;
        } else if (u > exit) {
            exit = u;
        }
    }
    // A ray wholly inside the polygon crosses no edge either and adds no contact.
    if (!crossed)
        return 0;
    SRayCastContact ray;
    ray.m_entryT = entry;
    ray.m_exitT = exit;
    // A single crossing at 0.4 gives the span 0 to 0.4 for a ray that starts inside, and 0.4 to 1
    // for one that starts outside.
    if (startsInside)
        ray.m_entryT = 0.f;
    else if (entry == exit)
        ray.m_exitT = 1.f; // one crossing into the polygon: the ray ends inside
    rays.push_back(ray);
    return 1;
}

} // namespace ZOK
