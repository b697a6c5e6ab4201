#pragma once
// The stick events a polyline mover sends when the polyline or edge it
// stands on changes, in their order:
//   1. nothing when polyline and edge are unchanged;
//   2. the polyline it stood on before (if any) gets EventStickOnPolyline
//      with stuck 0 and the old edge index;
//   3. a new polyline gets EventStickOnPolyline with stuck 1; when only the
//      edge changed on the same polyline, the polyline's owner actor gets
//      EventStickOnPolylineChangeEdge instead;
//   4. the mover's own actor gets EventStickOnPolylineUpdate with the new
//      polyline, edge and speed (an invalid polyline and edge 0xFFFFFFFF
//      once it left every polyline).
// A polyline's events go to its owner actor when it has one, then to its
// owner frieze when it has one; the change-edge event to the owner actor
// only. Where they go is the caller's (StickEventReceivers), so that the
// order can be checked without a world.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "core/types.h"

namespace ZOK {

class Event;

class StickEventReceivers {
public:
    virtual ~StickEventReceivers() {}
    // To the polyline's owner actor (when there is one), then, unless
    // `ownerActorOnly`, to its owner frieze (when there is one).
    virtual void sendToPolyline(const ObjectRef& polyline, Event& event, bool ownerActorOnly) = 0;
    // To the mover's own actor.
    virtual void sendToMover(Event& event) = 0;
};

// Where a mover stands: a polyline and one of its edges (invalid polyline
// and NoEdge when it stands on nothing).
struct PolylineStickPlace {
    static constexpr u32 NoEdge = 0xFFFFFFFFu;
    ObjectRef polyline;
    u32 edge = NoEdge;

    bool isOnPolyline() const { return polyline.isValid(); }
    bool operator==(const PolylineStickPlace& o) const { return polyline == o.polyline && edge == o.edge; }
};

// What the stick events carry about the mover.
struct PolylineStickMover {
    ObjectRef actor;
    f32 weight = 0.f;
    Vec2d position;
    Vec2d speed;
};

// Sends the events of a move from `before` to `after`, in order; the number
// of events sent.
u32 notifyPolylineStickChange(StickEventReceivers& receivers, const PolylineStickMover& mover,
                              const PolylineStickPlace& before, const PolylineStickPlace& after);

} // namespace ZOK
