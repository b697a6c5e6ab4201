// The game's reward manager and the reward list: the counts it declares
// (with and without a reward adapter), the tag and timer bindings, the list
// read through "rewardlist" (our writer's round trips, a hand-written
// record, a count past the bytes left, an unknown trigger class), the five
// triggers on a settable clock, and the frame's evaluation through a
// stand-in adapter, which always ends with the engine manager's postUpdate.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "GameManagerTestSupport.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/managers/RewardManager.h"
#include "game/manager/Bor_RewardManager.h"
#include "game/manager/Bor_RewardTriggers.h"
#include "support/Bytes.h"
#include "support/StandInRewardAdapter.h"

namespace {

using namespace ZOK;
using namespace gamemanagertest;

constexpr const char* ListPath = "config/rewards.rlt";
constexpr u32 TagTooth = 5; // bound to 0xB8736851
const StringID ToothName(0xB8736851u);
constexpr u32 TagCage = 4; // bound to 0x30E9C87C
const StringID CageName(0x30E9C87Cu);
constexpr u32 TimerLevel = 3; // bound to 0xCC17CEB1
const StringID LevelTimerName(0xCC17CEB1u);

class SettableClock : public SystemAdapter {
public:
    f64 getTime() override { return now; }
    void getTime(Time&) const override {}
    String userName() const override { return String("user"); }
    i32 messageBox(String const&, String const&, u32, i32) override { return 0; }
    f64 now = 0.0;
};

template <class T>
T* trigger(const StringID& id) {
    T* t = T::CreateNewObjectStatic();
    t->m_id = id;
    return t;
}

Bor_RewardTrigger_Sum* sum(const StringID& id, u32 target, int exact = 0, int current = 0) {
    Bor_RewardTrigger_Sum* t = trigger<Bor_RewardTrigger_Sum>(id);
    t->m_target = target;
    t->m_exact = exact;
    t->m_useCurrentSession = current;
    return t;
}

Bor_RewardTrigger_SumWithTimer* sumWithTimer(const StringID& id, u32 target, f32 window) {
    Bor_RewardTrigger_SumWithTimer* t = trigger<Bor_RewardTrigger_SumWithTimer>(id);
    t->m_target = target;
    t->m_window = window;
    return t;
}

Bor_RewardDetail reward(u32 id, std::initializer_list<Bor_RewardTrigger_Base*> triggers) {
    Bor_RewardDetail r;
    r.m_rewardId = StringID(id);
    r.m_secondId = StringID(id + 1);
    for (Bor_RewardTrigger_Base* t : triggers)
        r.m_triggers.push_back(t);
    return r;
}

class Bor_RewardManagerTest : public GameManagerFixture {
public:
    void SetUp() override {
        GameManagerFixture::SetUp();
        m_previousSystem = TemplateSingleton<SystemAdapter>::instance();
        m_clock.reset(new SettableClock());
        withRewards();
    }
    void TearDown() override {
        m_manager.reset();
        m_adapter.reset();
        m_clock.reset();
        TemplateSingleton<SystemAdapter>::setInstance(m_previousSystem);
        GameManagerFixture::TearDown();
    }
    void withAdapter() { m_adapter.reset(new testsupport::StandInRewardAdapter()); }
    void putList(Bor_RewardContainer_Template& list) {
        m_aliases->getContainer().setAlias(String("rewardlist"), String(""), String(ListPath));
        putFile(ListPath, testsupport::writeRecord(list));
    }
    // The manager up, its engine session running with player 0 in it and
    // player 0 its main player.
    RecordingGameManager& start() {
        RecordingGameManager& game = makeInitialised();
        game.setMainIndexPlayer(0);
        m_rewards->Session_New();
        m_rewards->Action_AddPlayer(0);
        m_rewards->postUpdate();
        return game;
    }
    void frame(RecordingGameManager& game) { game.getRewardManager().update(); }

