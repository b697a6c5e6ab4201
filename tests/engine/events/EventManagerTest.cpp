/*
 * Checks how the event manager picks and orders the listeners of an event, and how it copes when
 * they register, unregister or die during a broadcast. The fixture gives each test a fresh
 * singleton. Listeners append their names to one shared log, so the log's content is the delivery
 * order. A listener's optional action runs inside onEvent, which is how the tests change the
 * manager's records in the middle of a dispatch.
 */
#include "engine/events/EventManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/events/ActorEvents.h"
#include "engine/events/Event.h"
#include "engine/events/IEventListener.h"

using namespace ZOK;

namespace {

// A gameplay-style event derived from EventTrigger.
class EventTestZone : public EventTrigger {
    ZOK_DECLARE_CLASS_CRC(EventTestZone, EventTrigger)
    ZOK_DECLARE_CREATE_NEW(EventTestZone, MemoryId::mId_Factory)
};

// Appends its name to a shared log and runs an optional action.
struct Listener : IEventListener {
    Listener(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
    virtual ~Listener() = default;
    // The action comes last because it may delete this listener; no member is read after it
    // returns.
    void onEvent(Event* event) override {
        log->push_back(name);
        ++calls;
        if (action)
            action(event);
    }
    std::string name;
    std::vector<std::string>* log;
    std::function<void(Event*)> action;
    int calls = 0;
};

constexpr u32 EventCRC = Event::GetClassCRCStatic();
constexpr u32 TriggerCRC = EventTrigger::GetClassCRCStatic();
constexpr u32 ResetCRC = EventReset::GetClassCRCStatic();

class EventManagerTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, and mgr() relies on that because it
    // dereferences the instance unchecked.
    void SetUp() override { ASSERT_NE(EventManager::create(), nullptr); }
    void TearDown() override { EventManager::destroy(); }
    EventManager& mgr() { return *EventManager::instance(); }
    // Listeners keep a pointer to this vector. They are locals of the test bodies or deleted
    // there, so it outlives them.
    std::vector<std::string> log;
};

TEST_F(EventManagerTest, SingletonIsCreatedOnceAndCleared) {
    EventManager* first = EventManager::instance();
    // A second create hands back the live instance instead of replacing it, so earlier pointers
    // and registrations stay valid.
    EXPECT_EQ(EventManager::create(), first);
    EXPECT_EQ(first->getRecordCount(), 0u);
    EventManager::destroy();
    EXPECT_EQ(EventManager::instance(), nullptr);
    EventManager::destroy(); // nothing left to destroy
    // Shows that create works again after a destroy, and leaves TearDown an instance to remove.
    ASSERT_NE(EventManager::create(), nullptr);
}

TEST_F(EventManagerTest, DuplicateRegistrationIsOneAndOneUnregisterRemovesIt) {
    Listener a("a", &log);
    mgr().registerEvent(ResetCRC, &a);
    // The pair is already stored, so this adds nothing: the broadcast calls a once, and a single
    // unregister is enough to stop the calls.
    mgr().registerEvent(ResetCRC, &a);
    EventReset reset;
    mgr().broadcastEvent(&reset);
    EXPECT_EQ(a.calls, 1);
    mgr().unregisterEvent(ResetCRC, &a);
    mgr().broadcastEvent(&reset);
    EXPECT_EQ(a.calls, 1);
    EXPECT_FALSE(mgr().isRegistered(ResetCRC, &a));
    // Unknown pairs and CRCs are ignored; null listeners are never stored.
    mgr().unregisterEvent(ResetCRC, &a);
    mgr().unregisterEvent(0x12345678u, &a);
    mgr().registerEvent(ResetCRC, nullptr);
    EXPECT_EQ(mgr().getListenerCount(ResetCRC), 0u);
}

TEST_F(EventManagerTest, BaseClassRegistrationReceivesDerivedEvents) {
    Listener both("both", &log), base("base", &log), trigger("trigger", &log);
    // This first registration puts the EventTrigger record ahead of the Event record. Creation
    // order decides, not depth in the class tree.
    mgr().registerEvent(TriggerCRC, &both);
    mgr().registerEvent(EventCRC, &both);
    mgr().registerEvent(EventCRC, &base);
    mgr().registerEvent(TriggerCRC, &trigger);

    EventTrigger t;
    // Both records match an EventTrigger, so "both" is called twice: a listener runs once for each
    // matching record, not once per event.
    mgr().broadcastEvent(&t);
    // Record order (EventTrigger first), then registration order.
    EXPECT_EQ(log, (std::vector<std::string>{"both", "trigger", "both", "base"}));

    log.clear();
    Event plain;
    // Matching goes from the event's class up to its bases, so a plain Event does not reach the
    // EventTrigger record.
    mgr().broadcastEvent(&plain);
    EXPECT_EQ(log, (std::vector<std::string>{"both", "base"}));

    log.clear();
    EventTestZone zone; // derived from EventTrigger outside the engine classes
    mgr().broadcastEvent(&zone);
    EXPECT_EQ(log, (std::vector<std::string>{"both", "trigger", "both", "base"}));

    log.clear();
    EventReset reset; // an engine event that is not a trigger
    mgr().broadcastEvent(&reset);
    EXPECT_EQ(log, (std::vector<std::string>{"both", "base"}));
}

TEST_F(EventManagerTest, EmptiedRecordKeepsItsPlaceInTheOrder) {
    Listener a("a", &log), b("b", &log);
    mgr().registerEvent(TriggerCRC, &a);
    mgr().registerEvent(EventCRC, &b);
    // The record is now empty but still there, first in the order.
    mgr().unregisterEvent(TriggerCRC, &a);
    EventTrigger t;
    mgr().broadcastEvent(&t);
    EXPECT_EQ(log, (std::vector<std::string>{"b"}));

    log.clear();
    mgr().registerEvent(TriggerCRC, &a);
    // Two records, not three: registering a again reused the emptied one. A new record would have
    // come last and given "b", "a".
    EXPECT_EQ(mgr().getRecordCount(), 2u);
    mgr().broadcastEvent(&t);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(EventManagerTest, BroadcastWithoutMatchOrRecordsDoesNothing) {
    Event e;
    mgr().broadcastEvent(&e);
    mgr().broadcastEvent(nullptr);
    Listener a("a", &log);
    // A record exists now, but its CRC is not in the event's class chain, so a stays silent.
    mgr().registerEvent(0xDEADBEEFu, &a); // no class has this CRC
    mgr().broadcastEvent(&e);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventManagerTest, RecordsCreatedDuringBroadcastAreNotVisited) {
    Listener grower("grower", &log), late("late", &log);
    grower.action = [&](Event*) {
        // Enough new records to move the record array.
        for (u32 i = 0; i < 64; ++i)
            mgr().registerEvent(0x1000u + i, &late);
        mgr().registerEvent(EventCRC, &late); // a new record for a matching CRC
    };
    mgr().registerEvent(TriggerCRC, &grower);
    EventTrigger t;
    mgr().broadcastEvent(&t);
    EXPECT_EQ(log, (std::vector<std::string>{"grower"}));
    // One record for grower, 64 from the loop and one for EventCRC make 66.
    EXPECT_EQ(mgr().getRecordCount(), 66u);

    log.clear();
    // Without the action the second broadcast adds nothing. The EventCRC record existed before it
    // began, so late is reached this time.
    grower.action = nullptr;
    mgr().broadcastEvent(&t);
    EXPECT_EQ(log, (std::vector<std::string>{"grower", "late"}));
}

TEST_F(EventManagerTest, ListenersAddedToTheDispatchedRecordWaitForTheNextBroadcast) {
    std::vector<Listener*> added;
    Listener first("first", &log), second("second", &log);
    first.action = [&](Event*) {
        // Grows the record in the first broadcast only, so that the second one has a fixed number
        // of listeners to count.
        if (!added.empty())
            return;
        // Enough to move the listener array that is being walked.
        for (int i = 0; i < 40; ++i) {
            added.push_back(new Listener("n" + std::to_string(i), &log));
            mgr().registerEvent(ResetCRC, added.back());
        }
    };
    mgr().registerEvent(ResetCRC, &first);
    mgr().registerEvent(ResetCRC, &second);
    EventReset reset;
    mgr().broadcastEvent(&reset);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));

