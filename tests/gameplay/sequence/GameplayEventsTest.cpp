// The gameplay event: its start event once or every frame of its span and
// its end event when the span is left, to a bound actor or to every
// listener; the jumps it and a loop ask from inside the frame's event pass
// applied after the pass; and its record, with an unknown event class that
// fails the score's load.
#include <gtest/gtest.h>

#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "support/Bytes.h"
#include "tests/gameplay/sequence/SequenceEventTestSupport.h"

namespace {

using namespace ZOK;
using namespace seqevttest;

// Counts whatever it is given without looking at the event's class, so telling two classes apart
// takes two instances, each registered with the manager for one class.
class Broadcasts : public IEventListener {
public:
    void onEvent(Event*) override { ++m_count; }
    int m_count = 0;
};

class PlayGameplayEventTest : public SequenceEventFixture {
protected:
    // The manager is made here only when none exists yet, and m_ownsEvents records that, so
    // TearDown leaves a manager it did not create alone.
    void SetUp() override {
        SequenceEventFixture::SetUp();
        if (!EventManager::instance()) {
            EventManager::create();
            m_ownsEvents = true;
        }
    }
    // The base teardown runs first, so anything it tears down can still reach the event manager.
    void TearDown() override {
        SequenceEventFixture::TearDown();
        if (m_ownsEvents)
            EventManager::destroy();
    }
    // Puts a gameplay event on the span from start to start + length - 1, bound to the named
    // actor. A null start or end event means that nothing is sent at that end.
    PlayGameplay_evtTemplate* gameplay(i32 start, i32 length, const char* actor, Event* startEvent, Event* endEvent,
                                       i32 once) {
        auto* e = event<PlayGameplay_evtTemplate>(start, length, actor);
        e->setStartEvent(startEvent);
        e->setEndEvent(endEvent);
        e->m_once = once;
        return e;
    }
    bool m_ownsEvents = false;
};

TEST_F(PlayGameplayEventTest, TheStartEventGoesOnceOrEveryFrameAndTheEndEventWhenTheSpanIsLeft) {
    struct Row {
        const char* name;
        const char* path; // "": to everyone
        i32 once;
        int starts;
    };
    // The span covers frames 10 to 19, so an event sent every frame arrives 10 times and one sent
    // once arrives a single time, whichever way it is addressed.
    const Row rows[] = {
        {"once to an actor", "lamp", 1, 1},
        {"every frame to an actor", "lamp", 0, 10},
        {"once to everyone", "", 1, 1},
        {"every frame to everyone", "", 0, 10},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets a fresh score and fresh named actors, so its counts start at zero.
        newScore();
        m_named.clear();
        Actor* lamp = sceneActor("lamp");
        EventRecorder triggers(*lamp, EventTrigger::GetClassCRCStatic());
        EventRecorder generics(*lamp, EventGeneric::GetClassCRCStatic());
        Broadcasts everyone;
        Broadcasts everyoneEnd;
        EventManager::instance()->registerEvent(EventTrigger::GetClassCRCStatic(), &everyone);
        EventManager::instance()->registerEvent(EventGeneric::GetClassCRCStatic(), &everyoneEnd);
        // The label covers frames 0 to 49, which keeps frame 25 inside the score after the
        // gameplay event has ended at frame 20.
        score().addEvent(event<Label_evtTemplate>(0, 50));
        PlayGameplay_evtTemplate* send = gameplay(10, 10, "lamp", new EventTrigger(), new EventGeneric(), row.once);
        // gameplay() has bound the event to the lamp. Both the path and the name are cleared here,
        // which turns the event into a broadcast.
        if (!*row.path) {
            send->m_objectPath = ObjectPath();
            send->m_actorName = StringID();
        }
        score().addEvent(send);
        play();
        // Frame 9 is the last one before the span. Either channel may carry the start event, so
        // the sum of both must still be zero.
        playTo(9);
        EXPECT_EQ(triggers.m_count + everyone.m_count, 0);
        playTo(10);
        EXPECT_EQ(triggers.m_count + everyone.m_count, 1) << "from the span's first frame";
        playTo(25);
        const bool broadcast = !*row.path;
        // The two checks go together: the chosen channel has the full count and the other has
        // none, so an event sent both ways would fail.
        EXPECT_EQ(broadcast ? everyone.m_count : triggers.m_count, row.starts);
        EXPECT_EQ(broadcast ? triggers.m_count : everyone.m_count, 0);
        EXPECT_EQ(broadcast ? everyoneEnd.m_count : generics.m_count, 1) << "the end event once";
        // Leaving the span also clears the sent mark, even for the rows that send once.
        EXPECT_EQ(DynamicCast<PlayGameplay_evt>(m_seq->getEvent(1))->wasSent(), 0);
        // The listeners are locals of this loop body and were registered by address, so they must
        // be unregistered before the row ends, or the manager would keep pointers to dead objects.
        EventManager::instance()->unregisterEvent(EventTrigger::GetClassCRCStatic(), &everyone);
        EventManager::instance()->unregisterEvent(EventGeneric::GetClassCRCStatic(), &everyoneEnd);
    }
}

TEST_F(PlayGameplayEventTest, AJumpAskedFromTheEventPassIsAppliedAfterIt) {
    // A control event sent to the sequence's own player jumps to a label;
    // the events after it in the same pass still see their frame.
    Actor* lamp = sceneActor("lamp");
    EventRecorder lit(*lamp, EventGeneric::GetClassCRCStatic());
    auto* after = event<Label_evtTemplate>(50, 20);
    after->m_label = "after";
    score().addEvent(after);
    score().addEvent(event<Label_evtTemplate>(0, 10));
    auto* control = new EventSequenceControl();
    control->m_state = EventSequenceControl::State_Play;
    control->m_label = "after";
    control->m_restart = 1;
    PlayGameplay_evtTemplate* jump = gameplay(10, 5, "myself", control, nullptr, 1);
    // Both events start at frame 10. Order 1 here and order 2 on the light put the jump request
    // ahead of the light in the same pass, which is what lets the test see whether the later event
    // still runs.
    jump->m_order = 1;
    score().addEvent(jump);
    PlayGameplay_evtTemplate* light = gameplay(10, 5, "lamp", new EventGeneric(), nullptr, 1);
    light->m_order = 2;
    score().addEvent(light);
    SequencePlayerComponent& seq = play();
    playTo(10);
    // Frame 50 is where the label "after" starts.
    EXPECT_EQ(seq.getCurrentFrame(), 50) << "the jump after the pass";
    EXPECT_EQ(lit.m_count, 1) << "the later event of the pass ran at frame 10";
    // Frame 50 lies outside the span of 10 to 14, so the landing leaves the event inactive.
    EXPECT_FALSE(seq.getEvent(2)->isActive());
    // One more update moves on by exactly one frame, from 50 to 51, so no second jump is left
    // waiting.
    seq.Update(SequencePlayerComponent::FrameTime);
    EXPECT_EQ(seq.getCurrentFrame(), 51);

    // A loop's jump back likewise: the event after it in the end frame's
    // pass runs at that frame, then the head is at the loop's begin.
    newScore();
    m_named.clear();
    lamp = sceneActor("lamp");
    EventRecorder everyFrame(*lamp, EventGeneric::GetClassCRCStatic());
    score().addEvent(event<PlayLoop_evtTemplate>(0, 10));
    // Its 30 frames cover both the loop's end at frame 10 and the landing at frame 0, so both
    // passes send an event.
    score().addEvent(gameplay(0, 30, "lamp", new EventGeneric(), nullptr, 0));
    SequencePlayerComponent& looped = play();
    playTo(9);
    // Nine sends match frames 1 to 9, with none counted for the start at frame 0. The single
    // update below then adds two, 9 + 1 + 1 = 11.
    EXPECT_EQ(everyFrame.m_count, 9);
    looped.Update(SequencePlayerComponent::FrameTime);
    EXPECT_EQ(looped.getCurrentFrame(), 0);
    EXPECT_EQ(everyFrame.m_count, 11) << "frame 10's pass, then the landing at 0";
    // At frame 0 the loop and the gameplay event are both inside their spans again.
    EXPECT_EQ(looped.getActiveEvents().size(), 2u);
}

TEST_F(PlayGameplayEventTest, TheRecordReadsBackAndAnUnknownEventClassFailsTheLoad) {
    auto* trigger = new EventTrigger();
    trigger->m_activated = 0;
    auto* generic = new EventGeneric();
    generic->m_id = StringID("lit");
    PlayGameplay_evtTemplate* send = gameplay(3, 4, "lamp", trigger, generic, 0);
    send->m_startText = "on";
    send->m_endText = "off";
    send->m_unused = 9;
    score().addEvent(send);
    // The second record has neither event, to show that missing events read back as null and do
    // not disturb the reading of the score.
    score().addEvent(gameplay(5, 5, "", nullptr, nullptr, 1));
    score().updateHierarchy();
    const std::vector<u8> bytes = scoreBytes(score());
    SequencePlayerComponent_Template read;
    ASSERT_FALSE(readScore(read, bytes).isSet());
    ASSERT_EQ(read.m_events.size(), 2u);
    const auto* a = DynamicCast<PlayGameplay_evtTemplate>(read.m_events[0]);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->m_startText, String8("on"));
    EXPECT_EQ(a->m_endText, String8("off"));
    EXPECT_EQ(a->m_once, 0);
    EXPECT_EQ(a->m_unused, 9);
    const auto* readTrigger = DynamicCast<EventTrigger>(a->getStartEvent());
    ASSERT_NE(readTrigger, nullptr);
    EXPECT_EQ(readTrigger->m_activated, 0);
    const auto* readGeneric = DynamicCast<EventGeneric>(a->getEndEvent());
    ASSERT_NE(readGeneric, nullptr);
    EXPECT_EQ(readGeneric->m_id, StringID("lit"));
    const auto* b = DynamicCast<PlayGameplay_evtTemplate>(read.m_events[1]);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getStartEvent(), nullptr);
    EXPECT_EQ(b->getEndEvent(), nullptr);

    // The start event's class word, found after its "on" text, made unknown.
    std::vector<u8> bad = bytes;
    const u32 triggerCrc = EventTrigger::GetClassCRCStatic();
    size_t at = 0;
    // The class word may sit at any byte offset, so the scan moves one byte at a time. The bound i
    // + 4 keeps each four-byte read inside the buffer, and the last match wins.
    for (size_t i = 0; i + 4 <= bad.size(); ++i)
        if (testsupport::be32At(bad, i) == triggerCrc)
            at = i;
    // Zero stands for "not found", so the test stops here rather than damage the first byte of the
    // score.
    ASSERT_NE(at, 0u);
    // An exclusive or with a nonzero value is certain to change the byte, and the length of the
    // record stays the same, so the load cannot fail for being cut short.
    bad[at] ^= 0x5A;
    SequencePlayerComponent_Template failed;
    const ReadFailure failure = readScore(failed, bad);
    EXPECT_EQ(failure.cause, ReadFailureCause::UnknownClass);
}

} // namespace
