#include "game/player/states/Bor_PCStateHitRelease.h"

#include <cmath>

#include "core/Assert.h"
#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/managers/RewardManager.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/PadRumbleManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

typedef Bor_PlayerControllerComponent Hero;

// The sweeps' collision filters: solid collision, then the phantoms.
constexpr ECollisionFilter SolidFilter = 2;
constexpr ECollisionFilter PhantomFilter = 30;
// The movement modes the release owns.
constexpr u32 TornadoFrictionMode = 4;
constexpr u32 ReducedTornadoFrictionMode = 5;
constexpr u32 CrushFrictionMode = 6;
constexpr u32 ReducedUpGravityMode = 8;
constexpr u32 AirHitGravityMode = 1;
// Reward actions.
constexpr u32 RewardCrushA = 10;
constexpr u32 RewardCrushB = 11;
constexpr u32 RewardJuggle = 19;

u32 mainPlayerIndex() {
    const GameManager* game = GameManager::instance();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    const u32 index = game ? game->getMainIndexPlayer() : 0xFFFFFFFFu;
    return index == 0xFFFFFFFFu ? 0u : index;
}

bool isMainPlayer(const Hero* c) { return c->getPlayerIndex() == mainPlayerIndex(); }

f32 clampf(f32 v, f32 lo, f32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

Vec2d unitOf(const Vec2d& v) {
    const f32 n2 = v.sqrnorm();
    if (n2 <= 1e-10f)
        return Vec2d(0.f, 0.f);
    const f32 n = std::sqrt(n2);
    return Vec2d(v.x / n, v.y / n);
}

// The Bor material of an edge, null without one (or of the engine's kind only).
const Bor_GameMaterial_Template* borMaterial(const StringID& id) {
    return DynamicCast<Bor_GameMaterial_Template>(const_cast<GameMaterial_Template*>(World::getGameMaterial(id)));
}

bool sameHit(const ObjectRef& targetA, u32 edgeA, const ObjectRef& collA, const ObjectRef& targetB, u32 edgeB,
             const ObjectRef& collB) {
    return targetA == targetB && edgeA == edgeB && collA == collB;
}

// The actor a contact belongs to: the owner of a touched polyline, or the
// touched actor.
Actor* contactActor(const SCollidableContact& contact) {
    BaseObject* touched = contact.m_owner.getObject();
    if (PolyLine* polyline = DynamicCast<PolyLine>(touched))
        return polyline->getOwnerActor();
    return DynamicCast<Actor>(touched);
}

} // namespace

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
    m_switchTimer = (holding || type == Hero::Punch_Crush) ? 0.f : tpl->m_hitSwitchWindow;
    // 4.
    c->resetUTurn();
    // 5, 6.
    if (type == Hero::Punch_Crush)
        setupCrushHit();
    if (type == Hero::Punch_Reduced) {
        if (c->m_pedestalActor.isValid())
            c->stopOnPedestal();
        setupReducedSizeHit();
    }
    if (type == Hero::Punch_Tornado)
        setupTornadoAttack();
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
    c->m_punchHitRatio = 1.f;
    if (AnimatedComponent* anim = c->getAnimComponent())
        anim->resetCurTime();
    // 10.
    m_hitQueue.clear();
    m_memorizedHits.clear();
    m_hitShapePoints.clear();
    // 11.
    if (c->getPreviousState() != &c->m_stateHitPrepare && c->getCurrentState() != &c->m_stateHitPrepare) {
        const bool upReduced = type == Hero::Punch_Reduced && m_dashDir == Hero::MoveDir_Up;
        if ((!stuck || c->m_stance == Hero::Stance_WallSlide) && type != Hero::Punch_Crush && !upReduced &&
            (c->m_stance == Hero::Stance_Stand || c->m_stance == Hero::Stance_WallSlide))
            c->preparePhysicAirHit();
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
    if (m_crushSpeedLimitSet && mover)
        mover->setUnstickForceMultiplier(1.f);
    m_crushSpeedLimitSet = false;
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
    const Hero* c = m_owner;
    if (!c)
        return false;
    const u32 d = c->m_moveDir;
    const bool crouching = (c->m_moveFlags & Hero::MoveFlag_Crouching) != 0;
    bool wants = false;
    if (d != Hero::MoveDir_None) {
        wants = true;
        if (c->m_stance == Hero::Stance_Stand &&
            ((d == Hero::MoveDir_Down && crouching) ||
             (d == Hero::MoveDir_Up && c->m_currentPunchType == Hero::Punch_Front && c->m_punchOrientation > 0.f)))
            wants = false;
    }
    if (!wants && crouching && m_actor) {
        const u32 look = c->getLookDirection();
        if ((look == Hero::MoveDir_Right && m_actor->isFlipped()) ||
            (look == Hero::MoveDir_Left && !m_actor->isFlipped()))
            wants = true;
    }
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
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
        changeToNextState();
        return true;
    }
    // 6.
    if (type == Hero::Punch_Crush && (c->isOnGeyser() || (m_impactDone && !stuck))) {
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
            const Vec2d up(-c->m_currentGravityDir.x, -c->m_currentGravityDir.y);
            if (c->checkClimbCollision(c->m_climbPolyline, c->m_climbEdgeIndex, point, std::atan2(up.y, up.x))) {
                changeToNextState();
                return true;
            }
        }
        return false;
    }
    // 10 to 12.
    if (type == Hero::Punch_Tornado && c->m_stance == Hero::Stance_Swim) {
        if (checkShouldExitDashHit(tpl->m_swimDashExitSpeed)) {
            changeToNextState();
            return true;
        }
        if (c->isPowerUpEnabled(Hero::dolphinJumpPowerUp()) && c->trySwimSprintJump()) {
            c->setupSwimDolphinJump();
            return true;
        }
    } else if (type == Hero::Punch_Tornado) {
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

void StateHitRelease::changeToNextState() {
    Hero* c = m_owner;
    if (!c)
        return;
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    const bool stuck = mover && mover->isStuck();
    switch (c->m_stance) {
    case Hero::Stance_Stand:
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
        AIUtils::getPolyLine(c->m_stickWallPolyline, c->m_stickWallEdgeIndex, wall, edge);
        if (wall && edge && m_actor && mover) {
            const Vec2d p = m_actor->get2DPos() - edge->getPos();
            const Vec2d& dir = edge->getDirection();
            const Vec2d n(-dir.y, dir.x);
            const f32 radius = mover->getRadius();
            const f32 across = n.dot(p), along = dir.dot(p);
            if (across > 0.9f * radius && across < 1.1f * radius && along >= 0.f && along <= edge->getLength()) {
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
    m_enemyTouchedThisFrame = false;
    // 3.
    if (c->m_pedestalActor.isValid() && !c->m_pedestalSupported)
        c->stopOnPedestal();
    // 4.
    if (m_switchTimer != 0.f && c->m_stance != Hero::Stance_Swim)
        checkSwitchHit();
    if (c->getCurrentState() != this)
        return;
    // 5, 6.
    if (m_fillEachFrame)
        fillHitQueue(1, getBaseHitDir());
    if (m_releaseEachFrame) {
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
        m_crouchChanged = true;
    } else if (c->m_moveDir != Hero::MoveDir_Down && crouching) {
        c->setCrouch(0);
        m_crouchChanged = true;
    }
}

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
            c->setLookRight(flipped ? 1 : 0);
            c->resetDesiredLookDir();
            m_switchTimer = 0.f;
        } else if (d == Hero::MoveDir_Up && !stuck && type != Hero::Punch_Up && !c->m_airHitLock) {
            if (c->setAirPunch())
                m_switchTimer = 0.f;
        } else if (d == Hero::MoveDir_Down && !stuck && type != Hero::Punch_Crush && c->m_crushCooldownTimer == 0.f &&
                   !c->isOnGeyser()) {
            if (c->setAirPunch())
                m_switchTimer = 0.f;
        }
        return;
    }
    if (d == Hero::MoveDir_Down && type != Hero::Punch_Crush && !c->m_pedestalActor.isValid() &&
        c->m_crushCooldownTimer == 0.f && !c->isOnGeyser()) {
        m_switchTimer = 0.f;
        if (!stuck) {
            c->setAirPunch();
        } else {
            c->m_hitBufferTimer = 0.f;
            c->m_punchAfterJump = 1;
            c->m_jumpMoveScale = c->m_jumpStillScale = 1.f;
            c->m_jumpSidePush = 0.f;
            c->changeState(&c->m_stateJump);
        }
        return;
    }
    if (d == m_dashDir)
        return;
    if (d == Hero::MoveDir_Up && c->m_airHitLock && c->m_stance != Hero::Stance_Swim)
        return;
    c->changeState(this);
    m_switchTimer = 0.f;
}

Vec2d StateHitRelease::getBaseHitDir() const {
    const Hero* c = m_owner;
    f32 a = m_actor ? m_actor->getAngle() : 0.f;
    const bool flipped = m_actor && m_actor->isFlipped();
    const f32 orientation = c ? c->m_punchOrientation * (MTH_PI / 180.f) : 0.f;
    switch (c ? c->m_currentPunchType : 0u) {
    case Hero::Punch_Crush:
        a -= MTH_PIBY2;
        break;
    case Hero::Punch_Up:
        a += MTH_PIBY2;
        break;
    case Hero::Punch_Front:
    case Hero::Punch_Quick:
        a += flipped ? MTH_PI - orientation : orientation;
        break;
    case Hero::Punch_Reduced:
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
    if (m_reverseHitDir)
        a += MTH_PI;
    return Vec2d(std::cos(a), std::sin(a));
}

// --- the markers -----------------------------------------------------------------------------------

void StateHitRelease::onEvent(Event* event) {
    using namespace Bor_PlayerInputIds;
    static const StringID perform(MarkerHitPerform), active(MarkerHitPerformActive), stop(MarkerHitStop),
        interruptible(MarkerHitInterruptible), preview(MarkerHitPreview), previewHold(MarkerHitPreviewHold),
        endPreview(MarkerHitEndPreview), permanent(MarkerHitPermanent), crushImpact(MarkerCrushImpact);
    Hero* c = m_owner;
    if (!c || !event)
        return;
    if (AnimPolylineEvent* poly = DynamicCast<AnimPolylineEvent>(event)) {
        const StringID& name = poly->m_name;
        if (name == preview) {
            m_hitQueue.clear();
            m_permanentHit = m_releaseEachFrame = false;
            calculateHitShapeFromEvent(poly);
            fillHitQueue(1, getBaseHitDir());
        } else if (name == previewHold) {
            m_hitQueue.clear();
            m_fillEachFrame = m_holdRelease = true;
            m_permanentHit = m_releaseEachFrame = false;
            calculateHitShapeFromEvent(poly);
            fillHitQueue(1, getBaseHitDir());
        } else if (name == endPreview) {
            m_fillEachFrame = m_permanentHit = m_releaseEachFrame = false;
        } else if (name == perform) {
            m_hitQueue.clear();
            m_fillEachFrame = m_permanentHit = false;
            m_memorizedHits.clear();
            calculateHitShapeFromEvent(poly);
            fillHitQueue(0, getBaseHitDir());
            m_releaseEachFrame = true;
            processPerformHit();
            m_releaseEachFrame = false;
        } else if (name == active) {
            m_hitQueue.clear();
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
            m_permanentHit = m_releaseEachFrame = true;
        } else if (name == crushImpact) {
            m_fillEachFrame = m_permanentHit = false;
            m_releaseEachFrame = true;
            processPerformCrush();
            m_releaseEachFrame = false;
        }
        return;
    }
    if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        const StringID& name = marker->m_name;
        if (name == perform) {
            m_hitQueue.clear();
            m_fillEachFrame = m_permanentHit = false;
            m_releaseEachFrame = true;
            processPerformHit();
            m_releaseEachFrame = false;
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
            m_canExit = true;
        }
        return;
    }
    if (Bor_EventQueryHitType* query = DynamicCast<Bor_EventQueryHitType>(event)) {
        processQueryHitType(query);
        return;
    }
    if (c->m_currentPunchType != Hero::Punch_Crush)
        return;
    if (EventStickOnPolylineUpdate* stick = DynamicCast<EventStickOnPolylineUpdate>(event))
        processCrushHitGround(stick->getPolyline(), stick->getEdgeIndex());
    else if (EventBlockedByPolyline* blocked = DynamicCast<EventBlockedByPolyline>(event))
        processCrushHitGround(blocked->getPolyline(), blocked->getEdgeIndex());
}

void StateHitRelease::processPerformHit() {
    Hero* c = m_owner;
    release();
    if (!c || !m_actor)
        return;
    Bor_EventSuperPunchLaunch launch;
    launch.setSender(m_actor->getRef());
    launch.m_direction = getBaseHitDir();
    launch.m_value = 0;
    m_actor->onEvent(&launch);
}

void StateHitRelease::shakeCamera(u32 level) {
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
    write(HitReleaseSlot_CrushFinished, m_crushFinished ? 1.f : 0.f);
    write(HitReleaseSlot_HitResult, f32(c->m_punchHitResult));
    write(HitReleaseSlot_HitRatio, c->m_punchHitRatio);
}

// --- the hit shape and the queue --------------------------------------------------------------------

void StateHitRelease::calculateHitShapeFromEvent(const AnimPolylineEvent* event) {
    if (event && event->m_points && event->m_pointCount >= 2)
        calculateHitShapeFromPolyLine(event->m_points, event->m_pointCount);
}

void StateHitRelease::calculateHitShapeFromPolyLine(const Vec2d* points, u32 count) {
    if (!m_actor || !points)
        return;
    const Vec2d p = m_actor->get2DPos();
    const f32 angle = m_actor->getAngle();
    const Vec2d r(std::cos(angle), std::sin(angle));
    const Vec2d u(-r.y, r.x);
    const bool flipped = m_actor->isFlipped() != 0;
    m_hitShapePoints.clear();
    for (u32 i = 0; i < count; ++i) {
        const Vec2d& q = points[flipped ? count - 1 - i : i];
        const Vec2d d = q - p;
        m_hitShapePoints.push_back(Vec2d(d.dot(r), d.dot(u)));
    }
    m_hitShape.setPoints(m_hitShapePoints.data(), m_hitShapePoints.size());
    m_hitShape.buildEdges();
}

void StateHitRelease::fillHitQueue(int updateAnim, const Vec2d& dir) {
    if (m_hitShapePoints.empty())
        return;
    m_hitShape.setFlipped(0);
    calculateHitQueue(dir);
    if (updateAnim)
        updateAnimValuesFromQueue();
}

void StateHitRelease::calculateHitQueue(const Vec2d& dir) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "the singletons record makes the physics world");
    if (!c || !tpl || !world || !m_actor)
        return;
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    // 1. The sweep.
    const Vec2d pos = m_actor->get2DPos();
    const f32 angle = m_actor->getAngle();
    const f32 depth = m_actor->getDepth();
    PhysContactsContainer contacts;
    world->checkEncroachment(pos, pos, angle, &m_hitShape, SolidFilter, depth, contacts);
    u32 solidCount = contacts.size();
    world->collidePhantoms(pos, pos, angle, &m_hitShape, depth, PhantomFilter, contacts);
    // 2.
    PhysContactsContainer kept;
    hitQueueApplyFilter(contacts, dir, kept, solidCount);
    // 3.
    const f32 repeatTime = m_permanentHit ? tpl->m_permanentHitRepeatTime : -1.f;
    // 4. The groups, in the actor's frame. Their distance is that of their
    // nearest contact point from the hero along the punch: the grouping's
    // own key is the swept shape's place, which a sweep that does not move
    // gives every contact alike.
    AIUtils::SortedContactInfoList groups;
    f32 outMin = 0.f, outMax = 0.f;
    const Vec2d localDir = dir.Rotate(-angle);
    AIUtils::sortContactsOnShape(m_actor, localDir, m_hitShape, kept, groups, outMin, outMax);
    FixedArray<f32, 20> distances;
    FixedArray<u32, 20> order;
    for (u32 g = 0; g < groups.size(); ++g) {
        f32 nearest = 0.f;
        for (u32 k = 0; k < groups[g].m_contacts.size(); ++k) {
            const f32 d = localDir.dot((groups[g].m_contacts[k].m_contact.m_contactPoint - pos).Rotate(-angle));
            nearest = (k == 0 || d < nearest) ? d : nearest;
        }
        distances.push_back(nearest);
        u32 at = 0;
        while (at < order.size() && distances[order[at]] <= nearest)
            ++at;
        order.insertAt(at, g);
    }
    const f32 reach = outMax;
    const f32 r = mover ? mover->getRadius() : 0.f;
    const f32 R = reach > r ? reach : r;
    // 5.
    const bool accumulating = m_fillEachFrame && !m_permanentHit;
    f32 lastDistance = m_hitQueue.empty() ? 0.f : m_hitQueue[m_hitQueue.size() - 1].m_distance;
    // The stop index counts from 1, 0 before the first entry.
    u32 lastStop = m_hitQueue.size();
    const Vec2d look = AIUtils::getLookDir(m_actor);
    // 6.
    for (u32 g : order) {
        const AIUtils::SortedContactInfo& group = groups[g];
        if (group.m_contacts.empty())
            continue;
        const f32 distance = distances[g];
        // a.
        if (accumulating && lastDistance != 0.f && distance > lastDistance &&
            distance - lastDistance > tpl->m_hitQueueStopMargin) {
            while (m_hitQueue.size() > lastStop)
                m_hitQueue.removeAt(m_hitQueue.size() - 1);
            return;
        }
        // b.
        HitQueueInfo entry;
        for (const AIUtils::SortedContactEntry& e : group.m_contacts)
            if (entry.m_contacts.size() < PhysMaxContacts)
                entry.m_contacts.push_back(e.m_contact);
        const SCollidableContact& first = group.m_contacts[0].m_contact;
        bool blocks = false;
        // c.
        Actor* target = AIUtils::getActor(group.m_owner);
        if (accumulating && target) {
            const bool quickBackwards = c->m_currentPunchType == Hero::Punch_Quick && mover &&
                                        mover->getSpeed().dot(look) < -tpl->m_hitQueueStopMargin;
            if (quickBackwards && !group.m_polyline.isValid() && look.dot(target->get2DPos() - pos) < 0.f)
                continue;
            EventQueryBlocksHits query;
            query.setSender(m_actor->getRef());
            query.setValue(c->m_currentPunchLevel);
            query.setContacts(entry.m_contacts.data(), entry.m_contacts.size());
            target->onEvent(&query);
            blocks = query.getBlocks() != 0;
        }
        // d.
        entry.m_target = target ? target->getRef() : ObjectRef();
        entry.m_collidable = group.m_collidable;
        entry.m_edgeOwner = group.m_polyline;
        entry.m_edgeIndex = group.m_polyline.isValid() ? first.m_edgeIndex : PhysNoEdge;
        entry.m_position = first.m_contactPoint;
        entry.m_distance = distance;
        entry.m_direction = dir;
        entry.m_repeatTime = repeatTime;
        entry.m_reachRatio = R == r ? 0.f : (clampf(distance, r, R) - r) / (R - r);
        // e.
        if (PolyLine* polyline = AIUtils::getPolyLine(group.m_polyline)) {
            if (entry.m_edgeIndex < AIUtils::getEdgeCount(polyline)) {
                const PolyLineEdge& edge = polyline->getEdgeAt(entry.m_edgeIndex);
                entry.m_gameMaterial = edge.getGameMaterial();
                if (accumulating) {
                    const GameMaterial_Template* material = World::getGameMaterial(edge.getGameMaterial());
                    const Bor_GameMaterial_Template* bor = borMaterial(edge.getGameMaterial());
                    if (bor && bor->getBounceType() != 0)
                        entry.m_materialBlocks = true;
                    const Vec2d& ed = edge.getDirection();
                    if ((!material || material->isSolid()) && !target && dir.dot(Vec2d(-ed.y, ed.x)) <= 0.f)
                        blocks = true;
                }
            }
        }
        // f.
        if (entry.m_materialBlocks || blocks) {
            entry.m_stops = true;
            lastDistance = distance;
        }
        // g.
        for (u32 i = 0; i < m_hitQueue.size();) {
            const HitQueueInfo& q = m_hitQueue[i];
            if (sameHit(q.m_target, q.m_edgeIndex, q.m_collidable, entry.m_target, entry.m_edgeIndex,
                        entry.m_collidable)) {
                m_hitQueue.removeAt(i);
                if (lastStop > i)
                    --lastStop;
            } else {
                ++i;
            }
        }
        // h.
        if (m_hitQueue.size() >= MaxQueue)
            continue;
        // i.
        u32 at = 0;
        while (at < m_hitQueue.size() && m_hitQueue[at].m_distance <= entry.m_distance)
            ++at;
        m_hitQueue.insertAt(at, entry);
        if (entry.m_stops)
            lastStop = at + 1;
    }
}