    log.clear();
    mgr().broadcastEvent(&reset);
    // first, second and the 40 added ones make 42, with n0 at index 2 and n39 at 2 + 39 = 41. The
    // assert stops the test before those indexes could run past the log.
    ASSERT_EQ(log.size(), 42u);
    EXPECT_EQ(log[2], "n0");
    EXPECT_EQ(log[41], "n39");
    for (Listener* l : added) {
        // Unregistering comes before the delete, or the manager would be left with a pointer to a
        // dead listener.
        mgr().unregisterEvent(ResetCRC, l);
        delete l;
    }
}

TEST_F(EventManagerTest, ListenerRemovingItselfDuringBroadcast) {
    Listener a("a", &log), self("self", &log), c("c", &log), d("d", &log);
    self.action = [&](Event*) { mgr().unregisterEvent(ResetCRC, &self); };
    mgr().registerEvent(ResetCRC, &a);
    mgr().registerEvent(ResetCRC, &self);
    mgr().registerEvent(ResetCRC, &c);
    mgr().registerEvent(ResetCRC, &d);
    mgr().registerEvent(EventCRC, &self); // stays registered for the base class

    EventReset reset;
    // self is second of four when it removes itself. If the gap closed and the walk simply stepped
    // on, c would be skipped.
    mgr().broadcastEvent(&reset);
    // Every other listener once; the base-class record still reaches self.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "self", "c", "d", "self"}));
    EXPECT_EQ(mgr().getListenerCount(ResetCRC), 3u);

    log.clear();
    self.action = nullptr;
    mgr().broadcastEvent(&reset);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c", "d", "self"}));
}

