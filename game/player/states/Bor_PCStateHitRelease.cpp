// StateHitRelease: entry and exit, the checks, the frame and the markers; the hit shape, the queue
// and the release are in Bor_PCStateHitRelease_Queue.cpp, the crush and the dashes in
// Bor_PCStateHitRelease_Crush.cpp.
#include "game/player/states/Bor_PCStateHitRelease.h"
#include "game/player/states/Bor_PCStateHitReleaseInternal.h"

namespace ZOK {

StateHitRelease::StateHitRelease() { m_hitShapePoints.reserve(8); }

StateHitRelease::~StateHitRelease() {
    m_hitShapePoints.setCapacity(0);
    m_hitShape.clear();
}

StringID StateHitRelease::getAnimAction() const { return StringID("HitRelease"); }

// --- entry and exit ---------------------------------------------------------------------------------

void StateHitRelease::onEnter() {
    // 1.
    Bor_State::onEnter();
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return;
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    const bool stuck = mover && mover->isStuck();
    // Read once here, so the punch type must be set on the controller before the state is entered;
    // the set-up calls below depend on it.
    const u32 type = c->m_currentPunchType;
    // 2.
    m_canExit = m_crouchChanged = m_fillEachFrame = m_releaseEachFrame = m_permanentHit = false;
    m_impactDone = m_released = m_enemyTouched = m_enemyTouchedThisFrame = m_reverseHitDir = false;
    m_holdRelease = false;
    m_crushBlocked = m_crushGrounded = m_crushFinished = m_crushSpeedLimitSet = false;
    m_crushBlockedFrames = 0;
    m_firstFrame = true;
    m_crushTime = 0.f;
    m_crushSpeedAlong = 0.f;
    c->m_wallRunTimer = 0.f;
    // 3.
    const bool holding = c->m_climbPolyline.isValid() || c->m_hangPolyline.isValid() || c->m_hangCharacter.isValid();
    // Zero keeps the switch window shut, because update skips checkSwitchHit then. A hero holding
    // on to something and a crush therefore cannot be redirected by the stick; the other punches
    // get the template's window.
    m_switchTimer = (holding || type == Hero::Punch_Crush) ? 0.f : tpl->m_hitSwitchWindow;
    // 4.
    c->resetUTurn();
    // 5, 6.
    if (type == Hero::Punch_Crush)
        setupCrushHit();
    if (type == Hero::Punch_Reduced) {
        // The pedestal is left before the dash is set up, so that the dash does not start on it.
        if (c->m_pedestalActor.isValid())
            c->stopOnPedestal();
        setupReducedSizeHit();
    }
    if (type == Hero::Punch_Tornado)
        setupTornadoAttack();
    // onExit puts this mode back.
    if (type == Hero::Punch_Crush)
        c->setFrictionMode(CrushFrictionMode, tpl->m_crushFriction);
    // 7.
    if (isMainPlayer(c) && (stuck || (type != Hero::Punch_Up && type != Hero::Punch_Quick)))
        c->m_rewardVictims.clear();
    // 8.
    if (c->m_stance == Hero::Stance_Whirlwing)
        c->setStance(Hero::Stance_Stand);
    else if (c->m_stance == Hero::Stance_Hang)
        m_reverseHitDir = c->m_moveInput.x < 0.f;
    // 9.
    c->m_punchHitResult = 0;
    // Together with the result above, this is what updateAnimInputs passes to the animation, so
    // values of the previous punch must not linger.
    c->m_punchHitRatio = 1.f;
    if (AnimatedComponent* anim = c->getAnimComponent())
        anim->resetCurTime();
    // 10.
    m_hitQueue.clear();
    // With the memory empty, a target hit by the previous punch can be hit again by this one.
    m_memorizedHits.clear();
    m_hitShapePoints.clear();
    // 11.
    if (c->getPreviousState() != &c->m_stateHitPrepare && c->getCurrentState() != &c->m_stateHitPrepare) {
        // A reduced hero dashing upward is left out of the air preparation below, as is the crush.
        // The others get it when off the ground or sliding on a wall, and only when the prepare
        // state is neither the previous nor the current one.
        const bool upReduced = type == Hero::Punch_Reduced && m_dashDir == Hero::MoveDir_Up;
        if ((!stuck || c->m_stance == Hero::Stance_WallSlide) && type != Hero::Punch_Crush && !upReduced &&
            (c->m_stance == Hero::Stance_Stand || c->m_stance == Hero::Stance_WallSlide))
            c->preparePhysicAirHit();
        // checkStateChange counts a running hit buffer as a player action, so the press that began
        // this punch would otherwise end it as soon as it may be interrupted.
        c->m_hitBufferTimer = 0.f;
    }
    // 12.
    c->m_punchId = Singletons::m_this.getFrameCount();
}

void StateHitRelease::onExit() {
    Hero* c = m_owner;
    if (!c)
        return;
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    // The multiplier is touched only when the crush flag says it was changed, so a value set
    // elsewhere survives the other punches.
    if (m_crushSpeedLimitSet && mover)
        mover->setUnstickForceMultiplier(1.f);
    m_crushSpeedLimitSet = false;
    // Every mode is reset without looking at the punch type, so leaving does not rely on
    // m_currentPunchType still being the one seen at entry.
    c->resetFrictionMode(TornadoFrictionMode);
    c->resetFrictionMode(CrushFrictionMode);
    c->resetFrictionMode(ReducedTornadoFrictionMode);
    c->resetGravityMode(ReducedUpGravityMode);
    c->resetUTurn();
    if (mover)
        mover->setAirFrictionMultiplier(0.f);
    m_switchTimer = 0.f;
}

// --- the checks -------------------------------------------------------------------------------------

bool StateHitRelease::checkChangeStateWantsMove() const {
    // Tells whether the stick asks to leave the punch. It changes nothing, and checkStateChange
    // uses the answer only after the animation allows interruption.
    const Hero* c = m_owner;
    if (!c)
        return false;
    const u32 d = c->m_moveDir;
    const bool crouching = (c->m_moveFlags & Hero::MoveFlag_Crouching) != 0;
    bool wants = false;
    if (d != Hero::MoveDir_None) {
        wants = true;
        // Down while already crouching, and up during a front punch aimed upward, belong to the
        // punch itself and are not a wish to move.
        if (c->m_stance == Hero::Stance_Stand &&
            ((d == Hero::MoveDir_Down && crouching) ||
             (d == Hero::MoveDir_Up && c->m_currentPunchType == Hero::Punch_Front && c->m_punchOrientation > 0.f)))
            wants = false;
    }
    if (!wants && crouching && m_actor) {
        // A crouching hero looking against the actor's facing wants to turn, which counts as a
        // move even with no direction held.
        const u32 look = c->getLookDirection();
        if ((look == Hero::MoveDir_Right && m_actor->isFlipped()) ||
            (look == Hero::MoveDir_Left && !m_actor->isFlipped()))
            wants = true;
    }
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    // A wall slide ignores the wish, and a standing hero needs the ground: holding right ends a
    // grounded punch but not the same punch in the air. Hanging, climbing and swimming have no
    // such condition.
    return wants && c->m_stance != Hero::Stance_WallSlide &&
           (c->m_stance != Hero::Stance_Stand || (mover && mover->isStuck()));
}

bool StateHitRelease::checkStateChange(f32 dt) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return false;
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    const bool stuck = mover && mover->isStuck();
    const u32 type = c->m_currentPunchType;
    // 1.
    if (type == Hero::Punch_Crush && c->m_bounceWaitTimer == 0.f &&
        (c->m_bounceDir.x != 0.f || c->m_bounceDir.y != 0.f)) {
        // Comes before checkBounce, so that a crush whose bounce wait has run out delivers its
        // impact before the general bounce test can take over.
        processPerformCrush();
        return true;
    }
    // 2.
    if (checkBounce())
        return true;
    // 3.
    const bool wantsMove = checkChangeStateWantsMove();
    const bool action = c->m_jumpBufferTimer != 0.f ||
                        (c->m_hitBufferTimer != 0.f && c->m_bounceHitDelayTimer == 0.f) ||
                        c->shouldTriggerHelicopterAction();
    // Worked out before the exits below because the water polylines have to be refreshed on each
    // check while swimming. A missing pool, or a surface edge of 0xFFFFFFFF after the refresh,
    // means the water is lost.
    bool swimLost = false;
    if (c->m_stance == Hero::Stance_Swim) {
        PolyLine* water = AIUtils::getPolyLine(c->m_swimPolyline);
        if (!water) {
            swimLost = true;
        } else {
            c->swimingUpdatePolylines(water, dt);
            swimLost = c->m_swimSurfaceEdge == 0xFFFFFFFFu;
        }
    }
    // 4, 5.
    if ((m_canExit && (wantsMove || action || m_crouchChanged)) || isCurrentAnimFinished()) {
        // Before the interruptible marker a request has no effect; the end of the animation leaves
        // without any request.
        changeToNextState();
        return true;
    }
    // 6.
    if (type == Hero::Punch_Crush && (c->isOnGeyser() || (m_impactDone && !stuck))) {
        // The crush ends early on a geyser, or once its impact is done and the ground is no longer
        // under the hero.
        changeToNextState();
        return true;
    }
    // 7, 8.
    if ((c->m_stance == Hero::Stance_Hang && !c->isCurrentHangValid()) ||
        (c->m_stance == Hero::Stance_Swim && swimLost)) {
        changeToNextState();
        return true;
    }
    // 9.
    if (c->m_stance == Hero::Stance_Climb) {
        PolyLine* climb = AIUtils::getPolyLine(c->m_climbPolyline);
        if (climb && c->m_climbEdgeIndex < AIUtils::getEdgeCount(climb)) {
            const PolyLineEdge& edge = climb->getEdgeAt(c->m_climbEdgeIndex);
            const Vec2d point = edge.getPos() + edge.getVector() * c->m_edgeDistance;
            // Up is opposite to gravity: gravity (0, -1) gives (0, 1), hence an angle of pi/2 for
            // the collision test.
            const Vec2d up(-c->m_currentGravityDir.x, -c->m_currentGravityDir.y);
            if (c->checkClimbCollision(c->m_climbPolyline, c->m_climbEdgeIndex, point, std::atan2(up.y, up.x))) {
                changeToNextState();
                return true;
            }
        }
        // A climbing hero stops here, so the dash tests below do not apply to the climb stance.
        return false;
    }
    // 10 to 12.
    if (type == Hero::Punch_Tornado && c->m_stance == Hero::Stance_Swim) {
        // Speed is tested before the dolphin jump, so a dash that is due to end cannot turn into
        // one. The swim dash has its own limit, apart from the tornado's on land.
        if (checkShouldExitDashHit(tpl->m_swimDashExitSpeed)) {
            changeToNextState();
            return true;
        }
        if (c->isPowerUpEnabled(Hero::dolphinJumpPowerUp()) && c->trySwimSprintJump()) {
            c->setupSwimDolphinJump();
            return true;
        }
    } else if (type == Hero::Punch_Tornado) {
        // Besides the speed test, a buffered jump cancels the tornado, but only while duration
        // minus dash time exceeds the template's limit: 1.0 and 0.4 leave 0.6, which passes a
        // limit of 0.5.
        if (checkShouldExitDashHit(tpl->m_tornadoExitSpeed) ||
            (m_dashDuration - m_dashTime > tpl->m_tornadoJumpCancelTime && c->m_jumpBufferTimer != 0.f)) {
            changeToNextState();
            return true;
        }
    } else if (type == Hero::Punch_Reduced) {
        if (checkShouldExitDashHit(tpl->m_reducedDashExitSpeed)) {
            changeToNextState();
            return true;
        }
    }
    return false;
}

