// The hero's take-off: the plain jump, each stance's speed, force and block
// time, the owner's air-control answer, the side impulse, the base's speed
// and the apex lift; the wall jumps: the suitability test, the stuck edge,
// the probe, the event to the wall's owner and the refusal during a
// wall-run jump.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/events/IEventListener.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

// The frame length behind the expected side forces. Changing a speed by d within one step takes a
// force of d / step, so a change of 0.03 needs 1.8.
constexpr f32 JumpTestStep = 1.f / 60.f;

// Answers the air-control query, and notes the wall jumps it is told of.
class WallOwner final : public IEventListener {
public:
    // Plays the part of a polyline's owner. With answer off the query goes back untouched, which
    // the hero must treat like having no owner. The two values differ so that the test can tell
    // them apart: 0.3 ends up as the air-control blend and 0.8 as the block time.
    void onEvent(Event* e) override {
        if (auto* q = DynamicCast<Bor_EventQueryDisableAirControlInfo>(e)) {
            if (!answer)
                return;
            q->m_flag0 = 1;
            q->m_flag1 = 1;
            q->m_flag2 = 0;
            q->m_value0 = 0.3f;
            q->m_value1 = 0.8f;
        } else if (DynamicCast<EventWallJump>(e)) {
            // The sender is kept, not just a count, so that a test can check that the event names
            // the jumping hero's actor.
            senders.push_back(e->getSender());
        }
    }
    bool answer = true;
    std::vector<ObjectRef> senders;
};

class HeroJumpTest : public HeroGroundFixture {
protected:
    // Standing on a long floor, under gravity (0, -1) of the given length.
    Hero& standing(f32 gravity = 40.f) {
        // The floor is built once in a test and shared by its rows. A test that needs a special
        // floor, such as one with an owner, fills m_floor first and this leaves it alone.
        if (!m_floor)
            m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
        Hero& h = hero(Vec2d(0.f, 0.5f), m_floor);
        gravityOf(h, gravity);
        return h;
    }
    // The hero's and its mover's gravity, as a frame would set them.
    void gravityOf(Hero& h, f32 g) {
        // Direction and strength are stored apart, on the hero and on the mover alike. All four
        // have to agree, as the take-off and the apex lift work along this direction.
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        h.m_currentGravity = Vec2d(0.f, -g);
        m_mover->setCurrentGravityDir(h.m_currentGravityDir);
        m_mover->setCurrentGravity(h.m_currentGravity);
    }
    // The take-off from the speed v: the mover's new speed and its force.
    void takeOff(Hero& h, const Vec2d& v) {
        m_mover->setSpeed(v);
        // Forces add up on the mover, so they are cleared first; what getForce returns afterwards
        // comes from PerformJump alone.
        m_mover->resetForces();
        h.PerformJump();
    }
    void closeHero() {
        // Ends the hero of one row so that the next can build its own; a Hero reference taken
        // earlier must not be used after this. The null makes a second call harmless, since
        // deleting a null pointer does nothing.
        delete m_moverActor;
        m_moverActor = nullptr;
    }
    // Stuck to the corner's wall (edge 1) low down, at (1.7, 0.3).
    Hero& stuckToWall(PolyLine* corner) {
        Hero& h = hero(Vec2d(1.7f, 0.3f));
        gravityOf(h, 40.f);
        // The stuck edge is written straight into the mover, with no collision step, so the test
        // decides which wall the hero holds.
        StickToPolylineMoverAccess::setStickedEdge(*m_mover, corner, 1);
        m_moverActor->setPos(Vec3d(1.7f, 0.3f, 0.f));
        return h;
    }
    PolyLine* m_floor = nullptr;
};

