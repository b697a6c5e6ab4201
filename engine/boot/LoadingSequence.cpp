/*
 * Gives back the resource users recorded in a prefetch list, guided by each entry's own flags,
 * then empties the list.
 */
#include "engine/boot/LoadingSequence.h"

#include "engine/resources/ResourceManager.h"

namespace ZOK {

void LoadingSequence::releaseResources(PrefetchResourceList& resources) {
    ResourceManager* manager = ResourceManager::instance();
    for (PrefetchResource& r : resources) {
        PrefetchFactory::Params& p = r.m_params;
        if (manager && p.m_resourceID.isValid()) {
            if (p.m_userFlags & PrefetchFactory::UserFlag_Physical)
                manager->removeUserToResourcePhysicalData(p.m_resourceID);
            if (p.m_userFlags & PrefetchFactory::UserFlag_Logical)
                manager->removeUserToResourceLogicalData(p.m_resourceID);
        }
        // Cleared even for an entry passed over above for want of a manager or a valid id.
        p.m_userFlags = 0;
    }
    resources.clear();
}

} // namespace ZOK
