/*
 * Throws an actor that was hit, shapes gravity during its flight and decides when the reaction is
 * over; two variants build on it, one that throws by chance and one that fires a bullet.
 * Activation saves the physics multipliers, clears the speed and then calls the virtual
 * setupHitForce(), which is where the earthquake variant steps in. Each update first tests for the
 * end, then steers gravity: extra pull on the way up, no gravity during the hang, and a ramp back
 * to the saved value. Deactivation writes the saved multipliers back, so they must be read before
 * anything changes them. The bullet variant lets an animation marker set a flag, and its next
 * update does the launch.
 */
#include "game/ai/Bor_AIGround_ReceiveNormalHitAction.h"

#include <cmath>

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/managers/WorldManager.h"
#include "engine/physics/PolyLineEdge.h"
#include "engine/world/World.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIGround_ReceiveEarthquakeHitAction.h"
#include "game/ai/Bor_AIGround_ReceiveHitLaunchBulletAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/events/Bor_BossEvents.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

f32 clamp01(f32 v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// The signed angle of a unit direction from (1, 0): the arc cosine of its
// x, negative when its y is 0 or less.
f32 signedAngle(const Vec2d& dir) {
    // Rounding can leave a unit vector's x slightly beyond 1, and acos would then return NaN,
    // which would spread into forces and angles.
    const f32 x = dir.x < -1.f ? -1.f : (dir.x > 1.f ? 1.f : dir.x);
    const f32 a = std::acos(x);
    return dir.y <= 0.f ? -a : a;
}

} // namespace

// --- normal template ---------------------------------------------------------------

Bor_AIGround_ReceiveNormalHitAction_Template::Bor_AIGround_ReceiveNormalHitAction_Template()
    : m_frictionMultiplier(1.f), m_airGravityMultiplier(1.f), m_hitForce(0.f), m_upForce(0.f), m_randomForce(0.f),
      m_randomAngle(1.22173f), m_spareA(0.f), m_hangTime(0.f), m_gravityRampTime(0.f), m_pushBackForce(0.f),
      m_blocksHits(0), m_spareB(0.f), m_spareC(0.f), m_ejectAnimRange(0.f), m_extraGravity(500.f),
      m_extraGravityHeight(0.f), m_spareD(0.5f), m_finishOnTimer(0), m_antigravAtOnce(0), m_upAlongEdgeNormal(0) {}

void Bor_AIGround_ReceiveNormalHitAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The values carry no names and are matched by position after the base's. The spare fields
    // therefore have to stay in the sequence, because dropping one would shift every value behind
    // it.
    Bor_AIGroundReceiveHitAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_frictionMultiplier);
    serializer->Serialize(nullptr, m_airGravityMultiplier);
    serializer->Serialize(nullptr, m_hitForce);
    serializer->Serialize(nullptr, m_upForce);
    serializer->Serialize(nullptr, m_randomForce);
    serializer->Serialize(nullptr, m_randomAngle);
    serializer->Serialize(nullptr, m_spareA);
    serializer->Serialize(nullptr, m_hangTime);
    serializer->Serialize(nullptr, m_gravityRampTime);
    serializer->Serialize(nullptr, m_pushBackForce);
    serializer->Serialize(nullptr, m_blocksHits);
    serializer->Serialize(nullptr, m_spareB);
    serializer->Serialize(nullptr, m_spareC);
    serializer->Serialize(nullptr, m_ejectAnimRange);
    serializer->Serialize(nullptr, m_extraGravity);
    serializer->Serialize(nullptr, m_extraGravityHeight);
    serializer->Serialize(nullptr, m_spareD);
    serializer->Serialize(nullptr, m_finishOnTimer);
    serializer->Serialize(nullptr, m_antigravAtOnce);
    serializer->Serialize(nullptr, m_upAlongEdgeNormal);
}

