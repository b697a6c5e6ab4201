/*
 * Runs a field that pushes actors away and draws a tether to each linked lock until no lock is
 * alive, then opens. Loading clones the template's events and sets up one tether per lock; the
 * first Update starts the locked state, and each later one either checks the locks and pushes, or
 * fades the opened field out. m_locked steers all of this: it also decides the answers to queries,
 * the collision radius and whether Draw does anything. Draw relies on the list of vacuumed locks
 * that Update keeps.
 */
#include "game/hazards/Bor_ForceFieldComponent.h"

#include <cmath>

#include "core/math/Bezier4.h"
#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/ActorsManager.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/Texture.h"
#include "engine/events/Event.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/sound/MusicManager.h"
#include "game/ai/Bor_AIUtils.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_ShooterEvents.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

namespace {
// Links with this tag lead to the actors that hold the field shut.
const StringID LockTag("Lock");
// The phantoms an AI actor is pushed through.
constexpr u32 FieldPushFilter = 4;
// Value of m_fxHandle while there is no effect to stop.
constexpr u32 FieldNoFX = 0xFFFFFFFFu;
// A direction this short is none.
constexpr f32 FieldMinSqrLength = 1e-10f;

ObjectFactory* fieldEventsFactory() {
    ActorsManager* actors = ActorsManager::instance();
    return actors ? actors->getEventsFactoryPtr() : nullptr;
}

// Shared seeder float in [-range, range).
f32 fieldSignedDraw(f32 range) { return (2.f * Seeder::getSharedSeeder().GetFloat() - 1.f) * range; }

// The swing of one tether part: none for a period of 0 or less.
f32 fieldSwing(f32 time, f32 phase, f32 period, f32 amplitude) {
    // The period is the time for one radian, so a full swing takes 2 pi times as long: a period of
    // 0.5 gives about 3.14.
    return period > 0.f ? std::sin((time + phase) / period) * amplitude : 0.f;
}
} // namespace

// --- template ------------------------------------------------------------------

Bor_ForceFieldComponent_Template::LinkEvent_Template::~LinkEvent_Template() {
    delete m_lockEvent;
    delete m_openEvent;
}

// Each copy clones the events because the destructor deletes them; sharing the pointers would
// delete them twice.
Bor_ForceFieldComponent_Template::LinkEvent_Template::LinkEvent_Template(const LinkEvent_Template& other)
    : m_tag(other.m_tag), m_lockEvent(cloneTriggerEvent(other.m_lockEvent)),
      m_openEvent(cloneTriggerEvent(other.m_openEvent)) {}

Bor_ForceFieldComponent_Template::LinkEvent_Template&
Bor_ForceFieldComponent_Template::LinkEvent_Template::operator=(const LinkEvent_Template& other) {
    // Without this check a self-assignment would delete the events and then clone from the deleted
    // ones.
    if (this == &other)
        return *this;
    delete m_lockEvent;
    delete m_openEvent;
    m_tag = other.m_tag;
    m_lockEvent = cloneTriggerEvent(other.m_lockEvent);
    m_openEvent = cloneTriggerEvent(other.m_openEvent);
    return *this;
}

void Bor_ForceFieldComponent_Template::LinkEvent_Template::Serialize(CSerializerObject* serializer,
                                                                     ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_tag);
    // A class the events factory does not make fails the read: its fields
    // follow in the stream and cannot be skipped.
    serializer->SerializeObject(nullptr, m_lockEvent, fieldEventsFactory(), flags);
    serializer->SerializeObject(nullptr, m_openEvent, fieldEventsFactory(), flags);
}