// Sets every one-shot request and timer that a take-off should use up, jumps once, and checks that
// they are all cleared along with the speed and force.
TEST_F(HeroJumpTest, APlainJumpKeepsTheSideSpeedAndPushesAgainstGravity) {
    Hero& h = standing();
    // The force is 600 times one of these scales, picked by whether the hero moves. Both at 1 make
    // the expected 600 independent of that choice.
    h.m_jumpMoveScale = h.m_jumpStillScale = 1.f;
    h.m_jumpSidePush = 0.f;
    h.m_groundSlow = 1;
    h.m_jumpBufferTimer = h.m_lateJumpTimer = 0.1f;
    h.m_forceSideImpulse = h.m_keepSideSpeedOnClimbJump = h.m_punchAfterJump = 1;
    // A wall run left over from before the jump: both its timer and the mover's permission must be
    // gone afterwards, or the hero could cling to a wall again while rising.
    h.m_wallRunTimer = 0.3f;
    m_mover->setWallRunAllowed(1);
    m_mover->setWallGravity(0);
    takeOff(h, Vec2d(3.f, 2.f));
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(3.f, 0.f)) << "the vertical speed dropped";
    // The forced side impulse looks at the kept speed, already past its push.
    EXPECT_EQ(m_mover->getForce(), Vec2d(0.f, 600.f));
    EXPECT_EQ(h.m_groundSlow, 0u);
    EXPECT_EQ(h.m_airControlTimer, 0.f);
    EXPECT_EQ(h.m_jumpBufferTimer, 0.f);
    EXPECT_EQ(h.m_lateJumpTimer, 0.f);
    EXPECT_EQ(h.m_forceSideImpulse | h.m_keepSideSpeedOnClimbJump | h.m_punchAfterJump, 0u);
    EXPECT_EQ(h.m_wallRunTimer, 0.f);
    EXPECT_FALSE(m_mover->isWallRunAllowed()) << "the mover stops sticking to walls";
}

TEST_F(HeroJumpTest, EachStanceShapesTheTakeOff) {
    struct Case {
        const char* name;
        // Runs after standing has made the row's hero, and sets just the fields that put it in the
        // stance under test.
        std::function<void(Hero&)> arrange;
        Vec2d speed;
        Vec2d outSpeed, outForce;
        // The expected air-control block time. It must be found both in m_airControlTime, the full
        // length, and in m_airControlTimer, what is left of it.
        f32 block;
        // Expected m_reducedAirForce. The two wall-slide rows are the ones with 1, and the same
        // number tells the loop below whether the mover must have come unstuck.
        u32 reduced;
    };
    const Case cases[] = {
        {"a wall-run jump off a roof",
         [](Hero& h) {
             // Half of the speed along the wall is kept: (4, 1) has 4 along this roof and gives
             // (2, 0). The force is the wall direction turned a quarter to the left, so (-1, 0)
             // gives (0, -1) and the push is 600 downwards.
             h.m_wallRunJumpActive = 1;
             h.m_wallJumpWallDir = Vec2d(-1.f, 0.f);
         },
         Vec2d(4.f, 1.f), Vec2d(2.f, 0.f), Vec2d(0.f, -600.f), 1.2f, 0},
        {"a wall-run jump off a wall",
         [](Hero& h) {
             // The same rule on a wall: (1, 3) has 3 along (0, 1) and gives (0, 1.5), and the
             // quarter turn makes (-1, 0), a push of 600 to the left.
             h.m_wallRunJumpActive = 1;
             h.m_wallJumpWallDir = Vec2d(0.f, 1.f);
         },
         Vec2d(1.f, 3.f), Vec2d(0.f, 1.5f), Vec2d(-600.f, 0.f), 1.2f, 0},
        {"a hang keeping its side speed",
         [](Hero& h) {
             h.m_stance = Hero::Stance_Hang;
             // Keeps the 2 sideways while the 3 upwards is dropped. The climb row below leaves
             // this flag off and loses both.
             h.m_keepSideSpeedOnClimbJump = 1;
             h.m_climbJumpAirControlBlockTime = 0.7f;
         },
         Vec2d(2.f, 3.f), Vec2d(2.f, 0.f), Vec2d(0.f, 600.f), 0.7f, 0},
        {"a climb dropping it",
         [](Hero& h) {
             h.m_stance = Hero::Stance_Climb;
             h.m_climbJumpAirControlBlockTime = 0.4f;
         },
         Vec2d(2.f, 3.f), Vec2d(0.f, 0.f), Vec2d(0.f, 600.f), 0.4f, 0},
        {"a wall slide off a wall on the left",
         [](Hero& h) {
             // A slide pushes two ways: 600 against gravity and 250 away from the wall. The
             // direction (0, -1) turned a quarter to the left is (1, 0), hence +250; the next row
             // has (0, 1) and gets -250.
             h.m_stance = Hero::Stance_WallSlide;
             h.m_wallJumpWallDir = Vec2d(0.f, -1.f);
         },
         Vec2d(0.f, -2.f), Vec2d(0.f, 0.f), Vec2d(250.f, 600.f), 0.5f, 1},
        {"a forced wall slide off a wall on the right",
         [](Hero& h) {
             // The flag alone stands in for the stance, which this row leaves as it was. The
             // take-off uses it up, so the next jump is judged by the real stance.
             h.m_forceWallSlideStance = 1;
             h.m_wallJumpWallDir = Vec2d(0.f, 1.f);
         },
         Vec2d(0.f, -2.f), Vec2d(0.f, 0.f), Vec2d(-250.f, 600.f), 0.5f, 1},
        {"a swing",
         [](Hero& h) {
             h.m_stance = Hero::Stance_Swing;
             // The sign picks the side of the push: -1 times 200.
             h.m_swingJumpSign = -1.f;
         },
         Vec2d(3.f, 3.f), Vec2d(0.f, 0.f), Vec2d(-200.f, 600.f), 0.5f, 0},
        {"a forced speed", [](Hero& h) { h.m_forcedJumpSpeed = Vec2d(1.f, 5.f); }, Vec2d(3.f, 3.f), Vec2d(1.f, 5.f),
         Vec2d(0.f, 600.f), 0.f, 0},
    };
    for (const Case& k : cases) {
        // Each row needs its own hero, because PerformJump clears requests and starts timers that
        // would leak into the next row.
        Hero& h = standing();
        h.m_jumpSidePush = 0.f;
        k.arrange(h);
        takeOff(h, k.speed);
        EXPECT_NEAR(m_mover->getSpeed().x, k.outSpeed.x, 1e-4f) << k.name;
        EXPECT_NEAR(m_mover->getSpeed().y, k.outSpeed.y, 1e-4f) << k.name;
        EXPECT_NEAR(m_mover->getForce().x, k.outForce.x, 1e-3f) << k.name;
        EXPECT_NEAR(m_mover->getForce().y, k.outForce.y, 1e-3f) << k.name;
        EXPECT_FLOAT_EQ(h.m_airControlTime, k.block) << k.name;
        EXPECT_FLOAT_EQ(h.m_airControlTimer, k.block) << k.name;
        EXPECT_EQ(h.m_reducedAirForce, k.reduced) << k.name;
        EXPECT_EQ(m_mover->isStuck(), k.reduced == 0) << k.name << ": a wall slide's jump unsticks";
        EXPECT_EQ(h.m_forceWallSlideStance, 0u) << k.name;
        // A forced speed replaces both parts of the old one, (3, 3) becoming (1, 5), and holds for
        // one jump. The other rows never set it and must find it still at zero.
        EXPECT_EQ(h.m_forcedJumpSpeed, Vec2d(0.f, 0.f)) << k.name;
        closeHero();
    }
}