AIAction* Bor_AIGround_ReceiveNormalHitAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIGround_ReceiveNormalHitAction();
}

// --- normal action -------------------------------------------------------------------

Bor_AIGround_ReceiveNormalHitAction::Bor_AIGround_ReceiveNormalHitAction()
    : m_normalPhys(nullptr), m_receiveHitBehavior(nullptr), m_startHeight(0.f), m_antigravPhase(0), m_attackerPos(),
      m_pushBackActive(0), m_firstFrame(1), m_savedFriction(1.f), m_savedGravity(1.f), m_hangTimer(0.f),
      m_rampTimer(0.f), m_stunned(0), m_ejectCursor(0.f), m_spareA(0.f) {}

// The templates of the two variants derive from this one and pass the cast too, so they share all
// of these settings. The result is null for any other type, and callers have to test it.
const Bor_AIGround_ReceiveNormalHitAction_Template* Bor_AIGround_ReceiveNormalHitAction::getNormalTemplate() const {
    return DynamicCast<Bor_AIGround_ReceiveNormalHitAction_Template>(m_template);
}

void Bor_AIGround_ReceiveNormalHitAction::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIGroundReceiveHitAction::onActorLoaded(type);
    m_normalPhys = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
    // Null when the action runs under a different kind of behaviour.
    m_receiveHitBehavior = DynamicCast<Bor_AIReceiveHitBehavior>(m_aiBehavior);
    if (const Bor_AIGround_ReceiveNormalHitAction_Template* tpl = getNormalTemplate())
        m_spareA = tpl->m_spareA;
    if (m_actor && m_aiComponent) {
        m_actor->registerEvent(EventStimNotify::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(EventQueryBlocksHits::GetClassCRCStatic(), m_aiComponent);
    }
}

void Bor_AIGround_ReceiveNormalHitAction::onActivate() {
    Bor_AIGroundReceiveHitAction::onActivate();
    const Bor_AIGround_ReceiveNormalHitAction_Template* tpl = getNormalTemplate();
    // The state of the previous hit is cleared before the early return below, so it does not
    // survive into this one even when there is no physics component or template. A phase of 1 from
    // the template skips the climb and goes straight to the hang.
    m_stunned = 0;
    m_attackerPos = Vec2d(0.f, 0.f);
    m_pushBackActive = 0;
    m_firstFrame = 1;
    m_antigravPhase = tpl ? tpl->m_antigravAtOnce : 0;
    m_startHeight = m_actor ? m_actor->getPos().y : 0.f;
    if (!m_normalPhys || !tpl)
        return;
    // Both values are read before the lines below replace them, since onDeactivate() writes them
    // back.
    m_savedFriction = m_normalPhys->getFrictionMultiplier();
    m_savedGravity = m_normalPhys->getGravityMultiplier();
    m_normalPhys->setFrictionMultiplier(tpl->m_frictionMultiplier);
    if (!m_normalPhys->getStickedEdge())
        m_normalPhys->setGravityMultiplier(tpl->m_airGravityMultiplier);
    m_normalPhys->setSpeed(Vec2d(0.f, 0.f));
    // This call is virtual and may add no force at all, as when an earthquake leaves the actor
    // standing. The push back that follows is separate and can still apply then.
    setupHitForce();
    // The hit parameter serves as the radius of the push, so zero switches the push off and also
    // keeps it out of the division below.
    if (tpl->m_pushBackForce > 0.f && m_hitParameter != 0.f)
        if (Actor* attacker = AIUtils::getActor(m_attacker)) {
            m_attackerPos = attacker->get2DPos();
            if (m_normalPhys->getStickedEdge() && m_actor) {
                const Vec2d d = m_actor->get2DPos() - m_attackerPos;
                const f32 dist = std::sqrt(d.x * d.x + d.y * d.y);
                // The push fades linearly with distance and applies to an actor on an edge. With a
                // radius of 4, a force of 100 and an attacker 1 unit away, it is (1 - 0.25) * 100
                // = 75 along the hit direction; from 4 units on there is none.
                if (dist < m_hitParameter)
                    m_normalPhys->setForce(m_normalPhys->getForce() +
                                           m_hitDir * ((1.f - clamp01(dist / m_hitParameter)) * tpl->m_pushBackForce));
            }
        }
    if (tpl->m_hangTime > 0.f || tpl->m_gravityRampTime > 0.f) {
        m_hangTimer = tpl->m_hangTime;
        m_rampTimer = tpl->m_gravityRampTime;
        // Gravity goes off at once only if the template skips the climb and has a hang time. With
        // a ramp alone, the first update sets the ramp's opening value.
        if (m_antigravPhase && tpl->m_hangTime > 0.f)
            m_normalPhys->setGravityMultiplier(0.f);
    }
}

