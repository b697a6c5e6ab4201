#pragma once
// The registry of the friends the players can rescue in the current level.
// Each friend registers its actor when loaded and unregisters it when its
// components are cleared; the game manager walks the list when a friend is
// reported rescued to learn whether every friend of the level is. The game
// interface creates it with itself and destroys it with itself.
//
// Main thread only.
#include "core/container/SafeArray.h"
#include "engine/actors/Actor.h"
#include "game/manager/Bor_GameSingleton.h"

namespace ZOK {

class Bor_AIRescueManager : public Bor_GameSingleton<Bor_AIRescueManager> {
public:
    // Grows to 8 entries, then doubles.
    using ActorList = SafeArray<ActorRef, 8, MemoryId::mId_Gameplay>;

    // Appends the actor unless it is listed already.
    void registerActor(ActorRef actor);
    // Moves the last entry into the actor's place; an actor not listed is
    // ignored.
    void unregisterActor(ActorRef actor);

    // The registered actors, in no guaranteed order.
    const ActorList& getActors() const { return m_actors; }
    u32 getActorCount() const { return m_actors.size(); }
    const ActorRef& getActor(u32 index) const { return m_actors[index]; }

    // True when no instance exists or no friend is registered: the level's
    // "all rescued" test then has nothing to walk.
    static bool noneRegistered() {
        const Bor_AIRescueManager* rescue = instance();
        return !rescue || rescue->m_actors.size() == 0;
    }

private:
    ActorList m_actors;
    u32 m_reserved = 0;
};

} // namespace ZOK
