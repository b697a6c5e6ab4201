// The hero climbing along a climbable polyline (a rope, a liana): instead of
// the mover, a position on the current edge advanced from the stick, with
// inertia on ropes and sliding materials, crossing into the neighbouring
// edges, pulled toward the point a rope's owner constrains, pushing ropes
// to swing and telling the owner every frame.
//
// Positions on an edge are fractions of it (0 its start, 1 its end); speeds
// along the edge are units per second. Main thread only.
#include <cmath>

#include "core/math/Trigonometry.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PolyLine.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerGround.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using namespace Bor_PlayerGround;

namespace {

// No edge has this index. The constraint query goes out carrying it, so an owner that does not
// fill in an edge leaves the hero unconstrained.
constexpr u32 ClimbNoEdge = 0xFFFFFFFFu;
// Closer than this to the constrained point is on it.
constexpr f32 ClimbConstraintTolerance = 0.001f;
// The part of a speed's excess above its cap that one frame keeps.
constexpr f32 ClimbOverCapKept = 0.2f;

// Eases a speed down to its cap instead of cutting it: 10 against a cap of 5 becomes 5 + 5 * 0.2 =
// 6. Only the upper side is limited and a negative speed passes through, so a caller that can move
// both ways mirrors the sign itself.
f32 climbCapExcess(f32 speed, f32 cap) { return speed > cap ? cap + (speed - cap) * ClimbOverCapKept : speed; }

} // namespace

// Works on the hold kept in m_climbEdgeIndex and m_edgeDistance. The constraint is asked first
// because updateClimbEdgeMove steers by it, the move then changes the hold, and the body is placed
// from the result. With no template, actor or edge it returns before touching any state.
void Bor_PlayerControllerComponent::UpdatePhysicClimbingEdge(f32 dt) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    // 1.
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    if (!tpl || !m_actor || !getClimbEdgePolyline(polyline, edge))
        return;
    Vec2d animInput(0.f, 0.f);
    Actor* owner = polyline->getOwnerActor();
    // 2. The point a rope's owner holds the hero to.
    if (m_climbVertical && owner) {
        EventGetPolylineConstrainedPosition query;
        query.setSender(m_actor->getRef());
        query.setPolyline(m_climbPolyline);
        query.setEdgeIndex(ClimbNoEdge);
        query.setPositionOnEdge(0.f);
        // The event is both question and answer: the owner may write into it during this call, and
        // the two fields read back below hold either its answer or the values set above.
        owner->onEvent(&query);
        m_constrainedEdgeIndex = query.getEdgeIndex();
        m_constrainedT = query.getPositionOnEdge();
    }
    // 3. Upright.
    const Vec2d& g = m_currentGravityDir;
    // The angle that stands the body against gravity: gravity (0, -1) gives atan2(0, 1) = 0,
    // gravity (1, 0) gives a quarter turn.
    const f32 target = std::atan2(g.x, -g.y);
    const f32 delta = getShortestAngleDelta(m_actor->getAngle(), target);
    if (delta != 0.f) {
        // The most one frame may turn. A remaining angle no larger than this goes straight to the
        // target, so the body does not swing past it and back: at 3 radians per second and a dt of
        // 0.02 the step is 0.06, and a remaining 0.05 lands exactly.
        const f32 step = tpl->m_climbUprightTurnSpeed.ToRadians() * dt;
        m_actor->setAngle(std::fabs(delta) <= step ? target : m_actor->getAngle() + (delta > 0.f ? step : -step));
    }
    // 4, 5.
    if (m_climbVertical && owner)
        updateClimbSwingImpulse(polyline, animInput);
    updateClimbEdgeMove(dt, polyline, edge, animInput);
    // Runs after the move because it measures from the hold the move left, both edge index and
    // fraction.
    updateClimbEdgeAllowHangCoop(polyline, m_climbEdgeIndex);
    // 6. The body at the hold.
    if (!getClimbEdgePolyline(polyline, edge))
        return;
    // The edge was fetched again just above because the move may have crossed into a neighbour;
    // the earlier pointer would then still name the edge that was left. An edge starting at (2, 0)
    // with vector (4, 0) and a fraction of 0.25 gives (3, 0).
    const Vec2d point = edge->getPos() + edge->getVector() * m_edgeDistance;
    if (AnimatedComponent* anim = getAnimComponent())
        anim->lockMagicBox(Vec3d(point.x, point.y, m_actor->getDepth()), AnimatedComponent::s_MagicBoxLockTimer);
    m_moveInput = animInput;
    updateLianaSlideFx();
}