// Picks the follow-up from the stance alone, without knowing which check asked for it, so validity
// is tested again here where it matters.
void StateHitRelease::changeToNextState() {
    Hero* c = m_owner;
    if (!c)
        return;
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    const bool stuck = mover && mover->isStuck();
    switch (c->m_stance) {
    case Hero::Stance_Stand:
        // The order is a priority. The pedestal wins over a jump, and a buffered jump wins over
        // idling; m_lateJumpTimer still permits that jump when the hero is no longer on the
        // ground. The helicopter is considered only in the air, and falling is what remains.
        if (c->m_pedestalActor.isValid())
            c->changeState(&c->m_stateOnPedestal);
        else if (c->m_jumpBufferTimer != 0.f && (stuck || c->m_lateJumpTimer != 0.f))
            c->changeState(&c->m_stateJump);
        else if (stuck)
            c->changeState(&c->m_stateIdle);
        else if (c->shouldTriggerHelicoFromHold() || c->shouldTriggerHelicopterAction())
            c->changeState(&c->m_stateHelicopter);
        else
            c->changeState(&c->m_stateFalling);
        return;
    case Hero::Stance_Hang:
        // checkStateChange also comes here because the hang broke, so it is tested again. The cast
        // gives both branches one pointer type, since the two states are of different classes.
        c->changeState(c->isCurrentHangValid() ? static_cast<PlayerControllerState*>(&c->m_stateHanging)
                                               : &c->m_stateFalling);
        return;
    case Hero::Stance_Climb:
        c->changeState(&c->m_stateClimbing);
        return;
    case Hero::Stance_Swim:
        c->changeState(&c->m_stateSwimIdle);
        return;
    case Hero::Stance_WallSlide: {
        PolyLine* wall = nullptr;
        const PolyLineEdge* edge = nullptr;
        // The stored wall may be gone or may have moved since the punch began, so it is looked up
        // and measured again instead of being taken for granted.
        AIUtils::getPolyLine(c->m_stickWallPolyline, c->m_stickWallEdgeIndex, wall, edge);
        if (wall && edge && m_actor && mover) {
            const Vec2d p = m_actor->get2DPos() - edge->getPos();
            const Vec2d& dir = edge->getDirection();
            const Vec2d n(-dir.y, dir.x);
            const f32 radius = mover->getRadius();
            const f32 across = n.dot(p), along = dir.dot(p);
            // The hero must still touch the wall on its left-normal side: the centre one radius
            // away, give or take a tenth, and between the edge's ends. With a radius of 0.5, 0.52
            // is accepted while 0.56 is not.
            if (across > 0.9f * radius && across < 1.1f * radius && along >= 0.f && along <= edge->getLength()) {
                // The wall is handed over before the change, so the slide state has it when it is
                // entered.
                c->m_stateWallSlide.setWallPolyline(c->m_stickWallPolyline, c->m_stickWallEdgeIndex);
                c->changeState(&c->m_stateWallSlide);
                return;
            }
        }
        c->changeState(&c->m_stateFalling);
        return;
    }
    default:
        return;
    }
}

