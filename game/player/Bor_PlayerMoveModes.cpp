// The hero's movement modes: the moveFlags setters with the collision-shape
// rule, the friction and gravity modes with their single owners, the timed
// gravity mode, ice compensation, and the small queries the states ask
// (minimum slide speed, height, idleness, geyser, wall-slide start).
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/physics/PolyLine.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerGround.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using namespace Bor_PlayerGround;

namespace {

// The friction slot and the gravity slot each hold one mode number, that of the current owner,
// with 0 for no owner. A later set replaces the owner without asking, and a reset with a number
// other than the stored one does nothing, so a mode that has been replaced cannot undo its
// successor.
constexpr u32 FrictionMode_None = 0;
constexpr u32 FrictionMode_Rolling = 1;
constexpr u32 FrictionMode_Slide = 2;
constexpr u32 FrictionMode_IceCompensate = 7;
constexpr u32 GravityMode_None = 0;
constexpr u32 GravityMode_Timed = 5;

// Whether a actor hangs, through its parent binds, under the root.
bool isDescendantOf(const Actor* actor, const Actor* root) {
    // The climb ends after 64 binds, so binds that form a ring cannot hang it. Only parents are
    // compared with the root, so an actor does not count as its own descendant.
    for (u32 depth = 0; actor && root && depth < 64; ++depth) {
        const ActorBind* bind = actor->getParentBind();
        if (!bind)
            return false;
        const Actor* parent = AIUtils::getActor(bind->getParent());
        if (parent == root)
            return true;
        actor = parent;
    }
    return false;
}

} // namespace

// --- the flag setters ------------------------------------------------------------

void Bor_PlayerControllerComponent::applyPhantomShapeRule() {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!tpl)
        return;
    // Swimming goes before crouching, and crouching before the default shape, so a crouch flag
    // still set in the water has no effect on the shape.
    const PhysShape* shape = tpl->m_phantomShape;
    if (m_stance == Stance_Swim)
        shape = tpl->m_swimPhantomShape;
    else if (m_moveFlags & (MoveFlag_Crouching | MoveFlag_LowRoof))
        shape = tpl->m_crouchPhantomShape;
    setCurrentPhantomShape(shape);
}

void Bor_PlayerControllerComponent::setCrouch(int on) {
    if (((m_moveFlags & MoveFlag_Crouching) != 0) == (on != 0))
        return;
    setMoveFlag(MoveFlag_Crouching, on);
    applyPhantomShapeRule();
}

// The roll gets the small shape through the crouch flag it raises, since the shape rule does not
// read the rolling flag. Ending the roll leaves the crouch flag up, so a caller that wants the
// hero upright must also call setCrouch(0), as changeStanceStand does.
void Bor_PlayerControllerComponent::setRolling(int on) {
    if (((m_moveFlags & MoveFlag_Rolling) != 0) == (on != 0))
        return;
    setMoveFlag(MoveFlag_Rolling, on);
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (on) {
        setFrictionMode(FrictionMode_Rolling, tpl ? tpl->m_rollingFrictionMultiplier : 1.f);
        setCrouch(1);
        setSlide(0);
    } else {
        resetFrictionMode(FrictionMode_Rolling);
    }
    applyPhantomShapeRule();
}

void Bor_PlayerControllerComponent::setSprinting(int on) {
    if (((m_moveFlags & MoveFlag_Sprinting) != 0) == (on != 0))
        return;
    setMoveFlag(MoveFlag_Sprinting, on);
    if (on) {
        setCrouch(0);
        setSlide(0);
    }
}

void Bor_PlayerControllerComponent::setSupporting(int on) {
    if (((m_moveFlags & MoveFlag_Supporting) != 0) == (on != 0))
        return;
    setMoveFlag(MoveFlag_Supporting, on);
    if (!on)
        m_supportLink = ObjectRef();
}

void Bor_PlayerControllerComponent::setLayingDown(int on) {
    if (((m_moveFlags & MoveFlag_LayingDown) != 0) == (on != 0))
        return;
    setMoveFlag(MoveFlag_LayingDown, on);
    if (on)
        m_moveInput = Vec2d(0.f, 0.f);
}

// The early return keeps a repeated call from starting the slide effect again. Slide and roll
// exclude each other: whichever starts takes the friction slot first and then switches the other
// off, whose reset finds a new owner and leaves the multiplier alone.
void Bor_PlayerControllerComponent::setSlide(int on) {
    if (((m_moveFlags & MoveFlag_Sliding) != 0) == (on != 0))
        return;
    setMoveFlag(MoveFlag_Sliding, on);
    if (on) {
        startSlideFx();
        const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
        setFrictionMode(FrictionMode_Slide, tpl ? tpl->m_slideFrictionMultiplier : 1.f);
        setCrouch(1);
        setRolling(0);
    } else {
        stopSlideFx();
        resetFrictionMode(FrictionMode_Slide);
    }
}

