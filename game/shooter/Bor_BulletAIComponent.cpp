/*
 * Flies an AI-driven bullet actor through launch, flight and one of two deaths, with a homing
 * variant and a ground-walking variant built on it. An EventSetDirection starts the flight: it
 * resets the counters, sets speed, flip and angle, and records the event's sender as launcher.
 * Each update then checks screen, health, water and life time in that order, steers by adding a
 * force to the physics component, and tests the animated nose shape against edges and characters.
 * The variants replace the steering step and inherit the rest. Deaths go through die, which plays
 * a behavior, or directDestroy, which retires the actor without one; both release the camera
 * binding.
 */
#include "game/shooter/Bor_BulletAIComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/PhysComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineUtils.h"
#include "engine/world/World.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/shooter/Bor_ShooterVacuumSkill.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "gameplay/spawn/ActorSpawnComponent.h"

namespace ZOK {

typedef Bor_BulletAIComponent Bullet;

namespace bulletai {

// Both filters have the same values as the constants of the same names in Bor_BasicBullet.
constexpr ECollisionFilter EnvironmentFilter = 2;
constexpr ECollisionFilter CharacterFilter = 30;

// acos of x, negative when y <= 0.
f32 flightAngleOf(const Vec2d& d) {
    // The input must be a unit vector, since x is taken as the cosine. The clamp keeps rounding
    // such as 1.0000001 from making acos return NaN. Examples: (0, 1) gives pi/2, (0, -1) gives
    // -pi/2, (-1, 0) gives -pi, and a zero vector gives -pi/2.
    const f32 x = d.x > 1.f ? 1.f : (d.x < -1.f ? -1.f : d.x);
    const f32 a = std::acos(x);
    return d.y <= 0.f ? -a : a;
}

// The limit is on the squared length, so anything up to 1e-5 long counts as zero instead of being
// scaled up to a unit vector of arbitrary direction.
Vec2d flightUnitOrZero(const Vec2d& v) { return v.sqrnorm() <= 1e-10f ? Vec2d(0.f, 0.f) : v.normalized(); }

// Prefers the contact's owner and falls back to the collidable itself when no owner is set;
// checkCollisions compares the result with the bullet's own reference.
ObjectRef noseTouched(const SCollidableContact& c) { return c.m_owner.isValid() ? c.m_owner : c.m_collidable; }

} // namespace bulletai

using bulletai::flightAngleOf;
using bulletai::flightUnitOrZero;

// --- templates ---

Bor_BulletAIComponent_Template::~Bor_BulletAIComponent_Template() {
    // The template owns its four behavior templates; an absent one is null, which delete accepts.
    delete m_launchBehavior;
    delete m_flightBehavior;
    delete m_impactDeathBehavior;
    delete m_hitDeathBehavior;
}

// The fields are written without names, so their order is the data format: inserting or swapping a
// line shifts every value after it in existing data. The base class's fields come first.
void Bor_BulletAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_launchBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_flightBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_impactDeathBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_hitDeathBehavior, flags);
    serializer->Serialize(nullptr, m_speed);
    serializer->Serialize(nullptr, m_lifeTime);
    serializer->Serialize(nullptr, m_noseHitsEnvironment);
    serializer->Serialize(nullptr, m_noseHitsCharacters);
    serializer->Serialize(nullptr, m_noseDelay);
    serializer->Serialize(nullptr, m_lethal);
    serializer->Serialize(nullptr, m_cameraBound);
    serializer->Serialize(nullptr, m_hitEveryEdge);
    serializer->Serialize(nullptr, m_disablePolylineOnDeath);
    serializer->Serialize(nullptr, m_destroyOffScreen);
    serializer->Serialize(nullptr, m_destroyWhenInactive);
}

ActorComponent* Bor_BulletAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bullet();
}

u32 Bor_BulletAIComponent_Template::getComponentClassCRC() const { return Bullet::GetClassCRCStatic(); }

