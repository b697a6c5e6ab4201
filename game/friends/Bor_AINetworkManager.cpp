#include "game/friends/Bor_AINetworkManager.h"

namespace ZOK {

i32 Bor_AINetworkManager::indexOf(const ObjectRef& actor) const {
    for (u32 i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].m_actor == actor)
            return i32(i);
    return -1;
}

void Bor_AINetworkManager::registerActor(const ObjectRef& actor, const ObjectRef& waypoint) {
    if (!actor.isValid() || indexOf(actor) >= 0)
        return;
    m_entries.push_back(Entry{actor, waypoint});
}

void Bor_AINetworkManager::unregisterActor(const ObjectRef& actor) {
    const i32 i = indexOf(actor);
    if (i >= 0)
        m_entries.removeAtUnordered(u32(i));
}

void Bor_AINetworkManager::updateWaypoint(const ObjectRef& actor, const ObjectRef& waypoint) {
    const i32 i = indexOf(actor);
    if (i >= 0)
        m_entries[u32(i)].m_waypoint = waypoint;
}

ObjectRef Bor_AINetworkManager::getWaypoint(const ObjectRef& actor) const {
    const i32 i = indexOf(actor);
    return i >= 0 ? m_entries[u32(i)].m_waypoint : ObjectRef();
}

} // namespace ZOK
