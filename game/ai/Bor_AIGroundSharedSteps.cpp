/*
 * Holds the steps that ground behaviours have in common, as functions that keep no state of their
 * own. The caller passes in its timer, flags and range index by reference and gets them back
 * updated. For squad spacing it packs its situation with squadInput, hands that to avoidNeighbors,
 * and carries out the returned decision itself; the returned offset is a distance of the kind
 * applyMoveRanges turns into a walking speed. The remaining functions are independent geometric
 * tests and a switch for avoidance.
 */
#include "game/ai/Bor_AIGroundSharedSteps.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "game/manager/Bor_AvoidanceComponent.h"
#include "game/manager/Bor_AvoidanceManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

void Bor_AIGroundMoveRange::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_maxOffset);
    serializer->Serialize(nullptr, m_speedFactor);
}

// Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN; the
// clamp makes that an angle of 0.
f32 Bor_AIGroundSteps::clampedAcos(f32 x) { return std::acos(x < -1.f ? -1.f : (x > 1.f ? 1.f : x)); }

Bor_SquadMemberData* Bor_AIGroundSteps::squadMemberOf(const Actor* actor) {
    Bor_AvoidanceManager* avoidance = Bor_AvoidanceManager::instance();
    return actor && avoidance ? avoidance->findMember(actor->getRef()) : nullptr;
}

void Bor_AIGroundSteps::enableAvoidance(Actor* actor, bool on) {
    if (!actor)
        return;
    // The component and the squad record are switched separately, since an actor may have one
    // without the other.
    if (Bor_AvoidanceComponent* avoidance = actor->GetComponent<Bor_AvoidanceComponent>())
        avoidance->setActive(on ? 1 : 0);
    if (Bor_SquadMemberData* member = squadMemberOf(actor))
        member->active = on ? 1 : 0;
}

bool Bor_AIGroundSteps::isOutOfReach(const Vec2d& offset, f32 distance, f32 minDistance, f32 angle) {
    const f32 len2 = offset.sqrnorm();
    // An offset shorter than about 0.00001 becomes the zero vector instead of being divided by
    // almost nothing. Its angle then works out as -pi/2, which is not out of reach for an angle of
    // zero or more.
    const Vec2d u = len2 > 1e-10f ? offset * (1.f / std::sqrt(len2)) : Vec2d();
    f32 a = clampedAcos(u.x);
    if (u.y <= 0.f)
        a = -a;
    // True only for a far target in the cone above the actor. With an angle of 0.5 the cone runs
    // from 0.5 to 2.64: straight up (1.57) is inside, while level or downward offsets give zero or
    // less and are outside.
    return distance > minDistance && a > angle && a < MTH_PI - angle;
}

Bor_AIGroundSteps::SquadInput Bor_AIGroundSteps::squadInput(Bor_SquadMemberData* member, bool targetOnLeft,
                                                            AIAction* move, AIAction* current, f32 pushFactor,
                                                            f32 pushedMoveDelay, f32 moveStopDelay) {
    SquadInput in;
    in.member = member;
    in.targetOnLeft = targetOnLeft;
    in.walk = DynamicCast<AIWalkInDirAction>(move);
    // Needs a non-null move, so an empty slot and no current action do not count as walking.
    in.moving = move && current == move;
    in.pushFactor = pushFactor;
    in.pushedMoveDelay = pushedMoveDelay;
    in.moveStopDelay = moveStopDelay;
    return in;
}

