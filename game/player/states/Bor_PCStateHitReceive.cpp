/*
 * Plays out a hit the hero has taken: damage, knockback, and the way back to normal control. The
 * received hit type on the controller selects a reaction, whose set-up stops the body and usually
 * pushes it. Animation markers and blocked-movement events only leave flags in onEvent, which
 * update and checkStateChange act on later. Leaving goes through exitState, which puts death
 * first, then the player's buffered actions, then swimming, standing or falling. The gravity and
 * friction modes set along the way are dropped on exit.
 */
#include "game/player/states/Bor_PCStateHitReceive.h"

#include "core/Assert.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineEdge.h"
#include "game/manager/Bor_GameManager.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

typedef Bor_PlayerControllerComponent Hero;

// The movement modes this state owns.
constexpr u32 HitReceiveGravityMode = 2;
constexpr u32 HitReceiveFrictionMode = 3;
// The edge kinds against gravity.
constexpr u32 HitFloorLike = 0;
constexpr u32 HitWallLike = 1;

// The level's value of a Small / Medium / Large family; a level past the
// large one takes the large value.
f32 hitLevelValue(u32 level, f32 small, f32 medium, f32 large) {
    return level == 0 ? small : level == 1 ? medium : large;
}

// Adds to the force already gathered on the body instead of replacing it. stopMover clears the
// speed but leaves that force alone.
void addHitForce(StickToPolylinePhysComponent* mover, const Vec2d& force) {
    if (mover)
        mover->setForce(mover->getForce() + force);
}

void stopMover(StickToPolylinePhysComponent* mover) {
    if (mover)
        mover->setSpeed(Vec2d(0.f, 0.f));
}

// A hero without a physics component counts as being in the air.
bool standsOnEdge(const StickToPolylinePhysComponent* mover) { return mover && mover->isStuck(); }

} // namespace

StringID StateHitReceive::getAnimAction() const { return StringID("HitReceive"); }

StateHitReceive::EReaction StateHitReceive::reactionOf(u32 type) {
    switch (type) {
    case 1:
    case 2:
        return Reaction_Up;
    case 4:
        return Reaction_HurtBounce;
    case 6:
        return Reaction_Earthquake;
    default:
        return Reaction_Front;
    }
}

// Worked out from the controller's current hit type on each call, not stored at entry, so a
// different type arriving during the state also changes which update and finish check run.
StateHitReceive::EReaction StateHitReceive::getReaction() const {
    return reactionOf(m_owner ? m_owner->m_receivedHitType : 0u);
}

// --- entry and the reactions' set-up ------------------------------------------------------------------

void StateHitReceive::onEnter() {
    // 1.
    Bor_State::onEnter();
    Hero* c = m_owner;
    if (!c)
        return;
    // 2.
    c->cancelPhysicAirHit();
    c->stopOnPedestal();
    // Swimming is kept because the set-ups and exitState choose by it. Any other stance, such as a
    // hang or a climb, is given up for standing.
    if (c->m_stance != Hero::Stance_Swim)
        c->setStance(Hero::Stance_Stand);
    // 3.
    m_justEntered = true;
    // A wall collision or death mark left from an earlier run of the state must not end this one.
    // These flags are cleared before setupHit, which resets the other marker flags itself.
    m_deathCheckDone = m_crashPending = m_floating = false;
    // 4.
    setupHit(0);
    // 5.
    if (c->m_receivedHitDamage != 0) {
        Bor_GameManager* game = Bor_GameManager::get();
        ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
        if (game)
            game->getPowerUpManager().resetVolatilePerPlayerData(1);
    }
}

// Shared by entry, which passes 0, and restart, which passes 1. The argument lets the set-ups
// rewind an animation that is already playing.
void StateHitReceive::setupHit(int restarted) {
    Hero* c = m_owner;
    if (!c)
        return;
    c->receiveDamage(int(c->m_receivedHitDamage));
    // Markers belong to the hit that raised them, so a new hit has to earn its exit and its
    // punch-up phases again.
    m_canExit = m_punchUpApex = m_punchUpEnd = false;
    switch (getReaction()) {
    case Reaction_Up:
        setupPunchUp(restarted);
        break;
    case Reaction_HurtBounce:
        setupHurtBounce(restarted);
        break;
    case Reaction_Earthquake:
        setupEarthquake(restarted);
        break;
    default:
        setupPunchFront(restarted);
        break;
    }
    // Comes after the switch because setupHurtBounce still reads the bounce direction and factor.
    c->resetBounce();
}

