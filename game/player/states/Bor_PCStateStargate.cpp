/*
 * Runs the hero's gate passage as a small stage machine. Star-gate events only store their data
 * and a wanted stage; the next update switches to that stage, sets it up and moves the hero by
 * writing his position directly, because the mover stays disabled from onEnter to onExit. The pull
 * and the travel each report their end to the game manager and then drop into the hover by
 * themselves. Once an update has taken up the finished stage, checkStateChange hands over to
 * falling.
 */
#include "game/player/states/Bor_PCStateStargate.h"

#include <cmath>

#include "core/Assert.h"
#include "core/math/Seeder.h"
#include "engine/actors/ActorBind.h"
#include "game/events/Bor_StargateEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

typedef Bor_PlayerControllerComponent Hero;

// The wobble's noise: slow, one octave.
constexpr f32 NoiseFrequency = 0.2f;
constexpr f32 NoisePersistence = 0.5f;
constexpr u32 NoiseOctaves = 1;
// A spot this far left of the gate (or more) has the hero face left.
constexpr f32 FacingEpsilon = 0.00001f;
// Within this of the spot on every axis the hero has arrived.
constexpr f32 ArrivalDistance = 0.1f;
constexpr f32 Pi = 3.14159265f;

void setUpNoise(PerlinNoise& noise) {
    noise.setPersistence(NoisePersistence);
    noise.setOctaveCount(NoiseOctaves);
    noise.setFrequency(NoiseFrequency);
}

// A new seed for the noise, its offset redrawn from it.
void reseed(PerlinNoise& noise, u32 seed) {
    // The frequency is set to the value it already has, purely for the offset that call redraws,
    // so it has to come after the new seed.
    noise.setSeed(seed);
    noise.setFrequency(noise.getFrequency());
}

} // namespace

// Two noises with the same settings, one for each axis. onEnter gives them separate seeds; with a
// shared one x and y would be equal and the hero would only drift along a diagonal.
StateStargate::StateStargate() {
    setUpNoise(m_noiseX);
    setUpNoise(m_noiseY);
}

StateStargate::~StateStargate() {
    // The hero's actor goes with its components: the trail is only asked to go.
    if (Actor* trail = m_trailActor.getActor())
        trail->requestDestruction();
    m_trailActor = ActorRef();
}

StringID StateStargate::getAnimAction() const { return StringID("Stargate"); }

// Announces the trail actor to the spawner when the hero loads, so that startTrail can later take
// it from the generator. Without a path nothing is declared.
void StateStargate::onActorLoaded(Pickable::HotReloadType) {
    const Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!tpl || !m_actor || tpl->m_stargateActorPath.isEmpty())
        return;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    if (spawner)
        spawner->declareNeedsSpawnee(m_actor, &m_trailGenerator, tpl->m_stargateActorPath);
}

void StateStargate::onEnter() {
    Bor_State::onEnter();
    // Both stages start equal, so it is m_stageJustSet that makes the first update run
    // setNextStage. The suck point and the facing reference are not reset here and must be in
    // place by that update.
    m_stage = m_nextStage = Stage_SuckedIn;
    m_stageTime = 0.f;
    m_rollFrom = m_rollTo = m_rollTimer = m_rollTime = 0.f;
    m_slowTotal = m_slowTimer = 0.f;
    m_slowDownAtEnd = false;
    m_stageJustSet = true;
    m_velocity = Vec3d::Zero;
    m_travelPath.clear();
    Seeder& seeder = Seeder::getSharedSeeder();
    reseed(m_noiseX, seeder.GetU32());
    reseed(m_noiseY, seeder.GetU32());
    Hero* c = m_owner;
    if (!c)
        return;
    c->detachFromEverything();
    c->resetMoveToPoint();
    if (StickToPolylinePhysComponent* mover = c->getCharacterPhys()) {
        mover->setDisabled(1);
        // The spring starts from the speed the hero came in with, so the pull bends his motion
        // instead of stopping it first.
        m_velocity = Vec3d(mover->getSpeed(), 0.f);
    }
}

