#pragma once
// The small records the physics passes around: collision groups and
// filters, the description of one swept shape, and the contact and ray
// records that queries fill. Contact lists hold at most 15 records, sorted
// by contact time by the queries that gather them.
#include "core/container/FixedArray.h"
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "core/types.h"

namespace ZOK {

class PhysShape;
class PhysCollidable;

// One bit per group; a collidable is a candidate of a query when
// (filter & group) != 0.
enum ECollisionGroup : u32 {
    CollisionGroup_Default = 1,     // simulated, never found by queries
    CollisionGroup_Environment = 2, // collision polylines
    CollisionGroup_Actor = 4,       // phantoms of actors
};
typedef u32 ECollisionFilter;

// No polyline edge, or any edge.
constexpr u32 PhysNoEdge = 0xFFFFFFFFu;

// Directions are normalised only above this squared length; below it they
// are (0, 0).
constexpr f32 PhysNormalizeEpsilon = 1e-10f;
// Added to circle radii (or to the squared sum of two radii) by the contact
// tests, so that circles resting exactly on an obstacle touch it.
constexpr f32 PhysContactMargin = 1e-5f;

// v / |v|, or (0, 0) when |v|^2 <= 1e-10.
Vec2d physNormalized(const Vec2d& v);
// |v|, or 0 when |v|^2 <= 0.
f32 physLength(const Vec2d& v);

// One shape swept from a start to an end position.
struct PhysSweepInfo {
    Vec2d m_startPos;
    Vec2d m_endPos;
    f32 m_angle = 0.f; // radians
    Vec2d m_delta;     // m_endPos - m_startPos
    Vec2d m_dir;       // m_delta normalised, or (0, 0)
    f32 m_length = 0.f;
    i32 m_moving = 0;
    const PhysShape* m_shape = nullptr;
};

// One contact of a swept shape with an obstacle.
struct SCollidableContact {
    ObjectRef m_collidable; // filled by the caller of the routine
    ObjectRef m_owner;      // likewise
    Vec2d m_contactPoint;   // on the obstacle
    Vec2d m_testPos;        // the tested shape's position at contact
    Vec2d m_normal;         // from the tested shape toward the obstacle
    u32 m_edgeIndex = PhysNoEdge;
    f32 m_t = -1.f; // fraction of the sweep; -1 in a blank record
};

// The entry and exit of a ray through one shape.
struct SRayCastContact {
    ObjectRef m_collidable;
    ObjectRef m_owner;
    u32 m_entryEdge = PhysNoEdge; // polylines only
    u32 m_exitEdge = PhysNoEdge;
    f32 m_entryT = 0.f; // 0 at the ray's start, 1 at its end
    f32 m_exitT = 0.f;
};

constexpr u32 PhysMaxContacts = 15;
constexpr u32 PhysMaxCandidates = 128;

typedef FixedArray<SCollidableContact, PhysMaxContacts> PhysContactsContainer;
typedef FixedArray<SRayCastContact, PhysMaxContacts> PhysRayCastContactsContainer;
typedef FixedArray<PhysCollidable*, PhysMaxCandidates> PhysCollidableCandidates;

} // namespace ZOK