// The seeker's own fields follow the complete bullet block, so a field added to the base template
// also moves these.
void Bor_SeekingBulletAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_BulletAIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_turnRate);
    serializer->Serialize(nullptr, m_closeDistance);
    serializer->Serialize(nullptr, m_autoSeek);
    serializer->Serialize(nullptr, m_searchPeriod);
    m_searchBox.Serialize(serializer, flags);
}

ActorComponent* Bor_SeekingBulletAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_SeekingBulletAIComponent();
}

u32 Bor_SeekingBulletAIComponent_Template::getComponentClassCRC() const {
    return Bor_SeekingBulletAIComponent::GetClassCRCStatic();
}

void Bor_WalkingBulletAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_BulletAIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_groundForce);
}

ActorComponent* Bor_WalkingBulletAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_WalkingBulletAIComponent();
}

u32 Bor_WalkingBulletAIComponent_Template::getComponentClassCRC() const {
    return Bor_WalkingBulletAIComponent::GetClassCRCStatic();
}

// --- the bullet ---

Bullet::Bor_BulletAIComponent() : m_nosePolyline("L_Col_Trigger") {}

Bullet::~Bor_BulletAIComponent() = default;

// Caches the cast and repeats it only when m_template points to another object, which keeps the
// per-update callers cheap. A template of another class leaves null, which the callers have to
// handle.
const Bor_BulletAIComponent_Template* Bullet::getBulletTemplate() const {
    if (m_template != m_castFrom) {
        m_castFrom = m_template;
        m_bulletTemplate = DynamicCast<Bor_BulletAIComponent_Template>(m_template);
    }
    return m_bulletTemplate;
}

// The test for a current behavior matters: with none running and a death behavior absent from the
// template, null would equal null and the bullet would count as dying.
bool Bullet::isDeathCurrent() const {
    return m_currentBehavior && (m_currentBehavior == m_impactDeathBehavior || m_currentBehavior == m_hitDeathBehavior);
}

void Bullet::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_BulletAIComponent_Template* tpl = getBulletTemplate();
    // Behaviors are created only while the list is empty, so loading again does not add a second
    // set.
    if (tpl && m_behaviors.empty()) {
        m_launchBehavior = createAiBehavior(tpl->m_launchBehavior);
        m_flightBehavior = createAiBehavior(tpl->m_flightBehavior);
        m_impactDeathBehavior = createAiBehavior(tpl->m_impactDeathBehavior);
        m_hitDeathBehavior = createAiBehavior(tpl->m_hitDeathBehavior);
    }
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_physComponent = m_actor->GetComponent<PhysComponent>();
    m_polylineComponent = m_actor->GetComponent<PolylineComponent>();
    for (u32 crc : {HitStim::GetClassCRCStatic(), EventSetDirection::GetClassCRCStatic(),
                    EventPause::GetClassCRCStatic(), Bor_EventBulletLaunch::GetClassCRCStatic()})
        m_actor->registerEvent(crc, this);
    // Comes after the component lookup because reset also stops the physics component.
    reset();
}

// Restores life time, nose delay and nose history, and zeroes the speed. Health, the on-screen
// flag and the off-screen grace are left as they are.
void Bullet::reset() {
    const Bor_BulletAIComponent_Template* tpl = getBulletTemplate();
    m_lifeLeft = tpl ? tpl->m_lifeTime : 0.f;
    m_noseDelayLeft = tpl ? tpl->m_noseDelay : 0.f;
    m_nosePoints.clear();
    if (m_physComponent)
        m_physComponent->setSpeed(Vec2d(0.f, 0.f));
    // Zero stands for "no previous position"; sendDeathStim then uses the current position
    // instead.
    m_previousNosePos = Vec2d(0.f, 0.f);
}

