/*
 * Flies a projectile on an actor: each update steers, moves and ages it, then tests the path from
 * m_prevPos to the new position, characters first, environment second. A character hit is a round
 * trip: the victim is handed a punch stim, and its EventHitSuccessful returns through onEvent and
 * changes the counters which the contact loop reads straight afterwards. The contact list and the
 * m_touched fields are scratch state shared by the contact tests, bounce and the effects, so each
 * test refills them before use. init must precede onBecomeActive, which reads the template and the
 * AI component. Death only sets flags and a cause; update then stays idle until the next
 * activation.
 */
#include "game/shooter/Bor_BasicBullet.h"

#include <cmath>

#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/View.h"
#include "engine/display/PhysComponent.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/physics/PolyLineUtils.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/triggers/ShapeComponent.h"

namespace ZOK {

namespace {

constexpr f32 BulletPi = 3.14159265f;

f32 bulletDot(const Vec2d& a, const Vec2d& b) { return a.x * b.x + a.y * b.y; }

// A vector no longer than 0.00001 gives (0, 0) instead of a division by almost zero. bounce relies
// on this: it tests its normal for exactly zero to detect normals that cancel out.
Vec2d bulletUnit(const Vec2d& v) {
    const f32 sq = v.x * v.x + v.y * v.y;
    return sq > 1e-10f ? v * (1.f / std::sqrt(sq)) : Vec2d(0.f, 0.f);
}

// Rounding can push the dot product of two unit vectors just past 1 or -1, where std::acos returns
// NaN, so the ends are clamped first.
f32 bulletAcos(f32 c) {
    if (c > 1.f)
        return 0.f;
    if (c < -1.f)
        return BulletPi;
    return std::acos(c);
}

// The signed angle of a direction: acos of x, negated when y is not above 0.
f32 bulletAngleOf(const Vec2d& n) {
    // Only x feeds the acos, so the vector must be of unit length. (0, 1) gives pi/2, (0, -1)
    // gives -pi/2 and (-1, 0) gives -pi.
    const f32 a = bulletAcos(n.x);
    return n.y <= 0.f ? -a : a;
}

// What a contact touched: the phantom's actor or the body's polyline (the
// collidable's owner), else the collidable itself.
ObjectRef touchedObject(const SCollidableContact& c) { return c.m_owner.isValid() ? c.m_owner : c.m_collidable; }

PhysWorld* bulletWorld() { return PhysWorld::instance(); }

} // namespace

// --- template ---------------------------------------------------------------------------

Bor_BasicBullet_Template::~Bor_BasicBullet_Template() {
    // The template owns the shape, while getShape lends it to bullets as a plain pointer, so the
    // template has to outlive the bullets that use it.
    delete m_shape;
    m_shape = nullptr;
}

Bor_BasicBullet_Template* Bor_BasicBullet_Template::CreateNewObject() const {
    return new (MemoryId::mId_Gameplay) Bor_BasicBullet_Template();
}

void Bor_BasicBullet_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Bor_BasicBullet_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    PhysWorld* world = bulletWorld();
    // The fields are passed without names, so the order of these calls is what ties a value to its
    // field. A new field has to be added at the same place in the data.
    serializer->SerializeObject(nullptr, m_shape, world ? world->getShapeFactory() : nullptr, flags);
    serializer->Serialize(nullptr, m_faction);
    serializer->Serialize(nullptr, m_lifeTime);
    serializer->Serialize(nullptr, m_maxHits);
    serializer->Serialize(nullptr, m_oneHitPerVictim);
    serializer->Serialize(nullptr, m_hitType);
    serializer->Serialize(nullptr, m_hitLevel);
    serializer->Serialize(nullptr, m_destroyOffScreen);
    serializer->Serialize(nullptr, m_destroyOnEnvironment);
    serializer->Serialize(nullptr, m_unreadSwitch);
    serializer->Serialize(nullptr, m_environmentContacts);
    serializer->Serialize(nullptr, m_velocity);
    serializer->Serialize(nullptr, m_spinSpeed);
    serializer->Serialize(nullptr, m_bounce);
    serializer->Serialize(nullptr, m_maxBounces);
    serializer->Serialize(nullptr, m_followCamera);
    serializer->Serialize(nullptr, m_autoSeek);
    serializer->Serialize(nullptr, m_seekDelay);
    serializer->Serialize(nullptr, m_seekPeriod);
    serializer->Serialize(nullptr, m_seekRange);
    serializer->Serialize(nullptr, m_turnRate);
    serializer->Serialize(nullptr, m_environmentImpactFx);
    serializer->Serialize(nullptr, m_bounceFx);
    serializer->Serialize(nullptr, m_characterHitFx);
    serializer->Serialize(nullptr, m_deathFx);
    serializer->Serialize(nullptr, m_stopEffectsFirst);
}

