// The heart shield: at full health the heart power-up is on and a heart
// spawned beside the hero follows him, mirrored and scaled with him; below
// the maximum the power-up goes off and the heart is asked to vanish once;
// deactivation removes it at once, reactivation brings it back; show hides
// it; a heart destroyed by someone else stays gone until the state changes.
#include <gtest/gtest.h>

#include "game/player/Bor_HeartShield.h"
#include "tests/game/player/PowerUpDisplayTestSupport.h"

namespace heartshieldtest {

using namespace displaytest;

const StringID Vanish("vanish");
constexpr f32 Dt = 1.f / 60.f;

class Bor_HeartShieldTest : public DisplayFixture {
protected:
    void SetUp() override {
        DisplayFixture::SetUp();
        m_tpl.m_powerUpId = PU::Heart;
        m_tpl.m_heartActorPath = Path(HeartPath);
        m_tpl.m_disappearBehavior = Vanish;
        m_tpl.m_heartOffset = Vec2d(-1.f, 0.5f);
    }
    // The hero goes with the world: the display forgets him first, as
    // the hero's controller's displays go with him.
    void TearDown() override {
        m_heart.init(nullptr, 0, nullptr);
        DisplayFixture::TearDown();
    }
    Bor_HeartShield& loaded() {
        m_heart.init(m_hero, 0, &m_tpl);
        m_heart.onActorLoaded(Pickable::HotReload_None);
        return m_heart;
    }
    i32 heartOn() { return powerUps().isEnabled(PU::Heart, 0); }
    Actor* heartActor() const { return m_heart.getHeartActor().getActor(); }

