// The hero's stick: the filtered move data with its hysteresis, the move
// direction, the copies turned into the gravity frame, the desired look
// direction, the facing queries, u-turns and the animation markers that
// finish them.
#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimatedComponent.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerGround.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

using namespace Bor_PlayerGround;

namespace {

f32 clampUnit(f32 v) { return clampf(v, -1.f, 1.f); }

// The vector cs carries the cosine in x and the sine in y; a positive angle turns v from +x
// towards +y, so (1, 0) turned by 90 degrees becomes (0, 1).
Vec2d turned(const Vec2d& v, const Vec2d& cs) { return Vec2d(v.x * cs.x - v.y * cs.y, v.x * cs.y + v.y * cs.x); }

// Below 0.6 an axis is no input; above, it is kept within [-1, 1].
f32 axisInput(f32 v) { return std::fabs(v) < 0.6f ? 0.f : clampUnit(v); }

} // namespace

// --- MoveData ---------------------------------------------------------------------

u32 MoveData::directionOf(const Vec2d& dir) {
    // Rounding can leave a unit vector's x slightly over 1, where acos gives NaN. The comparisons
    // below would then all fail and the result would be Down.
    f32 a = std::acos(clampUnit(dir.x));
    // acos covers the upper half circle only, so the sign of y supplies the lower one: (0, -1)
    // gives -pi/2, which wraps to 3pi/2, about 4.712, and ends as Down.
    if (!(dir.y > 0.f))
        a = -a;
    if (a < 0.f)
        a += MTH_2PI;
    else if (a >= MTH_2PI)
        a -= MTH_2PI;
    // The horizontal directions win a band of 0.0001 rad on each side of the
    // diagonals.
    if (a <= 0.7854982f || a >= 5.4976869f)
        return Bor_PlayerControllerComponent::MoveDir_Right;
    if (a > 0.7853982f && a < 2.3561945f)
        return Bor_PlayerControllerComponent::MoveDir_Up;
    if (a >= 2.3560946f && a <= 3.9270906f)
        return Bor_PlayerControllerComponent::MoveDir_Left;
    return Bor_PlayerControllerComponent::MoveDir_Down;
}

void MoveData::update(const Vec2d& input) {
    m_rawVector = input;
    m_rawDirection = unitOrZero(input);
    const bool present = m_rawDirection.x != 0.f || m_rawDirection.y != 0.f;
    // The raw vectors are compared, not the directions: a shorter stick is
    // never steady.
    m_steadyDirection = (present && m_rawVector.dot(m_referenceVector) > 0.98f) ? 1u : 0u;
    if (present && m_steadyDirection)
        return;
    // The reference moves only here, not on steady frames, so a slow drift adds up against it and
    // is taken over once the dot product falls to 0.98, about 11.5 degrees for unit vectors.
    m_appliedVector = m_rawVector;
    m_appliedDirection = m_rawDirection;
    m_referenceVector = m_rawVector;
    m_referenceDirection = m_rawDirection;
    m_moveDir = present ? directionOf(m_appliedDirection) : Bor_PlayerControllerComponent::MoveDir_None;
}

// All three pairs turn together, which keeps their dot products and so leaves m_steadyDirection
// valid. The four direction sectors do not turn with them, so m_moveDir has to be worked out
// again.
void MoveData::rotate(f32 angle) {
    Vec2d cs;
    Vec2d::CosSin(&cs, angle);
    m_appliedVector = turned(m_appliedVector, cs);
    m_appliedDirection = turned(m_appliedDirection, cs);
    m_rawVector = turned(m_rawVector, cs);
    m_rawDirection = turned(m_rawDirection, cs);
    m_referenceVector = turned(m_referenceVector, cs);
    m_referenceDirection = turned(m_referenceDirection, cs);
    const bool present = m_appliedDirection.x != 0.f || m_appliedDirection.y != 0.f;
    m_moveDir = present ? directionOf(m_appliedDirection) : Bor_PlayerControllerComponent::MoveDir_None;
}

// --- the frame's move input ---------------------------------------------------------