// Lets through -1, 0, 1 and 3 to 7; anything else becomes 0. So 2 and 8 both read as 0, while -1
// is kept.
i32 Bor_BasicBullet_Template::getHitType() const {
    const i32 t = m_hitType;
    return t == -1 || t == 0 || t == 1 || (t >= 3 && t <= 7) ? t : 0;
}

// Valid values are 0 to 16 and 19 to 23. The rest, such as 17 or -1, become 0xFFFFFFFF, the value
// the bullet uses for no faction.
u32 Bor_BasicBullet_Template::getFaction() const {
    const i32 f = m_faction;
    return (f >= 0 && f <= 16) || (f >= 19 && f <= 23) ? u32(f) : 0xFFFFFFFFu;
}

// --- the bullet -----------------------------------------------------------------------

Bor_BasicBullet::Bor_BasicBullet()
    : m_direction(), m_speed(0.f), m_prevDirection(), m_prevPos(), m_lifeLeft(0.f), m_hitCount(0), m_lastVictim(),
      m_hitCountAtLastStim(0), m_dead(0), m_deadByHits(0), m_offScreen(0), m_circle(), m_lastBouncedOn(),
      m_mayBounceOnVictim(0), m_hitVictim(), m_bounceCount(0), m_contacts(), m_touchedMaterial(nullptr), m_touchedPos(),
      m_touchedNormal(), m_touchedActor(), m_hitThisFrame(), m_template(nullptr), m_actor(nullptr),
      m_aiComponent(nullptr), m_fxController(nullptr), m_savedFaction(0xFFFFFFFFu), m_factionOverride(0xFFFFFFFFu),
      m_active(0), m_launcher(), m_seeking(0), m_seekTimer(0.f), m_seekTarget(), m_endCause(End_None) {}

Bor_BasicBullet::~Bor_BasicBullet() {
    if (m_actor) {
        // Mirrors the registration in init: the faction listener exists only when the actor has no
        // AI component.
        if (!m_aiComponent)
            m_actor->unregisterEvent(EventQueryFaction::GetClassCRCStatic(), this);
        m_actor->unregisterEvent(EventHitSuccessful::GetClassCRCStatic(), this);
        m_actor->unregisterEvent(EventSetDirection::GetClassCRCStatic(), this);
    }
}

Bor_BasicBullet* Bor_BasicBullet::CreateNewObject() const { return new (MemoryId::mId_Gameplay) Bor_BasicBullet(); }

void Bor_BasicBullet::init(Actor* actor, const Bor_BasicBullet_Template* tpl) {
    // Moving to another actor drops the old listeners first. This has to happen before
    // m_aiComponent is overwritten below, because the old component tells whether the faction
    // listener was registered.
    if (m_actor && m_actor != actor) {
        if (!m_aiComponent)
            m_actor->unregisterEvent(EventQueryFaction::GetClassCRCStatic(), this);
        m_actor->unregisterEvent(EventHitSuccessful::GetClassCRCStatic(), this);
        m_actor->unregisterEvent(EventSetDirection::GetClassCRCStatic(), this);
    }
    m_actor = actor;
    m_template = tpl;
    m_aiComponent = actor ? actor->GetComponent<AIComponent>() : nullptr;
    m_fxController = actor ? actor->GetComponent<FXControllerComponent>() : nullptr;
    m_dead = m_deadByHits = m_offScreen = m_active = 0;
    m_endCause = End_None;
    m_launcher = ObjectRef();
    m_savedFaction = m_factionOverride = 0xFFFFFFFFu;
    // A zero previous direction makes the first update see any non-zero direction as a change, so
    // a bullet without spin gets its angle from its flight at once.
    m_prevDirection = Vec2d(0.f, 0.f);
    const Vec2d v = tpl ? tpl->m_velocity : Vec2d(0.f, 0.f);
    // The template's velocity is split into speed and unit direction: (3, 4) gives speed 5 and
    // direction (0.6, 0.8). With a zero velocity the speed is 0, and a later EventSetDirection
    // changes the direction only.
    m_speed = std::sqrt(v.x * v.x + v.y * v.y);
    m_direction = m_speed > 0.f ? v * (1.f / m_speed) : Vec2d(0.f, 0.f);
    if (!actor)
        return;
    // With an AI component the faction is stored there; without one the bullet has to answer
    // faction queries itself.
    if (!m_aiComponent)
        actor->registerEvent(EventQueryFaction::GetClassCRCStatic(), this);
    actor->registerEvent(EventHitSuccessful::GetClassCRCStatic(), this);
    actor->registerEvent(EventSetDirection::GetClassCRCStatic(), this);
}

u32 Bor_BasicBullet::getEffectiveFaction() const {
    if (m_factionOverride != 0xFFFFFFFFu)
        return m_factionOverride;
    return m_template ? m_template->getFaction() : 0xFFFFFFFFu;
}