void StateHitRelease::hitQueueApplyFilter(const PhysContactsContainer& contacts, const Vec2d& dir,
                                          PhysContactsContainer& out, u32& solidCount) {
    Hero* c = m_owner;
    GameManager* game = GameManager::instance();
    if (!c || !m_actor)
        return;
    bool enemy = m_enemyTouched;
    bool friendlyHit = false;
    bool enemyThisFill = false;
    const bool crushPermanent = m_permanentHit && c->m_currentPunchType == Hero::Punch_Crush;
    const u32 inputSolid = solidCount;
    const Actor* pedestal = c->m_pedestalActor.getActor();
    const Actor* hangPartner = c->m_hangCharacter.getActor();
    // The owner tests of a phantom contact: false drops it.
    auto ownerPasses = [&](Actor* owner) {
        if (!owner)
            return true;
        if (Player* player = game ? game->getPlayerFromActor(owner->getRef()) : nullptr) {
            if (player->isDead())
                return true;
            if (crushPermanent)
                return false;
            friendlyHit = true;
            return true;
        }
        if (AIUtils::isEnemy(c->getFaction(), AIUtils::getFaction(owner), nullptr)) {
            enemy = true;
            enemyThisFill = true;
        }
        return true;
    };
    for (u32 i = 0; i < contacts.size() && out.size() < PhysMaxContacts; ++i) {
        const SCollidableContact& contact = contacts[i];
        const bool solid = i < inputSolid;
        Actor* owner = contactActor(contact);
        bool keep = true;
        // 1.
        if (owner && (owner == m_actor || owner == pedestal))
            keep = false;
        // 2.
        PolyLine* polyline = DynamicCast<PolyLine>(contact.m_owner.getObject());
        if (keep && polyline && contact.m_edgeIndex != PhysNoEdge &&
            contact.m_edgeIndex < AIUtils::getEdgeCount(polyline)) {
            const PolyLineEdge& edge = polyline->getEdgeAt(contact.m_edgeIndex);
            const GameMaterial_Template* material = World::getGameMaterial(edge.getGameMaterial());
            if ((material && material->isNoStim()) || std::fabs(edge.getDirection().dot(dir)) >= 0.99f)
                keep = false;
        }
        // 3, 4.
        if (keep && !solid) {
            if (polyline && contact.m_edgeIndex != PhysNoEdge) {
                if (polyline->getRef() == c->m_climbPolyline)
                    keep = false;
                else
                    keep = ownerPasses(polyline->getOwnerActor());
            } else {
                if (owner && owner == hangPartner)
                    keep = false;
                else
                    keep = ownerPasses(owner);
            }
        }
        // 5.
        if (!keep) {
            if (solid && solidCount > 0)
                --solidCount;
            continue;
        }
        out.push_back(contact);
    }
    const bool noFriendlyFire = c->isInNoFriendlyFireRegion() || (enemyThisFill && friendlyHit);
    if (noFriendlyFire && game) {
        for (u32 i = 0; i < out.size();) {
            Actor* owner = contactActor(out[i]);
            Player* player = owner ? game->getPlayerFromActor(owner->getRef()) : nullptr;
            if (player && !player->isDead()) {
                out[i] = out[out.size() - 1];
                out.removeAt(out.size() - 1);
            } else {
                ++i;
            }
        }
    }
    m_enemyTouched = enemy;
    m_enemyTouchedThisFrame = enemy;
}

