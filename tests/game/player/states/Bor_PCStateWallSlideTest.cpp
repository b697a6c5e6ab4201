// The wall slide on the real mover: the entry grip, the entry boost and the
// cap, the turn along the wall, the release, the wall jump, the ends of the
// wall, a floor below or beside, a geyser and the air punch.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/math/MathConstants.h"
#include "engine/events/IEventListener.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

constexpr f32 SlideDt = 1.f / 60.f;

// Counts the wall jumps an owner is told of, and answers the geyser query.
class WallOwnerLog final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (auto* jump = DynamicCast<EventWallJump>(e)) {
            ++wallJumps;
            sender = jump->getSender();
        } else if (auto* q = DynamicCast<Bor_EventQueryGeyserBehavior>(e)) {
            q->m_value = geyser ? 1 : 0;
        }
    }
    int wallJumps = 0;
    ObjectRef sender;
    bool geyser = false;
};

// A hero whose hold search and air punch a test decides.
class SlideHero : public Bor_PlayerControllerComponent {
public:
    bool tryHanging(HangingInfo&) const override {
        ++hangTries;
        return hangFound;
    }
    void setHangState(const HangingInfo&) override { ++hangs; }
    bool setAirPunch() override {
        if (!punchAllowed)
            return false;
        changeState(&m_stateFalling);
        return true;
    }
    mutable int hangTries = 0;
    bool hangFound = false;
    int hangs = 0;
    bool punchAllowed = false;
};

class WallSlideTest : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        // The hero's mover keeps to a wall at a slide's low speeds.
        m_tpl.m_minWallSpeed = 0.05f;
    }
    // A wall from y 10 down to y -10 at x 0 (its free side to the right),
    // owned by an actor, and a floor far below; the hero against it at
    // height y with the given speed, in the wall slide.
    SlideHero& onWall(const Vec2d& speed, f32 y = 5.f, u32 stance = Hero::Stance_Stand) {
        m_wall = line({Vec2d(0.f, 10.f), Vec2d(0.f, -10.f)}, true);
        m_wallOwner = m_owners.back();
        m_wallOwner->registerEvent(EventWallJump::GetClassCRCStatic(), &m_ownerLog);
        m_wallOwner->registerEvent(Bor_EventQueryGeyserBehavior::GetClassCRCStatic(), &m_ownerLog);
        mover(Vec2d(0.f, 0.f));
        const f32 r = m_mover->getRadius();
        m_moverActor->setPos(Vec3d(r, y, 0.f));
        m_moverActor->setFlipped(1); // facing the wall
        SlideHero* h = new SlideHero();
        h->setTemplate(&m_heroTpl);
        m_moverActor->addComponent(h);
        h->onActorLoaded(Pickable::HotReloadType(0));
        m_hero = h;
        h->m_currentGravityDir = Vec2d(0.f, -1.f);
        h->m_currentGravity = Vec2d(0.f, -40.f);
        m_mover->setCurrentGravityDir(h->m_currentGravityDir);
        m_mover->setCurrentGravity(h->m_currentGravity);
        m_mover->setSpeed(speed);
        h->m_stance = Hero::EStance(stance);
        h->m_stateWallSlide.setWallPolyline(m_wall->getRef(), 0);
        h->changeState(&h->m_stateWallSlide);
        return *h;
    }
    StateWallSlide& slide() { return m_hero->m_stateWallSlide; }
    const PolyLineEdge& wallEdge() const { return m_wall->getEdgeAt(0); }
    // The state's own frame: its check, then its update (no physics step).
    bool step(f32 dt = SlideDt) {
        if (slide().checkStateChange(dt))
            return true;
        slide().update(dt);
        return false;
    }

    PolyLine* m_wall = nullptr;
    Actor* m_wallOwner = nullptr;
    WallOwnerLog m_ownerLog;
};

