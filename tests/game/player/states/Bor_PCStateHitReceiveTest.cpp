// The hero's hit reaction and wall crash on the real mover and physics world:
// the push of each reaction kind and level, the float of a punch up, the
// restart on a new hit, the finish tests and early exits, the death check,
// the crash into a wall or a ceiling and its release.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimMarkerEvent.h"
#include "engine/managers/RewardManager.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

// A hero whose water test is scripted: trySwim puts it in the swim stance
// while `inWater` holds, and records its calls.
class WaterHero final : public Hero {
public:
    // Answers from the flag and leaves the stance alone; swimmer() sets the stance directly.
    bool trySwim(int) override {
        ++swimTries;
        return inWater;
    }
    bool inWater = false;
    int swimTries = 0;
};

class HeroHitReceiveTest : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        if (!RewardManager::instance()) {
            m_rewards.reset(new RewardManager());
            m_rewards->setTagCount(20);
            m_rewards->computeRewardManager();
        }
        // The players must exist before player 0 can be fetched and given its hit points.
        gameManager().initPlayers();
        Bor_Player* p = gameManager().getBorPlayer(0);
        p->setActive(1);
        // Five points leave room for several hits: one hit reads as 4, two as 3, and no test dies
        // by accident.
        p->m_hitPoints = 5;
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
    void TearDown() override {
        // The hero goes before the reward manager, so states left during the tear-down can still
        // reach it.
        HeroGroundFixture::TearDown();
        m_rewards.reset();
    }
    // Ties the hero to player 0, whose hit points the tests read. The index arrives as an event on
    // the actor, so the hero's own handler takes it in. Gravity is set to point straight down,
    // which the up, down, floor and wall cases rely on.
    void own(Hero& h) {
        EventPlayerIndexChange change(0);
        m_moverActor->onEvent(&change);
        m_moverActor->setWorldInitialScale(Vec2d(1.f, 1.f));
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
    }
    Hero& standing() {
        // Placed on edge 0 of the floor, so reactions that ask for ground contact find it without
        // a landing first.
        Hero& h = hero(Vec2d(0.f, 0.5f), m_floor, 0);
        own(h);
        h.changeState(&h.m_stateIdle);
        return h;
    }
    Hero& flying() {
        // No polyline is given, so this hero starts in the air, 5 above the floor.
        Hero& h = hero(Vec2d(0.f, 5.f));
        own(h);
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        h.changeState(&h.m_stateFalling);
        return h;
    }
    WaterHero& swimmer() {
        WaterHero& h = heroOf<WaterHero>(Vec2d(0.f, 5.f));
        own(h);
        // No state is entered here. The first state a swimmer gets is the one the test changes to,
        // and it finds the swim stance already set.
        h.m_stance = Hero::Stance_Swim;
        return h;
    }
    // A recorded hit, then the reaction entered, with the push it left on
    // the mover.
    void hit(Hero& h, u32 type, u32 level, const Vec2d& dir, u32 damage = 1) {
        h.m_receivedHitType = type;
        h.m_receivedHitLevel = level;
        h.m_receivedHitDir = dir;
        h.m_receivedHitDamage = damage;
        // Any older push is cleared just before the entry, so force() afterwards shows only what
        // the reaction itself added.
        m_mover->setForce(Vec2d(0.f, 0.f));
        h.changeState(&h.m_stateHitReceive);
    }
    Vec2d force() const { return m_mover->getForce(); }
    i32 hitPoints() { return gameManager().getBorPlayer(0)->m_hitPoints; }
    // Goes to whichever state is current at the time of the call, so it has to come after the
    // reaction or crash was entered.
    void marker(Hero& h, const char* name) {
        AnimGameplayEvent e;
        e.m_name = StringID(name);
        h.getCurrentState()->onEvent(&e);
    }
    // Reports a block on the wall's first edge without moving the hero there, so a test picks the
    // impact speed freely through the movement.
    void blocked(Hero& h, PolyLine* wall, const Vec2d& movement) {
        EventBlockedByPolyline e;
        e.setPolyline(wall->getRef());
        e.setEdgeIndex(0);
        e.setMovement(movement);
        h.getCurrentState()->onEvent(&e);
    }
    // Starts a new case inside one test. The hit points are reset by hand because they belong to
    // the game manager's player, not to the hero. References to heroes or lines from before this
    // call must not be used again.
    void fresh() {
        clearAll();
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
        gameManager().getBorPlayer(0)->m_hitPoints = 5;
    }

    std::unique_ptr<RewardManager> m_rewards;
    PolyLine* m_floor = nullptr;
};