// Each step feeds the next: the direction decides the sprint, the sprint flag picks the speed cap,
// the capped speed may become the move size, and the resulting fraction can lie outside 0 to 1
// until updateClimbEdgeAdjustClimbT settles it. After that call edge may no longer be the hero's
// edge, so the code below reads the members instead.
void Bor_PlayerControllerComponent::updateClimbEdgeMove(f32 dt, PolyLine* polyline, const PolyLineEdge* edge,
                                                        Vec2d& animInput) {
    if (!polyline || !edge)
        return;
    f32 sign = 0.f, amount = 0.f;
    u32 dir = MoveDir_None;
    updateClimbEdgeGetMoveData(edge, sign, dir, amount);
    updateClimbEdgeUpdateSprinting(dir);
    updateClimbEdgeUpdateInertia(dt, dir, sign);
    const f32 size = updateClimbEdgeGetMoveSize(dir, sign, amount);
    updateClimbEdgeApplyMove(polyline, edge, size, dt);
    updateClimbEdgeAdjustClimbT(polyline);
    updateClimbEdgeSetAnimData(dir, size, animInput);
    // The owner is told where the hero is.
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    // Filled after the move, so the owner receives this frame's hold. Without a mover the weight
    // and the speed go out as zero.
    EventHangUpdate update;
    if (m_actor) {
        update.setSender(m_actor->getRef());
        update.setActor(m_actor->getRef());
    }
    update.setPolyline(m_climbPolyline);
    update.setEdgeIndex(m_climbEdgeIndex);
    update.setWeight(mover ? mover->getWeight() : 0.f);
    update.setSpeed(mover ? mover->getSpeed() : Vec2d(0.f, 0.f));
    update.setPositionOnEdge(m_edgeDistance);
    sendToPolylineOwner(polyline, &update);
    const u32 count = AIUtils::getEdgeCount(polyline);
    // The comparison needs no tolerance: a walk stopped at the last edge's end is written as
    // exactly 1. With three edges only index 2 can qualify.
    m_climbAtEnd = (m_edgeDistance >= 1.f && m_climbEdgeIndex + 1 == count) ? 1u : 0u;
    if (m_climbVertical) {
        // Away from the end the flag is recomputed every time. At the end it is only ever raised,
        // when there is no climb direction; with a direction it keeps its last value.
        if (!m_climbAtEnd)
            m_climbAtConstraint =
                (m_constrainedEdgeIndex != ClimbNoEdge && m_constrainedEdgeIndex == m_climbEdgeIndex &&
                 std::fabs(m_edgeDistance - m_constrainedT) <= ClimbConstraintTolerance)
                    ? 1u
                    : 0u;
        else if (dir == MoveDir_None)
            m_climbAtConstraint = 1;
    } else {
        if (m_moveDir != MoveDir_Down)
            m_climbMovedDown = 1;
        const bool right = isLookingRight();
        // Turns the hero round when he climbs against the way he faces. The m_uTurning test keeps
        // a turn in progress from being started again on the next frame.
        if (!m_uTurning && ((dir == MoveDir_Left && right) || (dir == MoveDir_Right && !right)))
            startUTurn(5);
    }
}

