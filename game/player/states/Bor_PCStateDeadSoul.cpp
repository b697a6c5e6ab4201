/*
 * Runs the soul a dead hero becomes: template tunings are loaded first, then onEnter swaps the
 * hero's faction, shape and physics for the soul's and onExit puts them back. Each update either
 * steers by force (move, then clamp) or eases the actor to a set point. Punches, crushes and the
 * game's own revive request only record a reviver in m_reviver, m_reviveDir and m_reviverPos;
 * checkStateChange reads them later and makes the actual change of state. The idle time that move
 * gathers in m_timer is the other way out, through triggerDeath.
 */
#include "game/player/states/Bor_PCStateDeadSoul.h"

#include <algorithm>
#include <cmath>

#include "core/Assert.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysShapes.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/player/PlayerControllerComponent.h"

namespace ZOK {

// The record owns its shape, and its deleted copy operations keep two records from freeing the
// same one.
StateDeadSoul_Template::~StateDeadSoul_Template() {
    delete m_phantomShape;
    m_phantomShape = nullptr;
}

// The group is closed only if it was opened, so a missing group leaves the fields at their
// defaults.
void StateDeadSoul_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

// All names are null, so the order of these calls is the data format. Moving, adding or dropping
// one shifts the values that later fields receive.
void StateDeadSoul_Template::SerializeImpl(CSerializerObject* s, ESerializeFlags flags) {
    s->SerializeObject(nullptr, m_phantomShape, PlayerControllerComponent_Template::getShapeFactory(), flags);
    s->Serialize(nullptr, m_softCollisionScale);
    s->Serialize(nullptr, m_unstickOnEnter);
    s->Serialize(nullptr, m_minSpeed);
    s->Serialize(nullptr, m_speed);
    s->Serialize(nullptr, m_sprintSpeed);
    s->Serialize(nullptr, m_inputSmoothing);
    s->Serialize(nullptr, m_cameraFollowFactor);
    s->Serialize(nullptr, m_screenSpringStiffness);
    s->Serialize(nullptr, m_screenMargin);
    s->Serialize(nullptr, m_tiltMinInput);
    s->Serialize(nullptr, m_maxTilt);
    s->Serialize(nullptr, m_tiltSpeedLow);
    s->Serialize(nullptr, m_tiltSpeedHigh);
    s->Serialize(nullptr, m_tiltRateLow);
    s->Serialize(nullptr, m_tiltRateHigh);
    s->Serialize(nullptr, m_useTrail);
}

namespace {

typedef Bor_PlayerControllerComponent Hero;

// The soul's gravity mode (Bor_PlayerMoveModes.cpp owns the table).
constexpr u32 SoulGravityMode = 6;
// Per-axis limit below which the stick counts as untouched for the idle timer.
constexpr f32 StickRest = 0.00001f;

// Without a game manager, player 0 is the main one. A main index of 0xFFFFFFFF also counts as 0,
// so there is a main index in either case.
bool isMainPlayer(const Hero& c) {
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return c.getPlayerIndex() == 0;
    const u32 main = game->getMainIndexPlayer() == 0xFFFFFFFFu ? 0u : game->getMainIndexPlayer();
    return c.getPlayerIndex() == main;
}

// Start is 1 to begin the trail and 0 to end it; onEnter and onExit send the pair under the same
// m_useTrail test.
void sendTrail(Actor* actor, int start) {
    if (!actor)
        return;
    EventTrail e;
    e.setSender(actor->getRef());
    e.setStart(start);
    e.setColor(Color(1.f, 1.f, 1.f, 1.f));
    e.setApplyColor(1);
    actor->onEvent(&e);
}

} // namespace

StringID StateDeadSoul::getAnimAction() const { return StringID(AnimAction); }

// Null without an owner or a hero template, so callers test the result before using a tuning.
const StateDeadSoul_Template* StateDeadSoul::soulTemplate() const {
    const Bor_PlayerControllerComponent_Template* tpl = m_owner ? m_owner->getHeroTemplate() : nullptr;
    return tpl ? &tpl->m_deadSoulState : nullptr;
}

void StateDeadSoul::onEnter() {
    // 1.
    Bor_State::onEnter();
    Hero* c = m_owner;
    const StateDeadSoul_Template* tpl = soulTemplate();
    if (!c || !tpl)
        return;
    // 2.
    if (const PlayerControllerComponent_Template* base = c->getControllerTemplate())
        c->setFaction(base->m_deadSoulFaction);
    // 3.
    c->startDeadSoulFx();
    if (AnimatedComponent* anim = c->getAnimComponent())
        anim->m_drawEnabled = 1;
    // 4.
    if (tpl->m_useTrail)
        sendTrail(m_actor, 1);
    // 5.
    c->setLookRight(1);
    // A template without a shape leaves the hero's current one in place.
    if (tpl->m_phantomShape)
        c->setCurrentPhantomShape(tpl->m_phantomShape);
    c->m_softCollisionScale = tpl->m_softCollisionScale;
    // 6.
    c->setGravityMode(SoulGravityMode, 0.f);
    StickToPolylinePhysComponent* mover = c->getCharacterPhys();
    if (mover) {
        // The soul floats: with the multiplier at zero, motion comes from the forces that move and
        // clamp add. onExit sets it back to 1.
        mover->setGravityMultiplier(0.f);
        // 7.
        if (tpl->m_unstickOnEnter) {
            // Sticking is disabled as well as released, so that the soul does not attach again to
            // the ground it has just left.
            mover->setStickDisabled(1);
            mover->unstick(1);
        }
        // 8.
        mover->setRotationEnabled(0);
        mover->setSpeed(Vec2d(0.f, 0.f));
    }
    // 9.
    m_smoothedInput = m_reviveDir = Vec2d(0.f, 0.f);
    m_angle = m_tilt = m_timer = 0.f;
    // A reviver left from an earlier soul would make the first checkStateChange revive at once.
    m_reviver = ActorRef();
    c->m_deadSoulHitTimer = 0.f;
    c->setDropTimer(0.f);
    // 10. The camera no longer follows the soul.
    ZOK_ASSERT_MSG(CameraControllerManager::instance(), "start-up makes the camera director");
    if (CameraControllerManager* cameras = CameraControllerManager::instance(); cameras && m_actor)
        cameras->unregisterSubject(m_actor->getRef());
    // 11.
    if (isMainPlayer(*c))
        if (Bor_GameManager* game = Bor_GameManager::get())
            if (Bor_Player* record = game->getBorPlayer(c->getPlayerIndex()))
                record->m_dead = 1;
}

// Undoes onEnter for whichever state follows. The steps that need only the controller run even if
// the soul's template is missing.
void StateDeadSoul::onExit() {
    Hero* c = m_owner;
    const StateDeadSoul_Template* tpl = soulTemplate();
    if (!c)
        return;
    // 1.
    if (const PlayerControllerComponent_Template* base = c->getControllerTemplate())
        c->setFaction(base->m_faction);
    // 2.
    c->stopDeadSoulFx();
    if (tpl && tpl->m_useTrail)
        sendTrail(m_actor, 0);
    // 3.
    c->setPhantomShape();
    if (const Bor_PlayerControllerComponent_Template* hero = c->getHeroTemplate())
        c->m_softCollisionScale = hero->m_softCollisionScaleDefault;
    c->resetGravityMode(SoulGravityMode);
    if (StickToPolylinePhysComponent* mover = c->getCharacterPhys()) {
        mover->setGravityMultiplier(1.f);
        mover->setStickDisabled(0);
        mover->setRotationEnabled(1);
    }
    // 4. Brought back by the game (a checkpoint, say): hit points and camera.
    const PlayerControllerState* next = c->getNextState();
    // Relies on the next state being set before onExit runs. Death and revive are left out, so
    // neither gets the hit points or the camera subject from here.
    if (next != &c->m_stateDeath && next != &c->m_stateRevive) {
        c->restoreReviveHitPoints();
        if (m_actor && m_actor->getScene())
            if (CameraControllerManager* cameras = CameraControllerManager::instance())
                cameras->registerSubject(m_actor->getRef(), 0.f, 1, 1, 0);
    }
}

bool StateDeadSoul::checkStateChange(f32) {
    Hero* c = m_owner;
    if (!c)
        return false;
    // 1.
    if (m_reviver.isValid()) {
        // The revive state gets its data before the change, so that it is there on entry. A
        // recorded reviver is tested ahead of the time-out and wins if both fall on the same
        // check.
        c->m_stateRevive.setData(m_reviver, m_reviveDir, m_reviverPos);
        c->changeState(&c->m_stateRevive);
        return true;
    }
    // 2. A sequence or a cinematic holds the time-out.
    const Bor_PlayerControllerComponent_Template* hero = c->getHeroTemplate();
    const Bor_GameManager* game = Bor_GameManager::get();
    const CinematicManager* cinematics = CinematicManager::instance();
    // The timer is not stopped by a sequence or cinematic, only its effect is. If the limit passes
    // meanwhile and the stick stays at rest, the soul dies on the first check after the sequence
    // ends.
    if (hero && m_timer >= hero->m_deadSoulTimeLimit && !(game && game->getActiveSequenceCount() != 0) &&
        !(cinematics && cinematics->isPlaying())) {
        triggerDeath();
        return true;
    }
    return false;
}

void StateDeadSoul::triggerDeath() {
    Hero* c = m_owner;
    if (!c)
        return;
    // Both flags must be set before the change: the death state picks its animation and marks the
    // player's record from them.
    c->m_stateDeath.setFromDeadSoul(true);
    c->m_stateDeath.setFinalDeath(true);
    c->changeState(&c->m_stateDeath);
}

// While the hero is being moved to a point, move is skipped, so the stick does not steer and the
// idle timer stands still.
void StateDeadSoul::update(f32 dt) {
    Hero* c = m_owner;
    if (!c)
        return;
    // The soul steers by the stick as read, not turned by gravity.
    c->m_soulStickInput = Vec2d(c->m_inputMoveX, c->m_inputMoveY);
    if (!c->m_moveToPointActive) {
        // 1.
        c->updateSoftCollisions(dt);
        move(dt);
        clamp(dt);
    } else {
        // 2.
        if (!m_wasMovingToPoint && m_actor)
            m_movePoint = m_actor->get2DPos();
        moveToPoint();
    }
    // 3.
    c->updateDeathDropGlet(dt);
    // 4.
    m_wasMovingToPoint = c->m_moveToPointActive != 0;
}

// Linear between the two speeds and flat outside them. With the default tunings a speed of 5 gives
// 0.1 + 5 / 10 * 0.3 = 0.25, and a speed of 20 is clamped to 10 and gives 0.4.
f32 StateDeadSoul::tiltRate(const StateDeadSoul_Template& tpl, f32 speed) {
    const f32 range = tpl.m_tiltSpeedHigh - tpl.m_tiltSpeedLow;
    // An empty (or inverted) range has no low part: the high rate.
    if (!(range > 0.f))
        return tpl.m_tiltRateHigh;
    const f32 s = std::clamp(speed, tpl.m_tiltSpeedLow, tpl.m_tiltSpeedHigh);
    return tpl.m_tiltRateLow + (s - tpl.m_tiltSpeedLow) / range * (tpl.m_tiltRateHigh - tpl.m_tiltRateLow);
}

void StateDeadSoul::move(f32) {
    Hero* c = m_owner;
    const StateDeadSoul_Template* tpl = soulTemplate();
    StickToPolylinePhysComponent* mover = c ? c->getCharacterPhys() : nullptr;
    if (!tpl || !mover)
        return;
    // 1. The smoothing does not scale with the frame time.
    const Vec2d stick = c->m_soulStickInput;
    // Covers a fixed share of the gap per call. At 0.03, a stick pushed fully right from rest
    // gives 0.03, then 0.0591.
    m_smoothedInput += (stick - m_smoothedInput) * tpl->m_inputSmoothing;
    // 2.
    const f32 m = m_smoothedInput.norm();
    // Keeps the direction at zero for a zero input instead of dividing by zero.
    const Vec2d d = m > 0.f ? m_smoothedInput / m : Vec2d(0.f, 0.f);
    // 3.
    const f32 top = c->m_inputSprintHeld ? tpl->m_sprintSpeed : tpl->m_speed;
    // 4.
    Vec2d cameraMove(0.f, 0.f);
    if (const CameraControllerManager* cameras = CameraControllerManager::instance())
        cameraMove = cameras->getCameraSpeed().truncateTo2D();
    // The direction is a unit vector, so the length m alone sets the speed, from m_minSpeed up to
    // top. With the defaults, half input gives 5. The camera's share also scales with m: at full
    // input and a factor of 0.5, a camera moving at 4 adds 2, and a soul at rest is not carried
    // along.
    const Vec2d v = d * (m * (top - tpl->m_minSpeed) + tpl->m_minSpeed) + cameraMove * (m * tpl->m_cameraFollowFactor);
    // 5.
    mover->setForce(mover->getForce() + (v - mover->getSpeed()) * top);
    // 6.
    const f32 r = tiltRate(*tpl, mover->getSpeed().norm());
    // Weak input eases the lean back to upright at a fixed rate. Otherwise the soul leans by its
    // horizontal direction: fully right with the default limit aims at about -0.52 radians,
    // straight up at 0.
    if (m < tpl->m_tiltMinInput)
        m_tilt += 0.1f * getShortestAngleDelta(m_tilt, 0.f);
    else
        m_tilt += r * getShortestAngleDelta(m_tilt, -d.x * tpl->m_maxTilt.ToRadians());
    // 7.
    m_angle += r * getShortestAngleDelta(m_angle, m_tilt);
    if (m_actor)
        m_actor->setAngle(m_angle);
    // 8. The main player's soul never waits out its time.
    const bool stickOut = std::fabs(stick.x) > StickRest || std::fabs(stick.y) > StickRest;
    if (isMainPlayer(*c) || stickOut)
        m_timer = 0.f;
    else
        m_timer += Singletons::m_this.getFrameTime();
}

// The pull is a spring, not a wall, so the soul can drift past the limit before it is brought
// back.
void StateDeadSoul::clamp(f32) {
    const StateDeadSoul_Template* tpl = soulTemplate();
    StickToPolylinePhysComponent* mover = m_owner ? m_owner->getCharacterPhys() : nullptr;
    const CameraControllerManager* cameras = CameraControllerManager::instance();
    AABB box;
    // The view box is taken at the soul's own depth. Without one there are no limits and no force
    // is added.
    if (!tpl || !mover || !m_actor || !cameras || !cameras->getAABB(m_actor->getDepth(), box))
        return;
    const Vec2d lo = box.getMin() + tpl->m_screenMargin;
    const Vec2d hi = box.getMax() - tpl->m_screenMargin;
    const Vec2d p = m_actor->get2DPos();
    // Signed distance past the limits, zero between them. With limits of -9 and 9, a position of
    // 10.5 gives 1.5, which at a stiffness of 100 is a force of -150; -9.5 gives -0.5 and a force
    // of 50.
    auto overshoot = [](f32 v, f32 min, f32 max) { return v < min ? v - min : v > max ? v - max : 0.f; };
    const Vec2d o(overshoot(p.x, lo.x, hi.x), overshoot(p.y, lo.y, hi.y));
    mover->setForce(mover->getForce() - o * tpl->m_screenSpringStiffness);
}

void StateDeadSoul::moveToPoint() {
    Hero* c = m_owner;
    if (!c || !m_actor)
        return;
    // Two-stage easing per call: the helper point chases the target and the actor chases the
    // helper. For a target 10 away the helper goes to 1 and the actor to 0.1, then to 1.9 and
    // 0.28, so the start is gentle.
    m_movePoint += (c->m_moveToPointTarget - m_movePoint) * 0.1f;
    const Vec2d p = m_actor->get2DPos() + (m_movePoint - m_actor->get2DPos()) * 0.1f;
    m_actor->set2DPos(p);
    // Squared distance, so the point counts as reached within half a unit.
    if ((p - c->m_moveToPointTarget).sqrnorm() < 0.25f)
        c->m_moveToPointReached = 1;
    // The position is set directly, so leftover speed would otherwise carry the soul off its path.
    if (StickToPolylinePhysComponent* mover = c->getCharacterPhys())
        mover->setSpeed(Vec2d(0.f, 0.f));
}

// The comparison is exact, so an actor in the middle of a size change, say at a ratio of 0.75,
// does not qualify. A zero initial scale is refused before the division.
bool StateDeadSoul::isActorGoodForRevive(const Actor* actor) const {
    if (!actor)
        return false;
    const f32 initial = actor->getWorldInitialScale().x;
    if (initial == 0.f)
        return false;
    const f32 ratio = actor->getScale().x / initial;
    return ratio == 1.f || ratio == 0.5f;
}

// Only records the request; checkStateChange acts on it. The position is copied now, so the revive
// uses the place of the hit even if the reviver moves on. A reviver that no longer resolves gives
// (0, 0).
void StateDeadSoul::startRevive(ActorRef reviver, const Vec2d& dir) {
    const Actor* actor = reviver.getActor();
    m_reviver = reviver;
    m_reviveDir = dir;
    m_reviverPos = actor ? actor->get2DPos() : Vec2d(0.f, 0.f);
}

void StateDeadSoul::processPunch(PunchStim* stim) {
    if (!stim || !m_owner)
        return;
    const Actor* sender = ActorRef(stim->getSender()).getActor();
    if (!isActorGoodForRevive(sender))
        return;
    // The hit must be accepted against the soul's faction and also report zero damage; one that
    // does damage does not revive.
    int damage = 0;
    if (!AIUtils::isEnemyHit(stim, m_owner->getFaction(), &damage) || damage != 0)
        return;
    // A thrown object revives in its thrower's name.
    const ObjectRef reviver = stim->getInstigator().isValid() ? stim->getInstigator() : stim->getSender();
    // Levels count from zero, so the push is the direction times 1 at level 0 and times 3 at level
    // 2.
    startRevive(ActorRef(reviver), stim->getDirection() * f32(stim->getLevel() + 1));
}

// Unlike a punch, a landing is not tested for faction or damage. The fall vector becomes the push
// unscaled.
void StateDeadSoul::processCrush(EventCrushed* event) {
    if (!event)
        return;
    const Actor* sender = ActorRef(event->getSender()).getActor();
    if (isActorGoodForRevive(sender))
        startRevive(ActorRef(sender), event->getFallVector());
}

// The lowest qualifying index wins. If nobody qualifies, the fields stay as they were and the soul
// goes on floating.
void StateDeadSoul::reviveOnFirstLivePlayer() {
    Hero* c = m_owner;
    Bor_GameManager* game = Bor_GameManager::get();
    if (!c || !game)
        return;
    // Indices below the count only: the slot past the last is no player.
    const u32 count = game->getMaxPlayerCount();
    for (u32 i = 0; i < count; ++i) {
        if (i == c->getPlayerIndex())
            continue;
        Player* player = game->getPlayer(i);
        if (!player || !player->isActive() || player->isDead())
            continue;
        Actor* actor = player->getCurrentActorObject();
        if (!actor || !isActorGoodForRevive(actor))
            continue;
        m_reviver = ActorRef(actor);
        m_reviveDir = Vec2d(1.f, 0.f);
        m_reviverPos = actor->get2DPos();
        return;
    }
}

} // namespace ZOK