TEST_F(HeroJumpTest, ThePolylineOwnerMayBlockTheAirControl) {
    m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    Actor owner;
    WallOwner answers;
    // The listener sits on the floor's owner, so the hero's question reaches it through the
    // polyline the hero stands on.
    owner.registerEvent(Bor_EventQueryDisableAirControlInfo::GetClassCRCStatic(), &answers);
    m_floor->setOwnerActor(&owner);
    Hero& h = standing();
    h.m_jumpSidePush = 0.f;
    takeOff(h, Vec2d(3.f, 0.f));
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(0.f, 0.f)) << "an answer drops the speed";
    EXPECT_EQ(h.m_airControlMode, 1u);
    EXPECT_EQ(h.m_airControlValue, 0u);
    EXPECT_FLOAT_EQ(h.m_airControlBlend, 0.3f);
    EXPECT_FLOAT_EQ(h.m_airControlTimer, 0.8f);
    closeHero();
    // Without an answer the plain rules hold.
    answers.answer = false;
    // Same floor and same owner as before, with the answer as the one difference, so the kept
    // speed of 3 and the timer at 0 follow from the silence.
    Hero& again = standing();
    again.m_jumpSidePush = 0.f;
    takeOff(again, Vec2d(3.f, 0.f));
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(3.f, 0.f));
    EXPECT_EQ(again.m_airControlTimer, 0.f);
    EXPECT_EQ(again.m_airControlValue, 0u);
    closeHero();
    // The floor outlives this function and the owner does not, so the link is cut before the owner
    // is destroyed.
    m_floor->setOwnerActor(nullptr);
}

