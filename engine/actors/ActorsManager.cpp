/*
 * Keeps a table from actor handle to that actor's snapshot archives, makes and frees the object
 * factories, and spawns actors. Registering writes the actor into an archive that the table then
 * owns; unregistering takes the entry out and frees its archives. The table and the spare map node
 * are used under m_dataLock, while the serialising is done outside it. Spawning builds an actor,
 * puts it in a scene and loads it as the request asks.
 */
#include "engine/actors/ActorsManager.h"

#include <new>

#include "core/archive/ArchiveMemory.h"
#include "core/memory/Memory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/thread/Synchronize.h"
#include "engine/actors/Actor.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/scene/Scene.h"

namespace ZOK {

namespace {

// Factories live in the manager's category and pair with freeFactory.
ObjectFactory* makeFactory() {
    void* block = Memory::mallocCategory(sizeof(ObjectFactory), MemoryId::mId_ActorsManager);
    return block ? new (block) ObjectFactory() : nullptr;
}

// The object was placed in a block from mallocCategory, so its destructor is run by hand before
// the block is returned; a plain delete would not match. The caller's pointer is cleared through
// the reference.
void freeFactory(ObjectFactory*& factory) {
    if (factory) {
        factory->~ObjectFactory();
        Memory::free(factory);
        factory = nullptr;
    }
}

} // namespace

// The map's allocator keeps the address of m_nodeReserve, so that member has to be declared, and
// thus built, before the map.
ActorsManager::ActorsManager()
    : m_nodeReserve(), m_actorsData(ActorsDataMap::allocator_type(&m_nodeReserve)), m_componentsFactory(makeFactory()),
      m_aiBehaviorsFactory(makeFactory()), m_aiActionsFactory(makeFactory()), m_sequenceEventsFactory(makeFactory()),
      m_eventsFactory(makeFactory()), m_animTreeNodesFactory(makeFactory()), m_musicTreeNodesFactory(makeFactory()) {
    // The lock exists before the instance is published, because others can reach the table from
    // then on.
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
        // This scope releases the lock before the critical section itself is destroyed below.
        csAutoLock lock(&m_dataLock);
        // The map holds raw pointers and would not free the archives, so they go before the
        // entries.
        for (auto& entry : m_actorsData)
            destroyContainer(entry.second);
        m_actorsData.clear();
        containerFree(m_nodeReserve.m_block);
        m_nodeReserve.m_block = nullptr;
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

void ActorsManager::freeLevelStateData() {
    csAutoLock lock(&m_dataLock);
    for (auto& entry : m_actorsData) {
        delete entry.second.m_checkpointData;
        entry.second.m_checkpointData = nullptr;
    }
}

void ActorsManager::registerSerializeDataActor(Actor* actor) {
    if (!actor || !actor->isSerializable())
        return;
    const u32 key = actor->getRef().getValue();
    {
        // This early lookup only saves a needless serialisation. The lock is dropped before
        // writing, so the answer can be out of date by the time of the insertion, which checks the
        // key again.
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
        // The entry's node is set aside first: the insertion itself then
        // cannot fail, and a failed allocation leaves no entry.
        if (!m_nodeReserve.m_block)
            m_nodeReserve.m_block = Memory::mallocCategory(ActorsDataNodeReserve::ReserveBytes, MemoryId::mId_MapNode);
        // Success passes the archive to the table; on any other outcome it still belongs to this
        // function, which deletes it below.
        if (m_nodeReserve.m_block && m_actorsData.try_emplace(key, container).second)
            return;
    }
    // No room for the entry, or registered meanwhile by another thread (the
    // first snapshot stays).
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
        // The pointers are copied out before the erase, since the iterator and its entry are gone
        // afterwards.
        container = it->second;
        m_actorsData.erase(it);
    }
    // The archives are freed outside the lock.
    destroyContainer(container);
}

Actor* ActorsManager::spawnActor(const SpawnInfo& info) { return spawnActorImpl(info); }

Actor* ActorsManager::spawnActor(const Vec3d& pos, Scene* scene, const Path& templatePath, int loadImmediately,
                                 ResourceGroup* group) {
    SpawnInfo info;
    info.m_pos = pos;
    info.m_scene = scene;
    info.m_templatePath = templatePath;
    info.m_loadImmediately = loadImmediately;
    info.m_resourceGroup = group;
    return spawnActorImpl(info);
}

Actor* ActorsManager::spawnActorImpl(const SpawnInfo& info) {
    // An empty path is refused only when loading at once; with m_loadImmediately 0 the actor is
    // still made and returned unloaded.
    if (info.m_loadImmediately && info.m_templatePath == Path::EmptyPath && info.m_templatePath.isEmpty())
        return nullptr;
    // An actor takes a 512-byte block (more should the class outgrow it).
    constexpr unsigned long ActorBlock = sizeof(Actor) > 512 ? sizeof(Actor) : 512;
    // For example, a 400-byte Actor would get 512 bytes and a 600-byte one 600.
    void* block = Memory::mallocCategory(ActorBlock, MemoryId::mId_Actor);
    if (!block)
        return nullptr; // nothing spawned, nothing registered anywhere
    Actor* actor = new (block) Actor();
    actor->setRegisterSerializableData(info.m_registerSerializedData);
    actor->setTemplatePath(info.m_templatePath);
    if (info.m_resourceGroup)
        if (ResourceGroup* own = actor->getResourceGroup())
            info.m_resourceGroup->addResource(own, 1, 1);
    if (Scene* scene = info.m_scene) {
        // An actor that already has a scene leaves it first. Pending lists are processed at once
        // on both sides, so the change of scene does not wait for a later pass.
        if (Scene* previous = actor->getScene()) {
            previous->unregisterPickable(actor, 0);
            previous->processUnregisterPending();
        }
        scene->registerPickable(actor);
        scene->processRegisterPending();
    }
    actor->setPos(info.m_pos);
    actor->setWorldInitialPos(info.m_pos);
    const Vec2d at = info.m_pos.truncateTo2D();
    // Both corners of the box are the spawn point, so it contributes a point and no area.
    actor->growRelativeAABBFromAbsolute(AABB(at, at));
    actor->updateAbsoluteAABB();
    // Loading comes last, when path, scene, position and bounds are in place.
    if (info.m_loadImmediately)
        actor->onLoaded(Pickable::HotReload_None);
    return actor;
}

ActorsManager::ActorDataContainer* ActorsManager::getSerializeDataActor(Actor* actor) {
    if (!actor)
        return nullptr;
    const u32 key = actor->getRef().getValue();
    // The lock covers the lookup only. The address stays good afterwards because std::map does not
    // move its nodes, but it ends when this actor is unregistered.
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