void Bor_PlayerControllerComponent::UpdateMoveInput(f32 dt) {
    if (m_moveToPointActive)
        updateMoveToPoint();
    // Must precede UpdateDesiredLookDir, which reads the m_moveDir and m_steadyDirection set here.
    UpdateMoveDir();
    UpdateMoveTargetMultiplier(dt);
    UpdateDesiredLookDir();
}

void Bor_PlayerControllerComponent::UpdateMoveDir() {
    // 1. A stick shorter than 0.6 is no input; a longer one than 1 is cut to 1.
    Vec2d v(m_inputMoveX, m_inputMoveY);
    // Compared squared: 0.36 is 0.6 * 0.6.
    const f32 sq = v.sqrnorm();
    if (sq < 0.36f)
        v = Vec2d(0.f, 0.f);
    else if (sq > 1.f)
        v = unitOrZero(v);
    // 2, 3.
    m_analogMoveData.update(v);
    // The axis threshold comes on top of the length test. A stick at (0.5, 0.5) has a squared
    // length of 0.5 and reaches the analog data, but both axes drop to 0 here and m_moveDir
    // becomes None.
    m_moveData.update(Vec2d(axisInput(v.x), axisInput(v.y)));
    // 4. The copies in the gravity frame (no turn without a gravity).
    m_rotatedMoveData = m_moveData;
    // Copied afresh on each call, so the turn below does not pile up, and the unturned data keeps
    // its own reference for the next comparison.
    m_rotatedAnalogMoveData = m_analogMoveData;
    const Vec2d& g = m_currentGravityDir;
    if (g.x != 0.f || g.y != 0.f) {
        // The angle between gravity and straight down, signed by gravity's side. Gravity (0, -1)
        // gives 0; gravity (1, 0) gives +90 degrees, so a stick held right becomes (0, 1).
        const f32 theta = std::acos(clampUnit(-g.y)) * (g.x > 0.f ? 1.f : -1.f);
        // Under normal gravity the turn is none: the copies are the data.
        if (theta != 0.f) {
            m_rotatedMoveData.rotate(theta);
            m_rotatedAnalogMoveData.rotate(theta);
        }
    }
    // 5. The animation's move input is facing-relative in x.
    const f32 facing = (m_actor && m_actor->isFlipped()) ? -1.f : 1.f;
    // Positive x means towards the facing: a flipped hero with the stick at -1 gets +1.
    m_moveInput = Vec2d(m_analogMoveData.m_rawVector.x * facing, m_analogMoveData.m_rawVector.y);
    m_moveDir = EMoveDir(m_moveData.m_moveDir);
    m_steadyDirection = m_moveData.m_steadyDirection;
}

// --- facing ---------------------------------------------------------------------------

void Bor_PlayerControllerComponent::UpdateDesiredLookDir() {
    // A steady stick does not renew the wish, so a direction set by resetDesiredLookDir or
    // startUTurn holds until the stick's direction changes.
    const bool hanging = m_hangPolyline.isValid() || m_hangCharacter.isValid();
    if (hanging || getCurrentState() == &m_stateWallSlide || m_uTurning || m_wallRunning || m_steadyDirection)
        return;
    if (m_moveDir == MoveDir_Left || m_moveDir == MoveDir_Right)
        m_desiredLookDir = m_moveDir;
}

void Bor_PlayerControllerComponent::setDesiredLookDir() {
    if (m_wallRunning || m_desiredLookDir == MoveDir_None || m_uTurning)
        return;
    const bool right = isLookingRight();
    if ((m_desiredLookDir == MoveDir_Right && !right) || (m_desiredLookDir == MoveDir_Left && right)) {
        const StickToPolylinePhysComponent* mover = getCharacterPhys();
        // The type, 1 when stuck to a polyline and 2 otherwise, is stored in m_uTurning, where any
        // nonzero value also means that a turn is under way.
        startUTurn(mover && mover->isStuck() ? 1u : 2u);
    }
}