// Expects a unit direction, as it is both scaled by the template's speed and turned into an angle.
// The reset has to come first, because it zeroes the speed that is set here.
void Bullet::startFlight(const Vec2d& direction) {
    reset();
    const Bor_BulletAIComponent_Template* tpl = getBulletTemplate();
    m_direction = direction;
    if (m_physComponent)
        m_physComponent->setSpeed(direction * (tpl ? tpl->m_speed : 0.f));
    if (!m_actor)
        return;
    // A flipped actor already faces left, so its angle is measured from there by taking off pi.
    // For direction (-0.6, 0.8) the flight angle is about 2.214 and the actor gets about -0.927. A
    // vertical direction has a dot product of 0 and stays unflipped.
    const int flipped = direction.dot(Vec2d(1.f, 0.f)) < 0.f ? 1 : 0;
    m_actor->setFlipped(flipped);
    m_actor->setAngle((flipped ? -MTH_PI : 0.f) + flightAngleOf(direction));
}

void Bullet::onBecomeActive() {
    Bor_AIComponent::onBecomeActive();
    // Tests a circle of the physics radius at once, so a bullet activated inside an obstacle can
    // die before its first update. A nose delay still running suppresses this test too.
    if (m_physComponent) {
        const PhysShapeCircle circle(m_physComponent->getRadius());
        checkCollisions(circle);
    }
}

void Bullet::onBecomeInactive() {
    Bor_AIComponent::onBecomeInactive();
    const Bor_BulletAIComponent_Template* tpl = getBulletTemplate();
    // A bullet parked in a vacuum's stack is immune and stays.
    if (tpl && tpl->m_destroyWhenInactive && !m_ignoreHits)
        directDestroy();
}

void Bullet::onEvent(Event* event) {
    Bor_AIComponent::onEvent(event);
    const Bor_BulletAIComponent_Template* tpl = getBulletTemplate();
    if (HitStim* hit = DynamicCast<HitStim>(event)) {
        processHit(hit);
    } else if (DynamicCast<Bor_EventBulletLaunch>(event)) {
        setBehavior(m_launchBehavior, 0);
    } else if (EventSetDirection* set = DynamicCast<EventSetDirection>(event)) {
        // The behavior changes before the flight starts: while the launch behavior is current,
        // updateMovement adds no force and edge contacts are ignored.
        setBehavior(m_flightBehavior, 0);
        if (!m_actor)
            return;
        EventUndelaySpawn undelay;
        undelay.setSender(m_actor->getRef());
        m_actor->onEvent(&undelay);
        startFlight(set->getDirection());
        if (tpl && tpl->m_cameraBound)
            if (CameraControllerManager* cameras = CameraControllerManager::instance())
                cameras->bindObject(m_actor, 0);
        // The launcher is later passed as instigator of the death stim, and is announced to the
        // bullet's own actor as the original sender.
        m_launcher = set->getSender();
        EventSetOriginalSender original;
        original.setSender(m_actor->getRef());
        original.setOriginalSender(m_launcher);
        m_actor->onEvent(&original);
    } else if (EventPause* pause = DynamicCast<EventPause>(event)) {
        // Resuming restarts the flight along the way the actor looks, so life time and nose delay
        // start over in full as well.
        if (!pause->m_pause && m_actor)
            startFlight(AIUtils::getLookDir(m_actor->getAngle(), m_actor->isFlipped()));
    }
}

// Ignores hits while dying and hits the bullet sent itself. The sender gets its EventHitSuccessful
// before the bullet's health is checked, so it is told of the fatal hit too. Running out of health
// here selects the hit death, not the impact death.
void Bullet::processHit(HitStim* stim) {
    if (!stim || isDeathCurrent() || (m_actor && stim->getSender() == m_actor->getRef()))
        return;
    receiveHit(stim, 1, 0);
    if (Actor* sender = AIUtils::getActor(stim->getSender())) {
        EventHitSuccessful answer;
        if (m_actor)
            answer.setSender(m_actor->getRef());
        answer.setFlag(1);
        sender->onEvent(&answer);
    }
    if (m_health <= 0)
        die(0);
}