    Bor_HeartShield_Template m_tpl;
    Bor_HeartShield m_heart;
};

TEST_F(Bor_HeartShieldTest, FullHealthAtTheFirstUpdateSpawnsTheHeartEvenWhenAlreadyWanted) {
    Bor_HeartShield& h = loaded();
    EXPECT_TRUE(h.getHeartSpawner().isValid()) << "declared at load";
    h.setHeartWanted(1);
    h.onBecomeActive();
    h.update(Dt);
    EXPECT_EQ(heartOn(), 1);
    Actor* heart = heartActor();
    ASSERT_NE(heart, nullptr);
    EXPECT_EQ(spawned(HeartPath).size(), 1u);
    EXPECT_EQ(heart->getPos(), m_hero->getPos()) << "spawned at the hero";
    EXPECT_TRUE(heart->isEnabled());
    EXPECT_TRUE(boundToHero(heart));
    // The next frame it follows: its target jumped from the hero to his
    // side, far faster than a unit a second, so it snaps there.
    h.update(Dt);
    EXPECT_EQ(heart->getPos(), Vec3d(0.f, 2.5f, 0.5f));
    m_hero->place(Vec3d(4.f, 2.f, 0.5f));
    h.update(Dt);
    EXPECT_EQ(heart->getPos(), Vec3d(3.f, 2.5f, 0.5f));
    EXPECT_EQ(spawned(HeartPath).size(), 1u) << "one heart only";
}

TEST_F(Bor_HeartShieldTest, TheOffsetIsMirroredWhenFacingLeftAndScaledWithTheHero) {
    struct Row {
        const char* name;
        int flipped;
        Vec2d scale;
        Vec3d heart; // once it has caught up, the hero at (1, 2, 0.5)
    };
    const Row rows[] = {
        {"facing right", 0, Vec2d(1.f, 1.f), Vec3d(0.f, 2.5f, 0.5f)},
        {"facing left", 1, Vec2d(1.f, 1.f), Vec3d(2.f, 2.5f, 0.5f)},
        {"facing left, scaled", 1, Vec2d(2.f, 0.5f), Vec3d(3.f, 2.25f, 0.5f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Bor_HeartShield heart;
        heart.init(m_hero, 0, &m_tpl);
        heart.onActorLoaded(Pickable::HotReload_None);
        m_hero->setFlip(row.flipped);
        m_hero->setRawScale(row.scale);
        heart.update(Dt);
        heart.update(Dt);
        Actor* a = heart.getHeartActor().getActor();
        ASSERT_NE(a, nullptr);
        EXPECT_NEAR(a->getPos().x, row.heart.x, 1e-5f);
        EXPECT_NEAR(a->getPos().y, row.heart.y, 1e-5f);
        EXPECT_EQ(a->getPos().z, row.heart.z);
        heart.onBecomeInactive();
    }
}

TEST_F(Bor_HeartShieldTest, ADropFromFullAsksTheHeartToVanishOnce) {
    Bor_HeartShield& h = loaded();
    h.update(Dt);
    Actor* heart = heartActor();
    ASSERT_NE(heart, nullptr);
    player().m_hitPoints = 7;
    h.update(Dt);
    EXPECT_EQ(heartOn(), 0);
    ASSERT_NE(recorderOf(heart), nullptr);
    EXPECT_EQ(recorderOf(heart)->behaviours, std::vector<StringID>{Vanish});
    EXPECT_FALSE(h.getHeartActor().isValid()) << "no longer referenced";
    EXPECT_FALSE(boundToHero(heart)) << "no longer the hero's child";
    EXPECT_EQ(spawned(HeartPath).size(), 1u) << "it plays its own way out";
    const Vec3d left = heart->getPos();
    m_hero->place(Vec3d(9.f, 9.f, 0.5f));
    for (int i = 0; i < 3; ++i)
        h.update(Dt);
    EXPECT_EQ(recorderOf(heart)->behaviours.size(), 1u);
    EXPECT_EQ(heart->getPos(), left) << "no longer followed";
    // Full again: a fresh heart.
    player().m_hitPoints = player().m_maxHitPoints;
    h.update(Dt);
    EXPECT_EQ(heartOn(), 1);
    EXPECT_EQ(spawned(HeartPath).size(), 2u);
}

TEST_F(Bor_HeartShieldTest, BelowTheMaximumFromTheStartNoHeartComes) {
    struct Row {
        const char* name;
        bool heartOnBefore;
        i32 hitPointsAfter;
    };
    // Off, the manager leaves the player one hit point; a heart already
    // off is not switched off again, which would cost the player the rest.
    const Row rows[] = {
        {"the heart on", true, 1},
        {"the heart off", false, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        powerUps().setEnabled(PU::Heart, 0, row.heartOnBefore ? 1 : 0);
        player().m_hitPoints = 3;
        Bor_HeartShield h;
        h.init(m_hero, 0, &m_tpl);
        h.onActorLoaded(Pickable::HotReload_None);
        for (int i = 0; i < 3; ++i)
            h.update(Dt);
        EXPECT_EQ(heartOn(), 0) << "off from the first update";
        EXPECT_EQ(player().m_hitPoints, row.hitPointsAfter);
        EXPECT_TRUE(spawned(HeartPath).empty());
        EXPECT_EQ(h.isInitialized(), 1);
        EXPECT_EQ(h.isHeartWanted(), 0);
    }
}

TEST_F(Bor_HeartShieldTest, WithoutARecordTheLastWantedStateHolds) {
    player().unregisterActor(m_hero->getRef());
    Bor_HeartShield& h = loaded();
    h.update(Dt);
    EXPECT_EQ(heartOn(), 0) << "not wanted at first";
    EXPECT_TRUE(spawned(HeartPath).empty());
}

TEST_F(Bor_HeartShieldTest, AHeartDestroyedBySomeoneElseStaysGoneUntilReactivation) {
    Bor_HeartShield& h = loaded();
    h.update(Dt);
    ASSERT_NE(heartActor(), nullptr);
    heartActor()->requestDestruction();
    flush();
    EXPECT_EQ(heartActor(), nullptr);
    for (int i = 0; i < 3; ++i)
        h.update(Dt);
    EXPECT_TRUE(spawned(HeartPath).empty()) << "the wanted state did not change";
    EXPECT_EQ(heartOn(), 1);
    h.onBecomeActive();
    h.update(Dt);
    EXPECT_EQ(spawned(HeartPath).size(), 1u);
}

TEST_F(Bor_HeartShieldTest, DeactivationRemovesTheHeartAtOnceAndReactivationBringsItBack) {
    Bor_HeartShield& h = loaded();
    h.update(Dt);
    Actor* heart = heartActor();
    ASSERT_NE(heart, nullptr);
    h.onBecomeInactive();
    EXPECT_FALSE(h.getHeartActor().isValid());
    EXPECT_FALSE(heart->isEnabled());
    EXPECT_TRUE(recorderOf(heart)->behaviours.empty()) << "no disappearance played";
    EXPECT_TRUE(spawned(HeartPath).empty()) << "destroyed";
    h.update(Dt);
    EXPECT_TRUE(spawned(HeartPath).empty()) << "nothing changed while still inactive";
    h.onBecomeActive();
    h.update(Dt);
    EXPECT_EQ(spawned(HeartPath).size(), 1u);
}

TEST_F(Bor_HeartShieldTest, ShowHidesAndShowsTheHeart) {
    Bor_HeartShield& h = loaded();
    h.show(0); // no heart yet: nothing
    h.update(Dt);
    ASSERT_NE(heartActor(), nullptr);
    h.show(0);
    EXPECT_FALSE(heartActor()->isEnabled());
    h.show(1);
    EXPECT_TRUE(heartActor()->isEnabled());
}

TEST_F(Bor_HeartShieldTest, AnEmptyPathShowsNoHeartButTheHealthStillDecides) {
    m_tpl.m_heartActorPath = Path();
    Bor_HeartShield& h = loaded();
    EXPECT_FALSE(h.getHeartSpawner().isValid());
    h.update(Dt);
    EXPECT_EQ(heartOn(), 1);
    EXPECT_FALSE(h.getHeartActor().isValid());
    player().m_hitPoints = 2;
    h.update(Dt);
    EXPECT_EQ(heartOn(), 0);
    EXPECT_TRUE(spawned(HeartPath).empty());
}

} // namespace heartshieldtest
