/*
 * Keeps a flat table of actors and their last reported waypoints, with a linear find behind each
 * change and lookup, so an unlisted actor is ignored or answered with an empty reference.
 */
#include "game/friends/Bor_AINetworkManager.h"

namespace ZOK {

i32 Bor_AINetworkManager::find(ActorRef actor) const {
    for (u32 i = 0; i < m_actors.size(); ++i)
        if (m_actors[i].m_actor == actor)
            return i32(i);
    return -1;
}

void Bor_AINetworkManager::registerActor(ActorRef actor) {
    if (find(actor) >= 0)
        return;
    Entry entry;
    entry.m_actor = actor;
    m_actors.push_back(entry);
}

void Bor_AINetworkManager::unregisterActor(ActorRef actor) {
    const i32 index = find(actor);
    if (index < 0)
        return;
    // The last entry fills the gap: removing B from A, B, C, D leaves A, D, C.
    const u32 last = m_actors.size() - 1;
    if (u32(index) != last)
        m_actors[u32(index)] = m_actors[last];
    m_actors.pop_back();
}

void Bor_AINetworkManager::updateWaypoint(ActorRef actor, ActorRef waypoint) {
    const i32 index = find(actor);
    if (index >= 0)
        m_actors[u32(index)].m_waypoint = waypoint;
}

ActorRef Bor_AINetworkManager::getWaypointFromActor(ActorRef actor) const {
    const i32 index = find(actor);
    return index >= 0 ? m_actors[u32(index)].m_waypoint : ActorRef();
}

} // namespace ZOK
