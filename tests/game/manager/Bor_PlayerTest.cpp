// The game's player record: hit points within their bounds, the manager's
// changes and what they broadcast, reset, revive and dead mode.
#include <gtest/gtest.h>

#include <vector>

#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "engine/events/IEventListener.h"
#include "game/events/Bor_GameManagerEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "support/StartupManagers.h"

namespace {

using namespace ZOK;

// Holds one broadcast by value, so a test can still read it after the event has gone. The player
// is kept as a pointer and compared by address.
struct HpChange {
    Bor_Player* player;
    i32 previous;
    i32 died;
    i32 revived;
};

class HpListener : public IEventListener {
public:
    void onEvent(Event* event) override {
        // The cast gives null for an event of another class, so such an event leaves the list
        // unchanged.
        if (EventPlayerHpChanged* e = DynamicCast<EventPlayerHpChanged>(event))
            changes.push_back({e->m_player, e->m_value, e->m_changed, e->m_revived});
    }
    std::vector<HpChange> changes;
};

class Bor_PlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine managers already stand here: m_managers is a member, built with the fixture
        // before SetUp runs, so EventManager::instance() can be used two lines further down.
        m_game = new Bor_GameManager();
        m_game->initPlayers();
        EventManager::instance()->registerEvent(EventPlayerHpChanged::GetClassCRCStatic(), &m_listener);
    }
    void TearDown() override {
        // The listener is registered by address, so it is taken out while it and the event manager
        // both still live. The members are destroyed after TearDown.
        EventManager::instance()->unregisterEvent(EventPlayerHpChanged::GetClassCRCStatic(), &m_listener);
        delete m_game;
    }
    Bor_Player& player(u32 i) { return *m_game->getBorPlayer(i); }

    // Declared before the listener and therefore destroyed after it.
    testsupport::StartupManagers m_managers{testsupport::StartupManagers::Events |
                                            testsupport::StartupManagers::Worlds | testsupport::StartupManagers::Files |
                                            testsupport::StartupManagers::Messages};
    HpListener m_listener;
    Bor_GameManager* m_game = nullptr;
};

TEST_F(Bor_PlayerTest, RecordsAreMadeWithTheDefaultsOfTheConfiguration) {
    ASSERT_EQ(m_game->getPlayerCount(), 4u);
    for (u32 i = 0; i < 4; ++i) {
        // Stops the test before player(i), which dereferences the record without a check.
        ASSERT_NE(m_game->getBorPlayer(i), nullptr);
        EXPECT_EQ(player(i).m_hitPoints, 5) << "the start hit points";
        EXPECT_EQ(player(i).m_maxHitPoints, 8) << "the default maximum";
        EXPECT_EQ(player(i).m_dying, 0);
        EXPECT_EQ(player(i).m_invulnerable, 0);
    }
}