void Bor_AIGround_ReceiveNormalHitAction::setupHitForce() {
    const Bor_AIGround_ReceiveNormalHitAction_Template* tpl = getNormalTemplate();
    if (!m_normalPhys || !tpl)
        return;
    Vec2d force = m_hitDir * tpl->m_hitForce;
    const PolyLineEdge* edge = m_normalPhys->getStickedEdge();
    // On an edge the upward part may follow the edge's left normal, so a slope throws the actor
    // away from its surface: an edge running along (1, 0) gives (0, 1). In every other case it
    // points against the current gravity, or along world y without an AI component.
    if (tpl->m_upAlongEdgeNormal && edge) {
        const Vec2d& d = edge->getDirection();
        force = force + Vec2d(-d.y, d.x) * tpl->m_upForce;
    } else {
        const Vec2d up = m_aiComponent ? -m_aiComponent->getCurrentGravityDir() : Vec2d(0.f, 1.f);
        force = force + up * tpl->m_upForce;
    }
    // The force is added to what is already pending, not put in its place. The random force and
    // the push back pile on in the same way, so the order of these steps does not change the sum.
    m_normalPhys->setForce(m_normalPhys->getForce() + force);
    if (tpl->m_randomForce != 0.f)
        setupRandomHitForce();
}

void Bor_AIGround_ReceiveNormalHitAction::setupRandomHitForce() {
    const Bor_AIGround_ReceiveNormalHitAction_Template* tpl = getNormalTemplate();
    if (!m_normalPhys || !tpl)
        return;
    // The random direction is centred on the hit direction in the air, and on the edge's left
    // normal when the actor stands on one.
    Vec2d base = m_hitDir;
    if (const PolyLineEdge* edge = m_normalPhys->getStickedEdge())
        base = Vec2d(-edge->getDirection().y, edge->getDirection().x);
    const f32 spread = tpl->m_randomAngle.ToRadians();
    // The draw covers the spread on both sides of the base angle. For a level edge the base is
    // about 1.571, so a spread of 1.2 gives angles between 0.371 and 2.771, all of which still
    // lead away from the ground.
    const f32 a = signedAngle(base) + Seeder::getSharedSeeder().GetFloat(-spread, spread);
    m_normalPhys->setForce(m_normalPhys->getForce() + Vec2d(std::cos(a), std::sin(a)) * tpl->m_randomForce);
    faceAttacker();
}

void Bor_AIGround_ReceiveNormalHitAction::updateHit(f32 dt) {
    Bor_AIGroundReceiveHitAction::updateHit(dt);
    // Tested after the base call and repeated on every update while landed. The gravity steps in
    // update() run later in the same frame and may set another value.
    if (m_landed && m_normalPhys)
        m_normalPhys->setGravityMultiplier(m_savedGravity);
}

