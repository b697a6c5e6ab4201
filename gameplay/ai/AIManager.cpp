#include "gameplay/ai/AIManager.h"

namespace ZOK {

AIData* AIManager::addActor(ActorRef actor, DepthRange depth) {
    if (!actor.isValid() || !depth.isValid())
        return nullptr;
    LayerRecords& layer = m_layers[depth];
    auto it = layer.find(actor);
    if (it == layer.end()) {
        it = layer.emplace(actor, AIData()).first;
        it->second.m_actor = actor;
    }
    return &it->second;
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
    const AIData moved = it->second;
    layer->second.erase(it);
    if (layer->second.empty())
        m_layers.erase(layer);
    if (AIData* record = addActor(actor, newDepth))
        record->m_faction = moved.m_faction;
}

AIData* AIManager::getAIData(ActorRef actor, DepthRange depth) const {
    auto layer = m_layers.find(depth);
    if (layer == m_layers.end())
        return nullptr;
    auto it = layer->second.find(actor);
    return it == layer->second.end() ? nullptr : &it->second;
}

void AIManager::removeActor(ActorRef actor, DepthRange depth) {
    auto layer = m_layers.find(depth);
    if (layer == m_layers.end())
        return;
    layer->second.erase(actor);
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
