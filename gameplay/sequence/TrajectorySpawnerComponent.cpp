/*
 * Starts followers on a trajectory when the actor receives a spawn event. Loading settles the path
 * list, sizes one generator per path and declares each to the spawner; an event's index then picks
 * the generator, and the actor it yields is sent off from this actor's node. m_ready gates the
 * events: loading sets it, and a failed spawn clears it until the actor is loaded again.
 */
#include "gameplay/sequence/TrajectorySpawnerComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/sequence/TrajectoryFollowerComponent.h"
#include "gameplay/sequence/TrajectoryNodeComponent.h"

namespace ZOK {

void TrajectorySpawnerComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    // One shared bit is enough: 0x40 passes, while 0x04 leaves m_paths untouched.
    if (u32(flags) & 0xC3u)
        serializer->Serialize(nullptr, m_paths, flags);
}

void TrajectorySpawnerComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    m_node = m_actor->GetComponent<TrajectoryNodeComponent>();
    m_actor->registerEvent(EventTrajectorySpawn::GetClassCRCStatic(), this);
    const TrajectorySpawnerComponent_Template* tpl = DynamicCast<TrajectorySpawnerComponent_Template>(m_template);
    if (tpl && !tpl->m_paths.empty())
        m_paths = tpl->m_paths;
    m_generators.clear();
    // Sized in full before the loop hands out the addresses of its elements; growing the list
    // afterwards could move them.
    m_generators.resize(m_paths.size());
    u32 declared = 0;
    if (!m_paths.empty() && !Spawner::exists())
        Spawner::create();
    for (u32 i = 0; i < m_paths.size(); ++i) {
        Spawner* spawner = Spawner::instance();
        if (spawner && spawner->declareNeedsSpawnee(m_actor, &m_generators[i], m_paths[i]))
            ++declared;
    }
    // One accepted declaration is enough. Refused paths keep their slot, so an event's index still
    // matches the path's.
    m_ready = declared ? 1 : 0;
}

void TrajectorySpawnerComponent::onEvent(Event* event) {
    if (const EventTrajectorySpawn* spawn = DynamicCast<EventTrajectorySpawn>(event))
        processTrajectorySpawn(spawn);
}

Actor* TrajectorySpawnerComponent::processTrajectorySpawn(const EventTrajectorySpawn* event) {
    // A request turned away here, such as an index past the end, leaves m_ready as it was, so
    // later events still work.
    if (!m_ready || !m_actor || !event || event->getIndex() >= m_generators.size())
        return nullptr;
    Actor* spawned = m_generators[event->getIndex()].getSpawnee(m_actor->getScene(), m_actor->getPos(), 0.f);
    if (!spawned) {
        m_ready = 0;
        return nullptr;
    }
    TrajectoryFollowerComponent* follower = spawned->GetComponent<TrajectoryFollowerComponent>();
    if (!follower) {
        // Without a follower the actor would stay at the node with nothing to move it along, so it
        // is removed again.
        spawned->requestDestruction();
        m_ready = 0;
        return nullptr;
    }
    // Set before activate, so the follower starts on an actor that already faces the way the
    // spawner does.
    spawned->setFlipped(m_actor->isFlipped());
    follower->activate(m_node);
    return spawned;
}

// --- template ------------------------------------------------------------------------

void TrajectorySpawnerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_paths, flags);
}

ActorComponent* TrajectorySpawnerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) TrajectorySpawnerComponent();
}

} // namespace ZOK