// Resets what belongs to one flight. The launcher, the direction and the faction override are
// kept, because EventSetDirection and setFaction are accepted before activation.
void Bor_BasicBullet::onBecomeActive() {
    m_active = 1;
    if (m_aiComponent) {
        // The actor's own faction is kept for onBecomeInactive to put back. Two activations in a
        // row would save the bullet's faction in its place, so the calls must come in pairs.
        m_savedFaction = m_aiComponent->getFaction();
        m_aiComponent->setFaction(getEffectiveFaction());
    }
    m_lifeLeft = m_template ? m_template->m_lifeTime : -1.f;
    m_prevPos = m_actor ? m_actor->get2DPos() : Vec2d(0.f, 0.f);
    m_hitCount = 0;
    m_lastVictim = ObjectRef();
    m_hitCountAtLastStim = 0;
    m_mayBounceOnVictim = 0;
    m_dead = m_deadByHits = m_offScreen = 0;
    m_endCause = End_None;
    m_bounceCount = 0;
    m_hitVictim = ObjectRef();
    m_lastBouncedOn = ObjectRef();
    m_seeking = 0;
    m_seekTimer = 0.f;
    m_seekTarget = ActorRef();
}

void Bor_BasicBullet::onBecomeInactive() {
    m_active = 0;
    // 0xFFFFFFFF means nothing was saved, as when the bullet was never activated, and the
    // component is then left as it is.
    if (m_aiComponent && m_savedFaction != 0xFFFFFFFFu)
        m_aiComponent->setFaction(m_savedFaction);
    m_savedFaction = 0xFFFFFFFFu;
}

// While no faction is saved, the override just waits for onBecomeActive to apply it. Passing
// 0xFFFFFFFF removes the override, and the template's faction counts again.
void Bor_BasicBullet::setFaction(u32 faction) {
    m_factionOverride = faction;
    if (m_aiComponent && m_savedFaction != 0xFFFFFFFFu)
        m_aiComponent->setFaction(getEffectiveFaction());
}

void Bor_BasicBullet::onEvent(Event* event) {
    // Handled before the active test, so a launcher can aim the bullet ahead of its activation.
    // The sender becomes the launcher, whose contacts filterContacts drops. The direction is
    // stored unnormalised and update multiplies it by the speed, so (2, 0) flies twice as fast as
    // (1, 0).
    if (EventSetDirection* direction = DynamicCast<EventSetDirection>(event)) {
        m_launcher = direction->getSender();
        m_direction = direction->getDirection();
        return;
    }
    if (!m_active)
        return;
    if (EventQueryFaction* query = DynamicCast<EventQueryFaction>(event))
        query->setFaction(m_template ? getEffectiveFaction() : 0xFFFFFFFFu);
    else if (EventHitSuccessful* hit = DynamicCast<EventHitSuccessful>(event))
        onHitSuccessful(hit);
}

// The template's shape wins, then a circle with the physics component's radius, then the shape
// component's current shape. A null result makes both contact tests return early.
const PhysShape* Bor_BasicBullet::getShape() {
    if (m_template && m_template->m_shape)
        return m_template->m_shape;
    if (!m_actor)
        return nullptr;
    if (const PhysComponent* phys = m_actor->GetComponent<PhysComponent>()) {
        // The circle is a member so that the returned pointer stays valid after the call; its
        // radius is refreshed on each call.
        m_circle.setRadius(phys->getRadius());
        return &m_circle;
    }
    if (const ShapeComponent* shape = m_actor->GetComponent<ShapeComponent>())
        return shape->getCurrentShape();
    return nullptr;
}

// A negative fx means no effect. The first cause recorded stays, so a second call may add an
// effect without changing it: bounce dies silently with End_Bounces, then checkEnvContacts calls
// again to play the impact.
void Bor_BasicBullet::die(u32 cause, int fx) {
    m_dead = 1;
    if (m_endCause == End_None)
        m_endCause = cause;
    if (fx >= 0)
        playFXInput(FXInputType(fx));
}

// --- the frame -----------------------------------------------------------------------

