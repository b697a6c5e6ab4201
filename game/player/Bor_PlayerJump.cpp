// The hero's take-off and wall jumps: the speed and the one-frame force of a
// jump, shaped by the stance, the jump setting the starting state chose, the
// stick and the base the hero stands on; the lift near the top of a rise;
// and the wall jump, from the edge the mover is stuck to or from a probe
// around the hero.
#include <cmath>

#include "core/Assert.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerGround.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using namespace Bor_PlayerGround;

namespace {

// Start value for an edge search: it fails the later check against the edge count unless the
// search fills it in.
constexpr u32 JumpNoEdge = 0xFFFFFFFFu;

// The frame's logic step; a zero step gives no impulse force.
f32 jumpLogicStep() { return Singletons::m_this.getFrameTime(); }

// The force along the side axis that brings the side speed s up to the
// push T (either way) in one step; none once it is there.
f32 sideImpulseForce(f32 s, f32 push, f32 step) {
    // The push is a speed here. With a push of 5 and a step of 0.5, a side speed of 2 gives 6 and
    // -2 gives -6, while 5 or more gives 0. A speed of exactly 0 is pushed toward positive side.
    if (!(step > 0.f) || !(std::fabs(s) < push))
        return 0.f;
    return s >= 0.f ? (push - s) / step : (-push - s) / step;
}

} // namespace

// Builds the jump in outSpeed and outForce, which three helpers edit in turn. The stance helper
// comes first because it may replace both; the impulse helper then scales the force; the platform
// helper adds last, so the inherited speed escapes that scaling. Without a template or mover it
// returns before touching anything, and the one-jump inputs stay pending.
void Bor_PlayerControllerComponent::PerformJump() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover)
        return;
    // 1.
    const Vec2d g = m_currentGravityDir;
    // Gravity turned by a quarter: for (0, -1) the side axis is (1, 0).
    const Vec2d side(-g.y, g.x);
    const Vec2d speed = mover->getSpeed();
    Vec2d outSpeed(0.f, 0.f);
    Vec2d outForce = g * -tpl->m_jumpForce;
    m_groundSlow = 0;
    // 2.
    performJumpProcessStances(speed, side, outSpeed, outForce, m_airControlTime, m_airControlValue, m_reducedAirForce,
                              m_airControlMode, m_airControlBlend);
    performJumpProcessImpulse(g, side, outSpeed, outForce);
    performJumpAddMovingPlatform(g, side, outSpeed, outForce);
    // 3.
    m_airControlTimer = m_airControlTime;
    // The speed is replaced, so whatever the stance helper did not carry over, such as a fall, is
    // gone. The force is added to what the mover has already gathered.
    mover->setSpeed(outSpeed);
    mover->setForce(mover->getForce() + outForce);
    mover->resetTorque();
    // 4. The one-jump inputs are used up.
    m_jumpBufferTimer = 0.f;
    // Cleared only now because the helpers above read several of these fields; a value left
    // standing would shape the next jump too.
    m_lateJumpTimer = 0.f;
    m_jumpMoveScale = 1.f;
    m_jumpStillScale = 1.f;
    m_forceWallSlideStance = 0;
    m_forceSideImpulse = 0;
    m_keepSideSpeedOnClimbJump = 0;
    m_punchAfterJump = 0;
    m_forcedJumpSpeed = Vec2d(0.f, 0.f);
    m_climbJumpAirControlBlockTime = 0.f;
    // 5.
    ZOK_ASSERT_MSG(CameraControllerManager::instance(), "the game's hook object makes the camera director");
    if (CameraControllerManager* cameras = CameraControllerManager::instance())
        if (m_actor)
            cameras->setSubjectJustJumped(m_actor->getRef());
    // 6.
    if (!m_wallRunJumpActive) {
        // A wall-run jump skips this block and keeps its permission and wall settings; any other
        // jump ends the run.
        mover->setWallRunAllowed(0);
        mover->setWallGravity(1);
        mover->setDetachAtFallingWallCorners(1);
        m_wallRunTimer = 0.f;
    }
}

