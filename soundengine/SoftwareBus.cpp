#include "soundengine/SoftwareBus.h"

#include "engine/sound/BusDef.h"
#include "engine/sound/SoundAdapter.h"

namespace ZOK {

SoftwareBus::SoftwareBus(const BusDef* def) : m_def(def) {
    if (def)
        setDecibelVolume(SoundAdapter::linearToDecibels(def->m_volume.getValue()), 0.f);
}

bool SoftwareBus::pausesWithGame() const { return !m_def || m_def->m_pausesWithGame != 0; }

bool SoftwareBus::isSelfOrAbove(const sorn::RoutingGroup* group) const {
    // Parents are linked only when they close no cycle, so the walk ends.
    for (const sorn::RoutingGroup* g = this; g; g = g->getParent())
        if (g == group)
            return true;
    return false;
}

} // namespace ZOK
