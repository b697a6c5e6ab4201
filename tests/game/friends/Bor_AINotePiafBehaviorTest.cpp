// The note bird: its state machine as a table of (state, what happens) ->
// state over both pressing modes, the lines' places from the open event
// (a home line past the score clamped, a score of no line), canCatch at the
// last line, the flights' Bezier points and the return's target, the
// carried weight of players arriving and leaving, collision and the line
// effect, and its template record.
#include "game/friends/Bor_AINotePiafBehavior.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/actors/Actor.h"
#include "engine/events/FriezeEvents.h"
#include "game/events/Bor_ChildLaunchAccess.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "support/Bytes.h"
#include "support/StartupManagers.h"

namespace notepiaftest {
namespace {

using namespace ZOK;
using Bird = Bor_AINotePiafBehavior;

// An idle action that never ends by itself: the test ends each action.
AIIdleAction_Template* action() {
    AIIdleAction_Template* t = new AIIdleAction_Template();
    t->m_minDuration = 1000.f;
    t->m_maxDuration = 1000.f;
    return t;
}

// The bird's actor: it records the flights, targets and collision switches
// it is sent.
class BirdActor : public Actor {
public:
    // Payloads are pushed by value, so a test can read them after the sender's event has gone. The
    // three casts stand apart rather than in an else chain, and the base class still gets every
    // event, so recording does not take away the actor's own handling.
    void onEvent(Event* event) override {
        if (EventSetupBezier* b = DynamicCast<EventSetupBezier>(event))
            curves.push_back(*b);
        if (EventSetTargetPos* t = DynamicCast<EventSetTargetPos>(event))
            targets.push_back(t->getPos());
        if (EventDisableCollision* c = DynamicCast<EventDisableCollision>(event))
            collisionOff = c->getDisable() != 0;
        Actor::onEvent(event);
    }
    std::vector<EventSetupBezier> curves;
    std::vector<Vec2d> targets;
    bool collisionOff = false;
};

class NotePiafTest : public ::testing::Test {
protected:
    // Fills the nine action slots and the flight offset but does not start the bird. A test can
    // still change the template, or install an access table, before it calls load().
    void SetUp() override {
        for (AIAction_Template** slot : {&m_tpl.m_idleAction, &m_tpl.m_pressAction, &m_tpl.m_lineReachedAction,
                                         &m_tpl.m_sinkAction, &m_tpl.m_flyInAction, &m_tpl.m_flyOutAction,
                                         &m_tpl.m_returnAction, &m_tpl.m_landAction, &m_tpl.m_flyAwayAction})
            *slot = action();
        // With home at (10, 5) this offset puts the far end of the flights at (14, 8).
        m_tpl.m_flightOffset = Vec3d(4.f, 3.f, 0.f);
        m_actor.setWorldInitialPos(Vec3d(10.f, 5.f, 0.f));
        m_actor.setPos(Vec3d(10.f, 5.f, 0.f));
    }
    // The template has to be set before init, and SetUp has already placed the actor, so init
    // finds the home position (10, 5) that the later checks count from.
    void load() {
        m_bird.setTemplate(&m_tpl);
        m_bird.init(&m_actor, nullptr);
    }
    // Sends the score as the event carries it: line count, home line, spacing, then the instant
    // flag. Left at 0, that flag makes the bird fly in; set to 1, it starts idle.
    void open(i32 lines, i32 home, f32 spacing, i32 instant = 0) {
        Bor_MusicScoreOpenEvent e;
        e.m_value0 = lines;
        e.m_value1 = home;
        e.m_float1 = spacing;
        e.m_value2 = instant;
        m_bird.onEvent(&e);
    }
    // Arrival and departure use the same event and differ only in the stuck flag. The actor
    // reference lets the bird tell a recorded player from a stranger.
    void stick(Actor& who, f32 weight, bool on) {
        EventStickOnPolyline e;
        e.setActor(who.getRef());
        e.setWeight(weight);
        e.setStuck(on ? 1 : 0);
        m_bird.onEvent(&e);
    }