// Chooses the starting speed, the force and the air-control rules. PerformJump passes the hero's
// own air-control fields as the reference parameters, so each write lands directly in them. The
// partial mode and its minimum are written only when a polyline's owner answers the query;
// otherwise they keep their former values. The wall-run test precedes the stances and wins over
// them.
void Bor_PlayerControllerComponent::performJumpProcessStances(const Vec2d& speed, const Vec2d& side, Vec2d& outSpeed,
                                                              Vec2d& outForce, f32& blockTime, u32& allowStateChange,
                                                              u32& reducedAirForce, u32& partial, f32& partialMin) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover)
        return;
    const Vec2d& g = m_currentGravityDir;
    // The forced wall slide changes only this local choice. m_stance itself keeps its value, and
    // performJumpProcessImpulse reads that one.
    const u32 stance = m_forceWallSlideStance ? u32(Stance_WallSlide) : u32(m_stance);
    reducedAirForce = 0;
    allowStateChange = 0;
    // The wall's normal, a quarter turn clockwise of the direction along it.
    const Vec2d wallNormal(-m_wallJumpWallDir.y, m_wallJumpWallDir.x);
    if (m_wallRunJumpActive) {
        // Off a wall or ceiling the hero runs on: the jump force is replaced.
        if (mover->getEdgeOrientationType(m_wallJumpWallDir) == 2) {
            outSpeed = side * (speed.x * tpl->m_wallRunJumpKeepSpeedFactor);
            // This replaces the caller's force, so the usual upward jump force is gone and the
            // hero is pushed along gravity.
            outForce = g * tpl->m_wallRunJumpSideForce;
        } else {
            // Only the speed along gravity survives. With gravity (0, -1), speed (3, 4) and a
            // factor of 0.5, the dot product is -4 and the result (0, 2): still rising, at half
            // the rate.
            outSpeed = g * (g.dot(speed) * tpl->m_wallRunJumpKeepSpeedFactor);
            const f32 s = wallNormal.dot(side) > 0.f ? 1.f : -1.f;
            outForce = side * (tpl->m_wallRunJumpSideForce * s);
        }
        blockTime = tpl->m_wallRunJumpAirControlBlockTime;
    } else if (stance == Stance_Hang || stance == Stance_Climb) {
        // The caller's upward force stands. The speed stays zero unless the side speed was asked
        // for, so a climb's own movement does not leak into the jump.
        blockTime = m_climbJumpAirControlBlockTime;
        if (m_keepSideSpeedOnClimbJump)
            outSpeed = side * side.dot(speed);
    } else if (stance == Stance_WallSlide) {
        const f32 s = wallNormal.dot(side) < 0.f ? -1.f : 1.f;
        outForce = outForce + side * (tpl->m_wallSlideJumpImpulse * s);
        blockTime = tpl->m_wallJumpAirControlBlockTime;
        reducedAirForce = 1;
        mover->unstick(1);
    } else if (stance == Stance_Swing) {
        // The sign gives the side of the push, which joins the upward force; the swing's own speed
        // is not carried over.
        outForce = outForce + side * (m_swingJumpSign * tpl->m_jumpStanceImpulse);
        blockTime = tpl->m_wallJumpAirControlBlockTime;
    } else {
        blockTime = 0.f;
        // A null forced speed means none was set, and then only the side part of the current speed
        // is kept.
        outSpeed = isNullVector(m_forcedJumpSpeed) ? side * side.dot(speed) : m_forcedJumpSpeed;
        // The owner of the polyline left behind may block the air control.
        PolyLine* polyline = mover->getStickedPolyline();
        if (polyline && polyline->getOwnerActor()) {
            Bor_EventQueryDisableAirControlInfo query;
            if (m_actor)
                query.setSender(m_actor->getRef());
            // The answer is read from the query right after this call, so the owner has to fill it
            // in while handling the event.
            polyline->getOwnerActor()->onEvent(&query);
            // Without this flag the other answers are ignored. With it, the owner's values replace
            // the block time of 0, and even a forced jump speed is dropped.
            if (query.m_flag0) {
                partial = query.m_flag1 ? 1u : 0u;
                allowStateChange = query.m_flag2 ? 1u : 0u;
                partialMin = query.m_value0;
                blockTime = query.m_value1;
                outSpeed = Vec2d(0.f, 0.f);
            }
        }
    }
}

