#pragma once
// The owner of the dark swarm zones. Swarm generators, spawners and
// repellers announce themselves when loaded and leave when destroyed; every
// frame the manager matches them up: a generator standing in a polyline
// region named "swarm_region" becomes a zone with that region, a spawner
// inside a zone's region joins the first such zone, and every repeller
// whose box touches a zone's region acts on that zone. What matches nothing
// waits in the orphan lists and is tried again each frame, so level objects
// may load in any order and regions may come and go. The game interface
// creates it with itself, runs update after every world update and destroys
// it with itself.
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/types.h"
#include "engine/actors/Actor.h"
#include "game/manager/Bor_BlackSwarmZone.h"
#include "game/manager/Bor_GameSingleton.h"

namespace ZOK {

class Bor_BlackSwarmZoneManager : public Bor_GameSingleton<Bor_BlackSwarmZoneManager> {
public:
    using ActorList = SafeArray<ActorRef, 8, MemoryId::mId_Gameplay>;
    using ZoneList = Vector<Bor_BlackSwarmZone, MemoryId::mId_Gameplay>;

    Bor_BlackSwarmZoneManager();
    ~Bor_BlackSwarmZoneManager() override = default;

    // Makes the manager unless one exists.
    static void createSingleton() { create(); }
    static void destroySingleton() { destroy(); }
    static Bor_BlackSwarmZoneManager* getSingleton() { return instance(); }

    void registerSwarmGenerator(ActorRef generator);
    // From the orphans, else the zone whose generator it is goes.
    void unregisterSwarmGenerator(ActorRef generator);
    void registerSwarmRepeller(ActorRef repeller);
    void unregisterSwarmRepeller(ActorRef repeller);
    void registerSwarmSpawner(ActorRef spawner);
    // From the orphans, else from every zone.
    void unregisterSwarmSpawner(ActorRef spawner);

    // Zones whose region went are destroyed (their generator and spawners
    // orphaned again), the orphans and repellers matched, then each zone's
    // update.
    virtual void update(f32 dt);

    const ZoneList& getZones() const { return m_zones; }
    ZoneList& getZones() { return m_zones; }
    const ActorList& getOrphanGenerators() const { return m_orphanGenerators; }
    const ActorList& getOrphanSpawners() const { return m_orphanSpawners; }
    const ActorList& getRepellers() const { return m_repellers; }

private:
    using Bor_GameSingleton::create;
    using Bor_GameSingleton::destroy;

    void updateZonePolyline(Bor_BlackSwarmZone& zone);
    void destroyZone(Bor_BlackSwarmZone& zone);
    void updateOrphansGenerators();
    void updateOrphansSpawners();
    void updateRepellersBelonging();
    void findRepellerSwarmZone(ActorRef repeller);

    ZoneList m_zones;
    ActorList m_orphanGenerators;
    ActorList m_repellers;
    ActorList m_orphanSpawners;
};

} // namespace ZOK
