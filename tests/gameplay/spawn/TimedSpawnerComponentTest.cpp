// The timed spawner's clock as a table, its spawns (reuse, inherit scale,
// the spawn event and callback, a failed spawn, an empty path), the
// component's start and stop events and retuning, and the modifier.
#include "gameplay/spawn/TimedSpawnerComponent.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/actors/Spawner.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/spawn/TimedSpawnerModifierComponent.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace timedspawnertest {

using namespace ZOK;
using spawntest::RecordingActor;

// Tests a spawn clock, TimedSpawner, first alone and then inside the components that drive it. A
// spawner is initialized with an owner, the address of its data and an optional event, may declare
// a path, is activated, and then does its work in update, which advances the clock and either
// raises a request or makes an actor. Results are read before the next update, since
// getLastSpawned and isSpawnRequested speak of the latest one alone. The component tests watch the
// effective data and the owner's enabling; the last adds the modifier, which sends clock values to
// linked children.
class TimedSpawnerTest : public spawntest::SpawnFixture {};

// Arguments in the order delay, interval, spawns a burst, bursts, pause between bursts. A count of
// -1 means no limit, and 0 spawns a burst means none at all.
TimedSpawnerData data(f32 delay, f32 interval, i32 perBurst, i32 bursts, f32 burstDelay) {
    TimedSpawnerData d;
    d.m_delay = delay;
    d.m_interval = interval;
    d.m_perBurst = perBurst;
    d.m_bursts = bursts;
    d.m_burstDelay = burstDelay;
    return d;
}

struct ClockCase {
    const char* name;
    TimedSpawnerData data;
    f32 dt;
    int updates;
    // In the table's second row, with steps of 1 and an interval of 1, the first burst falls on
    // updates 1, 3 and 5. The pause of 2 is reached at update 7, which opens the second burst with
    // a spawn; 9 and 11 complete it and the clock finishes.
    std::vector<int> spawning; // 1-based updates in which a spawn was due
    // For a burst of limited size this is true between its last spawn and the next burst, and
    // false again once the last burst has finished the clock. With unlimited spawns a burst it is
    // true after a spawn.
    bool burstFinished;        // after the last update
    bool finished;
};

TEST_F(TimedSpawnerTest, TheClockSpawnsOnTheUpdatesOfTheTable) {
    // Delay and interval must be exceeded, while the pause between bursts need only be reached.
    // With interval 1 and steps of 0.5, a spawn at update 1 is followed by 0.5 at update 2 and 1.0
    // at update 3, which is not more than 1, so the next comes at update 4 with 1.5.
    const ClockCase cases[] = {
        {"unlimited: the first spawn at once, then each time more than the interval passed",
         data(0.f, 1.f, -1, -1, 0.f),
         0.5f,
         6,
         {1, 4},
         true,
         false},
        {"two bursts of three with a pause of two seconds after the third",
         data(0.f, 1.f, 3, 2, 2.f),
         1.f,
         12,
         {1, 3, 5, 7, 9, 11},
         false,
         true},
        {"the first burst complete, another to come", data(0.f, 1.f, 3, 2, 2.f), 1.f, 5, {1, 3, 5}, true, false},
        {"in the middle of a burst", data(0.f, 1.f, 3, 2, 2.f), 1.f, 2, {1}, false, false},
        {"one burst of none: finished at once", data(0.f, 1.f, 0, 1, 0.f), 0.5f, 3, {}, false, true},
        {"one unlimited burst finishes after its first spawn", data(0.f, 1.f, -1, 1, 0.f), 0.5f, 3, {1}, true, true},
        {"the delay is strict", data(1.f, 0.5f, -1, -1, 0.f), 0.5f, 5, {3, 5}, true, false},
        {"a zero interval spawns every update", data(0.f, 0.f, -1, -1, 0.f), 0.25f, 3, {1, 2, 3}, true, false},
        {"a burst delay met exactly opens the next burst", data(0.f, 0.5f, 1, 2, 1.f), 0.5f, 4, {1, 3}, false, true},
        {"unlimited bursts never finish", data(0.f, 0.5f, 1, -1, 0.5f), 0.5f, 5, {1, 2, 3, 4, 5}, true, false},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingActor* owner = place();
        TimedSpawner spawner;
        // Runs the clock alone: a due spawn only raises isSpawnRequested, no actor is made, and no
        // path has to be declared.
        spawner.m_requestOnly = true;
        // The spawner works from the row's data by address, so the data must outlive it; the row
        // does, being declared outside the loop.
        spawner.initialize(owner, &c.data, nullptr);
        spawner.setActivate(1, 1);
        std::vector<int> spawning;
        for (int u = 1; u <= c.updates; ++u) {
            spawner.update(c.dt);
            EXPECT_EQ(spawner.getLastSpawned(), nullptr);
            if (spawner.isSpawnRequested())
                spawning.push_back(u);
        }
        EXPECT_EQ(spawning, c.spawning);
        EXPECT_EQ(spawner.isBurstFinished(), c.burstFinished);
        EXPECT_EQ(spawner.isFinished(), c.finished);
        EXPECT_EQ(spawner.isActive(), !c.finished) << "finishing deactivates";
    }
}