// Applies the move or still scale, then the push along the side axis. A swing or wall-run jump
// leaves before both, so neither scale touches the force its stance branch has set.
void Bor_PlayerControllerComponent::performJumpProcessImpulse(const Vec2d& gravityDir, const Vec2d& side,
                                                              const Vec2d& outSpeed, Vec2d& outForce) const {
    if (m_stance == Stance_Swing || m_wallRunJumpActive)
        return;
    // 1. Moving: the stick left or right; in a hang only away from the wall.
    bool moving = m_moveDir == MoveDir_Left || m_moveDir == MoveDir_Right;
    // In a hang a single stick direction counts as moving, chosen by the hang mode; the other one
    // gives a still jump unless the side impulse is forced.
    if (m_stance == Stance_Hang)
        moving = m_moveDir == (m_hangMode == 0 ? MoveDir_Left : MoveDir_Right);
    // 2.
    if (!moving && !m_forceSideImpulse) {
        outForce = outForce * m_jumpStillScale;
        return;
    }
    // 3.
    outForce = outForce * m_jumpMoveScale;
    const f32 step = jumpLogicStep();
    // Turns the push force into the speed it yields in one step, the unit sideImpulseForce
    // compares with.
    const f32 push = m_jumpSidePush * step;
    f32 f = 0.f;
    if (m_forceSideImpulse || !moving) {
        // The forced impulse follows the jump's own side speed and ignores the stick; with no
        // speed at all, the way the hero looks decides the side.
        Vec2d v = outSpeed;
        if (isNullVector(v) && m_actor)
            v = AIUtils::getLookDir(m_actor->getAngle(), m_actor->isFlipped());
        f = sideImpulseForce(side.dot(v), push, step);
    } else {
        const f32 s = side.dot(outSpeed);
        const f32 i = side.dot(m_moveData.m_appliedVector);
        // Along the current side speed the push only tops it up; against it the push is applied in
        // full. With a push force of 100 and a step of 0.02 the target speed is 2: at side speed
        // 1.5, a stick to the same side gives 25, and a full stick to the other side gives -100.
        if ((s >= 0.f) == (i >= 0.f))
            f = sideImpulseForce(s, push, step);
        else
            f = i * m_jumpSidePush;
    }
    // 4. Scaled by the frame's move force when there is one.
    if (!isNullVector(m_frameAppliedForce))
        f *= m_frameAppliedForce.dot(side);
    // 5.
    if (f != 0.f)
        outForce = outForce + side * f;
    (void)gravityDir;
}

// Hands the base's speed on to the jump. The side part counts both ways, the gravity part only
// when the base rises, so a sinking platform does not weaken the jump. The step is checked first
// because both terms divide by it.
void Bor_PlayerControllerComponent::performJumpAddMovingPlatform(const Vec2d& gravityDir, const Vec2d& side,
                                                                 const Vec2d& outSpeed, Vec2d& outForce) const {
    (void)outSpeed;
    const f32 step = jumpLogicStep();
    if (isNullVector(m_baseSpeed) || !(step > 0.f))
        return;
    // Each term is the force that gives the inherited speed in one step.
    if (m_baseSpeedSideFactor != 0.f)
        outForce = outForce + side * ((side.dot(m_baseSpeed) / step) * m_baseSpeedSideFactor);
    // Negative when the base rises: gravity (0, -1) and base speed (0, 3) give -3, and multiplying
    // by gravity again yields an upward force.
    const f32 down = gravityDir.dot(m_baseSpeed);
    if (m_baseSpeedUpFactor != 0.f && down < 0.f)
        outForce = outForce + gravityDir * ((down / step) * m_baseSpeedUpFactor);
}

void Bor_PlayerControllerComponent::addJumpAirImpulse() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover)
        return;
    // The gravity vector with its length: the band is of speeds times it.
    const f32 u = -m_currentGravity.dot(mover->getSpeed());
    // Lift is given only while rising below the top of the band, and only off the ground or in a
    // wall slide.
    if (!(u > 0.f) || !(m_stance == Stance_WallSlide || !mover->isStuck()) || !(u < tpl->m_airImpulseMaxUpSpeed))
        return;
    const f32 lo = tpl->m_airImpulseMinUpSpeed;
    const f32 hi = tpl->m_airImpulseMaxUpSpeed;
    // An empty band counts as its end.
    const f32 range = hi - lo;
    // With a band of 10 to 30, a value of 20 gives t = 0.5, halfway between the two forces. Below
    // the band t stays 0, so the force at the minimum holds until the rise ends.
    const f32 t = range > 0.f ? (clampf(u, lo, hi) - lo) / range : 1.f;
    const f32 k = tpl->m_airImpulseForceAtMin + (tpl->m_airImpulseForceAtMax - tpl->m_airImpulseForceAtMin) * t;
    mover->setForce(mover->getForce() - m_currentGravity * k);
}

