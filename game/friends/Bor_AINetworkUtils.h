#pragma once
// The route search over the waypoint network (Bor_AINetworkComponent): a
// greedy best-first search along the links of each waypoint's
// LinkComponent, always continuing from the cheapest step not taken yet,
// cheapest meaning nearest in a straight line to the goal (2D, squared),
// the earliest added among equals. It keeps no path cost, so a route is
// not the shortest. A link's kind comes from its tag WaypointLinkType
// ("jump", "walljump", "wallrun", any case; anything else or none is a
// walk); two links to the same object share the first one's tag. A link to
// an object that is not an actor (a frieze) is followed only when that
// object is the goal; a link to the same waypoint from several others adds
// one step each (duplicates are kept).
//
// The search allocates nothing: its steps and the route are fixed arrays
// of 64 on the caller's stack and the waypoints already expanded are kept
// in a fixed set beside them. A search that would add a 65th step, or a
// route longer than 64, ends as no route.
// Main thread only.
#include "core/container/FixedArray.h"
#include "core/id/ObjectRef.h"
#include "core/types.h"

namespace ZOK {

class Actor;
class Pickable;

// How a character crosses a link of the network (its tag WaypointLinkType).
enum WaypointLinkType : i32 {
    WaypointLinkType_Walk = 0,
    WaypointLinkType_Jump = 1,
    WaypointLinkType_WallJump = 2,
    WaypointLinkType_WallRun = 3,
};

class Bor_AINetworkUtils {
public:
    static constexpr u32 MaxSteps = 64;
    static constexpr u32 MaxRoute = 64;

    // One candidate move of the search.
    struct PathStep {
        Pickable* from = nullptr; // the waypoint the move starts at
        Pickable* to = nullptr;   // the object the link leads to
        WaypointLinkType type = WaypointLinkType_Walk;
        f32 distSq = 0.f; // squared 2D distance from `to` to the goal; 0 when `to` is the goal
        int expanded = 0; // non-zero once the search has taken this step
    };
    // One waypoint of a finished route.
    struct PathWaypointInfo {
        Pickable* waypoint = nullptr;
        WaypointLinkType type = WaypointLinkType_Walk; // the link from this waypoint to the next
    };
    typedef FixedArray<PathStep, MaxSteps> StepList;
    typedef FixedArray<PathWaypointInfo, MaxRoute> Route;

    // The waypoints already expanded (each expansion is one, at most one per
    // step plus the start).
    class VisitedSet {
    public:
        void clear() { m_refs.clear(); }
        bool contains(ObjectRef ref) const { return m_refs.find(ref.getValue()) >= 0; }
        void insert(ObjectRef ref) {
            if (!contains(ref))
                m_refs.push_back(ref.getValue());
        }
        u32 size() const { return m_refs.size(); }

    private:
        FixedArray<u32, MaxSteps + 1> m_refs;
    };

    // What adding a link's step (or expanding a waypoint) found.
    enum StepResult : int {
        Step_Continue = 0, // the goal not reached yet
        Step_Goal = 1,     // the goal step is at the front of the steps
        Step_Full = 2,     // a 65th step: the search ends as no route
    };

    // The route from start to goal: each entry's type is the kind of the link
    // to the next entry, the goal repeating the kind of the link that reaches
    // it. A route has at least two entries. False with out empty when the
    // goal is out of reach (a start that is its own goal is reached only
    // through a link cycle back to it).
    static bool pathFind(Actor* start, Pickable* goal, Route& out);

    // Marks actor visited and adds a step for each of its links, in order,
    // until one reaches the goal.
    static StepResult processActor(Actor* actor, Pickable* goal, StepList& steps, VisitedSet& visited);
    // The step from -> to, kept sorted by distSq (after its equals); the goal
    // step goes to the front, taken.
    static StepResult processLink(Pickable* from, Pickable* to, Pickable* goal, WaypointLinkType type, StepList& steps);
    // The route back from the goal step (index 0) to start. False (out
    // emptied) when it would pass MaxRoute entries.
    static bool buildPath(Actor* start, const StepList& steps, Route& out);

    // The kind a WaypointLinkType tag value names.
    static WaypointLinkType linkTypeFromTag(u32 tagValue);
};

} // namespace ZOK