TEST_F(WallSlideTest, EntryStickToTheWallAndSetsTheMoverUp) {
    SlideHero& h = onWall(Vec2d(0.f, -6.f));
    EXPECT_EQ(h.m_stance, Hero::Stance_WallSlide);
    EXPECT_EQ(m_mover->getStickedPolyline(), m_wall);
    EXPECT_EQ(m_mover->getStickedEdgeIndex(), 0u);
    EXPECT_EQ(m_mover->isWallRunAllowed(), 1) << "stuck to the wall";
    EXPECT_EQ(m_mover->isRotationEnabled(), 0);
    EXPECT_EQ(m_mover->getWindMultiplier(), 0.f) << "no wind on a sliding hero";
    EXPECT_EQ(slide().getWallPolyline(), m_wall->getRef());
    // Leaving puts the mover back.
    h.changeState(&h.m_stateFalling);
    EXPECT_EQ(m_mover->isWallRunAllowed(), 0);
    EXPECT_EQ(m_mover->isRotationEnabled(), 1);
    EXPECT_EQ(m_mover->getWindMultiplier(), 1.f);
    EXPECT_FALSE(slide().getWallPolyline().isValid());
    EXPECT_EQ(slide().getWallEdgeIndex(), StateWallSlide::NoEdge);
}

TEST_F(WallSlideTest, TheGripHoldsASlowFallOncePerSlide) {
    struct Case {
        const char* name;
        f32 speedY; // the mover's vertical speed on entry
        bool grips;
    };
    const Case cases[] = {
        {"still", 0.f, true}, {"falling at 4", -4.f, true}, {"falling at 4.1", -4.1f, false}, {"rising", 2.f, false}};
    for (const Case& k : cases) {
        SlideHero& h = onWall(Vec2d(0.f, k.speedY));
        EXPECT_EQ(m_mover->isDisabled() != 0, k.grips) << k.name;
        EXPECT_FLOAT_EQ(slide().m_gripTimer, k.grips ? m_heroTpl.m_wallSlideGripTime : 0.f) << k.name;
        if (k.grips) {
            // 0.1 s still, then the mover is on again, and a slow fall met
            // later grips no more.
            for (int i = 0; i < 7 && slide().m_gripTimer > 0.f; ++i)
                EXPECT_FALSE(step()) << k.name;
            EXPECT_EQ(slide().m_gripTimer, 0.f) << k.name;
            EXPECT_EQ(m_mover->isDisabled(), 0) << k.name;
            m_mover->setSpeed(Vec2d(0.f, -1.f));
            EXPECT_FALSE(step()) << k.name;
            EXPECT_EQ(slide().m_gripTimer, 0.f) << "once per slide: " << k.name;
        }
        (void)h;
        clearAll();
        m_wallOwner = nullptr;
    }
}

TEST_F(WallSlideTest, AFastEntryGripsWhenItSlowsDownAndAHangKeepsNoGrip) {
    onWall(Vec2d(0.f, -8.f));
    EXPECT_FALSE(slide().m_gripDone);
    EXPECT_FLOAT_EQ(slide().m_entryBoostTimer, m_heroTpl.m_wallSlideEntryBlendTime);
    // Slowed below the grip speed: the grip comes then, once.
    slide().m_entryBoostTimer = 0.f;
    m_mover->setSpeed(Vec2d(0.f, -2.f));
    step();
    EXPECT_TRUE(slide().m_gripDone);
    EXPECT_FLOAT_EQ(slide().m_gripTimer, m_heroTpl.m_wallSlideGripTime);
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(0.f, 0.f)) << "held still";
    clearAll();
    m_wallOwner = nullptr;
    // From a hang the slide starts without a grip, and the corner test is
    // skipped.
    SlideHero& h = onWall(Vec2d(0.f, 0.f), 5.f, Hero::Stance_Hang);
    EXPECT_TRUE(slide().m_gripDone);
    EXPECT_EQ(slide().m_gripTimer, 0.f);
    EXPECT_TRUE(slide().m_fromStanceOne);
    EXPECT_EQ(h.m_stance, Hero::Stance_WallSlide);
}