// Fields are passed without names, in a fixed order that is the data format: moving or dropping
// one shifts everything read after it.
void Bor_ForceFieldComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GraphicComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_fieldRadius);
    serializer->Serialize(nullptr, m_keptFloat);
    serializer->Serialize(nullptr, m_linkEvents, flags);
    serializer->Serialize(nullptr, m_pushSpeedFactor);
    serializer->Serialize(nullptr, m_pushMaxForce);
    serializer->Serialize(nullptr, m_lockedFX);
    serializer->Serialize(nullptr, m_tetherWidthStart);
    serializer->Serialize(nullptr, m_tetherWidthMiddle);
    serializer->Serialize(nullptr, m_tetherWidthEnd);
    serializer->Serialize(nullptr, m_waveAngle1);
    serializer->Serialize(nullptr, m_waveAngle2);
    serializer->Serialize(nullptr, m_wavePeriod1);
    serializer->Serialize(nullptr, m_wavePeriod2);
    serializer->Serialize(nullptr, m_tetherTexture);
    serializer->Serialize(nullptr, m_textureTileLength);
    serializer->Serialize(nullptr, m_textureScrollPerFrame);
    serializer->Serialize(nullptr, m_lockedAnim);
    serializer->Serialize(nullptr, m_openAnim);
    serializer->Serialize(nullptr, m_tetherSegmentLength);
    serializer->Serialize(nullptr, m_jointExtraDistance);
    serializer->Serialize(nullptr, m_jointFraction);
    serializer->Serialize(nullptr, m_tetherStartOffset);
    serializer->SerializeEnum(nullptr, m_tetherBlendMode);
    if (serializer->isReading() && (m_tetherBlendMode < 0 || m_tetherBlendMode >= BlendModeCount))
        m_tetherBlendMode = DefaultBlendMode;
}

ActorComponent* Bor_ForceFieldComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_ForceFieldComponent();
}

u32 Bor_ForceFieldComponent_Template::getComponentClassCRC() const {
    return Bor_ForceFieldComponent::GetClassCRCStatic();
}

// --- component -----------------------------------------------------------------

Bor_ForceFieldComponent::Bor_ForceFieldComponent() = default;

Bor_ForceFieldComponent::~Bor_ForceFieldComponent() { clear(); }

// Null when the template is missing or of another class. onActorLoaded, Update,
// getSoftCollisionRadius and computeTether test for that; the start and update helpers don't, as
// Update has tested before it calls them.
const Bor_ForceFieldComponent_Template* Bor_ForceFieldComponent::getFieldTemplate() const {
    return DynamicCast<Bor_ForceFieldComponent_Template>(m_template);
}

// Gives back what onActorLoaded acquired: the texture and the cloned events, which the entries
// hold as plain pointers and which are deleted by hand here. It can run repeatedly, since the id
// is reset and the lists are emptied. m_vacuumed is not touched; onActorLoaded clears that itself.
void Bor_ForceFieldComponent::clear() {
    if (m_textureId.isValid() && m_actor)
        m_actor->removeResource(m_textureId);
    m_textureId = ResourceID();
    for (LinkEvent& entry : m_linkEvents) {
        delete entry.m_lockEvent;
        delete entry.m_openEvent;
    }
    m_linkEvents.clear();
    m_lockData.clear();
    m_locks.clear();
    m_pushedThisFrame.clear();
}

