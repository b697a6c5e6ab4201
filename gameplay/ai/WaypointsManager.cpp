/*
 * Stores waypoint references in one list per depth range and answers searches by id. Only
 * references are held, so both searches resolve each candidate at the moment of asking and pass
 * over those whose object is gone. createSingleton and destroySingleton manage the run-wide
 * instance.
 */
#include "gameplay/ai/WaypointsManager.h"

#include "core/object/IRTTIObject.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"

namespace ZOK {

namespace {

// Compared with a squared length, which saves a square root. The test is strict, so a waypoint
// offset by (2, 0) is already too far.
constexpr f32 NearDistanceSq = 4.f; // within 2.0

// An invalid wanted id matches every waypoint, even one listed without a valid id.
bool matches(const StringID& wanted, const StringID& id) { return !wanted.isValid() || wanted == id; }

} // namespace

WaypointsManager::WaypointsManager() : m_depthRanges() { setInstance(this); }

WaypointsManager::~WaypointsManager() { clearInstance(this); }

void WaypointsManager::addWaypoint(ObjectRef actor, StringID id, const DepthRange& depth) {
    DepthRangeWaypoints* entry = nullptr;
    for (DepthRangeWaypoints& d : m_depthRanges)
        if (d.m_depthRange == depth) {
            entry = &d;
            break;
        }
    if (!entry) {
        m_depthRanges.push_back(DepthRangeWaypoints());
        entry = &m_depthRanges.back();
        entry->m_depthRange = depth;
    }
    entry->m_waypoints.push_back(WaypointData{actor, id});
}

void WaypointsManager::removeWaypoint(ObjectRef actor) {
    for (DepthRangeWaypoints& d : m_depthRanges)
        for (auto it = d.m_waypoints.begin(); it != d.m_waypoints.end(); ++it)
            if (it->m_actor == actor) {
                // The erase ends the walk of this list, since the iterator is no longer valid, but
                // the other ranges are still searched. An actor listed twice in one range keeps
                // its second element until another call.
                d.m_waypoints.erase(it);
                break;
            }
}

Actor* WaypointsManager::getWaypoint(const Vec2d& pos, StringID id, const DepthRange& depth) const {
    for (const DepthRangeWaypoints& d : m_depthRanges) {
        if (d.m_depthRange != depth)
            continue;
        for (const WaypointData& w : d.m_waypoints) {
            if (!matches(id, w.m_id))
                continue;
            Actor* actor = DynamicCast<Actor>(w.m_actor.getObject());
            if (actor && (actor->get2DPos() - pos).sqrnorm() < NearDistanceSq)
                return actor;
        }
        return nullptr; // only the first entry of the range
    }
    return nullptr;
}

Actor* WaypointsManager::getWaypoint(StringID id) const {
    for (const DepthRangeWaypoints& d : m_depthRanges)
        for (const WaypointData& w : d.m_waypoints) {
            if (!matches(id, w.m_id))
                continue;
            if (BaseObject* object = w.m_actor.getObject())
                return DynamicCast<Actor>(object);
        }
    return nullptr;
}

WaypointsManager* WaypointsManager::createSingleton() {
    Singletons& s = Singletons::m_this;
    if (!s.m_waypointsManager)
        s.m_waypointsManager = new (MemoryId::mId_Singleton) WaypointsManager();
    return s.m_waypointsManager;
}

void WaypointsManager::destroySingleton() {
    Singletons& s = Singletons::m_this;
    delete s.m_waypointsManager;
    // Cleared so that a later createSingleton builds a new instance.
    s.m_waypointsManager = nullptr;
}

} // namespace ZOK
