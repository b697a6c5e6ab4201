// The sequence player's stepping and controls: frames caught up between
// updates at several speeds and frame lengths, the seen frame and its
// callback, speeds held to their range, pause, stop and play by
// EventSequenceControl, the skip jump, and the actors linked by name.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/boot/EngineEventClasses.h"
#include "engine/boot/GameInterface.h"
#include "engine/boot/Singletons.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/SequenceEvents.h"
#include "gameplay/sequence/SequenceEvents.h"
#include "gameplay/sequence/SequencePlayerComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/ComponentLoading.h"

namespace {

using namespace ZOK;

// Drives a loaded SequencePlayerComponent through small scores built in memory and compares its
// frame, state, speed and callbacks with worked numbers. A test fills a template from score(), and
// player() then updates its hierarchy, puts the component on a new actor and makes it the one
// watched by the callback. Controls reach the component as events sent to that actor, and time
// passes only through Update. The frames reported by the game interface's callback land in the
// fixture's list through two globals, which are set and cleared around each test.
class SeqGameInterface : public GameInterface {
public:
    void registerObjects() override {}
};

// The callback gets nothing but an actor, so the list it fills and the player it asks have to be
// globals. Neither is owned here: the list is the fixture's m_seen, and the player belongs to the
// fixture's current actor.
std::vector<i32>* g_seenFrames = nullptr;
const SequencePlayerComponent* g_seenPlayer = nullptr;

// Stores the frame the watched player stands on at the moment of the call, so the list shows both
// how often and where the game was told. With either global null the call leaves no trace.
void recordSeen(Actor*) {
    if (g_seenFrames && g_seenPlayer)
        g_seenFrames->push_back(g_seenPlayer->getCurrentFrame());
}

// The arguments run start, offset, length. For example (100, 5, 200) makes a span from frame 105
// up to but not including 305. The tests hand the returned pointer to addEvent and don't delete it
// themselves.
template <class T>
T* playerEvent(i32 start, i32 offset, i32 length) {
    T* e = T::CreateNewObjectStatic();
    e->m_startFrame = start;
    e->m_offset = offset;
    e->m_length = length;
    return e;
}

class SequencePlayerTest : public ::testing::Test {
public:
    void SetUp() override {
        // The manager comes first because both factories filled below are taken from it.
        m_actors = ActorsManager::create();
        ASSERT_NE(m_actors, nullptr);
        GameplayFactoryFiller::fillSequenceComponents(m_actors->getSequenceEventsFactory());
        registerEngineEventClasses(m_actors->getEventsFactory());
        m_interface.reset(new SeqGameInterface());
        m_interface->setCutSceneSeenCallback(&recordSeen);
        g_seenFrames = &m_seen;
        // The seen frame depends on this global, so each test starts from the same known value.
        Singletons::m_this.m_frameTime = Singletons::LogicFrameTime;
    }
    void TearDown() override {
        // The actor goes before the templates, because its component was loaded from one of them,
        // and before the manager it was made under.
        m_actor.reset();
        m_templates.clear();
        g_seenFrames = nullptr;
        g_seenPlayer = nullptr;
        m_interface.reset();
        ActorsManager::destroy();
        // This value outlives the fixture, and one test sets it to 0.25 and 0, so it is put back
        // here too for whatever runs next.
        Singletons::m_this.m_frameTime = Singletons::LogicFrameTime;
    }
    // A template that outlives the actors made of it (as the database
    // keeps it for its clients).
    SequencePlayerComponent_Template& score() {
        // Each template has its own allocation, so a reference handed out earlier stays good when
        // the vector grows. Tests rely on this when they call score() more than once.
        m_templates.emplace_back(new SequencePlayerComponent_Template());
        return *m_templates.back();
    }
    SequencePlayerComponent& player(SequencePlayerComponent_Template& tpl) {
        tpl.updateHierarchy();
        // This deletes the actor of an earlier call along with its component. A reference returned
        // by a previous player() call must not be used after this point.
        m_actor.reset(new Actor());
        SequencePlayerComponent* seq = zoktest::addLoadedComponent<SequencePlayerComponent>(*m_actor, tpl);
        g_seenPlayer = seq;
        return *seq;
    }
    // The event lives on the stack and goes straight to the actor's onEvent, so the tests can
    // check the player's state right after the call. A nonzero restart forces the jump to the
    // label even while playing.
    static void control(Actor& actor, EventSequenceControl::State state, const char* label = "", int restart = 0) {
        EventSequenceControl event;
        event.m_state = state;
        event.m_label = label;
        event.m_restart = restart;
        actor.onEvent(&event);
    }