TEST_F(HeroHitReceiveTest, TheReactionKindsByHitType) {
    using R = StateHitReceive;
    // Types 1 and 2 share the upward reaction. The last rows, 9, 3 and the largest u32, stand for
    // types without a reaction of their own, which fall back to the front one.
    const std::pair<u32, R::EReaction> rows[] = {
        {0, R::Reaction_Front},      {1, R::Reaction_Up},    {2, R::Reaction_Up},    {4, R::Reaction_HurtBounce},
        {6, R::Reaction_Earthquake}, {9, R::Reaction_Front}, {3, R::Reaction_Front}, {0xFFFFFFFFu, R::Reaction_Front},
    };
    for (const auto& row : rows)
        EXPECT_EQ(R::reactionOf(row.first), row.second) << row.first;
}

TEST_F(HeroHitReceiveTest, AFrontPunchPushesAwayFromTheAttackerAndTurnsAHeroHitFromBehind) {
    struct Row {
        const char* name;
        u32 level;
        Vec2d dir;
        bool looksRightAfter;
        Vec2d push;
        f32 friction;
    };
    // The hero looks right; a hit along its look comes from behind.
    const Row rows[] = {
        {"small from the front", 0, Vec2d(-1.f, 0.f), true, Vec2d(-200.f, 0.f), 0.3f},
        {"medium from behind", 1, Vec2d(1.f, 0.f), false, Vec2d(400.f, 0.f), 0.2f},
        {"large from the front", 2, Vec2d(-1.f, 0.f), true, Vec2d(-600.f, 0.f), 0.1f},
        {"past large", 7, Vec2d(1.f, 0.f), false, Vec2d(600.f, 0.f), 0.1f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Hero& h = standing();
        // Fixes the look for every row, since the turn depends on it: a hit towards +x then comes
        // from behind, one towards -x from the front.
        h.setLookRight(1);
        hit(h, 0, row.level, row.dir);
        EXPECT_EQ(h.isLookingRight(), row.looksRightAfter);
        EXPECT_NEAR(force().x, row.push.x, 1e-3f);
        EXPECT_NEAR(force().y, row.push.y, 1e-3f);
        // Mode 3 marks the friction as taken over by the reaction; leaving it must bring the mode
        // back to 0.
        EXPECT_EQ(h.m_frictionMode, 3u);
        EXPECT_FLOAT_EQ(m_mover->getFrictionMultiplier(), row.friction);
        EXPECT_EQ(hitPoints(), 4) << "one hit point";
        EXPECT_FLOAT_EQ(h.m_immunityTimer, m_heroTpl.m_damageImmunityTime);
        fresh();
    }
    // In water the push follows the hit, and the hero does not turn.
    WaterHero& w = swimmer();
    w.inWater = true;
    w.setLookRight(1);
    // The same level and direction as the medium row, which turned the hero on land, so only the
    // water makes the difference.
    hit(w, 0, 1, Vec2d(1.f, 0.f));
    EXPECT_TRUE(w.isLookingRight());
    EXPECT_NEAR(force().x, 400.f, 1e-3f);
    EXPECT_EQ(w.m_stance, Hero::Stance_Swim) << "a swimmer keeps its stance";
}

TEST_F(HeroHitReceiveTest, APunchUpFloatsAtTheApexAndASmallSecondPunchWhileRisingGivesNoPush) {
    Hero& h = standing();
    hit(h, 1, 1, Vec2d(0.f, 1.f));
    EXPECT_NEAR(force().y, 800.f, 1e-3f);
    EXPECT_EQ(h.m_gravityMode, 2u);
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 0.3f);
    StateHitReceive& s = h.m_stateHitReceive;

    // Rising (speed along gravity below 1): a level-0 punch restarts nothing.
    m_mover->setSpeed(Vec2d(0.f, 5.f));
    m_mover->setForce(Vec2d(0.f, 0.f));
    h.m_receivedHitLevel = 0;
    // Called directly instead of through a new punch, so neither immunity nor damage plays a part.
    // The rising test has to come before the speed is cleared, or the hero would stop in mid-air
    // without getting a push.
    s.restart();
    EXPECT_EQ(force().y, 0.f);
    EXPECT_EQ(m_mover->getSpeed().y, 5.f) << "the speed is kept";
    // A level-1 punch pushes again.
    h.m_receivedHitLevel = 1;
    // Here the old speed of 5 is dropped before the push, so each accepted punch starts from rest
    // and gives the same height, however fast the hero was rising.
    s.restart();
    EXPECT_NEAR(force().y, 800.f, 1e-3f);
    EXPECT_EQ(m_mover->getSpeed().y, 0.f);

    // The apex: the side speed's negative part kept, no gravity, floating.
    m_mover->setSpeed(Vec2d(-2.f, 3.f));
    marker(h, Bor_PlayerInputIds::MarkerPunchUpApex);
    // The float is checked after an update, not right after the marker, so the test does not
    // depend on which of the two applies it.
    s.update(1.f / 60.f);
    EXPECT_TRUE(s.isFloating());
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 0.f);
    EXPECT_FLOAT_EQ(m_mover->getSpeed().y, 0.f);
    EXPECT_FLOAT_EQ(m_mover->getSpeed().x, -2.f);
    marker(h, Bor_PlayerInputIds::MarkerPunchUpEnd);
    s.update(1.f / 60.f);
    EXPECT_FALSE(s.isFloating());
    // Mode 0 shows that the float hands gravity back as a whole and does not return to the 0.3 of
    // the rise.
    EXPECT_EQ(h.m_gravityMode, 0u) << "gravity given back";
}