// --- the frame --------------------------------------------------------------------------------------

void StateHitRelease::update(f32 dt) {
    Hero* c = m_owner;
    if (!c)
        return;
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    // 1, 2.
    StateHitBase::update(dt);
    // Cleared before the queue work below, so that it speaks of this frame only.
    m_enemyTouchedThisFrame = false;
    // 3.
    if (c->m_pedestalActor.isValid() && !c->m_pedestalSupported)
        c->stopOnPedestal();
    // 4.
    if (m_switchTimer != 0.f && c->m_stance != Hero::Stance_Swim)
        checkSwitchHit();
    // checkSwitchHit can send the hero to the jump state. Going on would run the punch's queue and
    // dash for a state that is no longer current.
    if (c->getCurrentState() != this)
        return;
    // 5, 6.
    if (m_fillEachFrame)
        fillHitQueue(1, getBaseHitDir());
    if (m_releaseEachFrame) {
        // The queue is rebuilt at each frame of an active hit, because hero and targets move.
        // Stale entries would otherwise be released at their old places; the memory of targets
        // already hit is kept apart and survives this.
        m_hitQueue.clear();
        fillHitQueue(0, getBaseHitDir());
        release();
    }
    // 7 to 9.
    if (m_permanentHit)
        updatePermanentHit();
    if (c->m_stance == Hero::Stance_Stand)
        updateCrouchStand();
    updateMemorizedHits(dt);
    // 10.
    if (const u32 pose = c->calculateCornerPose())
        if (mover && mover->getSpeed().x == 0.f && mover->getSpeed().y == 0.f)
            c->exitCornerPose(pose, dt);
    // 11.
    if (c->m_currentPunchType == Hero::Punch_Crush)
        updateCrushHit(dt);
    else if (c->m_currentPunchType == Hero::Punch_Reduced || c->m_currentPunchType == Hero::Punch_Tornado)
        updateDashHit(dt);
    // 12, 13.
    m_switchTimer = m_switchTimer - dt > 0.f ? m_switchTimer - dt : 0.f;
    // Dropped at the end, so everything above sees it set during the first update.
    m_firstFrame = false;
    if (mover && mover->isStuck())
        c->setActionPose(Hero::ActionPose_Timed);
}