void StateHitRelease::updateAnimValuesFromQueue() {
    Hero* c = m_owner;
    if (!c)
        return;
    if (m_hitQueue.empty()) {
        c->m_punchHitRatio = 1.f;
        c->m_punchHitResult = 0;
        return;
    }
    const HitQueueInfo& last = m_hitQueue[m_hitQueue.size() - 1];
    c->m_punchHitRatio = last.m_stops ? last.m_reachRatio : 1.f;
    c->m_punchHitResult = last.m_materialBlocks ? 2u : 1u;
}

// --- the release -----------------------------------------------------------------------------------

PunchStim* StateHitRelease::setupPunchStim() {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    StimsManager* stims = StimsManager::instance();
    ZOK_ASSERT_MSG(stims, "the singletons record makes the stims manager");
    if (!c || !tpl || !stims || !m_actor)
        return nullptr;
    PunchStim* stim = stims->requestStim<PunchStim>(nullptr);
    if (!stim)
        return nullptr;
    const Vec2d pos = m_actor->get2DPos();
    stim->setDepth(m_actor->getDepth());
    stim->setSender(m_actor->getRef());
    stim->setLevel(c->m_currentPunchLevel);
    stim->setAngle(m_actor->getAngle());
    stim->m_hitParam = tpl->m_punchStimValue;
    setReceiveHitTypeOnStim(stim);
    stim->setPrevPos(pos);
    stim->setPos(pos);
    stim->setFaction(c->getFaction());
    stim->setFxPos(c->getHitFxPos(m_actor->getPos()));
    stim->m_hitValue = i32(c->m_punchId);
    return stim;
}

