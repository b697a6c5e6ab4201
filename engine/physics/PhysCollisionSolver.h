#pragma once
// The narrow phase: a tested shape sweeping from a start to an end position
// against one obstacle gives contact records; a ray against a placed shape
// gives its entry and exit. Only circles sweep; every other test is made at
// the end positions. Polylines are two-sided and every edge is tested
// whatever its hole mode (callers filter hole edges).
//
// Stateless: the physics world keeps one instance only to call through.
// Routines append to a contact list only while it holds fewer than 15
// records; a full list still answers "hit".
#include "core/math/Vec2d.h"
#include "core/types.h"
#include "engine/physics/PhysTypes.h"

namespace ZOK {

class PhysShape;
class PhysShapeCircle;
class PhysShapePolygon;
class PhysShapePolyline;
struct ClipVertex;
struct transform2d;

class PhysCollisionSolver {
public:
    // A query's sweep: a circle moves from start to end; any other shape
    // stands at end (the rest of info is left as the caller set it).
    static void calculateSweepInfo(const Vec2d& start, const Vec2d& end, f32 angle, const PhysShape* shape,
                                   PhysSweepInfo& info);

    // Dispatch on the two shapes' classes; nonzero when they touch.
    static i32 collide(const PhysSweepInfo& a, const PhysSweepInfo& b, PhysContactsContainer& contacts);

    static i32 collideCircleCircle(const PhysSweepInfo& a, const PhysSweepInfo& b, PhysContactsContainer& contacts);
    static i32 collideCirclePolyline(const PhysSweepInfo& a, const PhysSweepInfo& b, PhysContactsContainer& contacts);
    static i32 collideCircleMovingPolyline(const PhysSweepInfo& a, const PhysSweepInfo& b,
                                           PhysContactsContainer& contacts);
    static i32 collideCirclePolygon(const PhysSweepInfo& a, const PhysSweepInfo& b, PhysContactsContainer& contacts);
    static i32 collidePolygonPolygon(const PhysSweepInfo& a, const PhysSweepInfo& b, PhysContactsContainer& contacts);
    static i32 collidePolylinePolygon(const PhysSweepInfo& a, const PhysSweepInfo& b, PhysContactsContainer& contacts);

    // A ray p0-p1 against a shape placed at pos and angle: at most one
    // record (entry and exit parameters, 0 at p0 and 1 at p1).
    static i32 rayCast(const Vec2d& p0, const Vec2d& p1, const PhysShape* shape, const Vec2d& pos, f32 angle,
                       PhysRayCastContactsContainer& rays);
    static i32 rayCast(const Vec2d& p0, const Vec2d& p1, const PhysShapeCircle* shape, const Vec2d& pos, f32 angle,
                       PhysRayCastContactsContainer& rays);
    static i32 rayCast(const Vec2d& p0, const Vec2d& p1, const PhysShapePolygon* shape, const Vec2d& pos, f32 angle,
                       PhysRayCastContactsContainer& rays);
    static i32 rayCast(const Vec2d& p0, const Vec2d& p1, const PhysShapePolyline* shape, const Vec2d& pos, f32 angle,
                       PhysRayCastContactsContainer& rays);

    // A sweep of the shape against each candidate in order; the records a
    // candidate adds get its reference and owner. The list is then sorted
    // by ascending time, equal times keeping their order. True when the
    // list holds any record.
    static bool checkCollideables(const Vec2d& start, const Vec2d& end, f32 angle, const PhysShape* shape,
                                  const PhysCollidableCandidates& candidates, PhysContactsContainer& contacts);
    // A ray against each candidate in order until the list is full.
    static bool rayCastCollideables(const Vec2d& p0, const Vec2d& p1, const PhysCollidableCandidates& candidates,
                                    PhysRayCastContactsContainer& rays);

    // The separating-axis helpers of the polygon test (frames from the
    // polygons' end positions and angles).
    static f32 EdgeSeparation(const PhysShapePolygon& p1, const transform2d& xf1, u32 edge, const PhysShapePolygon& p2,
                              const transform2d& xf2);
    static f32 FindMaxSeparation(u32& edge, const PhysShapePolygon& p1, const transform2d& xf1,
                                 const PhysShapePolygon& p2, const transform2d& xf2);
    static void FindIncidentEdge(ClipVertex c[2], const PhysShapePolygon& p1, const transform2d& xf1, u32 edge1,
                                 const PhysShapePolygon& p2, const transform2d& xf2);
    static u32 ClipSegmentToLine(ClipVertex out[2], const ClipVertex in[2], const Vec2d& normal, f32 offset);
};

// Placement of a polygon: rotation columns (cos a, sin a), (-sin a, cos a)
// and a position.
struct transform2d {
    Vec2d col1;
    Vec2d col2;
    Vec2d position;

    transform2d() : col1(1.f, 0.f), col2(0.f, 1.f), position() {}
    transform2d(const Vec2d& pos, f32 angle);

    Vec2d rotate(const Vec2d& v) const { return col1 * v.x + col2 * v.y; }
    // The transposed rotation: the local direction of a world one.
    Vec2d unrotate(const Vec2d& v) const { return Vec2d(col1.dot(v), col2.dot(v)); }
    Vec2d apply(const Vec2d& v) const { return rotate(v) + position; }
};

// A point of the polygon clipper and where it came from.
struct ClipVertex {
    Vec2d v;
    u32 referenceEdge = 0;
    u32 incidentVertex = 0;
    u32 incidentEnd = 0; // 0 or 1
};

} // namespace ZOK