    // Order matters here: members are destroyed in reverse, so the bird goes first, while the
    // actor and template it was given still exist, and the managers go last.
    testsupport::StartupManagers m_managers{testsupport::StartupManagers::Ids};
    Bor_AINotePiafBehavior_Template m_tpl;
    BirdActor m_actor;
    Bird m_bird;
};

TEST_F(NotePiafTest, LoadingTurnsCollisionOffUntilTheFirstFlightInEnds) {
    load();
    EXPECT_TRUE(m_actor.collisionOff);
    EXPECT_EQ(m_bird.getState(), Bird::Inactive);
    // One update of zero seconds is enough to leave Inactive for Idle, even before a score is
    // open.
    m_bird.update(0.f);
    EXPECT_EQ(m_bird.getState(), Bird::Idle);
    open(3, 0, 2.f);
    EXPECT_EQ(m_bird.getState(), Bird::FlyIn);
    EXPECT_TRUE(m_actor.collisionOff);
    // The actions last 1000 seconds, so the end of the flight is reported by hand. That call alone
    // moves the state to Land and switches collision back on.
    m_bird.onActionFinished();
    EXPECT_EQ(m_bird.getState(), Bird::Land);
    EXPECT_FALSE(m_actor.collisionOff);
    EXPECT_EQ(m_bird.getCurrentAction(), m_bird.getStateAction(Bird::Land));
}

// A child launcher seen through the access table: its hint switch.
struct FakeLauncher {
    // Only a non-null marker: the table's functions below ignore the pointer they are given and do
    // not dereference it.
    static inline ActorComponent* launcher = reinterpret_cast<ActorComponent*>(0x10);
    // Starts at -1, so a switch that was never called cannot be mistaken for off (0) or on (1).
    static inline int suppressed = -1;
};
// The entries are matched by position, so their order must follow the struct. Only the last one
// records anything; the others are there to be callable.
const Bor_ChildLaunchAccess FakeAccess = {
    [](Actor*) { return FakeLauncher::launcher; },
    [](ActorComponent*) { return false; },
    [](ActorComponent*) {},
    [](ActorComponent*) {},
    [](ActorComponent*, bool on) { FakeLauncher::suppressed = on ? 1 : 0; },
};

TEST_F(NotePiafTest, TheLaunchersHintIsOffWhileTheBirdFliesInOrOut) {
    // Installed before load(), because loading already switches the hint off: the first check
    // expects 1 before any score is opened.
    Bor_ChildLaunchAccess::install(&FakeAccess);
    load();
    EXPECT_EQ(FakeLauncher::suppressed, 1);
    open(3, 0, 2.f);
    EXPECT_EQ(FakeLauncher::suppressed, 1);
    m_bird.onActionFinished(); // the flight in ends
    EXPECT_EQ(FakeLauncher::suppressed, 0);
    Bor_MusicScoreCloseEvent close;
    m_bird.onEvent(&close);
    EXPECT_EQ(FakeLauncher::suppressed, 1);
    // The table is installed globally, so it is taken away again for the tests that follow. The
    // checks above are EXPECTs, which do not return early, so a failing one still reaches this
    // line.
    Bor_ChildLaunchAccess::install(nullptr);
}

TEST_F(NotePiafTest, TheFlightsFollowTheirBezierPointsAndTheReturnItsLine) {
    load();
    open(3, 0, 2.f);
    // An ASSERT, because the next line indexes the vector and must not run on an empty one.
    ASSERT_EQ(m_actor.curves.size(), 1u);
    // This refers into the vector, so it is used only before the close below: a second push_back
    // may move the elements and leave it dangling.
    const EventSetupBezier& in = m_actor.curves[0];
    // h is home and e is home plus the flight offset: (10 + 4, 5 + 3). The inner points then come
    // to (14, 7, 0), one unit below e, and (10, 5, -1), one unit off home in depth.
    const Vec3d h(10.f, 5.f, 0.f), e(14.f, 8.f, 0.f);
    EXPECT_EQ(in.m_p0, e);
    EXPECT_EQ(in.m_p1, e - Vec3d(0.f, 1.f, 0.f));
    EXPECT_EQ(in.m_p2, h - Vec3d(0.f, 0.f, 1.f));
    EXPECT_EQ(in.m_p3, h);
    // A close on a lower line still flies out from the home position.
    m_actor.setPos(Vec3d(10.f, 1.f, 0.f));
    Bor_MusicScoreCloseEvent close;
    m_bird.onEvent(&close);
    EXPECT_EQ(m_bird.getState(), Bird::FlyOut);
    ASSERT_EQ(m_actor.curves.size(), 2u);
    // The flight out is the flight in with its four points in reverse order. The first is h at
    // height 5, although the actor was just moved down to 1.
    EXPECT_EQ(m_actor.curves[1].m_p0, h);
    EXPECT_EQ(m_actor.curves[1].m_p1, h - Vec3d(0.f, 0.f, 1.f));
    EXPECT_EQ(m_actor.curves[1].m_p2, e - Vec3d(0.f, 1.f, 0.f));
    EXPECT_EQ(m_actor.curves[1].m_p3, e);
    // The score is emptied as soon as the close arrives, while the bird is still flying out. The
    // actor is disabled only when that flight ends.
    EXPECT_EQ(m_bird.getScoreInfo().m_lineCount, 0u);
    m_bird.onActionFinished();
    EXPECT_EQ(m_bird.getState(), Bird::Inactive);
    EXPECT_FALSE(m_actor.isEnabled());
}

TEST_F(NotePiafTest, LinePositionsComeFromTheOpenEvent) {
    load();
    const struct {
        const char* name;
        i32 lines;
        i32 home;
        u32 line;  // the line asked for
        f32 y;     // its place
        u32 index; // the bird's line once open
    } rows[] = {
        {"the home line: the initial place", 3, 1, 1, 5.f, 1},
        {"one below", 3, 1, 2, 3.f, 1},
        {"two below home 0", 5, 0, 2, 1.f, 0},
        {"a home past the score: the last line", 3, 7, 2, 5.f, 2},
        {"no line: the initial place", 3, 0, Bird::NoLine, 5.f, 0},
    };
    for (const auto& row : rows) {
        open(row.lines, row.home, 2.f);
        EXPECT_EQ(m_bird.getLineIndex(), row.index) << row.name;
        EXPECT_EQ(m_bird.linePosition(row.line), Vec3d(10.f, row.y, 0.f)) << row.name;
    }
    // A score of no line leaves the bird home: it never descends.
    open(0, 0, 2.f);
    EXPECT_EQ(m_bird.getLineIndex(), Bird::NoLine);
    EXPECT_FALSE(m_bird.canCatch());
}

TEST_F(NotePiafTest, CanCatchUntilTheLastLine) {
    load();
    open(3, 0, 2.f);
    EXPECT_TRUE(m_bird.canCatch());
    open(3, 1, 2.f);
    EXPECT_TRUE(m_bird.canCatch());
    open(3, 2, 2.f);
    EXPECT_FALSE(m_bird.canCatch()) << "home on the last line";
}

TEST_F(NotePiafTest, WeightsOfPlayersArrivingAndLeaving) {
    load();
    Actor a, b, stranger;
    stick(a, 0.6f, true);
    stick(b, 0.7f, true);
    // Compared with a float tolerance, since sums such as 0.6 + 0.7 need not be exact. The weight
    // then runs 1.3, 0.7, 0.5 and 1.0 through the test.
    EXPECT_FLOAT_EQ(m_bird.getCarriedWeight(), 1.3f);
    EXPECT_EQ(m_bird.getCarriedCount(), 2u);
    stick(a, 0.6f, false);
    EXPECT_FLOAT_EQ(m_bird.getCarriedWeight(), 0.7f);
    EXPECT_EQ(m_bird.getCarriedCount(), 1u);
    // Not recorded: only the weight goes down.
    stick(stranger, 0.2f, false);
    EXPECT_FLOAT_EQ(m_bird.getCarriedWeight(), 0.5f);
    EXPECT_EQ(m_bird.getCarriedCount(), 1u);
    // Hanging counts as well.
    EventHanging hang;
    hang.setActor(a.getRef());
    hang.setWeight(0.5f);
    hang.m_hanging = 1;
    // Player a left the line earlier, so hanging counts as a new arrival: 0.5 + 0.5 = 1.
    m_bird.onEvent(&hang);
    EXPECT_FLOAT_EQ(m_bird.getCarriedWeight(), 1.f);
}

// Each row opens a score of 3 lines (home 0, spacing 2), puts the bird in
// a state on a line at a height, applies a weight, a bounce or the end of
// the current action, and runs one update (or the action end).
TEST_F(NotePiafTest, TheStateMachineAsATable) {
    enum What { Weight, Bounce, ActionEnd, Wait };
    const struct Row {
        const char* name;
        bool bounceMode;
        Bird::State_t from;
        // Lines count downwards from home at 0, so line n lies at 5 - 2n: heights 5, 3 and 1.
        u32 line;
        f32 y; // the actor's height (home at 5)
        What what;
        f32 amount; // weight, or seconds waited
        Bird::State_t to;
        u32 lineAfter;
    } rows[] = {
        {"idle, heavy enough: pressed", false, Bird::Idle, 0, 5.f, Weight, 1.f, Bird::Pressed, 0},
        {"idle, too light: idle", false, Bird::Idle, 0, 5.f, Weight, 0.5f, Bird::Idle, 0},
        {"idle, a bounce in weight mode: idle", false, Bird::Idle, 0, 5.f, Bounce, 0.f, Bird::Idle, 0},
        {"idle, a bounce: pressed", true, Bird::Idle, 0, 5.f, Bounce, 0.f, Bird::Pressed, 0},
        {"idle, weight in bounce mode: idle", true, Bird::Idle, 0, 5.f, Weight, 5.f, Bird::Idle, 0},
        {"pressed, a line down: reached", false, Bird::Pressed, 0, 3.f, Wait, 0.f, Bird::LineReached, 1},
        {"pressed, not yet down: pressed", false, Bird::Pressed, 0, 4.f, Wait, 0.f, Bird::Pressed, 0},
        {"sinking, a line down: reached", true, Bird::Sinking, 1, 1.f, Wait, 0.f, Bird::LineReached, 2},
        {"pressed ends above a lower line: sinking", false, Bird::Pressed, 0, 4.f, ActionEnd, 0.f, Bird::Sinking, 0},
        {"pressed ends on the last line: fly away", false, Bird::Pressed, 2, 1.f, ActionEnd, 0.f, Bird::FlyAway, 2},
        {"sinking ends: fly away", false, Bird::Sinking, 0, 4.f, ActionEnd, 0.f, Bird::FlyAway, 0},
        {"line reached ends: idle", false, Bird::LineReached, 1, 3.f, ActionEnd, 0.f, Bird::Idle, 1},
        {"line reached, pressed again", false, Bird::LineReached, 1, 3.f, Weight, 1.f, Bird::Pressed, 1},
        {"idle below home, the delay over: return", false, Bird::Idle, 1, 3.f, Wait, 1.f, Bird::ReturnHome, 0},
        {"idle below home, not yet: idle", false, Bird::Idle, 1, 3.f, Wait, 0.5f, Bird::Idle, 1},
        {"idle at home waits for ever", false, Bird::Idle, 0, 5.f, Wait, 10.f, Bird::Idle, 0},
        {"return ends: land", false, Bird::ReturnHome, 0, 5.f, ActionEnd, 0.f, Bird::Land, 0},
        {"return, pressed: pressed", true, Bird::ReturnHome, 0, 5.f, Bounce, 0.f, Bird::Pressed, 0},
        {"land ends: idle", false, Bird::Land, 0, 5.f, ActionEnd, 0.f, Bird::Idle, 0},
        {"land, pressed: pressed", false, Bird::Land, 0, 5.f, Weight, 2.f, Bird::Pressed, 0},
        {"fly away ends: fly in", false, Bird::FlyAway, 2, 1.f, ActionEnd, 0.f, Bird::FlyIn, 0},
        {"flying in, pressed: nothing", false, Bird::FlyIn, 0, 5.f, Weight, 2.f, Bird::FlyIn, 0},
        {"flying away, pressed: nothing", true, Bird::FlyAway, 2, 1.f, Bounce, 0.f, Bird::FlyAway, 2},
        {"idle ends: nothing", false, Bird::Idle, 0, 5.f, ActionEnd, 0.f, Bird::Idle, 0},
    };
    // Each row gets its own template and bird, so no weight, bounce or timer carries over. Only
    // the actor is shared, and its position is set again in every row.
    for (const Row& row : rows) {
        Bor_AINotePiafBehavior_Template tpl;
        tpl.m_useTriggerBounce = row.bounceMode ? 1 : 0;
        for (AIAction_Template** slot :
             {&tpl.m_idleAction, &tpl.m_pressAction, &tpl.m_lineReachedAction, &tpl.m_sinkAction, &tpl.m_flyInAction,
              &tpl.m_flyOutAction, &tpl.m_returnAction, &tpl.m_landAction, &tpl.m_flyAwayAction})
            *slot = action();
        Bird bird;
        bird.setTemplate(&tpl);
        bird.init(&m_actor, nullptr);
        Bor_MusicScoreOpenEvent e;
        e.m_value0 = 3;
        e.m_value1 = 0;
        e.m_float1 = 2.f;
        bird.onEvent(&e);
        // Put it on its line, then in its state.
        for (u32 i = 0; i < row.line; ++i) {
            m_actor.setPos(Vec3d(10.f, 5.f - 2.f * f32(i + 1), 0.f));
            bird.changeState(Bird::Sinking);
            bird.updateState(0.f);
        }
        // Stops here if the descent failed, since the row's expected result means nothing from
        // another line.
        ASSERT_EQ(bird.getLineIndex(), row.line) << row.name;
        bird.changeState(row.from);
        m_actor.setPos(Vec3d(10.f, row.y, 0.f));
        Actor rider;
        switch (row.what) {
        case Weight: {
            EventStickOnPolyline s;
            s.setActor(rider.getRef());
            s.setWeight(row.amount);
            s.setStuck(1);
            bird.onEvent(&s);
            bird.updateState(0.f);
            break;
        }
        case Bounce: {
            Bor_EventTriggerBounce b;
            bird.onEvent(&b);
            bird.updateState(0.f);
            break;
        }
        case ActionEnd:
            // No update follows: the change of state has to happen within this call.
            bird.onActionFinished();
            break;
        case Wait:
            bird.updateState(row.amount);
            break;
        }
        EXPECT_EQ(bird.getState(), row.to) << row.name;
        // The index does not simply follow the height. Starting the return sets it to 0 while the
        // actor is still at 3, whereas flying away keeps 2 until the next flight in resets it.
        EXPECT_EQ(bird.getLineIndex(), row.lineAfter) << row.name;
    }
}

TEST_F(NotePiafTest, ABounceIsConsumedOnce) {
    m_tpl.m_useTriggerBounce = 1;
    load();
    open(3, 0, 2.f);
    // The open leaves the bird flying in, where presses are ignored, so it is put in a state that
    // accepts one.
    m_bird.changeState(Bird::Land);
    Bor_EventTriggerBounce b;
    m_bird.onEvent(&b);
    m_bird.updateState(0.f);
    EXPECT_EQ(m_bird.getState(), Bird::Pressed);
    // Back in the same state with no new event: a bounce still pending would press the bird again
    // on the next update.
    m_bird.changeState(Bird::Land);
    m_bird.updateState(0.f);
    EXPECT_EQ(m_bird.getState(), Bird::Land) << "the bounce was consumed";
}

TEST_F(NotePiafTest, AnInstantOpenStartsIdleAtHome) {
    load();
    m_actor.setPos(Vec3d(0.f, 0.f, 0.f));
    // The instant flag skips FlyIn altogether, so no Bezier curve is sent to the actor.
    open(3, 0, 2.f, 1);
    EXPECT_EQ(m_bird.getState(), Bird::Idle);
    EXPECT_TRUE(m_actor.curves.empty());
}

TEST_F(NotePiafTest, TheReturnTargetsTheHomeLine) {
    load();
    open(3, 0, 2.f);
    m_actor.setPos(Vec3d(10.f, 3.f, 0.f));
    m_bird.changeState(Bird::Sinking);
    m_bird.updateState(0.f);
    ASSERT_EQ(m_bird.getState(), Bird::LineReached);
    EXPECT_EQ(m_bird.getSinkCount(), 1u);
    // Ending LineReached brings the bird to Idle below home, the state in which the return delay
    // runs; the one-second update then uses it up.
    m_bird.onActionFinished();
    m_bird.updateState(1.f);
    EXPECT_EQ(m_bird.getState(), Bird::ReturnHome);
    ASSERT_EQ(m_actor.targets.size(), 1u);
    // The target is home in two dimensions, not the height of 3 at which the return starts.
    EXPECT_EQ(m_actor.targets[0], Vec2d(10.f, 5.f));
}

TEST(NotePiafRecordTest, TheTemplateRecordAtItsDefaultsAndFilled) {
    Bor_AINotePiafBehavior_Template defaults;
    const testsupport::Bytes bytes = testsupport::writeRecord(defaults);
    // Name, 3 floats, a Vec3d, a flag, an empty list, nine null actions.
    ASSERT_EQ(bytes.size(), 4u * (1 + 3 + 3 + 1 + 1 + 9));
    // 0x3F800000 is 1.0 as a big-endian float. The name takes bytes 0 to 3, the three floats start
    // at 4 and the offset at 16, for 18 words or 72 bytes in all.
    EXPECT_EQ(testsupport::be32At(bytes, 4), 0x3F800000u);
    EXPECT_EQ(testsupport::be32At(bytes, 16), 0x3F800000u); // the offset's x
    // Reads the last nine words backwards, from byte 68 down to 36; each null action is written as
    // a single word with all bits set.
    for (size_t k = 0; k < 9; ++k)
        EXPECT_EQ(testsupport::be32At(bytes, bytes.size() - 4 * (k + 1)), 0xFFFFFFFFu);
}

} // namespace
} // namespace notepiaftest
