// The swarm repeller: bought with one unit when the power-up comes on, it
// follows the hero's offset just in front of him; further units restart its
// pulse one a frame; it wears out past its template's cycles or when the
// player dies; a reset removes it at once, deactivation removes it and
// keeps the display active.
#include <gtest/gtest.h>

#include "engine/events/ActorEvents.h"
#include "game/manager/Bor_PowerUpManager_Template.h"
#include "game/player/Bor_SwarmRepellerPowerUp.h"
#include "tests/game/player/PowerUpDisplayTestSupport.h"

namespace swarmrepellertest {

using namespace displaytest;

constexpr f32 Dt = 1.f / 60.f;
typedef Bor_BlackSwarmRepellerAIComponent Repeller;

// The tests drive the display by hand: each call of its update stands for one frame, and what the
// power-up manager holds between two calls is what the next one acts on.
class Bor_SwarmRepellerPowerUpTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        // Must be the same id that give(), ammo() and on() use, or the tests would switch and
        // count a power-up the display does not follow.
        m_tpl.m_powerUpId = PU::HitResistant;
        m_tpl.m_repellerActorPath = Path(RepellerPath);
        m_tpl.m_repellerOffset = Vec2d(0.5f, 1.f);
    }
    // The hero goes with the world: the display forgets him first, as
    // the hero's controller's displays go with him.
    void TearDown() override {
        m_display.init(nullptr, 0, nullptr);
        DisplayFixture::TearDown();
    }
    // A test that changes m_tpl does so before calling this: the spawner is settled by the load,
    // as the empty path test shows by checking it before any update.
    Bor_SwarmRepellerPowerUp& loaded() {
        m_display.init(m_hero, 0, &m_tpl);
        m_display.onActorLoaded(Pickable::HotReload_None);
        return m_display;
    }
    // The power-up on with that many units (-1: unlimited).
    void give(i32 units) {
        Bor_PowerUpManager_Template ammo;
        // The count is stored unsigned, so -1 goes in as 4294967295 and ammo() reads it back as
        // -1.
        ammo.m_ammoC = u32(units);
        powerUps().init(&ammo);
        powerUps().setEnabled(PU::HitResistant, 0, 1);
    }
    i32 ammo() { return powerUps().getAmmo(PU::HitResistant, 0); }
    i32 on() { return powerUps().isEnabled(PU::HitResistant, 0); }
    // Looked up afresh on each call, so it turns null once the repeller is gone; a pointer kept
    // from an earlier call would not.
    Actor* repeller() const { return m_display.getRepellerActor().getActor(); }

    Bor_SwarmRepellerPowerUp_Template m_tpl;
    Bor_SwarmRepellerPowerUp m_display;
};

TEST_F(Bor_SwarmRepellerPowerUpTest, OneUnitBuysARepellerThatFollowsJustInFrontOfTheHero) {
    Bor_SwarmRepellerPowerUp& d = loaded();
    give(1);
    d.update(Dt);
    EXPECT_EQ(d.isRepellerActive(), 1);
    Actor* r = repeller();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getPos(), m_hero->getPos()) << "spawned at the hero";
    EXPECT_NE(d.getRepellerAI(), nullptr);
    EXPECT_TRUE(boundToHero(r));
    EXPECT_EQ(on(), 0) << "the unit is spent: the power-up is used up";
    // Used up, the power-up is off at the next update, which removes it.
    d.update(Dt);
    EXPECT_EQ(d.isRepellerActive(), 0);
    EXPECT_TRUE(spawned(RepellerPath).empty());
}