void Bor_BasicBullet::update(f32 dt) {
    // 1.
    if (!m_active || m_dead || !m_actor || !m_template)
        return;
    // 2.
    m_prevPos = m_actor->get2DPos();
    // Steering comes before the move, so a new direction already counts in this frame.
    if (m_template->m_autoSeek)
        updateAutoSeek(dt);
    // 3.
    Vec2d cameraMotion(0.f, 0.f);
    // The camera's speed is added to the movement but not to m_direction, so the bullet's angle
    // ignores it, while bounce, which compares positions, includes it.
    if (m_template->m_followCamera)
        if (const CameraControllerManager* cameras = CameraControllerManager::instance())
            cameraMotion = Vec2d(cameras->getCameraSpeed().x, cameras->getCameraSpeed().y);
    // With direction (1, 0), speed 10, camera speed (2, 0) and dt 0.1, the bullet advances 1 + 0.2
    // = 1.2.
    const Vec2d to = m_prevPos + m_direction * (m_speed * dt) + cameraMotion * dt;
    // 4.
    f32 angle = m_actor->getAngle();
    if (m_template->m_spinSpeed != 0.f) {
        // A spinning bullet turns at its own rate and ignores its flight direction; its flip is
        // not touched either.
        angle = canonizeAngle(angle + dt * m_template->m_spinSpeed);
    } else if (m_direction.x != m_prevDirection.x || m_direction.y != m_prevDirection.y) {
        int flipped = 0;
        AIUtils::getAngleAndFlipped(m_direction, angle, flipped);
        m_actor->setFlipped(flipped);
    }
    m_prevDirection = m_direction;
    // 5.
    m_actor->updateComponentPosAngle(Vec3d(to.x, to.y, m_actor->getDepth()), angle, nullptr);
    // 6.
    if (m_template->m_lifeTime > 0.f) {
        // Death needs a value below 0, not 0 itself: a life of 1 with dt 0.5 reaches 0 on the
        // second update and ends on the third. A template life of 0 or less means no limit.
        m_lifeLeft -= dt;
        if (m_lifeLeft < 0.f)
            die(End_LifeTime, FX_Death);
    }
    // 7. The bullet's box, grown by the view's half extent at its depth,
    // against the camera's position.
    if (!m_dead && m_template->m_destroyOffScreen) {
        const Camera* camera = View::m_mainView ? View::m_mainView->getCamera() : nullptr;
        if (camera) {
            // The actor has just moved, so its box is brought up to date before the view test.
            m_actor->updateAbsoluteAABB();
            if (!m_actor->isVisible(camera)) {
                m_offScreen = 1;
                die(End_OffScreen, FX_Death);
            }
        }
    }
    // 8.
    if (!m_dead) {
        // True means the characters have settled this frame and the environment is skipped. After
        // a bounce on a victim it is false, and the environment test then starts from the bounced
        // position.
        const bool stop = checkCharactersContacts();
        if (!m_dead && !stop)
            checkEnvContacts();
    }
}

// Compacts m_contacts in place and keeps its order, which matters because checkEnvContacts decides
// on the first entry. With contacts A, self, B, B is copied to slot 1 and the list is cut to two.
void Bor_BasicBullet::filterContacts() {
    const Actor* launcher = AIUtils::getActor(m_launcher);
    const ObjectRef self = m_actor->getRef();
    u32 kept = 0;
    for (u32 i = 0; i < m_contacts.size(); ++i) {
        const SCollidableContact& c = m_contacts[i];
        const ObjectRef touched = touchedObject(c);
        bool drop = touched == self || (launcher && touched == launcher->getRef());
        // For an edge the touched object can be a polyline rather than an actor, so the comparison
        // above would miss it; the polyline's owner is compared instead.
        if (!drop && c.m_edgeIndex != PhysNoEdge) {
            PolyLine* polyline = nullptr;
            const PolyLineEdge* edge = nullptr;
            PolyLineUtils::getPolyLine(touched, c.m_edgeIndex, polyline, edge);
            if (polyline &&
                (polyline->getOwnerActor() == m_actor || (launcher && polyline->getOwnerActor() == launcher)))
                drop = true;
        }
        if (!drop) {
            if (kept != i)
                m_contacts[kept] = c;
            ++kept;
        }
    }
    while (m_contacts.size() > kept)
        m_contacts.pop_back();
}

// Fills the m_touched fields and returns false when the contact has to be ignored.
// m_touchedMaterial is written only when a material is found, so callers clear it before their
// first call. Contacts without an edge keep their own normal and leave m_touchedActor empty.
bool Bor_BasicBullet::computeEnvTouchedData(const SCollidableContact& contact) {
    m_touchedPos = contact.m_contactPoint;
    m_touchedNormal = contact.m_normal;
    m_touchedActor = ObjectRef();
    const ObjectRef touched = touchedObject(contact);
    if (touched == m_actor->getRef())
        return false;
    if (contact.m_edgeIndex == PhysNoEdge)
        return true;
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    PolyLineUtils::getPolyLine(touched, contact.m_edgeIndex, polyline, edge);
    if (!polyline || !edge)
        return true;
    if (const GameMaterial_Template* material = World::getGameMaterial(edge->getGameMaterial()))
        m_touchedMaterial = DynamicCast<Bor_GameMaterial_Template>(material);
    // Materials that are not solid, take no stim or serve for vertical climbing let the bullet
    // pass. An edge without a material still counts as touched.
    if (m_touchedMaterial &&
        (!m_touchedMaterial->isSolid() || m_touchedMaterial->isNoStim() || m_touchedMaterial->isVerticalClimb()))
        return false;
    // The edge's direction turned a quarter turn to the left replaces the contact's normal: an
    // edge along (1, 0) gives (0, 1).
    m_touchedNormal = bulletUnit(Vec2d(-edge->getDirection().y, edge->getDirection().x));
    if (Actor* owner = polyline->getOwnerActor()) {
        if (owner == m_actor)
            return false;
        m_touchedActor = owner->getRef();
    }
    return true;
}