void Bor_ForceFieldComponent::onActorLoaded(Pickable::HotReloadType type) {
    GraphicComponent::onActorLoaded(type);
    const Bor_ForceFieldComponent_Template* tpl = getFieldTemplate();
    if (!m_actor || !tpl)
        return;
    m_linkComponent = m_actor->GetComponent<LinkComponent>();
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    m_animLight = m_actor->GetComponent<AnimLightComponent>();
    m_actor->registerEvent(Bor_EventQueryAIData::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventQueryOpen::GetClassCRCStatic(), this);
    // Must come before the lists are filled, or a second load would add to the first one's entries
    // and drop its texture id without removing the resource.
    clear();
    for (const Bor_ForceFieldComponent_Template::LinkEvent_Template& source : tpl->m_linkEvents) {
        // When a tag appears twice in the template, the first entry wins and the later ones are
        // ignored.
        bool known = false;
        for (const LinkEvent& entry : m_linkEvents)
            known = known || entry.m_tag == source.m_tag;
        if (known)
            continue;
        LinkEvent entry;
        entry.m_tag = source.m_tag;
        entry.m_lockEvent = cloneTriggerEvent(source.m_lockEvent);
        entry.m_openEvent = cloneTriggerEvent(source.m_openEvent);
        // The list's copy now holds the only lasting pointers to the two clones; clear() deletes
        // them.
        m_linkEvents.push_back(entry);
    }
    if (!tpl->m_tetherTexture.isEmpty())
        m_textureId = m_actor->addResource(Resource::ResourceType_Texture, tpl->m_tetherTexture);
    // The lock events, effect and animation wait for the first Update.
    m_startPending = 1;
    // One tether per lock found now; locks linked later get none.
    getLocks(m_locks);
    m_lockData.reserve(m_locks.size());
    for (Actor* lock : m_locks) {
        LockData data;
        data.m_lock = ActorRef(lock);
        // fieldSwing divides the phase by the same period, so each tether starts up to one radian
        // off and they don't all sway together.
        data.m_phase1 = fieldSignedDraw(tpl->m_wavePeriod1);
        data.m_phase2 = fieldSignedDraw(tpl->m_wavePeriod2);
        data.m_uvOffset = Seeder::getSharedSeeder().GetFloat() * tpl->m_textureTileLength;
        m_lockData.push_back(data);
    }
    // m_locks is a scratch list of plain pointers, refilled before each use; what must last is
    // held in m_lockData as references.
    m_locks.clear();
    m_vacuumed.clear();
}

// The cached components must not be used after this; the code that uses them skips its work on
// null.
void Bor_ForceFieldComponent::onActorClearComponents() {
    GraphicComponent::onActorClearComponents();
    m_linkComponent = nullptr;
    m_fxController = nullptr;
    m_animLight = nullptr;
}

// Both queries are answered by writing into the event itself, so the sender can read the result as
// soon as the call returns.
void Bor_ForceFieldComponent::onEvent(Event* event) {
    GraphicComponent::onEvent(event);
    if (Bor_EventQueryAIData* query = DynamicCast<Bor_EventQueryAIData>(event))
        query->m_softCollRadius = getSoftCollisionRadius();
    else if (Bor_EventQueryOpen* open = DynamicCast<Bor_EventQueryOpen>(event))
        open->m_open = m_locked ? 0 : 1;
}

// Scales with the actor's height only: scale.y = 2 and a field radius of 1.5 give 3. An open field
// has radius 0.
f32 Bor_ForceFieldComponent::getSoftCollisionRadius() const {
    const Bor_ForceFieldComponent_Template* tpl = getFieldTemplate();
    if (!tpl || !m_actor || !m_locked)
        return 0.f;
    return m_actor->getScale().y * tpl->m_fieldRadius;
}

// Appends without clearing, so callers empty the list first. No link component means no locks, and
// the field then opens on its first Update.
void Bor_ForceFieldComponent::getLocks(Vector<Actor*, MemoryId::mId_Vector>& out) const {
    if (!m_linkComponent)
        return;
    AIUtils::LinkIterator links(m_linkComponent);
    while (Actor* lock = links.getNextRelativeActorTagFilter(LockTag, 0))
        out.push_back(lock);
}

// Asks the actor whether it was vacuumed and remembers a yes, so that the lock counts as gone
// until the next load even if it would later answer no. A remembered actor is not asked again.
bool Bor_ForceFieldComponent::isEnemyVacuumed(Actor* actor) {
    if (!actor)
        return false;
    for (const ObjectRef& ref : m_vacuumed)
        if (ref == actor->getRef())
            return true;
    Bor_EventQueryHasBeenVacuumed query;
    actor->onEvent(&query);
    if (query.m_vacuumed)
        m_vacuumed.push_back(actor->getRef());
    return query.m_vacuumed != 0;
}