// Checks the sideways push of a take-off. With T = 3 / 60 = 0.05 and a speed of 0.02 the same way,
// the force is 0.03 x 60 = 1.8. A speed of -0.02 is not made up for: the force is 0.05 x 60 = 3,
// not 4.2. A speed already beyond T gets nothing.
TEST_F(HeroJumpTest, TheSideImpulse) {
    struct Case {
        const char* name;
        u32 moveDir;
        Vec2d stick;
        u32 forced;
        f32 push;
        // The side part of this scales the push: the same 3 as in the opposed row becomes 6 with a
        // frame force of 2.
        Vec2d frameForce;
        Vec2d speed;
        Vec2d force;
    };
    // T = push x step; the force brings the side speed to T in one step.
    const Case cases[] = {
        {"standing still: the still scale", Hero::MoveDir_None, Vec2d(0.f, 0.f), 0, 3.f, Vec2d(0.f, 0.f),
         Vec2d(0.02f, 0.f), Vec2d(0.f, 1200.f)},
        {"moving the same way as the speed", Hero::MoveDir_Right, Vec2d(1.f, 0.f), 0, 3.f, Vec2d(0.f, 0.f),
         Vec2d(0.02f, 0.f), Vec2d((0.05f - 0.02f) / JumpTestStep, 1800.f)},
        {"moving against the speed", Hero::MoveDir_Right, Vec2d(1.f, 0.f), 0, 3.f, Vec2d(0.f, 0.f), Vec2d(-0.02f, 0.f),
         Vec2d(3.f, 1800.f)},
        {"already past the push", Hero::MoveDir_Left, Vec2d(-1.f, 0.f), 0, 3.f, Vec2d(0.f, 0.f), Vec2d(-1.f, 0.f),
         Vec2d(0.f, 1800.f)},
        {"forced, standing: along the look", Hero::MoveDir_None, Vec2d(0.f, 0.f), 1, 120.f, Vec2d(0.f, 0.f),
         Vec2d(0.f, 0.f), Vec2d((2.f - 1.f) / JumpTestStep, 1800.f)},
        {"scaled by the frame's move force", Hero::MoveDir_Right, Vec2d(1.f, 0.f), 0, 3.f, Vec2d(2.f, 0.f),
         Vec2d(-0.02f, 0.f), Vec2d(6.f, 1800.f)},
        {"the setting (1, 1, 0) never fires", Hero::MoveDir_Right, Vec2d(1.f, 0.f), 0, 0.f, Vec2d(0.f, 0.f),
         Vec2d(0.f, 0.f), Vec2d(0.f, 1800.f)},
    };
    for (const Case& k : cases) {
        Hero& h = standing();
        // Two different scales show which one was used: 600 x 3 = 1800 when moving or forced, 600
        // x 2 = 1200 when standing still.
        h.m_jumpMoveScale = 3.f;
        h.m_jumpStillScale = 2.f;
        h.m_jumpSidePush = k.push;
        h.m_moveDir = Hero::EMoveDir(k.moveDir);
        h.m_moveData.m_appliedVector = k.stick;
        h.m_forceSideImpulse = k.forced;
        h.m_frameAppliedForce = k.frameForce;
        takeOff(h, k.speed);
        EXPECT_NEAR(m_mover->getForce().x, k.force.x, 1e-2f) << k.name;
        EXPECT_NEAR(m_mover->getForce().y, k.force.y, 1e-2f) << k.name;
        EXPECT_FLOAT_EQ(h.m_jumpSidePush, k.push) << k.name << ": the push keeps its value";
        closeHero();
    }
}

