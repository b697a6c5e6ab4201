// The last-player trigger with the real game manager's players: it fires
// once every living player has passed (two and three players, one dying
// inside, one leaving again), by its delay in every mode (a delay of 0
// fires in the check of the first entry: the steps hold over the edge case
// that says "the check after"), and only once; and its record.
#include <gtest/gtest.h>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "game/doors/Bor_LastPlayerTriggerComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/doors/DoorsTestSupport.h"

namespace {

using namespace doortest;

class LastPlayerTriggerTest : public DoorWorldFixture {
protected:
    void SetUp() override {
        DoorWorldFixture::SetUp();
        EventTrigger* enter = new EventTrigger();
        enter->m_activated = 1;
        m_tpl.setOnEnterEvent(enter);
    }
    Bor_LastPlayerTriggerComponent& trigger(f32 delay, i32 delayed = 1) {
        m_tpl.m_delayedFiring = delayed;
        Actor& a = actorAt(Vec2d(0.f, 0.f));
        m_log.listenTo(a);
        auto* t = zoktest::addLoadedComponent<Bor_LastPlayerTriggerComponent>(a, m_tpl);
        t->setDelay(delay);
        return *t;
    }
    // One frame: the check with these actors inside, then the countdown.
    void frame(Bor_LastPlayerTriggerComponent& t, std::initializer_list<Actor*> inside, f32 dt = 0.5f) {
        DetectedActorList now;
        for (Actor* a : inside)
            now.push_back(ActorRef(a));
        t.checkSendEvent(now);
        t.Update(dt);
    }

    Bor_LastPlayerTriggerComponent_Template m_tpl;
    DoorLog m_log;
};

TEST_F(LastPlayerTriggerTest, ItFiresOnceWhenEveryLivingPlayerHasPassed) {
    struct Row {
        const char* name;
        u32 players;
    };
    for (const Row& r : {Row{"two players", 2}, Row{"three players", 3}}) {
        m_log = DoorLog();
        Bor_LastPlayerTriggerComponent& t = trigger(100.f);
        Actor* actors[3] = {};
        for (u32 i = 0; i < r.players; ++i)
            actors[i] = &playerAt(i, Vec2d(f32(i), 0.f));
        // The first goes through and leaves: he still counts.
        frame(t, {actors[0]});
        frame(t, {});
        EXPECT_FALSE(t.hasFired()) << r.name;
        for (u32 i = 1; i + 1 < r.players; ++i)
            frame(t, {actors[i]});
        EXPECT_FALSE(t.hasFired()) << r.name;
        frame(t, {actors[r.players - 1]});
        EXPECT_TRUE(t.hasFired()) << r.name;
        EXPECT_EQ(t.firedByDelay(), 0) << r.name;
        EXPECT_EQ(m_log.triggers, 1) << r.name;
        frame(t, {actors[0]});
        EXPECT_EQ(m_log.triggers, 1) << r.name << ": once";
    }
}

TEST_F(LastPlayerTriggerTest, APlayerWhoDiesOutsideNoLongerHoldsItButOneWhoDiesInsideCountsAsIn) {
    Bor_LastPlayerTriggerComponent& t = trigger(100.f);
    Actor& first = playerAt(0, Vec2d(0.f, 0.f));
    playerAt(1, Vec2d(1.f, 0.f));
    Actor& third = playerAt(2, Vec2d(2.f, 0.f));
    frame(t, {&first});
    frame(t, {&third});
    // Player 2 dies inside; player 1 is still outside.
    gameManager().getBorPlayer(2)->m_hitPoints = 0;
    frame(t, {&third});
    EXPECT_FALSE(t.hasFired());
    // Player 1 dies too: every living player (player 0) is in.
    gameManager().getBorPlayer(1)->m_hitPoints = 0;
    frame(t, {});
    EXPECT_TRUE(t.hasFired());
    EXPECT_EQ(m_log.triggers, 1);
}

TEST_F(LastPlayerTriggerTest, TheDelayFiresAtTheFirstCheckAfterItRanOutInEveryMode) {
    struct Row {
        const char* name;
        f32 delay;
        i32 delayed;
        int firingFrame; // -1: never within the frames
    };
    // Frames of 0.5 s; the first entry in frame 0. A delay of 1 has run out
    // after frame 1's countdown: frame 2 fires. A delay of 0 fires in frame
    // 0's own check.
    const Row rows[] = {
        {"a delay of 1 s", 1.f, 1, 2},
        {"a delay of 0.75 s", 0.75f, 1, 2},
        {"a delay of 0", 0.f, 1, 0},
        {"delayed firing off", 1.f, 0, -1},
    };
    for (const Row& r : rows) {
        m_log = DoorLog();
        Bor_LastPlayerTriggerComponent& t = trigger(r.delay, r.delayed);
        Actor& waiting = playerAt(0, Vec2d(0.f, 0.f));
        playerAt(1, Vec2d(9.f, 0.f)); // never comes
        (void)waiting;
        // A companion (not a player) starts the delay as well.
        Actor& companion = actorAt(Vec2d(0.f, 0.f));
        int fired = -1;
        for (int f = 0; f < 6 && fired < 0; ++f) {
            frame(t, {&companion});
            if (t.hasFired())
                fired = f;
        }
        EXPECT_EQ(fired, r.firingFrame) << r.name;
        if (fired >= 0) {
            EXPECT_EQ(t.firedByDelay(), 1) << r.name;
            EXPECT_EQ(m_log.triggers, 1) << r.name;
        }
    }
}

TEST_F(LastPlayerTriggerTest, WithoutALivingActivePlayerOnlyTheDelayFiresIt) {
    Bor_LastPlayerTriggerComponent& t = trigger(0.5f);
    Actor& companion = actorAt(Vec2d(0.f, 0.f));
    frame(t, {&companion});
    EXPECT_FALSE(t.hasFired());
    frame(t, {&companion});
    EXPECT_TRUE(t.hasFired());
    EXPECT_EQ(t.firedByDelay(), 1);
}

TEST_F(LastPlayerTriggerTest, TheDelayIsInTheRecordOfEveryPassAfterTheTriggersOwnFields) {
    Bor_LastPlayerTriggerComponent& t = trigger(2.5f);
    EXPECT_EQ(Bor_LastPlayerTriggerComponent_Template().m_delayedFiring, 1);
    EXPECT_EQ(Bor_LastPlayerTriggerComponent().getDelay(), 3.f);
    for (ESerializeFlags flags : {ESerializeFlag_DataWrite, ESerializeFlag_Checkpoint}) {
        ArchiveMemory out;
        CSerializerObjectBinary w(&out);
        t.Serialize(&w, flags);
        const u32 size = out.getSize();
        ASSERT_GE(size, 4u);
        const u8* b = out.getData() + size - 4;
        EXPECT_EQ((u32(b[0]) << 24) | (u32(b[1]) << 16) | (u32(b[2]) << 8) | b[3], 0x40200000u) << flags;
    }
}

} // namespace