TEST_F(TimedSpawnerTest, NothingHappensWithoutOwnerOrActivationAndAResetStartsOver) {
    const TimedSpawnerData d = data(0.f, 1.f, 1, 1, 0.f);
    TimedSpawner idle;
    idle.m_requestOnly = true;
    idle.initialize(nullptr, &d, nullptr);
    idle.setActivate(1, 1);
    EXPECT_FALSE(idle.isActive()) << "ignored until owner and data are set";
    EXPECT_TRUE(idle.isBurstFinished()) << "true without data";

    TimedSpawner spawner;
    spawner.m_requestOnly = true;
    spawner.initialize(place(), &d, nullptr);
    spawner.update(1.f);
    EXPECT_FALSE(spawner.isSpawnRequested()) << "not active";
    // The second argument asks for a fresh start of the counters. This clock has a single spawn,
    // so one update completes it, and it spawns again only after an activation with 1, 1.
    spawner.setActivate(1, 1);
    spawner.update(1.f);
    EXPECT_TRUE(spawner.isSpawnRequested());
    EXPECT_TRUE(spawner.isFinished());
    // Activation after completion starts over when it asks to.
    spawner.setActivate(1, 0);
    EXPECT_TRUE(spawner.isFinished()) << "no reset asked";
    spawner.setActivate(0, 0);
    spawner.setActivate(1, 1);
    EXPECT_FALSE(spawner.isFinished());
    spawner.update(1.f);
    EXPECT_TRUE(spawner.isSpawnRequested());
}

// --- spawns --------------------------------------------------------------------------

struct CallbackLog {
    // Static because m_spawnCallback takes a plain function. The log outlives a test, so each test
    // that reads it clears it first.
    static inline std::vector<std::pair<Actor*, Actor*>> calls;
    static void record(Actor* owner, Actor* spawned) { calls.push_back({owner, spawned}); }
};