void StateHitRelease::updateCrouchStand() {
    Hero* c = m_owner;
    const StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!mover || !mover->isStuck())
        return;
    const bool crouching = (c->m_moveFlags & Hero::MoveFlag_Crouching) != 0;
    if (c->m_moveDir == Hero::MoveDir_Down && !crouching) {
        c->setCrouch(1);
        // Remembered as a reason to leave: once the punch may be interrupted, checkStateChange
        // ends it even if the stick is back at rest.
        m_crouchChanged = true;
    } else if (c->m_moveDir != Hero::MoveDir_Down && crouching) {
        c->setCrouch(0);
        m_crouchChanged = true;
    }
}

// Redirects a punch that has just begun. It works while m_switchTimer is not zero; update clamps
// the timer to exactly zero, which makes the plain comparison valid.
void StateHitRelease::checkSwitchHit() {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl || m_switchTimer == 0.f || !m_actor)
        return;
    const u32 d = c->m_moveDir;
    if (d == Hero::MoveDir_None)
        return;
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    const bool stuck = mover && mover->isStuck();
    const bool flipped = m_actor->isFlipped() != 0;
    const u32 type = c->m_currentPunchType;
    if (!c->isSizeReduced()) {
        if ((type != Hero::Punch_UTurnKick && d == Hero::MoveDir_Left && !flipped) ||
            (d == Hero::MoveDir_Right && flipped)) {
            c->setUTurnKick();
            // Turns the hero round: flipped is facing left, so a flipped hero is set to look right
            // and an unflipped one left.
            c->setLookRight(flipped ? 1 : 0);
            c->resetDesiredLookDir();
            m_switchTimer = 0.f;
        } else if (d == Hero::MoveDir_Up && !stuck && type != Hero::Punch_Up && !c->m_airHitLock) {
            // The window closes only if the air punch was accepted. After a refusal the held stick
            // tries again in the next frame, as long as time is left.
            if (c->setAirPunch())
                m_switchTimer = 0.f;
        } else if (d == Hero::MoveDir_Down && !stuck && type != Hero::Punch_Crush && c->m_crushCooldownTimer == 0.f &&
                   !c->isOnGeyser()) {
            if (c->setAirPunch())
                m_switchTimer = 0.f;
        }
        return;
    }
    // From here on the hero is reduced. Down asks for a crush, which the pedestal, the cooldown
    // and a geyser each forbid; a forbidden one goes on to the dash tests below.
    if (d == Hero::MoveDir_Down && type != Hero::Punch_Crush && !c->m_pedestalActor.isValid() &&
        c->m_crushCooldownTimer == 0.f && !c->isOnGeyser()) {
        m_switchTimer = 0.f;
        if (!stuck) {
            c->setAirPunch();
        } else {
            c->m_hitBufferTimer = 0.f;
            // On the ground a jump comes first, marked to be followed by the punch. Its scales of
            // 1 and zero side push replace whatever an earlier jump left, and they have to be
            // written before the state change.
            c->m_punchAfterJump = 1;
            c->m_jumpMoveScale = c->m_jumpStillScale = 1.f;
            c->m_jumpSidePush = 0.f;
            c->changeState(&c->m_stateJump);
        }
        return;
    }
    // The dash already goes that way, so there is nothing to switch and the window stays open.
    if (d == m_dashDir)
        return;
    // The air lock bars another upward dash, except in water.
    if (d == Hero::MoveDir_Up && c->m_airHitLock && c->m_stance != Hero::Stance_Swim)
        return;
    c->changeState(this);
    // Zeroed after the change and not before: onEnter opens the window anew, and an entry run by
    // changeState would undo an earlier zero.
    m_switchTimer = 0.f;
}

