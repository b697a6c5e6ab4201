/*
 * Keeps the records in two steps: a linear search finds the layer, a binary search finds the actor
 * in it. Filing creates a layer on demand and removing its last record erases it, so layer
 * pointers and map iterators must not be kept across such calls. The maps hold plain pointers, and
 * the manager's own methods delete the records. The queries leave the registry unchanged and
 * append to the caller's arrays without clearing them.
 */
#include "gameplay/ai/AIManager.h"

#include "core/math/AABB.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"

namespace ZOK {

namespace {

// Appends, growing to twice the capacity (at least 8) when full.
template <class Array, class T>
void appendGrowing(Array& array, const T& value) {
    // The capacity goes from 0 to 8, then 16, 32 and so on. When growing fails the value is left
    // out and the caller isn't told.
    if (array.size() >= array.capacity()) {
        const u32 cap = array.capacity() * 2u;
        if (!array.setCapacity(cap < 8u ? 8u : cap))
            return;
    }
    array.push_back(value);
}

} // namespace

// --- AIRecordMap ------------------------------------------------------------------

AIData*& AIRecordMap::operator[](ActorRef actor) {
    // Kept as an index because the insertion can move the storage and invalidate the pointer from
    // lowerBound. The reference returned holds only until the next insertion or removal.
    const u32 index = u32(lowerBound(actor) - begin());
    if (index == size() || !(m_entries[index].first == actor))
        m_entries.insert(m_entries.begin() + index, Entry{actor, nullptr});
    return m_entries[index].second;
}

// --- the manager ------------------------------------------------------------------

AIManager::~AIManager() {
    for (DepthRangeData& layer : m_depthRanges)
        for (auto& record : layer.m_aiData)
            delete record.second;
    clearInstance(this);
}

AIData* AIManager::allocateAiData() { return new (MemoryId::mId_Gameplay) AIData(); }

AIManager::DepthRangeData* AIManager::findLayer(const DepthRange& range) {
    for (DepthRangeData& layer : m_depthRanges)
        if (layer.m_depthRange == range)
            return &layer;
    return nullptr;
}

const AIManager::DepthRangeData* AIManager::findLayer(const DepthRange& range) const { return getLayer(range); }

AIData* AIManager::addActor(ActorRef actor, const DepthRange& range) { return addActor(actor, range, nullptr); }

AIData* AIManager::addActor(ActorRef actor, const DepthRange& range, AIData* data) {
    if (!actor.isValid() || !range.isValid()) {
        delete data;
        return nullptr;
    }
    DepthRangeData* layer = findLayer(range);
    AIData* held = nullptr;
    if (layer) {
        auto it = layer->m_aiData.find(actor);
        if (it != layer->m_aiData.end())
            held = it->second;
    }
    // Filing an actor again without data keeps its record, and with it the faction.
    if (!data)
        data = held ? held : allocateAiData();
    if (!data)
        return nullptr;
    // The layer is made only once a record is certain, so a failed allocation leaves no empty
    // layer behind. Growing the vector can move the other layers, so the pointer is taken from
    // back() afterwards.
    if (!layer) {
        m_depthRanges.emplace_back();
        layer = &m_depthRanges.back();
        layer->m_depthRange = range;
    }
    // The comparison lets a record be filed again over itself without being deleted.
    if (held && held != data)
        delete held;
    data->m_actor = actor;
    layer->m_aiData[actor] = data;
    return data;
}

void AIManager::removeActor(ActorRef actor, const DepthRange& range) {
    for (u32 i = 0; i < u32(m_depthRanges.size());) {
        DepthRangeData& layer = m_depthRanges[i];
        if (layer.m_depthRange == range) {
            auto it = layer.m_aiData.find(actor);
            if (it != layer.m_aiData.end()) {
                delete it->second;
                layer.m_aiData.erase(it);
            }
            // Erasing shifts the next layer into index i and leaves the layer reference stale, so
            // the loop continues without advancing i.
            if (layer.m_aiData.empty()) {
                m_depthRanges.erase(m_depthRanges.begin() + i);
                continue;
            }
        }
        ++i;
    }
}

void AIManager::changeDepth(ActorRef actor, const DepthRange& from, const DepthRange& to) {
    if (from == to)
        return;
    AIData* moved = nullptr;
    for (u32 i = 0; i < u32(m_depthRanges.size()); ++i) {
        DepthRangeData& layer = m_depthRanges[i];
        if (layer.m_depthRange != from)
            continue;
        auto it = layer.m_aiData.find(actor);
        if (it == layer.m_aiData.end())
            continue;
        // Erasing the pair doesn't delete the record; from here until addActor takes it, this
        // local pointer alone holds it.
        moved = it->second;
        layer.m_aiData.erase(it);
        if (layer.m_aiData.empty())
            m_depthRanges.erase(m_depthRanges.begin() + i);
        // Leaves at once, since the erase above may have invalidated the layer reference.
        break;
    }
    // With moved null this is a plain filing. A moved record replaces one the actor already had on
    // the new layer, and an unset new range deletes it, which leaves the actor unfiled from the
    // old layer.
    addActor(actor, to, moved);
}

AIData* AIManager::getAIData(ActorRef actor, const DepthRange& range) const {
    const DepthRangeData* layer = findLayer(range);
    if (!layer)
        return nullptr;
    auto it = layer->m_aiData.find(actor);
    return it == layer->m_aiData.end() ? nullptr : it->second;
}

void AIManager::getActorsFromLayer(const DepthRange& range, ActorList& out) const {
    const DepthRangeData* layer = findLayer(range);
    if (!layer)
        return;
    // References that no longer resolve are skipped, but their records stay filed until
    // removeActor or the destructor.
    for (const auto& record : layer->m_aiData)
        if (Actor* a = record.first.getActor())
            appendGrowing(out, a);
}

void AIManager::getActorsFromLayerWithAIComponent(const DepthRange& range, const AABB& box, ActorList* actorsOut,
                                                  u32 componentClassCrc, BehaviorList* behaviorsOut,
                                                  u32 behaviorClassCrc) const {
    const bool useBox = box.isValid();
    const bool anyLayer = !range.isValid();
    for (const DepthRangeData& layer : m_depthRanges) {
        if (!anyLayer && layer.m_depthRange != range)
            continue;
        for (const auto& record : layer.m_aiData) {
            // ActorRef resolves only objects of the actor type.
            Actor* actor = record.first.getActor();
            if (!actor)
                continue;
            // The box is refreshed for every actor that resolves on a visited layer, even when no
            // box filter applies.
            const AABB& actorBox = actor->updateAbsoluteAABB();
            if (useBox && actorBox.isValid() && !box.checkOverlap(actorBox))
                continue;
            AIComponent* ai = actor->GetComponent<AIComponent>();
            if (!ai || !ai->IsClassCRC(componentClassCrc))
                continue;
            if (behaviorClassCrc == StringID::InvalidId) {
                if (actorsOut)
                    appendGrowing(*actorsOut, actor);
                continue;
            }
            // Set at the first match, so an actor with two matching behaviours adds one actor and
            // two behaviours; the two output arrays therefore don't pair up by index.
            bool listed = false;
            for (AIBehavior* behavior : ai->getBehaviors()) {
                if (!behavior || !behavior->IsClassCRC(behaviorClassCrc))
                    continue;
                if (actorsOut && !listed)
                    appendGrowing(*actorsOut, actor);
                listed = true;
                if (behaviorsOut)
                    appendGrowing(*behaviorsOut, behavior);
            }
        }
    }
}

// Counts records, not distinct live actors: an actor filed on two layers counts twice, and one
// whose reference no longer resolves still counts.
u32 AIManager::getActorCount() const {
    u32 n = 0;
    for (const DepthRangeData& layer : m_depthRanges)
        n += u32(layer.m_aiData.size());
    return n;
}

u32 AIManager::getActorCount(const DepthRange& range) const {
    const DepthRangeData* layer = findLayer(range);
    return layer ? u32(layer->m_aiData.size()) : 0u;
}

} // namespace ZOK
