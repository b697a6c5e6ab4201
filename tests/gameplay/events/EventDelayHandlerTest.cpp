// Delayed sends to link children, and the activation handler.
#include "gameplay/events/EventDelayHandler.h"

#include <gtest/gtest.h>

#include "gameplay/events/EventActivateHandler.h"
#include "gameplay/events/GameplayEvents.h"
#include "tests/gameplay/links/LinkTestSupport.h"

namespace eventdelayhandlertest {

using namespace ZOK;
using linktest::RecordingActor;

constexpr u32 Activate = EventActivate::GetClassCRCStatic();

// The owner, the children and the root pickable come from LinkFixture. A new fixture is built for
// each test, so no delayed event carries over from one test to the next.
class EventDelayHandlerTest : public linktest::LinkFixture {
protected:
    // Children a (delay d), b (tag "other"), c (untagged).
    LinkComponent* delayedLink(const char* delay) {
        // Only a has a delay tag. The tag on b has nothing to do with delays and is there for the
        // skipTagged rule, while c shows what happens to a child with no tag at all.
        LinkComponent* l = makeLink(m_owner);
        l->getChildren().push_back(ChildEntry(rel("a")));
        l->getChildren().back().addTag(StringID("delay"), String8(delay));
        l->getChildren().push_back(ChildEntry(rel("b")));
        l->getChildren().back().addTag(StringID("other"), String8("1"));
        l->getChildren().push_back(ChildEntry(rel("c")));
        return l;
    }
    EventDelayHandler m_delays;
};

// Follows one delayed event from the send, through the wait, to its single delivery, with the
// undelayed children served during the send itself.
TEST_F(EventDelayHandlerTest, ADelayedChildGetsItsCopyOnTheFirstUpdateStrictlyPastTheDelay) {
    LinkComponent* l = delayedLink("0.5");
    EventActivate event;
    event.setSender(ObjectRef(0x55u));
    event.setActivate(1);
    m_delays.sendEventToChildren(l, &event, 0);
    EXPECT_EQ(m_a->count(Activate), 0);
    EXPECT_EQ(m_b->count(Activate), 1) << "skipTagged 0: every other child at once";
    EXPECT_EQ(m_c->count(Activate), 1);
    ASSERT_EQ(m_delays.getNew().size(), 1u);

    // 0.25 + 0.25 is exactly 0.5: not yet; the next frame delivers.
    m_delays.update(0.25f);
    // Both steps and the delay are exact in binary, so the elapsed time equals 0.5 with no
    // rounding, and the test can tell a strict comparison from one that accepts equality.
    m_delays.update(0.25f);
    EXPECT_EQ(m_a->count(Activate), 0);
    m_delays.update(0.01f);
    ASSERT_EQ(m_a->count(Activate), 1);
    // A copy: stored fields equal, a different object.
    EXPECT_NE(m_a->seen.back().event, &event);
    // The flag comes from the recorder's own entry, not through the event pointer, which is good
    // only for comparing addresses once the copy has been dropped.
    EXPECT_EQ(m_a->seen.back().flag, 1);
    EXPECT_TRUE(m_delays.getActive().empty()) << "served: the copy is gone";
    m_delays.update(1.f);
    EXPECT_EQ(m_a->count(Activate), 1);
}

// With skipTagged set, a child with tags is left out unless it has a delay tag. In the third row b
// is skipped for its "other" tag, a is kept and served at once because its delay is 0, and c has
// no tag to be skipped for.
TEST_F(EventDelayHandlerTest, DelaysOfZeroOrLessAreAtOnceAndTheSkipRuleSparesDelayTags) {
    const struct {
        const char* delay;
        int skipTagged;
        int aNow, b, c;
    } cases[] = {
        {"0", 0, 1, 1, 1},
        {"-1", 0, 1, 1, 1},
        {"0", 1, 1, 0, 1},
        {"2", 1, 0, 0, 1}, // a waits: its delay tag keeps it in
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.delay) + " skip " + std::to_string(c.skipTagged));
        // The recorders and the handler outlive a row, so both are emptied before the next one is
        // counted.
        for (RecordingActor* r : {m_a, m_b, m_c})
            r->seen.clear();
        m_delays.reset();
        LinkComponent* l = delayedLink(c.delay);
        EventActivate event;
        m_delays.sendEventToChildren(l, &event, c.skipTagged);
        EXPECT_EQ(m_a->count(Activate), c.aNow);
        EXPECT_EQ(m_b->count(Activate), c.b);
        EXPECT_EQ(m_c->count(Activate), c.c);
        // Child a is either served during the send or left waiting in one queued entry, never
        // both.
        EXPECT_EQ(m_delays.getNew().size(), c.aNow ? 0u : 1u);
    }
}