void StateStargate::onExit() {
    // The hover is never reported: the pull and the travel have already sent their own end before
    // dropping into it. Leaving during another stage reports that stage with 1 instead of the 0 of
    // a stage that ran to its end.
    if (m_stage != Stage_Wait)
        sendStageFinished(m_stage, 1);
    if (Hero* c = m_owner)
        if (StickToPolylinePhysComponent* mover = c->getCharacterPhys())
            mover->setDisabled(0);
    stopTrail();
}

bool StateStargate::checkStateChange(f32) {
    Hero* c = m_owner;
    if (!c || m_stage != Stage_Finished)
        return false;
    c->changeState(&c->m_stateFalling);
    return true;
}

void StateStargate::onEvent(Event* event) {
    if (const Bor_EventStargateUse* use = DynamicCast<Bor_EventStargateUse>(event))
        processStargateUse(use);
}

// Data is taken over at once, the stage change waits for the next update. An event that names the
// stage already running replaces its data without setting the stage up again.
void StateStargate::processStargateUse(const Bor_EventStargateUse* event) {
    if (event->m_stage == i32(Stage_SuckedIn)) {
        m_suckPoint = event->m_firstPos;
        m_facingRef = event->m_secondPos;
    } else if (event->m_stage == i32(Stage_Travel)) {
        m_travelPath = event->m_path;
        m_slowDownAtEnd = event->m_value != 0;
    }
    m_nextStage = u32(event->m_stage);
}

void StateStargate::update(f32 dt) {
    // setNextStage can itself end a travel and turn the stage into the hover, so the switch below
    // must read m_stage only afterwards.
    if (m_stageJustSet || m_stage != m_nextStage)
        setNextStage();
    switch (m_stage) {
    case Stage_SuckedIn:
        updateSuckedIn(dt);
        break;
    case Stage_Wait:
        updateWait(dt);
        break;
    case Stage_Travel:
        updateTravel(dt);
        break;
    default:
        break;
    }
    // Comes after the stage's step so that the trail gets this frame's position and not the last
    // one.
    updateTrail(dt);
    m_stageJustSet = false;
}

void StateStargate::setNextStage() {
    m_stage = m_nextStage;
    m_stageTime = 0.f;
    const Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!tpl || !m_actor)
        return;
    if (m_stage == Stage_Travel) {
        // A path with no second point has no way to go: the travel is over.
        if (m_travelPath.GetNumPoints() < 2) {
            endTravel();
            return;
        }
        startTrail();
        const Vec3d d = m_travelPath.GetNthPoint(1) - m_travelPath.GetNthPoint(0);
        // Two points at one place give no direction: no roll.
        const Vec2d step = d.truncateTo2D();
        // The cosine of the angle between the first leg and the x axis. A leg of (0, 3) gives 0,
        // hence a roll of -1.571, or 1.571 for a flipped hero. Rounding can push the value just
        // past 1 or -1, where acos has no result, so both ends are caught below.
        const f32 cosine = step.dot(step) > 0.f ? Vec2d::Right.dot(step.normalized()) : 1.f;
        m_rollFrom = 0.f;
        m_rollTo = cosine > 1.f ? 0.f : cosine < -1.f ? -Pi : -std::acos(cosine);
        if (m_actor->isFlipped())
            m_rollTo = -m_rollTo;
        // The first roll lasts until the path's second point. m_rollTime is kept because the roll
        // back before the end takes equally long.
        m_rollTimer = m_rollTime = m_travelPath.GetTimeAt(1);
        applyRoll();
    } else if (m_stage == Stage_SuckedIn) {
        // The pull aims at the spot plus the wobble's offset at time 0, while the hover centre
        // stays on the bare spot. The hover also starts at time 0, so its first target is the
        // point the pull led to.
        const Vec2d n = Vec2d(m_noiseX.Get(0.f), m_noiseY.Get(0.f)) * tpl->m_stargateWobbleAmplitude;
        const Vec3d spot = m_suckPoint;
        m_hoverCentre = spot.truncateTo2D();
        m_suckPoint = m_suckPoint + Vec3d(n, 0.f);
        // Uses the spot without the wobble, so the noise cannot turn the hero. A spot at x 2 with
        // the reference at x 5 gives -3 and flips him.
        m_actor->setFlipped(Vec2d::Right.dot((spot - m_facingRef).truncateTo2D()) <= -FacingEpsilon ? 1 : 0);
    }
}

