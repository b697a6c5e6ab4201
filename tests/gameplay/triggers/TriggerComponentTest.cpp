// Triggers: frame sequences of the detector list against the events sent,
// impacts, the six deliveries and their order, held children, the
// checkpoint record, marker events and the bound on nested firings.
#include "gameplay/triggers/TriggerComponent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/events/EventManager.h"
#include "engine/events/FriezeEvents.h"
#include "gameplay/anim/AnimMarkerTriggerComponent.h"
#include "gameplay/events/EventDelayHandler.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "tests/gameplay/links/LinkTestSupport.h"

namespace triggercomponenttest {

using namespace ZOK;
using linktest::RecordingActor;

constexpr u32 TriggerCRC = EventTrigger::GetClassCRCStatic();

// Two routes lead into one log: the hook on each recording actor notes events delivered to that
// actor, and the fixture, registered with the event manager, notes broadcasts under the name all.
// The order of entries is therefore the order of delivery across both.
class TriggerComponentTest : public linktest::LinkFixture, public IEventListener {
protected:
    void SetUp() override {
        // The base fixture comes first because the loop below needs its actors.
        LinkFixture::SetUp();
        m_events = new EventManager();
        m_events->registerEvent(TriggerCRC, this);
        for (RecordingActor* r : {m_owner, m_a, m_b, m_c, m_inner}) {
            // The hook is a static function, so the fixture travels in user and record casts it
            // back. A test that replaces one of them has to replace the other too.
            r->hook = &TriggerComponentTest::record;
            r->user = this;
        }
        m_tpl.setOnEnterEvent(enter());
        m_tpl.setOnExitEvent(exit());
    }
    void TearDown() override {
        m_events->unregisterEvent(TriggerCRC, this);
        // Components are cleared while the event manager and the actors still exist; the base
        // fixture is torn down last.
        for (RecordingActor* r : {m_owner, m_a, m_b, m_c, m_inner})
            r->ClearComponents(1, 0);
        delete m_events;
        LinkFixture::TearDown();
    }
    std::string nameOf(const ObjectRef& ref) const {
        for (RecordingActor* r : {m_owner, m_a, m_b, m_c, m_inner})
            if (r->getRef() == ref)
                return r->getUserFriendly().cStr();
        // Stands for a reference to none of the five actors, such as the empty activator of an
        // event that a test sends by hand.
        return "-";
    }
    // "receiver: enter|exit activator" for the trigger's two classes.
    static void record(RecordingActor* self, Event* e) {
        auto* t = static_cast<TriggerComponentTest*>(self->user);
        // Other event classes are dropped here, so stims, activations and disable events do not
        // appear in the log.
        const EventTrigger* trigger = DynamicCast<EventTrigger>(e);
        if (!trigger)
            return;
        t->m_log.push_back(std::string(self->getUserFriendly().cStr()) + ": " +
                           (trigger->m_activated ? "enter " : "exit ") + t->nameOf(e->getActivator()));
    }
    void onEvent(Event* e) override { m_log.push_back("all: enter " + nameOf(e->getActivator())); }
    // Enter and exit are both EventTrigger, told apart by the activated flag.
    static Event* enter() {
        EventTrigger* e = new EventTrigger();
        e->m_activated = 1;
        return e;
    }
    static Event* exit() { return new EventTrigger(); }

    // A plain detector whose list the test sets, and the trigger, on the owner.
    TriggerComponent* trigger(TriggerComponent_Template& tpl, Actor* on = nullptr) {
        on = on ? on : m_owner;
        // Each call replaces m_detector, so frame() drives the detector made last. A test with two
        // triggers cannot use it for the first one.
        m_detector = static_cast<DetectorComponent*>(m_detectorTemplate.createComponent());
        m_detector->setTemplate(&m_detectorTemplate);
        on->addComponent(m_detector);
        m_detector->onActorLoaded(Pickable::HotReloadType(0));
        TriggerComponent* t = static_cast<TriggerComponent*>(tpl.createComponent());
        t->setTemplate(&tpl);
        on->addComponent(t);
        // The detector was added and loaded before the trigger, so it is already on the actor when
        // the trigger loads.
        t->onActorLoaded(Pickable::HotReloadType(0));
        return t;
    }
    void frame(TriggerComponent* t, std::initializer_list<Actor*> inside) {
        // Writes the list directly and does not update the detector, which could change it. The
        // trigger then compares this list with what it saw in its previous update.
        m_detector->getActorsInside().clear();
        for (Actor* a : inside)
            m_detector->getActorsInside().push_back(ActorRef(a));
        t->Update(0.f);
    }

