// The flow kinds: a loop at its end while playing, paused or with its
// looping flag cleared; the skip span, its icon, its landing and the
// prefetch around it; the wait pausing at its first active frame (with
// and without an offset) until EventEndWait; the capture hook; labels by
// their first event; and the kinds' records.
#include <gtest/gtest.h>

#include "engine/adapters/GFXAdapter.h"
#include "engine/events/ActorEvents.h"
#include "tests/gameplay/sequence/SequenceEventTestSupport.h"

namespace {

using namespace ZOK;
using namespace seqevttest;

// Builds a score of events in code, plays it and checks where the play head stands and which
// events are active at chosen frames. Events go into the score before play() starts it, and the
// tests then address them by the order they were added, so getEvent(1) is the second. playTo() and
// single updates of one FrameTime move the play head, while events sent to the sequence's actor
// skip or resume it. Where the play must outlast the event under test, a long Label in slot 0
// stretches the score.
class FlowEventsTest : public SequenceEventFixture {};

TEST_F(FlowEventsTest, ALoopSendsThePlayHeadBackOnlyWhilePlayingAndLooping) {
    struct Row {
        const char* name;
        i32 start, offset, length;
        i32 paused;  // paused when the end is reached by a jump
        i32 looping; // the runtime flag
        i32 frameAfterEnd;
    };
    const Row rows[] = {
        {"[100, 200) back to 100", 100, 0, 100, 0, 1, 100},
        {"start 0, offset -5: back to 0", 0, -5, 50, 0, 1, 0},
        {"looping cleared: on past the end", 100, 0, 100, 0, 0, 201},
        {"paused at its end: no loop", 100, 0, 100, 1, 1, 200},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        newScore();
        // Keeps the score running to frame 400. Without it the loop's end would be the score's
        // last frame, where the play stops and does not loop.
        score().addEvent(event<Label_evtTemplate>(0, 400));
        score().addEvent(event<PlayLoop_evtTemplate>(row.start, row.length, nullptr, row.offset));
        SequencePlayerComponent& seq = play();
        SequenceEvent* loop = seq.getEvent(1);
        ASSERT_NE(DynamicCast<PlayLoop_evt>(loop), nullptr);
        loop->setLooping(row.looping);
        // The first frame after the span: 100 + 0 + 100 = 200 for the first row, 0 - 5 + 50 = 45
        // for the second.
        const i32 end = row.start + row.offset + row.length;
        if (row.paused) {
            playTo(end - 1);
            // Jumps to the end frame in the paused state. The play head must stay there, because
            // only a playing sequence loops.
            seq.setCurrentFrame(end, 1, 0);
            EXPECT_EQ(seq.getCurrentFrame(), end);
            continue;
        }
        // Frame by frame: the end frame's pass jumps (after the pass).
        playTo(end - 1);
        seq.Update(SequencePlayerComponent::FrameTime);
        // With looping cleared the first update reaches 200 and this one 201, which shows that the
        // play really went on.
        if (!row.looping)
            seq.Update(SequencePlayerComponent::FrameTime);
        EXPECT_EQ(seq.getCurrentFrame(), row.frameAfterEnd);
        EXPECT_TRUE(seq.isPlaying());
        // From 100 it takes 100 updates to reach 200 and jump back to 100; in the second row 45
        // updates lead from 0 to 45 and back to 0.
        if (row.looping) {
            // And again, for ever.
            for (i32 f = row.frameAfterEnd; f < end; ++f)
                seq.Update(SequencePlayerComponent::FrameTime);
            EXPECT_EQ(seq.getCurrentFrame(), row.frameAfterEnd);
        }
    }
}

TEST_F(FlowEventsTest, ALoopAtTheScoresLastFrameStopsInsteadAndTheLoadingScreenFindsItByChannel) {
    score().addEvent(event<PlayLoop_evtTemplate>(0, 30));
    score().m_events[0]->m_channel = "LoadingScreen";
    // Must follow the change of the channel name and come before play(), as the lookup below goes
    // by the channel's id.
    score().m_events[0]->computeChannelID();
    SequencePlayerComponent& seq = play();
    // Despite the method's name, the match here is on the channel set above.
    SequenceEvent* found = seq.findEventByTemplateName(StringID("LoadingScreen"));
    ASSERT_EQ(found, seq.getEvent(0));
    EXPECT_EQ(found->isLooping(), 1) << "loops from its creation";
    EXPECT_EQ(seq.findEventByTemplateName(StringID("other")), nullptr);
    playTo(30);
    EXPECT_FALSE(seq.isPlaying()) << "the last frame stops the play before the loop";
}

TEST_F(FlowEventsTest, ASkipSpanShowsItsIconLandsAtItsEndAndPrefetchesThere) {
    score().addEvent(event<Label_evtTemplate>(0, 400));
    score().addEvent(event<PlaySkip_evtTemplate>(100, 200)); // [100, 300)
    // Active in [290, 310), so it covers frame 300, where the skip lands.
    auto* later = event<PlayAnim_evtTemplate>(290, 20, "statue");
    later->m_mode = PlayAnim_evtTemplate::Mode_None;
    score().addEvent(later);
    static_cast<PlaySkip_evtTemplate*>(score().m_events[1])->m_contextIcon = 5;
    Actor* statue = sceneActor("statue");
    SequencePlayerComponent& seq = play();
    // From 90 frames ahead of its span the skip prefetches around its
    // landing frame: the statue, in its span at 300, loads its resources.
    playTo(9);
    EXPECT_EQ(statue->areResourcesLoaded(), 0);
    playTo(10);
    EXPECT_EQ(statue->areResourcesLoaded(), 1);
    playTo(99);
    // An index of -1 means that no skip span is open.
    EXPECT_EQ(seq.getSkipEventIndex(), -1);
    i32 icon = -1;
    EXPECT_EQ(seq.checkIfCanInterrupt(icon), 0);
    playTo(100);
    EXPECT_EQ(seq.getSkipEventIndex(), 1) << "the span is open";
    EXPECT_EQ(seq.checkIfCanInterrupt(icon), 1) << "no callback: interruptible";
    EXPECT_EQ(icon, 5) << "the event's own icon";
    EventSkipSequence skip;
    // Sent to the sequence's actor, which passes it to the player. The landing is 100 + 200 = 300,
    // already outside the half-open span, so the skip event is inactive there and the score plays
    // on towards 400.
    m_sequence->onEvent(&skip);
    EXPECT_EQ(seq.getCurrentFrame(), 300) << "start plus length";
    EXPECT_EQ(seq.getSkipEventIndex(), -1) << "left at the landing";
    EXPECT_FALSE(seq.getEvent(1)->isActive());
    EXPECT_TRUE(seq.isPlaying());
}

TEST_F(FlowEventsTest, LeavingASkipSpanHidesThePromptEvenWithoutASkip) {
    score().addEvent(event<Label_evtTemplate>(0, 100));
    score().addEvent(event<PlaySkip_evtTemplate>(10, 20));
    SequencePlayerComponent& seq = play();
    playTo(15);
    EXPECT_EQ(seq.isSkipPromptShown(), 1);
    // The span is [10, 30), so 30 is the first frame outside it; no skip event was sent.
    playTo(30);
    EXPECT_EQ(seq.isSkipPromptShown(), 0);
    EXPECT_EQ(seq.getSkipEventIndex(), -1);
}

TEST_F(FlowEventsTest, AWaitPausesAtItsFirstActiveFrameUntilItsActorSaysItIsDone) {
    struct Row {
        const char* name;
        i32 offset;
    };
    const Row rows[] = {{"no offset: at its start frame", 0}, {"offset 5: at start + 5, not at the start", 5}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        newScore();
        score().addEvent(event<Label_evtTemplate>(0, 200));
        score().addEvent(event<PlayWait_evtTemplate>(50, 10, "lantern", row.offset));
        Actor* lantern = sceneActor("lantern");
        // Counts the wait messages that reach the lantern and keeps the sender, to whom the
        // lantern would have to answer.
        EventRecorder told(*lantern, EventWaitForActor::GetClassCRCStatic());
        SequencePlayerComponent& seq = play();
        const i32 begin = 50 + row.offset;
        // With offset 5 this asks for frame 55. A wait that paused at its start would hold the
        // play at 50 and fail the frame check below.
        playTo(begin);
        EXPECT_EQ(seq.getState(), SequencePlayerComponent::State_Paused);
        EXPECT_EQ(seq.getCurrentFrame(), begin);
        EXPECT_EQ(told.m_count, 1);
        EXPECT_EQ(told.m_sender, m_sequence->getRef()) << "the sequence waits";
        // Ten updates while paused must neither move the play head nor send the message again.
        for (int i = 0; i < 10; ++i)
            seq.Update(SequencePlayerComponent::FrameTime);
        EXPECT_EQ(seq.getCurrentFrame(), begin) << "held";
        EventEndWait done;
        // The answer goes to the sequence's actor, not to the lantern.
        m_sequence->onEvent(&done);
        EXPECT_TRUE(seq.isPlaying());
        seq.Update(SequencePlayerComponent::FrameTime);
        EXPECT_EQ(seq.getCurrentFrame(), begin + 1) << "the next frame plays next";
        // Runs through the rest of the ten-frame span. The wait is still active there but must not
        // pause a second time, or the play would never reach 120.
        playTo(120);
        EXPECT_EQ(told.m_count, 1) << "waited once";
        EXPECT_GE(seq.getCurrentFrame(), 120);
    }
    // Without an actor the wait holds until anything ends it.
    newScore();
    score().addEvent(event<Label_evtTemplate>(0, 100));
    score().addEvent(event<PlayWait_evtTemplate>(20, 5, "nobody"));
    SequencePlayerComponent& seq = play();
    playTo(20);
    EXPECT_EQ(seq.getState(), SequencePlayerComponent::State_Paused);
    EventEndWait done;
    m_sequence->onEvent(&done);
    playTo(40);
    EXPECT_EQ(seq.getCurrentFrame(), 40);
}

// Counts capture requests. The test never hands the object to the player; that it exists during
// the play is enough for the calls to reach it.
class CountingCaptureGFX : public GFXAdapter {
public:
    void startFrameCapture() override { ++m_captures; }
    int m_captures = 0;
};

TEST_F(FlowEventsTest, ACaptureIsAskedEveryFrameOfItsSpanAndLuaDoesNothing) {
    CountingCaptureGFX gfx;
    score().addEvent(event<Label_evtTemplate>(0, 100));
    score().addEvent(event<StartCapture_evtTemplate>(10, 5));
    score().addEvent(event<ExecuteLUA_evtTemplate>(10, 5));
    SequencePlayerComponent& seq = play();
    // Frames 10, 11 and 12 each ask for a capture, which gives 3; the span [10, 15) gives 5 in
    // all.
    playTo(12);
    EXPECT_EQ(gfx.m_captures, 3);
    // The Lua event does nothing, yet it opens and closes with its span like the others.
    EXPECT_TRUE(seq.getEvent(2)->isActive());
    playTo(30);
    EXPECT_EQ(gfx.m_captures, 5);
    EXPECT_FALSE(seq.getEvent(1)->isActive());
    EXPECT_FALSE(seq.getEvent(2)->isActive());
}

TEST_F(FlowEventsTest, TheFlowKindsRecordsComeBackThroughOurWriter) {
    auto* label = event<Label_evtTemplate>(1, 2);
    label->m_label = "here";
    auto* skip = event<PlaySkip_evtTemplate>(2, 3);
    // Differs from the default of 3, so a reader that left the field alone would be caught; it
    // also shows that a negative value survives.
    skip->m_contextIcon = -1;
    auto* wait = event<PlayWait_evtTemplate>(3, 4, "lantern", 5);
    wait->m_unused = 77;
    wait->m_option = 0;
    score().addEvent(label);
    score().addEvent(skip);
    score().addEvent(wait);
    score().addEvent(event<PlayLoop_evtTemplate>(4, 5));
    score().addEvent(event<StartCapture_evtTemplate>(5, 6));
    score().addEvent(event<ExecuteLUA_evtTemplate>(6, 7));
    score().updateHierarchy();
    SequencePlayerComponent_Template read;
    ASSERT_FALSE(readScore(read, scoreBytes(score())).isSet());
    ASSERT_EQ(read.m_events.size(), 6u);
    EXPECT_EQ(DynamicCast<Label_evtTemplate>(read.m_events[0])->m_label, String8("here"));
    EXPECT_EQ(DynamicCast<PlaySkip_evtTemplate>(read.m_events[1])->m_contextIcon, -1);
    const auto* w = DynamicCast<PlayWait_evtTemplate>(read.m_events[2]);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_unused, 77u);
    EXPECT_EQ(w->m_option, 0);
    EXPECT_EQ(w->m_actorName, StringID("lantern"));
    // Start 3 plus offset 5: the offset came back as well as the start.
    EXPECT_EQ(w->getBegin(), 8);
    // Listed in the order the events were added, which the record must keep.
    const i32 kinds[] = {SequenceEventKind_Label,    SequenceEventKind_PlaySkip,     SequenceEventKind_PlayWait,
                         SequenceEventKind_PlayLoop, SequenceEventKind_StartCapture, SequenceEventKind_ExecuteLUA};
    for (u32 i = 0; i < 6; ++i)
        EXPECT_EQ(read.m_events[i]->getType(), kinds[i]);
    // The default icon is 3.
    EXPECT_EQ(PlaySkip_evtTemplate().m_contextIcon, 3);
}

} // namespace