void Bor_AIGround_ReceiveNormalHitAction::update(f32 dt) {
    AIAction::update(dt);
    updateHit(dt);
    const Bor_AIGround_ReceiveNormalHitAction_Template* tpl = getNormalTemplate();
    // The first update never ends the reaction, so a timer or animation state left from before the
    // hit cannot cut it short.
    if (!m_firstFrame && m_aiBehavior) {
        const bool timerDone = isReactionTimerDone();
        // With m_finishOnTimer the timer alone decides, even in the air or in mid-animation.
        // Otherwise a finished animation is enough by itself, while the timer counts only after a
        // landing.
        if (tpl && tpl->m_finishOnTimer) {
            if (timerDone) {
                m_aiBehavior->onActionFinished();
                return;
            }
        } else if (isAnimFinished() || (timerDone && m_landed)) {
            m_aiBehavior->onActionFinished();
            // Return here, because the behaviour may have deactivated this action in the call
            // above, and the gravity steps below would undo the restore.
            return;
        }
    }
    if (m_normalPhys && tpl && m_actor) {
        const bool hangOrRamp = tpl->m_hangTime > 0.f || tpl->m_gravityRampTime > 0.f;
        if (!m_antigravPhase) {
            // The climb is over in the first update that finds the actor moving down and off any
            // edge. The phase then stays at 1 until the next activation.
            if (m_normalPhys->getSpeed().y < 0.f && !m_normalPhys->getStickedEdge()) {
                m_antigravPhase = 1;
                if (hangOrRamp)
                    m_normalPhys->setGravityMultiplier(0.f);
            } else {
                // The extra pull is full at the start height and shrinks as the actor rises, which
                // slows the climb most near the ground. With an extra of 500, a height of 2 and a
                // saved multiplier of 1, gravity is 501 at the start, 251 after 1 unit and 1 after
                // 2 units. A height of 0, the default, turns it off.
                const f32 extra = tpl->m_extraGravityHeight > 0.f
                                      ? (1.f - (m_actor->getPos().y - m_startHeight) / tpl->m_extraGravityHeight) *
                                            tpl->m_extraGravity
                                      : 0.f;
                m_normalPhys->setGravityMultiplier(m_savedGravity + extra);
            }
        } else {
            m_hangTimer = m_hangTimer - dt > 0.f ? m_hangTimer - dt : 0.f;
            if (m_hangTimer > 0.f) {
                m_normalPhys->setGravityMultiplier(0.f);
            } else {
                // The ramp starts in the same update in which the hang runs out, so no frame
                // passes between the two.
                m_rampTimer = m_rampTimer - dt > 0.f ? m_rampTimer - dt : 0.f;
                if (m_rampTimer > 0.f && tpl->m_gravityRampTime > 0.f)
                    m_normalPhys->setGravityMultiplier(m_savedGravity - m_rampTimer / tpl->m_gravityRampTime);
                else
                    m_normalPhys->setGravityMultiplier(m_savedGravity);
            }
        }
        if (tpl->m_ejectAnimRange != 0.f && m_aiComponent) {
            const Vec2d& g = m_aiComponent->getCurrentGravityDir();
            const Vec2d& v = m_normalPhys->getSpeed();
            // The speed along gravity is mapped to a cursor from 0 to 1, with 0.5 for no vertical
            // motion. For a range of 10, rising at 5 or faster gives 0 and falling at 5 or faster
            // gives 1. updateAnimInputs() hands the result to the animation.
            m_ejectCursor = clamp01((v.x * g.x + v.y * g.y + 0.5f * tpl->m_ejectAnimRange) / tpl->m_ejectAnimRange);
        }
    }
    m_firstFrame = 0;
}

void Bor_AIGround_ReceiveNormalHitAction::onDeactivate() {
    Bor_AIGroundReceiveHitAction::onDeactivate();
    // onActivate() loads the timers only for templates with a hang or ramp time, so they are
    // emptied here and do not carry over into a later hit.
    m_hangTimer = 0.f;
    m_rampTimer = 0.f;
    if (m_normalPhys) {
        m_normalPhys->setFrictionMultiplier(m_savedFriction);
        m_normalPhys->setGravityMultiplier(m_savedGravity);
    }
}

