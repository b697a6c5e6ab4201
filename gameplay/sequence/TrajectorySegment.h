#pragma once
// The shared records of trajectory graphs: the settings of one link
// (TrajectoryLinkInfo), a traveller's place on a graph (TrajectoryData) and
// the shape of the stretch between two consecutive nodes
// (TrajectorySegment), rebuilt on the stack at every step.
//
// A link is a child entry of a node actor's LinkComponent; tags on the
// entry give its kind, speed, animation and half-way flip. Distances on a
// segment are arc lengths from its start, except on jump arcs, where the
// curve parameter is proportional to the distance.
#include "core/id/StringID.h"
#include "core/math/Bezier3.h"
#include "core/math/Bezier4.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"

namespace ZOK {

class ChildEntry;
class TrajectoryNodeComponent;

namespace trajectory {

// Link tags, by their name hashes.
constexpr u32 TagExcluded = 0xE2685308u;  // bool: not part of the graph
constexpr u32 TagOneWay = 0xF16F3BF6u;    // bool: not walked child to parent
constexpr u32 TagType = 0xA7FB4EDAu;      // name: the link kind below
constexpr u32 TagAnim = 0x091537E1u;      // name: played when a follower enters the link
constexpr u32 TagMidFlip = 0x1FDE44ECu;   // bool: facing flips at half way
constexpr const char* TagSpeed = "Speed"; // float: units per second

// Link kinds.
constexpr u32 LinkDefault = 0xAF54ED04u;       // curved corners, tangent facing
constexpr u32 LinkHorizontal = 0x562C0D7Du;    // curved corners, horizontal facing
constexpr u32 LinkCurvedB = 0xCC7648CCu;       // curved corners, tangent facing
constexpr u32 LinkCurvedC = 0x4B05AAA2u;       // curved corners, tangent facing
constexpr u32 LinkStraight = 0xFF151929u;      // straight, horizontal facing
constexpr u32 LinkJumpLow = 0x033946B4u;       // low jump arc
constexpr u32 LinkJumpHigh = 0x8D84424Bu;      // high jump arc
constexpr u32 LinkTurnBackwards = 0x13BD362Du; // turns to face back; reversed facing on
constexpr u32 LinkTurnForwards = 0xCF91754Bu;  // turns to face forward; reversed facing off
constexpr u32 LinkHop = 0xF348AD9Au;           // hopped at once

// The jump arc's handles, as shares of the horizontal span.
constexpr f32 LeftCursor = 0.5f;
constexpr f32 RightCursorLow = 0.4f;
constexpr f32 RightCursorHigh = 0.2f;
// Chords measuring a corner curve.
constexpr u32 CornerSteps = 10;

// unit(v), the zero vector when |v| = 0.
Vec3d unit(const Vec3d& v);
// The signed angle of a unit 2D vector from +x: acos(x) clamped to [0, pi],
// negative when y <= 0.
f32 angleOf(const Vec2d& v);
// v / |v|, the zero vector when |v|^2 <= 1e-10.
Vec2d unit2D(const Vec2d& v);

} // namespace trajectory

// The settings of the link from one node to the next.
struct TrajectoryLinkInfo {
    i32 m_valid = 0;
    i32 m_leftwards = 0; // the from-node lies at a greater x than the to-node
    StringID m_type = StringID(trajectory::LinkDefault);
    f32 m_speed = -1.f; // -1: no speed given
    StringID m_anim;    // invalid: none
    i32 m_midFlip = 0;

    void reset() { *this = TrajectoryLinkInfo(); }
    // The link between the two nodes, from either end: the from-node's
    // entry naming the to-node, else the to-node's naming the from-node.
    void init(const TrajectoryNodeComponent* from, const TrajectoryNodeComponent* to);
    // Corners may be curved at the ends of this link.
    bool useCurvedEnd() const;
    // The from-actor's first child entry resolving to the to-node's actor,
    // or null.
    static const ChildEntry* findChildEntry(const TrajectoryNodeComponent* from, const TrajectoryNodeComponent* to);
};

// One traveller's place in a graph: four consecutive nodes and their three
// links, the distance and progress on the current segment, and the pose a
// follower writes.
struct TrajectoryData {
    ActorRef m_prev, m_cur, m_next, m_nextNext;
    TrajectoryLinkInfo m_prevToCur, m_curToNext, m_nextToNextNext;
    f32 m_distance = 0.f;
    f32 m_progress = 0.f;
    i32 m_reversedFacing = 0;
    Vec3d m_initPos;
    Vec3d m_pos;
    f32 m_angle = 0.f;
    i32 m_flipped = 0;

    void reset();
    // Reset when cur is null; the travelled distance is kept.
    void init(const TrajectoryNodeComponent* prev, const TrajectoryNodeComponent* cur,
              const TrajectoryNodeComponent* next, const TrajectoryNodeComponent* nextNext);
    // The same place walked the other way.
    void reverse();

    TrajectoryNodeComponent* getPreviousNode() const;
    TrajectoryNodeComponent* getCurrentNode() const;
    TrajectoryNodeComponent* getNextNode() const;
    TrajectoryNodeComponent* getNextNextNode() const;
};

// The shape between the current and the next node of a travel state.
class TrajectorySegment {
public:
    explicit TrajectorySegment(const TrajectoryData& data);

    void getPosAt(f32 d, Vec3d& out) const;
    void getDirAt(f32 d, Vec3d& out) const;

    bool isJump() const;
    StringID m_type;
    Vec3d m_start;
    f32 m_startRadius = 0.f;
    Vec3d m_end;
    f32 m_endRadius = 0.f;
    Vec3d m_dir;
    i32 m_curvedStart = 0;
    Bezier3<Vec3d> m_startCurve;
    i32 m_curvedEnd = 0;
    Bezier3<Vec3d> m_endCurve;
    Bezier4<Vec3d> m_jump;
    f32 m_startLength = 0.f;
    f32 m_straightLength = 0.f;
    f32 m_endLength = 0.f;
    f32 m_totalLength = 0.f;
    f32 m_inAngle = 0.f;
    f32 m_chordAngle = 0.f;
};

} // namespace ZOK
