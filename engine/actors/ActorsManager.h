#pragma once
// The engine service that keeps, for every actor placed in a scene, the
// snapshot of its record that it resets itself from (re-initialisation data)
// and its checkpoint data; it also owns the object factories through which
// components, AI behaviours and actions, sequence events, events and blend
// tree nodes are made by class CRC. One instance for the whole run, reached
// through instance().
//
// The snapshot table is shared: the scene loader thread registers the actors
// it adds to the scenes it reads while the main thread registers, drops and
// looks up others. A critical section guards the table itself; an actor is
// written into its snapshot outside it. An entry handed out by
// getSerializeDataActor stays valid while other actors come and go (map
// nodes do not move); only its own actor's thread uses it. The factories
// are filled before any level is read and are not guarded.
#include <sdk/os/OS.h>

#include <cstddef>
#include <functional>
#include <map>

#include "core/TemplateSingleton.h"
#include "core/container/AllocVector.h"
#include "core/file/Path.h"
#include "core/file/WatchDirectoryListener.h"
#include "core/math/Vec3d.h"
#include "core/memory/MemoryId.h"
#include "core/object/ObjectFactory.h"
#include "core/types.h"

namespace ZOK {

class Actor;
class ArchiveMemory;
class ResourceGroup;
class Scene;

// One map node set aside before an insertion, so that an insertion never
// has to allocate (the standard map cannot survive a failed allocation).
struct ActorsDataNodeReserve {
    static constexpr std::size_t ReserveBytes = 128;
    void* m_block = nullptr;
};

// Node allocator of the snapshot table: the single-node requests take the
// reserved block when there is one; others go through the container
// allocator (map-node category).
template <class T>
class ActorsDataAllocator {
public:
    typedef T value_type;
    template <class U>
    struct rebind {
        typedef ActorsDataAllocator<U> other;
    };

    explicit ActorsDataAllocator(ActorsDataNodeReserve* reserve = nullptr) noexcept : m_reserve(reserve) {}
    template <class U>
    ActorsDataAllocator(const ActorsDataAllocator<U>& other) noexcept : m_reserve(other.m_reserve) {}

    T* allocate(std::size_t n) {
        if (n == 1 && sizeof(T) <= ActorsDataNodeReserve::ReserveBytes && m_reserve && m_reserve->m_block) {
            void* block = m_reserve->m_block;
            m_reserve->m_block = nullptr;
            return static_cast<T*>(block);
        }
        return static_cast<T*>(containerAllocate(n, sizeof(T), MemoryId::mId_MapNode));
    }
    void deallocate(T* p, std::size_t) noexcept { containerFree(p); }

    template <class U>
    bool operator==(const ActorsDataAllocator<U>& other) const noexcept {
        return m_reserve == other.m_reserve;
    }
    template <class U>
    bool operator!=(const ActorsDataAllocator<U>& other) const noexcept {
        return m_reserve != other.m_reserve;
    }

    ActorsDataNodeReserve* m_reserve;
};

class ActorsManager : public WatchDirectoryListener, public TemplateSingleton<ActorsManager> {
public:
    // The archives kept for one actor; each owned, null until used.
    struct ActorDataContainer {
        ActorDataContainer() : m_reinitData(nullptr), m_reserveData(nullptr), m_checkpointData(nullptr) {}
        ArchiveMemory* m_reinitData;     // the record written with a data write
        ArchiveMemory* m_reserveData;    // never filled
        ArchiveMemory* m_checkpointData; // the actor's checkpoint write
    };

    // A spawn request, built on the caller's stack.
    struct SpawnInfo {
        SpawnInfo()
            : m_loadImmediately(1), m_pos(Vec3d::Zero), m_templatePath(), m_scene(nullptr), m_registerSerializedData(0),
              m_resourceGroup(nullptr) {}
        i32 m_loadImmediately;          // an empty path spawns nothing; the actor is loaded before return
        Vec3d m_pos;                    // world position
        Path m_templatePath;            // actor template
        Scene* m_scene;                 // receives the actor; null leaves it outside any scene
        i32 m_registerSerializedData;   // the actor's snapshot registration field
        ResourceGroup* m_resourceGroup; // when set, the actor's resource group joins it
    };