void Bor_PlayerControllerComponent::resetDesiredLookDir() {
    m_desiredLookDir = isLookingRight() ? MoveDir_Right : MoveDir_Left;
}

void Bor_PlayerControllerComponent::setLookRight(int right) {
    if (!m_actor || (right != 0) == isLookingRight())
        return;
    m_actor->setFlipped(right ? 0 : 1);
}

void Bor_PlayerControllerComponent::updateLookRightFromMoveDirection(u32 dir) {
    if (dir == MoveDir_Right)
        setLookRight(1);
    else if (dir == MoveDir_Left)
        setLookRight(0);
}

Bor_PlayerControllerComponent::EMoveDir Bor_PlayerControllerComponent::getLookDirection() const {
    if (m_stance == Stance_Stand) {
        // Gravity turned a quarter: (0, -1) gives (1, 0). Without a gravity the projection is 0
        // and the choice falls to m_moveDir.
        const Vec2d side(-m_currentGravityDir.y, m_currentGravityDir.x);
        const f32 along = m_analogMoveData.m_rawDirection.dot(side);
        // Catches sideways input too weak for m_moveDir: a stick at (0.5, 0.8) is Up there, but
        // its unit x of 0.53 gives Right here.
        if (std::fabs(along) > 0.3f)
            return along > 0.f ? MoveDir_Right : MoveDir_Left;
    }
    if (m_moveDir == MoveDir_Left || m_moveDir == MoveDir_Right)
        return m_moveDir;
    return isLookingRight() ? MoveDir_Right : MoveDir_Left;
}

// --- u-turns ----------------------------------------------------------------------------

void Bor_PlayerControllerComponent::startUTurn(u32 type) {
    if (m_uTurning)
        return;
    AnimatedComponent* anim = getAnimComponent();
    if (anim && !(m_stance == Stance_Climb && m_climbVertical))
        anim->resetTree();
    setSlide(0);
    setRolling(0);
    m_uTurning = type;
    m_uTurnDone = 0;
    m_uTurnResetPending = 0;
    const Bor_PlayerControllerComponent_Template* tpl = getHeroTemplate();
    m_uTurnTime = tpl ? tpl->m_uturnValue : 0.f;
    m_uTurnTimer = 0.f;
    // The actor is not flipped yet. Once he is, the wish matches his facing and setDesiredLookDir
    // starts no second turn.
    m_desiredLookDir = isLookingRight() ? MoveDir_Left : MoveDir_Right;
}

void Bor_PlayerControllerComponent::resetUTurn() {
    if (!m_uTurning)
        return;
    if (m_moveInput.x != 0.f && (m_moveFlags & MoveFlag_Sprinting))
        setCrouch(0);
    m_uTurning = 0;
    m_uTurnResetPending = 0;
    if (!m_uTurnDone) {
        // The turn ends before its flip was marked done, so the facing changes here. The
        // permission is dropped with it, or a late turn marker would flip him back.
        setLookRight(isLookingRight() ? 0 : 1);
        m_lookRightPending = 0;
    }
}

void Bor_PlayerControllerComponent::handleAnimTrackEvent(const AnimGameplayEvent* event) {
    if (!event)
        return;
    using namespace Bor_PlayerInputIds;
    static const StringID turn(MarkerUTurn), flipAllowed(MarkerFlipAllowed), airTurn(MarkerAirTurn);
    const StringID& name = event->m_name;
    if (name == turn) {
        // Only a request: m_uTurning stays set here. The flip below needs an earlier flip-allowed
        // marker.
        m_uTurnResetPending = 1;
        if (m_lookRightPending && m_actor) {
            m_actor->setFlipped(m_actor->isFlipped() ? 0 : 1);
            if (AnimatedComponent* anim = getAnimComponent())
                anim->forceUpdateFlip();
            // One flip per permission: a second turn marker must not turn back.
            m_lookRightPending = 0;
        }
    } else if (name == flipAllowed) {
        m_lookRightPending = 1;
    } else if (name == airTurn) {
        m_rightedInAir = 0;
        resetDesiredLookDir();
    }
}

} // namespace ZOK