TEST_F(EventManagerTest, ListenerDestroyedByItsOwnOnEvent) {
    Listener* doomed = new Listener("doomed", &log);
    Listener after("after", &log), last("last", &log);
    doomed->action = [&](Event*) {
        Listener* me = doomed;
        doomed = nullptr;
        // The order matters: the listener leaves the record while it is still alive, then dies,
        // and the walk has to go on to after and last.
        mgr().unregisterEvent(ResetCRC, me);
        delete me; // the destructor of a real listener unregisters the same way
    };
    mgr().registerEvent(ResetCRC, doomed);
    mgr().registerEvent(ResetCRC, &after);
    mgr().registerEvent(ResetCRC, &last);
    EventReset reset;
    mgr().broadcastEvent(&reset);
    mgr().broadcastEvent(&reset);
    EXPECT_EQ(log, (std::vector<std::string>{"doomed", "after", "last", "after", "last"}));
}

// Removals of other listeners in the record being dispatched, before and
// after the one that removes them.
TEST_F(EventManagerTest, RemovingOthersDuringBroadcast) {
    struct Case {
        const char* what;
        std::vector<std::string> removed; // removed by "k" when it runs
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"later one", {"d"}, {"a", "k", "e"}},
        {"earlier one", {"a"}, {"a", "k", "d", "e"}},
        {"all others", {"a", "d", "e"}, {"a", "k"}},
        {"itself and later", {"k", "e"}, {"a", "k", "d"}},
    };
    // Registration order is a, k, d, e, so a has already run when k acts and stays in the log even
    // if removed. d and e have not run yet, so removing them keeps them out.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        Listener a("a", &log), k("k", &log), d("d", &log), e("e", &log);
        Listener* byName[] = {&a, &k, &d, &e};
        for (Listener* l : byName)
            mgr().registerEvent(ResetCRC, l);
        k.action = [&](Event*) {
            for (const std::string& name : c.removed)
                for (Listener* l : byName)
                    if (l->name == name)
                        mgr().unregisterEvent(ResetCRC, l);
        };
        EventReset reset;
        mgr().broadcastEvent(&reset);
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(mgr().getListenerCount(ResetCRC), 4u - c.removed.size());
        // The manager lives through all cases while these listeners end with each one, so none may
        // stay registered. For those k removed, the call finds nothing.
        for (Listener* l : byName)
            mgr().unregisterEvent(ResetCRC, l);
    }
}

TEST_F(EventManagerTest, RemovedAndRegisteredAgainDuringBroadcastIsNotCalledTwice) {
    Listener a("a", &log), b("b", &log);
    a.action = [&](Event*) {
        mgr().unregisterEvent(ResetCRC, &b);
        mgr().registerEvent(ResetCRC, &b); // goes to the end of the record
    };
    // b is registered first on purpose: after a re-adds it, b sits behind a, where a walk up to
    // the live end would meet it a second time.
    mgr().registerEvent(ResetCRC, &b);
    mgr().registerEvent(ResetCRC, &a);
    // b runs first, then a removes and re-adds it: b is not called again.
    EventReset reset;
    mgr().broadcastEvent(&reset);
    EXPECT_EQ(log, (std::vector<std::string>{"b", "a"}));

    log.clear();
    a.action = nullptr;
    mgr().broadcastEvent(&reset);
    // Registering again does not restore the old place, so b now follows a.
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(mgr().getListenerCount(ResetCRC), 2u);
}

TEST_F(EventManagerTest, NestedBroadcastWithRemovals) {
    Listener outer("outer", &log), inner("inner", &log), tail("tail", &log);
    outer.action = [&](Event*) {
        // A listener sends another event; its listeners change meanwhile.
        EventReset reset;
        // This broadcast finishes while the outer one is still at the first listener of the
        // TriggerCRC record.
        mgr().broadcastEvent(&reset);
    };
    inner.action = [&](Event*) {
        mgr().unregisterEvent(ResetCRC, &inner);
        // Takes tail out of the record the outer broadcast is walking, from inside the nested one.
        // When the outer walk resumes, tail must not be called.
        mgr().unregisterEvent(TriggerCRC, &tail);
    };
    mgr().registerEvent(TriggerCRC, &outer);
    mgr().registerEvent(TriggerCRC, &tail);
    mgr().registerEvent(ResetCRC, &inner);
    EventTrigger t;
    mgr().broadcastEvent(&t);
    EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
    EXPECT_EQ(mgr().getListenerCount(TriggerCRC), 1u);
    EXPECT_EQ(mgr().getListenerCount(ResetCRC), 0u);
}

} // namespace