TEST_F(TimedSpawnerTest, SpawnsArePlacedScaledAndToldWithTheOwnerAsSender) {
    RecordingActor* owner = place();
    owner->setPos(Vec3d(5.f, 6.f, 0.5f));
    owner->setAngle(0.25f);
    owner->setScale(Vec2d(2.f, 3.f));
    const TimedSpawnerData d = data(0.f, 1.f, -1, -1, 0.f);
    EventReset spawnEvent;
    TimedSpawner spawner;
    spawner.m_inheritScale = true;
    spawner.m_spawnCallback = &CallbackLog::record;
    CallbackLog::calls.clear();
    spawner.initialize(owner, &d, &spawnEvent);
    ASSERT_NE(spawner.getSpawnEvent(), nullptr);
    EXPECT_NE(spawner.getSpawnEvent(), &spawnEvent) << "a clone";
    // initialize comes first because the declaration uses the clock's counts to decide how many
    // spawns to read ahead.
    spawner.declareSpawnee(Path("actor/drop.act"));
    ASSERT_TRUE(spawner.isDeclared());
    spawner.setActivate(1, 1);
    spawner.update(0.5f);
    Actor* spawned = spawner.getLastSpawned();
    ASSERT_NE(spawned, nullptr);
    EXPECT_EQ(spawned->getScene(), scene());
    EXPECT_EQ(spawned->getPos(), owner->getPos());
    EXPECT_EQ(spawned->get2DPos(), Vec2d(5.f, 6.f));
    EXPECT_FLOAT_EQ(spawned->getAngle(), 0.25f);
    EXPECT_EQ(spawned->getScale(), Vec2d(2.f, 3.f));
    ASSERT_EQ(CallbackLog::calls.size(), 1u);
    EXPECT_EQ(CallbackLog::calls[0], std::make_pair(static_cast<Actor*>(owner), spawned));
    EXPECT_EQ(spawner.getSpawnEvent()->getSender(), owner->getRef());
    ASSERT_NE(spawntest::recorderOf(spawned), nullptr);
    EXPECT_EQ(spawntest::recorderOf(spawned)->count(EventReset::GetClassCRCStatic()), 1) << "the spawn event";
    // 0.5 since the spawn is not more than the interval of 1, so nothing is due; the pointer is
    // cleared even so.
    spawner.update(0.5f);
    EXPECT_EQ(spawner.getLastSpawned(), nullptr) << "cleared by the next update";
}

TEST_F(TimedSpawnerTest, WithReuseTheSecondSpawnRevivesTheFirstActor) {
    RecordingActor* owner = place();
    const TimedSpawnerData d = data(0.f, 1.f, -1, -1, 0.f);
    TimedSpawner spawner;
    spawner.m_reuseActor = true;
    spawner.initialize(owner, &d, nullptr);
    spawner.declareSpawnee(Path("actor/drop.act"));
    spawner.setActivate(1, 1);
    spawner.update(0.5f);
    Actor* first = spawner.getLastSpawned();
    ASSERT_NE(first, nullptr);
    // Disabled and moved away, as a used actor may be, while the owner moves too: the revival must
    // undo all of this. The 1.5 that follow exceed the interval of 1.
    first->disable();
    first->setPos(Vec3d(9.f, 9.f, 0.f));
    owner->setPos(Vec3d(1.f, 2.f, 0.f));
    spawner.update(1.5f);
    EXPECT_EQ(spawner.getLastSpawned(), first);
    EXPECT_TRUE(first->isEnabled());
    EXPECT_EQ(first->getPos(), Vec3d(1.f, 2.f, 0.f));
    ASSERT_NE(spawntest::recorderOf(first), nullptr);
    // No spawn event was given, so the single EventReset comes from the revival; the first spawn
    // sends none.
    EXPECT_EQ(spawntest::recorderOf(first)->count(EventReset::GetClassCRCStatic()), 1);
    // Once the reused actor is gone a new one is made.
    const ObjectRef firstRef = first->getRef();
    first->requestDestruction();
    flush();
    // The reference to the destroyed actor no longer resolves, so the spawner makes a new actor
    // and remembers that one for reuse.
    spawner.update(1.5f);
    ASSERT_NE(spawner.getLastSpawned(), nullptr);
    EXPECT_NE(spawner.getLastSpawned()->getRef(), firstRef);
    EXPECT_EQ(spawner.getReusedActor(), ActorRef(spawner.getLastSpawned()));
}