TEST_F(EventDelayHandlerTest, OneCopyServesEveryDelayedChildAndDestroyedOrResetOnesAreDropped) {
    LinkComponent* l = makeLink(m_owner);
    for (const char* name : {"a", "b", "c"}) {
        l->getChildren().push_back(ChildEntry(rel(name)));
        l->getChildren().back().addTag(StringID("delay"), String8(name[0] == 'a' ? "1" : "2"));
    }
    EventActivate event;
    m_delays.sendEventToChildren(l, &event, 1);
    ASSERT_EQ(m_delays.getNew().size(), 1u);
    EXPECT_EQ(m_delays.getNew()[0].m_children.size(), 3u);
    m_delays.update(1.5f);
    ASSERT_EQ(m_a->count(Activate), 1);
    // c goes before its turn: dropped without a delivery.
    m_root->unregisterPickable(m_c, 1);
    // Unregistering is finished by the flush, so it must run before the next update for the
    // handler to find c gone.
    m_root->flushPending(0);
    // Cleared so that nothing later reaches the removed actor through the fixture.
    m_c = nullptr;
    m_delays.update(1.f);
    ASSERT_EQ(m_b->count(Activate), 1);
    EXPECT_EQ(m_b->seen.back().event, m_a->seen.back().event) << "the same copy";
    EXPECT_TRUE(m_delays.getActive().empty());

    // Reset drops whatever waits.
    m_delays.sendEventToChildren(l, &event, 0);
    // This short update moves the first event from the new list to the active one, and the send
    // after it puts a second in the new list. The reset therefore has something to clear in both.
    m_delays.update(0.1f);
    m_delays.sendEventToChildren(l, &event, 0);
    m_delays.reset();
    EXPECT_TRUE(m_delays.getActive().empty());
    EXPECT_TRUE(m_delays.getNew().empty());
    m_delays.update(5.f);
    // Still the one delivery from before the reset, although 5 seconds is past every delay in the
    // link.
    EXPECT_EQ(m_a->count(Activate), 1);
}

// A delayed delivery that sends again through the handler: the new event
// waits for the next update.
void delayTestResend(RecordingActor* self, Event* event) {
    // The hook gets a single user pointer, so the handler and the link travel as a pair of untyped
    // pointers in that order; the casts below depend on it.
    if (self->user && event->IsClassCRC(Activate)) {
        void** pair = static_cast<void**>(self->user);
        EventActivate again;
        static_cast<EventDelayHandler*>(pair[0])->sendEventToChildren(static_cast<LinkComponent*>(pair[1]), &again, 0);
        // Cleared after one resend. Otherwise every delivery would queue another event and the
        // test would never settle on a count.
        self->user = nullptr;
    }
}

TEST_F(EventDelayHandlerTest, EventsQueuedDuringAnUpdateWaitForTheNext) {
    LinkComponent* l = makeLink(m_owner);
    l->getChildren().push_back(ChildEntry(rel("a")));
    l->getChildren().back().addTag(StringID("delay"), String8("0.1"));
    // Lives on the test's stack, so both updates that may run the hook have to happen before the
    // test returns.
    void* pair[2] = {&m_delays, l};
    m_a->user = pair;
    m_a->hook = &delayTestResend;
    EventActivate event;
    m_delays.sendEventToChildren(l, &event, 0);
    m_delays.update(1.f);
    EXPECT_EQ(m_a->count(Activate), 1);
    // The resend was made while the update was delivering, and it sits in the new list unserved
    // even though that update's 1 second is well past the 0.1 delay.
    EXPECT_EQ(m_delays.getNew().size(), 1u);
    m_delays.update(1.f); // joins the active list, and is past its delay
    EXPECT_EQ(m_a->count(Activate), 2);
}