// Starts from the actor's own angle, so the direction turns with the hero on slopes and walls,
// then adds the punch's part. Cosine and sine make the result a unit vector.
Vec2d StateHitRelease::getBaseHitDir() const {
    const Hero* c = m_owner;
    f32 a = m_actor ? m_actor->getAngle() : 0.f;
    const bool flipped = m_actor && m_actor->isFlipped();
    const f32 orientation = c ? c->m_punchOrientation * (MTH_PI / 180.f) : 0.f;
    switch (c ? c->m_currentPunchType : 0u) {
    case Hero::Punch_Crush:
        // A quarter turn clockwise: an upright hero at angle 0 punches along (0, -1).
        a -= MTH_PIBY2;
        break;
    case Hero::Punch_Up:
        a += MTH_PIBY2;
        break;
    case Hero::Punch_Front:
    case Hero::Punch_Quick:
        // Facing left mirrors the tilt instead of turning it by half a turn. An orientation of 30
        // degrees becomes 150, still aimed upward, whereas 30 plus 180 would aim downward.
        a += flipped ? MTH_PI - orientation : orientation;
        break;
    case Hero::Punch_Reduced:
        // Only the sign counts here: any positive orientation sends the reduced punch straight up,
        // and otherwise it follows the facing.
        if (c->m_punchOrientation > 0.f)
            a += MTH_PIBY2;
        else if (flipped)
            a += MTH_PI;
        break;
    default:
        if (flipped)
            a += MTH_PI;
        break;
    }
    // Set at entry for a hanging hero whose stick pointed left; the half turn applies on top of
    // any facing.
    if (m_reverseHitDir)
        a += MTH_PI;
    return Vec2d(std::cos(a), std::sin(a));
}