// Turns a direction as the player sees it into a sign along the edge, which may have been laid
// either way. With gravity (0, -1), an edge pointing (0, -1) runs down, so down is 1 and up is -1;
// on an edge pointing (0, 1) the signs swap.
f32 Bor_PlayerControllerComponent::updateClimbEdgeGetClimbSignFromClimbDir(u32 climbDir,
                                                                           const PolyLineEdge* edge) const {
    if (!edge)
        return 0.f;
    const Vec2d& g = m_currentGravityDir;
    if (m_climbVertical) {
        const bool downward = edge->getDirection().dot(g) > 0.f;
        if (climbDir == MoveDir_Down)
            return downward ? 1.f : -1.f;
        if (climbDir == MoveDir_Up)
            return downward ? -1.f : 1.f;
        // Left and right have no sign on a rope, so they do not move the hero along it.
        return 0.f;
    }
    // The axis is gravity turned a quarter: gravity (0, -1) gives (1, 0), the hero's right. An
    // edge pointing (-1, 0) has a dot product of -1, so going right along it means moving toward
    // its start.
    const bool along = edge->getDirection().dot(Vec2d(-g.y, g.x)) > 0.f;
    if (climbDir == MoveDir_Right)
        return along ? 1.f : -1.f;
    if (climbDir == MoveDir_Left)
        return along ? -1.f : 1.f;
    return 0.f;
}

// The inverse of updateClimbEdgeGetClimbSignFromClimbDir, for a move whose sign is already
// settled. The edge tests in both must stay alike, or a direction would not survive the trip there
// and back.
u32 Bor_PlayerControllerComponent::updateClimbEdgeGetClimbDirFromMoveSign(f32 moveSign,
                                                                          const PolyLineEdge* edge) const {
    if (!edge || moveSign == 0.f)
        return MoveDir_None;
    const Vec2d& g = m_currentGravityDir;
    if (m_climbVertical) {
        const bool downward = edge->getDirection().dot(g) > 0.f;
        // Down results when sign and edge agree: forward on an edge running down, or backward on
        // one running up. Sign -1 on an edge pointing up compares false with false and gives down.
        return (moveSign > 0.f) == downward ? MoveDir_Down : MoveDir_Up;
    }
    const bool along = edge->getDirection().dot(Vec2d(-g.y, g.x)) > 0.f;
    return (moveSign > 0.f) == along ? MoveDir_Right : MoveDir_Left;
}

// Picks what drives the move, in this order: a sliding material, the owner's constraint, then the
// stick. The outputs are zeroed first, so every early return means no move asked for.
void Bor_PlayerControllerComponent::updateClimbEdgeGetMoveData(const PolyLineEdge* edge, f32& moveSign, u32& climbDir,
                                                               f32& amount) {
    moveSign = 0.f;
    climbDir = MoveDir_None;
    amount = 0.f;
    if (!edge || m_coopHangRole == 1)
        return;
    const Vec2d& g = m_currentGravityDir;
    if (m_climbSlide) {
        if (m_climbVertical) {
            // While the speed is still negative no direction is given, so
            // updateClimbEdgeUpdateInertia brakes it to zero before the slide starts pulling the
            // other way.
            if (m_climbSpeed >= 0.f) {
                moveSign = 1.f;
                climbDir = MoveDir_Down;
                amount = 1.f;
            }
        } else {
            // A side slide heads for the edge's end whatever the stick does; the direction is only
            // worked out from the edge so that animation and facing match.
            moveSign = 1.f;
            climbDir = edge->getDirection().dot(Vec2d(-g.y, g.x)) > 0.f ? MoveDir_Right : MoveDir_Left;
            amount = 1.f;
        }
        return;
    }
    if (m_constrainedEdgeIndex != ClimbNoEdge) {
        // Toward the constrained point, whatever the stick says.
        bool down = false, up = false;
        // Whole edges are compared before fractions, and down here means toward higher indices. On
        // edge 2 at 0.4 with the point on edge 2 at 0.7 the hero goes down with sign 1. Going up
        // waits until a negative speed has been braked away.
        if (m_climbEdgeIndex < m_constrainedEdgeIndex)
            down = true;
        else if (m_climbEdgeIndex > m_constrainedEdgeIndex)
            up = m_climbSpeed >= 0.f;
        else if (std::fabs(m_constrainedT - m_edgeDistance) > ClimbConstraintTolerance) {
            if (m_constrainedT > m_edgeDistance)
                down = true;
            else
                up = m_climbSpeed >= 0.f;
        }
        if (down || up) {
            moveSign = down ? 1.f : -1.f;
            climbDir = down ? MoveDir_Down : MoveDir_Up;
            amount = 1.f;
        }
        // Reached at the point as well, so a constrained hero who has arrived stays put and the
        // stick cannot move him off.
        return;
    }
    if (m_climbInputBlocked)
        return;
    amount = m_moveData.m_appliedVector.norm();
    // A held direction keeps its sign across bends. Going right on an edge pointing right is 1; if
    // the next edge doubles back to the left, a fresh lookup would give -1 and send the hero back
    // where he came from.
    if (m_steadyDirection && m_climbLastMoveSign != 0.f) {
        moveSign = m_climbLastMoveSign;
        climbDir = updateClimbEdgeGetClimbDirFromMoveSign(moveSign, edge);
    } else {
        climbDir = m_moveDir;
        moveSign = updateClimbEdgeGetClimbSignFromClimbDir(climbDir, edge);
    }
    m_climbLastMoveSign = moveSign;
}