// A receiver that loads a checkpoint (the handler is reset) during the
// update that serves it.
void delayTestResetOnEvent(RecordingActor* self, Event* event) {
    // The user pointer is kept, so every activation this actor gets resets the handler, from
    // inside the handler's own update.
    if (self->user && event->IsClassCRC(Activate))
        static_cast<EventDelayHandler*>(self->user)->reset();
}

TEST_F(EventDelayHandlerTest, AResetDuringADeliveryEndsTheUpdateSafely) {
    LinkComponent* l = makeLink(m_owner);
    for (const char* name : {"a", "b"}) {
        l->getChildren().push_back(ChildEntry(rel(name)));
        l->getChildren().back().addTag(StringID("delay"), String8("1"));
    }
    m_a->user = &m_delays;
    m_a->hook = &delayTestResetOnEvent;
    EventActivate event;
    m_delays.sendEventToChildren(l, &event, 0);
    // Two sends leave two entries waiting, each with a and then b. The first delivery to a resets
    // the handler, which must drop the rest of that entry as well as the whole second one, so a
    // counts 1 and b counts 0.
    m_delays.sendEventToChildren(l, &event, 0);
    m_delays.update(2.f);
    EXPECT_EQ(m_a->count(Activate), 1);
    EXPECT_EQ(m_b->count(Activate), 0) << "dropped with the reset";
    EXPECT_TRUE(m_delays.getActive().empty());
    m_delays.update(2.f);
    EXPECT_EQ(m_b->count(Activate), 0);
}

// The handler remembers each direction separately, so repeating a call sends nothing more.
// Deactivation goes straight to the children, while activation respects delay tags and ends up in
// m_delays, though the test never passes that to it.
TEST_F(EventDelayHandlerTest, ActivationHandlerSendsEachWayOnceAndAnswersLinks) {
    LinkComponent* l = delayedLink("1");
    EventActivateHandler handler;
    handler.deactivateChildren(nullptr);
    handler.activateChildrenIfNeeded(nullptr);
    EXPECT_FALSE(handler.areChildrenDeactivated() || handler.areChildrenActivated()) << "a null link sets nothing";

    // These calls still send, so the null calls before them did not use up the single send of
    // either direction.
    handler.deactivateChildren(l);
    handler.deactivateChildren(l);
    for (RecordingActor* r : {m_a, m_b, m_c}) {
        ASSERT_EQ(r->count(Activate), 1) << "all at once, tags ignored";
        EXPECT_EQ(r->seen.back().flag, 0);
    }
    handler.activateChildrenIfNeeded(l);
    handler.activateChildrenIfNeeded(l);
    // One deactivation and one activation. The repeated calls add nothing, and b's tag does not
    // hold it back.
    EXPECT_EQ(m_b->count(Activate), 2);
    EXPECT_EQ(m_b->seen.back().flag, 1);
    EXPECT_EQ(m_a->count(Activate), 1) << "a waits for its delay";
    m_delays.update(1.5f);
    EXPECT_EQ(m_a->count(Activate), 2);
    EXPECT_TRUE(handler.areChildrenDeactivated() && handler.areChildrenActivated());

    // A child linked is deactivated at once; unlinked, activated.
    m_c->seen.clear();
    EventOnLink linked;
    linked.m_linkedObject = m_c->getRef();
    linked.m_flag = 1;
    // The link flag is turned round: 1 for linked sends an activation of 0, and 0 for unlinked
    // sends 1. Both once-only marks are already set by now, so they do not limit these answers.
    handler.onEvent(&linked);
    linked.m_flag = 0;
    handler.onEvent(&linked);
    ASSERT_EQ(m_c->count(Activate), 2);
    EXPECT_EQ(m_c->seen[0].flag, 0);
    EXPECT_EQ(m_c->seen[1].flag, 1);
    EventActivate other;
    handler.onEvent(&other); // not a link event: nothing
    EXPECT_EQ(m_c->count(Activate), 2);
}

} // namespace eventdelayhandlertest
