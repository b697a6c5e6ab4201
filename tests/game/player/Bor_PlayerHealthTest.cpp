// The hero's health on the real mover and game manager: one hit point per
// damaging hit and the immunity after it, the death by kind with its
// statistics, the region queries and whether another player lives.
#include <gtest/gtest.h>

#include <memory>

#include "engine/boot/CheatManager.h"
#include "engine/managers/RewardManager.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/CameraSubjectComponent.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

// Gives each test two active players with 5 hit points and a wide floor. Hit points live in the
// player objects of the game manager while the timers live in the hero, so the tests check both
// sides.
class HeroHealthTest : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        initPlayers(2);
        for (u32 i = 0; i < 2; ++i) {
            Bor_Player* p = gameManager().getBorPlayer(i);
            p->setActive(1);
            p->m_hitPoints = 5;
        }
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
    void TearDown() override { HeroGroundFixture::TearDown(); }
    // The hero of player index, standing on the floor.
    Hero& standing(u32 index = 0) {
        Hero& h = hero(Vec2d(0.f, 0.5f), m_floor, 0);
        // The index event ties the hero to a player, and with it to the hit points that damage and
        // death change. It is sent before the test acts on the hero.
        EventPlayerIndexChange change(index);
        m_moverActor->onEvent(&change);
        h.changeState(&h.m_stateIdle);
        return h;
    }
    Bor_Player& player(u32 i) { return *gameManager().getBorPlayer(i); }
    // Reads value 8 from the session totals of one player, the count that a death raises by one.
    f32 deaths(u32 i) const {
        RewardManager* r = RewardManager::instance();
        return r->getTagValue(&r->getTotalSession(), i, 8);
    }

    PolyLine* m_floor = nullptr;
};

// Calls receiveDamage with the two timers preset and checks the player's points together with both
// timers, since a hit can start the immunity without costing a point.
TEST_F(HeroHealthTest, ADamagingHitCostsOnePointAndStartsTheImmunity) {
    struct Row {
        const char* name;
        int amount;
        f32 immunityBefore;
        bool cheat;
        bool invulnerable;
        i32 hitPoints;    // after the hit
        f32 immunity;     // after the hit
        f32 ignoringHits; // after the hit
    };
    // The amount only matters as zero or more: 3 costs one point, just like 1. A hit during the
    // immunity leaves its 0.5 untouched and does not restart it. The cheat blocks the whole hit,
    // timers included, while an invulnerable player keeps 5 points but still gets 1.0 and 0.2.
    const Row rows[] = {
        {"no damage", 0, 0.f, false, false, 5, 0.f, 0.f},
        {"one", 1, 0.f, false, false, 4, 1.f, 0.2f},
        {"three still one", 3, 0.f, false, false, 4, 1.f, 0.2f},
        {"inside the immunity", 1, 0.5f, false, false, 5, 0.5f, 0.f},
        {"the no-damage cheat", 1, 0.f, true, false, 5, 0.f, 0.f},
        {"an invulnerable player", 1, 0.f, false, true, 5, 1.f, 0.2f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Hero& h = standing();
        CheatManager cheats;
        cheats.m_playerNoDamage = row.cheat ? 1u : 0u;
        player(0).m_hitPoints = 5;
        player(0).m_invulnerable = row.invulnerable ? 1 : 0;
        // Both timers are set by hand before the hit, so the values after it can only come from
        // this row.
        h.m_immunityTimer = row.immunityBefore;
        h.m_hitImmunityTimer = 0.f;
        h.receiveDamage(row.amount);
        EXPECT_EQ(player(0).m_hitPoints, row.hitPoints);
        EXPECT_FLOAT_EQ(h.m_immunityTimer, row.immunity);
        EXPECT_FLOAT_EQ(h.m_hitImmunityTimer, row.ignoringHits);
        clearAll();
        // clearAll also drops the floor, so a new one is needed before the next row places its
        // hero on it.
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
}

TEST_F(HeroHealthTest, RemovingAllHealthForcesThePointsToZero) {
    Hero& h = standing();
    player(0).m_invulnerable = 1;
    h.removeAllHealth();
    EXPECT_EQ(player(0).m_hitPoints, 0) << "forced through the invulnerability";
    EXPECT_TRUE(h.isDead());
    EXPECT_TRUE(h.isImmune()) << "a dead hero is immune";
}

TEST_F(HeroHealthTest, ADeathByKindOnALiveAndOnADeadHero) {
    Hero& h = standing();
    h.m_bounceDir = Vec2d(0.f, 1.f);
    h.m_bounceHurtLevel = 2;
    // Later checks compare with this starting count, so they hold whatever the session total was
    // before.
    const f32 before = deaths(0);
    RewardManager* rewards = RewardManager::instance();
    // Timer 1 is started by hand, so that the death has a running timer to stop. Without it the
    // later check for 0 would pass by itself.
    rewards->Action_TimerStart(1, 0);
    ASSERT_NE(rewards->getTimer(1, 0).running, 0u);
    // A kind of None must return before anything is touched: state and points stay as they were.
    h.triggerDeath(Hero::DeathType_None);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle) << "no death without a kind";
    EXPECT_EQ(player(0).m_hitPoints, 5);

    h.triggerDeath(Hero::DeathType_Instant);
    EXPECT_EQ(h.m_deathType, Hero::DeathType_Instant);
    EXPECT_EQ(player(0).m_hitPoints, 0);
    EXPECT_EQ(h.m_bounceHurtLevel, 0u) << "the bounce is dropped";
    EXPECT_EQ(h.m_bounceDir.x, 0.f);
    EXPECT_EQ(h.m_bounceDir.y, 0.f);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateDeath);
    EXPECT_EQ(deaths(0), before + 1.f) << "reward action 8";
    EXPECT_NE(rewards->getTimer(2, 0).running, 0u) << "the dead time runs";
    EXPECT_EQ(rewards->getTimer(1, 0).running, 0u) << "the live time stops";
    EXPECT_EQ(player(0).m_hurtInLevel, 1) << "the main player (none is read as 0)";

    // Again on a dead hero: the points stay 0, the state is entered again.
    player(0).m_hitPoints = 0;
    h.triggerDeath(Hero::DeathType_Other);
    EXPECT_EQ(h.m_deathType, Hero::DeathType_Other);
    EXPECT_EQ(player(0).m_hitPoints, 0);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateDeath);
    // The second death counts too, though the hero had no points left, so a caller that triggers
    // it twice raises the statistic twice.
    EXPECT_EQ(deaths(0), before + 2.f);
    h.resetDeath();
    EXPECT_EQ(h.m_deathType, Hero::DeathType_None);
}