void Bor_AIGround_ReceiveNormalHitAction::onEvent(Event* event) {
    Bor_AIGroundReceiveHitAction::onEvent(event);
    // Without a matching template the query is left as it came, not answered with 0.
    if (EventQueryBlocksHits* query = DynamicCast<EventQueryBlocksHits>(event))
        if (const Bor_AIGround_ReceiveNormalHitAction_Template* tpl = getNormalTemplate())
            query->setBlocks(tpl->m_blocksHits);
}

void Bor_AIGround_ReceiveNormalHitAction::updateAnimInputs() {
    Bor_AIGroundReceiveHitAction::updateAnimInputs();
    setAIAnimInput(m_animatedComponent, StringID("Stunned"), u32(m_stunned));
    const Bor_AIGround_ReceiveNormalHitAction_Template* tpl = getNormalTemplate();
    // The cursor is set only when the template gives a range, so an animation that plays by itself
    // is not held at a fixed point.
    if (tpl && tpl->m_ejectAnimRange != 0.f && m_animLightComponent)
        m_animLightComponent->setProceduralCursor(m_ejectCursor);
}

// --- earthquake --------------------------------------------------------------------

void Bor_AIGround_ReceiveEarthquakeHitAction_Template::SerializeImpl(CSerializerObject* serializer,
                                                                     ESerializeFlags flags) {
    Bor_AIGround_ReceiveNormalHitAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_ejectChance);
}

AIAction* Bor_AIGround_ReceiveEarthquakeHitAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIGround_ReceiveEarthquakeHitAction();
}

// Runs from the base's onActivate(), after the speed has been cleared. On an edge a draw below the
// chance throws the actor: with 0.5, a draw of 0.3 throws it and 0.7 does not. Off an edge no draw
// is made and the actor is thrown.
void Bor_AIGround_ReceiveEarthquakeHitAction::setupHitForce() {
    const Bor_AIGround_ReceiveEarthquakeHitAction_Template* tpl =
        DynamicCast<Bor_AIGround_ReceiveEarthquakeHitAction_Template>(m_template);
    if (m_normalPhys && m_normalPhys->getStickedEdge())
        m_ejected = Seeder::getSharedSeeder().GetFloat() < (tpl ? tpl->m_ejectChance : 0.5f) ? 1 : 0;
    else
        m_ejected = 1;
    // The base call adds the hit, upward and random forces, so an actor that is not thrown gets
    // none of the three.
    if (m_ejected)
        Bor_AIGround_ReceiveNormalHitAction::setupHitForce();
    // Written for both outcomes, so a 1 from an earlier earthquake does not linger in the
    // animation.
    setAIAnimInput(m_animatedComponent, StringID("Ejected"), u32(m_ejected));
}

// --- launch bullet -----------------------------------------------------------------

void Bor_AIGround_ReceiveHitLaunchBulletAction_Template::SerializeImpl(CSerializerObject* serializer,
                                                                       ESerializeFlags flags) {
    Bor_AIGround_ReceiveNormalHitAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_bulletPath);
    serializer->Serialize(nullptr, m_bulletBone);
    serializer->Serialize(nullptr, m_launchMarker);
    serializer->Serialize(nullptr, m_bulletSpeed);
}

AIAction* Bor_AIGround_ReceiveHitLaunchBulletAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIGround_ReceiveHitLaunchBulletAction();
}

void Bor_AIGround_ReceiveHitLaunchBulletAction::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIGround_ReceiveNormalHitAction::onActorLoaded(type);
    const Bor_AIGround_ReceiveHitLaunchBulletAction_Template* tpl =
        DynamicCast<Bor_AIGround_ReceiveHitLaunchBulletAction_Template>(m_template);
    // The bullet is announced to the spawner at load time, ahead of the getSpawnee() call in
    // launch(). An empty path announces nothing.
    if (tpl && m_actor && !tpl->m_bulletPath.isEmpty())
        if (Spawner* spawner = Spawner::instance())
            spawner->declareNeedsSpawnee(m_actor, &m_generator, tpl->m_bulletPath);
}