    SystemAdapter* m_previousSystem = nullptr;
    std::unique_ptr<SettableClock> m_clock;
    std::unique_ptr<testsupport::StandInRewardAdapter> m_adapter;
};

// Without an adapter the counts are still declared (a save holds 45 values
// for the main player) and the evaluation is off; every frame still ends
// the engine's frame.
TEST_F(Bor_RewardManagerTest, WithoutAnAdapterTheCountsAreDeclaredAndNothingIsJudged) {
    RecordingGameManager& game = start();
    EXPECT_EQ(m_rewards->getTagCount(), 40u);
    EXPECT_EQ(m_rewards->getTimerCount(), 5u);
    EXPECT_FALSE(m_rewards->isEvaluationEnabled());
    EXPECT_TRUE(game.getRewardManager().getTagBindings().empty());
    EXPECT_FALSE(game.getRewardManager().isListLoaded());
    RewardManager::SaveSession saved;
    m_rewards->backupSaveSession(&saved, 0);
    EXPECT_EQ(saved.m_tagValues.size() + saved.m_timerValues.size(), 45u);
    EXPECT_EQ(testsupport::writeRecord(saved).size(), 4u + 40 * 4 + 4u + 5 * 4);

    m_rewards->Action_New(TagTooth, 0, 1.f);
    m_rewards->Action_GlobalEvent(38, StringID());
    frame(game);
    EXPECT_FALSE(m_rewards->isChanged()) << "postUpdate ran";
    EXPECT_FALSE(m_rewards->IsGlobalEventTriggered(38));
    game.showRewards();
    game.destroyInternal();
}

// With an enabled adapter and the list, the bindings are entered in their
// table; a name that is not bound answers index 0. An adapter that is off,
// or a list that is not there, leaves no binding and the evaluation off.
TEST_F(Bor_RewardManagerTest, TheBindingsComeWithAnEnabledAdapterAndTheList) {
    struct Row {
        const char* name;
        bool adapter;
        bool enabled;
        bool list;
        bool bound;
    };
    const Row rows[] = {
        {"adapter and list", true, true, true, true},
        {"adapter switched off", true, false, true, false},
        {"no list", true, true, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_manager.reset();
        m_rewards.reset(new RewardManager());
        m_adapter.reset();
        if (row.adapter) {
            withAdapter();
            m_adapter->enabled = row.enabled;
        }
        m_disc.remove(cookedName(ListPath));
        m_db->unloadTemplate(StringID(Path(ListPath).getStringID()));
        if (row.list) {
            Bor_RewardContainer_Template list;
            putList(list);
        }
        RecordingGameManager& game = start();
        const Bor_RewardManager& rewards = game.getRewardManager();
        EXPECT_EQ(m_rewards->isEvaluationEnabled(), row.bound);
        EXPECT_EQ(rewards.getTagBindings().size(), row.bound ? 29u : 0u);
        EXPECT_EQ(rewards.getTimerBindings().size(), row.bound ? 2u : 0u);
        EXPECT_EQ(rewards.getTagIndex(ToothName), row.bound ? TagTooth : 0u);
        EXPECT_EQ(rewards.getTagIndex(StringID(0x2C05FA28u)), row.bound ? 36u : 0u);
        EXPECT_EQ(rewards.getTimerIndex(StringID(0xCE2F90E4u)), row.bound ? 4u : 0u);
        EXPECT_EQ(rewards.getTagIndex(StringID("not a tag")), 0u);
        EXPECT_EQ(rewards.getTimerIndex(ToothName), 0u);
        game.showRewards();
        if (m_adapter) {
            EXPECT_EQ(m_adapter->screensShown, row.bound ? 1u : 0u);
        }
        game.destroyInternal();
    }
}

// The list's form: our writer's bytes read back whole, one record written
// by hand, a trigger of the invalid class dropped, and the failures: a
// reward count past the bytes left, a record cut short, a trigger class
// that no factory makes.
TEST(Bor_RewardListTest, TheListReadsBackAndBadRecordsFailTheRead) {
    Bor_RewardContainer_Template written;
    written.m_rewards.push_back(reward(0x100, {sum(ToothName, 3, 1, 1), sumWithTimer(CageName, 4, 2.5f)}));
    Bor_RewardTrigger_Timer* timer = trigger<Bor_RewardTrigger_Timer>(LevelTimerName);
    timer->m_seconds = 90.f;
    timer->m_atLeast = 0;
    written.m_rewards.push_back(reward(0x200, {timer, trigger<Bor_RewardTrigger_Event>(CageName),
                                               trigger<Bor_RewardTrigger_FinishLevel>(StringID())}));
    written.m_rewards.push_back(reward(0x300, {}));
    written.m_extraValue = -7;
    const testsupport::Bytes bytes = testsupport::writeRecord(written);

    Bor_RewardContainer_Template back;
    const testsupport::ReadResult read = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(read.failed);
    EXPECT_EQ(read.left, 0u);
    ASSERT_EQ(back.m_rewards.size(), 3u);
    EXPECT_EQ(back.m_extraValue, -7);
    EXPECT_EQ(back.m_rewards[0].m_rewardId, StringID(0x100u));
    EXPECT_EQ(back.m_rewards[0].m_secondId, StringID(0x101u));
    ASSERT_EQ(back.m_rewards[0].m_triggers.size(), 2u);
    const auto* s = DynamicCast<Bor_RewardTrigger_Sum>(back.m_rewards[0].m_triggers[0]);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_id, ToothName);
    EXPECT_EQ(s->m_target, 3u);
    EXPECT_EQ(s->m_exact, 1);
    EXPECT_EQ(s->m_useCurrentSession, 1);
    const auto* w = DynamicCast<Bor_RewardTrigger_SumWithTimer>(back.m_rewards[0].m_triggers[1]);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->m_target, 4u);
    EXPECT_EQ(w->m_window, 2.5f);
    EXPECT_EQ(DynamicCast<Bor_RewardTrigger_Sum>(back.m_rewards[0].m_triggers[1]), nullptr) << "not a sum";
    ASSERT_EQ(back.m_rewards[1].m_triggers.size(), 3u);
    const auto* t = DynamicCast<Bor_RewardTrigger_Timer>(back.m_rewards[1].m_triggers[0]);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->m_seconds, 90.f);
    EXPECT_EQ(t->m_atLeast, 0);
    EXPECT_NE(DynamicCast<Bor_RewardTrigger_Event>(back.m_rewards[1].m_triggers[1]), nullptr);
    const auto* f = DynamicCast<Bor_RewardTrigger_FinishLevel>(back.m_rewards[1].m_triggers[2]);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->m_id.isValid());
    EXPECT_TRUE(back.m_rewards[2].m_triggers.empty());
    EXPECT_EQ(testsupport::writeRecord(back), bytes) << "read back, it writes the same bytes";

    // By hand: one reward of one sum trigger, then the extra value.
    testsupport::Bytes hand;
    for (u32 word : {1u, 0xAAu, 0xBBu, 2u, Bor_RewardTrigger_Sum::GetClassCRCStatic(), ToothName.getId(), 7u, 0u, 1u,
                     0xFFFFFFFFu, 9u})
        testsupport::putBE32(hand, word);
    Bor_RewardContainer_Template handRead;
    ASSERT_FALSE(testsupport::readRecord(handRead, hand).failed);
    ASSERT_EQ(handRead.m_rewards.size(), 1u);
    ASSERT_EQ(handRead.m_rewards[0].m_triggers.size(), 1u) << "the trigger of the invalid class is dropped";
    const auto* handSum = DynamicCast<Bor_RewardTrigger_Sum>(handRead.m_rewards[0].m_triggers[0]);
    ASSERT_NE(handSum, nullptr);
    EXPECT_EQ(handSum->m_target, 7u);
    EXPECT_EQ(handSum->m_exact, 1);
    EXPECT_EQ(handRead.m_extraValue, 9);

    struct Bad {
        const char* name;
        testsupport::Bytes bytes;
        ReadFailureCause cause;
    };
    testsupport::Bytes countPast;
    testsupport::putBE32(countPast, 1000);
    testsupport::putBE32(countPast, 1);
    testsupport::Bytes unknown;
    for (u32 word : {1u, 0xAAu, 0xBBu, 1u, 0x12345678u, 1u, 2u, 3u, 0u})
        testsupport::putBE32(unknown, word);
    const Bad bad[] = {
        {"a reward count past the bytes left", countPast, ReadFailureCause::BadCount},
        {"cut in a trigger", testsupport::Bytes(bytes.begin(), bytes.begin() + 40), ReadFailureCause::TooShort},
        {"an unknown trigger class", unknown, ReadFailureCause::UnknownClass},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        Bor_RewardContainer_Template list;
        ArchiveMemory archive(b.bytes.data(), u32(b.bytes.size()));
        CSerializerObjectBinary reader(&archive);
        list.Serialize(&reader, ESerializeFlag_DataRead);
        EXPECT_TRUE(reader.hasFailed());
        EXPECT_EQ(reader.getReadFailure().cause, b.cause);
        EXPECT_TRUE(list.m_rewards.empty()) << "a failed read keeps no reward";
    }
}

