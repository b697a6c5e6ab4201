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

#include "core/TemplateSingleton.h"
#include "core/container/Map.h"
#include "core/file/WatchDirectoryListener.h"
#include "core/object/ObjectFactory.h"
#include "core/types.h"

namespace ZOK {

class Actor;
class ArchiveMemory;

class ActorsManager : public WatchDirectoryListener, public TemplateSingleton<ActorsManager> {
public:
    // The archives kept for one actor; each owned, null until used.
    struct ActorDataContainer {
        ActorDataContainer() : m_reinitData(nullptr), m_reserveData(nullptr), m_checkpointData(nullptr) {}
        ArchiveMemory* m_reinitData;     // the record written with a data write
        ArchiveMemory* m_reserveData;    // never filled
        ArchiveMemory* m_checkpointData; // the actor's checkpoint write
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
    static ActorsManager* getInstance() { return instance(); }

    // Per frame; nothing to do.
    void update(f32 dt) {}

    // --- snapshots, keyed by the actor's handle ---
    // Nothing when the actor's serialisable field is 0 or it has an entry;
    // otherwise the actor is written (data write) into a new archive kept
    // as the entry's re-initialisation data. Any thread.
    void registerSerializeDataActor(Actor* actor);
    // Nothing when the serialisable field is 0 or there is no entry;
    // otherwise the entry's archives are destroyed and the entry removed.
    void unregisterSerializeDataActor(Actor* actor);
    ActorDataContainer* getSerializeDataActor(Actor* actor);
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
    static void destroyContainer(ActorDataContainer& container);

    mutable OSMutex m_dataLock; // guards m_actorsData
    Map<u32, ActorDataContainer> m_actorsData;
    ObjectFactory* m_componentsFactory;
    ObjectFactory* m_aiBehaviorsFactory;
    ObjectFactory* m_aiActionsFactory;
    ObjectFactory* m_sequenceEventsFactory;
    ObjectFactory* m_eventsFactory;
    ObjectFactory* m_animTreeNodesFactory;
    ObjectFactory* m_musicTreeNodesFactory;
};

} // namespace ZOK
