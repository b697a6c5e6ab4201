// The flight to a target on another layer: the arc's points, the minimum
// duration, a target that moves or disappears, a hurting throw, the game
// manager's sequence only for another depth range, the speed kept at the
// end and death on the flight's marker.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/animation/AnimMarkerEvent.h"
#include "game/manager/Bor_GameManager.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

constexpr f32 FlightDt = 1.f / 60.f;

// A hero whose death a test decides.
class FlyingHero : public Bor_PlayerControllerComponent {
public:
    // The flag is ORed with the base answer, so a test can force death but cannot hide a real one.
    bool isDead() const override { return dead || Bor_PlayerControllerComponent::isDead(); }
    bool dead = false;
};

class BounceToLayerTest : public HeroGroundFixture {
protected:
    // The target goes last, so it still exists while the running sequences and the hero that refer
    // to it are taken down.
    void TearDown() override {
        gameManager().stopAllSequences();
        HeroGroundFixture::TearDown();
        m_target.reset();
    }
    // The hero at the origin on the road's layer, thrown at a target at
    // (x, y, z) with no offset.
    FlyingHero& thrown(const Vec3d& to, u32 hurtLevel = 0) {
        // Each throw replaces the target, which destroys the previous one, so a ref kept from an
        // earlier throw goes stale.
        m_target = std::make_unique<Actor>();
        m_target->setPos(to);
        m_target->Pickable::setDepth(to.z); // an actor without a template keeps its depth otherwise
        FlyingHero& h = heroOf<FlyingHero>(Vec2d(0.f, 0.f));
        // A speed of length 5 (3, 4, 5 triangle), which the arc test expects back as m_startSpeed.
        m_mover->setSpeed(Vec2d(3.f, 4.f));
        h.m_receivedHitDamage = 1;
        // The data must be in place before the state is entered: the tests read the duration right
        // after this, with no update in between.
        h.m_stateBounceToLayer.setData(m_target->getRef(), Vec2d(0.f, 0.f), hurtLevel);
        h.changeState(&h.m_stateBounceToLayer);
        return h;
    }
    StateBounceToLayer& flight() { return m_hero->m_stateBounceToLayer; }
    // A result of 0 or more counts as listed, a negative one as not running.
    bool sequenceListed() { return gameManager().isPlayingSeq(&gameManager().m_seqBounceToLayer) >= 0; }

    std::unique_ptr<Actor> m_target;
};

// With a duration of 1, the times passed to update() are also fractions of the flight, so two
// steps of 0.5 reach the half and then the end.
TEST_F(BounceToLayerTest, TheHeroFliesTheArcToTheTarget) {
    FlyingHero& h = thrown(Vec3d(10.f, 0.f, 0.f));
    EXPECT_EQ(m_mover->isDisabled(), 1) << "the state places the actor";
    EXPECT_FLOAT_EQ(flight().m_startSpeed, 5.f);
    EXPECT_FLOAT_EQ(flight().m_duration, 1.f) << "10 at 20 a second is shorter than the minimum";
    // Half way: the controls at 0.3 and 0.85 of the way, lifted by 5.
    flight().update(0.5f);
    // A cubic Bezier at one half weighs its points 0.125, 0.375, 0.375 and 0.125. The start is at
    // x 0 and drops out, leaving 1.125 + 3.1875 + 1.25 = 5.5625.
    EXPECT_NEAR(m_moverActor->getPos().x, 0.375f * 3.f + 0.375f * 8.5f + 0.125f * 10.f, 1e-4f);
    // Only the two controls are lifted, so the height is 2 x 0.375 x 5 = 3.75.
    EXPECT_NEAR(m_moverActor->getPos().y, 0.75f * 5.f, 1e-4f);
    EXPECT_FALSE(flight().checkStateChange(FlightDt));
    flight().update(0.5f);
    EXPECT_NEAR(m_moverActor->getPos().x, 10.f, 1e-4f);
    EXPECT_NEAR(m_moverActor->getPos().y, 0.f, 1e-4f);
    // checkStateChange() makes the change itself: when it returns true, the hero is already in the
    // next state.
    EXPECT_TRUE(flight().checkStateChange(FlightDt));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);
    EXPECT_EQ(m_mover->isDisabled(), 0);
}