void StateHitReceive::setupPunchFront(int restarted) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return;
    const u32 level = c->m_receivedHitLevel;
    const f32 force =
        hitLevelValue(level, tpl->m_punchFrontForceSmall, tpl->m_punchFrontForceMedium, tpl->m_punchFrontForceLarge);
    const f32 friction = hitLevelValue(level, tpl->m_punchFrontFrictionSmall, tpl->m_punchFrontFrictionMedium,
                                       tpl->m_punchFrontFrictionLarge);
    Vec2d push = c->m_receivedHitDir;
    if (c->m_stance != Hero::Stance_Swim) {
        // On land the push goes backwards from the hero's facing, whatever the exact angle of the
        // hit. Facing (1, 0) and hit along (1, 0), the dot product is 1, so he turns, the look
        // becomes (-1, 0) and the push is (1, 0). Hit along (-1, 0) he keeps his facing and is
        // pushed along (-1, 0). In water the hit direction is used as it is, without a turn.
        Vec2d look = m_actor ? AIUtils::getLookDir(m_actor) : Vec2d(1.f, 0.f);
        if (c->m_receivedHitDir.dot(look) > 0.f) {
            // Hit from behind: the hero turns to face the attacker.
            c->setLookRight(c->isLookingRight() ? 0 : 1);
            c->resetDesiredLookDir();
            // The look was read before the turn, so the local copy is reversed by hand.
            look = -look;
        }
        push = -look;
    }
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    // The old speed is dropped first, so running into or away from a hit does not change the
    // strength of the knockback.
    stopMover(mover);
    addHitForce(mover, push * force);
    c->setFrictionMode(HitReceiveFrictionMode, friction);
    if (restarted && c->getAnimComponent())
        c->getAnimComponent()->resetTree();
}

void StateHitReceive::setupPunchUp(int restarted) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return;
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    const u32 level = c->m_receivedHitLevel;
    // The speed is measured along gravity, so rising gives a negative value. With gravity (0, -1),
    // a speed of (0, 5) gives -5 and the motion is left alone, while (0, -3) gives 3 and the hero
    // is launched again. The limit of 1 also counts a very slow fall as still rising. Medium and
    // large hits launch him in either case.
    if (restarted && level == 0 && (!mover || mover->getSpeed().dot(c->m_currentGravityDir) <= 1.f)) {
        // A small punch while still going up gives no new push.
        if (m_floating && c->getAnimComponent())
            c->getAnimComponent()->resetCurTime();
        return;
    }
    stopMover(mover);
    // The launch goes against the current gravity rather than along a fixed axis, so it also holds
    // where gravity is turned.
    addHitForce(mover, -c->m_currentGravityDir * hitLevelValue(level, tpl->m_punchUpForceSmall,
                                                               tpl->m_punchUpForceMedium, tpl->m_punchUpForceLarge));
    // This replacement gravity lasts until the punch-up's end marker or the state's exit, apart
    // from the floating phase, which sets it to 0.
    c->setGravityMode(HitReceiveGravityMode, hitLevelValue(level, tpl->m_punchUpGravitySmall,
                                                           tpl->m_punchUpGravityMedium, tpl->m_punchUpGravityLarge));
    m_floating = false;
    ZOK_ASSERT_MSG(CameraControllerManager::instance(), "start-up makes the camera director");
    if (CameraControllerManager* camera = CameraControllerManager::instance(); camera && m_actor)
        camera->setSubjectJustReceivedPunchUp(m_actor->getRef());
}