// A clock of a known number of spawns has them read ahead when it declares
// its path (one when it revives the same actor, none when a count is
// unlimited), and its spawns take them.
TEST_F(TimedSpawnerTest, AClockOfAKnownCountHasItsSpawnsReadAhead) {
    // The number read ahead is spawns a burst times bursts, 2 x 3 = 6 in the first row. A count of
    // -1 leaves it unknown and gives 0, reuse needs one actor whatever the counts, and 20 x 20 =
    // 400 is cut to Spawner::MaxSpares.
    const struct {
        const char* name;
        i32 perBurst, bursts;
        bool reuse;
        u32 ahead;
    } cases[] = {
        {"three bursts of two", 2, 3, false, 6u},
        {"unlimited bursts", 2, -1, false, 0u},
        {"unlimited spawns a burst", -1, 2, false, 0u},
        {"no spawn at all", 0, 4, false, 0u},
        {"reviving one actor", 2, 3, true, 1u},
        {"more than the spawner keeps", 20, 20, false, Spawner::MaxSpares},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingActor* owner = place();
        const TimedSpawnerData d = data(0.f, 0.1f, c.perBurst, c.bursts, 0.f);
        TimedSpawner spawner;
        spawner.m_reuseActor = c.reuse;
        spawner.initialize(owner, &d, nullptr);
        spawner.declareSpawnee(Path("actor/drop.act"));
        ASSERT_TRUE(spawner.isDeclared());
        const u32 key = Path("actor/drop.act").getStringID();
        // The spares are counted by path, and all rows use the same one. The exact counts hold
        // because spares do not carry over: the first row leaves 5 and the second expects 0.
        EXPECT_EQ(Spawner::instance()->getSpareCount(key), c.ahead);
        if (c.ahead && !c.reuse) {
            spawner.setActivate(1, 1);
            spawner.update(0.2f);
            ASSERT_NE(spawner.getLastSpawned(), nullptr);
            EXPECT_EQ(Spawner::instance()->getSpareCount(key), c.ahead - 1u) << "the spawn took one";
        }
    }
}

TEST_F(TimedSpawnerTest, RequestOnlyAndAnEmptyPathDeclareNothingAndAFailedSpawnStillCallsBack) {
    RecordingActor* owner = place();
    const TimedSpawnerData d = data(0.f, 1.f, -1, -1, 0.f);
    CallbackLog::calls.clear();
    {
        TimedSpawner requestOnly;
        requestOnly.m_requestOnly = true;
        requestOnly.initialize(owner, &d, nullptr);
        requestOnly.declareSpawnee(Path("actor/drop.act"));
        EXPECT_FALSE(requestOnly.isDeclared());
        EXPECT_FALSE(Spawner::exists() && Spawner::instance()->getItemCount() != 0);
    }
    {
        // An empty path: every attempt fails at once, without the callback;
        // the counters advance all the same.
        TimedSpawner empty;
        empty.m_spawnCallback = &CallbackLog::record;
        empty.initialize(owner, &d, nullptr);
        empty.declareSpawnee(Path());
        empty.setActivate(1, 1);
        empty.update(2.f);
        EXPECT_EQ(empty.getLastSpawned(), nullptr);
        // The failed attempt counts as a spawn of the burst, so a clock of limited counts still
        // comes to its end with an empty path.
        EXPECT_EQ(empty.getSpawnsInBurst(), 1);
        EXPECT_TRUE(CallbackLog::calls.empty());
    }
    {
        // Declared, but the prototype went: the generator fails and the
        // callback hears of it with no actor.
        TimedSpawner failing;
        failing.m_spawnCallback = &CallbackLog::record;
        failing.initialize(owner, &d, nullptr);
        failing.declareSpawnee(Path("actor/drop.act"));
        ASSERT_TRUE(failing.isDeclared());
        Spawner::instance()->destroy();
        failing.setActivate(1, 1);
        failing.update(2.f);
        EXPECT_EQ(failing.getLastSpawned(), nullptr);
        ASSERT_EQ(CallbackLog::calls.size(), 1u);
        // A callback must therefore accept a null actor. The empty path above differs: it fails
        // before the generator is asked and calls nothing back.
        EXPECT_EQ(CallbackLog::calls[0].second, nullptr);
    }
}