TEST_F(WallSlideTest, TheEntryBoostFadesToTheSlideSpeedAndTheFallIsCapped) {
    onWall(Vec2d(0.f, -6.f));
    ASSERT_FLOAT_EQ(slide().m_entrySpeed, 6.f);
    // The blend: from 6 down to 1 in 0.2 s, along the wall downward.
    const struct {
        f32 dt;
        f32 expected;
    } blend[] = {{0.05f, 4.75f}, {0.05f, 3.5f}, {0.05f, 2.25f}, {0.06f, 1.f}, {0.05f, 0.f}};
    for (const auto& b : blend) {
        m_mover->setSpeed(Vec2d(0.f, 0.f));
        const Vec2d v = slide().calculateSpeed(b.dt, wallEdge());
        EXPECT_NEAR(v.y, -b.expected, 1e-4f) << "after another " << b.dt;
        EXPECT_EQ(v.x, 0.f);
    }
    EXPECT_EQ(slide().m_entryBoostTimer, 0.f);
    // Past the blend: the speed along the wall, capped at 10 downward only.
    m_mover->setSpeed(Vec2d(3.f, -15.f));
    EXPECT_NEAR(slide().calculateSpeed(SlideDt, wallEdge()).y, -10.f, 1e-4f);
    m_mover->setSpeed(Vec2d(0.f, 15.f));
    EXPECT_NEAR(slide().calculateSpeed(SlideDt, wallEdge()).y, 15.f, 1e-4f) << "a rise is not capped";
    // Rising, or slower than the slide speed: no boost.
    clearAll();
    m_wallOwner = nullptr;
    onWall(Vec2d(0.f, 6.f));
    EXPECT_EQ(slide().m_entryBoostTimer, 0.f);
}

TEST_F(WallSlideTest, TheAngularSpeedRisesWithTheSpeedAndAnEmptyRangeGivesItsTop) {
    onWall(Vec2d(0.f, -6.f));
    const struct {
        f32 speed;
        f32 expected;
    } cases[] = {
        {0.5f, 2.f * MTH_PI}, {1.f, 2.f * MTH_PI}, {3.f, 3.f * MTH_PI}, {5.f, 4.f * MTH_PI}, {9.f, 4.f * MTH_PI}};
    for (const auto& k : cases) {
        m_mover->setSpeed(Vec2d(0.f, -k.speed));
        EXPECT_NEAR(slide().getAngularSpeed(), k.expected, 1e-3f) << "at " << k.speed;
    }
    m_heroTpl.m_wallSlideAngularSpeedHigh = m_heroTpl.m_wallSlideAngularSpeedLow;
    m_mover->setSpeed(Vec2d(0.f, -3.f));
    EXPECT_NEAR(slide().getAngularSpeed(), m_heroTpl.m_wallSlideAngularSpeedMax.ToRadians(), 1e-5f);
    EXPECT_TRUE(std::isfinite(slide().getAngularSpeed()));
}

TEST_F(WallSlideTest, TheActorSnapsOnTheFirstFrameThenTurnsAtTheAngularSpeed) {
    SlideHero& h = onWall(Vec2d(0.f, -6.f));
    // The wall runs down on the hero's left: he faces it, upright.
    m_moverActor->setAngle(1.f);
    EXPECT_TRUE(slide().m_justEntered);
    EXPECT_NEAR(slide().calculateRotation(SlideDt, wallEdge()), 0.f, 1e-6f) << "snapped";
    EXPECT_FALSE(h.isLookingRight());
    slide().m_justEntered = false;
    m_mover->setSpeed(Vec2d(0.f, -1.f)); // 2 pi rad/s
    const f32 turned = slide().calculateRotation(SlideDt, wallEdge());
    EXPECT_NEAR(turned, 1.f - 2.f * MTH_PI * SlideDt, 1e-4f);
    m_moverActor->setAngle(0.05f);
    EXPECT_NEAR(slide().calculateRotation(SlideDt, wallEdge()), 0.f, 1e-6f) << "within a step";
}