bool Bor_BasicBullet::checkCharactersContacts() {
    // 1.
    m_contacts.clear();
    m_touchedMaterial = nullptr;
    const PhysShape* shape = getShape();
    PhysWorld* world = bulletWorld();
    if (!shape || !world) {
        m_lastVictim = ObjectRef();
        return false;
    }
    // 2.
    const Vec2d pos = m_actor->get2DPos();
    world->collidePhantoms(m_prevPos, pos, m_actor->getAngle(), shape, m_actor->getDepth(), CharacterFilter,
                           m_contacts);
    filterContacts();
    if (m_contacts.size() == 0) {
        // A frame without contacts forgets the last victim, so under m_oneHitPerVictim the same
        // victim can be hit again once the bullet has left it.
        m_lastVictim = ObjectRef();
        return false;
    }
    // 3.
    m_hitThisFrame.clear();
    StimsManager* stims = StimsManager::instance();
    for (u32 i = 0; i < m_contacts.size(); ++i) {
        // A copy, so that the data given to the stim stays valid whatever happens to m_contacts
        // during the victim's event.
        const SCollidableContact contact = m_contacts[i];
        const ObjectRef touched = touchedObject(contact);
        bool seen = false;
        // An object touched at several places gets one stim per frame. A rejected contact is not
        // recorded, so another contact of the same object can still count.
        for (u32 k = 0; k < m_hitThisFrame.size() && !seen; ++k)
            seen = m_hitThisFrame[k] == touched;
        if (seen || !computeEnvTouchedData(contact))
            continue;
        m_hitThisFrame.push_back(touched);
        // Without an owner from an edge, the touched object itself is taken as the victim; if it
        // is not an actor, the contact is skipped.
        if (!m_touchedActor.isValid())
            m_touchedActor = touched;
        Actor* victim = DynamicCast<Actor>(m_touchedActor.getObject());
        if (!victim)
            continue;
        // 4.
        PunchStim* stim = setupStim();
        if (!stim)
            continue;
        stim->setPhantom(contact.m_collidable);
        stim->addContact(contact);
        // onHitSuccessful raises the count if the victim answers during its onEvent, so a
        // difference afterwards means a counted hit. With m_maxHits 0 nothing is counted, and the
        // loop continues past this test.
        const u32 before = m_hitCount;
        victim->onEvent(stim);
        if (stims)
            stims->recycleStim(stim);
        // 5.
        if (m_hitCount != before) {
            playFXInput(FX_CharacterHit);
            return true;
        }
        // 6.
        if (m_template->m_oneHitPerVictim && m_lastVictim.isValid())
            return true;
        // 7.
        if (m_template->m_bounce && m_mayBounceOnVictim) {
            // bounce reflects only when the normal points against the flight, so the contact
            // normals are turned round for it. Edges are unaffected, since bounce rebuilds their
            // normal from the edge.
            for (u32 k = 0; k < m_contacts.size(); ++k)
                m_contacts[k].m_normal = m_contacts[k].m_normal * -1.f;
            if (bounce()) {
                // Remembering the victim stops the bullet from bouncing on it again while they
                // still overlap: onHitSuccessful refuses a bounce on the last object bounced on.
                m_lastBouncedOn = m_touchedActor;
                playFXInput(FX_Bounce);
            }
            return false;
        }
    }
    // 8.
    m_lastVictim = ObjectRef();
    return false;
}

void Bor_BasicBullet::checkEnvContacts() {
    // 1.
    if (!m_template->m_destroyOnEnvironment && !m_template->m_environmentContacts)
        return;
    m_contacts.clear();
    m_touchedMaterial = nullptr;
    const PhysShape* shape = getShape();
    PhysWorld* world = bulletWorld();
    if (!shape || !world)
        return;
    // 2.
    world->checkEncroachment(m_prevPos, m_actor->get2DPos(), m_actor->getAngle(), shape, EnvironmentFilter,
                             m_actor->getDepth(), m_contacts);
    filterContacts();
    if (m_contacts.size() == 0) {
        // A material left set would choose the effect of a later death, since a lifetime or
        // off-screen death plays its effect before the next contact test.
        m_touchedMaterial = nullptr;
        return;
    }
    // 3.
    if (!computeEnvTouchedData(m_contacts[0]))
        return;
    // The first kept contact alone decides the outcome, and destruction takes precedence over
    // bouncing.
    if (m_template->m_destroyOnEnvironment) {
        // 4.
        die(End_Environment, FX_EnvironmentImpact);
    } else if (m_template->m_bounce && m_touchedMaterial) {
        // 5.
        if (m_touchedMaterial->isGuardianHit()) {
            // Among materials, only a guardian-hit one reflects a bouncing bullet; other materials
            // end it. A contact without a material does neither.
            const ObjectRef touched = m_touchedActor;
            if (bounce()) {
                if (touched.getObject())
                    m_lastBouncedOn = touched;
                playFXInput(FX_Bounce);
            } else {
                die(End_Bounces, FX_EnvironmentImpact);
            }
        } else {
            die(End_Environment, FX_EnvironmentImpact);
        }
    }
    // 6.
    m_touchedMaterial = nullptr;
}