// Only reads the remembered list and sends no vacuum query, so isEnemyVacuumed has to run first
// for a fresh answer. A disabled actor counts as not alive.
bool Bor_ForceFieldComponent::isEnemyAlive(Actor* actor) const {
    if (!actor || !actor->isEnabled())
        return false;
    for (const ObjectRef& ref : m_vacuumed)
        if (ref == actor->getRef())
            return false;
    return isLockAlive(actor);
}

// Health decides alone when there is an AI component; other actors are asked by event. The actor
// must not be null, which isEnemyAlive checks.
bool Bor_ForceFieldComponent::isLockAlive(Actor* actor) const {
    if (const AIComponent* ai = actor->GetComponent<AIComponent>())
        return ai->getHealth() > 0;
    EventQueryIsDead query;
    if (m_actor)
        query.setSender(m_actor->getRef());
    actor->onEvent(&query);
    return query.getIsDead() == 0;
}

void Bor_ForceFieldComponent::setMusicInput(u32 value) const {
    if (MusicManager* music = MusicManager::instance())
        music->setInput(StringID(MusicInput), value);
}

void Bor_ForceFieldComponent::Update(f32 dt) {
    GraphicComponent::Update(dt);
    if (!m_actor || !getFieldTemplate())
        return;
    // Starting and updating happen in the same frame, so a field with no living lock sends its
    // lock events and then its open events in its first Update.
    if (m_startPending) {
        startLocked();
        m_startPending = 0;
    }
    if (m_locked)
        updateLocked();
    else
        updateOpen();
    m_time += dt;
    AIUtils::growAABB(m_linkComponent);
    const Bor_ForceFieldComponent_Template* tpl = getFieldTemplate();
    // The scroll is a step per Update, not scaled by dt, so its speed follows the frame rate.
    for (LockData& lock : m_lockData)
        if (lock.m_lock.getActor())
            lock.m_uvOffset += tpl->m_textureScrollPerFrame;
}

// Announces the lock to the linked actors, shows the field and turns its collision on. The music
// input changes only if some entry has a lock event, even when there is no link component to send
// it through.
void Bor_ForceFieldComponent::startLocked() {
    const Bor_ForceFieldComponent_Template* tpl = getFieldTemplate();
    for (LinkEvent& entry : m_linkEvents)
        if (entry.m_lockEvent) {
            if (m_linkComponent)
                m_linkComponent->sendEventToChildren(entry.m_lockEvent, entry.m_tag);
            setMusicInput(1);
        }
    if (m_fxController && tpl->m_lockedFX.isValid())
        m_fxHandle = m_fxController->playFX(tpl->m_lockedFX);
    if (m_animLight) {
        m_animLight->setAlpha(1.f);
        if (tpl->m_lockedAnim.isValid())
            m_animLight->setAnim(tpl->m_lockedAnim);
    }
    AIUtils::disableCollision(m_actor, 0);
}

// The locks are gathered anew each frame, so one linked after loading keeps the field shut
// although it has no tether.
void Bor_ForceFieldComponent::updateLocked() {
    m_locks.clear();
    getLocks(m_locks);
    bool anyAlive = false;
    for (Actor* lock : m_locks) {
        // Runs for every lock, without stopping at the first living one, so that each vacuumed
        // lock is noted in the frame it reports it.
        isEnemyVacuumed(lock);
        anyAlive = isEnemyAlive(lock) || anyAlive;
    }
    if (anyAlive)
        updateSoftCollisions();
    else
        startOpen();
}

void Bor_ForceFieldComponent::startOpen() {
    const Bor_ForceFieldComponent_Template* tpl = getFieldTemplate();
    // Cleared before the events go out, so a linked actor that queries the field while handling
    // one is already told that it is open.
    m_locked = 0;
    for (LinkEvent& entry : m_linkEvents)
        if (entry.m_openEvent) {
            if (m_linkComponent)
                m_linkComponent->sendEventToChildren(entry.m_openEvent, entry.m_tag);
            setMusicInput(0);
        }
    AIUtils::disableCollision(m_actor, 1);
    if (m_fxController && m_fxHandle != FieldNoFX)
        m_fxController->stopFX(m_fxHandle, 0);
    // Forgetting the handle keeps a later call from stopping an effect that is no longer this
    // field's.
    m_fxHandle = FieldNoFX;
    if (m_animLight && tpl->m_openAnim.isValid())
        m_animLight->setAnim(tpl->m_openAnim);
}