// --- friction and gravity modes ------------------------------------------------------

void Bor_PlayerControllerComponent::setFrictionMode(u32 mode, f32 multiplier) {
    m_frictionMode = mode;
    if (StickToPolylinePhysComponent* mover = getCharacterPhys())
        mover->setFrictionMultiplier(multiplier);
}

void Bor_PlayerControllerComponent::resetFrictionMode(u32 mode) {
    if (m_frictionMode != mode)
        return;
    m_frictionMode = FrictionMode_None;
    if (StickToPolylinePhysComponent* mover = getCharacterPhys())
        mover->setFrictionMultiplier(1.f);
}

void Bor_PlayerControllerComponent::setGravityMode(u32 mode, f32 multiplier) {
    // The old mode is reset first for its side effect: leaving the timed mode puts the air
    // rotation back to 1. The gravity written by that reset is replaced just below. Setting the
    // same mode again skips this and, for the timed mode, restarts the full duration.
    if (mode != m_gravityMode)
        resetGravityMode(m_gravityMode);
    m_gravityMode = mode;
    m_gravityModeMultiplier = multiplier;
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (mover)
        mover->setGravityMultiplier(multiplier);
    if (mode == GravityMode_Timed) {
        const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
        m_gravityModeTime = m_gravityModeTimer = tpl ? tpl->m_timedGravityModeDuration : 0.f;
        if (mover)
            mover->setAirRotationMultiplier(tpl ? tpl->m_timedGravityModeRotation : 1.f);
    } else {
        m_gravityModeTimer = 0.f;
    }
}

void Bor_PlayerControllerComponent::resetGravityMode(u32 mode) {
    if (m_gravityMode != mode)
        return;
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (mode == GravityMode_Timed && mover)
        mover->setAirRotationMultiplier(1.f);
    m_gravityMode = GravityMode_None;
    // Base gravity is 0 in the swim stance and 1 elsewhere. setStance stores the new stance before
    // its hooks run, so a swim mode reset on the way out of the water restores 1.
    if (mover)
        mover->setGravityMultiplier(m_stance == Stance_Swim ? 0.f : 1.f);
    m_gravityModeTimer = 0.f;
}

void Bor_PlayerControllerComponent::updateGravityMode(f32 dt) {
    // A timed mode of no duration never runs its timer: without this it
    // would hold its multiplier (0 after a dolphin jump) for ever.
    if (m_gravityMode == GravityMode_Timed && !(m_gravityModeTimer > 0.f)) {
        resetGravityMode(GravityMode_Timed);
        return;
    }
    if (!(m_gravityModeTimer > 0.f))
        return;
    m_gravityModeTimer = m_gravityModeTimer - dt > 0.f ? m_gravityModeTimer - dt : 0.f;
    if (m_gravityModeTimer > 0.f) {
        const f32 k = m_gravityModeMultiplier;
        // The multiplier moves in a straight line from the mode's value back to 1. With a
        // multiplier of 0.2, a duration of 0.5 and 0.125 left, eased is 0.75 and gravity is 0.2 +
        // 0.8 * 0.75 = 0.8. The divisor is above 0 here, because the running timer was loaded from
        // the same duration.
        const f32 eased = clampf(1.f - m_gravityModeTimer / m_gravityModeTime, 0.f, 1.f);
        if (StickToPolylinePhysComponent* mover = getCharacterPhys())
            mover->setGravityMultiplier(k + (1.f - k) * eased);
    } else {
        resetGravityMode(m_gravityMode);
    }
}