void StateHitRelease::setReceiveHitTypeOnStim(PunchStim* stim) const {
    const Hero* c = m_owner;
    if (!stim || !c)
        return;
    const u32 type = c->m_currentPunchType;
    if (type == Hero::Punch_Roll || type == Hero::Punch_Crouch)
        stim->m_receiveHitType = 2;
    else if (type == Hero::Punch_Up || c->m_punchOrientation == 90.f)
        stim->m_receiveHitType = 1;
    else if (type == Hero::Punch_Crush)
        stim->m_receiveHitType = 6;
    else if (type == Hero::Punch_Front)
        stim->m_receiveHitType = 9;
    else
        stim->m_receiveHitType = 0;
}

void StateHitRelease::release() {
    PunchStim* stim = setupPunchStim();
    if (!stim)
        return;
    releaseHitsFromQueue(stim);
    if (StimsManager* stims = StimsManager::instance())
        stims->recycleStim(stim);
}

void StateHitRelease::releaseHitsFromQueue(PunchStim* stim) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl || !stim)
        return;
    // 1, 2.
    if (m_hitQueue.empty()) {
        m_holdRelease = false;
        m_released = true;
        return;
    }
    if (m_holdRelease) {
        m_hitQueue.clear();
        m_holdRelease = false;
        return;
    }
    // 3.
    m_released = true;
    const StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    const bool stuck = mover && mover->isStuck();
    const u32 type = c->m_currentPunchType;
    RewardManager* rewards = RewardManager::instance();
    for (const HitQueueInfo& entry : m_hitQueue) {
        bool memorized = false;
        for (const MemorizedHit& hit : m_memorizedHits)
            if (sameHit(hit.m_target, hit.m_edgeIndex, hit.m_collidable, entry.m_target, entry.m_edgeIndex,
                        entry.m_collidable)) {
                memorized = true;
                break;
            }
        if (memorized)
            continue;
        // 4.
        if (Actor* target = AIUtils::getActor(entry.m_target)) {
            stim->clearContacts();
            bool phantom = false;
            for (const SCollidableContact& contact : entry.m_contacts) {
                stim->addContact(contact);
                if (DynamicCast<PhysPhantom>(contact.m_collidable.getObject()))
                    phantom = true;
            }
            stim->setDirection(entry.m_direction);
            if (phantom && isMainPlayer(c) && rewards) {
                int damage = 0;
                const i32 hurt = AIUtils::isEnemy(c->getFaction(), AIUtils::getFaction(target), &damage);
                const u32 player = mainPlayerIndex();
                if (type == Hero::Punch_Crush && damage) {
                    rewards->Action_New(RewardCrushA, player, 1.f);
                    rewards->Action_New(RewardCrushB, player, 1.f);
                } else if (type == Hero::Punch_Crouch && hurt) {
                    bool listed = false;
                    for (const ActorRef& victim : c->m_rewardVictims)
                        listed = listed || victim.getObjectRef() == target->getRef();
                    EventQueryIsDead dead;
                    target->onEvent(&dead);
                    if (!listed && !dead.getIsDead())
                        c->m_rewardVictims.push_back(ActorRef(target));
                } else if (!stuck && (type == Hero::Punch_Up || type == Hero::Punch_Quick)) {
                    bool listed = false;
                    for (const ActorRef& victim : c->m_rewardVictims)
                        listed = listed || victim.getObjectRef() == target->getRef();
                    if (listed) {
                        Bor_EventQueryIsReceivingHit receiving;
                        target->onEvent(&receiving);
                        if (receiving.m_receivingHit)
                            rewards->Action_New(RewardJuggle, player, 1.f);
                    }
                }
            }
            target->onEvent(stim);
            ++m_releasedCount;
        } else {
            // 5. Scenery.
            if (FXControllerComponent* fx = c->getFxController())
                fx->playMaterialFX(StringID(Bor_PlayerInputIds::FxHitWall),
                                   World::getGameMaterial(entry.m_gameMaterial));
            if (!m_impactDone && type == Hero::Punch_Front && c->m_currentPunchLevel >= tpl->m_wallShakeMinLevel) {
                shakeCamera(c->m_currentPunchLevel);
                m_impactDone = true;
            }
        }
        // 6.
        if (m_memorizedHits.size() < MaxMemorized) {
            MemorizedHit hit;
            hit.m_target = entry.m_target;
            hit.m_edgeOwner = entry.m_edgeOwner;
            hit.m_collidable = entry.m_collidable;
            hit.m_edgeIndex = entry.m_edgeIndex;
            hit.m_repeatTimer = entry.m_repeatTime;
            m_memorizedHits.push_back(hit);
        }
    }
    // 7.
    m_hitQueue.clear();
    m_holdRelease = false;
}

