/*
 * Turns one change of a mover's standing place into a run of events: leaving, then arriving or
 * changing edge, then the mover's own update. The events are local objects, so a receiver must not
 * keep a pointer to one after its send call returns.
 */
#include "gameplay/events/PolylineStickNotifications.h"

#include "gameplay/events/PolylineEvents.h"

namespace ZOK {

namespace {

void fillStickEvent(EventStickOnPolyline& event, const PolylineStickMover& mover, const PolylineStickPlace& place,
                    i32 stuck) {
    event.setSender(mover.actor);
    event.setPolyline(place.polyline);
    event.setActor(mover.actor);
    event.setEdgeIndex(place.edge);
    event.setWeight(mover.weight);
    event.setPosition(mover.position);
    event.setSpeed(mover.speed);
    event.setStuck(stuck);
}

} // namespace

u32 notifyPolylineStickChange(StickEventReceivers& receivers, const PolylineStickMover& mover,
                              const PolylineStickPlace& before, const PolylineStickPlace& after) {
    if (before == after)
        return 0;
    u32 sent = 0;
    // Without the first test, two invalid polylines would count as the same one.
    const bool samePolyline = before.isOnPolyline() && before.polyline == after.polyline;
    if (before.isOnPolyline() && !samePolyline) {
        EventStickOnPolyline left;
        // Pairs the old polyline and edge with the mover's position and speed as passed in.
        fillStickEvent(left, mover, before, 0);
        receivers.sendToPolyline(before.polyline, left, false);
        ++sent;
    }
    if (samePolyline) {
        EventStickOnPolylineChangeEdge changed;
        changed.setSender(mover.actor);
        changed.setPolyline(after.polyline);
        changed.setActor(mover.actor);
        changed.setEdgeIndex(after.edge);
        changed.setWeight(mover.weight);
        changed.setPosition(mover.position);
        changed.setSpeed(mover.speed);
        receivers.sendToPolyline(after.polyline, changed, true);
        ++sent;
    } else if (after.isOnPolyline()) {
        EventStickOnPolyline stuck;
        fillStickEvent(stuck, mover, after, 1);
        receivers.sendToPolyline(after.polyline, stuck, false);
        ++sent;
    }
    EventStickOnPolylineUpdate update;
    update.setSender(mover.actor);
    update.setPolyline(after.isOnPolyline() ? after.polyline : ObjectRef());
    update.setEdgeIndex(after.isOnPolyline() ? after.edge : PolylineStickPlace::NoEdge);
    update.setVector(mover.speed);
    receivers.sendToMover(update);
    // Counts send calls, the mover's included: edge 3 to edge 4 of one polyline gives 2, one
    // polyline to another gives 3, landing from nothing gives 2.
    return sent + 1;
}

} // namespace ZOK