Vec2d Bor_BasicBullet::contactNormal(const SCollidableContact& contact) const {
    if (contact.m_edgeIndex != PhysNoEdge) {
        PolyLine* polyline = nullptr;
        const PolyLineEdge* edge = nullptr;
        PolyLineUtils::getPolyLine(touchedObject(contact), contact.m_edgeIndex, polyline, edge);
        if (edge)
            return bulletUnit(Vec2d(-edge->getDirection().y, edge->getDirection().x));
    }
    return contact.m_normal;
}

// Works on the whole of m_contacts, not just the contact that triggered it, and returns false when
// the bullet did not bounce. Choosing the effect is left to the caller.
bool Bor_BasicBullet::bounce() {
    // 1.
    if (m_bounceCount >= m_template->m_maxBounces) {
        die(End_Bounces, -1);
        return false;
    }
    // 2.
    const Vec2d pos = m_actor->get2DPos();
    const Vec2d movement = pos - m_prevPos;
    Vec2d moveDir(0.f, 0.f);
    bool crowded = false;
    if (!(std::fabs(movement.x) <= 0.00001f && std::fabs(movement.y) <= 0.00001f)) {
        moveDir = bulletUnit(movement);
        // Edges facing away are discarded only when there are several contacts, so a lone contact
        // keeps its say whichever way it faces.
        crowded = m_contacts.size() > 1;
    }
    // 3.
    u32 valid = m_contacts.size();
    Vec2d accumulated(0.f, 0.f);
    Vec2d impact(0.f, 0.f);
    bool haveImpact = false;
    for (u32 i = 0; i < m_contacts.size(); ++i) {
        const SCollidableContact& c = m_contacts[i];
        bool isEdge = false;
        Vec2d n = c.m_normal;
        if (c.m_edgeIndex != PhysNoEdge) {
            PolyLine* polyline = nullptr;
            const PolyLineEdge* edge = nullptr;
            PolyLineUtils::getPolyLine(touchedObject(c), c.m_edgeIndex, polyline, edge);
            if (edge) {
                n = bulletUnit(Vec2d(-edge->getDirection().y, edge->getDirection().x));
                isEdge = true;
            }
        }
        // Drops edges whose normal points along the flight, within about 78 degrees. Flying along
        // (1, 0), a normal of (0.6, 0.8) scores 0.6 and is dropped, while (0, 1) scores 0 and
        // stays.
        if (isEdge && crowded && bulletDot(n, moveDir) > 0.2f) {
            --valid;
            continue;
        }
        // A normal nearly opposite to the sum would cancel it, so it is left out. After (0, 1), a
        // normal of (0, -1) scores -1 and is dropped, and the sum stays (0, 1). The first normal
        // passes, as the sum is still zero.
        if (bulletDot(n, accumulated) > -0.95f)
            accumulated += n;
        else
            --valid;
        if (!haveImpact) {
            impact = c.m_testPos;
            haveImpact = true;
        }
    }
    // 4.
    Vec2d normal;
    // When each edge was discarded as facing away, the movement direction stands in for the
    // normal, so a bullet flying along its movement simply keeps its course.
    if (valid == 0) {
        if (m_contacts.size() == 0)
            return false;
        impact = m_contacts[0].m_testPos;
        normal = moveDir;
    } else {
        normal = bulletUnit(accumulated * (1.f / f32(valid)));
    }
    // A zero bounce normal (contacts of opposite normals, or no movement)
    // reverses the flight rather than stopping it.
    const Vec2d d = bulletUnit(m_direction);
    Vec2d newDir;
    if (normal.x == 0.f && normal.y == 0.f) {
        newDir = d * -1.f;
    } else if (bulletDot(d, normal) <= 0.f) {
        // 5. A mirror reflection of d.
        const f32 a = bulletAcos(bulletDot(d, normal));
        // Turns the normal by the incoming angle, on the far side. For d (0.6, -0.8) and normal
        // (0, 1), a is 2.498, the turn is -0.644, and the result is (0.6, 0.8).
        const f32 turn = bulletDot(d, Vec2d(-normal.y, normal.x)) >= 0.f ? BulletPi - a : -(BulletPi - a);
        const f32 cs = std::cos(turn), sn = std::sin(turn);
        newDir = Vec2d(normal.x * cs - normal.y * sn, normal.x * sn + normal.y * cs);
    } else {
        // The bullet is already moving away from the surface; a reflection would send it back in,
        // so it leaves along the normal.
        newDir = normal;
    }
    // 6.
    impact -= moveDir * 0.02f;
    // The impact position was pulled back by 0.02 along the movement, to keep the bullet clear of
    // the surface it met.
    Vec2d newPos = impact;
    const PhysShapeCircle* circle = DynamicCast<PhysShapeCircle>(getShape());
    // The impact position lies deeper along the normal than the current one, so a circle is placed
    // from its current position instead.
    if (circle && bulletDot(impact - pos, normal) < 0.f) {
        newPos = pos;
        for (u32 i = 0; i < m_contacts.size(); ++i) {
            const SCollidableContact& c = m_contacts[i];
            // Moves the centre to one radius from the contact point. Tested at (0, 0) with contact
            // point (0, -0.3), normal (0, 1) and radius 0.5, it ends near (0, 0.2).
            newPos += (c.m_contactPoint - c.m_testPos) + contactNormal(c) * (circle->getRadius() + 0.00001f);
        }
        newPos += newDir * 0.02f;
    }
    // 7.
    m_actor->set2DPos(newPos);
    // The path restarts here, so an environment test later in this frame does not sweep back
    // across what was bounced on.
    m_prevPos = newPos;
    m_direction = newDir;
    ++m_bounceCount;
    return true;
}