// --- the markers -----------------------------------------------------------------------------------

void StateHitRelease::onEvent(Event* event) {
    using namespace Bor_PlayerInputIds;
    // Static, so the names are built once, at the first event, and not for each marker.
    static const StringID perform(MarkerHitPerform), active(MarkerHitPerformActive), stop(MarkerHitStop),
        interruptible(MarkerHitInterruptible), preview(MarkerHitPreview), previewHold(MarkerHitPreviewHold),
        endPreview(MarkerHitEndPreview), permanent(MarkerHitPermanent), crushImpact(MarkerCrushImpact);
    Hero* c = m_owner;
    if (!c || !event)
        return;
    // A marker that carries a polyline brings its own hit shape. In the branches that read it, the
    // shape is computed before the queue is filled, as the fill depends on it.
    if (AnimPolylineEvent* poly = DynamicCast<AnimPolylineEvent>(event)) {
        const StringID& name = poly->m_name;
        if (name == preview) {
            // Fills the queue once for the animation's sake (first argument 1) and releases
            // nothing.
            m_hitQueue.clear();
            m_permanentHit = m_releaseEachFrame = false;
            calculateHitShapeFromEvent(poly);
            fillHitQueue(1, getBaseHitDir());
        } else if (name == previewHold) {
            m_hitQueue.clear();
            // Unlike the plain preview, this one is refilled by update in each frame until another
            // marker clears the flag.
            m_fillEachFrame = m_holdRelease = true;
            m_permanentHit = m_releaseEachFrame = false;
            calculateHitShapeFromEvent(poly);
            fillHitQueue(1, getBaseHitDir());
        } else if (name == endPreview) {
            m_fillEachFrame = m_permanentHit = m_releaseEachFrame = false;
        } else if (name == perform) {
            m_hitQueue.clear();
            m_fillEachFrame = m_permanentHit = false;
            // Forgets earlier targets before the release, so each perform marker may hit the same
            // enemy again.
            m_memorizedHits.clear();
            calculateHitShapeFromEvent(poly);
            fillHitQueue(0, getBaseHitDir());
            // Raised only around processPerformHit, so that code called from it finds a release in
            // progress. Lowering it afterwards keeps update from releasing again: perform hits
            // once.
            m_releaseEachFrame = true;
            processPerformHit();
            m_releaseEachFrame = false;
        } else if (name == active) {
            m_hitQueue.clear();
            // Here the flag stays up, and update goes on releasing until a marker such as stop
            // lowers it. The memory is not cleared, so targets remembered from before stay
            // remembered.
            m_releaseEachFrame = true;
            m_fillEachFrame = m_permanentHit = false;
            calculateHitShapeFromEvent(poly);
            fillHitQueue(0, getBaseHitDir());
            processPerformHit();
        } else if (name == stop) {
            m_fillEachFrame = m_permanentHit = m_releaseEachFrame = false;
            m_memorizedHits.clear();
        } else if (name == permanent) {
            m_fillEachFrame = false;
            // Hands the work to update, which from the next frame both releases and runs
            // updatePermanentHit; nothing is released at the marker itself.
            m_permanentHit = m_releaseEachFrame = true;
        } else if (name == crushImpact) {
            m_fillEachFrame = m_permanentHit = false;
            m_releaseEachFrame = true;
            // The crush has its own impact routine, and no shape is taken from the marker's
            // polyline here.
            processPerformCrush();
            m_releaseEachFrame = false;
        }
        return;
    }
    if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        // These markers share names with the polyline ones but carry no shape, so m_hitShape is
        // not recomputed from them.
        const StringID& name = marker->m_name;
        if (name == perform) {
            m_hitQueue.clear();
            m_fillEachFrame = m_permanentHit = false;
            m_releaseEachFrame = true;
            processPerformHit();
            m_releaseEachFrame = false;
            // Cleared after the release here, whereas the polyline form clears it before.
            m_memorizedHits.clear();
        } else if (name == active) {
            m_hitQueue.clear();
            m_releaseEachFrame = true;
            m_fillEachFrame = m_permanentHit = false;
            processPerformHit();
        } else if (name == stop) {
            m_fillEachFrame = m_permanentHit = m_releaseEachFrame = false;
            m_memorizedHits.clear();
        } else if (name == interruptible) {
            // From now on a move, a buffered action or a crouch change can end the punch before
            // its animation does.
            m_canExit = true;
        }
        return;
    }
    if (Bor_EventQueryHitType* query = DynamicCast<Bor_EventQueryHitType>(event)) {
        processQueryHitType(query);
        return;
    }
    // Touching a surface matters to the crush alone. Sticking to a polyline and being blocked by
    // one both count as reaching the ground, and both pass the edge that was met.
    if (c->m_currentPunchType != Hero::Punch_Crush)
        return;
    if (EventStickOnPolylineUpdate* stick = DynamicCast<EventStickOnPolylineUpdate>(event))
        processCrushHitGround(stick->getPolyline(), stick->getEdgeIndex());
    else if (EventBlockedByPolyline* blocked = DynamicCast<EventBlockedByPolyline>(event))
        processCrushHitGround(blocked->getPolyline(), blocked->getEdgeIndex());
}