void Bor_PlayerControllerComponent::updateClimbEdgeUpdateSprinting(u32 climbDir) {
    if (climbDir == MoveDir_None || (m_climbVertical && climbDir == MoveDir_Down))
        setSprinting(0);
    else
        setSprinting(trySprint() ? 1 : 0);
}

void Bor_PlayerControllerComponent::updateClimbEdgeUpdateInertia(f32 dt, u32 climbDir, f32 moveSign) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!tpl)
        return;
    const bool sprinting = (m_moveFlags & MoveFlag_Sprinting) != 0;
    // Chosen by the sign of the current speed, not by that of the move asked for.
    const f32 accel = m_climbSpeed < 0.f ? tpl->m_climbAccelAgainst : tpl->m_climbAccelAlong;
    if (m_climbVertical) {
        if (climbDir == MoveDir_Down) {
            m_climbSpeed += moveSign * accel * dt;
            const f32 cap = sprinting ? tpl->m_climbSlideMaxSpeedSprint : tpl->m_climbSlideMaxSpeed;
            // Either way along the edge: the rope may run upward.
            m_climbSpeed = m_climbSpeed < 0.f ? -climbCapExcess(-m_climbSpeed, cap) : climbCapExcess(m_climbSpeed, cap);
        } else if (climbDir == MoveDir_None) {
            // What one frame takes off. A speed smaller than this becomes exactly zero instead of
            // changing sign: with a brake of 0.1 per frame, 0.5 becomes 0.4 and 0.08 becomes 0.
            const f32 brake = tpl->m_climbSlideBrake * dt;
            m_climbSpeed =
                std::fabs(m_climbSpeed) <= brake ? 0.f : m_climbSpeed - (m_climbSpeed > 0.f ? brake : -brake);
        } else {
            // Climbing up, or a sideways stick, drops the speed at once, so the next descent
            // starts from rest.
            m_climbSpeed = 0.f;
        }
        return;
    }
    if (m_climbSlide) {
        m_climbSpeed += moveSign * accel * dt;
        m_climbSpeed =
            climbCapExcess(m_climbSpeed, sprinting ? tpl->m_lianaSlideMaxSpeedSprint : tpl->m_lianaSlideMaxSpeed);
    }
}