void Bor_BasicBullet::onHitSuccessful(EventHitSuccessful* event) {
    const ObjectRef sender = event->getSender();
    // 1.
    if (m_template && m_template->m_oneHitPerVictim) {
        // A repeated victim returns before the bounce permission is set, so it is neither counted
        // nor bounced on; setupStim has already cleared that permission.
        if (sender == m_lastVictim)
            return;
        m_lastVictim = sender;
    }
    // 2.
    if (event->getFlag()) {
        m_hitVictim = sender;
        if (m_template && m_template->m_maxHits != 0) {
            ++m_hitCount;
            // No effect is played here, because checkCharactersContacts sees the changed count and
            // plays the character hit effect itself.
            if (m_hitCount >= m_template->m_maxHits) {
                m_deadByHits = 1;
                die(End_Hits, -1);
            }
        }
    }
    // 3.
    m_mayBounceOnVictim = sender != m_lastBouncedOn ? 1 : 0;
}

// Returns null once the allowed hits are used up or when no stim can be had; the contact loop then
// moves on to the next contact.
PunchStim* Bor_BasicBullet::setupStim() {
    // 1.
    if (m_template->m_maxHits != 0 && m_hitCount >= m_template->m_maxHits)
        return nullptr;
    // 2.
    StimsManager* stims = StimsManager::instance();
    PunchStim* stim = stims ? stims->requestStim<PunchStim>(getShape()) : nullptr;
    if (!stim)
        return nullptr;
    // 3.
    const Vec2d pos = m_actor->get2DPos();
    // A previous position of exactly (0, 0) is treated as unset. The path then shrinks to the
    // current position and the stim's direction is zero.
    if (m_prevPos.x == 0.f && m_prevPos.y == 0.f)
        m_prevPos = pos;
    stim->setPrevPos(m_prevPos);
    stim->setPos(pos);
    stim->setDirection(bulletUnit(pos - m_prevPos));
    stim->setAngle(m_actor->getAngle());
    stim->setDepth(m_actor->getDepth());
    stim->setFxPos(m_actor->getPos());
    stim->setInstigator(m_launcher);
    stim->setSender(m_actor->getRef());
    stim->setLevel(m_template->m_hitLevel);
    stim->m_receiveHitType = m_template->getHitType();
    stim->setFaction(getEffectiveFaction());
    // 4.
    m_mayBounceOnVictim = 0;
    // Cleared for each stim, so what is read after the victim's event comes from that victim.
    // m_hitVictim also steers the choice of effect in playFXInput.
    m_hitVictim = ObjectRef();
    m_hitCountAtLastStim = m_hitCount;
    return stim;
}

void Bor_BasicBullet::updateAutoSeek(f32 dt) {
    // 1.
    m_seekTimer += dt;
    if (!m_seeking) {
        if (m_seekTimer < m_template->m_seekDelay)
            return;
        m_seeking = 1;
        // Starting with a full period makes the first search happen in this same update. With
        // delay 0.5 and period 1, searches come at about 0.5, 1.5 and 2.5 seconds.
        m_seekTimer = m_template->m_seekPeriod;
    }
    // 2.
    if (m_seekTimer >= m_template->m_seekPeriod) {
        Actor* target = AIUtils::getClosestEnemy(m_actor, m_actor->isFlipped(), m_template->m_seekRange, 0, nullptr, 0);
        // A search that finds nobody clears the target, and the bullet flies straight on until the
        // next one. Between searches it steers towards the stored target's current position.
        m_seekTarget = target ? ActorRef(target->getRef()) : ActorRef();
        m_seekTimer = 0.f;
    }
    // 3.
    const Actor* target = m_seekTarget.getActor();
    if (!target)
        return;
    const Vec2d t = bulletUnit(target->get2DPos() - m_actor->get2DPos());
    // A flipped actor faces the other way at the same angle, hence the added half turn.
    const f32 current = m_actor->getAngle() + (m_actor->isFlipped() ? BulletPi : 0.f);
    const f32 wanted = bulletAngleOf(t);
    f32 diff = canonizeAngle(wanted - current);
    const f32 limit = dt * m_template->m_turnRate;
    // Limits the turn to m_turnRate radians per second: at rate 2 and dt 0.1, a difference of 0.5
    // becomes 0.2 and -0.5 becomes -0.2.
    diff = diff > limit ? limit : (diff < -limit ? -limit : diff);
    f32 angle = std::fmod(current + diff, 2.f * BulletPi);
    // std::fmod keeps the sign of its input, so a negative angle is lifted into the range from 0
    // to two pi: -0.5 becomes about 5.78.
    if (angle < 0.f)
        angle += 2.f * BulletPi;
    m_direction = Vec2d(std::cos(angle), std::sin(angle));
}

