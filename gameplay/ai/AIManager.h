#pragma once
// The AI registry: per depth layer, one record per actor filed with it,
// holding the actor's faction. AI components file their actors while they
// are active and enabled and follow their depth changes; stims, the player
// base and every AI query read it.
//
// Layers are kept in a vector in creation order (a layer's record goes when
// its last actor does: a layer filed again comes last); the actors of a
// layer sit in a map ordered by the reference's 32-bit value, kept as one
// sorted array (AIRecordMap) so that the queries, which walk a whole layer
// for every question, read it in one pass through memory. Each record is
// made by allocateAiData, which a game's manager overrides to make its own
// record class, and owned by the manager: its address stays valid while its
// actor is filed (a move to another layer keeps the record).
//
// Main thread only.
#include <utility>

#include "core/TemplateSingleton.h"
#include "core/container/ContainerFwd.h"
#include "core/container/Vector.h"
#include "core/memory/Memory.h"
#include "engine/actors/Actor.h"
#include "engine/world/DepthRange.h"

namespace ZOK {

class AABB;
class AIBehavior;

// One actor's AI record: the faction (0 when made), beside the actor it
// belongs to (set when the manager files it).
struct AIData {
    static constexpr u32 NoFaction = 0xFFFFFFFFu;

    virtual ~AIData() {}

    u32 m_faction = 0;
    ActorRef m_actor;

    ZOK_ENGINE_ALLOCATION()
};

// A layer's map from actor to record, ordered by the reference's 32-bit
// value: a sorted array of (reference, record) pairs with the map operations
// the manager uses. Insertion and removal move the later pairs (a layer
// holds hundreds of actors at most); lookups are binary searches; iteration
// is in order. Iterators and references are invalidated by any insertion or
// removal.
class AIRecordMap {
public:
    struct Entry {
        ActorRef first;
        AIData* second;
    };
    typedef Entry* iterator;
    typedef const Entry* const_iterator;

    iterator begin() { return m_entries.data(); }
    iterator end() { return m_entries.data() + m_entries.size(); }
    const_iterator begin() const { return m_entries.data(); }
    const_iterator end() const { return m_entries.data() + m_entries.size(); }
    u32 size() const { return u32(m_entries.size()); }
    bool empty() const { return m_entries.empty(); }

    // The pair of that actor, or end().
    iterator find(ActorRef actor) {
        return begin() + (std::as_const(*this).find(actor) - std::as_const(*this).begin());
    }
    const_iterator find(ActorRef actor) const {
        const const_iterator at = lowerBound(actor);
        return at != end() && at->first == actor ? at : end();
    }
    // The record slot of that actor, inserted (null) when missing.
    AIData*& operator[](ActorRef actor);
    void erase(iterator at) { m_entries.erase(m_entries.begin() + (at - begin())); }

private:
    // The first pair not ordered before the actor.
    const_iterator lowerBound(ActorRef actor) const {
        const Entry* first = begin();
        u32 count = size();
        while (count) {
            const u32 half = count / 2;
            if (first[half].first < actor) {
                first += half + 1;
                count -= half + 1;
            } else {
                count = half;
            }
        }
        return first;
    }

    Vector<Entry, MemoryId::mId_MapNode> m_entries;
};

class AIManager : public TemplateSingleton<AIManager> {
public:
    // One layer's actors and their owned records.
    struct DepthRangeData {
        DepthRange m_depthRange;
        AIRecordMap m_aiData;
    };
    typedef Vector<DepthRangeData, MemoryId::mId_Vector> DepthRangeList;
    typedef SafeArray<Actor*> ActorList;
    typedef SafeArray<AIBehavior*> BehaviorList;

    AIManager() { setInstance(this); }
    // Deletes every record.
    virtual ~AIManager();

    AIManager(const AIManager&) = delete;
    AIManager& operator=(const AIManager&) = delete;

    // addActor(actor, range, null).
    AIData* addActor(ActorRef actor, const DepthRange& range);
    // Files the actor on the layer (its record appended when the layer has
    // none) and answers the record stored: data when given (an other record
    // the actor had there is deleted), else the record the actor already
    // had there, else a new one from allocateAiData. Null, with nothing
    // filed, for an invalid actor reference, an unset range or a failed
    // allocation (a given data is then deleted: the manager owns it).
    AIData* addActor(ActorRef actor, const DepthRange& range, AIData* data);
    // Deletes the actor's record on the layer; an emptied layer goes (the
    // others keep their order).
    void removeActor(ActorRef actor, const DepthRange& range);
    // Nothing for equal ranges. Otherwise the record leaves the first `from`
    // layer that holds it and is filed on `to` (faction kept); an actor that
    // was on no `from` layer gets its record on `to` as addActor gives it.
    void changeDepth(ActorRef actor, const DepthRange& from, const DepthRange& to);
    // The actor's record on that layer, or null.
    AIData* getAIData(ActorRef actor, const DepthRange& range) const;

    // Appends every filed actor of the layer that still resolves, in
    // reference order.
    void getActorsFromLayer(const DepthRange& range, ActorList& out) const;
    // The AI actors of a layer (of every layer for an unset range) whose
    // refreshed world box overlaps `box` (touching counts; an invalid box
    // takes every actor, an actor with an invalid box passes), whose AI
    // component is of class componentClassCrc, and, when behaviorClassCrc is
    // a valid id, that have behaviours of that class: the actor is appended
    // to actorsOut once (when given), each matching behaviour to behaviorsOut
    // (when given). Without a behaviour class actors go to actorsOut only.
    // Arrays grow to twice their capacity, at least 8, when full.
    void getActorsFromLayerWithAIComponent(const DepthRange& range, const AABB& box, ActorList* actorsOut,
                                           u32 componentClassCrc, BehaviorList* behaviorsOut,
                                           u32 behaviorClassCrc) const;

    // The layer records, in creation order.
    const DepthRangeList& getDepthRanges() const { return m_depthRanges; }
    // The record of that layer, or null.
    const DepthRangeData* getLayer(const DepthRange& range) const {
        for (const DepthRangeData& layer : m_depthRanges)
            if (layer.m_depthRange == range)
                return &layer;
        return nullptr;
    }
    // Records filed, all layers together.
    u32 getActorCount() const;
    // Records filed on one layer (0 when it has none).
    u32 getActorCount(const DepthRange& range) const;

    // A new record for an actor being filed (memory category 18); null when
    // the allocation fails, and the actor is then not filed.
    virtual AIData* allocateAiData();

    ZOK_ENGINE_ALLOCATION()

private:
    DepthRangeData* findLayer(const DepthRange& range);
    const DepthRangeData* findLayer(const DepthRange& range) const;

    DepthRangeList m_depthRanges;
};

} // namespace ZOK