// Tells whether an edge can start a wall jump, and through straightJump whether that jump should
// go straight up. The floor search can only set straightJump; it never turns an accepted edge
// down.
bool Bor_PlayerControllerComponent::isEdgeGoodForWallJump(PolyLine* polyline, u32 edgeIndex, const PolyLineEdge* edge,
                                                          int& straightJump) const {
    // Set first, so that every early return leaves a defined answer.
    straightJump = 0;
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover || !edge || !m_actor)
        return false;
    // 1. Only a solid edge that does not hurt.
    if (const GameMaterial_Template* material = World::getGameMaterial(edge->getGameMaterial())) {
        // An edge with no material skips these checks and passes, as does a solid material of
        // another type, for which the cast gives null.
        if (!material->isSolid())
            return false;
        const Bor_GameMaterial_Template* game = DynamicCast<Bor_GameMaterial_Template>(material);
        if (game && game->getHurtLevel() != 0)
            return false;
    }
    // 2.
    const Vec2d& dir = edge->getDirection();
    if (mover->getEdgeOrientationType(dir) != 1)
        return false;
    // 3. The stick points away from the wall.
    const f32 normalX = -dir.y;
    if ((m_moveDir == MoveDir_Left && normalX < 0.f) || (m_moveDir == MoveDir_Right && normalX > 0.f))
        return true;
    // 4. A floor just beside the wall makes it a straight jump.
    if (polyline) {
        const f32 distance = tpl->m_wallJumpCornerSearchDistance * m_actor->getScale().x;
        const Vec2d pos = m_actor->get2DPos();
        // Searches the polyline both ways from the wall and stops at the first floor found.
        for (int backward = 1; backward >= 0; --backward) {
            PolyLine* found = nullptr;
            u32 foundEdge = JumpNoEdge;
            if (AIUtils::searchEdgeAngle(pos, polyline, edgeIndex, backward, distance, m_currentGravityDir, 0.f,
                                         mover->getWallAngle(), &found, &foundEdge) &&
                found && foundEdge < AIUtils::getEdgeCount(found) &&
                mover->getEdgeOrientationType(found->getEdgeAt(foundEdge).getDirection()) == 0) {
                straightJump = 1;
                break;
            }
        }
    }
    return true;
}

void Bor_PlayerControllerComponent::setSurfingTimer() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    // Without a template the time is 0, though the mover's surf flag is still set below.
    m_surfingTimer = tpl ? tpl->m_surfingTime : 0.f;
    if (StickToPolylinePhysComponent* mover = getCharacterPhys())
        mover->setSurfing(1);
    // The jump's window owns the surf flag.
    m_surfingHoldTimer = -1.f;
}

