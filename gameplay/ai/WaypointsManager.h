#pragma once
// The registry of waypoints: the actors that carry a WaypointComponent, each
// with its waypoint id, filed by the depth range they became active on. AI
// code asks for a waypoint of some id near a position (ground roaming) or
// anywhere (flying components).
//
// One entry per depth range, in the order the ranges first appeared; an
// entry is never removed, even when it becomes empty. One instance for the
// whole run, held by the Singletons record (created through
// SingletonsGameplayServices). Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/List.h"
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/memory/MemoryId.h"
#include "engine/world/DepthRange.h"

namespace ZOK {

class Actor;

class WaypointsManager : public TemplateSingleton<WaypointsManager> {
public:
    struct WaypointData {
        ObjectRef m_actor; // the waypoint actor
        StringID m_id;     // its waypoint id
    };
    typedef List<WaypointData> WaypointList;

    struct DepthRangeWaypoints {
        DepthRange m_depthRange;
        WaypointList m_waypoints; // in registration order
    };
    typedef Vector<DepthRangeWaypoints, MemoryId::mId_Vector> DepthRangeList;

    // Sets the instance.
    WaypointsManager();
    // Frees the entries; the listed actors are not touched.
    ~WaypointsManager();

    WaypointsManager(const WaypointsManager&) = delete;
    WaypointsManager& operator=(const WaypointsManager&) = delete;

    // Appends {actor, id} to the entry of that depth range, made at the end
    // when missing. The same actor may be added twice.
    void addWaypoint(ObjectRef actor, StringID id, const DepthRange& depth);
    // In every entry, the first element of that actor goes (the others keep
    // their order).
    void removeWaypoint(ObjectRef actor);
    // In the entry of that depth range, the first waypoint in registration
    // order (not the nearest) of that id (any id when id is invalid) that
    // resolves to an actor within 2.0 of pos; null when none.
    Actor* getWaypoint(const Vec2d& pos, StringID id, const DepthRange& depth) const;
    // Over every range and list in order, the first waypoint of that id (any
    // when invalid) that resolves; its actor, or null when that object is
    // not an actor.
    Actor* getWaypoint(StringID id) const;

    const DepthRangeList& getDepthRanges() const { return m_depthRanges; }

    // The run-wide instance in the Singletons record: made once (nothing
    // when there is one), then released.
    static WaypointsManager* createSingleton();
    static void destroySingleton();

private:
    DepthRangeList m_depthRanges;
};

} // namespace ZOK