// --- component -----------------------------------------------------------------------

class TimedSpawnerComponentTest : public spawntest::SpawnFixture {
protected:
    TimedSpawnerComponent* load(Actor* owner, TimedSpawnerComponent_Template& tpl) {
        return zoktest::addLoadedComponent<TimedSpawnerComponent>(*owner, tpl);
    }
};

TEST_F(TimedSpawnerComponentTest, StartAndStopEventsOfABaseClassMatchDerivedEvents) {
    TimedSpawnerComponent_Template tpl;
    tpl.m_actorPath = Path("actor/drop.act");
    tpl.m_data = data(0.f, 1.f, -1, -1, 0.f);
    // The two events only name the classes to listen for; a received event of a derived class
    // matches too.
    tpl.setStartEvent(new EventTrigger());
    tpl.setStopEvent(new EventDie());
    RecordingActor* owner = place();
    TimedSpawnerComponent* c = load(owner, tpl);
    EXPECT_TRUE(c->getSpawner().isDeclared());
    EXPECT_FALSE(c->getSpawner().isActive());
    EXPECT_FALSE(owner->isEnabled()) << "waits for its start event, disabled";

    EventZoneTrigger derived; // derives from EventTrigger
    owner->onEvent(&derived);
    EXPECT_TRUE(c->getSpawner().isActive());
    EXPECT_TRUE(owner->isEnabled());
    c->Update(0.5f);
    EXPECT_NE(c->getSpawner().getLastSpawned(), nullptr);

    c->onCheckpointLoaded();
    EXPECT_FALSE(owner->isEnabled()) << "a checkpoint load disables it again";
    // Enabled by hand, because the checkpoint load has already disabled the owner and the effect
    // of the stop event would not show.
    owner->enable();
    EventDie stop;
    owner->onEvent(&stop);
    EXPECT_FALSE(c->getSpawner().isActive());
    EXPECT_FALSE(owner->isEnabled());
}

TEST_F(TimedSpawnerComponentTest, WithoutAStartEventItStartsAtOnceAndDisablesItsActorWhenFinished) {
    TimedSpawnerComponent_Template tpl;
    tpl.m_actorPath = Path("actor/drop.act");
    tpl.m_data = data(0.f, 1.f, 1, 1, 0.f);
    RecordingActor* owner = place();
    TimedSpawnerComponent* c = load(owner, tpl);
    EXPECT_TRUE(c->getSpawner().isActive());
    EXPECT_TRUE(owner->isEnabled());
    c->onCheckpointLoaded();
    EXPECT_TRUE(owner->isEnabled()) << "only a component with a start event disables on checkpoint";
    // 0.5 exceeds the delay of 0, so the one spawn comes, completes the only burst and finishes
    // the clock; the owner is disabled in the same update.
    c->Update(0.5f);
    EXPECT_NE(c->getSpawner().getLastSpawned(), nullptr);
    EXPECT_TRUE(c->getSpawner().isFinished());
    EXPECT_FALSE(owner->isEnabled());
}