TEST_F(WallSlideTest, TheStickAwayFromTheWallLetsGoAfterTheReleaseTime) {
    SlideHero& h = onWall(Vec2d(0.f, -6.f));
    slide().m_entryBoostTimer = 0.f;
    // Facing the wall on the left, the stick right points away.
    int frames = 0;
    bool left = false;
    for (; frames < 30 && !left; ++frames) {
        h.m_moveDir = frames == 5 ? Hero::MoveDir_Up : Hero::MoveDir_Right; // other input restarts the wait
        left = step();
    }
    ASSERT_TRUE(left);
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);
    EXPECT_NEAR(f32(frames), 6.f + 0.2f / SlideDt + 1.f, 1.5f) << "0.2 s after the restart";
    EXPECT_FLOAT_EQ(h.m_wallSlideLockTimer, m_heroTpl.m_wallReleaseTime);
    EXPECT_EQ(h.m_uTurning, 2u) << "an air turn";
    EXPECT_FLOAT_EQ(h.m_lateJumpTimer, m_heroTpl.m_hitReleaseTakeOffTime);
    EXPECT_FALSE(m_mover->isStuck());
}

TEST_F(WallSlideTest, AJumpOnTheEntryFrameIsNoWallJumpThenOneJumpsAway) {
    SlideHero& h = onWall(Vec2d(0.f, -6.f));
    h.m_jumpBufferTimer = 0.1f;
    EXPECT_FALSE(slide().checkStateChange(SlideDt)) << "the entry frame";
    slide().update(SlideDt);
    EXPECT_TRUE(slide().checkStateChange(SlideDt));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateJump);
    EXPECT_EQ(m_ownerLog.wallJumps, 1) << "the wall's owner is told";
    EXPECT_EQ(m_ownerLog.sender, m_moverActor->getRef());
    EXPECT_GT(m_mover->getForce().x, 0.f) << "pushed away from the wall";
    EXPECT_EQ(h.m_uTurning, 1u);
    clearAll();
    m_wallOwner = nullptr;
    // With the wall jump locked: a plain jump from the stand stance, no turn.
    m_ownerLog = WallOwnerLog();
    SlideHero& locked = onWall(Vec2d(0.f, -6.f));
    slide().update(SlideDt);
    locked.m_jumpBufferTimer = 0.1f;
    locked.m_wallJumpLockTimer = 0.3f;
    EXPECT_TRUE(slide().checkStateChange(SlideDt));
    EXPECT_EQ(locked.getCurrentState(), &locked.m_stateJump);
    EXPECT_EQ(locked.m_uTurning, 0u);
    EXPECT_EQ(locked.m_stance, Hero::Stance_Stand);
    EXPECT_EQ(m_ownerLog.wallJumps, 1);
}

TEST_F(WallSlideTest, TheWallEndingRisingHangsOrJumpsAndFallingFalls) {
    struct Case {
        const char* name;
        f32 speedY;
        bool hangFound;
        const char* expect; // "hang", "jump" or "fall"
        int hangTries;
    };
    const Case cases[] = {{"rising at 4 with a hold", 4.f, true, "hang", 1},
                          {"rising at 4 without a hold", 4.f, false, "jump", 1},
                          {"rising at 5", 5.f, true, "jump", 0},
                          {"falling", -3.f, true, "fall", 0}};
    for (const Case& k : cases) {
        SlideHero& h = onWall(Vec2d(0.f, -6.f));
        slide().update(SlideDt);
        h.hangFound = k.hangFound;
        // The wall is gone from under the hero.
        m_mover->unstick(1);
        m_mover->setSpeed(Vec2d(0.f, k.speedY));
        EXPECT_TRUE(slide().checkStateChange(SlideDt)) << k.name;
        EXPECT_EQ(h.hangTries, k.hangTries) << k.name;
        const std::string expect = k.expect;
        if (expect == "hang") {
            EXPECT_EQ(h.hangs, 1) << k.name;
        } else if (expect == "jump") {
            EXPECT_EQ(h.getCurrentState(), &h.m_stateJump) << k.name;
            EXPECT_NEAR(m_mover->getSpeed().y, k.speedY, 1e-4f) << "no new impulse: " << k.name;
            EXPECT_FALSE(h.m_stateJump.m_skipPerformJump) << "used by the jump: " << k.name;
        } else {
            EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling) << k.name;
            EXPECT_FLOAT_EQ(h.m_lateJumpTimer, m_heroTpl.m_hitReleaseTakeOffTime) << k.name;
        }
        clearAll();
        m_wallOwner = nullptr;
    }
}