TEST_F(BounceToLayerTest, TheDurationHasAFloorAndASpeedOfZeroTakesIt) {
    struct Case {
        const char* name;
        f32 speed, minDuration, targetX;
        f32 duration;
    };
    // Distance over speed, raised to the minimum: 40 / 20 = 2 stands, 4 / 20 = 0.2 becomes 1. A
    // speed of zero must not be divided by, and with no distance and no minimum the duration is 0.
    const Case cases[] = {{"far: the distance at the speed", 20.f, 1.f, 40.f, 2.f},
                          {"near: the minimum", 20.f, 1.f, 4.f, 1.f},
                          {"no speed: the minimum", 0.f, 1.5f, 40.f, 1.5f},
                          {"nothing at all: an instant flight", 20.f, 0.f, 0.f, 0.f}};
    for (const Case& k : cases) {
        m_heroTpl.m_bounceToLayerSpeed = k.speed;
        m_heroTpl.m_bounceToLayerMinDuration = k.minDuration;
        FlyingHero& h = thrown(Vec3d(k.targetX, 0.f, 0.f));
        EXPECT_FLOAT_EQ(flight().m_duration, k.duration) << k.name;
        EXPECT_TRUE(std::isfinite(flight().m_duration)) << k.name;
        // With a duration of 0, elapsed time over duration would be 0 / 0; one update must still
        // put the hero on the target and let the flight end.
        if (k.duration == 0.f) {
            flight().update(FlightDt);
            EXPECT_NEAR(m_moverActor->getPos().x, k.targetX, 1e-5f) << "at the target: " << k.name;
            EXPECT_TRUE(flight().checkStateChange(FlightDt)) << "the flight ends: " << k.name;
            EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling) << k.name;
        }
        // thrown() builds a new hero on each pass, so the old actor is deleted first and its
        // pointer cleared.
        delete m_moverActor;
        m_moverActor = nullptr;
    }
}

TEST_F(BounceToLayerTest, AMovingTargetIsFollowedAndAVanishedOneEndsTheFlight) {
    FlyingHero& h = thrown(Vec3d(10.f, 0.f, 0.f));
    flight().update(0.5f);
    // Moved at half time: the arc's end is read again on update, so the hero lands at (14, 2) and
    // not at the first position.
    m_target->setPos(Vec3d(14.f, 2.f, 0.f));
    flight().update(0.5f);
    EXPECT_NEAR(m_moverActor->getPos().x, 14.f, 1e-4f);
    EXPECT_NEAR(m_moverActor->getPos().y, 2.f, 1e-4f);
    delete m_moverActor;
    m_moverActor = nullptr;
    FlyingHero& lost = thrown(Vec3d(10.f, 0.f, 0.f));
    flight().update(0.25f);
    m_target.reset();
    // Only 0.25 of the flight has passed, so it is the lost target that ends it, without a further
    // update.
    EXPECT_TRUE(flight().checkStateChange(FlightDt));
    EXPECT_EQ(lost.getCurrentState(), &lost.m_stateFalling);
    (void)h;
}

TEST_F(BounceToLayerTest, AHurtingThrowHurtsAndStartsNoSequence) {
    m_heroTpl.m_damageImmunityTime = 1.f;
    // Depth -3 alone would start the sequence, so its absence below comes from the hurt level.
    FlyingHero& h = thrown(Vec3d(10.f, 0.f, -3.f), 1);
    EXPECT_GT(h.m_immunityTimer, 0.f) << "damaged";
    EXPECT_NE(h.m_receivedHitType, 0xFFFFFFFFu);
    EXPECT_FALSE(sequenceListed());
    EXPECT_FALSE(flight().m_spawnedActor.isValid()) << "no effect actor";
    flight().update(0.5f);
    EXPECT_GT(m_moverActor->getPos().x, 1.f) << "the flight runs";
}

