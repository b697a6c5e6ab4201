#include "engine/actors/ActorsManager.h"

#include <new>

#include "core/archive/ArchiveMemory.h"
#include "core/memory/Memory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/thread/Synchronize.h"
#include "engine/actors/Actor.h"

namespace ZOK {

namespace {

// Factories live in the manager's category and pair with freeFactory.
ObjectFactory* makeFactory() {
    void* block = Memory::mallocCategory(sizeof(ObjectFactory), MemoryId::mId_ActorsManager);
    return block ? new (block) ObjectFactory() : nullptr;
}

void freeFactory(ObjectFactory*& factory) {
    if (factory) {
        factory->~ObjectFactory();
        Memory::free(factory);
        factory = nullptr;
    }
}

} // namespace

ActorsManager::ActorsManager()
    : m_actorsData(), m_componentsFactory(makeFactory()), m_aiBehaviorsFactory(makeFactory()),
      m_aiActionsFactory(makeFactory()), m_sequenceEventsFactory(makeFactory()), m_eventsFactory(makeFactory()),
      m_animTreeNodesFactory(makeFactory()), m_musicTreeNodesFactory(makeFactory()) {
    Synchronize::createCriticalSection(&m_dataLock);
    setInstance(this);
}

ActorsManager::~ActorsManager() {
    clearInstance(this);
    freeFactory(m_componentsFactory);
    freeFactory(m_aiBehaviorsFactory);
    freeFactory(m_aiActionsFactory);
    freeFactory(m_sequenceEventsFactory);
    freeFactory(m_eventsFactory);
    freeFactory(m_animTreeNodesFactory);
    freeFactory(m_musicTreeNodesFactory);
    {
        csAutoLock lock(&m_dataLock);
        for (auto& entry : m_actorsData)
            destroyContainer(entry.second);
        m_actorsData.clear();
    }
    Synchronize::destroyCriticalSection(&m_dataLock);
}

ActorsManager* ActorsManager::create() {
    if (!instance()) {
        void* block = Memory::mallocCategory(sizeof(ActorsManager), MemoryId::mId_Singleton);
        if (block)
            new (block) ActorsManager();
    }
    return instance();
}

void ActorsManager::destroy() {
    if (ActorsManager* m = instance()) {
        m->~ActorsManager();
        Memory::free(m);
    }
}

void ActorsManager::destroyContainer(ActorDataContainer& c) {
    delete c.m_reinitData;
    delete c.m_reserveData;
    delete c.m_checkpointData;
    c.m_reinitData = nullptr;
    c.m_reserveData = nullptr;
    c.m_checkpointData = nullptr;
}

void ActorsManager::registerSerializeDataActor(Actor* actor) {
    if (!actor || !actor->isSerializable())
        return;
    const u32 key = actor->getRef().getValue();
    {
        csAutoLock lock(&m_dataLock);
        if (m_actorsData.find(key) != m_actorsData.end())
            return;
    }
    // The record is written outside the lock: other threads only wait for
    // the table, never for a serialisation.
    ArchiveMemory* archive = new (MemoryId::mId_Checkpoint) ArchiveMemory();
    if (!archive)
        return; // no snapshot: a later reset finds nothing to read
    {
        CSerializerObjectBinary serializer(archive);
        actor->Serialize(&serializer, ESerializeFlag_DataWrite);
    }
    ActorDataContainer container;
    container.m_reinitData = archive;
    {
        csAutoLock lock(&m_dataLock);
        if (m_actorsData.emplace(key, container).second)
            return;
    }
    // Registered meanwhile by another thread: the first snapshot stays.
    delete archive;
}

void ActorsManager::unregisterSerializeDataActor(Actor* actor) {
    if (!actor || !actor->isSerializable())
        return;
    ActorDataContainer container;
    {
        csAutoLock lock(&m_dataLock);
        auto it = m_actorsData.find(actor->getRef().getValue());
        if (it == m_actorsData.end())
            return;
        container = it->second;
        m_actorsData.erase(it);
    }
    // The archives are freed outside the lock.
    destroyContainer(container);
}

ActorsManager::ActorDataContainer* ActorsManager::getSerializeDataActor(Actor* actor) {
    if (!actor)
        return nullptr;
    const u32 key = actor->getRef().getValue();
    csAutoLock lock(&m_dataLock);
    auto it = m_actorsData.find(key);
    return it == m_actorsData.end() ? nullptr : &it->second;
}

bool ActorsManager::isActorRegistered(const Actor* actor) const {
    if (!actor)
        return false;
    const u32 key = actor->getRef().getValue();
    csAutoLock lock(&m_dataLock);
    return m_actorsData.find(key) != m_actorsData.end();
}

u32 ActorsManager::getRegisteredCount() const {
    csAutoLock lock(&m_dataLock);
    return u32(m_actorsData.size());
}

} // namespace ZOK