// The perpendicular is judged against gravity. Opposite to it means a floor and pushes up; across
// it means a wall and pushes sideways with friction; along it, as from a ceiling, gives no push at
// all.
TEST_F(HeroHitReceiveTest, AHurtBounceByTheKindOfItsPerpendicular) {
    struct Row {
        const char* name;
        Vec2d bounceDir;
        Vec2d push;
        bool friction;
    };
    const Row rows[] = {
        {"off a floor", Vec2d(0.f, 1.f), Vec2d(0.f, 400.f), false},
        {"off a wall, along the ground", Vec2d(1.f, 0.f), Vec2d(400.f, 0.f), true},
        {"off a wall, back along the ground", Vec2d(-1.f, 0.f), Vec2d(-400.f, 0.f), true},
        {"neither floor nor wall", Vec2d(0.f, -1.f), Vec2d(0.f, 0.f), false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Hero& h = standing();
        h.m_bounceDir = row.bounceDir;
        h.m_bounceHurtLevel = 1;
        hit(h, 4, 0, Vec2d(0.f, 0.f));
        EXPECT_NEAR(force().x, row.push.x, 1e-3f);
        EXPECT_NEAR(force().y, row.push.y, 1e-3f);
        // Compares two truth values, so it also fails when a floor or ceiling row takes over the
        // friction by mistake.
        EXPECT_EQ(h.m_frictionMode == 3u, row.friction);
        // The level has to be cleared on use, otherwise the same bounce could hurt the hero again
        // later.
        EXPECT_EQ(h.m_bounceHurtLevel, 0u) << "the bounce is used up";
        EXPECT_EQ(hitPoints(), 4);
        fresh();
    }
    WaterHero& w = swimmer();
    w.inWater = true;
    w.m_bounceDir = Vec2d(0.f, 1.f);
    w.m_bounceStimFactor = 2.f;
    hit(w, 4, 1, Vec2d(0.f, 0.f));
    // Worked through, 500 x 0.4 = 200, and the stim factor of 2 makes it 400.
    EXPECT_NEAR(force().y, 500.f * 0.4f * 2.f, 1e-2f) << "side force x swim factor x stim factor";
}

TEST_F(HeroHitReceiveTest, AnEarthquakePushesDownOnlyInTheAir) {
    Hero& h = standing();
    hit(h, 6, 0, Vec2d(0.f, 0.f));
    EXPECT_EQ(force().y, 0.f);
    // The restart has its own path to the push, so the ground test is checked there as well as on
    // entry.
    h.m_stateHitReceive.restart();
    EXPECT_EQ(force().y, 0.f) << "a restart on the ground pushes nothing";
    fresh();
    Hero& a = flying();
    hit(a, 6, 2, Vec2d(0.f, 0.f));
    // Negative because the push goes along gravity, towards the floor.
    EXPECT_NEAR(force().y, -5000.f, 1e-2f);
}

TEST_F(HeroHitReceiveTest, ANewPunchDuringTheReactionRestartsIt) {
    Hero& h = standing();
    Actor attacker;
    PunchStim stim;
    stim.setSender(attacker.getRef());
    stim.setLevel(0);
    stim.setDirection(Vec2d(-1.f, 0.f));
    // Goes through the hero's own handling instead of hit(), so damage, immunity and the change of
    // state all come from the punch itself.
    h.receivePunch(&stim);
    ASSERT_EQ(h.getCurrentState(), &h.m_stateHitReceive);
    EXPECT_EQ(hitPoints(), 4) << "a punch hurts";
    EXPECT_NE(h.m_immunityTimer, 0.f);
    // Past the immunity, a second punch restarts the reaction in place.
    h.m_immunityTimer = h.m_hitImmunityTimer = 0.f;
    frame();
    // The first push is wiped, so the -200 below can only come from the restart.
    m_mover->setForce(Vec2d(0.f, 0.f));
    h.receivePunch(&stim);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateHitReceive);
    EXPECT_EQ(hitPoints(), 3);
    EXPECT_NEAR(force().x, -200.f, 1e-3f) << "pushed again";
    // A restart on a dead hero kills it.
    gameManager().getBorPlayer(0)->m_hitPoints = 0;
    // With no hit points left the restart ends in death instead of another reaction, without
    // waiting for the death marker.
    h.m_stateHitReceive.restart();
    EXPECT_EQ(h.getCurrentState(), &h.m_stateDeath);
    EXPECT_EQ(h.m_deathType, Hero::DeathType_Other);
}

