/*
 * Runs a spawn clock fed by its user's update calls. initialize binds the owner, the data and a
 * clone of the spawn event, declareSpawnee prepares the generator, and setActivate lets update
 * count; initialize must come first, since the other two rely on the owner and data it stores.
 * Each update walks the delay, the burst pause and the interval in turn and makes at most one
 * spawn, which createSpawnee revives or generates, places and sends the event.
 */
#include "gameplay/spawn/TimedSpawner.h"

#include "core/file/Path.h"
#include "core/serialize/SerializerObject.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

void TimedSpawnerData::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (!serializer->OpenObjectGroup(nullptr, 0))
        return;
    serializeFields(serializer);
    serializer->CloseObjectGroup();
}

void TimedSpawnerData::serializeFields(CSerializerObject* serializer) {
    serializer->Serialize(nullptr, m_delay);
    serializer->Serialize(nullptr, m_interval);
    serializer->Serialize(nullptr, m_perBurst);
    serializer->Serialize(nullptr, m_bursts);
    serializer->Serialize(nullptr, m_burstDelay);
}

TimedSpawner::~TimedSpawner() { delete m_spawnEvent; }

void TimedSpawner::initialize(Actor* owner, const TimedSpawnerData* data, const Event* spawnEvent) {
    if (!owner)
        return;
    m_owner = owner;
    m_data = data;
    delete m_spawnEvent;
    m_spawnEvent = cloneTriggerEvent(spawnEvent);
    reset();
}

void TimedSpawner::setActivate(int active, int resetIfStarting) {
    if (!m_owner || !m_data)
        return;
    const bool on = active != 0;
    if (on && !m_active && resetIfStarting)
        reset();
    m_active = on;
}

// Rewinds the clock only: m_active, the declaration and the reused actor stay, so a restarted
// clock can still revive the same actor.
void TimedSpawner::reset() {
    m_elapsed = 0.f;
    // The first spawn comes on the first update after the delay.
    m_spawnTimer = m_data ? m_data->m_interval : 0.f;
    m_burstTimer = 0.f;
    m_spawnsInBurst = 0;
    m_burstIndex = 0;
    m_spawnCount = 0;
    m_finished = false;
    m_lastSpawned = nullptr;
    m_spawnRequested = false;
}

void TimedSpawner::declareSpawnee(const Path& path) {
    if (m_requestOnly || path.isEmpty())
        return;
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    m_declared = spawner && spawner->declareNeedsSpawnee(m_owner, &m_generator, path);
    // A clock of a known number of spawns has them read ahead (one when it
    // revives the same actor).
    if (m_declared && m_data && m_data->m_perBurst >= 0 && m_data->m_bursts >= 0) {
        // With 3 per burst and 4 bursts, 12 spawns are reserved, or MaxSpares if that is lower;
        // the product is taken in 64 bits so that large counts cannot wrap before the cap.
        const u64 total = u64(u32(m_data->m_perBurst)) * u64(u32(m_data->m_bursts));
        m_generator.reserveSpawnees(
            m_reuseActor && total ? 1u : u32(total < Spawner::MaxSpares ? total : Spawner::MaxSpares));
    }
}

// With 3 per burst and 2 bursts this is true after the third spawn of burst 0, but false after the
// third of burst 1, as no burst follows.
bool TimedSpawner::isBurstFinished() const {
    if (!m_data || m_data->m_perBurst < 0)
        return true;
    if (m_spawnsInBurst < m_data->m_perBurst)
        return false;
    return m_data->m_bursts < 0 || m_burstIndex < m_data->m_bursts - 1;
}

void TimedSpawner::update(f32 dt) {
    // Cleared before the active test, so a result lasts for one update even when the clock has
    // stopped since.
    m_lastSpawned = nullptr;
    m_spawnRequested = false;
    if (!m_active || !m_data)
        return;
    const TimedSpawnerData& d = *m_data;
    m_elapsed += dt;
    if (m_elapsed > d.m_delay) {
        // Taken before this update's spawn, so the pause starts counting on the update after the
        // burst's last spawn.
        const bool burstComplete = d.m_perBurst >= 0 && m_spawnsInBurst >= d.m_perBurst;
        const bool burstRemains = d.m_bursts < 0 || m_burstIndex < d.m_bursts - 1;
        if (burstComplete && burstRemains) {
            m_burstTimer += dt;
            if (m_burstTimer >= d.m_burstDelay) {
                ++m_burstIndex;
                m_burstTimer = 0.f;
                m_spawnsInBurst = 0;
                m_spawnTimer = d.m_interval; // the next burst opens with a spawn
            }
        }
        if (d.m_perBurst < 0 || m_spawnsInBurst < d.m_perBurst) {
            m_spawnTimer += dt;
            if (m_spawnTimer > d.m_interval) {
                // The excess is dropped: with an interval of 1 and steps of 0.4 the timer reads
                // 0.4, 0.8, 1.2, so spawns within a burst come 1.2 apart.
                m_spawnTimer = 0.f;
                if (m_requestOnly)
                    m_spawnRequested = true;
                else
                    m_lastSpawned = createSpawnee();
                ++m_spawnsInBurst;
                ++m_spawnCount;
            }
        }
    }
    if (d.m_bursts >= 0 && m_burstIndex >= d.m_bursts - 1 && m_spawnsInBurst >= d.m_perBurst) {
        m_finished = true;
        if (m_owner)
            m_active = false;
    }
}

Actor* TimedSpawner::createSpawnee() {
    if (!m_declared)
        return nullptr;
    Actor* actor = nullptr;
    Actor* reused = m_reuseActor ? m_reusedActor.getActor() : nullptr;
    if (reused) {
        actor = reused;
        actor->enable();
        EventReset reset;
        actor->onEvent(&reset);
    } else {
        Scene* scene = m_owner->getScene();
        // A sub-scene's spawns go to the scene that holds its sub-scene actor.
        if (scene && scene->getSubSceneActorHolder())
            scene = scene->getSubSceneActorHolder()->getScene();
        actor = m_generator.getSpawnee(scene, m_owner->getPos(), m_owner->getAngle());
        if (m_reuseActor)
            m_reusedActor = ActorRef(actor);
    }
    if (actor) {
        if (m_inheritScale)
            actor->setScale(m_owner->getScale());
        actor->setPos(m_owner->getPos());
        actor->setAngle(m_owner->getAngle());
    }
    // Runs before the spawn event is sent, so the user can set the actor up before it receives
    // that.
    if (m_spawnCallback)
        m_spawnCallback(m_owner, actor);
    if (actor && m_spawnEvent) {
        m_spawnEvent->setSender(m_owner->getRef());
        actor->onEvent(m_spawnEvent);
    }
    return actor;
}

} // namespace ZOK