void StateHitRelease::updateMemorizedHits(f32 dt) {
    for (u32 i = 0; i < m_memorizedHits.size();) {
        MemorizedHit& hit = m_memorizedHits[i];
        if (hit.m_repeatTimer > 0.f) {
            hit.m_repeatTimer -= dt;
            if (hit.m_repeatTimer < 0.f) {
                m_memorizedHits[i] = m_memorizedHits[m_memorizedHits.size() - 1];
                m_memorizedHits.removeAt(m_memorizedHits.size() - 1);
                continue;
            }
        }
        ++i;
    }
}

void StateHitRelease::processQueryHitType(Bor_EventQueryHitType* query) const {
    if (query && m_owner)
        query->m_hitType = i32(m_owner->m_currentPunchType);
}

void StateHitRelease::resetPunchMembers() {
    m_canExit = m_released = m_fillEachFrame = m_releaseEachFrame = false;
    m_hitQueue.clear();
    m_memorizedHits.clear();
}

// --- the crush ----------------------------------------------------------------------------------------

void StateHitRelease::setupCrushHit() {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!tpl || !mover || !m_actor)
        return;
    // 1, 2.
    if (mover->isStuck())
        mover->unstick(0);
    const f32 vertical = mover->getWorldSpeed().y < 0.f ? mover->getWorldSpeed().y : 0.f;
    const f32 hop = vertical > tpl->m_crushHopSpeed ? vertical : tpl->m_crushHopSpeed;
    const Vec2d up(-c->m_currentGravityDir.x, -c->m_currentGravityDir.y);
    mover->setSpeed(up * (hop * tpl->m_crushHopFactor));
    // 3.
    mover->setUnstickForceMultiplier(1000.f);
    m_crushSpeedLimitSet = true;
    // 4.
    m_crushLastPos = m_actor->get2DPos();
    m_crushStuckTimer = 0.f;
    m_crushBlocked = false;
    m_crushBlockedFrames = 0;
    c->m_crushHitTimer = tpl->m_crushHitDelay;
    // 5. The main player's reward record.
    c->restartRewardRecord(true);
}