// Two things are needed to leave early, the marker and some input. Each is first shown to be
// missing, and the stick is then pushed once both conditions can be met.
TEST_F(HeroHitReceiveTest, AfterTheInterruptibleMarkerTheStickEndsAFrontReaction) {
    Hero& h = standing();
    hit(h, 0, 0, Vec2d(-1.f, 0.f));
    frames(5);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateHitReceive) << "without the marker it plays on";
    marker(h, Bor_PlayerInputIds::MarkerHitInterruptible);
    frames(5);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateHitReceive) << "without input it plays on";
    frame(1.f, 0.f);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle) << "the stick ends it on the ground";
}

TEST_F(HeroHitReceiveTest, TheEarlyExitsInTheirOrder) {
    // A punch asked for after the marker starts it.
    Hero& h = standing();
    hit(h, 0, 0, Vec2d(-1.f, 0.f));
    frame();
    marker(h, Bor_PlayerInputIds::MarkerHitInterruptible);
    h.m_hitBufferTimer = 0.2f;
    h.m_bounceHitDelayTimer = 0.f;
    // Calls the exit test directly, so the result does not depend on what else a whole frame would
    // do.
    EXPECT_TRUE(h.m_stateHitReceive.exitFromAction());
    // Only the leaving is checked, as the punch that follows may be one of several states.
    EXPECT_NE(h.getCurrentState(), &h.m_stateHitReceive);
    fresh();
    // A punch still delayed by a bounce does not.
    Hero& d = standing();
    hit(d, 0, 0, Vec2d(-1.f, 0.f));
    frame();
    d.m_hitBufferTimer = 0.2f;
    d.m_bounceHitDelayTimer = 0.1f;
    // The jump request is cleared too, so that no jump can end the reaction in place of the
    // delayed punch.
    d.m_jumpBufferTimer = 0.f;
    EXPECT_FALSE(d.m_stateHitReceive.exitFromAction());
    EXPECT_EQ(d.getCurrentState(), &d.m_stateHitReceive);
}

TEST_F(HeroHitReceiveTest, AHeroKilledByTheHitDiesAtTheDeathCheck) {
    Hero& h = standing();
    // With one point left, a hit of damage 1 brings the hero to exactly 0.
    gameManager().getBorPlayer(0)->m_hitPoints = 1;
    hit(h, 0, 0, Vec2d(-1.f, 0.f));
    ASSERT_EQ(hitPoints(), 0);
    // The hit points are taken on entry, but the reaction plays on at 0 until its animation
    // reaches the marker, and the frame after it makes the change.
    EXPECT_EQ(h.getCurrentState(), &h.m_stateHitReceive) << "no death before the check";
    marker(h, Bor_PlayerInputIds::MarkerHitDeathCheck);
    frame();
    EXPECT_EQ(h.getCurrentState(), &h.m_stateDeath);
    EXPECT_EQ(h.m_deathType, Hero::DeathType_Other);
}