void Bor_PlayerControllerComponent::updateIceCompensate() {
    if (m_frictionMode != FrictionMode_None && m_frictionMode != FrictionMode_IceCompensate)
        return;
    // The compensation is dropped first and must be earned again on each call, so the returns
    // below leave friction at 1.
    resetFrictionMode(FrictionMode_IceCompensate);
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    StickToPolylinePhysComponent* mover = getCharacterPhys();
    const PolyLineEdge* edge = mover ? mover->getStickedEdge() : nullptr;
    if (!tpl || !edge || m_moveInput.x == 0.f || getCurrentState() != &m_stateIdle ||
        (m_moveFlags & MoveFlag_Crouching))
        return;
    const f32 mu = AIUtils::getEdgeFriction(edge);
    if (!(mu < 1.f) || m_wallRunning || mover->getEdgeOrientationType(edge->getDirection()) != 0)
        return;
    const bool wantsRight = m_moveDir == MoveDir_Right;
    // Positive speed along the edge direction is taken as moving right. When the wish and the
    // movement agree, nothing is added; the extra friction serves a hero who pushes against his
    // own slide.
    const bool movesAlong = mover->getSpeed().dot(edge->getDirection()) > 0.f;
    if (wantsRight == movesAlong)
        return;
    // Friction of 0.1 or less counts as fully slippery, and 1 as not slippery at all. For 0.55,
    // slippery is 0.45 / 0.9 = 0.5, and a template force of 3 then gives a multiplier of 2.
    const f32 slippery = (1.f - clampf(mu, 0.1f, 1.f)) / 0.9f;
    setFrictionMode(FrictionMode_IceCompensate, 1.f + slippery * (tpl->m_iceCompensateForce - 1.f));
}

// --- queries ------------------------------------------------------------------------

f32 Bor_PlayerControllerComponent::getMinSlideSpeed(f32 t) const {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    if (!tpl)
        return 0.f;
    // Outside 0 to 1, t acts as the nearer end. With 4 at zero, 8 at one, a scale of 0.5 and t at
    // 0.25, the result is 0.5 * (4 + 4 * 0.25) = 2.5.
    const f32 u = clampf(t, 0.f, 1.f);
    return tpl->m_minSlideSpeedScale *
           (tpl->m_minSlideSpeedAtZero + (tpl->m_minSlideSpeedAtOne - tpl->m_minSlideSpeedAtZero) * u);
}

f32 Bor_PlayerControllerComponent::calculateHeight() const {
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    return (tpl ? tpl->m_characterHeight : 0.f) * (m_actor ? m_actor->getScale().y : 1.f);
}

bool Bor_PlayerControllerComponent::playerIsIdle() const {
    // A press that cannot lead to an attack does not break idleness, and a buffered hit counts
    // only once the bounce delay has run out.
    const bool attack = m_inputAttackPressed && isAttackAllowed();
    const bool hitPending = m_hitBufferTimer != 0.f && m_bounceHitDelayTimer == 0.f;
    return m_moveInput.x == 0.f && m_moveInput.y == 0.f && m_jumpBufferTimer == 0.f && !m_inputJumpPressed && !attack &&
           !hitPending;
}

bool Bor_PlayerControllerComponent::isOnGeyser() const {
    for (const PolylineRegion& region : m_polylineRegions) {
        const PolyLine* polyline = AIUtils::getPolyLine(region.m_polyline);
        Actor* owner = polyline ? polyline->getOwnerActor() : nullptr;
        // Polylines of the hero himself and of actors bound under him are skipped, so something
        // attached to him cannot answer for the ground.
        if (!owner || owner == m_actor || isDescendantOf(owner, m_actor))
            continue;
        Bor_EventQueryGeyserBehavior query;
        if (m_actor)
            query.setSender(m_actor->getRef());
        owner->onEvent(&query);
        if (query.m_value)
            return true;
    }
    return false;
}

bool Bor_PlayerControllerComponent::tryWallSlide(f32) {
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (m_wallSlideLockTimer > 0.f || isOnGeyser() || (mover && mover->isWallRunAllowed()))
        return false;
    PolyLine* polyline = nullptr;
    u32 edge = 0xFFFFFFFFu;
    // A wall found together with a floor is refused. On success the wall goes into the wall-slide
    // state, but the change of state itself is left to the caller.
    const int floorSeen = findWallSlidingPolyline(ObjectRef(), 0xFFFFFFFFu, &polyline, &edge, 0, 1);
    if (!polyline || edge == 0xFFFFFFFFu || floorSeen)
        return false;
    m_stateWallSlide.setWallPolyline(polyline->getRef(), edge);
    return true;
}

bool Bor_PlayerControllerComponent::isPolylineEdgeGoodForWallSlide(PolyLine* polyline, const PolyLineEdge* edge,
                                                                   u32 edgeIndex, int skipCornerTest) const {
    const StickToPolylinePhysComponent* mover = getCharacterPhys();
    if (!polyline || !edge || !mover || mover->getEdgeOrientationType(edge->getDirection()) != 1)
        return false;
    // An edge without this material passes; one whose material hurts is refused, even when the
    // corner test is skipped.
    if (const Bor_GameMaterial_Template* material = edgeMaterial(edge))
        if (material->getHurtLevel() != 0)
            return false;
    if (skipCornerTest)
        return true;
    return !hasFloorNear(polyline, edgeIndex);
}

} // namespace ZOK
