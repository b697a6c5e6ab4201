#pragma once
// The table of the actors that walk the waypoint network (players and
// friends) with the waypoint each is in. The game interface creates it
// with itself and destroys it with itself. An actor is listed once; the
// order of the entries is not kept (a removal moves the last entry into
// the place it leaves). Readers walk the entries directly: the waypoints
// (Bor_AINetworkComponent) test each listed actor every frame, and a
// receiver of their event may register or unregister on the way, so a
// reader checks its index against the current count at each step.
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "engine/actors/Actor.h"
#include "game/manager/Bor_GameSingleton.h"

namespace ZOK {

class Bor_AINetworkManager : public Bor_GameSingleton<Bor_AINetworkManager> {
public:
    struct Entry {
        ActorRef m_actor;
        ActorRef m_waypoint; // none until the actor reports one
    };
    typedef SafeArray<Entry, 8, MemoryId::mId_Gameplay> EntryList;

    // Appends the actor unless it is listed.
    void registerActor(ActorRef actor);
    // Removes the actor when listed; another is ignored.
    void unregisterActor(ActorRef actor);
    // The listed actor's current waypoint; nothing for an actor not listed.
    void updateWaypoint(ActorRef actor, ActorRef waypoint);
    // The listed actor's current waypoint; none for an actor not listed or
    // that has entered no waypoint (callers then walk straight at it).
    ActorRef getWaypointFromActor(ActorRef actor) const;

    const EntryList& getActors() const { return m_actors; }
    // The entry's index, or -1.
    i32 find(ActorRef actor) const;

private:
    EntryList m_actors;
};

} // namespace ZOK