// The light stays visible until its current animation has ended and is then hidden; the alpha test
// makes that happen once.
void Bor_ForceFieldComponent::updateOpen() {
    if (m_animLight && m_animLight->isSubAnimFinished() && m_animLight->getAlpha() > 0.f)
        m_animLight->setAlpha(0.f);
}

// Pushes each actor near the field at most once per frame. Contacts are searched in a circle of
// twice the radius, and the actor's own position must lie within it too: with r = 3, a phantom
// touching the circle is ignored if its actor is more than 6 away.
void Bor_ForceFieldComponent::updateSoftCollisions() {
    const Bor_ForceFieldComponent_Template* tpl = getFieldTemplate();
    const f32 r = getSoftCollisionRadius();
    const PhysWorld* world = PhysWorld::instance();
    if (r < 0.00001f || !world)
        return;
    m_pushedThisFrame.clear();
    const Vec2d pos = m_actor->get2DPos();
    const PhysShapeCircle circle(2.f * r);
    PhysContactsContainer contacts;
    world->collidePhantoms(pos, pos, m_actor->getAngle(), &circle, m_actor->getDepth(),
                           ECollisionFilter(FieldPushFilter), contacts);
    for (u32 i = 0; i < contacts.size(); ++i) {
        Actor* other = AIUtils::getActor(contacts[i].m_owner);
        if (!other || other == m_actor || (other->get2DPos() - pos).sqrnorm() > 4.f * r * r)
            continue;
        bool pushed = false;
        // An actor with several phantoms yields several contacts; without this search it would be
        // pushed once for each.
        for (Actor* done : m_pushedThisFrame)
            pushed = pushed || done == other;
        if (pushed)
            continue;
        m_pushedThisFrame.push_back(other);
        const Vec2d force = Bor_AIUtils::getSoftCollForce(other, pos, r, tpl->m_pushSpeedFactor, tpl->m_pushMaxForce);
        if (force.x == 0.f && force.y == 0.f)
            continue;
        EventAddForce push;
        push.setSender(m_actor->getRef());
        push.m_force = force;
        other->onEvent(&push);
    }
}