TEST_F(Bor_SwarmRepellerPowerUpTest, TheRepellerFollowsTheMirroredOffsetAtTheHerosDepthLessATouch) {
    struct Row {
        const char* name;
        int flipped;
        Vec2d scale;
        Vec2d at; // the hero at (1, 2, 0.5)
    };
    // The offset (0.5, 1) is scaled, then mirrored in x when flipped, then added to the hero's
    // position. Last row: x = 1 - 0.5 * 2 = 0, y = 2 + 1 * 0.5 = 2.5.
    const Row rows[] = {
        {"facing right", 0, Vec2d(1.f, 1.f), Vec2d(1.5f, 3.f)},
        {"facing left", 1, Vec2d(1.f, 1.f), Vec2d(0.5f, 3.f)},
        {"facing left, scaled", 1, Vec2d(2.f, 0.5f), Vec2d(0.f, 2.5f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bor_SwarmRepellerPowerUp d;
        d.init(m_hero, 0, &m_tpl);
        d.onActorLoaded(Pickable::HotReload_None);
        m_hero->setFlip(row.flipped);
        m_hero->setRawScale(row.scale);
        give(-1); // unlimited: it stays on
        // Two updates are needed: the first spawns the repeller at the hero's own position, the
        // second moves it to the offset.
        d.update(Dt);
        d.update(Dt);
        Actor* r = d.getRepellerActor().getActor();
        ASSERT_NE(r, nullptr);
        EXPECT_NEAR(r->getPos().x, row.at.x, 1e-5f);
        EXPECT_NEAR(r->getPos().y, row.at.y, 1e-5f);
        EXPECT_FLOAT_EQ(r->getPos().z, 0.5f - Bor_SwarmRepellerPowerUp::DepthAhead);
        // Each row has its own display but shares the hero and the power-ups, so the power-up goes
        // off and the repeller is removed before the next row starts.
        powerUps().setEnabled(PU::HitResistant, 0, 0);
        d.update(Dt);
        EXPECT_FALSE(d.getRepellerActor().isValid());
    }
}

TEST_F(Bor_SwarmRepellerPowerUpTest, FurtherUnitsRestartThePulseOneAFrameDownToOne) {
    Bor_SwarmRepellerPowerUp& d = loaded();
    give(3);
    d.update(Dt);
    EXPECT_EQ(ammo(), 2) << "one for the repeller";
    Repeller* ai = d.getRepellerAI();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->getState(), Repeller::State_Rest);
    // Two units are left, more than one, so this update spends one and sends the pulse from rest
    // to expanding.
    d.update(Dt);
    EXPECT_EQ(ai->getState(), Repeller::State_Expand);
    EXPECT_EQ(ammo(), 1);
    // Moved on from Expand by hand, so that a restart in the next update would show.
    ai->forceRepellerState(Repeller::State_Full);
    d.update(Dt);
    EXPECT_EQ(ai->getState(), Repeller::State_Full) << "the last unit is kept";
    EXPECT_EQ(ammo(), 1);
    EXPECT_EQ(on(), 1);
    // Unlimited ammunition counts as more than one: the pulse restarts every frame.
    give(-1);
    d.update(Dt);
    EXPECT_EQ(ai->getState(), Repeller::State_Expand);
    EXPECT_EQ(ammo(), -1);
}

TEST_F(Bor_SwarmRepellerPowerUpTest, ItWearsOutPastItsCyclesUnlessItsLimitIsNegative) {
    struct Row {
        const char* name;
        const char* path;
        // The expected on() after the third cycle, and also whether the repeller is still there
        // one update later.
        i32 onAfterThreeCycles;
    };
    const Row rows[] = {
        {"a limit of one cycle", WornRepellerPath, 0},
        {"no limit", RepellerPath, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_tpl.m_repellerActorPath = Path(row.path);
        Bor_SwarmRepellerPowerUp d;
        d.init(m_hero, 0, &m_tpl);
        d.onActorLoaded(Pickable::HotReload_None);
        give(-1);
        d.update(Dt);
        Repeller* ai = d.getRepellerAI();
        ASSERT_NE(ai, nullptr);
        for (int cycle = 0; cycle < 3; ++cycle) {
            // Going from Shrink to Rest completes a cycle. With a limit of one, the first cycle
            // gives 1, which is not past it; after the third the count is 3 and the next update
            // ends the power-up.
            ai->forceRepellerState(Repeller::State_Shrink);
            ai->forceRepellerState(Repeller::State_Rest);
            if (cycle == 0) {
                d.update(Dt);
                EXPECT_EQ(on(), 1) << "one cycle is within the limit";
            }
        }
        d.update(Dt);
        EXPECT_EQ(on(), row.onAfterThreeCycles);
        // The update before only switched the worn-out power-up off; this one finds it off and
        // removes the repeller.
        d.update(Dt);
        EXPECT_EQ(d.getRepellerActor().isValid(), row.onAfterThreeCycles == 1);
        powerUps().setEnabled(PU::HitResistant, 0, 0);
        d.update(Dt);
    }
}

TEST_F(Bor_SwarmRepellerPowerUpTest, ThePlayersDeathEndsItTheRepellerGoesTheFrameAfter) {
    Bor_SwarmRepellerPowerUp& d = loaded();
    give(-1);
    d.update(Dt);
    ASSERT_NE(repeller(), nullptr);
    // The ammunition is unlimited, so only the player's death can end the power-up here.
    player().m_hitPoints = 0;
    d.update(Dt);
    EXPECT_EQ(on(), 0);
    EXPECT_NE(repeller(), nullptr) << "still out this frame";
    d.update(Dt);
    EXPECT_EQ(repeller(), nullptr);
    EXPECT_TRUE(spawned(RepellerPath).empty());
}

TEST_F(Bor_SwarmRepellerPowerUpTest, WithoutASwarmComponentUnitsAreStillSpentOneAFrame) {
    m_tpl.m_repellerActorPath = Path(PlainRepellerPath);
    Bor_SwarmRepellerPowerUp& d = loaded();
    // Three units: one goes on the spawn, one in the second update, and the last is kept, the same
    // count as with a swarm component.
    give(3);
    d.update(Dt);
    ASSERT_NE(repeller(), nullptr);
    EXPECT_EQ(d.getRepellerAI(), nullptr);
    d.update(Dt);
    EXPECT_EQ(ammo(), 1);
    d.update(Dt);
    EXPECT_EQ(ammo(), 1);
    EXPECT_EQ(on(), 1) << "no wear-out";
}

TEST_F(Bor_SwarmRepellerPowerUpTest, AResetRemovesItAtOnceAndTheNextUpdateBringsItBack) {
    Bor_SwarmRepellerPowerUp& d = loaded();
    give(-1);
    d.update(Dt);
    ASSERT_NE(repeller(), nullptr);
    EventReset reset;
    d.onEvent(&reset);
    EXPECT_EQ(d.isRepellerActive(), 0);
    EXPECT_FALSE(d.getRepellerActor().isValid());
    EXPECT_TRUE(spawned(RepellerPath).empty());
    // The reset cleared the active flag but left the power-up on, so this update spawns a new
    // repeller.
    d.update(Dt);
    EXPECT_EQ(d.isRepellerActive(), 1);
    EXPECT_EQ(spawned(RepellerPath).size(), 1u);
}

TEST_F(Bor_SwarmRepellerPowerUpTest, DeactivationRemovesTheRepellerButKeepsTheDisplayActive) {
    Bor_SwarmRepellerPowerUp& d = loaded();
    give(-1);
    d.update(Dt);
    ASSERT_NE(repeller(), nullptr);
    d.onBecomeInactive();
    // The flag left at 1 is what keeps the next update from spawning again, unlike after a reset.
    EXPECT_EQ(d.isRepellerActive(), 1);
    EXPECT_TRUE(spawned(RepellerPath).empty());
    d.update(Dt);
    EXPECT_TRUE(spawned(RepellerPath).empty()) << "not while the power-up stays on";
    powerUps().setEnabled(PU::HitResistant, 0, 0);
    // An update must see the power-up off to clear the flag; switching it off and on between two
    // updates would go unnoticed.
    d.update(Dt);
    EXPECT_EQ(d.isRepellerActive(), 0);
    give(-1);
    d.update(Dt);
    EXPECT_EQ(spawned(RepellerPath).size(), 1u) << "back once off and on again";
}

TEST_F(Bor_SwarmRepellerPowerUpTest, AnEmptyPathStillSpendsTheUnitWhenTheRepellerComes) {
    m_tpl.m_repellerActorPath = Path();
    Bor_SwarmRepellerPowerUp& d = loaded();
    EXPECT_FALSE(d.getRepellerSpawner().isValid());
    give(2);
    d.update(Dt);
    // The display counts as active though no actor was spawned, and the unit is spent all the
    // same: 2 becomes 1.
    EXPECT_EQ(d.isRepellerActive(), 1);
    EXPECT_FALSE(d.getRepellerActor().isValid());
    EXPECT_EQ(ammo(), 1);
}

} // namespace swarmrepellertest