void Bor_AIGround_ReceiveHitLaunchBulletAction::onEvent(Event* event) {
    Bor_AIGround_ReceiveNormalHitAction::onEvent(event);
    const Bor_AIGround_ReceiveHitLaunchBulletAction_Template* tpl =
        DynamicCast<Bor_AIGround_ReceiveHitLaunchBulletAction_Template>(m_template);
    // The marker only raises a flag and the spawn waits for update(), outside the event's
    // dispatch. Several matching markers before that update still give one bullet.
    if (AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event))
        if (tpl && marker->m_name == tpl->m_launchMarker)
            m_launchPending = 1;
}

void Bor_AIGround_ReceiveHitLaunchBulletAction::update(f32 dt) {
    Bor_AIGround_ReceiveNormalHitAction::update(dt);
    // Tested after the base update even if that call finished the reaction, so a marker at the
    // very end still fires. The flag drops whether or not a bullet came out, so a failed launch is
    // not tried again.
    if (m_launchPending) {
        launch();
        m_launchPending = 0;
    }
}

Actor* Bor_AIGround_ReceiveHitLaunchBulletAction::launch() {
    const Bor_AIGround_ReceiveHitLaunchBulletAction_Template* tpl =
        DynamicCast<Bor_AIGround_ReceiveHitLaunchBulletAction_Template>(m_template);
    if (!tpl || !m_actor)
        return nullptr;
    Vec2d pos = m_actor->get2DPos();
    Vec2d dir(0.f, 0.f);
    if (m_animLightComponent && m_animLightComponent->isLoaded()) {
        // The bone is looked up at the first launch that finds the animation loaded, and the index
        // is kept. NoBone means not looked up yet, and NoBone - 1 means looked up and not found,
        // which saves repeating a search that failed.
        if (m_boneIndex == NoBone) {
            const i32 index = m_animLightComponent->getBoneIndex(tpl->m_bulletBone);
            m_boneIndex = index < 0 ? NoBone - 1 : u32(index);
        }
        if (m_boneIndex < NoBone - 1) {
            m_animLightComponent->getBonePos(m_boneIndex, pos, 0);
            m_animLightComponent->getBoneOrientation(m_boneIndex, dir);
        }
    }
    f32 angle = signedAngle(dir);
    // A flipped actor faces the other way, so the angle is mirrored about the vertical: 0.5
    // becomes about 2.64.
    if (m_actor->isFlipped())
        angle = MTH_PI - angle;
    const Vec2d velocity = dir * tpl->m_bulletSpeed;
    WorldManager* worlds = WorldManager::instance();
    World* world = worlds ? worlds->getCurrentWorldPtr() : nullptr;
    Scene* scene = world ? world->getRootScene() : nullptr;
    Actor* bullet = m_generator.getSpawnee(scene, Vec3d(pos.x, pos.y, m_actor->getDepth()), angle);
    if (!bullet)
        return nullptr;
    bullet->enable();
    EventSetDirection direction;
    // The event carries the direction multiplied by the template's speed, not a unit vector.
    direction.setSender(m_actor->getRef());
    direction.setDirection(velocity);
    bullet->onEvent(&direction);
    // This second event goes to the shooter itself, with the bullet's reference as its value, so
    // whatever listens on the actor can tell which bullet was fired. It is sent after the bullet
    // has been enabled and given its velocity.
    Bor_EventHunterBulletLaunched launched;
    launched.setSender(m_actor->getRef());
    launched.m_value = i32(bullet->getRef().getValue());
    m_actor->onEvent(&launched);
    return bullet;
}

} // namespace ZOK