// Fills two curve patches, field to joint and joint to enemy, without drawing them or changing the
// lock's data.
bool Bor_ForceFieldComponent::computeTether(const LockData& lock, const Vec2d& enemy, TetherParts& out) const {
    const Bor_ForceFieldComponent_Template* tpl = getFieldTemplate();
    if (!tpl || !m_actor)
        return false;
    // 1.
    const Vec2d field = m_actor->get2DPos();
    const Vec2d delta = enemy - field;
    const f32 d = delta.norm();
    // An enemy right on the field's centre gives a zero direction instead of a division by zero.
    const Vec2d dir = delta.sqrnorm() > FieldMinSqrLength ? delta * (1.f / d) : Vec2d(0.f, 0.f);
    const f32 radius = getSoftCollisionRadius();
    // 2.
    const f32 j = std::fmin(d * tpl->m_jointFraction, radius + tpl->m_jointExtraDistance);
    // With a joint fraction of 0.5, radius 3 and extra distance 1, an enemy 10 away puts the joint
    // at min(5, 4) = 4, one 6 away at min(3, 4) = 3.
    const Vec2d joint = field + dir * j;
    const Vec2d start = field + dir * tpl->m_tetherStartOffset;
    // 3.
    const f32 a1 = fieldSwing(m_time, lock.m_phase1, tpl->m_wavePeriod1, tpl->m_waveAngle1.ToRadians());
    const f32 a2 = fieldSwing(m_time, lock.m_phase2, tpl->m_wavePeriod2, tpl->m_waveAngle2.ToRadians());
    // 4. and 5.
    const f32 firstHalf = 0.5f * (j - tpl->m_tetherStartOffset);
    // The swings turn only the inner control points; the ends stay on the straight line. Both
    // handles at the joint use -a1, which keeps the two curves in one direction there; different
    // angles would show a kink.
    const Vec2d points[2][4] = {
        {start, start + dir.Rotate(a1) * firstHalf, joint - dir.Rotate(-a1) * firstHalf, joint},
        {joint, joint + dir.Rotate(-a1) * (0.5f * (d - radius)), enemy - dir.Rotate(-a2) * (0.5f * radius), enemy},
    };
    const f32 widths[2][2] = {{tpl->m_tetherWidthStart, tpl->m_tetherWidthMiddle},
                              {tpl->m_tetherWidthMiddle, tpl->m_tetherWidthEnd}};
    // The tether fades in from the field, is fully coloured at the joint and fades out at the
    // enemy. Keeping the same red, green and blue makes only the alpha change.
    const Color opaque = m_colorFactor;
    const Color clear(opaque.m_r, opaque.m_g, opaque.m_b, 0.f);
    // 6. A tile length of 0 or less gives no texture span.
    const f32 perLength = tpl->m_textureTileLength > 0.f ? 1.f / tpl->m_textureTileLength : 0.f;
    f32 u = lock.m_uvOffset;
    Texture* texture = static_cast<Texture*>(m_textureId.getResource());
    for (u32 part = 0; part < 2; ++part) {
        BezierPatchParams& params = out.m_parts[part];
        params = BezierPatchParams();
        for (u32 k = 0; k < 4; ++k)
            params.m_points[k] = points[part][k];
        const f32 length =
            Bezier4<Vec2d>(points[part][0], points[part][1], points[part][2], points[part][3]).getLength(10);
        params.m_uvStart = Vec2d(u, 0.f);
        // u carries over into the second part, so the texture runs on across the joint. From 0.25,
        // a length of 6 with tiles of 2 ends at 3.25, where the next part begins.
        u += length * perLength;
        params.m_uvEnd = Vec2d(u, 1.f);
        // 7. and 8.
        params.m_startWidth = widths[part][0];
        params.m_endWidth = widths[part][1];
        params.m_startColor = part == 0 ? clear : opaque;
        params.m_endColor = part == 0 ? opaque : clear;
        params.m_fogColor = m_colorFog;
        // 9. A step of 0 or less, or a count past the drawer's limit, gives
        // the limit.
        const f32 segments = tpl->m_tetherSegmentLength > 0.f ? length / tpl->m_tetherSegmentLength : -1.f;
        // A length of 6 with a segment length of 0.5 gives 12; fractions are cut off.
        params.m_alongCount = segments >= 0.f && segments <= f32(MaxTetherSegments) ? u32(segments) : MaxTetherSegments;
        params.m_blendMode = u32(tpl->m_tetherBlendMode);
        params.m_uvMode = 0;
        params.m_acrossCount = 4;
        params.m_alongLimit = MaxTetherSegments;
        params.m_texture = texture;
        params.m_z = m_actor->getDepth();
    }
    out.m_jointDistance = j;
    return true;
}

void Bor_ForceFieldComponent::Draw() {
    if (!m_locked || !m_actor)
        return;
    // Each tether is checked by itself, so it disappears as soon as its own lock is gone while the
    // others keep the field shut.
    for (LockData& lock : m_lockData) {
        Actor* enemy = lock.m_lock.getActor();
        if (!enemy || !isEnemyAlive(enemy))
            continue;
        TetherParts tether;
        if (!computeTether(lock, enemy->get2DPos(), tether))
            continue;
        lock.m_patches[0].drawPatch(tether.m_parts[0]);
        lock.m_patches[1].drawPatch(tether.m_parts[1]);
    }
}

} // namespace ZOK