f32 Bor_PlayerControllerComponent::updateClimbEdgeGetMoveSize(u32 climbDir, f32 moveSign, f32 amount) const {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!tpl || m_coopHangRole == 2 || m_coopHangRole == 3)
        return 0.f;
    // The result is signed speed along the edge. On a rope, letting go of the stick still uses
    // m_climbSpeed, so the hero glides on until the brake has stopped him; climbing up has no
    // inertia and follows the stick.
    f32 size = moveSign * amount;
    if (m_climbVertical) {
        if (climbDir == MoveDir_Up)
            size *= tpl->m_climbUpSpeedFactor;
        else if (climbDir == MoveDir_Down || climbDir == MoveDir_None)
            size = m_climbSpeed;
        else
            size = 0.f;
    } else if (climbDir == MoveDir_Left || climbDir == MoveDir_Right) {
        size = m_climbSlide ? m_climbSpeed : size * tpl->m_climbSideSpeedFactor;
    } else {
        size = 0.f;
    }
    // Slides are left out because their sprint already shows in the higher cap chosen by
    // updateClimbEdgeUpdateInertia.
    if ((m_moveFlags & MoveFlag_Sprinting) && !m_climbSlide)
        size *= tpl->m_climbSprintFactor;
    return size;
}

void Bor_PlayerControllerComponent::updateClimbEdgeApplyMove(PolyLine* polyline, const PolyLineEdge* edge, f32 moveSize,
                                                             f32 dt) {
    if (!polyline || !edge)
        return;
    const f32 distance = moveSize * dt;
    const f32 length = edge->getLength();
    const f32 before = m_edgeDistance;
    if (length > 0.f) {
        // Goes through units and back to a fraction: length 4, fraction 0.5 and a move of 1.5 give
        // (2 + 1.5) / 4 = 0.875. The result may pass 0 or 1; updateClimbEdgeAdjustClimbT carries
        // the excess over.
        m_edgeDistance = (length * m_edgeDistance + distance) / length;
    } else {
        // A zero-length edge is passed: the whole move is carried onto the
        // edge it leads to.
        m_edgeDistance = 0.f;
        m_climbPendingMove = distance;
    }
    // The product is negative only when the move went from one side of the point to the other.
    // From 0.6 to 0.75 with the point at 0.7 the differences are -0.1 and 0.05, so the hero stops
    // at 0.7 instead of stepping over it back and forth.
    if (m_constrainedEdgeIndex != ClimbNoEdge && m_constrainedEdgeIndex == m_climbEdgeIndex &&
        (before - m_constrainedT) * (m_edgeDistance - m_constrainedT) < 0.f)
        m_edgeDistance = m_constrainedT;
}

// Settles a fraction outside 0 to 1 by walking into the neighbouring edges. The walk is done in
// units because edges differ in length: with lengths 4 and 2, a fraction of 1.25 is 5 units, which
// leaves 1 unit on the next edge, a fraction of 0.5. Every path clears m_climbPendingMove, so a
// carried move is used once.
void Bor_PlayerControllerComponent::updateClimbEdgeAdjustClimbT(PolyLine* polyline) {
    const u32 count = AIUtils::getEdgeCount(polyline);
    if (!polyline || m_climbEdgeIndex >= count) {
        m_climbPendingMove = 0.f;
        return;
    }
    // No test for ClimbNoEdge is needed, since the climb's index was just found to be below the
    // edge count.
    if (m_constrainedEdgeIndex == m_climbEdgeIndex &&
        std::fabs(m_edgeDistance - m_constrainedT) <= ClimbConstraintTolerance) {
        m_edgeDistance = m_constrainedT;
        m_climbPendingMove = 0.f;
        return;
    }
    const bool loop = polyline->isLooping() != 0;
    u32 index = m_climbEdgeIndex;
    f32 length = polyline->getEdgeAt(index).getLength();
    f32 along = (length > 0.f ? m_edgeDistance * length : 0.f) + m_climbPendingMove;
    m_climbPendingMove = 0.f;
    int stop = 0; // -1 at the first edge's start, 1 at the last edge's end
    // At most one step per edge in one frame: a closed polyline of short
    // edges cannot walk without end.
    for (u32 step = 0; step < count; ++step) {
        if (along < 0.f) {
            if (index == 0 && !loop) {
                stop = -1;
                break;
            }
            // Going back, the length of the edge being entered is added: half a unit before the
            // start, entering an edge of length 2, is 1.5 along it.
            index = index == 0 ? count - 1 : index - 1;
            length = polyline->getEdgeAt(index).getLength();
            along += length;
        } else if (along > length) {
            if (index + 1 == count && !loop) {
                stop = 1;
                break;
            }
            along -= length;
            index = index + 1 == count ? 0 : index + 1;
            length = polyline->getEdgeAt(index).getLength();
        } else {
            break;
        }
    }
    m_climbEdgeIndex = index;
    // Covers the open ends and also a walk that used up its steps with distance left over; the
    // hold is then put at the nearer end of the edge it reached.
    if (stop < 0 || along < 0.f)
        m_edgeDistance = 0.f;
    else if (stop > 0 || along > length)
        m_edgeDistance = 1.f;
    else
        m_edgeDistance = length > 0.f ? along / length : 0.f;
}

