#include "game/platforms/Bor_PlatformLoads.h"

namespace ZOK {

void addPlatformLoad(Bor_PlatformLoadList& loads, f32 weight, const ObjectRef& actor) {
    if (loads.size() == loads.capacity())
        loads.reserve(loads.capacity() * 2 < 8 ? 8 : loads.capacity() * 2);
    Bor_PlatformLoad load;
    load.m_weight = weight;
    load.m_actor = actor;
    loads.push_back(load);
}

void removePlatformLoad(Bor_PlatformLoadList& loads, const ObjectRef& actor) {
    for (u32 i = 0; i < loads.size(); ++i)
        if (loads[i].m_actor == actor) {
            loads[i] = loads.back();
            loads.pop_back();
            return;
        }
}

} // namespace ZOK