void Bullet::Update(f32 dt) {
    Bor_AIComponent::Update(dt);
    const Bor_BulletAIComponent_Template* tpl = getBulletTemplate();
    if (!tpl || !m_actor)
        return;
    // Runs ahead of the death check so that a bullet still playing its death behavior is also
    // removed once it leaves the screen.
    if (tpl->m_destroyOffScreen)
        checkOutOfScreen(dt);
    if (isDeathCurrent())
        return;
    // Zero health noticed here, and entering a water region, both lead to the impact death.
    if (m_health <= 0 ||
        AIUtils::getPolylineRegion(DepthRange(m_actor->getDepth()), StringID(WaterRegion), m_actor->get2DPos())) {
        die(1);
        return;
    }
    // A life time of 0 is not unlimited here, unlike in Bor_BasicBullet_Template: the first update
    // with a positive dt takes it below zero and the bullet dies.
    m_lifeLeft -= dt;
    if (m_lifeLeft < 0.f) {
        die(1);
        return;
    }
    updateMovement(dt);
    // Counted down before the nose test, so the test runs in the same update in which the delay
    // reaches zero. With a delay of 0.5 and steps of 0.25, the first update skips it and the
    // second performs it.
    m_noseDelayLeft = m_noseDelayLeft - dt > 0.f ? m_noseDelayLeft - dt : 0.f;
    // The nose shape is rebuilt on each update from the named animation polyline; when none can be
    // set up, no collision test takes place.
    if (Bor_AIUtils::setupNoseShape(m_actor, m_animLightComponent, m_nosePolyline, m_noseShape, m_noseScratch,
                                    m_nosePoints))
        checkCollisions(m_noseShape);
}

// Adds the acceleration that closes the whole speed gap in one step and cancels gravity. Going
// from speed 4 to 10 with dt 0.02 takes 6 / 0.02 = 300. It adds to the force already set, so other
// contributions remain.
void Bullet::pushToward(const Vec2d& velocity, f32 dt) {
    if (!m_physComponent || dt <= 0.f)
        return;
    const Vec2d push = (velocity - m_physComponent->getSpeed()) * (1.f / dt) - m_currentGravity;
    m_physComponent->setForce(m_physComponent->getForce() + push);
}

void Bullet::updateMovement(f32 dt) {
    const Bor_BulletAIComponent_Template* tpl = getBulletTemplate();
    // The launch behavior is tested for null first; otherwise a bullet with neither a launch nor a
    // current behavior would pass for launching and get no push.
    if (!tpl || (m_launchBehavior && m_currentBehavior == m_launchBehavior) || dt <= 0.f)
        return;
    pushToward(m_direction * tpl->m_speed, dt);
}

void Bullet::checkCollisions(const PhysShape& shape) {
    const Bor_BulletAIComponent_Template* tpl = getBulletTemplate();
    if (!tpl || !m_actor || m_noseDelayLeft > 0.f || m_ignoreHits)
        return;
    const PhysWorld* world = PhysWorld::instance();
    if (!world)
        return;
    // Start and end of both tests are the same point, so this checks overlap at the current
    // position and does not sweep the path since the last update.
    const Vec2d pos = m_actor->get2DPos();
    PhysContactsContainer contacts;
    if (tpl->m_noseHitsEnvironment)
        world->checkEncroachment(pos, pos, m_actor->getAngle(), &shape, bulletai::EnvironmentFilter,
                                 m_actor->getDepth(), contacts);
    if (tpl->m_noseHitsCharacters)
        world->collidePhantoms(pos, pos, m_actor->getAngle(), &shape, m_actor->getDepth(), bulletai::CharacterFilter,
                               contacts);
    const bool launching = m_launchBehavior && m_currentBehavior == m_launchBehavior;
    bool hit = false;
    for (u32 i = 0; i < contacts.size() && !hit; ++i) {
        const SCollidableContact& c = contacts[i];
        const ObjectRef touched = bulletai::noseTouched(c);
        if (touched == m_actor->getRef())
            continue;
        // Both tests fill one container; a valid edge index marks an environment contact, and the
        // rest are treated as actors.
        if (c.m_edgeIndex != PhysNoEdge) {
            PolyLine* polyline = nullptr;
            const PolyLineEdge* edge = nullptr;
            PolyLineUtils::getPolyLine(touched, c.m_edgeIndex, polyline, edge);
            // Skips the bullet's own polyline, which it would otherwise hit constantly, and
            // ignores edges during launch. Character contacts still count while launching.
            if (!polyline || polyline->getOwnerActor() == m_actor || launching)
                continue;
            // Unless every edge counts, edges of a non-solid material are flown through. An edge
            // without a known material is treated as solid.
            if (!tpl->m_hitEveryEdge && edge) {
                const GameMaterial_Template* material = World::getGameMaterial(edge->getGameMaterial());
                if (material && !material->isSolid())
                    continue;
            }
            // Only edge contacts set this flag; updateAnimInput passes it on, which lets the
            // animation tell the two kinds of impact apart although both call die(1).
            m_environmentDeath = true;
            hit = true;
            continue;
        }
        Actor* actor = AIUtils::getActor(touched);
        if (!actor || Bor_AIUtils::isBubblePrize(actor))
            continue;
        EventQueryIsDead dead;
        actor->onEvent(&dead);
        if (dead.getIsDead())
            continue;
        // A bullet that is not lethal still dies on the character, but sends no stim. The loop
        // ends at the first hit, so one test harms at most one victim.
        if (tpl->m_lethal)
            sendDeathStim(actor);
        hit = true;
    }
    if (hit)
        die(1);
    // Stored after the loop because sendDeathStim needs the position of the preceding test.
    m_previousNosePos = pos;
}

