#pragma once
// The steps that the ground walkers facing a target share: the squad
// side-step decision, the side-step speed table, the first contact that
// faces the walker as a wall, and the slope limits. The ground attack, the
// follow and the Murkel attack call them with their own fields and keep
// what differs between them (the follow has no speed table; the Murkel
// attack leaves the side-step alone while blocked towards its target) at
// the call.
//
// Main thread only; nothing here allocates.
#include "core/math/Vec2d.h"
#include "core/serialize/SerializeFlags.h"

namespace ZOK {

class Actor;
class AIAction;
class AIWalkInDirAction;
class Bor_SquadMemberData;
class CSerializerObject;
class PolyLine;
class PolyLineEdge;
class StickToPolylinePhysComponent;
struct SCollidableContact;

// One row of a side-step speed table: the rows cover the offset up to
// maxOffset and give the walk that speed multiplier. A row the reader adds
// starts as (1000, 5) before its fields are read.
struct Bor_AIGroundMoveRange {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    f32 m_maxOffset = 1000.f;
    f32 m_speedFactor = 5.f;
};

struct Bor_AIGroundSteps {
    // A contact edge faces the walker within this angle (30 degrees).
    static constexpr f32 BlockingAngle = 0.5235988f;
    // The squad's push margin: a push must exceed the other side's by more.
    static constexpr f32 PushMargin = 0.00001f;

    enum class SideStep { Keep, Idle, Move };
    struct SquadInput {
        Bor_SquadMemberData* member = nullptr;
        bool targetOnLeft = false;
        AIWalkInDirAction* walk = nullptr; // the move action; may be null
        bool moving = false;               // the move action is current
        f32 pushFactor = 1.f;
        f32 pushedMoveDelay = 1.f; // seconds
        f32 moveStopDelay = 1.f;   // seconds
    };
    struct SquadResult {
        SideStep decision = SideStep::Keep;
        f32 offset = 0.f; // the push or gap the record's target moved by
    };
    // The squad record's avoidance data towards the target's side: its
    // overlap flag copied into the record, the dominant push, the gap ahead,
    // the record's desired position, the walk turned by the push, and the
    // idle/move decision with the two delays (avoidTimer and pushed are the
    // caller's). The caller makes the decided action current; nothing
    // happens without a record.
    static SquadResult avoidNeighbors(const SquadInput& in, f32& avoidTimer, bool& pushed);
    // The input of a fighter's side-step: its record and side, its move
    // action (a walk, or no walk), whether that is the current one, its push
    // factor and its template's two delays.
    static SquadInput squadInput(Bor_SquadMemberData* member, bool targetOnLeft, AIAction* move, AIAction* current,
                                 f32 pushFactor, f32 pushedMoveDelay, f32 moveStopDelay);
    // The action a decision makes current: the idle, the move, or null to
    // keep the current one.
    static AIAction* decidedAction(SideStep decision, AIAction* idle, AIAction* move) {
        return decision == SideStep::Idle ? idle : (decision == SideStep::Move ? move : nullptr);
    }
    // From the last row to the first, every row whose maxOffset exceeds
    // |offset| gives the walk its speed factor and moveRangeIndex its
    // 1-based position: the first such row in table order wins; with no
    // matching row both keep their values.
    static void applyMoveRanges(const Bor_AIGroundMoveRange* rows, u32 count, f32 offset, AIWalkInDirAction* walk,
                                i32& moveRangeIndex);
    // The first of the mover's contacts, in order, on a polyline and edge
    // that are not the actor's own, whose edge faces the walker's look
    // within BlockingAngle (the angle between the look and the edge's
    // reversed left normal). False when none.
    static bool findFacingWall(const Actor* actor, const StickToPolylinePhysComponent* mover, PolyLine*& outPolyline,
                               const PolyLineEdge*& outEdge, const SCollidableContact*& outContact);
    // A rising angle is valid up to maxUp, a falling one up to maxDown by
    // magnitude.
    static bool isValidSlope(f32 angle, f32 maxUp, f32 maxDown) {
        return angle >= 0.f ? angle <= maxUp : -angle <= maxDown;
    }
    // The target at offset (its distance given) is out of reach above:
    // farther than minDistance and its elevation (acos of the unit offset's
    // x, negative when it is not above) strictly between angle and
    // pi - angle.
    static bool isOutOfReach(const Vec2d& offset, f32 distance, f32 minDistance, f32 angle);
    // acos with its argument clamped to [-1, 1].
    static f32 clampedAcos(f32 x);

    // The walker's squad record: the avoidance manager's for the actor (null
    // without one or without a manager); the actor's avoidance component
    // registers it and owns its push factor.
    static Bor_SquadMemberData* squadMemberOf(const Actor* actor);
    // Switches the actor's avoidance on or off, as the attack and follow
    // behaviours do at their activation and deactivation: the avoidance
    // component's enable flag (which it copies into the record every frame)
    // and, for this frame, the record itself.
    static void enableAvoidance(Actor* actor, bool on);
};

} // namespace ZOK