TEST_F(HeroHitReceiveTest, LeavingTheReactionGivesTheMovementModesBack) {
    Hero& h = standing();
    // The two kinds of reaction take over different modes, an upward punch the gravity and a front
    // one the friction, so each is tried with its own hero.
    hit(h, 1, 0, Vec2d(0.f, 1.f));
    ASSERT_EQ(h.m_gravityMode, 2u);
    // The reaction is cut short, with no end marker, so the modes can only be given back by the
    // leaving code.
    h.changeState(&h.m_stateIdle);
    EXPECT_EQ(h.m_gravityMode, 0u);
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 1.f);
    fresh();
    Hero& f = standing();
    hit(f, 0, 0, Vec2d(-1.f, 0.f));
    f.changeState(&f.m_stateIdle);
    EXPECT_EQ(f.m_frictionMode, 0u);
    EXPECT_FLOAT_EQ(m_mover->getFrictionMultiplier(), 1.f);
}

TEST_F(HeroHitReceiveTest, LeavingTheWaterDuringAHitGivesTheStandingStance) {
    WaterHero& w = swimmer();
    w.inWater = true;
    hit(w, 0, 0, Vec2d(1.f, 0.f));
    w.m_stateHitReceive.update(1.f / 60.f);
    EXPECT_EQ(w.m_stance, Hero::Stance_Swim);
    w.inWater = false;
    // The water is asked about anew on each update, so the answer changing to false is enough. The
    // hero then falls with the template's own gravity multiplier, held in mode 2 until the
    // reaction ends.
    w.m_stateHitReceive.update(1.f / 60.f);
    EXPECT_EQ(w.m_stance, Hero::Stance_Stand);
    EXPECT_EQ(w.m_gravityMode, 2u);
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), m_heroTpl.m_hitLeaveWaterGravity);
}

TEST_F(HeroHitReceiveTest, AWallHitHardEnoughCrashesTheHero) {
    struct Row {
        f32 dot;
        bool crashes;
    };
    // The value is the movement along the wall's normal. The normal is (-1, 0), so a movement of
    // (1.5, 0) gives -1.5 and crashes, while (0.5, 0) gives -0.5 and does not. The limit lies
    // somewhere between them.
    for (const Row& row : {Row{-1.5f, true}, Row{-0.5f, false}}) {
        SCOPED_TRACE(row.dot);
        Hero& h = standing();
        // A wall at x 2 going up: its left normal points to -x.
        PolyLine* wall = line({Vec2d(2.f, 0.f), Vec2d(2.f, 4.f)});
        hit(h, 0, 1, Vec2d(1.f, 0.f));
        blocked(h, wall, Vec2d(-row.dot, 0.f));
        // The event only notes the crash. The state changes in the frames that follow, so the
        // event handler does not replace the state it is running in.
        EXPECT_EQ(h.m_stateHitReceive.isCrashPending(), row.crashes);
        frame();
        frame();
        EXPECT_EQ(h.getCurrentState() == &h.m_stateHitReceiveCrash, row.crashes);
        fresh();
    }
}

TEST_F(HeroHitReceiveTest, AHurtingBounceBecomesAHitAndAHundredKills) {
    Hero& h = standing();
    // A hurt level of 2 arrives as hit level 1 below, one less, while the damage stays at one
    // point.
    h.processBounce(2, Vec2d(0.f, 1.f), 1, Vec2d(0.f, 0.f), StringID());
    // processBounce only records the bounce; it takes this frame to turn it into a reaction.
    frame();
    EXPECT_EQ(h.getCurrentState(), &h.m_stateHitReceive);
    EXPECT_EQ(h.m_receivedHitLevel, 1u);
    EXPECT_EQ(hitPoints(), 4) << "one hit point, whatever the hurt level";
    EXPECT_EQ(h.m_bounceHurtLevel, 0u);
    fresh();
    Hero& k = standing();
    // A hundred skips the reaction altogether: the hero is dead after one frame, with all five
    // points gone.
    k.processBounce(100, Vec2d(0.f, 1.f), 1, Vec2d(0.f, 0.f), StringID());
    frame();
    EXPECT_EQ(k.getCurrentState(), &k.m_stateDeath);
    EXPECT_EQ(hitPoints(), 0);
}

// --- the crash --------------------------------------------------------------------------------------

class HeroCrashTest : public HeroHitReceiveTest {
protected:
    // The hero at pos crashed onto the first edge of the polyline.
    StateHitReceiveCrash& crash(Hero& h, PolyLine* surface) {
        // The surface has to be set before the change, because the entry already works out the
        // angle and the place on the edge from it.
        h.m_stateHitReceiveCrash.setCrashData(surface->getRef(), 0);
        h.changeState(&h.m_stateHitReceiveCrash);
        return h.m_stateHitReceiveCrash;
    }
};