// Returns true only once a jump has been started or restarted. On false the hero's stance, speed
// and state are as before, so the caller can go on to try something else.
bool Bor_PlayerControllerComponent::tryWallJump(int fromStuckEdge) {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!tpl || !mover || !m_actor)
        return false;
    // 1.
    if (getCurrentState() == &m_stateJump && m_wallRunJumpActive)
        return false;
    // 2. The wall.
    PolyLine* wall = nullptr;
    Vec2d normal(0.f, 0.f);
    int straightJump = 0;
    if (fromStuckEdge) {
        PolyLine* polyline = mover->getStickedPolyline();
        const PolyLineEdge* edge = mover->getStickedEdge();
        if (!polyline || !edge)
            return false;
        const bool good = isEdgeGoodForWallJump(polyline, mover->getStickedEdgeIndex(), edge, straightJump);
        // An edge of orientation 2, which isEdgeGoodForWallJump refuses, is still accepted when
        // the hero is stuck to it; the probe below has no such exception.
        if (!good && mover->getEdgeOrientationType(edge->getDirection()) != 2)
            return false;
        wall = polyline;
        // Step 5 reverses this turn: direction (0, 1) becomes normal (1, 0), and m_wallJumpWallDir
        // is (0, 1) again.
        normal = Vec2d(edge->getDirection().y, -edge->getDirection().x);
        startWallLandFx(edge->getGameMaterial());
        // Tested first so that leaving water always gives the straight jump; otherwise a permitted
        // wall run cancels it, except out of a wall slide.
        if (m_swimExitJumpTimer != 0.f)
            straightJump = 1;
        else if (straightJump && getCurrentState() != &m_stateWallSlide && mover->isWallRunAllowed())
            straightJump = 0;
    } else {
        PhysWorld* world = PhysWorld::instance();
        ZOK_ASSERT_MSG(world, "the singletons record makes the physics world");
        if (!world)
            return false;
        PhysContactsContainer contacts;
        const PhysShapeCircle probe(tpl->m_wallJumpProbeRadius * m_actor->getScale().x + mover->getRadius());
        const Vec2d pos = m_actor->get2DPos();
        // The start and end positions are the same, so this tests what overlaps the circle where
        // the hero is, without a sweep.
        world->checkEncroachment(pos, pos, m_actor->getAngle(), &probe, CollisionGroup_Environment, m_actor->getDepth(),
                                 contacts);
        const Vec2d look = AIUtils::getLookDir(m_actor->getAngle(), m_actor->isFlipped());
        for (const SCollidableContact& contact : contacts) {
            PolyLine* polyline = nullptr;
            const PolyLineEdge* edge = nullptr;
            if (!contactEdge(contact, polyline, edge))
                continue;
            // Kept apart from straightJump because a contact may pass the edge test, set this, and
            // still be refused by the facing test.
            int straight = 0;
            if (!isEdgeGoodForWallJump(polyline, contact.m_edgeIndex, edge, straight))
                continue;
            // Facing the wall, or at least not moving away from it.
            if (!(look.dot(contact.m_normal) < 0.f) && !(mover->getSpeed().dot(contact.m_normal) <= 0.f))
                continue;
            // The first contact to pass ends the search; later ones are not compared for distance
            // or angle.
            wall = polyline;
            normal = contact.m_normal;
            straightJump = straight;
            startWallLandFx(edge->getGameMaterial());
            if (m_swimExitJumpTimer != 0.f)
                straightJump = 1;
            break;
        }
    }
    if (!wall)
        return false;
    // 3.
    EventWallJump wallJump;
    // The wall's owner hears of the jump before the hero's state changes. A frieze owner takes
    // precedence over an actor, and a wall with neither tells no one.
    wallJump.setSender(m_actor->getRef());
    if (Frise* owner = wall->getOwnerFrise())
        owner->onEvent(&wallJump);
    else if (Actor* ownerActor = wall->getOwnerActor())
        ownerActor->onEvent(&wallJump);
    // 4. Off a wall beside a floor: a plain jump.
    if (straightJump) {
        resetUTurn();
        m_jumpMoveScale = m_jumpStillScale = 1.f;
        // A push of 0 makes performJumpProcessImpulse add no side force by either formula, and
        // scales of 1 leave the jump force whole.
        m_jumpSidePush = 0.f;
        if (getCurrentState() == &m_stateJump) {
            m_stateJump.restartJump();
            if (AnimatedComponent* anim = getAnimComponent())
                anim->resetCurTime();
        } else {
            changeState(&m_stateJump);
        }
        return true;
    }
    // 5. Away from the wall, as a jump out of a wall slide.
    resetUTurn();
    if (normal.x > 0.f)
        setLookRight(1);
    else if (normal.x < 0.f)
        setLookRight(0);
    // With this stance performJumpProcessStances takes its wall-slide branch, which adds the side
    // impulse, reduces the air force and unsticks the mover.
    resetStance(Stance_WallSlide);
    m_wallJumpWallDir = Vec2d(-normal.y, normal.x);
    // Stops the slide or fall first, so none of it is left when the jump begins.
    mover->resetWorldSpeed();
    m_jumpMoveScale = m_jumpStillScale = 1.f;
    m_jumpSidePush = 0.f;
    startUTurn(1);
    if (getCurrentState() == &m_stateJump) {
        m_stateJump.restartJump();
        if (AnimatedComponent* anim = getAnimComponent())
            anim->resetCurTime();
    } else {
        // Set before the state change so that the jump starts with the flag on; PerformJump then
        // prefers the wall-run branch to the wall slide and keeps the run allowed. The restart
        // above leaves the flag off, since step 1 has already turned away a wall-run jump in
        // progress.
        if (mover->isWallRunAllowed())
            m_wallRunJumpActive = 1;
        changeState(&m_stateJump);
    }
    return true;
}

} // namespace ZOK