Bor_AIGroundSteps::SquadResult Bor_AIGroundSteps::avoidNeighbors(const SquadInput& in, f32& avoidTimer, bool& pushed) {
    SquadResult result;
    Bor_SquadMemberData* member = in.member;
    // Without a squad record the timer and the pushed flag stay as they were.
    if (!member)
        return result;
    Bor_SquadMemberData::AvoidanceData data;
    member->avoidNeighbors(in.targetOnLeft ? 1 : 0, data);
    member->blocked = data.blocked ? 1 : 0;

    const f32 diff = std::fabs(data.leftPush) - std::fabs(data.rightPush);
    // The stronger side wins, and nearly equal pushes cancel out to 0. The sign is the way to go:
    // a dominant rightPush of 2 becomes -2, which walks left, and it counts as a push only if 2
    // exceeds the member's radius.
    const f32 push = diff > PushMargin ? data.leftPush : (diff < -PushMargin ? -data.rightPush : 0.f);
    const bool pushedNow = std::fabs(push) > member->radius;
    const bool walksLeft = in.walk && in.walk->isWalkingLeft();
    const f32 gap = walksLeft ? data.leftOverlap : data.rightOverlap;
    // An overlap counts only when its sign agrees with the walking direction, negative for left
    // and positive for right.
    const bool gapAhead = walksLeft ? gap < 0.f : gap > 0.f;
    result.offset = pushedNow ? push : (gapAhead ? gap : 0.f);
    member->targetPos = member->pos + Vec2d(result.offset * in.pushFactor, 0.f);

    bool changed = false;
    if (pushedNow && in.walk) {
        const int left = push < 0.f ? 1 : 0;
        changed = left != in.walk->isWalkingLeft();
        // Turned even while standing, so that a later Move decision sets off the right way.
        in.walk->setWalkLeft(left);
    }
    // A push that begins while standing restarts the wait. This has to be tested before pushed is
    // overwritten below. The timer is only read and reset here; advancing it is up to the caller.
    if (pushedNow && !pushed && !in.moving)
        avoidTimer = 0.f;
    pushed = pushedNow;

    // A reversal in mid-walk stops first; the next walk then has to wait out pushedMoveDelay from
    // zero.
    if (pushedNow && changed && in.moving) {
        result.decision = SideStep::Idle;
        avoidTimer = 0.f;
    } else if (pushedNow && !in.moving) {
        if (avoidTimer > in.pushedMoveDelay) {
            result.decision = SideStep::Move;
            avoidTimer = 0.f;
        }
    } else if (!pushedNow && in.moving && !gapAhead) {
        if (avoidTimer > in.moveStopDelay) {
            result.decision = SideStep::Idle;
            avoidTimer = 0.f;
        }
    }
    return result;
}

void Bor_AIGroundSteps::applyMoveRanges(const Bor_AIGroundMoveRange* rows, u32 count, f32 offset,
                                        AIWalkInDirAction* walk, i32& moveRangeIndex) {
    // Runs backwards without stopping, so the earliest matching row has the last word; rows should
    // therefore go from narrow to wide. With limits 1, 3 and 6, an offset of -2 matches the third
    // row, then the second, and leaves the index at 2, counted from 1. If no row matches, speed
    // and index keep their values.
    for (u32 i = count; i > 0; --i) {
        const Bor_AIGroundMoveRange& row = rows[i - 1];
        if (row.m_maxOffset > std::fabs(offset)) {
            if (walk)
                walk->setSpeedFactor(row.m_speedFactor);
            moveRangeIndex = i32(i);
        }
    }
}

// Takes the first contact that qualifies, not the nearest, and writes the outputs only when it
// returns true. outContact points into the mover's contacts, so it must not be kept once they
// change.
bool Bor_AIGroundSteps::findFacingWall(const Actor* actor, const StickToPolylinePhysComponent* mover,
                                       PolyLine*& outPolyline, const PolyLineEdge*& outEdge,
                                       const SCollidableContact*& outContact) {
    if (!actor || !mover)
        return false;
    const Vec2d look = AIUtils::getLookDir(actor->getAngle(), actor->isFlipped());
    const PhysContactsContainer& contacts = mover->getContacts();
    for (u32 i = 0; i < contacts.size(); ++i) {
        const SCollidableContact& contact = contacts[i];
        if (contact.m_collidable == actor->getRef())
            continue;
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLine(contact.m_owner, contact.m_edgeIndex, polyline, edge);
        if (!polyline || !edge || polyline->getOwnerActor() == actor)
            continue;
        const Vec2d n(-edge->getDirection().y, edge->getDirection().x);
        // Measures the look against the reversed edge normal. Looking along (1, 0) at an edge
        // pointing up, the normal is (-1, 0) and the angle 0, a head-on wall; a floor edge along
        // (1, 0) gives pi/2.
        if (clampedAcos(look.dot(n * -1.f)) < BlockingAngle) {
            outPolyline = polyline;
            outEdge = edge;
            outContact = &contact;
            return true;
        }
    }
    return false;
}

} // namespace ZOK