// The base's speed is turned into force over one step: 2 x 0.5 x 60 = 60 sideways, and 1 x 1 x 60
// = 60 on top of the jump's 600. A sinking base adds nothing upwards, so it can't weaken the jump.
TEST_F(HeroJumpTest, TheBaseSpeedIsInherited) {
    struct Case {
        const char* name;
        Vec2d base;
        f32 sideFactor, upFactor;
        Vec2d force;
    };
    const Case cases[] = {
        {"side and up", Vec2d(2.f, 1.f), 0.5f, 1.f, Vec2d(60.f, 660.f)},
        {"a base moving down gives no up part", Vec2d(2.f, -1.f), 0.5f, 1.f, Vec2d(60.f, 600.f)},
        {"no factors", Vec2d(2.f, 1.f), 0.f, 0.f, Vec2d(0.f, 600.f)},
        {"a still base", Vec2d(0.f, 0.f), 1.f, 1.f, Vec2d(0.f, 600.f)},
    };
    for (const Case& k : cases) {
        Hero& h = standing();
        h.m_jumpSidePush = 0.f;
        h.m_baseSpeed = k.base;
        h.m_baseSpeedSideFactor = k.sideFactor;
        h.m_baseSpeedUpFactor = k.upFactor;
        takeOff(h, Vec2d(0.f, 0.f));
        EXPECT_NEAR(m_mover->getForce().x, k.force.x, 1e-2f) << k.name;
        EXPECT_NEAR(m_mover->getForce().y, k.force.y, 1e-2f) << k.name;
        closeHero();
    }
}

// The lift depends on p = gravity x upward speed. Inside the band it is gravity x (0.25 + 0.25 x p
// / 8): gravity 1 and speed 4 give p = 4 and 0.375. Gravity 10 with the same speed gives 40, past
// the band, and no lift. When lo equals hi that fraction would divide by zero, and the full 0.5 is
// expected.
TEST_F(HeroJumpTest, TheApexLiftActsInItsBandOfGravityTimesSpeed) {
    struct Case {
        const char* name;
        f32 gravity, upSpeed;
        f32 lo, hi;
        f32 lift; // along up, per unit of gravity
    };
    const Case cases[] = {
        {"gravity 1, half way up the band", 1.f, 4.f, 0.f, 8.f, 0.375f},
        {"gravity 1, near the top", 1.f, 0.5f, 0.f, 8.f, 0.25f + 0.25f * (0.5f / 8.f)},
        {"gravity 10, out of the band", 10.f, 4.f, 0.f, 8.f, 0.f},
        {"gravity 10, in it", 10.f, 0.5f, 0.f, 8.f, 0.25f + 0.25f * (5.f / 8.f)},
        {"falling", 10.f, -1.f, 0.f, 8.f, 0.f},
        {"an empty band counts as its end", 1.f, 4.f, 8.f, 8.f, 0.5f},
    };
    for (const Case& k : cases) {
        // Placed in the air with no floor, since a hero stuck to the ground gets no lift.
        mover(Vec2d(0.f, 5.f));
        m_hero = zoktest::addLoadedComponent<Hero>(*m_moverActor, m_heroTpl);
        Hero& h = *m_hero;
        gravityOf(h, k.gravity);
        // Changed after the hero was loaded, so addJumpAirImpulse has to read the band from the
        // template at the time of the call.
        m_heroTpl.m_airImpulseMinUpSpeed = k.lo;
        m_heroTpl.m_airImpulseMaxUpSpeed = k.hi;
        m_mover->setSpeed(Vec2d(0.f, k.upSpeed));
        m_mover->resetForces();
        h.addJumpAirImpulse();
        EXPECT_NEAR(m_mover->getForce().y, k.lift * k.gravity, 1e-4f) << k.name;
        EXPECT_EQ(m_mover->getForce().x, 0.f) << k.name;
        closeHero();
    }
    // Stuck to the ground there is no lift, outside the wall slide.
    m_heroTpl.m_airImpulseMinUpSpeed = 0.f;
    // The last row left an empty band in the shared template, so the normal one is put back for
    // the checks on the ground.
    m_heroTpl.m_airImpulseMaxUpSpeed = 8.f;
    Hero& h = standing(1.f);
    m_mover->setSpeed(Vec2d(0.f, 4.f));
    m_mover->resetForces();
    h.addJumpAirImpulse();
    EXPECT_EQ(m_mover->getForce(), Vec2d(0.f, 0.f));
    // Same speed and still stuck; the stance alone brings the lift back. The forces need no reset
    // in between, as the first call added none.
    h.m_stance = Hero::Stance_WallSlide;
    h.addJumpAirImpulse();
    EXPECT_NEAR(m_mover->getForce().y, 0.375f, 1e-4f);
    closeHero();
}

// --- wall jumps ----------------------------------------------------------------------------