void StateStargate::updateSuckedIn(f32 dt) {
    Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!tpl || !m_actor)
        return;
    const Vec3d toPoint = m_suckPoint - m_actor->getPos();
    // Velocity is updated first and the position then moves with the new value. At rest 2 units
    // away, with a stiffness of 10 and a dt of 0.1, the velocity becomes 2 and the step 0.2.
    m_velocity =
        m_velocity + (toPoint * tpl->m_stargateSuckInStiffness - m_velocity * tpl->m_stargateSuckInDamping) * dt;
    if (StickToPolylinePhysComponent* mover = c->getCharacterPhys())
        mover->setSpeed(m_velocity.truncateTo2D());
    const Vec3d pos = m_actor->getPos() + m_velocity * dt;
    m_actor->setPos(pos);
    const bool within = std::fabs(toPoint.x) <= ArrivalDistance && std::fabs(toPoint.y) <= ArrivalDistance &&
                        std::fabs(toPoint.z) <= ArrivalDistance;
    // Catches a step that jumps over the spot: 1 unit away and moving 1.2 leaves -0.2 along the
    // old direction, which counts as arrived. Without it a fast hero could swing back and forth
    // past the arrival box.
    const bool overshot = (m_suckPoint - pos).dot(toPoint.normalized()) <= 0.f;
    if (!within && !overshot)
        return;
    sendStageFinished(Stage_SuckedIn, 0);
    // Setting both values keeps the next update from running setNextStage, so the stage time has
    // to be cleared by hand.
    m_stage = m_nextStage = Stage_Wait;
    m_stageTime = 0.f;
}

void StateStargate::updateWait(f32 dt) {
    const Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!tpl || !m_actor)
        return;
    const f32 amplitude = tpl->m_stargateWobbleAmplitude;
    Vec2d n = Vec2d(m_noiseX.Get(m_stageTime), m_noiseY.Get(m_stageTime)) * amplitude;
    // An offset that reaches the amplitude on either axis is shrunk on both: 0.5 at a dt of 0.02
    // becomes 0.49.
    if (std::fabs(n.x) >= std::fabs(amplitude) || std::fabs(n.y) >= std::fabs(amplitude))
        n = n * (1.f - dt);
    m_actor->setPos(Vec3d(m_hoverCentre + n, m_actor->getPos().z));
    // In this stage the time is the noise's position, scaled by the template, and not seconds.
    m_stageTime += dt * tpl->m_stargateWobbleTimeScale;
}

void StateStargate::updateTravel(f32 dt) {
    const Hero* c = m_owner;
    const Bor_PlayerControllerComponent_Template* tpl = c ? c->getHeroTemplate() : nullptr;
    if (!tpl || !m_actor)
        return;
    // Checked again here because an event can replace the path while the travel is running.
    if (m_travelPath.GetNumPoints() < 2) {
        endTravel();
        return;
    }
    const f32 end = m_travelPath.GetTimeAt(i32(m_travelPath.GetNumPoints()) - 1);
    // 1. The slow-down over the end of the last leg.
    if (m_slowDownAtEnd && m_slowTimer <= 0.f) {
        const f32 slowTime = tpl->m_stargateSlowDownTime;
        const f32 start = end - slowTime > 0.f ? end - slowTime : 0.f;
        // True in the frame whose step reaches the start. With an end of 5 and a slow time of 2
        // that is 3; a path shorter than the slow time slows from 0 over its whole length.
        if (m_stageTime <= start && m_stageTime + dt >= start) {
            const f32 total = slowTime < end ? slowTime : end;
            // A slow-down of no time does not run.
            m_slowTotal = m_slowTimer = total > 0.f ? total : 0.f;
        }
    }
    if (m_slowTimer > 0.f && m_slowTotal > 0.f) {
        const f32 r = m_slowTimer / m_slowTotal;
        // Full speed at the beginning, 0.4 at half the timer and close to 0.2 at its end. Since dt
        // itself is scaled, the path, the roll and this timer all slow down together.
        dt *= 0.2f + 0.8f * r * r;
        m_slowTimer = m_slowTimer - dt > 0.f ? m_slowTimer - dt : 0.f;
    }
    // 2.
    const f32 before = m_stageTime;
    // Held at the end so that the hero stops on the last point and the test for the end below is
    // sure to pass.
    m_stageTime = m_stageTime + dt < end ? m_stageTime + dt : end;
    Vec3d pos = m_actor->getPos();
    m_travelPath.GetInterpolatedAtTime(m_stageTime, pos);
    m_actor->setPos(pos);
    // 3. The roll, and the roll back before the end.
    if (m_rollTimer > 0.f) {
        m_rollTimer = m_rollTimer - dt > 0.f ? m_rollTimer - dt : 0.f;
        applyRoll();
    }
    const f32 rollBack = end - m_rollTime;
    // Only the step that crosses this time starts the roll back, so it starts once. It begins at
    // the hero's current angle, so a first roll still running is taken over without a jump.
    if (before < rollBack && m_stageTime >= rollBack) {
        m_rollTo = 0.f;
        m_rollFrom = m_actor->getAngle();
        m_rollTimer = m_rollTime;
        applyRoll();
    }
    // 4.
    if (m_stageTime >= end)
        endTravel();
}