void Bullet::sendDeathStim(Actor* victim) {
    if (!victim || !m_actor)
        return;
    PunchStim punch;
    // The bullet is the sender while its launcher is the instigator, so the victim can tell the
    // projectile from whoever fired it.
    punch.setSender(m_actor->getRef());
    const Vec2d pos = m_actor->get2DPos();
    punch.setPos(pos);
    punch.setPrevPos(m_previousNosePos.x == 0.f && m_previousNosePos.y == 0.f ? pos : m_previousNosePos);
    punch.setAngle(m_actor->getAngle());
    punch.setDepth(m_actor->getDepth());
    punch.setLevel(1);
    punch.setDirection(Vec2d(0.f, 1.f));
    punch.setFxPos(m_actor->getPos());
    punch.setFaction(m_faction);
    punch.setInstigator(m_launcher);
    punch.m_receiveHitType = 4;
    victim->onEvent(&punch);
}

// The first cause wins: once a death behavior is current, later calls neither switch it nor
// disable the components again. Unbinding the camera and clearing the spawns are repeated on each
// call.
void Bullet::die(int byImpact) {
    const Bor_BulletAIComponent_Template* tpl = getBulletTemplate();
    m_health = 0;
    if (!isDeathCurrent()) {
        if (m_physComponent)
            m_physComponent->setDisabled(1);
        if (tpl && tpl->m_disablePolylineOnDeath && m_polylineComponent)
            m_polylineComponent->setDisabled(1);
        setBehavior(byImpact ? m_impactDeathBehavior : m_hitDeathBehavior, 0);
    }
    if (!m_actor)
        return;
    if (tpl && tpl->m_cameraBound)
        if (CameraControllerManager* cameras = CameraControllerManager::instance())
            cameras->unbindObject(m_actor);
    if (ActorSpawnComponent* spawns = m_actor->GetComponent<ActorSpawnComponent>())
        spawns->clear(0);
}

void Bullet::checkOutOfScreen(f32 dt) {
    const CameraControllerManager* cameras = CameraControllerManager::instance();
    if (!cameras || !m_actor)
        return;
    if (m_actor->getAABB().checkOverlap(cameras->getScreenAABB())) {
        m_beenOnScreen = true;
        return;
    }
    // A bullet that has been seen is destroyed as soon as it leaves the screen. One that has not
    // yet appeared uses up its grace time first, which lets it start outside the view and fly in.
    if (m_beenOnScreen) {
        directDestroy();
        return;
    }
    m_offScreenGrace -= dt;
    if (m_offScreenGrace <= 0.f)
        directDestroy();
}

