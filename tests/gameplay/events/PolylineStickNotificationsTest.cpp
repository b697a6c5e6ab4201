// The order of a polyline mover's stick events, as a table of moves: what
// each receiver gets, in order, with the stuck flag and edge it carries.
#include "gameplay/events/PolylineStickNotifications.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameplay/events/PolylineEvents.h"

namespace {

using namespace ZOK;

// The three references must differ, because name() and the sender check tell the parties apart by
// value.
const ObjectRef StickPolylineA(0x101u);
const ObjectRef StickPolylineB(0x202u);
const ObjectRef StickMoverActor(0x303u);

// Records every event as "<to> <class> <polyline> <edge> [stuck]"; a
// polyline's events are written once per receiver they reach (its owner
// actor, then its frieze unless the event is for the owner actor only).
class RecordingStickReceivers : public StickEventReceivers {
public:
    // One call is one event but may add two lines, which is why the table keeps the event count
    // apart from the expected lines.
    void sendToPolyline(const ObjectRef& polyline, Event& event, bool ownerActorOnly) override {
        record(std::string("actor of ") + name(polyline), event);
        if (!ownerActorOnly)
            record(std::string("frieze of ") + name(polyline), event);
    }
    void sendToMover(Event& event) override { record("mover", event); }

    std::vector<std::string> lines;

private:
    // A valid reference that is neither A nor B gives "?", so a wrong polyline shows in the text
    // instead of passing as "none".
    static const char* name(const ObjectRef& ref) {
        return ref == StickPolylineA ? "A" : ref == StickPolylineB ? "B" : ref.isValid() ? "?" : "none";
    }
    // Checks the payload shared by all cases on the spot and puts what varies into the line. An
    // event that reaches two receivers is checked twice.
    void record(const std::string& to, Event& event) {
        EXPECT_EQ(event.getSender(), StickMoverActor) << to;
        std::string line = to + " ";
        if (EventStickOnPolyline* e = DynamicCast<EventStickOnPolyline>(&event)) {
            EXPECT_EQ(e->getActor(), StickMoverActor);
            EXPECT_FLOAT_EQ(e->getWeight(), 2.5f);
            line += std::string("stick ") + name(e->getPolyline()) + " " + std::to_string(e->getEdgeIndex()) +
                    " stuck " + std::to_string(e->getStuck());
        } else if (EventStickOnPolylineChangeEdge* c = DynamicCast<EventStickOnPolylineChangeEdge>(&event)) {
            EXPECT_EQ(c->getActor(), StickMoverActor);
            line += std::string("change-edge ") + name(c->getPolyline()) + " " + std::to_string(c->getEdgeIndex());
        } else if (EventStickOnPolylineUpdate* u = DynamicCast<EventStickOnPolylineUpdate>(&event)) {
            EXPECT_FLOAT_EQ(u->getVector().x, 3.f) << "the mover's speed";
            // The cast makes the edge index of an update that names no polyline print as -1, the
            // text the last case expects.
            line += std::string("update ") + name(u->getPolyline()) + " " + std::to_string(i32(u->getEdgeIndex()));
        } else {
            // An unexpected event class still leaves a line, so it breaks the comparison instead
            // of vanishing.
            line += "other";
        }
        lines.push_back(line);
    }
};

TEST(PolylineStickNotifications, EventsComeInTheirOrderForEveryKindOfMove) {
    const PolylineStickPlace none;
    const PolylineStickPlace a1{StickPolylineA, 1};
    const PolylineStickPlace a2{StickPolylineA, 2};
    const PolylineStickPlace b0{StickPolylineB, 0};
    struct Case {
        const char* what;
        PolylineStickPlace before;
        PolylineStickPlace after;
        u32 events; // made, whatever number of receivers each reaches
        std::vector<std::string> expected;
    };
    // Moving from A to B makes 3 events but 5 lines: the release on A and the stick on B reach two
    // receivers each, the update one. A release carries the old place (A 1), the update the new
    // one (B 0). A change of edge goes to the owner actor alone, so there 2 events give 2 lines.
    const Case cases[] = {
        {"unchanged", a1, a1, 0, {}},
        {"still on nothing", none, none, 0, {}},
        {"lands on a polyline",
         none,
         a1,
         2,
         {"actor of A stick A 1 stuck 1", "frieze of A stick A 1 stuck 1", "mover update A 1"}},
        {"walks to the next edge of the same polyline", a1, a2, 2, {"actor of A change-edge A 2", "mover update A 2"}},
        {"moves to another polyline",
         a1,
         b0,
         3,
         {"actor of A stick A 1 stuck 0", "frieze of A stick A 1 stuck 0", "actor of B stick B 0 stuck 1",
          "frieze of B stick B 0 stuck 1", "mover update B 0"}},
        {"leaves every polyline",
         a2,
         none,
         2,
         {"actor of A stick A 2 stuck 0", "frieze of A stick A 2 stuck 0", "mover update none -1"}},
    };
    // The weight and the x speed must match the 2.5 and 3 that record() expects.
    PolylineStickMover mover;
    mover.actor = StickMoverActor;
    mover.weight = 2.5f;
    mover.speed = Vec2d(3.f, -1.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new recorder for each case, so lines from one move can't leak into the next
        // comparison.
        RecordingStickReceivers receivers;
        const u32 sent = notifyPolylineStickChange(receivers, mover, c.before, c.after);
        EXPECT_EQ(receivers.lines, c.expected);
        EXPECT_EQ(sent, c.events);
    }
}

} // namespace