void StateHitRelease::updateCrushHit(f32 dt) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!tpl || !mover || !m_actor)
        return;
    const bool stuck = mover->isStuck();
    // 1.
    if (m_crushBlocked) {
        ++m_crushBlockedFrames;
        mover->setSpeed(Vec2d(0.f, 0.f));
    }
    // 2.
    bool resetBlocked = false;
    if (!m_crushFinished) {
        if (m_crushGrounded) {
            if (stuck) {
                m_crushFinished = true;
            } else {
                m_crushGrounded = false;
                m_crushStuckTimer = 0.f;
                resetBlocked = !m_crushBlocked;
            }
        } else if (stuck) {
            m_crushGrounded = true;
            m_crushStuckTimer = 0.f;
        } else {
            m_crushGrounded = false;
            m_crushTime += dt;
            u32 extra = 0;
            if (m_crushTime >= tpl->m_crushLevel3Time)
                extra = 2;
            else if (m_crushTime >= tpl->m_crushLevel2Time)
                extra = 1;
            c->m_currentPunchLevel = tpl->m_crushBaseLevel + extra;
            if (c->m_crushHitTimer == 0.f) {
                const Vec2d& g = c->m_currentGravityDir;
                const Vec2d side(-g.y, g.x);
                const Vec2d speed = mover->getSpeed();
                f32 s = g.dot(speed);
                if (m_crushSpeedAlong != 0.f) {
                    const f32 e = m_crushSpeedAlong + dt * g.dot(c->m_currentGravity);
                    if (s <= e - 1e-5f) {
                        mover->setSpeed(g * e + side * side.dot(speed));
                        m_crushBlockedFrames = 0;
                        s = e;
                    }
                }
                m_crushSpeedAlong = s;
            }
            // d.
            if ((m_actor->get2DPos() - m_crushLastPos).sqrnorm() < 1e-5f) {
                m_crushStuckTimer += dt;
                if (m_crushStuckTimer >= 0.05f)
                    m_crushFinished = true;
            } else {
                m_crushStuckTimer = 0.f;
            }
        }
    }
    // 3.
    if (m_crushStuckTimer == 0.f)
        m_crushLastPos = m_actor->get2DPos();
    // 4.
    if (!m_crushFinished) {
        if (!m_crushBlocked || resetBlocked)
            m_crushBlockedFrames = 0;
        else if (m_crushBlockedFrames > 1)
            m_crushFinished = true;
    }
    // 5.
    m_crushBlocked = false;
}

void StateHitRelease::processCrushHitGround(const ObjectRef& polylineRef, u32 edgeIndex) {
    PolyLine* polyline = AIUtils::getPolyLine(polylineRef);
    if (!polyline || edgeIndex >= AIUtils::getEdgeCount(polyline))
        return;
    const Bor_GameMaterial_Template* material = borMaterial(polyline->getEdgeAt(edgeIndex).getGameMaterial());
    if (!material || (!material->isBouncingEdge() && !material->isCrushAttackGround()))
        m_crushBlocked = true;
}