// Rewards move, they are not copied: a growing list keeps each trigger
// once, and each is deleted once.
TEST(Bor_RewardListTest, AGrowingListOwnsEachTriggerOnce) {
    Vector<Bor_RewardDetail> rewards;
    for (u32 i = 0; i < 20; ++i)
        rewards.push_back(reward(i, {sum(ToothName, i), trigger<Bor_RewardTrigger_Event>(CageName)}));
    for (u32 i = 0; i < 20; ++i) {
        ASSERT_EQ(rewards[i].m_triggers.size(), 2u);
        EXPECT_EQ(static_cast<Bor_RewardTrigger_Sum*>(rewards[i].m_triggers[0])->m_target, i);
    }
    static_assert(!std::is_copy_constructible_v<Bor_RewardDetail>);
}

class Bor_RewardTriggerTest : public Bor_RewardManagerTest {
public:
    void SetUp() override {
        Bor_RewardManagerTest::SetUp();
        withAdapter();
        Bor_RewardContainer_Template list;
        putList(list);
        m_game = &start();
    }
    void TearDown() override {
        m_game->destroyInternal();
        Bor_RewardManagerTest::TearDown();
    }
    // The frame's end.
    void endFrame() { m_rewards->postUpdate(); }
    RecordingGameManager* m_game = nullptr;
};