    // Empty data map, then the seven factories; publishes the instance.
    ActorsManager();
    // Factories, then every entry's archives.
    ~ActorsManager() override;

    ActorsManager(const ActorsManager&) = delete;
    ActorsManager& operator=(const ActorsManager&) = delete;

    // Makes the instance (memory category 10) when there is none; answers it
    // (null when the allocation failed).
    static ActorsManager* create();
    static void destroy();

    // Makes an actor (memory category 53) from the request. Null when the
    // request is for an empty path loaded at once, or the actor could not
    // be allocated. The manager keeps no reference: the scene owns it.
    Actor* spawnActor(const SpawnInfo& info);
    Actor* spawnActor(const Vec3d& pos, Scene* scene, const Path& templatePath, int loadImmediately,
                      ResourceGroup* group);

    // Per frame; nothing to do.
    void update(f32 dt) {}

    // --- snapshots, keyed by the actor's handle ---
    // Nothing when the actor's serialisable field is 0 or it has an entry;
    // otherwise the actor is written (data write) into a new archive kept
    // as the entry's re-initialisation data. When the archive or the entry
    // cannot be allocated the actor is left without an entry. Any thread.
    void registerSerializeDataActor(Actor* actor);
    // Nothing when the serialisable field is 0 or there is no entry;
    // otherwise the entry's archives are destroyed and the entry removed.
    void unregisterSerializeDataActor(Actor* actor);
    ActorDataContainer* getSerializeDataActor(Actor* actor);
    // Every entry's checkpoint archive (the actor's level state) goes.
    void freeLevelStateData();
    bool isActorRegistered(const Actor* actor) const;
    u32 getRegisteredCount() const;

    // --- factories ---
    ObjectFactory& getComponentsFactory() { return *m_componentsFactory; }
    ObjectFactory& getAIBehaviorsFactory() { return *m_aiBehaviorsFactory; }
    ObjectFactory& getAIActionsFactory() { return *m_aiActionsFactory; }
    ObjectFactory& getSequenceEventsFactory() { return *m_sequenceEventsFactory; }
    ObjectFactory& getEventsFactory() { return *m_eventsFactory; }
    ObjectFactory& getAnimTreeNodesFactory() { return *m_animTreeNodesFactory; }
    ObjectFactory& getMusicTreeNodesFactory() { return *m_musicTreeNodesFactory; }
    // The same, null when the factory could not be made.
    ObjectFactory* getComponentsFactoryPtr() const { return m_componentsFactory; }
    ObjectFactory* getEventsFactoryPtr() const { return m_eventsFactory; }

    // File changes have no effect on the manager.
    void onAddFile(String const& path) override {}
    void onDeleteFile(String const& path) override {}
    void onModifiedFile(String const& path) override {}

private:
    typedef std::map<u32, ActorDataContainer, std::less<u32>,
                     ActorsDataAllocator<std::pair<const u32, ActorDataContainer>>>
        ActorsDataMap;

    static void destroyContainer(ActorDataContainer& container);
    Actor* spawnActorImpl(const SpawnInfo& info);

    mutable OSMutex m_dataLock;          // guards m_actorsData and m_nodeReserve
    ActorsDataNodeReserve m_nodeReserve; // the next entry's node
    ActorsDataMap m_actorsData;
    ObjectFactory* m_componentsFactory;
    ObjectFactory* m_aiBehaviorsFactory;
    ObjectFactory* m_aiActionsFactory;
    ObjectFactory* m_sequenceEventsFactory;
    ObjectFactory* m_eventsFactory;
    ObjectFactory* m_animTreeNodesFactory;
    ObjectFactory* m_musicTreeNodesFactory;
};

} // namespace ZOK