void StateStargate::applyRoll() {
    if (!m_actor)
        return;
    if (!(m_rollTime > 0.f)) {
        m_rollTimer = 0.f;
        m_actor->setAngle(m_rollTo);
        return;
    }
    // Linear in the time used up: from 0 to -1.2 over 2 seconds, with 0.5 left, gives -0.9.
    m_actor->setAngle(m_rollFrom + (1.f - m_rollTimer / m_rollTime) * (m_rollTo - m_rollFrom));
}

void StateStargate::endTravel() {
    sendStageFinished(Stage_Travel, 0);
    m_stage = m_nextStage = Stage_Wait;
    m_stageTime = 0.f;
    if (!m_actor)
        return;
    // The hover starts at the wobble's first offset from its centre: the
    // centre lies that far back, so that the hero hovers on from where the
    // path left him instead of jumping by up to the amplitude.
    const Bor_PlayerControllerComponent_Template* tpl = m_owner ? m_owner->getHeroTemplate() : nullptr;
    const f32 amplitude = tpl ? tpl->m_stargateWobbleAmplitude : 0.f;
    // With the hero at x 10 and a first offset of 0.3 the centre lies at 9.7, and the hover's
    // first frame puts him at 10 again. This relies on the stage time being 0.
    m_hoverCentre = m_actor->get2DPos() - Vec2d(m_noiseX.Get(0.f), m_noiseY.Get(0.f)) * amplitude;
}

void StateStargate::sendStageFinished(u32 stage, u32 left) const {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    if (!game || !m_actor)
        return;
    Bor_EventStargateStageFinished finished;
    finished.setSender(m_actor->getRef());
    finished.m_value0 = i32(stage);
    finished.m_value1 = i32(left);
    game->onEvent(&finished);
}

void StateStargate::startTrail() {
    // The trail outlives a travel and is stopped in onExit, so a second travel in the same passage
    // keeps the one already there.
    if (!m_actor || m_trailActor.isValid() || !m_trailGenerator.isValid())
        return;
    Actor* trail = m_trailGenerator.getSpawnee(m_actor->getScene(), m_actor->getPos(), 0.f);
    if (!trail)
        return;
    trail->loadResources();
    trail->enable();
    m_trailActor = ActorRef(trail);
    m_actor->getBinding()->bindChild(trail->getRef());
}

void StateStargate::stopTrail() {
    if (!m_trailActor.isValid())
        return;
    // The member is cleared first, which lets startTrail spawn a new trail; the copy serves to
    // unbind and destroy the old one.
    const ActorRef trailRef = m_trailActor;
    m_trailActor = ActorRef();
    if (m_actor)
        m_actor->getBinding()->queueChildRemoval(trailRef.getObjectRef());
    if (Actor* trail = trailRef.getActor())
        trail->requestDestruction();
}

void StateStargate::updateTrail(f32) {
    if (!m_actor)
        return;
    if (Actor* trail = m_trailActor.getActor())
        trail->setPos(m_actor->getPos());
}

void StateStargate::updateAnimInputs() {
    if (m_owner && m_owner->hasAnimInputs())
        m_owner->writeAnimInput(Bor_PlayerInputIds::StargateSlot_Stage, f32(m_stage));
}

} // namespace ZOK