TEST_F(WallSlideTest, AGroundEdgeBelowLandsAndAFloorBesideLetsGo) {
    // The edge held turns into ground: straight to the idle state.
    SlideHero& h = onWall(Vec2d(0.f, -6.f));
    slide().update(SlideDt);
    PolyLine* floor = line({Vec2d(-20.f, -9.f), Vec2d(20.f, -9.f)});
    StickToPolylineMoverAccess::setStickedEdge(*m_mover, floor, 0);
    EXPECT_TRUE(slide().checkStateChange(SlideDt));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateIdle);
    clearAll();
    m_wallOwner = nullptr;
    // Still on the wall, touching a floor beside it: the wall is lost.
    SlideHero& f = onWall(Vec2d(0.f, -6.f));
    slide().update(SlideDt);
    PolyLine* other = line({Vec2d(-20.f, 4.f), Vec2d(20.f, 4.f)});
    SCollidableContact contact;
    contact.m_owner = other->getRef();
    contact.m_collidable = other->getRef();
    contact.m_edgeIndex = 0;
    contact.m_normal = Vec2d(0.f, -1.f); // toward the floor below
    StickToPolylineMoverAccess::contacts(*m_mover).push_back(contact);
    EXPECT_TRUE(slide().checkStateChange(SlideDt));
    EXPECT_EQ(f.getCurrentState(), &f.m_stateFalling);
}

TEST_F(WallSlideTest, AGeyserLetsGoAndAnAirPunchMarksTheWall) {
    SlideHero& h = onWall(Vec2d(0.f, -6.f));
    slide().update(SlideDt);
    m_ownerLog.geyser = true;
    h.m_polylineRegions.push_back(PolylineRegion{m_wall->getRef(), StringID("geyser")});
    EXPECT_TRUE(slide().checkStateChange(SlideDt));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);
    EXPECT_FALSE(m_mover->isStuck());
    clearAll();
    m_wallOwner = nullptr;
    m_ownerLog = WallOwnerLog();
    SlideHero& p = onWall(Vec2d(0.f, -6.f));
    const ObjectRef wall = m_wall->getRef();
    p.m_hitBufferTimer = 0.1f;
    p.punchAllowed = true;
    EXPECT_TRUE(slide().checkStateChange(SlideDt));
    EXPECT_EQ(p.m_stickWallPolyline, wall) << "the wall is not slid again at once";
    EXPECT_EQ(p.m_stickWallEdgeIndex, 0u);
}

TEST_F(WallSlideTest, TheSlideFallsAtAFractionOfGravity) {
    SlideHero& h = onWall(Vec2d(0.f, -6.f));
    slide().m_entryBoostTimer = 0.f;
    slide().update(SlideDt);
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), m_heroTpl.m_wallSlideGravityFactor);
    m_mover->setSpeed(Vec2d(0.f, 3.f));
    slide().update(SlideDt);
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 1.f) << "a rise keeps full gravity";
    h.changeState(&h.m_stateFalling);
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 1.f);
}

} // namespace
