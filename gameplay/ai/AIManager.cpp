#include "gameplay/ai/AIManager.h"

namespace ZOK {

AIManager::~AIManager() {
    for (auto& layer : m_layers)
        for (auto& record : layer.second)
            delete record.second;
    clearInstance(this);
}

AIData* AIManager::allocateAiData() { return new (MemoryId::mId_Gameplay) AIData(); }

AIData* AIManager::addActor(ActorRef actor, DepthRange depth) {
    if (!actor.isValid() || !depth.isValid())
        return nullptr;
    auto layer = m_layers.find(depth);
    if (layer != m_layers.end()) {
        auto it = layer->second.find(actor);
        if (it != layer->second.end())
            return it->second;
    }
    AIData* record = allocateAiData();
    if (!record)
        return nullptr;
    m_layers[depth].emplace(actor, record);
    return record;
}

void AIManager::changeDepth(ActorRef actor, DepthRange oldDepth, DepthRange newDepth) {
    if (oldDepth == newDepth)
        return;
    auto layer = m_layers.find(oldDepth);
    if (layer == m_layers.end())
        return;
    auto it = layer->second.find(actor);
    if (it == layer->second.end())
        return;
    AIData* moved = it->second;
    layer->second.erase(it);
    if (layer->second.empty())
        m_layers.erase(layer);
    // The record itself moves; one the actor already had on the new layer
    // gives way to it. No layer takes an actor at an invalid depth.
    if (!newDepth.isValid()) {
        delete moved;
        return;
    }
    LayerRecords& target = m_layers[newDepth];
    auto there = target.find(actor);
    if (there != target.end()) {
        delete there->second;
        there->second = moved;
    } else {
        target.emplace(actor, moved);
    }
}

AIData* AIManager::getAIData(ActorRef actor, DepthRange depth) const {
    auto layer = m_layers.find(depth);
    if (layer == m_layers.end())
        return nullptr;
    auto it = layer->second.find(actor);
    return it == layer->second.end() ? nullptr : it->second;
}

void AIManager::removeActor(ActorRef actor, DepthRange depth) {
    auto layer = m_layers.find(depth);
    if (layer == m_layers.end())
        return;
    auto it = layer->second.find(actor);
    if (it == layer->second.end())
        return;
    delete it->second;
    layer->second.erase(it);
    if (layer->second.empty())
        m_layers.erase(layer);
}

u32 AIManager::getActorCount() const {
    u32 n = 0;
    for (const auto& layer : m_layers)
        n += u32(layer.second.size());
    return n;
}

} // namespace ZOK