void StateHitReceive::setupHurtBounce(int restarted) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return;
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    const u32 level = c->m_receivedHitLevel;
    const f32 side = hitLevelValue(level, tpl->m_hurtBounceSideForceSmall, tpl->m_hurtBounceSideForceMedium,
                                   tpl->m_hurtBounceSideForceLarge);
    const Vec2d dir = c->m_bounceDir;
    stopMover(mover);
    // In water there is no floor or wall to tell apart, so the push follows the bounce direction,
    // scaled by the swim factor and the bounce's own factor.
    if (c->m_stance == Hero::Stance_Swim) {
        addHitForce(mover, dir * (side *
                                  hitLevelValue(level, tpl->m_hurtBounceSwimFactorSmall,
                                                tpl->m_hurtBounceSwimFactorMedium, tpl->m_hurtBounceSwimFactorLarge) *
                                  c->m_bounceStimFactor));
    } else if ((dir.x != 0.f || dir.y != 0.f) && mover) {
        // Turns the bounce direction into the direction of the edge that caused it: a bounce along
        // (0, 1) gives the edge (1, 0). The edge kind then decides the push, and a kind that is
        // neither floor nor wall adds no force.
        const u32 kind = mover->getEdgeOrientationType(Vec2d(dir.y, -dir.x));
        if (kind == HitFloorLike) {
            addHitForce(mover, -c->m_currentGravityDir * hitLevelValue(level, tpl->m_hurtBounceUpForceSmall,
                                                                       tpl->m_hurtBounceUpForceMedium,
                                                                       tpl->m_hurtBounceUpForceLarge));
        } else if (kind == HitWallLike) {
            // A wall pushes the hero along the edge he stands on, or along the x axis when he
            // stands on none. The sign comes from the bounce: with the edge along (1, 0) and a
            // bounce of (-0.8, 0.6), the dot product is -0.8, so the push goes along (-1, 0).
            const PolyLineEdge* edge = mover->getStickedEdge();
            const Vec2d along = edge ? edge->getDirection() : Vec2d(1.f, 0.f);
            addHitForce(mover, along * (side * (dir.dot(along) >= 0.f ? 1.f : -1.f)));
            c->setFrictionMode(HitReceiveFrictionMode,
                               hitLevelValue(level, tpl->m_hurtBounceFrictionSmall, tpl->m_hurtBounceFrictionMedium,
                                             tpl->m_hurtBounceFrictionLarge));
        }
    }
    if (restarted && c->getAnimComponent())
        c->getAnimComponent()->resetTree();
}

void StateHitReceive::setupEarthquake(int restarted) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return;
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    stopMover(mover);
    // A hero on an edge is merely stopped; one in the air is driven down along gravity.
    if (!standsOnEdge(mover))
        addHitForce(mover,
                    c->m_currentGravityDir * hitLevelValue(c->m_receivedHitLevel, tpl->m_earthquakeForceSmall,
                                                           tpl->m_earthquakeForceMedium, tpl->m_earthquakeForceLarge));
    if (restarted && c->getAnimComponent())
        c->getAnimComponent()->resetTree();
}

// Applies a further hit without leaving the state. A hero who is already dead goes to his death
// instead and takes no more damage.
void StateHitReceive::restart() {
    Hero* c = m_owner;
    if (!c)
        return;
    if (c->isDead()) {
        c->triggerDeath(Hero::DeathType_Other);
        return;
    }
    // A death mark from the previous hit would otherwise end the new one at the next check.
    m_deathCheckDone = false;
    setupHit(1);
}

// --- the checks -----------------------------------------------------------------------------------------

bool StateHitReceive::checkStateChange(f32 dt) {
    Hero* c = m_owner;
    if (!c)
        return false;
    // 1.
    if (m_deathCheckDone || c->isInDeadRegion()) {
        m_deathCheckDone = false;
        return leave();
    }
    // 2.
    if (!c->isDead() && checkBounce())
        return true;
    // 3.
    switch (getReaction()) {
    case Reaction_Up:
        if (checkFinishedPunchUp())
            return true;
        break;
    case Reaction_HurtBounce:
    case Reaction_Earthquake:
        if (checkFinishedHurtBounce())
            return true;
        break;
    default:
        if (checkFinishedPunchFront())
            return true;
        break;
    }
    // 4.
    return m_canExit && !c->isDead() && exitFromAction();
}

// Reports whether the state really changed, since exitState can end without a change, as when a
// swimmer's pool is not found. The callers then return false and the reaction goes on.
bool StateHitReceive::leave() {
    exitState();
    return m_owner && m_owner->getCurrentState() != this;
}

bool StateHitReceive::checkFinishedPunchFront() {
    Hero* c = m_owner;
    if (!c || m_justEntered)
        return false;
    // The crash goes before the other exits, so a hit into a wall is not lost when the animation
    // ends in the same frame.
    if (checkCrashedOnWall())
        return true;
    if (isCurrentAnimFinished())
        return leave();
    // Once the interruptible marker has passed, a player who is doing something cuts the rest of
    // the reaction short.
    if (!c->isDead() && m_canExit && !c->playerIsIdle())
        return leave();
    return false;
}

bool StateHitReceive::checkFinishedPunchUp() {
    Hero* c = m_owner;
    if (!c)
        return false;
    // Tested before the entry flag, unlike in checkFinishedPunchFront, so a wall met right at the
    // start of the launch still counts.
    if (checkCrashedOnWall())
        return true;
    if (m_justEntered)
        return false;
    // A dead hero leaves without waiting to land. A living one needs both the floor and the end of
    // the animation, so a finished animation in mid-air does not end the reaction.
    if (c->isDead() || (standsOnEdge(c->getCharacterPhys()) && isCurrentAnimFinished()))
        return leave();
    if (!c->isDead() && m_canExit && !c->playerIsIdle())
        return leave();
    return false;
}

