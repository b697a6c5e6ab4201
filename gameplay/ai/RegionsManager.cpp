/*
 * Groups region references by depth range in a plain list searched from the front, so adding,
 * removing and looking up all cost a linear scan. A lookup returns a pointer into the manager's
 * own storage, to be read at once and not held across a later add or remove.
 */
#include "gameplay/ai/RegionsManager.h"

#include "engine/boot/Singletons.h"

namespace ZOK {

RegionsManager::RegionsManager() : m_depthRanges() { setInstance(this); }

RegionsManager::~RegionsManager() { clearInstance(this); }

void RegionsManager::addRegion(ObjectRef object, const StringID& regionType, const DepthRange& depth) {
    DepthRangeData* entry = nullptr;
    for (DepthRangeData& d : m_depthRanges)
        if (d.m_depthRange == depth) {
            entry = &d;
            break;
        }
    if (!entry) {
        m_depthRanges.push_back(DepthRangeData());
        entry = &m_depthRanges.back();
        entry->m_depthRange = depth;
    }
    RegionData region;
    region.m_object = object;
    region.m_regionType = regionType;
    entry->m_regions.push_back(region);
}

// Stops at the first match, so an object added twice needs two removals. Order is not kept: taking
// A out of [A, B, C] leaves [C, B]. The scan has to end there, since the moved element now sits at
// the index just visited.
void RegionsManager::removeRegion(ObjectRef object) {
    for (DepthRangeData& d : m_depthRanges)
        for (u32 i = 0; i < d.m_regions.size(); ++i)
            if (d.m_regions[i].m_object == object) {
                d.m_regions.removeAtUnordered(i);
                return;
            }
}

const RegionsManager::RegionList* RegionsManager::getRegions(const DepthRange& depth) const {
    for (const DepthRangeData& d : m_depthRanges)
        if (d.m_depthRange == depth)
            return &d.m_regions;
    return nullptr;
}

RegionsManager* RegionsManager::createSingleton() {
    Singletons& s = Singletons::m_this;
    if (!s.m_regionsManager)
        s.m_regionsManager = new (MemoryId::mId_Singleton) RegionsManager();
    return s.m_regionsManager;
}

void RegionsManager::destroySingleton() {
    Singletons& s = Singletons::m_this;
    delete s.m_regionsManager;
    s.m_regionsManager = nullptr;
}

} // namespace ZOK