void StateHitRelease::processPerformCrush() {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    AnimatedComponent* anim = c ? c->getAnimComponent() : nullptr;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!tpl || !m_actor)
        return;
    // 1, 2.
    PunchStim* stim = setupPunchStim();
    if (!stim)
        return;
    releaseHitsFromQueue(stim);
    // 3.
    using namespace Bor_PlayerInputIds;
    const Vec2d down = getBaseHitDir();
    const Vec2d up(-down.x, -down.y);
    bool enemyBounce = false;
    ObjectRef bouncePolyline;
    u32 bounceEdge = PhysNoEdge;
    u32 bounceHurt = 0;
    StringID bounceMaterial;
    Vec2d bounceEdgeDir(0.f, 0.f);
    u32 count = 0;
    const Vec2d* points = anim ? anim->getCurrentPolylinePointBuffer(StringID(PolylineCrushImpact), &count) : nullptr;
    if (points && count >= 2)
        calculateHitShapeFromPolyLine(points, count);
    m_hitQueue.clear();
    fillHitQueue(0, down);
    for (const HitQueueInfo& entry : m_hitQueue) {
        const Bor_GameMaterial_Template* material =
            entry.m_edgeIndex != PhysNoEdge ? borMaterial(entry.m_gameMaterial) : nullptr;
        if (!bouncePolyline.isValid() && material && material->isBouncingEdge()) {
            PolyLine* polyline = AIUtils::getPolyLine(entry.m_edgeOwner);
            if (polyline && entry.m_edgeIndex < AIUtils::getEdgeCount(polyline)) {
                bouncePolyline = entry.m_edgeOwner;
                bounceEdge = entry.m_edgeIndex;
                bounceHurt = material->getHurtLevel();
                bounceMaterial = entry.m_gameMaterial;
                bounceEdgeDir = polyline->getEdgeAt(entry.m_edgeIndex).getDirection();
            }
        }
        const Actor* target = AIUtils::getActor(entry.m_target);
        if (target && AIUtils::isEnemy(c->getFaction(), AIUtils::getFaction(target), nullptr) &&
            (entry.m_edgeIndex == PhysNoEdge || (material && material->isCrushAttackGround())))
            enemyBounce = true;
    }
    releaseHitsFromQueue(stim);
    // 4. The sides.
    stim->m_receiveHitType = 2;
    for (const char* side : {PolylineCrushSideA, PolylineCrushSideB}) {
        u32 n = 0;
        const Vec2d* sidePoints = anim ? anim->getCurrentPolylinePointBuffer(StringID(side), &n) : nullptr;
        if (!sidePoints || n < 2)
            continue;
        calculateHitShapeFromPolyLine(sidePoints, n);
        fillHitQueue(0, up);
    }
    releaseHitsFromQueue(stim);
    if (StimsManager* stims = StimsManager::instance())
        stims->recycleStim(stim);
    // 5.
    m_impactDone = true;
    m_lastCrushLevel = c->m_currentPunchLevel;
    ++m_crushesLanded;
    // 6, 7.
    if (enemyBounce || bouncePolyline.isValid()) {
        c->resetBounce();
        if (enemyBounce) {
            c->processBounce(0, up, 1, mover ? mover->getSpeed() : Vec2d(0.f, 0.f), StringID());
        } else {
            c->setBounceEdgeCheck(bounceEdgeDir, bounceHurt, bouncePolyline, bounceEdge,
                                  mover ? mover->getSpeed() : Vec2d(0.f, 0.f), bounceMaterial);
            c->checkBounceEdge();
        }
        c->changeState(&c->m_stateJump);
    } else if (!checkBounce()) {
        c->changeState(&c->m_stateIdle);
        shakeCamera(c->m_currentPunchLevel);
    }
    // 8.
    c->m_crushCooldownTimer = tpl->m_crushCooldownTime;
    if (PadRumbleManager* rumble = PadRumbleManager::instance())
        rumble->startRumble(StringID(RumbleCrush), c->getPlayerIndex());
}

// --- the dashes --------------------------------------------------------------------------------------

void StateHitRelease::setupTornadoAttack() {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!tpl || !mover || !m_actor)
        return;
    const bool swimming = c->m_stance == Hero::Stance_Swim;
    const bool recent = c->m_timeSinceDashHit <= tpl->m_swimPunchRecoverTime;
    // 1.
    f32 T = tpl->m_tornadoDuration, V = tpl->m_tornadoSpeed;
    if (swimming) {
        if (c->m_moveFlags & Hero::MoveFlag_Sprinting) {
            T = tpl->m_swimSprintTornadoDuration;
            V = tpl->m_swimSprintTornadoSpeed * (recent ? tpl->m_swimSprintTornadoSpeedFactor : 1.f);
        } else {
            T = tpl->m_swimTornadoDuration;
            V = tpl->m_swimTornadoSpeed * (recent ? tpl->m_swimTornadoSpeedFactor : 1.f);
        }
    } else if (c->isSizeReduced()) {
        T = tpl->m_reducedDashAirDuration;
        V = tpl->m_reducedTornadoSpeed * Singletons::m_this.getFrameTime();
        f32 f = tpl->m_reducedTornadoFriction;
        if (const PolyLineEdge* edge = mover->getStickedEdge()) {
            const f32 lo = tpl->m_reducedTornadoEdgeFrictionMin, hi = tpl->m_reducedTornadoEdgeFrictionMax;
            f *= lo + (hi - lo) * clampf(AIUtils::getEdgeFriction(edge), 0.f, 1.f);
        }
        c->setFrictionMode(ReducedTornadoFrictionMode, f);
    } else {
        c->setFrictionMode(TornadoFrictionMode, tpl->m_tornadoFriction);
    }
    // 2.
    const Vec2d speed = mover->getSpeed();
    const Vec2d look = AIUtils::getLookDir(m_actor);
    u32 moveDir = c->m_moveDir;
    Vec2d D = look;
    if (swimming) {
        if (!recent && c->m_moveDir != Hero::MoveDir_None)
            D = c->m_analogMoveData.m_appliedDirection;
        else if (speed.sqrnorm() > 1.f)
            D = unitOf(speed);
    } else if (mover->isStuck() && speed.sqrnorm() > 1.f &&
               (mover->getEdgeOrientationType(mover->getGroundDir()) != 0 || c->m_wallRunning)) {
        const f32 along = mover->getGroundDir().dot(speed);
        moveDir = along > 0.f ? Hero::MoveDir_Right : (along < 0.f ? Hero::MoveDir_Left : Hero::MoveDir_None);
        D = unitOf(speed);
        m_switchTimer = 0.f;
    }
    // 3.
    const f32 norm = std::sqrt(speed.sqrnorm());
    mover->setSpeed(D.dot(speed) > 0.f ? D * (norm > V ? norm : V) : D * V);
    // 4.
    m_dashVelocity = mover->getSpeed();
    m_dashTime = m_dashDuration = T;
    m_enemyTouchedLastFrame = false;
    m_permanentHit = m_releaseEachFrame = true;
    m_dashMoveDir = moveDir;
    // 5.
    Bor_EventSuperPunchLaunch launch;
    launch.setSender(m_actor->getRef());
    launch.m_direction = D;
    launch.m_value = c->m_currentPunchType == Hero::Punch_Reduced ? 1 : 0;
    m_actor->onEvent(&launch);
}

