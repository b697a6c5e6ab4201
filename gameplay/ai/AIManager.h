#pragma once
// The AI registry: per depth layer, one record per actor filed with it,
// holding the actor's faction. Stims and the player base read factions
// from it; the AI framework fills it as actors enter and leave.
//
// Each record is allocated by allocateAiData, which a game's manager
// overrides to make its own record class, and owned by the manager: its
// address stays valid while its actor is filed (a move to another layer
// keeps the record).
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/Map.h"
#include "core/memory/Memory.h"
#include "engine/actors/Actor.h"
#include "engine/world/DepthRange.h"

namespace ZOK {

// One actor's AI record: the faction, 0 when made.
struct AIData {
    static constexpr u32 NoFaction = 0xFFFFFFFFu;

    virtual ~AIData() {}

    u32 m_faction = 0;

    ZOK_ENGINE_ALLOCATION()
};

class AIManager : public TemplateSingleton<AIManager> {
public:
    AIManager() { setInstance(this); }
    // Deletes every record.
    virtual ~AIManager();

    AIManager(const AIManager&) = delete;
    AIManager& operator=(const AIManager&) = delete;

    // Files the actor in the layer (the record already there when it was
    // filed before); null for an invalid actor reference or layer.
    AIData* addActor(ActorRef actor, DepthRange depth);
    // The record moved from one layer to the other, faction kept; nothing
    // when the actor is not filed in the old layer.
    void changeDepth(ActorRef actor, DepthRange oldDepth, DepthRange newDepth);
    // The actor's record in that layer, or null.
    AIData* getAIData(ActorRef actor, DepthRange depth) const;
    void removeActor(ActorRef actor, DepthRange depth);

    // Records filed, all layers together.
    u32 getActorCount() const;

    // A new record for an actor being filed (memory category 18); null when
    // the allocation fails, and the actor is then not filed.
    virtual AIData* allocateAiData();

    ZOK_ENGINE_ALLOCATION()

private:
    typedef Map<ActorRef, AIData*> LayerRecords; // owned records
    mutable Map<DepthRange, LayerRecords> m_layers;
};

} // namespace ZOK