// The sum: at or past its target (or exactly at it) in a frame in which
// the tag was updated, never in a frame without an update; a tag that is
// not bound never holds.
TEST_F(Bor_RewardTriggerTest, TheSumHoldsOnTheFramesOfAnUpdateAtOrPastItsTarget) {
    struct Row {
        const char* name;
        StringID id;
        int exact;
        int current;
        std::vector<f32> adds; // per frame; 0 is a frame without an update
        std::vector<bool> holds;
    };
    const Row rows[] = {
        {"at and past the target", ToothName, 0, 0, {2, 1, 0, 1}, {false, true, false, true}},
        {"exactly", ToothName, 1, 0, {2, 1, 1}, {false, true, false}},
        {"the current session", ToothName, 0, 1, {3, 0, 1}, {true, false, true}},
        {"a name not bound", StringID("not a tag"), 0, 0, {5, 5}, {false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_rewards->Reset();
        std::unique_ptr<Bor_RewardTrigger_Sum> t(sum(row.id, 3, row.exact, row.current));
        for (size_t i = 0; i < row.adds.size(); ++i) {
            SCOPED_TRACE(i);
            if (row.adds[i] != 0.f)
                m_rewards->Action_New(TagTooth, 0, row.adds[i]);
            EXPECT_EQ(t->check_reward(), row.holds[i]);
            endFrame();
        }
    }
    // Another player's updates are not the main player's.
    m_rewards->Reset();
    std::unique_ptr<Bor_RewardTrigger_Sum> t(sum(ToothName, 1));
    m_rewards->Action_New(TagTooth, 2, 5.f);
    EXPECT_FALSE(t->check_reward());
    m_game->setMainIndexPlayer(2);
    EXPECT_TRUE(t->check_reward());
    // The tag found for the trigger's name follows a new name, and the
    // bindings entered again.
    t->m_id = StringID("not a tag");
    EXPECT_FALSE(t->check_reward());
    t->m_id = ToothName;
    EXPECT_TRUE(t->check_reward());
    const u32 generation = m_game->getRewardManager().getBindingsGeneration();
    Bor_RewardContainer_Template again;
    m_game->getRewardManager().useRewardList(&again);
    EXPECT_NE(m_game->getRewardManager().getBindingsGeneration(), generation);
    EXPECT_NE(m_game->getRewardManager().getBindingsGeneration(), 0u);
    EXPECT_TRUE(t->check_reward());
    m_game->getRewardManager().useRewardList(nullptr);
}

// The sum within a window: target 3, window 10 s, counted one at a time,
// compares each count with the time at which the count three before was
// reached; a jump of the whole target at once holds at once; a counter
// that goes back starts over from there.
TEST_F(Bor_RewardTriggerTest, TheSumWithinAWindowComparesWithTheCountThreeStepsEarlier) {
    struct Row {
        const char* name;
        std::vector<std::pair<f64, f32>> frames; // time, amount added
        std::vector<bool> holds;
    };
    const Row rows[] = {
        {"the fourth within 10 s of the first", {{11, 1}, {12, 1}, {13, 1}, {14, 1}}, {false, false, false, true}},
        {"the fourth past 10 s of the first", {{11, 1}, {12, 1}, {13, 1}, {22, 1}}, {false, false, false, false}},
        {"the fifth within 10 s of the second",
         {{11, 1}, {12, 1}, {13, 1}, {22, 1}, {22, 1}},
         {false, false, false, false, true}},
        {"never while the time is 10 s or less",
         {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {10, 1}},
         {false, false, false, false, false}},
        {"a jump of three at once", {{11, 3}}, {true}},
        {"two frames without an update count nothing", {{11, 1}, {12, 0}, {13, 0}}, {false, false, false}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_rewards->Reset();
        m_rewards->Action_AddPlayer(0);
        std::unique_ptr<Bor_RewardTrigger_SumWithTimer> t(sumWithTimer(ToothName, 3, 10.f));
        for (size_t i = 0; i < row.frames.size(); ++i) {
            SCOPED_TRACE(i);
            m_clock->now = row.frames[i].first;
            if (row.frames[i].second != 0.f)
                m_rewards->Action_New(TagTooth, 0, row.frames[i].second);
            EXPECT_EQ(t->check_reward(), row.holds[i]);
            endFrame();
        }
        EXPECT_EQ(t->m_history.size(), 3u) << "the ring is allocated once, at the first check";
    }
    // The counter reset below the last count: nothing, and the count follows.
    m_rewards->Reset();
    m_rewards->Action_AddPlayer(0);
    std::unique_ptr<Bor_RewardTrigger_SumWithTimer> t(sumWithTimer(ToothName, 3, 10.f));
    m_clock->now = 11;
    m_rewards->Action_New(TagTooth, 0, 2.f);
    EXPECT_FALSE(t->check_reward());
    endFrame();
    m_rewards->Reset();
    m_rewards->Action_AddPlayer(0);
    m_rewards->Action_New(TagTooth, 0, 1.f);
    EXPECT_FALSE(t->check_reward());
    EXPECT_EQ(t->m_lastCount, 1u);

    // The count: negative values and values past 32 bits are clamped.
    EXPECT_EQ(Bor_RewardTrigger_SumWithTimer::toCount(-5.f), 0u);
    EXPECT_EQ(Bor_RewardTrigger_SumWithTimer::toCount(7.9f), 7u);
    EXPECT_EQ(Bor_RewardTrigger_SumWithTimer::toCount(1e10f), 0xFFFFFFFFu);
    EXPECT_EQ(Bor_RewardTrigger_SumWithTimer::toCount(std::numeric_limits<f32>::quiet_NaN()), 0u);
    // A target too large for a ring keeps none and holds only for a jump of
    // the whole target.
    std::unique_ptr<Bor_RewardTrigger_SumWithTimer> huge(sumWithTimer(ToothName, 0xFFFFFFF0u, 10.f));
    m_rewards->Action_New(TagTooth, 0, 1.f);
    EXPECT_FALSE(huge->check_reward());
    EXPECT_TRUE(huge->m_history.empty());
}

// The timer, the global event and the end of a level or a world.
TEST_F(Bor_RewardTriggerTest, TimersEventsAndLevelEndsHoldInTheirFrameOnly) {
    std::unique_ptr<Bor_RewardTrigger_Timer> atLeast(trigger<Bor_RewardTrigger_Timer>(LevelTimerName));
    atLeast->m_seconds = 30.f;
    std::unique_ptr<Bor_RewardTrigger_Timer> below(trigger<Bor_RewardTrigger_Timer>(LevelTimerName));
    below->m_seconds = 30.f;
    below->m_atLeast = 0;
    m_clock->now = 100.0;
    m_rewards->Action_TimerStart(TimerLevel, 0);
    endFrame();
    m_clock->now = 140.0;
    m_rewards->Action_TimerStop(TimerLevel, 0);
    EXPECT_TRUE(atLeast->check_reward());
    EXPECT_FALSE(below->check_reward());
    endFrame();
    EXPECT_FALSE(atLeast->check_reward()) << "not stopped in this frame";

    std::unique_ptr<Bor_RewardTrigger_Event> event(trigger<Bor_RewardTrigger_Event>(CageName));
    EXPECT_FALSE(event->check_reward());
    m_rewards->Action_GlobalEvent(TagCage, StringID());
    EXPECT_TRUE(event->check_reward());
    endFrame();
    EXPECT_FALSE(event->check_reward());

    const StringID world("world_2");
    std::unique_ptr<Bor_RewardTrigger_FinishLevel> anyLevel(trigger<Bor_RewardTrigger_FinishLevel>(StringID()));
    std::unique_ptr<Bor_RewardTrigger_FinishLevel> thatWorld(trigger<Bor_RewardTrigger_FinishLevel>(world));
    m_rewards->Action_GlobalEvent(38, StringID());
    EXPECT_TRUE(anyLevel->check_reward());
    EXPECT_FALSE(thatWorld->check_reward());
    m_rewards->Action_GlobalEvent(39, StringID("world_1"));
    EXPECT_FALSE(thatWorld->check_reward()) << "another world";
    endFrame();
    m_rewards->Action_GlobalEvent(39, world);
    EXPECT_FALSE(anyLevel->check_reward());
    EXPECT_TRUE(thatWorld->check_reward());
}

// The frame: on a frame with an action, each reward still to be earned
// whose triggers all hold is reported, the triggers judged in order up to
// the first that does not hold; nothing on a frame without an action, in
// demo mode, while the adapter blocks rewards or without a main player; and
// the frame always ends with postUpdate, so that nothing pays out later on
// a stale update.
TEST_F(Bor_RewardManagerTest, TheFrameReportsTheRewardsWhoseTriggersAllHold) {
    withAdapter();
    Bor_RewardContainer_Template list;
    // 0x100: three teeth, then two cages within 5 s (judged only after the
    // teeth hold); 0x200: no trigger; 0x300: a level end.
    list.m_rewards.push_back(reward(0x100, {sum(ToothName, 3), sumWithTimer(CageName, 2, 5.f)}));
    list.m_rewards.push_back(reward(0x200, {}));
    list.m_rewards.push_back(reward(0x300, {trigger<Bor_RewardTrigger_FinishLevel>(StringID())}));
    putList(list);
    m_adapter->toEarn = {0x100, 0x300};
    RecordingGameManager& game = start();
    ASSERT_TRUE(game.getRewardManager().isListLoaded());
    const Bor_RewardContainer_Template* loaded = game.getRewardManager().getRewardList();
    ASSERT_NE(loaded, nullptr);
    const auto* window = static_cast<const Bor_RewardTrigger_SumWithTimer*>(loaded->m_rewards[0].m_triggers[1]);

    m_clock->now = 20.0;
    frame(game);
    EXPECT_TRUE(m_adapter->earned.empty()) << "no action, no evaluation (0x200 is not to earn)";

    // The cages count before the teeth hold: the window trigger is not
    // judged and misses those counts.
    m_rewards->Action_New(TagCage, 0, 2.f);
    m_rewards->Action_New(TagTooth, 0, 2.f);
    frame(game);
    EXPECT_EQ(window->m_lastCount, 0u) << "not judged after a trigger that does not hold";
    EXPECT_FALSE(m_rewards->isChanged());

    // A level end in a frame where the main player is missing, in demo mode
    // or while blocked: nothing; the event is gone with the frame.
    game.setMainIndexPlayer(0xFFFFFFFFu);
    m_rewards->Action_GlobalEvent(38, StringID());
    frame(game);
    EXPECT_FALSE(m_rewards->IsGlobalEventTriggered(38)) << "the frame ended without a main player";
    game.setMainIndexPlayer(0);
    m_adapter->blocked = true;
    m_rewards->Action_GlobalEvent(38, StringID());
    frame(game);
    m_adapter->blocked = false;
    EXPECT_TRUE(m_adapter->earned.empty());
    frame(game);
    EXPECT_TRUE(m_adapter->earned.empty()) << "the level ends were in their frames only";

    m_rewards->Action_GlobalEvent(38, StringID());
    frame(game);
    EXPECT_EQ(m_adapter->earned, std::vector<u32>{0x300});

    // The teeth hold at last: the window trigger, judged for the first
    // time, sees the three cages as one jump past its target.
    m_clock->now = 21.0;
    m_rewards->Action_New(TagTooth, 0, 1.f);
    m_rewards->Action_New(TagCage, 0, 1.f);
    frame(game);
    EXPECT_EQ(m_adapter->earned, (std::vector<u32>{0x300, 0x100}));
    m_rewards->Action_New(TagTooth, 0, 1.f);
    frame(game);
    EXPECT_EQ(m_adapter->earned.size(), 2u) << "an earned reward is no longer to earn";
    EXPECT_EQ(game.getRewardManager().getEarnedCount(), 2u);
    game.destroyInternal();
}

} // namespace