TEST_F(HeroCrashTest, ACeilingLaysTheHeroAlongItAndAWallStandsItOnIt) {
    {
        Hero& h = flying();
        // Going left: its left normal points down.
        PolyLine* ceiling = line({Vec2d(5.f, 6.f), Vec2d(-5.f, 6.f)});
        StateHitReceiveCrash& s = crash(h, ceiling);
        EXPECT_EQ(h.m_hangMode, 0u);
        // The edge runs towards -x, an angle of half a turn; reversed it points to +x, which is 0.
        EXPECT_NEAR(s.getCrashAngle(), 0.f, 1e-5f) << "along the reversed edge";
        // Measured from the edge's start: from x 5 to the hero at x 0 is 5.
        EXPECT_NEAR(s.getEdgeDistance(), 5.f, 1e-4f);
        EXPECT_NE(m_mover->isDisabled(), 0) << "the mover is off";
        // Entry only chooses the angle; the actor is given these frames to turn to it.
        frames(2);
        EXPECT_NEAR(m_moverActor->getAngle(), 0.f, 1e-5f);
    }
    fresh();
    {
        Hero& h = flying();
        // A wall at x 1 going down: its left normal points to +x.
        PolyLine* wall = line({Vec2d(1.f, 8.f), Vec2d(1.f, 0.f)});
        // Set before the crash, as the entry picks the angle nearest to the one the actor has. At
        // 0.1 that is 0, the normal's own angle, and not the opposite one.
        m_moverActor->setAngle(0.1f);
        StateHitReceiveCrash& s = crash(h, wall);
        EXPECT_EQ(h.m_hangMode, 1u);
        EXPECT_NEAR(s.getCrashAngle(), 0.f, 1e-5f) << "the normal's angle, nearer the actor's";
        EXPECT_FALSE(h.isLookingRight()) << "facing away from the normal's side it lies on";
        h.changeState(&h.m_stateFalling);
        // The mover must come back on however the crash ends, or the next state could not move the
        // hero.
        EXPECT_EQ(m_mover->isDisabled(), 0) << "the mover is on again";
    }
}

TEST_F(HeroCrashTest, SomethingElseInTheWayOrALostSurfaceReleasesTheHero) {
    Hero& h = flying();
    PolyLine* wall = line({Vec2d(0.5f, 8.f), Vec2d(0.5f, 0.f)});
    StateHitReceiveCrash& s = crash(h, wall);
    // The hero first has to reach the wall half a unit away, so it is given two frames before it
    // counts as stuck.
    frame();
    frame();
    EXPECT_TRUE(s.isStuck());
    // A platform moved over the stuck place.
    line({Vec2d(-3.f, 5.f), Vec2d(3.f, 5.f)});
    frame();
    EXPECT_FALSE(s.isStuck()) << "released by the other solid";
    fresh();

    Hero& g = flying();
    PolyLine* gone = line({Vec2d(0.5f, 8.f), Vec2d(0.5f, 0.f)});
    StateHitReceiveCrash& t = crash(g, gone);
    frame();
    // Taken out of the fixture's list first, so that the later clean-up does not delete the line a
    // second time.
    m_lines.erase(std::find(m_lines.begin(), m_lines.end(), gone));
    delete gone;
    // The crash keeps a reference, not a pointer, and looks it up again, so a deleted wall is
    // noticed instead of being read.
    frame();
    EXPECT_FALSE(t.isStuck()) << "the surface no longer resolves";
}

TEST_F(HeroCrashTest, ADeadHeroDiesAtTheCrashsDeathCheck) {
    Hero& h = flying();
    PolyLine* wall = line({Vec2d(0.5f, 8.f), Vec2d(0.5f, 0.f)});
    crash(h, wall);
    frame();
    // The first marker comes with all five points left, which shows that the marker alone does not
    // kill.
    marker(h, Bor_PlayerInputIds::MarkerHitDeathCheck);
    frame();
    EXPECT_EQ(h.getCurrentState(), &h.m_stateHitReceiveCrash) << "alive: the crash goes on";
    gameManager().getBorPlayer(0)->m_hitPoints = 0;
    // Sent again because the earlier check is over; losing the last points does not end the crash
    // by itself.
    marker(h, Bor_PlayerInputIds::MarkerHitDeathCheck);
    frame();
    EXPECT_EQ(h.getCurrentState(), &h.m_stateDeath);
}

} // namespace