    EventManager* m_events = nullptr;
    // Holds back delayed events; time moves only when a test calls update on it.
    EventDelayHandler m_delays;
    DetectorComponent_Template m_detectorTemplate;
    DetectorComponent* m_detector = nullptr;
    TriggerComponent_Template m_tpl;
    std::vector<std::string> m_log;
};

typedef std::vector<std::string> Log;

TEST_F(TriggerComponentTest, FrameSequencesSendTheirEnterAndExitEvents) {
    struct Case {
        const char* name;
        std::function<void(TriggerComponent_Template&)> setup;
        std::vector<std::vector<int>> frames; // indices into {a, b}; -1: disable, -2: enable
        std::vector<Log> expected;
    };
    // In the default case a uses up the single enter, so b joining in the second frame sends
    // nothing. Exits are not limited that way: a and then b each send one when they leave.
    const Case cases[] = {
        {"defaults: one enter, every exit",
         [](TriggerComponent_Template&) {},
         {{0}, {0, 1}, {1}, {}},
         {{"owner: enter a"}, {}, {"owner: exit a"}, {"owner: exit b"}}},
        {"perActor 0: the group",
         [](TriggerComponent_Template& t) {
             // The actors count as one group: a alone gets the enter for a and b, and nothing more
             // is sent until the list is empty. Then both get an exit, and b can open a new round.
             t.m_perActor = 0;
             t.m_triggerOnce = 0;
         },
         {{0, 1}, {0, 1}, {}, {1}},
         {{"owner: enter a"}, {}, {"owner: exit a", "owner: exit b"}, {"owner: enter b"}}},
        {"retriggerOnExit: the remaining actor enters again",
         [](TriggerComponent_Template& t) { t.m_retriggerOnExit = 1; },
         {{0, 1}, {1}, {1}},
         {{"owner: enter a", "owner: enter b"}, {"owner: exit a"}, {"owner: enter b"}}},
        {"sendWhileInside",
         [](TriggerComponent_Template& t) {
             // The enter event is repeated in each frame for each actor inside, so the third frame
             // sends it for a and for b.
             t.m_sendWhileInside = 1;
             t.m_triggerOnce = 0;
         },
         {{0}, {0}, {0, 1}},
         {{"owner: enter a"}, {"owner: enter a"}, {"owner: enter a", "owner: enter b"}}},
        {"disabled inside: no exit, enters again once enabled",
         [](TriggerComponent_Template& t) { t.m_triggerOnce = 0; },
         {{0}, {-1}, {}, {-2}},
         {{"owner: enter a"}, {}, {}, {"owner: enter a"}}},
        {"one-shot with only an exit event",
         [](TriggerComponent_Template& t) { t.setOnEnterEvent(nullptr); },
         {{0}, {}, {0}, {}},
         {{}, {"owner: exit a"}, {}, {"owner: exit a"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerComponent_Template tpl;
        tpl.setOnEnterEvent(enter());
        tpl.setOnExitEvent(exit());
        c.setup(tpl);
        TriggerComponent* t = trigger(tpl);
        for (size_t f = 0; f < c.frames.size(); ++f) {
            m_log.clear();
            const std::vector<int>& inside = c.frames[f];
            // An empty list is a normal frame with nobody inside, so it must be ruled out before
            // the first element is read.
            if (!inside.empty() && inside[0] < 0) {
                EventDisableCollision d;
                // Marker -1 disables and -2 enables; in both cases a is then inside. Disabling
                // therefore shows that no exit is sent, and enabling that a counts as newly
                // entered.
                d.setDisable(inside[0] == -1);
                m_owner->onEvent(&d);
                frame(t, {m_a});
            } else {
                // Does by hand what frame() does, because the indices are known only at run time
                // and an initializer list cannot be built from them.
                m_detector->getActorsInside().clear();
                for (int i : inside)
                    m_detector->getActorsInside().push_back(ActorRef(i == 0 ? m_a : m_b));
                t->Update(0.f);
            }
            EXPECT_EQ(m_log, c.expected[f]) << "frame " << f;
        }
        // The template is local to the iteration, so its trigger has to leave the shared owner
        // before the next case.
        m_owner->ClearComponents(1, 0);
    }
}

TEST_F(TriggerComponentTest, ImpactsFireWithTheirActivators) {
    m_tpl.m_triggerOnHit = 1;
    m_tpl.m_triggerOnWind = 1;
    m_tpl.m_triggerOnCrush = 1;
    m_tpl.m_triggerOnEventTrigger = 1;
    m_tpl.m_triggerOnce = 0;
    trigger(m_tpl);
    HitStim hit;
    hit.setSender(m_c->getRef());
    // Sender and instigator differ on purpose: the firing names the instigator b, while the notice
    // of a successful hit goes to the sender c.
    hit.setInstigator(m_b->getRef());
    m_owner->onEvent(&hit);
    EXPECT_EQ(m_log, Log({"owner: enter b"}));
    EXPECT_EQ(m_c->count(EventHitSuccessful::GetClassCRCStatic()), 1) << "the stim's sender hears of its hit";
    m_log.clear();
    // Without an instigator the sender takes its place, which is why c is the first activator in
    // the next log.
    hit.setInstigator(ObjectRef());
    m_owner->onEvent(&hit);
    EventCrushed crushed;
    crushed.setSender(m_a->getRef());
    m_owner->onEvent(&crushed);
    WindStim wind;
    wind.setSender(m_b->getRef());
    m_owner->onEvent(&wind);
    EXPECT_EQ(m_log, Log({"owner: enter c", "owner: enter a", "owner: enter b"}));

    // EventTrigger: from another actor it fires, from its own actor not.
    m_log.clear();
    EventTrigger own;
    own.m_activated = 1;
    // An event sent by the trigger's own actor is ignored. Otherwise the enter event it sends to
    // itself would fire it again.
    own.setSender(m_owner->getRef());
    m_owner->onEvent(&own);
    EXPECT_EQ(m_log, Log({"owner: enter -"})) << "only the event itself";
    m_log.clear();
    EventTrigger other;
    other.m_activated = 1;
    other.setSender(m_a->getRef());
    m_owner->onEvent(&other);
    // The first entry is the incoming event, which has no activator. The second is the trigger's
    // own enter event, with the sender a as activator.
    EXPECT_EQ(m_log, Log({"owner: enter -", "owner: enter a"}));

    const struct {
        f32 angle;
        i32 answer;
    } angles[] = {{0.78f, 0}, {0.77f, 1}, {-0.77f, 1}, {0.77f + 3.f * 6.2831855f, 1}, {3.14f, 0}, {-7.f, 1}};
    for (const auto& a : angles) {
        SCOPED_TRACE(a.angle);
        m_owner->setAngle(a.angle);
        EventInteractionQuery query;
        m_owner->onEvent(&query);
        EXPECT_EQ(query.getAnswer(), a.answer);
    }
}

TEST_F(TriggerComponentTest, TheSixDeliveriesGoInOrderWithTheDelayTags) {
    m_tpl.m_sendToActivator = 1;
    m_tpl.m_sendToChildren = 1;
    m_tpl.m_sendToParent = 1;
    m_tpl.m_broadcast = 1;
    // The parent can be known in two ways, by a bind or by the binding's child link, and the log
    // must be the same for both.
    for (int byBind : {1, 0}) {
        SCOPED_TRACE(byBind ? "parent by bind" : "parent by binding");
        LinkComponent* link = makeLink(m_owner);
        link->getChildren().push_back(ChildEntry(rel("a")));
        // The tag holds the delay as text. It keeps a out of the first log and puts its event in
        // the delay handler.
        link->getChildren().back().addTag(StringID("delay"), String8("0.5"));
        link->getChildren().push_back(ChildEntry(rel("b")));
        link->getChildren().back().addTag(StringID("other"), String8("x"));
        link->getChildren().push_back(ChildEntry(rel("c")));
        link->onActorLoaded(Pickable::HotReloadType(0));
        if (byBind)
            m_owner->createParentBind(1, m_b, ActorBind::Root, 0, 0, 0, 0);
        else
            m_b->getBinding()->bindChild(m_owner->getRef());
        TriggerComponent* t = trigger(m_tpl);
        m_log.clear();
        frame(t, {m_inner});
        // Delivery runs from the owner to the activator, then the children, the parent and the
        // broadcast. Actor b is linked as a child with an unrelated tag and is also the parent,
        // yet it appears once.
        EXPECT_EQ(m_log, Log({"owner: enter inner", "inner: enter inner", "c: enter inner", "b: enter inner",
                              "all: enter inner"}));
        m_log.clear();
        // 0.6 is past the 0.5 of the tag, so the held event is due.
        m_delays.update(0.6f);
        EXPECT_EQ(m_log, Log({"a: enter inner"}));
        EXPECT_EQ(t->isTriggered(), 1);
        EXPECT_EQ(t->getLastActivator(), m_inner->getRef());
        m_owner->ClearComponents(1, 0);
        // Undoes the parent link with the call that matches how it was made, so the second pass
        // starts with an owner that has no parent.
        if (byBind)
            m_owner->setParentBind(nullptr);
        else
            m_owner->getBinding()->unbindFromParent();
    }
}

TEST_F(TriggerComponentTest, ActivateChildrenHoldsTheChildrenUntilTheFirstFiring) {
    LinkComponent* link = makeLink(m_owner);
    link->getChildren().push_back(ChildEntry(rel("c")));
    link->onActorLoaded(Pickable::HotReloadType(0));
    // With no enter event, the only visible effect of a firing is the activation of the children.
    m_tpl.setOnEnterEvent(nullptr);
    m_tpl.m_activateChildren = 1;
    TriggerComponent* t = trigger(m_tpl);
    // The child is switched off when the scene starts: one activation event with flag 0.
    t->onSceneActive();
    ASSERT_EQ(m_c->count(EventActivate::GetClassCRCStatic()), 1);
    EXPECT_EQ(m_c->seen.back().flag, 0);
    // The first firing sends the second activation event, this time with flag 1, and marks the
    // trigger as triggered although it had no event to send.
    frame(t, {m_a});
    m_delays.update(0.1f);
    ASSERT_EQ(m_c->count(EventActivate::GetClassCRCStatic()), 2) << "fired without an event: children activated";
    EXPECT_EQ(m_c->seen.back().flag, 1);
    EXPECT_EQ(t->isTriggered(), 1);
}

// Returns the exact bytes the trigger writes for the given flags, so that the record layout can be
// compared per mode.
std::vector<u8> writeRecord(TriggerComponent* t, u32 flags) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    t->Serialize(&s, ESerializeFlags(flags));
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

TEST_F(TriggerComponentTest, TheCheckpointRecordAndTheReplayAfterACheckpointLoad) {
    TriggerComponent* t = trigger(m_tpl);
    t->setReplayOnCheckpoint(1);
    frame(t, {m_a});
    const u32 a = m_a->getRef().getValue();
    // With these flags only the triggered state is written, as a 32-bit word with the high byte
    // first. With 0x8 the reference of the last activator follows it.
    EXPECT_EQ(writeRecord(t, 0xC3), std::vector<u8>({0, 0, 0, 1}));
    EXPECT_EQ(writeRecord(t, 0x8), std::vector<u8>({0, 0, 0, 1, u8(a >> 24), u8(a >> 16), u8(a >> 8), u8(a)}));
    const std::vector<u8> saved = writeRecord(t, 0x8);

    // Read back into a fresh trigger; the load replays to the activator,
    // marked as sent after a checkpoint.
    m_owner->ClearComponents(1, 0);
    TriggerComponent* back = trigger(m_tpl);
    back->setReplayOnCheckpoint(1);
    {
        ArchiveMemory archive(saved.data(), u32(saved.size()));
        CSerializerObjectBinary s(&archive);
        back->Serialize(&s, ESerializeFlag_CheckpointRead);
        ASSERT_FALSE(s.hasFailed());
    }
    EXPECT_EQ(back->isTriggered(), 1);
    EXPECT_EQ(back->getLastActivator(), m_a->getRef());
    // One number carries two flags: each event adds 1 if marked as coming from a checkpoint and 10
    // if it toggles. A result of 1 means a single marked event without toggle; two such events
    // would give 2.
    int toggles = 0;
    m_owner->hook = [](RecordingActor* self, Event* e) {
        if (EventTrigger* t = DynamicCast<EventTrigger>(e))
            *static_cast<int*>(self->user) += t->m_fromCheckpoint + 10 * t->m_toggle;
    };
    // The new hook reads user as a pointer to int, so this must be set before the next event
    // reaches the owner.
    m_owner->user = &toggles;
    back->onCheckpointLoaded();
    EXPECT_EQ(toggles, 1);
}

TEST_F(TriggerComponentTest, MarkerEventsIgnoreTheOneShotRuleAndTheDisabledFlag) {
    AnimMarkerTriggerComponent_Template tpl;
    tpl.setOnEnterEvent(enter());
    tpl.m_markerEvents.resize(2);
    tpl.m_markerEvents[0].m_marker = StringID("step");
    tpl.m_markerEvents[0].m_event = exit();
    // Same marker name as the entry before. It is dropped at load, so one entry remains and the
    // marker sends one event.
    tpl.m_markerEvents[1].m_marker = StringID("step"); // no event: skipped
    TriggerComponent* t = trigger(tpl);
    ASSERT_EQ(static_cast<AnimMarkerTriggerComponent*>(t)->getEntryCount(), 1u);
    // Uses up the one-shot enter; the next lines also disable the trigger. The marker event must
    // still get through both.
    frame(t, {m_a});
    EventDisableCollision off;
    m_owner->onEvent(&off);
    m_log.clear();
    AnimGameplayEvent marker;
    marker.m_name = StringID("step");
    m_owner->onEvent(&marker);
    // The marker sends the event of its entry, here an exit, with the trigger's own actor as
    // activator.
    EXPECT_EQ(m_log, Log({"owner: exit owner"}));
    marker.m_name = StringID("other");
    m_owner->onEvent(&marker);
    EXPECT_EQ(m_log.size(), 1u);
}

TEST_F(TriggerComponentTest, TriggersAnsweringEachOtherStopAtTheNestingBound) {
    // Each trigger sends its EventTrigger to its activator, who is the
    // other trigger's actor.
    for (int once : {1, 0}) {
        SCOPED_TRACE(once ? "one-shot: a finite chain" : "both retrigger");
        TriggerComponent_Template tpl;
        tpl.setOnEnterEvent(new EventTrigger());
        // Without delivery to itself, each firing makes exactly one call, to the activator, and
        // the log shows the plain back and forth.
        tpl.m_sendToSelf = 0;
        tpl.m_sendToActivator = 1;
        tpl.m_triggerOnEventTrigger = 1;
        tpl.m_triggerOnce = once;
        TriggerComponent* first = trigger(tpl, m_a);
        TriggerComponent* second = trigger(tpl, m_b);
        m_log.clear();
        EventTrigger start;
        // With b as the sender, b becomes the activator of a's trigger, so a's event goes to b and
        // b's answer comes back to a.
        start.setSender(m_b->getRef());
        m_a->onEvent(&start);
        if (once) {
            // The third event finds a's trigger already used, so the chain ends by itself and the
            // bound is not reached.
            EXPECT_EQ(m_log.size(), 3u); // a's, b's answer and the first event
            EXPECT_EQ(first->getDroppedFirings() + second->getDroppedFirings(), 0u);
        } else {
            EXPECT_GT(m_log.size(), 3u);
            // The events are nested calls in a single chain. The first firing refused at the bound
            // sends no answer, so the calls unwind and the two counts add up to 1.
            EXPECT_EQ(first->getDroppedFirings() + second->getDroppedFirings(), 1u);
        }
        m_a->ClearComponents(1, 0);
        m_b->ClearComponents(1, 0);
    }
}

} // namespace triggercomponenttest