    ActorsManager* m_actors = nullptr;
    std::unique_ptr<SeqGameInterface> m_interface;
    // Declared before m_actor, so even without TearDown the actor would be destroyed first.
    std::vector<std::unique_ptr<SequencePlayerComponent_Template>> m_templates;
    std::unique_ptr<Actor> m_actor;
    std::vector<i32> m_seen;
};

TEST_F(SequencePlayerTest, EveryFrameBetweenTwoUpdatesIsPlayedInOrder) {
    struct Row {
        const char* name;
        f32 speed;
        f32 dt;
        u32 updates;
        i32 frame;  // reached
        u32 played; // frame passes (each played frame past the seen frame calls the callback)
        u32 slack;  // a first pass that rounds to frame 0 tells nobody
    };
    // The frame reached is updates times dt times 60 times speed. At three quarters and 30 Hz, 8
    // updates of 2 frames give 16, and 16 times 0.75 is 12. At 60 Hz the same 8 updates reach
    // frame 6 but make 8 passes, since an update that reaches no new frame still plays one.
    const Row rows[] = {
        {"one frame an update at 60 Hz", 1.f, 1.f / 60.f, 10, 10, 10, 0},
        {"two frames an update at 30 Hz, each played", 1.f, 1.f / 30.f, 5, 10, 10, 0},
        {"five frames an update at 12 Hz", 1.f, 1.f / 12.f, 2, 10, 10, 0},
        // At half speed every second update reaches a new frame; the others
        // play the frame they stand on again.
        {"half speed: a frame every second update", 0.5f, 1.f / 60.f, 60, 30, 60, 1},
        {"three quarters at 30 Hz", 0.75f, 1.f / 30.f, 8, 12, 12, 0},
        {"three quarters at 60 Hz", 0.75f, 1.f / 60.f, 8, 6, 8, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SequencePlayerComponent_Template& tpl = score();
        // A span of 1000 frames keeps the score's end out of reach; the furthest row stops at
        // frame 30.
        tpl.addEvent(playerEvent<Label_evtTemplate>(0, 0, 1000));
        tpl.m_seenDelay = 0.f; // every frame past frame 0 tells the game
        SequencePlayerComponent& seq = player(tpl);
        control(*m_actor, EventSequenceControl::State_Play);
        EventSequenceSpeedChange speed;
        speed.m_speed = row.speed;
        m_actor->onEvent(&speed);
        // The list is shared by the rows, so what earlier rows or the start of the play recorded
        // must not count.
        m_seen.clear();
        for (u32 i = 0; i < row.updates; ++i)
            seq.Update(row.dt);
        EXPECT_EQ(seq.getCurrentFrame(), row.frame);
        // Together the two bounds accept between played minus slack and played calls; the half
        // speed row may give 59 or 60. The slack is added on the left because the sizes are
        // unsigned and a subtraction could wrap.
        EXPECT_LE(m_seen.size(), row.played);
        EXPECT_GE(m_seen.size() + row.slack, row.played);
        // Equal neighbours are allowed, because at less than full speed the same frame is passed
        // more than once.
        for (u32 i = 1; i < m_seen.size(); ++i)
            EXPECT_LE(m_seen[i - 1], m_seen[i]) << "in order";
    }
}

TEST_F(SequencePlayerTest, TheSeenFrameComesFromTheDelayOrTheGamesDefault) {
    struct Row {
        const char* name;
        f32 delay;
        f32 frameTime;
        i32 seenFrame;
    };
    // The quotient of delay and frame time is cut, not rounded: 0.5 s over a sixtieth comes out a
    // hair under 30 and gives 29, while 1 over 0.25 is exactly 4 and stays 4. A negative delay
    // selects the default.
    const Row rows[] = {
        // The quotients lie just below the whole numbers in single precision.
        {"half a second", 0.5f, Singletons::LogicFrameTime, 29},
        {"a second", 1.f, Singletons::LogicFrameTime, 59},
        {"the game's default of two seconds", -1.f, Singletons::LogicFrameTime, 119},
        {"four frames a second", 1.f, 0.25f, 4},
        {"a zero frame time counts as the 60-per-second frame", 1.f, 0.f, 59},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Set before the load and left alone until getSeenFrame has answered, so the row's value
        // holds throughout.
        Singletons::m_this.m_frameTime = row.frameTime;
        SequencePlayerComponent_Template& tpl = score();
        tpl.addEvent(playerEvent<Label_evtTemplate>(0, 0, 200));
        tpl.m_seenDelay = row.delay;
        SequencePlayerComponent& seq = player(tpl);
        EXPECT_EQ(seq.getSeenFrame(), row.seenFrame);
    }
    // The callback check below counts on a seen frame of 29, which needs the normal frame time.
    Singletons::m_this.m_frameTime = Singletons::LogicFrameTime;

    // The callback is told every frame past the seen frame, and at the stop.
    SequencePlayerComponent_Template& tpl = score();
    tpl.addEvent(playerEvent<Label_evtTemplate>(0, 0, 40));
    tpl.m_seenDelay = 0.5f;
    SequencePlayerComponent& seq = player(tpl);
    control(*m_actor, EventSequenceControl::State_Play);
    m_seen.clear();
    // Frame 29 is the seen frame itself and is not yet past it, so 29 updates tell nobody. The
    // thirtieth update reaches frame 30 and makes the first call.
    for (int i = 0; i < 29; ++i)
        seq.Update(1.f / 60.f);
    EXPECT_TRUE(m_seen.empty());
    seq.Update(1.f / 60.f);
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_EQ(m_seen[0], 30);
}

TEST_F(SequencePlayerTest, PlayPauseAndStopByControlsAndTheScoresEndStopsIt) {
    SequencePlayerComponent_Template& tpl = score();
    tpl.addEvent(playerEvent<Label_evtTemplate>(10, 0, 20)); // frames 10 to 29
    SequencePlayerComponent& seq = player(tpl);
    EXPECT_EQ(seq.getFirstFrame(), 10);
    EXPECT_EQ(seq.getLastFrame(), 30);
    // The duration is counted from frame 0 and not from the first event: 30 frames at 60 a second
    // are 0.5 s, although the event lasts only 20 frames.
    EXPECT_FLOAT_EQ(seq.getDuration(), 0.5f);
    control(*m_actor, EventSequenceControl::State_Play);
    EXPECT_TRUE(seq.isPlaying());
    // The play starts at frame 0, before the first event, so 12 updates reach frame 12.
    for (int i = 0; i < 12; ++i)
        seq.Update(1.f / 60.f);
    EXPECT_EQ(seq.getCurrentFrame(), 12);
    EXPECT_EQ(seq.getActiveEvents().size(), 1u) << "inside the span from frame 10";
    control(*m_actor, EventSequenceControl::State_Pause);
    // A whole second would be 60 frames, well past the end at 30, so a clock still running during
    // the pause would show.
    seq.Update(1.f);
    EXPECT_EQ(seq.getCurrentFrame(), 12) << "a paused play holds its frame";
    control(*m_actor, EventSequenceControl::State_Play);
    EXPECT_EQ(seq.getCurrentFrame(), 12) << "and goes on from it";
    // 12 plus 17 is 29, the last frame inside the span; one more update reaches 30 and ends the
    // play.
    for (int i = 0; i < 17; ++i)
        seq.Update(1.f / 60.f);
    EXPECT_TRUE(seq.isPlaying());
    seq.Update(1.f / 60.f);
    EXPECT_FALSE(seq.isPlaying()) << "frame 30 is the score's end";
    EXPECT_FALSE(seq.getEvent(0)->isActive()) << "its events left";
    seq.Update(1.f / 60.f);
    EXPECT_EQ(seq.getCurrentFrame(), 0);
    control(*m_actor, EventSequenceControl::State_Play);
    EXPECT_FLOAT_EQ(seq.getTime(), 0.f) << "a stopped play starts over";
    control(*m_actor, EventSequenceControl::State_Stop);
    EXPECT_FALSE(seq.isPlaying());

    // EventTrigger plays and pauses; EventEndWait resumes.
    EventTrigger on;
    on.m_activated = 1;
    m_actor->onEvent(&on);
    EXPECT_TRUE(seq.isPlaying());
    EventTrigger off;
    off.m_activated = 0;
    m_actor->onEvent(&off);
    // Switching off pauses instead of stopping, which is what lets EventEndWait carry on
    // afterwards.
    EXPECT_EQ(seq.getState(), SequencePlayerComponent::State_Paused);
    EventEndWait resume;
    m_actor->onEvent(&resume);
    EXPECT_TRUE(seq.isPlaying());

    SequencePlayerComponent_Template& empty = score();
    // The earlier seq is gone once this player is made; only none may be used from here.
    SequencePlayerComponent& none = player(empty);
    control(*m_actor, EventSequenceControl::State_Play);
    none.Update(0.01f);
    EXPECT_FALSE(none.isPlaying()) << "an empty score ends on its first frame";
}

TEST_F(SequencePlayerTest, LabelsJumpOnlyFromStoppedOrWhenForced) {
    SequencePlayerComponent_Template& tpl = score();
    auto* start = playerEvent<Label_evtTemplate>(0, 0, 10);
    start->m_label = "start";
    auto* middle = playerEvent<Label_evtTemplate>(50, 0, 10);
    middle->m_label = "middle";
    auto* twin = playerEvent<Label_evtTemplate>(80, 0, 10);
    twin->m_label = "middle";
    tpl.addEvent(start);
    tpl.addEvent(middle);
    tpl.addEvent(twin);
    SequencePlayerComponent& seq = player(tpl);
    // Two labels carry this text, at frames 50 and 80, and the earlier one is taken. The clock
    // moves with the frame, to 50 sixtieths of a second.
    control(*m_actor, EventSequenceControl::State_Play, "middle");
    EXPECT_EQ(seq.getCurrentFrame(), 50) << "the first label of the text";
    EXPECT_FLOAT_EQ(seq.getTime(), 50.f * SequencePlayerComponent::FrameTime);
    control(*m_actor, EventSequenceControl::State_Play, "start");
    EXPECT_EQ(seq.getCurrentFrame(), 50) << "already playing, not forced: no jump";
    control(*m_actor, EventSequenceControl::State_Play, "start", 1);
    EXPECT_EQ(seq.getCurrentFrame(), 0);
    EXPECT_EQ(seq.gotoLabel(String8("none")), 0);
}

TEST_F(SequencePlayerTest, SpeedsAreHeldToTheirRangeAndAnUpdateStepsABoundedNumberOfFrames) {
    struct Row {
        const char* name;
        f32 speed;
        f32 held;
    };
    // Infinity is treated like a value that is not a number and gives 1, whereas 1e30 is finite
    // and is cut to the maximum.
    const Row rows[] = {
        {"a plain speed", 0.75f, 0.75f},
        {"negative stops the clock", -2.f, 0.f},
        {"huge is held to 16", 1e30f, SequencePlayerComponent::MaxSpeed},
        {"not a number plays at 1", std::numeric_limits<f32>::quiet_NaN(), 1.f},
        {"infinity plays at 1", std::numeric_limits<f32>::infinity(), 1.f},
    };
    SequencePlayerComponent_Template& tpl = score();
    tpl.addEvent(playerEvent<Label_evtTemplate>(0, 0, 100000));
    SequencePlayerComponent& seq = player(tpl);
    control(*m_actor, EventSequenceControl::State_Play);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EventSequenceSpeedChange speed;
        speed.m_speed = row.speed;
        m_actor->onEvent(&speed);
        EXPECT_EQ(seq.getSpeed(), row.held);
    }
    EventSequenceSpeedChange fast;
    fast.m_speed = 16.f;
    m_actor->onEvent(&fast);
    const i32 before = seq.getCurrentFrame();
    seq.Update(10.f); // 9600 frames' worth
    // The step stops at the limit and the clock is set to the frame reached. Were the unplayed
    // time kept, the next update would step further than its own 16 frames, one sixtieth at speed
    // 16.
    EXPECT_EQ(seq.getCurrentFrame() - before, SequencePlayerComponent::MaxFramesPerUpdate);
    EXPECT_FLOAT_EQ(seq.getTime(), f32(seq.getCurrentFrame()) * SequencePlayerComponent::FrameTime)
        << "the rest of the time is dropped";
    seq.Update(1.f / 60.f);
    EXPECT_EQ(seq.getCurrentFrame() - before, SequencePlayerComponent::MaxFramesPerUpdate + 16);
}

TEST_F(SequencePlayerTest, ASkipJumpsToTheEndOfTheSkipSpan) {
    SequencePlayerComponent_Template& tpl = score();
    tpl.addEvent(playerEvent<Label_evtTemplate>(0, 0, 400));
    tpl.addEvent(playerEvent<PlaySkip_evtTemplate>(100, 5, 200)); // skip span [105, 305): lands on 300
    SequencePlayerComponent& seq = player(tpl);
    control(*m_actor, EventSequenceControl::State_Play);
    EventSkipSequence skip;
    m_actor->onEvent(&skip);
    EXPECT_EQ(seq.getCurrentFrame(), 0) << "no skip span open";
    // Frame 120 lies inside the skip span, which opens at 105 and not at the event's start of 100.
    for (int i = 0; i < 120; ++i)
        seq.Update(1.f / 60.f);
    EXPECT_EQ(seq.getSkipEventIndex(), 1) << "the skip event opened its span";
    m_actor->onEvent(&skip);
    // The landing frame is 100 plus 200, five frames short of the span's end at 305. The label
    // runs to 400, so the play continues after the jump.
    EXPECT_EQ(seq.getCurrentFrame(), 300) << "start plus length, the offset not added";
    EXPECT_EQ(seq.getSkipEventIndex(), -1);
    EXPECT_TRUE(seq.isPlaying());
}

TEST_F(SequencePlayerTest, ActorsAreLinkedByNameAndTheLastLinkWins) {
    SequencePlayerComponent_Template& tpl = score();
    SequencePlayerComponent& seq = player(tpl);
    // These references are bare numbers with no actor behind them, since only the table of links
    // is tested.
    seq.forceLinkActorByObjectPath(ObjectPath("spawner"), ObjectRef(0x11));
    seq.forceLinkActorByObjectPath(ObjectPath("other"), ObjectRef(0x12));
    seq.forceLinkActorByObjectPath(ObjectPath("spawner"), ObjectRef(0x13));
    EXPECT_EQ(seq.getForcedActor(ObjectPath("spawner")), ObjectRef(0x13));
    EXPECT_EQ(seq.getForcedActor(ObjectPath("other")), ObjectRef(0x12));
    EXPECT_EQ(seq.getForcedActor(ObjectPath("none")), ObjectRef());
    seq.forceLinkActorByObjectPath(ObjectPath(""), ObjectRef(0x14));
    seq.forceLinkActorByObjectPath(ObjectPath("null"), ObjectRef());
    EXPECT_EQ(seq.getForcedActor(ObjectPath("null")), ObjectRef()) << "a null actor is not linked";
    // The path and the string id of the same text name the same link, so the second removal finds
    // nothing left and returns 0.
    EXPECT_EQ(seq.removeForcedActor(ObjectPath("other")), 1);
    EXPECT_EQ(seq.removeForcedActor(StringID("other")), 0);
}

} // namespace