void StateHitRelease::setupReducedSizeHit() {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!tpl || !mover || !m_actor)
        return;
    const u32 d = c->m_moveDir;
    // 1.
    if (mover->isStuck() && d != Hero::MoveDir_Up) {
        setupTornadoAttack();
    } else {
        // 2.
        f32 S = tpl->m_reducedDashSpeed;
        if (d == Hero::MoveDir_Up) {
            c->setGravityMode(ReducedUpGravityMode, tpl->m_reducedDashUpGravity);
            S = tpl->m_reducedDashUpSpeed;
        }
        // 3.
        m_dashDir = d;
        mover->setSpeed(Vec2d(0.f, 0.f));
        mover->setForce(Vec2d(0.f, 0.f));
        // 4.
        Vec2d v(0.f, 0.f);
        if (d == Hero::MoveDir_Up) {
            v = Vec2d(0.f, S);
            c->cancelPhysicAirHit();
            c->m_punchOrientation = 90.f;
            c->m_airHitLock = 1;
            m_dashTime = tpl->m_reducedDashUpDuration;
        } else {
            if (d == Hero::MoveDir_Right) {
                c->setLookRight(1);
                v = Vec2d(S, 0.f);
            } else if (d == Hero::MoveDir_Left) {
                c->setLookRight(0);
                v = Vec2d(-S, 0.f);
            } else if (m_actor->isFlipped()) {
                m_dashDir = Hero::MoveDir_Left;
                v = Vec2d(-S, 0.f);
            } else {
                m_dashDir = Hero::MoveDir_Right;
                v = Vec2d(S, 0.f);
            }
            c->m_punchOrientation = 0.f;
            m_dashTime = tpl->m_reducedDashAirDuration;
        }
        // 5.
        if (!mover->isDisabled())
            mover->setForce(mover->getForce() + v);
        m_dashVelocity = v * Singletons::m_this.getFrameTime();
        m_enemyTouchedLastFrame = false;
        m_permanentHit = m_releaseEachFrame = true;
        m_dashDuration = m_dashTime;
        m_dashMoveDir = c->m_moveDir;
        Bor_EventSuperPunchLaunch launch;
        launch.setSender(m_actor->getRef());
        launch.m_direction = getBaseHitDir();
        launch.m_value = c->m_currentPunchType == Hero::Punch_Reduced ? 1 : 0;
        m_actor->onEvent(&launch);
    }
    // 6.
    if (c->m_stance != Hero::Stance_Swim)
        if (AnimatedComponent* anim = c->getAnimComponent())
            anim->resetTree();
}

void StateHitRelease::updateDashHit(f32 dt) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!tpl || !mover || !m_actor)
        return;
    // 1.
    if (m_enemyTouchedThisFrame && !m_enemyTouchedLastFrame && mover->getSpeed().sqrnorm() < 1.f)
        mover->setSpeed(m_dashVelocity);
    // 2.
    if (m_enemyTouched)
        c->m_dashHitTimer = 0.f;
    else if (c->m_stance == Hero::Stance_Swim)
        c->m_dashHitTimer = tpl->m_swimDashHitTime;
    else if (c->isSizeReduced())
        c->m_dashHitTimer = m_dashDir == Hero::MoveDir_Up ? tpl->m_reducedUpDashHitTime : tpl->m_reducedDashHitTime;
    else
        c->m_dashHitTimer = tpl->m_dashHitTime;
    // 3.
    m_dashTime = m_dashTime - dt > 0.f ? m_dashTime - dt : 0.f;
    m_enemyTouchedLastFrame = m_enemyTouchedThisFrame;
    if (!m_firstFrame)
        m_dashVelocity = mover->getSpeed();
    // 4.
    const u32 d = c->m_moveDir;
    if (m_switchTimer == 0.f || d == Hero::MoveDir_None || d == m_dashMoveDir)
        return;
    if (c->m_stance == Hero::Stance_Swim) {
        setupTornadoAttack();
        const Vec2d dir = unitOf(mover->getSpeed());
        f32 angle = std::acos(clampf(dir.x, -1.f, 1.f));
        if (dir.y < 0.f)
            angle = -angle;
        if (m_actor->isFlipped())
            angle += MTH_PI;
        m_actor->setAngle(angle);
        m_switchTimer = 0.f;
    } else if (c->isSizeReduced()) {
        if (!(d == Hero::MoveDir_Up && c->m_airHitLock))
            setupReducedSizeHit();
        m_switchTimer = 0.f;
    } else if (d == Hero::MoveDir_Left || d == Hero::MoveDir_Right) {
        c->setLookRight(d == Hero::MoveDir_Right ? 1 : 0);
        setupTornadoAttack();
        m_switchTimer = 0.f;
    }
}

bool StateHitRelease::checkShouldExitDashHit(f32 minSpeed) const {
    const Hero* c = m_owner;
    const StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (m_dashTime == 0.f)
        return true;
    if (!c || !m_enemyTouched || c->m_dashHitTimer != 0.f)
        return false;
    const f32 speed = mover ? std::sqrt(mover->getSpeed().sqrnorm()) : 0.f;
    return (speed <= minSpeed && c->m_hitBufferTimer != 0.f && c->m_bounceHitDelayTimer == 0.f) ||
           c->m_jumpBufferTimer != 0.f;
}

void StateHitRelease::updatePermanentHit() {
    Hero* c = m_owner;
    AnimatedComponent* anim = c ? c->getAnimComponent() : nullptr;
    if (!anim || !m_actor)
        return;
    using namespace Bor_PlayerInputIds;
    u32 na = 0, nb = 0;
    const Vec2d* a = anim->getCurrentPolylinePointBuffer(StringID(PolylinePermanentA), &na);
    const Vec2d* b = anim->getCurrentPolylinePointBuffer(StringID(PolylinePermanentB), &nb);
    if (!a || !b || na < 2 || nb < 2)
        return;
    const Vec2d points[4] = {a[0], a[1], b[0], b[1]};
    const Vec2d flippedPoints[4] = {a[1], a[0], b[1], b[0]};
    // The flip is taken here: calculateHitShapeFromPolyLine would reverse the
    // order again.
    const Vec2d* use = m_actor->isFlipped() ? flippedPoints : points;
    const Vec2d p = m_actor->get2DPos();
    const f32 angle = m_actor->getAngle();
    const Vec2d r(std::cos(angle), std::sin(angle));
    const Vec2d u(-r.y, r.x);
    m_hitShapePoints.clear();
    for (u32 i = 0; i < 4; ++i) {
        const Vec2d d = use[i] - p;
        m_hitShapePoints.push_back(Vec2d(d.dot(r), d.dot(u)));
    }
    m_hitShape.setPoints(m_hitShapePoints.data(), m_hitShapePoints.size());
    m_hitShape.buildEdges();
    m_hitQueue.clear();
    fillHitQueue(0, getBaseHitDir());
    release();
}

} // namespace ZOK