TEST_F(HeroJumpTest, AWallIsGoodAwayFromTheStickAndStraightBesideAFloor) {
    // A floor, then a wall going up at x = 2 (its outward normal points left).
    PolyLine* corner = line({Vec2d(-10.f, 0.f), Vec2d(2.f, 0.f), Vec2d(2.f, 6.f)});
    Hero& h = hero(Vec2d(1.7f, 0.3f));
    gravityOf(h, 40.f);
    // Neither 0 nor 1, so the first check also proves that the function writes its result.
    int straight = 9;
    h.m_moveDir = Hero::MoveDir_Left;
    EXPECT_TRUE(h.isEdgeGoodForWallJump(corner, 1, &corner->getEdgeAt(1), straight));
    EXPECT_EQ(straight, 0) << "the stick away from the wall: no corner search";
    h.m_moveDir = Hero::MoveDir_None;
    EXPECT_TRUE(h.isEdgeGoodForWallJump(corner, 1, &corner->getEdgeAt(1), straight));
    EXPECT_EQ(straight, 1) << "the floor within 0.4";
    // Same wall and same stick, but 2 above the floor instead of 0.3, which is beyond the 0.4
    // reach.
    m_moverActor->setPos(Vec3d(1.7f, 2.f, 0.f));
    EXPECT_TRUE(h.isEdgeGoodForWallJump(corner, 1, &corner->getEdgeAt(1), straight));
    EXPECT_EQ(straight, 0) << "the floor out of reach";
    EXPECT_FALSE(h.isEdgeGoodForWallJump(corner, 0, &corner->getEdgeAt(0), straight)) << "a floor is no wall";
    // A wall that hurts is never good.
    Bor_GameMaterial_Template fields;
    fields.m_hurtLevel = 1;
    dress(corner, material("materials/hurts.gmt", fields));
    // The stick points away again, the setting that passed at the start, so the refusal comes from
    // the material.
    h.m_moveDir = Hero::MoveDir_Left;
    EXPECT_FALSE(h.isEdgeGoodForWallJump(corner, 1, &corner->getEdgeAt(1), straight));
}

TEST_F(HeroJumpTest, StuckToAWallBesideAFloorTheStraightJumpIsCancelledByStickToWalls) {
    PolyLine* corner = line({Vec2d(-10.f, 0.f), Vec2d(2.f, 0.f), Vec2d(2.f, 6.f)});
    Hero& h = stuckToWall(corner);
    // Starting from the fall makes the change to the jump state visible.
    h.changeState(&h.m_stateFalling);
    ASSERT_TRUE(m_mover->isStuck());
    // The floor is 0.3 below, which would make this a straight jump. Being allowed to run on walls
    // overrides that, and the wall direction is then edge 1's own, from (2, 0) up to (2, 6).
    m_mover->setWallRunAllowed(1);
    ASSERT_TRUE(h.tryWallJump(1));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateJump);
    EXPECT_EQ(h.m_wallRunJumpActive, 1u) << "a wall jump, off the wall the hero ran on";
    EXPECT_EQ(h.m_wallJumpWallDir, Vec2d(0.f, 1.f));
    closeHero();
    // Not sticking to walls: the floor beside makes it a straight jump.
    Hero& again = stuckToWall(corner);
    again.changeState(&again.m_stateFalling);
    m_mover->setWallRunAllowed(0);
    ASSERT_TRUE(again.tryWallJump(1));
    EXPECT_EQ(again.getCurrentState(), &again.m_stateJump);
    EXPECT_EQ(again.m_wallRunJumpActive, 0u);
    EXPECT_EQ(again.m_uTurning, 0u) << "a straight jump turns nothing";
    closeHero();
}

