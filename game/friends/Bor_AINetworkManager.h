#pragma once
// The table of the actors that walk the waypoint network (players and
// friends) with the waypoint each is in. The game interface creates it
// with itself and destroys it with itself. The table grows from 8 entries
// by doubling; a removed entry takes the last one's place.
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "game/manager/Bor_GameSingleton.h"

namespace ZOK {

class Bor_AINetworkManager : public Bor_GameSingleton<Bor_AINetworkManager> {
public:
    struct Entry {
        ObjectRef m_actor;
        ObjectRef m_waypoint; // none until the network reports one
    };

    // Once per actor: a second registration keeps the first entry.
    void registerActor(const ObjectRef& actor, const ObjectRef& waypoint);
    void unregisterActor(const ObjectRef& actor);
    // The waypoint of a registered actor; nothing for another.
    void updateWaypoint(const ObjectRef& actor, const ObjectRef& waypoint);
    // The registered actor's waypoint; none for an actor not registered.
    ObjectRef getWaypoint(const ObjectRef& actor) const;
    bool isRegistered(const ObjectRef& actor) const { return indexOf(actor) >= 0; }
    u32 getActorCount() const { return m_entries.size(); }

private:
    i32 indexOf(const ObjectRef& actor) const;

    SafeArray<Entry, 8, MemoryId::mId_Gameplay> m_entries;
};

} // namespace ZOK