TEST_F(BounceToLayerTest, OnlyAnotherDepthRangeStartsTheSequence) {
    FlyingHero& same = thrown(Vec3d(10.f, 0.f, 0.4f));
    EXPECT_FALSE(sequenceListed()) << "0.4 rounds to the hero's range";
    // 0xFFFFFFFF is what the hit type holds when the throw did not hurt.
    EXPECT_EQ(same.m_receivedHitType, 0xFFFFFFFFu);
    delete m_moverActor;
    m_moverActor = nullptr;
    thrown(Vec3d(10.f, 0.f, -3.f));
    EXPECT_TRUE(sequenceListed());
    EXPECT_FLOAT_EQ(gameManager().m_seqBounceToLayer.m_flightDuration, flight().m_duration);
    EXPECT_EQ(gameManager().m_seqBounceToLayer.m_target, m_target->getRef());
    // The landing depth is the target's scene's (the level's own here).
    EXPECT_EQ(flight().getTargetPosition().z, 0.f);
}

TEST_F(BounceToLayerTest, TheSpeedOnLeavingIsTheLastStepsAndAStepOfNoTimeKeepsIt) {
    thrown(Vec3d(10.f, 0.f, 0.f));
    flight().update(0.9f);
    const Vec2d before = m_moverActor->get2DPos();
    flight().update(0.1f);
    // The last step lasted 0.1, so multiplying by 10 turns its movement into a speed.
    const Vec2d expected = (m_moverActor->get2DPos() - before) * 10.f;
    EXPECT_NEAR(m_mover->getSpeed().x, expected.x, 1e-3f);
    EXPECT_NEAR(m_mover->getSpeed().y, expected.y, 1e-3f);
    // A step of zero moves nothing in no time; dividing the two would give NaN, so the previous
    // speed has to stay.
    flight().update(0.f);
    EXPECT_NEAR(m_mover->getSpeed().x, expected.x, 1e-3f) << "kept";
    EXPECT_TRUE(std::isfinite(m_mover->getSpeed().y));
}

TEST_F(BounceToLayerTest, TheFlightFacesTheTarget) {
    FlyingHero& h = thrown(Vec3d(-10.f, 0.f, 0.f));
    EXPECT_EQ(h.m_uTurning, 2u) << "the target is behind";
    delete m_moverActor;
    m_moverActor = nullptr;
    FlyingHero& ahead = thrown(Vec3d(10.f, 0.f, 0.f));
    EXPECT_EQ(ahead.m_uTurning, 0u);
}

TEST_F(BounceToLayerTest, DyingOnTheMarkerEndsTheFlightInDeath) {
    EXPECT_EQ(StringID("MRK_Death").getId(), StateBounceToLayer::DeathCheckMarker);
    FlyingHero& h = thrown(Vec3d(10.f, 0.f, 0.f));
    flight().update(0.2f);
    AnimGameplayEvent marker;
    marker.m_name = StringID(StateBounceToLayer::DeathCheckMarker);
    // The same event is sent twice and only the hero's dead flag differs, so the marker by itself
    // does not end the flight.
    flight().onEvent(&marker);
    EXPECT_FALSE(flight().m_diedOnMarker) << "alive at the marker";
    h.dead = true;
    flight().onEvent(&marker);
    EXPECT_TRUE(flight().m_diedOnMarker);
    // Only 0.2 of the flight has passed: the marker ends it early, in death instead of falling.
    EXPECT_TRUE(flight().checkStateChange(FlightDt));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateDeath);
    EXPECT_EQ(h.m_deathType, Hero::DeathType_Other);
}

} // namespace