TEST_F(HeroJumpTest, UnderARoofTheWallRunJumpPushesDownAndKeepsHalfTheSpeed) {
    PolyLine* roof = line({Vec2d(10.f, 3.f), Vec2d(-10.f, 3.f)});
    Hero& h = hero(Vec2d(0.f, 2.5f), roof, 0);
    gravityOf(h, 40.f);
    h.changeState(&h.m_stateFalling);
    // Makes sure that the edge counts as a roof before the jump is judged; otherwise the numbers
    // below would test another case.
    ASSERT_EQ(m_mover->getEdgeOrientationType(roof->getEdgeAt(0).getDirection()), 2u);
    m_mover->setWallRunAllowed(1);
    m_mover->setSpeed(Vec2d(4.f, 0.f));
    m_mover->resetForces();
    ASSERT_TRUE(h.tryWallJump(1));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateJump);
    EXPECT_NEAR(m_mover->getSpeed().x, 2.f, 1e-4f);
    EXPECT_NEAR(m_mover->getSpeed().y, 0.f, 1e-4f);
    EXPECT_NEAR(m_mover->getForce().y, -600.f, 1e-3f);
    EXPECT_FLOAT_EQ(h.m_airControlTimer, m_heroTpl.m_wallRunJumpAirControlBlockTime);
    // The jump state runs it as a wall-run jump.
    EXPECT_FLOAT_EQ(h.m_stateJump.m_wallRunJumpTimer, m_heroTpl.m_jumpSetupFactor);
    // Entering the jump state must pick up the wall-run flag and switch the gravity mode, not just
    // run as a plain jump.
    EXPECT_EQ(h.m_gravityMode, 7u);
    // And refuses another wall jump meanwhile.
    EXPECT_FALSE(h.tryWallJump(0));
    EXPECT_FALSE(h.tryWallJump(1));
    closeHero();
}

// The hero hangs free beside a wall and has to find it by probing. Speed matters just when it
// faces the wall: looking away it may even move toward the wall and still jump, while facing it
// and moving into it is refused.
TEST_F(HeroJumpTest, TheProbeTakesAWallFacedOrNotMovedAwayFrom) {
    struct Case {
        const char* name;
        bool flipped;
        Vec2d speed;
        bool jumps;
    };
    // The wall is on the hero's right; the contact normal points into it.
    const Case cases[] = {
        {"looking away from the wall", true, Vec2d(1.f, 0.f), true},
        {"looking at it, not moving toward it", false, Vec2d(-1.f, -1.f), true},
        {"looking at it and moving into it", false, Vec2d(1.f, 0.f), false},
    };
    for (const Case& k : cases) {
        PolyLine* wall = line({Vec2d(2.f, 10.f), Vec2d(2.f, -10.f)});
        Actor owner;
        WallOwner told;
        owner.registerEvent(EventWallJump::GetClassCRCStatic(), &told);
        wall->setOwnerActor(&owner);
        mover(Vec2d(0.f, 0.f));
        const f32 r = m_mover->getRadius();
        // Leaves a gap of 0.02 between the hero's circle and the wall: near enough for the probe,
        // without being stuck to it. The radius comes from the mover, so the mover is made first
        // and then moved.
        m_moverActor->setPos(Vec3d(2.f - r - 0.02f, 0.f, 0.f));
        m_hero = zoktest::addLoadedComponent<Hero>(*m_moverActor, m_heroTpl);
        Hero& h = *m_hero;
        gravityOf(h, 40.f);
        h.changeState(&h.m_stateFalling);
        m_moverActor->setFlipped(k.flipped ? 1 : 0);
        m_mover->setSpeed(k.speed);
        EXPECT_EQ(h.tryWallJump(0), k.jumps) << k.name;
        if (k.jumps) {
            EXPECT_EQ(h.getCurrentState(), &h.m_stateJump) << k.name;
            // An ASSERT, because the next line reads the first element and would run past an empty
            // list.
            ASSERT_EQ(told.senders.size(), 1u) << k.name;
            EXPECT_EQ(told.senders[0], m_moverActor->getRef()) << k.name;
            EXPECT_TRUE(h.isLookingRight()) << k.name << ": facing the wall, then turning away";
            EXPECT_EQ(h.m_uTurning, 1u) << k.name;
            // The edge runs downwards, yet the stored direction points up, so that its quarter
            // turn to the left is (-1, 0), away from a wall on the right.
            EXPECT_EQ(h.m_wallJumpWallDir, Vec2d(0.f, 1.f)) << k.name;
            EXPECT_LT(m_mover->getForce().x, 0.f) << k.name << ": pushed off the wall";
        } else {
            EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling) << k.name;
            EXPECT_TRUE(told.senders.empty()) << k.name;
        }
        // The owner and its listener live for one pass of the loop, so the wall must let go of
        // them before the pass ends.
        wall->setOwnerActor(nullptr);
        clearAll();
    }
}

} // namespace