// Skips the death behaviors. The camera binding made at the start of the flight is released before
// the actor is retired.
void Bullet::directDestroy() {
    if (!m_actor)
        return;
    const Bor_BulletAIComponent_Template* tpl = getBulletTemplate();
    if (tpl && tpl->m_cameraBound)
        if (CameraControllerManager* cameras = CameraControllerManager::instance())
            cameras->unbindObject(m_actor);
    if (ActorSpawnComponent* spawns = m_actor->GetComponent<ActorSpawnComponent>())
        spawns->clear(1);
    VacuumSkill::retireActor(m_actor);
}

void Bullet::updateAnimInput() {
    Bor_AIComponent::updateAnimInput();
    const bool carries = m_polylineComponent &&
                         (!m_polylineComponent->getUsers().empty() || !m_polylineComponent->getHangingActors().empty());
    setAIAnimInput(m_animatedComponent, StringID("HasActorsOnPolyline"), carries ? 1u : 0u);
    setAIAnimInput(m_animatedComponent, StringID("IsEnvironmentDeath"), m_environmentDeath ? 1u : 0u);
}

// --- the seeker ---

void Bor_SeekingBulletAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    Bor_BulletAIComponent::onActorLoaded(type);
    if (m_actor)
        m_actor->registerEvent(EventSetTarget::GetClassCRCStatic(), this);
}

void Bor_SeekingBulletAIComponent::onEvent(Event* event) {
    Bor_BulletAIComponent::onEvent(event);
    if (EventSetTarget* set = DynamicCast<EventSetTarget>(event)) {
        m_target = set->getTarget();
        // Only the length of the offset is kept, applied straight up: an offset of (3, 4) aims 5
        // above the target.
        m_aimHeight = set->getOffset().norm();
    }
}

const Bor_SeekingBulletAIComponent_Template* Bor_SeekingBulletAIComponent::getSeekingTemplate() const {
    if (m_template != m_seekCastFrom) {
        m_seekCastFrom = m_template;
        m_seekingTemplate = DynamicCast<Bor_SeekingBulletAIComponent_Template>(m_template);
    }
    return m_seekingTemplate;
}

// Turns the actual velocity toward the target by a limited angle per update. Without a living
// target the bullet keeps its present heading and is only brought back to the template's speed.
void Bor_SeekingBulletAIComponent::updateMovement(f32 dt) {
    const Bor_SeekingBulletAIComponent_Template* tpl = getSeekingTemplate();
    if (!tpl || !m_actor || (m_launchBehavior && m_currentBehavior == m_launchBehavior) || dt <= 0.f)
        return;
    // Uses the physical velocity, not m_direction, so a deflection by something else is steered
    // from as it is.
    const Vec2d v = m_physComponent ? flightUnitOrZero(m_physComponent->getSpeed()) : m_direction;
    // Adds pi where startFlight subtracts it; the two differ by a full turn and give the same
    // orientation.
    m_actor->setAngle((m_actor->isFlipped() ? MTH_PI : 0.f) + flightAngleOf(v));
    if (tpl->m_autoSeek) {
        m_searchTimer = m_searchTimer - dt > 0.f ? m_searchTimer - dt : 0.f;
        if (m_searchTimer <= 0.f) {
            Actor* enemy = AIUtils::getClosestEnemy(m_actor, m_actor->isFlipped(), tpl->m_searchBox, nullptr);
            // The search result replaces the target even when nothing is found, so with auto seek
            // on, a target set by event lasts only until the next search.
            m_target = enemy ? enemy->getRef() : ObjectRef();
            m_searchTimer = tpl->m_searchPeriod;
        }
    }
    Vec2d desired = v;
    Actor* target = AIUtils::getActor(m_target);
    bool alive = target != nullptr;
    if (target) {
        EventQueryIsDead dead;
        target->onEvent(&dead);
        alive = !dead.getIsDead();
    }
    if (alive) {
        const Vec2d to = target->get2DPos() - m_actor->get2DPos();
        // Close to the target the raised aim point is dropped, and it stays dropped until another
        // EventSetTarget arrives. Squared distances avoid a square root.
        if (to.sqrnorm() < tpl->m_closeDistance * tpl->m_closeDistance)
            m_aimHeight = 0.f;
        const Vec2d aim = flightUnitOrZero(target->get2DPos() + Vec2d(0.f, m_aimHeight) - m_actor->get2DPos());
        const f32 wanted = flightAngleOf(aim);
        // Undoes the flip's pi to get the heading back, possibly a full turn off, which cos and
        // sin below do not notice.
        const f32 current = m_actor->getAngle() + (m_actor->isFlipped() ? MTH_PI : 0.f);
        f32 turn = getShortestAngleDelta(current, wanted);
        // At 90 degrees per second and dt 1/60 the limit is 1.5 degrees, so a target 40 degrees
        // aside is approached over many updates, while a smaller difference is closed at once.
        const f32 limit = dt * tpl->m_turnRate.ToRadians();
        turn = turn > limit ? limit : (turn < -limit ? -limit : turn);
        desired = Vec2d(std::cos(current + turn), std::sin(current + turn));
        m_direction = desired;
    }
    pushToward(desired * tpl->m_speed, dt);
    m_actor->setFlipped(m_direction.dot(Vec2d(1.f, 0.f)) < 0.f ? 1 : 0);
}