void StateHitRelease::processPerformHit() {
    Hero* c = m_owner;
    // The hits go out first, so the launch event reaches the hero's actor after the queued targets
    // have been dealt with.
    release();
    if (!c || !m_actor)
        return;
    // Lives on the stack, so it is valid only during the onEvent call below.
    Bor_EventSuperPunchLaunch launch;
    launch.setSender(m_actor->getRef());
    launch.m_direction = getBaseHitDir();
    launch.m_value = 0;
    m_actor->onEvent(&launch);
}

void StateHitRelease::shakeCamera(u32 level) {
    // Guards the table index: the last usable level is PunchShakeCount - 1, and higher ones give
    // no shake.
    if (level >= Bor_PlayerInputIds::PunchShakeCount)
        return;
    ZOK_ASSERT_MSG(CameraControllerManager::instance(), "start-up makes the camera director");
    if (CameraControllerManager* director = CameraControllerManager::instance())
        director->addShake(StringID(Bor_PlayerInputIds::PunchShakes[level]));
}

void StateHitRelease::updateAnimInputs() {
    Hero* c = m_owner;
    if (!c || !c->hasAnimInputs())
        return;
    auto write = [c](u32 slot, f32 value) { c->writeAnimInput(slot, value); };
    using namespace Bor_PlayerInputIds;
    write(HitReleaseSlot_CrushTime, m_crushTime);
    // The inputs are written as floats, so the flag becomes 1 or 0.
    write(HitReleaseSlot_CrushFinished, m_crushFinished ? 1.f : 0.f);
    write(HitReleaseSlot_HitResult, f32(c->m_punchHitResult));
    write(HitReleaseSlot_HitRatio, c->m_punchHitRatio);
}

} // namespace ZOK