// Has no test for a crash or for player activity; an early way out comes from exitFromAction in
// checkStateChange, after the interruptible marker.
bool StateHitReceive::checkFinishedHurtBounce() { return isCurrentAnimFinished() && leave(); }

// Tries the moves the player may have asked for, in order of priority, and stops at the first that
// succeeds. It serves checkStateChange once the hit is interruptible, and exitState before that
// falls back on a resting state.
bool StateHitReceive::exitFromAction() {
    Hero* c = m_owner;
    if (!c)
        return false;
    // 1.
    if (!m_justEntered && c->m_jumpBufferTimer != 0.f && c->tryWallJump(0))
        return true;
    // 2.
    HangingInfo hang;
    if (c->tryHanging(hang)) {
        c->setHangState(hang);
        return true;
    }
    // 3.
    if (c->m_hitBufferTimer != 0.f && c->m_bounceHitDelayTimer == 0.f) {
        // A refused punch does not end the search; the helicopter is still tried.
        bool punched;
        if (standsOnEdge(c->getCharacterPhys()))
            punched = c->setIdlePunch();
        else if (c->m_stance == Hero::Stance_Swim)
            punched = c->setWaterPunch();
        else
            punched = c->setAirPunch();
        if (punched)
            return true;
    }
    // 4.
    if (c->shouldTriggerHelicoFromHold()) {
        c->changeState(&c->m_stateHelicopter);
        return true;
    }
    return false;
}

// Death is settled first, so a dead hero cannot slip into a wall jump, a hold or a punch that is
// still buffered.
void StateHitReceive::exitState() {
    Hero* c = m_owner;
    if (!c)
        return;
    // 1, 2.
    if (c->isDead()) {
        c->triggerDeath(Hero::DeathType_Other);
        return;
    }
    if (exitFromAction())
        return;
    const Vec2d pos = m_actor ? m_actor->get2DPos() : Vec2d(0.f, 0.f);
    // 3. In water, the pool decides; without one the state stays.
    if (c->m_stance == Hero::Stance_Swim) {
        if (PolyLine* pool = AIUtils::getPolyLine(c->m_swimPolyline))
            c->changeState(pool->isPointInside(pos) ? static_cast<PlayerControllerState*>(&c->m_stateSwimIdle)
                                                    : &c->m_stateFalling);
        return;
    }
    // 4.
    if (c->trySwim(0)) {
        c->setStance(Hero::Stance_Swim);
        if (c->getCurrentState() != &c->m_stateSwimIdle)
            c->changeState(&c->m_stateSwimIdle);
        return;
    }
    // The last resort, when no action was taken and there is no water: standing if an edge holds
    // him, falling if not.
    if (standsOnEdge(c->getCharacterPhys()))
        c->changeState(&c->m_stateIdle);
    else
        c->changeState(&c->m_stateFalling);
}

bool StateHitReceive::checkCrashedOnWall() {
    if (!m_crashPending)
        return false;
    // Cleared before the lookup, so a collision is tried once even when its polyline can no longer
    // be found. In that case the reaction simply continues.
    m_crashPending = false;
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(m_crashPolyline, m_crashEdgeIndex, polyline, edge);
    if (!polyline || !edge || !m_owner)
        return false;
    setCrashAnim(polyline, edge, m_crashEdgeIndex);
    return true;
}

void StateHitReceive::setCrashAnim(PolyLine* polyline, const PolyLineEdge* edge, u32 edgeIndex) {
    Hero* c = m_owner;
    if (!c || !polyline || !edge)
        return;
    // The place of the crash is handed over before the change, so it is there when the crash state
    // starts.
    c->m_stateHitReceiveCrash.setCrashData(m_crashPolyline, edgeIndex);
    c->changeState(&c->m_stateHitReceiveCrash);
}

// --- the frame --------------------------------------------------------------------------------------------