TEST_F(HeroHealthTest, OnlyTheMainPlayerIsMarkedHurtInTheLevel) {
    Hero& h = standing(1);
    h.triggerDeath(Hero::DeathType_Other);
    EXPECT_EQ(player(1).m_hitPoints, 0);
    EXPECT_EQ(player(1).m_hurtInLevel, 0);
    // The hero of player 1 dies, and neither player is marked: the mark needs the dying player to
    // be the main one, and it is not passed on to player 0.
    EXPECT_EQ(player(0).m_hurtInLevel, 0);
    EXPECT_EQ(deaths(1), 1.f);
}

TEST_F(HeroHealthTest, TheLastHitNatureIsKeptOnlyWhileAlive) {
    Hero& h = standing();
    h.setLastHitNature(1);
    EXPECT_EQ(h.m_lastHitNature, 1u);
    player(0).m_hitPoints = 0;
    h.setLastHitNature(0);
    // The write of 0 is ignored once the points are 0, so the nature of the hit before death stays
    // readable.
    EXPECT_EQ(h.m_lastHitNature, 1u);
}

TEST_F(HeroHealthTest, TheRegionQueriesWhileDisabledOrMovingToAPoint) {
    Hero& h = standing();
    PolylineRegion death;
    death.m_region = Hero::deathRegionType();
    PolylineRegion noFire;
    noFire.m_region = Hero::noFriendlyFireRegionType();
    EXPECT_FALSE(h.isInDeadRegion());
    EXPECT_FALSE(h.isInNoFriendlyFireRegion());
    // Both regions are present from here on, so the later changes in the answers come from the
    // hero's flags and not from the list.
    h.m_polylineRegions.push_back(death);
    h.m_polylineRegions.push_back(noFire);
    EXPECT_TRUE(h.isInDeadRegion());
    EXPECT_TRUE(h.isInNoFriendlyFireRegion());
    h.m_playerDisabled = 1;
    EXPECT_FALSE(h.isInDeadRegion()) << "disabled";
    h.m_playerDisabled = 0;
    h.m_moveToPointActive = 1;
    EXPECT_FALSE(h.isInDeadRegion()) << "moving to a point";
    EXPECT_TRUE(h.isInNoFriendlyFireRegion()) << "the other region does not care";
}

TEST_F(HeroHealthTest, AnotherLivePlayerAnywhereAndOnScreen) {
    Hero& h = standing(0);
    struct Row {
        const char* name;
        bool active;
        i32 hitPoints;
        bool hasActor;
        bool live;
        bool onScreen;
    };
    // Player 1's actor carries no camera subject: never on screen.
    const Row rows[] = {
        {"alive without an actor", true, 3, false, true, false},
        {"alive, an actor without a camera subject", true, 3, true, true, false},
        {"dead", true, 0, true, false, false},
        {"inactive", false, 3, true, false, false},
    };
    // Declared outside the loop so that its reference stays valid for each row that hands it to
    // player 1.
    Actor partner;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        player(1).setActive(row.active ? 1 : 0);
        player(1).m_hitPoints = row.hitPoints;
        player(1).setCurrentActor(row.hasActor ? partner.getRef() : ObjectRef());
        EXPECT_EQ(h.hasOtherLivePlayer(), row.live);
        EXPECT_EQ(h.hasOtherLivePlayerOnscreen(), row.onScreen);
    }
    // With player 1 inactive only the hero's own player is alive, with 5 points, so a true answer
    // here would mean that the hero counted itself.
    player(1).setActive(0);
    player(0).m_hitPoints = 5;
    EXPECT_FALSE(h.hasOtherLivePlayer()) << "the hero itself does not count";
}

} // namespace