void Bor_PlayerControllerComponent::updateClimbEdgeSetAnimData(u32 climbDir, f32 moveSize, Vec2d& animInput) const {
    // The climbing animations read the climb's direction on the stick's
    // axes, faster climbs further from the centre.
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const f32 reference = tpl && tpl->m_climbUpSpeedFactor > 0.f ? tpl->m_climbUpSpeedFactor : 1.f;
    // Full climbing speed without sprint maps to 1, and a sprint is clamped to that: with a
    // reference of 2, a size of 1 gives 0.5.
    const f32 amount = clampf(std::fabs(moveSize) / reference, 0.f, 1.f);
    if (climbDir == MoveDir_Up)
        animInput.y = amount;
    else if (climbDir == MoveDir_Down)
        animInput.y = -amount;
    else if (climbDir == MoveDir_Right)
        animInput.x = amount;
    else if (climbDir == MoveDir_Left)
        animInput.x = -amount;
}

void Bor_PlayerControllerComponent::updateClimbEdgeAllowHangCoop(PolyLine* polyline, u32 edgeIndex) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    // The flag is cleared here, not left alone, so a value from an earlier rope cannot outlive it.
    if (!tpl || !polyline || !m_climbVertical || edgeIndex >= AIUtils::getEdgeCount(polyline)) {
        m_allowHangCoop = 0;
        return;
    }
    m_allowHangCoop =
        AIUtils::getRemainingDistanceOnEdge(m_edgeDistance, polyline, edgeIndex, 0) > tpl->m_climbCoopMinRemaining ? 1u
                                                                                                                   : 0u;
}

void Bor_PlayerControllerComponent::updateClimbSwingImpulse(PolyLine* polyline, Vec2d& animInput) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!tpl || !polyline || !m_actor || m_coopHangRole == 2 || m_coopHangRole == 3)
        return;
    f32 strength = m_moveData.m_appliedVector.norm() *
                   (isSizeReduced() ? tpl->m_ropeSwingImpulseReduced : tpl->m_ropeSwingImpulse);
    if (m_moveDir == MoveDir_Left)
        strength = -strength;
    // The animation input is relative to the facing, while the impulse is not: facing left and
    // pushing left gives 1, forward, although the strength is negative.
    const bool right = isLookingRight();
    if (m_moveDir == MoveDir_Right)
        animInput.x = right ? 1.f : -1.f;
    else if (m_moveDir == MoveDir_Left)
        animInput.x = right ? -1.f : 1.f;
    else
        animInput.x = 0.f;
    Actor* owner = polyline->getOwnerActor();
    if (strength == 0.f || !owner)
        return;
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    const Vec2d& g = m_currentGravityDir;
    EventRopeSwingImpulse push;
    push.setSender(m_actor->getRef());
    push.setPolyline(m_climbPolyline);
    push.setEdgeIndex(m_climbEdgeIndex);
    push.setPositionOnEdge(m_edgeDistance);
    push.setWeight(mover ? mover->getWeight() : 0.f);
    // Across gravity, so it swings the rope without lengthening the fall: gravity (0, -1) and a
    // strength of -3 push by (-3, 0).
    push.setImpulse(Vec2d(-g.y, g.x) * strength);
    push.setCharacterSize(getCharacterSize());
    owner->onEvent(&push);
}

} // namespace ZOK