void StateHitReceive::update(f32 dt) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!c || !tpl)
        return;
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    // 1.
    switch (getReaction()) {
    case Reaction_Front:
        if (!standsOnEdge(mover))
            c->UpdatePhysicAir(1);
        break;
    case Reaction_Up:
        updatePunchUp();
        break;
    case Reaction_HurtBounce:
        if (!standsOnEdge(mover) && c->m_stance != Hero::Stance_Swim)
            c->UpdatePhysicAir(0);
        break;
    // No air step is run here for this reaction; its movement starts from the force given in
    // setupEarthquake.
    case Reaction_Earthquake:
        break;
    }
    // 2. Into or out of the water.
    const bool wasSwimming = c->m_stance == Hero::Stance_Swim;
    if (c->trySwim(0))
        c->setStance(Hero::Stance_Swim);
    else if (wasSwimming) {
        c->setStance(Hero::Stance_Stand);
        // Uses the same mode as the punch-up, so it replaces that gravity if one was set, and
        // onExit removes it.
        c->setGravityMode(HitReceiveGravityMode, tpl->m_hitLeaveWaterGravity);
    }
    // 3.
    m_justEntered = false;
    // Kept for updateAnimInputs, which passes its y part on as the landing speed.
    m_lastSpeed = mover ? mover->getSpeed() : Vec2d(0.f, 0.f);
}

// Carries out the punch-up phases that the markers requested. The apex goes first, so if both
// markers are waiting, the end is handled in the next update.
void StateHitReceive::updatePunchUp() {
    Hero* c = m_owner;
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    if (m_punchUpApex) {
        // At the top: no more fall back along the side axis' negative way,
        // and no gravity while floating.
        const Vec2d& g = c->m_currentGravityDir;
        const Vec2d side(-g.y, g.x);
        if (mover) {
            const f32 s = side.dot(mover->getSpeed());
            if (s < 0.f)
                mover->setSpeed(side * s);
        }
        c->setGravityMode(HitReceiveGravityMode, 0.f);
        m_punchUpApex = false;
        // While this is set, a small punch that gives no new push rewinds the current animation,
        // which keeps the hero in his floating pose.
        m_floating = true;
    } else if (m_punchUpEnd) {
        c->resetGravityMode(HitReceiveGravityMode);
        m_punchUpEnd = m_floating = false;
    }
}

// Nothing here changes state or moves the hero. Events leave flags, and the next check or update
// acts on them at its own point in the frame.
void StateHitReceive::onEvent(Event* event) {
    using namespace Bor_PlayerInputIds;
    static const StringID interruptible(MarkerHitInterruptible), deathCheck(MarkerHitDeathCheck),
        apex(MarkerPunchUpApex), end(MarkerPunchUpEnd);
    Hero* c = m_owner;
    if (!c || !event)
        return;
    if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event)) {
        const StringID& name = marker->m_name;
        if (name == interruptible)
            m_canExit = true;
        else if (name == deathCheck)
            m_deathCheckDone = c->isDead();
        else if (name == apex)
            m_punchUpApex = true;
        else if (name == end)
            m_punchUpEnd = true;
        return;
    }
    if (EventBlockedByPolyline* blocked = DynamicCast<EventBlockedByPolyline>(event)) {
        // The first collision is kept until a check has used it; later ones do not overwrite its
        // polyline and edge.
        if (m_crashPending)
            return;
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        AIUtils::getPolyLine(blocked->getPolyline(), blocked->getEdgeIndex(), polyline, edge);
        if (!polyline || !edge)
            return;
        const Vec2d& dir = edge->getDirection();
        // The edge direction turned a quarter gives its normal, and a movement well against that
        // normal is a crash. For an edge along (1, 0) the normal is (0, 1): a movement of (0, -3)
        // gives -3 and counts, while a graze of (5, -0.5) gives -0.5 and is ignored.
        const Vec2d normal(-dir.y, dir.x);
        if (normal.dot(blocked->getMovement()) < -1.f) {
            m_crashPending = true;
            m_crashPolyline = blocked->getPolyline();
            m_crashEdgeIndex = blocked->getEdgeIndex();
        }
    }
}

void StateHitReceive::onExit() {
    Hero* c = m_owner;
    if (!c)
        return;
    // Both modes are dropped whichever reaction ran, as a restart may have mixed several, and one
    // left behind would alter the next state's movement.
    c->resetGravityMode(HitReceiveGravityMode);
    c->resetFrictionMode(HitReceiveFrictionMode);
}

void StateHitReceive::updateAnimInputs() {
    Hero* c = m_owner;
    // The landing speed matters to the punch-up alone, and only once the hero is on an edge;
    // otherwise the input keeps its last value.
    if (!c || getReaction() != Reaction_Up || !standsOnEdge(c->getCharacterPhys()))
        return;
    c->writeAnimInput(Bor_PlayerInputIds::HitReceiveSlot_LandingSpeed, m_lastSpeed.y);
}

} // namespace ZOK