TEST_F(TimedSpawnerComponentTest, InstanceEditsApplyAtOnceUntilAnEventFreezesTheData) {
    TimedSpawnerComponent_Template tpl;
    tpl.m_useInstanceData = 1;
    RecordingActor* owner = place();
    TimedSpawnerComponent* c = load(owner, tpl);
    c->getInstanceData().m_interval = 3.f;
    // An update of 0 moves the clock by nothing, but still brings the instance's values into the
    // effective data.
    c->Update(0.f);
    EXPECT_EQ(c->getEffectiveData().m_interval, 3.f);
    // The spawner reads the effective data by address, so later changes reach it without another
    // initialize.
    EXPECT_EQ(c->getSpawner().getData(), &c->getEffectiveData());

    EventTimedSpawnerDataSet set;
    set.setDelay(2.f);
    set.setInterval(0.5f);
    set.setPerBurst(4);
    set.setBursts(5);
    set.setBurstDelay(6.f);
    owner->onEvent(&set);
    // Both other sources change after the event, the instance's value and the template's switch.
    // The five values of the event stay in force, since the override stops updates from replacing
    // them.
    c->getInstanceData().m_interval = 9.f;
    tpl.m_useInstanceData = 0;
    c->Update(0.f);
    EXPECT_TRUE(c->isDataOverridden());
    EXPECT_EQ(c->getEffectiveData(), data(2.f, 0.5f, 4, 5, 6.f));

    // Without use instance data, the template's values.
    TimedSpawnerComponent_Template fromTemplate;
    fromTemplate.m_data = data(1.f, 2.f, 3, 4, 5.f);
    TimedSpawnerComponent* other = load(place(), fromTemplate);
    other->getInstanceData().m_interval = 7.f;
    other->Update(0.f);
    EXPECT_EQ(other->getEffectiveData(), data(1.f, 2.f, 3, 4, 5.f));
}

TEST_F(TimedSpawnerComponentTest, TheModifierSendsItsClockToEveryChild) {
    RecordingActor* a = place();
    a->setUserFriendly(String8("a"));
    RecordingActor* b = place();
    b->setUserFriendly(String8("b"));
    RecordingActor* owner = place();
    owner->setUserFriendly(String8("modifier"));
    LinkComponent* link = new LinkComponent();
    owner->addComponent(link);
    link->addChild(ObjectPath("a"), 0);
    link->addChild(ObjectPath("b"), 0);
    // A delay tag on b alone: the modifier does not heed it, and both children receive the event
    // during the same call.
    link->getChildren()[1].addTag(StringID("delay"), String8("1"));

    TimedSpawnerModifierComponent_Template tpl;
    tpl.m_data = data(1.f, 2.f, 3, 4, 5.f);
    tpl.m_sendOnTrigger = 1;
    TimedSpawnerModifierComponent* m = zoktest::addLoadedComponent<TimedSpawnerModifierComponent>(*owner, tpl);
    m->getInstanceData() = data(6.f, 7.f, 8, 9, 10.f);

    static std::vector<TimedSpawnerData> received;
    received.clear();
    auto hook = [](RecordingActor*, Event* e) {
        if (const EventTimedSpawnerDataSet* s = DynamicCast<EventTimedSpawnerDataSet>(e))
            received.push_back(
                data(s->getDelay(), s->getInterval(), s->getPerBurst(), s->getBursts(), s->getBurstDelay()));
    };
    a->hook = hook;
    b->hook = hook;
    EventTrigger trigger;
    owner->onEvent(&trigger);
    ASSERT_EQ(received.size(), 2u) << "tagged or not";
    EXPECT_EQ(received[0], data(6.f, 7.f, 8, 9, 10.f)) << "the instance's values by default";
    EXPECT_EQ(a->senders.back(), owner->getRef());
    // The switch is read at each send, so the same component now sends the template's values.
    tpl.m_useInstanceData = 0;
    m->sendEventToChildren();
    ASSERT_EQ(received.size(), 4u);
    EXPECT_EQ(received[3], data(1.f, 2.f, 3, 4, 5.f));

    // A spawner component among the children takes the values.
    TimedSpawnerComponent_Template spawnerTpl;
    // Added to a after the earlier sends. RecordingActor runs its hook first and then passes the
    // event to Actor::onEvent, so a's new component receives it as well, and its effective data
    // change without an update.
    TimedSpawnerComponent* spawnerComp = zoktest::addLoadedComponent<TimedSpawnerComponent>(*a, spawnerTpl);
    m->sendEventToChildren();
    EXPECT_EQ(spawnerComp->getEffectiveData(), data(1.f, 2.f, 3, 4, 5.f));
}

} // namespace timedspawnertest