// --- the walker ---

void Bor_WalkingBulletAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    Bor_BulletAIComponent::onActorLoaded(type);
    m_stick = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
}

void Bor_WalkingBulletAIComponent::Update(f32 dt) {
    // Done before the base update so that the walk action already has the actor's present facing
    // when the behaviors run.
    if (m_flightBehavior && m_actor)
        if (AIWalkInDirAction* walk = DynamicCast<AIWalkInDirAction>(m_flightBehavior->getCurrentAction()))
            walk->setWalkLeft(m_actor->isFlipped());
    Bor_BulletAIComponent::Update(dt);
}

// Acts only while stuck to a polyline; in the air no force is added, so gravity takes the walker
// down.
void Bor_WalkingBulletAIComponent::updateMovement(f32 dt) {
    const auto* tpl = DynamicCast<Bor_WalkingBulletAIComponent_Template>(m_template);
    if (!tpl || !m_actor || !m_physComponent || (m_launchBehavior && m_currentBehavior == m_launchBehavior) ||
        !m_stick || !m_stick->isStuck() || dt <= 0.f)
        return;
    const PolyLineEdge* edge = m_stick->getStickedEdge();
    const Vec2d t = edge ? edge->getDirection() : Vec2d(1.f, 0.f);
    // The edge direction turned a quarter counterclockwise: a flat edge (1, 0) has the normal (0,
    // 1). Subtracting it, scaled by the ground force, presses the walker onto the edge, while
    // gravity itself is cancelled.
    const Vec2d n(-t.y, t.x);
    Vec2d force = -m_currentGravity - n * tpl->m_groundForce;
    // Signed angle from straight up to the normal. Edge (0.8, 0.6) has the normal (-0.6, 0.8), so
    // the angle is acos(0.8), about 0.644. Rotating (1, 0) by it gives (0.8, 0.6), along the
    // slope; a flipped walker gets (-0.8, -0.6).
    const f32 a = n.x >= 0.f ? -std::acos(n.y > 1.f ? 1.f : (n.y < -1.f ? -1.f : n.y))
                             : std::acos(n.y > 1.f ? 1.f : (n.y < -1.f ? -1.f : n.y));
    const Vec2d base = m_actor->isFlipped() ? Vec2d(-1.f, 0.f) : Vec2d(1.f, 0.f);
    const Vec2d dir(base.x * std::cos(a) - base.y * std::sin(a), base.x * std::sin(a) + base.y * std::cos(a));
    force += (dir * tpl->m_speed - m_physComponent->getSpeed()) * (1.f / dt);
    m_physComponent->setForce(m_physComponent->getForce() + force);
}

void Bor_WalkingBulletAIComponent::updateAnimInput() {
    Bor_BulletAIComponent::updateAnimInput();
    // A walker without a stick component also reports that it is flying.
    setAIAnimInput(m_animatedComponent, StringID("IsFlying"), m_stick && m_stick->isStuck() ? 0u : 1u);
}

} // namespace ZOK
