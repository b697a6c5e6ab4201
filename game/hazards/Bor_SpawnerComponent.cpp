/*
 * Creates a group of actors over time and reports when the whole group is gone. An activating
 * trigger empties the list of references and starts the timer; Update counts it down and makes one
 * actor each time it reaches zero, until the list is as long as the template's count. That same
 * length is what the death query tests, so the list serves both as progress counter and as group
 * membership.
 */
#include "game/hazards/Bor_SpawnerComponent.h"

#include <cmath>
#include <limits>

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/PhysicsEvents.h"
#include "game/events/Bor_CreatureEvents.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

void Bor_SpawnerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_spawneePath);
    serializer->Serialize(nullptr, m_spawnCount);
    serializer->Serialize(nullptr, m_launchForce);
    serializer->Serialize(nullptr, m_launchForceVariation);
    serializer->Serialize(nullptr, m_launchAngle);
    serializer->Serialize(nullptr, m_launchAngleVariation);
    serializer->Serialize(nullptr, m_spawnRate);
}

ActorComponent* Bor_SpawnerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_SpawnerComponent();
}

u32 Bor_SpawnerComponent_Template::getComponentClassCRC() const { return Bor_SpawnerComponent::GetClassCRCStatic(); }

// --- component -----------------------------------------------------------------

const Bor_SpawnerComponent_Template* Bor_SpawnerComponent::getSpawnerTemplate() const {
    return DynamicCast<Bor_SpawnerComponent_Template>(m_template);
}

f32 Bor_SpawnerComponent::spawnInterval() const {
    const Bor_SpawnerComponent_Template* tpl = getSpawnerTemplate();
    // A rate of 0 (or less) never reaches its first spawn.
    if (!tpl || !(tpl->m_spawnRate > 0.f))
        return std::numeric_limits<f32>::infinity();
    // The default rate of 5 gives 0.2 seconds. The infinity returned above stays infinite however
    // much frame time is subtracted, so the countdown in Update never ends.
    return 1.f / tpl->m_spawnRate;
}

void Bor_SpawnerComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    const Bor_SpawnerComponent_Template* tpl = getSpawnerTemplate();
    if (!m_actor || !tpl)
        return;
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventQueryIsDead::GetClassCRCStatic(), this);
    m_spawnedActors.reserve(8);
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    if (spawner && !tpl->m_spawneePath.isEmpty())
        spawner->declareNeedsSpawnee(m_actor, &m_spawneeGenerator, tpl->m_spawneePath);
}

void Bor_SpawnerComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    const Bor_SpawnerComponent_Template* tpl = getSpawnerTemplate();
    if (!tpl)
        return;
    if (EventTrigger* trigger = DynamicCast<EventTrigger>(event)) {
        if (!trigger->m_activated)
            return;
        // Drops the references only; the actors of the earlier group live on but no longer count
        // for the death query.
        m_spawnedActors.clear();
        // Nothing to make: done at once (and dead for the queries).
        m_active = tpl->m_spawnCount != 0 ? 1 : 0;
        m_spawnTimer = spawnInterval();
    } else if (EventQueryIsDead* query = DynamicCast<EventQueryIsDead>(event)) {
        processQueryIsDead(query);
    }
}

Actor* Bor_SpawnerComponent::makeSpawnee() {
    return m_spawneeGenerator.getSpawnee(m_actor->getScene(), m_actor->getPos(), m_actor->getAngle());
}

void Bor_SpawnerComponent::spawnOne() {
    // Not tested for null here: Update, the caller, has already checked the template and the
    // actor.
    const Bor_SpawnerComponent_Template* tpl = getSpawnerTemplate();
    Actor* spawned = makeSpawnee();
    // Timer and active flag are left as they are, which is what brings Update back here. No random
    // value has been drawn yet, so a failed attempt does not advance the shared seeder.
    if (!spawned)
        return; // tried again next frame
    Seeder& seeder = Seeder::getSharedSeeder();
    const f32 u1 = seeder.GetFloat();
    // 2u - 1 turns a draw of 0.25 into -0.5. With the default variation of 10 degrees that tilts
    // the throw by -5 degrees, and with the default force of 1000 and variation of 100 the same
    // draw gives a magnitude of 950.
    const f32 angle = tpl->m_launchAngle.ToRadians() + m_actor->getAngle() +
                      (2.f * u1 - 1.f) * tpl->m_launchAngleVariation.ToRadians();
    const Vec2d direction(std::cos(angle), std::sin(angle));
    const f32 u2 = seeder.GetFloat();
    const f32 magnitude = tpl->m_launchForce + (2.f * u2 - 1.f) * tpl->m_launchForceVariation;
    EventAddForce force;
    force.m_force = direction * magnitude;
    spawned->onEvent(&force);
    Bor_EventSpawn spawn;
    spawned->onEvent(&spawn);
    m_spawnedActors.push_back(spawned->getRef());
    if (m_spawnedActors.size() < tpl->m_spawnCount)
        m_spawnTimer = spawnInterval();
    else
        m_active = 0;
}

void Bor_SpawnerComponent::Update(f32 dt) {
    if (!m_active || !m_actor || !getSpawnerTemplate())
        return;
    // The exact comparison works because the fmax below clamps the timer to 0. After a spawn this
    // frame's dt is already taken off the new interval, and one call makes at most one actor,
    // however long the frame.
    if (m_spawnTimer == 0.f)
        spawnOne();
    m_spawnTimer = std::fmax(m_spawnTimer - dt, 0.f);
}

void Bor_SpawnerComponent::processQueryIsDead(EventQueryIsDead* query) const {
    const Bor_SpawnerComponent_Template* tpl = getSpawnerTemplate();
    if (!tpl || m_spawnedActors.size() != tpl->m_spawnCount)
        return; // not finished, or never activated
    for (const ObjectRef& ref : m_spawnedActors) {
        Actor* actor = ActorRef(ref).getActor();
        if (!actor || actor->isDestructionRequested() || !actor->isEnabled())
            continue;
        // A fresh query for each actor, so that one answer cannot carry over to the next. The
        // first living actor ends the search and leaves the caller's query untouched.
        EventQueryIsDead ask;
        actor->onEvent(&ask);
        if (!ask.getIsDead())
            return;
    }
    query->setIsDead(1);
}

} // namespace ZOK