TEST_F(Bor_PlayerTest, AddHitPointsKeepsTheBoundsAndBroadcastsEachChange) {
    struct Row {
        const char* name;
        i32 hp, max, invulnerable;
        int delta, force, notify;
        i32 expected;
        bool broadcast;
        i32 died, revived;
    };
    // The first row goes 2 - 3 = -1, held at 0, with died set; the gain 4 + 2 = 6 is held at 5.
    // Whether an event is due depends on the points really changing, so a gain at 5 of 5 is silent
    // even with notify set.
    const Row rows[] = {
        {"a loss below zero stops at zero and reports the death", 2, 5, 0, -3, 0, 1, 0, true, 1, 0},
        {"a gain stops at the maximum", 4, 5, 0, 2, 0, 1, 5, true, 0, 0},
        {"an invulnerable player keeps his points", 4, 5, 1, -2, 0, 1, 4, false, 0, 0},
        {"a forced loss reaches an invulnerable player", 4, 5, 1, -2, 1, 1, 2, true, 0, 0},
        {"a gain from zero reports the revival", 0, 5, 0, 3, 0, 1, 3, true, 0, 1},
        {"a gain at the maximum changes nothing and says nothing", 5, 5, 0, 1, 0, 1, 5, false, 0, 0},
        {"without notify nothing is broadcast", 3, 5, 0, -1, 0, 0, 2, false, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bor_Player& p = player(1);
        // The fields are written directly, which broadcasts nothing and makes each row independent
        // of the one before, although all share player 1.
        p.m_hitPoints = row.hp;
        p.m_maxHitPoints = row.max;
        p.m_invulnerable = row.invulnerable;
        m_listener.changes.clear();
        p.addHitPoints(row.delta, row.force, row.notify);
        EXPECT_EQ(p.m_hitPoints, row.expected);
        // An assertion rather than an expectation, because the lines below index the first
        // element.
        ASSERT_EQ(m_listener.changes.size(), row.broadcast ? 1u : 0u);
        if (row.broadcast) {
            EXPECT_EQ(m_listener.changes[0].player, &p);
            // Here the event carries the hit points from before the call, unlike the -1 that
            // toggleDeadMode sends.
            EXPECT_EQ(m_listener.changes[0].previous, row.hp);
            EXPECT_EQ(m_listener.changes[0].died, row.died);
            EXPECT_EQ(m_listener.changes[0].revived, row.revived);
        }
    }
}

TEST_F(Bor_PlayerTest, AddMaxHitPointsClampsTheSignedSum) {
    struct Row {
        const char* name;
        i32 max, hp;
        int delta;
        i32 expectedMax, expectedHp;
    };
    // The maximum stays within 1 to 12: 11 + 3 = 14 gives 12, and 8 - 10 = -2 gives 1. Hit points
    // follow downwards only, so 7 becomes 6 under a maximum of 6, while 5 stays 5 under 12. In the
    // last row 8 + 2147483647 does not fit a signed 32-bit sum, yet the result must still be the
    // upper bound and not a wrapped negative number.
    const Row rows[] = {
        {"a gain stops at the upper bound", 11, 5, 3, 12, 5},
        {"a loss lowers the hit points above it", 8, 7, -2, 6, 6},
        {"a loss below minus the maximum stops at the lower bound", 8, 5, -10, 1, 1},
        {"the most negative delta too", 8, 5, -2147483647 - 1, 1, 1},
        {"the largest delta stops at the upper bound", 8, 5, 2147483647, 12, 5},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bor_Player& p = player(0);
        p.m_maxHitPoints = row.max;
        p.m_hitPoints = row.hp;
        p.addMaxHitPoints(row.delta);
        EXPECT_EQ(p.m_maxHitPoints, row.expectedMax);
        EXPECT_EQ(p.m_hitPoints, row.expectedHp);
    }
}

TEST_F(Bor_PlayerTest, ResetKeepsHitPointsAndRestoresOnlyTheMaximum) {
    Bor_Player& p = player(2);
    p.m_hitPoints = 2;
    p.m_maxHitPoints = 11;
    p.reset();
    EXPECT_EQ(p.m_hitPoints, 2);
    EXPECT_EQ(p.m_maxHitPoints, 8);
    // Zero is the one case here in which reset touches the hit points: they return to the start
    // value 5, not to the maximum 8.
    p.m_hitPoints = 0;
    p.reset();
    EXPECT_EQ(p.m_hitPoints, 5) << "a player without hit points starts again";
}

// An actor that counts the resets it receives.
class ResetCountingActor : public Actor {
public:
    void onEvent(Event* event) override {
        resets += DynamicCast<EventReset>(event) ? 1 : 0;
        // Passes each event on after counting, so the actor still handles it as a plain Actor
        // would.
        Actor::onEvent(event);
    }
    int resets = 0;
};

TEST_F(Bor_PlayerTest, ResetSendsTheCurrentActorAResetOnlyInAGameMode) {
    // The actor lives on the stack while the player record lives until TearDown, so it is
    // unregistered at the end of the test, before it goes out of scope.
    ResetCountingActor actor;
    Bor_Player& p = player(0);
    p.registerActor(actor.getRef(), 0, 0, 1);
    p.setCurrentActor(actor.getRef());
    p.reset();
    EXPECT_EQ(actor.resets, 0) << "no game mode yet";
    // Index 0 is a game mode like any other; it must not be taken for the absence of one.
    p.setCurrentGameMode(0);
    p.reset();
    EXPECT_EQ(actor.resets, 1);
    p.setCurrentGameMode(0xFFFFFFFFu);
    p.unregisterActor(actor.getRef());
}

TEST_F(Bor_PlayerTest, ToggleDeadModeTwiceKillsThenRevivesWithOneEventEach) {
    Bor_Player& p = player(3);
    p.setActive(1);
    p.toggleDeadMode();
    EXPECT_EQ(p.m_hitPoints, 0);
    EXPECT_EQ(p.isDead(), 1);
    EXPECT_EQ(m_game->getNumDeadPlayers(), 1u);
    p.toggleDeadMode();
    EXPECT_EQ(p.m_hitPoints, 3) << "the revive hit points";
    EXPECT_EQ(p.isDead(), 0);
    ASSERT_EQ(m_listener.changes.size(), 2u);
    // Dead mode sends -1 in place of the earlier hit points, so a receiver must tell death from
    // revival by the two flags and not by comparing values.
    EXPECT_EQ(m_listener.changes[0].previous, -1);
    EXPECT_EQ(m_listener.changes[0].died, 1);
    EXPECT_EQ(m_listener.changes[0].revived, 0);
    EXPECT_EQ(m_listener.changes[1].previous, -1);
    EXPECT_EQ(m_listener.changes[1].died, 0);
    EXPECT_EQ(m_listener.changes[1].revived, 1);
    p.setActive(0);
}

TEST_F(Bor_PlayerTest, AHeartIsNeededByAnActiveLivingPlayerBelowHisMaximum) {
    // All four players stand at 5 of 8 here, below their maximum, so it is their being inactive
    // that makes the answer false.
    EXPECT_FALSE(m_game->heartNeeded()) << "nobody is active";
    Bor_Player& p = player(1);
    p.setActive(1);
    p.m_hitPoints = 8;
    EXPECT_FALSE(p.heartNeeded()) << "at the maximum";
    p.m_hitPoints = 0;
    EXPECT_FALSE(p.heartNeeded()) << "dead";
    p.m_hitPoints = 4;
    EXPECT_TRUE(p.heartNeeded());
    // The manager's answer comes from player 1 alone, the one active player.
    EXPECT_TRUE(m_game->heartNeeded());
    p.setActive(0);
}

} // namespace