// The name comes from the template or a default, and the touched material may replace it. Place
// and angle are taken from the m_touched fields, so these must be filled before the call.
void Bor_BasicBullet::playFXInput(FXInputType occasion) {
    if (!m_fxController || !m_template)
        return;
    // 1.
    StringID name;
    switch (occasion) {
    case FX_Bounce:
        name = m_template->m_bounceFx.isValid() ? m_template->m_bounceFx : StringID(DefaultFxBounce);
        break;
    case FX_EnvironmentImpact:
        name = m_template->m_environmentImpactFx.isValid() ? m_template->m_environmentImpactFx
                                                           : StringID(DefaultFxEnvironmentImpact);
        break;
    case FX_CharacterHit:
        name = m_template->m_characterHitFx.isValid() ? m_template->m_characterHitFx : StringID(DefaultFxCharacterHit);
        break;
    case FX_Death:
        // A death by age or by leaving the screen has no contact point, so the effect is placed at
        // the bullet itself.
        m_touchedPos = m_actor->get2DPos();
        name = m_template->m_deathFx.isValid() ? m_template->m_deathFx : StringID(DefaultFxDeath);
        break;
    }
    // 2. The material's translation of the occasion's name.
    if (const FxKit* kit = m_touchedMaterial ? m_touchedMaterial->getFxKit() : nullptr) {
        const Map<StringID, StringID>& table = kit->getFxMap();
        if (table.size() != 0) {
            auto found = table.find(name);
            if (found != table.end() && found->second.isValid())
                name = found->second;
        }
    }
    // 3.
    if (!name.isValid())
        return;
    // Reached only with a valid name, so running effects are not stopped when there is nothing to
    // play instead.
    if (m_template->m_stopEffectsFirst)
        m_fxController->stopAllFX();
    // 4.
    u32 handle = FXControllerComponent::InvalidHandle;
    // The order sets the priority: a material beats a victim, and a victim beats the object
    // bounced on. m_hitVictim lasts until the next stim or activation, so an effect played in
    // between can still refer to it.
    if (m_touchedMaterial)
        handle = m_fxController->playMaterialFX(name, m_touchedMaterial);
    else if (m_hitVictim.isValid())
        handle = m_fxController->playFeedback(m_actor->getRef(), name, m_hitVictim, StringID());
    else if (occasion == FX_Bounce && m_lastBouncedOn.isValid())
        handle = m_fxController->playFeedback(m_actor->getRef(), name, m_lastBouncedOn, StringID());
    else
        handle = m_fxController->playFX(name);
    // 5.
    if (handle != FXControllerComponent::InvalidHandle) {
        m_fxController->setFXPos(handle, Vec3d(m_touchedPos.x, m_touchedPos.y, m_actor->getDepth()));
        m_fxController->setFXAngle(handle, bulletAngleOf(m_touchedNormal));
    }
}

// Moves a circular bullet out of the environment it overlaps; other shapes are left in place. It
// refills m_contacts, so it must not run while a contact test is still walking that list.
void Bor_BasicBullet::setPosOutOfEnvCollisions() {
    if (!m_actor)
        return;
    const PhysShapeCircle* circle = DynamicCast<PhysShapeCircle>(getShape());
    PhysWorld* world = bulletWorld();
    if (!circle || !world)
        return;
    m_contacts.clear();
    m_touchedMaterial = nullptr;
    const Vec2d pos = m_actor->get2DPos();
    // The same start and end position tests for an overlap on the spot rather than along a path.
    world->checkEncroachment(pos, pos, m_actor->getAngle(), circle, EnvironmentFilter, m_actor->getDepth(), m_contacts);
    filterContacts();
    Vec2d push(0.f, 0.f);
    for (u32 i = 0; i < m_contacts.size(); ++i) {
        const SCollidableContact& c = m_contacts[i];
        const Vec2d gap = c.m_contactPoint - c.m_testPos;
        const f32 depth = circle->getRadius() - std::sqrt(gap.x * gap.x + gap.y * gap.y);
        // The pushes of the contacts add up, each with a margin of 0.02. A radius of 0.5 with the
        // contact point 0.3 away gives a depth of 0.2 and a push of 0.22.
        push += contactNormal(c) * ((depth > 0.f ? depth : 0.f) + 0.02f);
    }
    m_actor->set2DPos(pos + push);
}

} // namespace ZOK
