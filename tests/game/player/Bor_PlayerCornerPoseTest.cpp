// Corner poses and the step out of them, the wall-slide search with its
// fallback, the start of a wall slide, the geyser query, and the set-up of a
// jump out of a hang or a climb.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actors/ActorBind.h"
#include "engine/events/IEventListener.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

// A hero hanging at a given world angle.
class HangingHero : public Hero {
public:
    // Always reports a hang at the origin with the chosen angle, whatever m_hangPolyline refers
    // to, so a test decides the hang by the angle alone.
    bool getWorldHangPos(Vec2d& pos, f32& angle) const override {
        pos = Vec2d(0.f, 0.f);
        angle = hangAngle;
        return true;
    }
    // The jump setting as the jump state takes off with it (the take-off
    // uses it up).
    void startJumpFx() override {
        // The base method is not called here; the override only copies the four members at the
        // moment of take-off.
        takeOffMoveScale = m_jumpMoveScale;
        takeOffSidePush = m_jumpSidePush;
        takeOffForceSideImpulse = m_forceSideImpulse;
        takeOffBlockTime = m_climbJumpAirControlBlockTime;
    }
    f32 hangAngle = 0.f;
    // Start values that no row of the jump test expects for scale, push or impulse flag: if the
    // take-off never runs, the comparison fails instead of passing on a zero.
    f32 takeOffMoveScale = -1.f, takeOffSidePush = -1.f, takeOffBlockTime = -1.f;
    u32 takeOffForceSideImpulse = 9;
};

// Answers the geyser query with yes.
class GeyserOwner final : public IEventListener {
public:
    void onEvent(Event* e) override {
        // Events of another class fail the cast and are neither answered nor counted.
        if (auto* q = DynamicCast<Bor_EventQueryGeyserBehavior>(e)) {
            q->m_value = 1;
            ++asked;
        }
    }
    int asked = 0;
};

class HeroCornerTest : public HeroGroundFixture {
protected:
    // Removes the hero but keeps the polylines, so the rows of a table can share lines built
    // before the loop. The pointer is cleared so that the deleted actor can't be reached through
    // it again.
    void closeHero() {
        delete m_moverActor;
        m_moverActor = nullptr;
    }
};

TEST_F(HeroCornerTest, CornerPosesAtTheEndsOfAFloorEdge) {
    // A wall up to a floor, then a drop: brinks at both ends of edge 1.
    PolyLine* ledge = line({Vec2d(0.f, -5.f), Vec2d(0.f, 0.f), Vec2d(10.f, 0.f), Vec2d(10.f, -5.f)});
    // A single edge with no neighbour on either side, so both of its ends are open.
    PolyLine* alone = line({Vec2d(20.f, 0.f), Vec2d(30.f, 0.f)});
    // Here the neighbouring edges rise to y = 5 instead of dropping, so the corners are walls and
    // not brinks.
    PolyLine* valley = line({Vec2d(40.f, 5.f), Vec2d(40.f, 0.f), Vec2d(50.f, 0.f), Vec2d(50.f, 5.f)});
    struct Case {
        const char* name;
        PolyLine* polyline;
        u32 edge;
        f32 distance;
        bool flipped;
        u32 pose;
    };
    // Pose 1 means the brink is behind the hero, pose 2 that it is ahead, 0 that there is none.
    // The edges are 10 long and the reach is 0.2 from either end: 0.2 still gives a pose and 0.21
    // does not, while 9.8 leaves 10 - 9.8 = 0.2 to the far end. Flipping the hero swaps 1 and 2 at
    // the same spot.
    const Case cases[] = {
        {"at the start, facing right: the brink behind", ledge, 1, 0.2f, false, 1},
        {"at the start, facing left: the brink ahead", ledge, 1, 0.1f, true, 2},
        {"just beyond the reach", ledge, 1, 0.21f, false, 0},
        {"in the middle", ledge, 1, 5.f, false, 0},
        {"at the end, facing right: the brink ahead", ledge, 1, 9.8f, false, 2},
        {"at the end, facing left", ledge, 1, 9.9f, true, 1},
        {"no previous edge is a brink", alone, 0, 0.f, false, 1},
        {"no next edge is a brink", alone, 0, 10.f, false, 2},
        {"a valley has no brink", valley, 1, 0.1f, false, 0},
        {"nor at its end", valley, 1, 9.9f, false, 0},
    };
    for (const Case& k : cases) {
        // A new hero for each row, since the end of the row leaves the turn flag set and that
        // would force pose 0 on the next one.
        Hero& h = hero(Vec2d(0.f, 0.f), k.polyline, k.edge);
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        // The place on the edge is set directly. The hero is created at the origin even for the
        // lines starting at x = 20 and x = 40, so edge and distance decide the pose here.
        StickToPolylineMoverAccess::setRelDist(*m_mover, k.distance);
        m_moverActor->setFlipped(k.flipped ? 1 : 0);
        EXPECT_EQ(h.calculateCornerPose(), k.pose) << k.name;
        // Nothing but the turn flag changes between the two calls, so a pose of 0 now comes from
        // the turn.
        h.m_uTurning = 1;
        EXPECT_EQ(h.calculateCornerPose(), 0u) << "none during a turn: " << k.name;
        closeHero();
    }
}

TEST_F(HeroCornerTest, ANoCornerMaterialHasNoPose) {
    PolyLine* alone = line({Vec2d(20.f, 0.f), Vec2d(30.f, 0.f)});
    Bor_GameMaterial_Template fields;
    // The same line, distance and facing give pose 1 in the test above; this flag on the material
    // is what brings it down to 0.
    fields.m_noCorner = 1;
    dress(alone, material("materials/nocorner.gmt", fields));
    Hero& h = hero(Vec2d(20.f, 0.f), alone, 0);
    StickToPolylineMoverAccess::setRelDist(*m_mover, 0.f);
    EXPECT_EQ(h.calculateCornerPose(), 0u);
}

TEST_F(HeroCornerTest, ExitingAPoseStepsAlongTheEdge) {
    PolyLine* floor = line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    struct Case {
        u32 pose;
        bool flipped;
        f32 dx;
    };
    // Both poses step away from their brink: pose 1 has it behind and moves the way the hero
    // faces, pose 2 has it ahead and moves backwards. Facing right, 0.1 thus gives +0.1 for pose 1
    // and -0.1 for pose 2; flipping reverses both signs.
    const Case cases[] = {{1, false, 0.1f}, {2, false, -0.1f}, {1, true, -0.1f}, {2, true, 0.1f}};
    for (const Case& k : cases) {
        Hero& h = hero(Vec2d(0.f, 0.5f), floor, 0);
        m_moverActor->setFlipped(k.flipped ? 1 : 0);
        // Read after the hero is set up, so only the step itself is measured and not where the
        // set-up placed him.
        const Vec2d before = pos();
        h.exitCornerPose(k.pose, 0.1f);
        EXPECT_NEAR(pos().x - before.x, k.dx, 1e-5f) << k.pose << " " << k.flipped;
        EXPECT_NEAR(pos().y, before.y, 1e-5f);
        closeHero();
    }
}

TEST_F(HeroCornerTest, TheWallSlideSearch) {
    struct Case {
        const char* name;
        bool wall;      // a wall going up at x = 0.4
        bool lowerWall; // a second one at x = -0.4 going down, reaching lower
        bool floor;     // a floor just under the hero
        bool refuses;   // the wall's owner refuses the stick
        bool hurts;     // the wall's material hurts
        Vec2d speed;
        bool flipped;
        const char* found; // "wall", "lower", "" for none
        int result;
    };
    // The result is separate from the wall found: it turns 1 when a floor is touched as well, and
    // the wall is still handed out. A refusing owner gives no wall at all, even with a second wall
    // standing on the other side.
    const Case cases[] = {
        {"moving into a wall", true, false, false, false, false, Vec2d(2.f, 0.f), false, "wall", 0},
        {"facing it without moving", true, false, false, false, false, Vec2d(0.f, 0.f), false, "wall", 0},
        {"facing away, moving away", true, false, false, false, false, Vec2d(-2.f, 0.f), true, "", 0},
        {"a refusing owner ends the search", true, true, false, true, false, Vec2d(2.f, 0.f), false, "", 0},
        {"a hurting wall is no wall", true, false, false, false, true, Vec2d(2.f, 0.f), false, "", 0},
        {"a floor too: the wall and result 1", true, false, true, false, false, Vec2d(2.f, 0.f), false, "wall", 1},
    };
    int n = 0;
    for (const Case& k : cases) {
        PolyLine* wall = nullptr;
        if (k.wall) {
            wall = line({Vec2d(0.4f, -3.f), Vec2d(0.4f, 3.f)}, k.refuses);
            // Takes the newest owner log, so it has to come right after the line that made it and
            // before another line gets an owner.
            if (k.refuses)
                ownerLog(m_ownerLogs.size() - 1).canStick = 0;
        }
        // Dresses the wall made above, so a row that sets hurts must set wall too. The row number
        // in the path gives each row a material of its own.
        if (k.hurts) {
            Bor_GameMaterial_Template fields;
            fields.m_hurtLevel = 1;
            dress(wall, material(("materials/hurt" + std::to_string(n) + ".gmt").c_str(), fields));
        }
        if (k.lowerWall)
            line({Vec2d(-0.4f, 3.f), Vec2d(-0.4f, -3.f)});
        if (k.floor)
            line({Vec2d(-3.f, -0.3f), Vec2d(3.f, -0.3f)});
        ++n;
        Hero& h = hero(Vec2d(0.f, 0.f));
        m_mover->setSpeed(k.speed);
        m_moverActor->setFlipped(k.flipped ? 1 : 0);
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        h.m_airControlTimer = 1.f;
        PolyLine* out = nullptr;
        // Starts at a valid index on purpose: the rows without a wall expect 0xFFFFFFFF, which
        // shows that the search resets the edge when it finds nothing.
        u32 edge = 0;
        const int result = h.findWallSlidingPolyline(ObjectRef(), 0xFFFFFFFFu, &out, &edge, 0, 1);
        const std::string found = k.found;
        EXPECT_EQ(out, found == "wall" ? wall : nullptr) << k.name;
        EXPECT_EQ(edge, out ? 0u : 0xFFFFFFFFu) << k.name;
        EXPECT_EQ(result, k.result) << k.name;
        // Each row builds its own lines, so these have to go along with the hero; a wall left over
        // would take part in the next row's search.
        clearAll();
    }
}

TEST_F(HeroCornerTest, TheLowerOfTwoWallsWinsAndTheFirstOfEquals) {
    // Both walls run upwards, and the open side of a line lies to the left of its direction, as
    // with a floor running to the right. The right wall therefore faces the hero at x = 0 and this
    // one turns its back on him.
    PolyLine* left = line({Vec2d(-0.4f, -3.f), Vec2d(-0.4f, 3.f)});
    PolyLine* right = line({Vec2d(0.4f, -3.f), Vec2d(0.4f, 3.f)});
    (void)left;
    Hero& h = hero(Vec2d(0.f, 0.f));
    h.m_currentGravityDir = Vec2d(0.f, -1.f);
    m_mover->setSpeed(Vec2d(2.f, 0.f));
    PolyLine* out = nullptr;
    u32 edge = 0;
    h.findWallSlidingPolyline(ObjectRef(), 0xFFFFFFFFu, &out, &edge, 0, 1);
    EXPECT_EQ(out, right) << "the left wall's side faces away";
    // Two walls on the same side: the one touching further down wins.
    clearAll();
    // The two walls share no height: this one starts at y = 0 and the other ends at y = -0.05, so
    // with gravity pointing down the other has the lower contact.
    PolyLine* high = line({Vec2d(0.4f, 0.f), Vec2d(0.4f, 3.f)});
    PolyLine* low = line({Vec2d(0.38f, -3.f), Vec2d(0.38f, -0.05f)});
    (void)high;
    Hero& h2 = hero(Vec2d(0.f, 0.f));
    h2.m_currentGravityDir = Vec2d(0.f, -1.f);
    m_mover->setSpeed(Vec2d(2.f, 0.f));
    h2.findWallSlidingPolyline(ObjectRef(), 0xFFFFFFFFu, &out, &edge, 0, 1);
    EXPECT_EQ(out, low);
}

// Beyond the end of a wall, on its corner point itself (a rounding past the
// end): the direction to the actor is zero and its angle is taken as 0, so
// the contact counts instead of being measured at a right angle.
TEST_F(HeroCornerTest, OnTheCornerPointTheContactCounts) {
    PolyLine* block = line({Vec2d(0.4f, -3.f), Vec2d(0.4f, 3.f), Vec2d(5.f, 3.f)});
    // The literal rounds to the next float above 3, about 0.00000024 past the corner: beyond the
    // end of the wall, yet at no measurable distance from it.
    Hero& h = hero(Vec2d(0.4f, 3.0000002f));
    h.m_currentGravityDir = Vec2d(0.f, -1.f);
    PolyLine* out = nullptr;
    // Starts as invalid, so the 0 expected below must have been written by the search.
    u32 edge = 0xFFFFFFFFu;
    const int result = h.findWallSlidingPolyline(ObjectRef(), 0xFFFFFFFFu, &out, &edge, 1, 0);
    EXPECT_EQ(out, block);
    EXPECT_EQ(edge, 0u);
    EXPECT_EQ(result, 1) << "the floor beyond the corner was touched too";
}

TEST_F(HeroCornerTest, TheFallbackOnThePreviousWall) {
    // A wall in two edges turning the same way, out of reach of the probe.
    PolyLine* wall = line({Vec2d(2.f, -3.f), Vec2d(2.f, 1.f), Vec2d(2.1f, 4.f)});
    // The first edge ends at y = -1, below the hero at y = 0, so the search has to look at the
    // next edge. That one runs back to the left and down, and is refused.
    PolyLine* bent = line({Vec2d(8.f, -3.f), Vec2d(8.f, -1.f), Vec2d(7.f, -1.5f)});
    struct Case {
        const char* name;
        PolyLine* polyline;
        u32 edge;
        Vec2d at;
        PolyLine* found;
        u32 foundEdge;
    };
    // The hero stands 3 units from the wall in every row, so it can only come from the previous
    // polyline and edge passed in. At y = 2 he is past the end of edge 0 at y = 1 but within edge
    // 1, which spans 1 to 4, hence edge 1.
    const Case cases[] = {
        {"within its span", wall, 0, Vec2d(-1.f, 0.f), wall, 0},
        {"beyond its end, the next edge turning the same way", wall, 0, Vec2d(-1.f, 2.f), wall, 1},
        {"a neighbour turning back is refused", bent, 0, Vec2d(5.f, 0.f), nullptr, 0xFFFFFFFFu},
    };
    for (const Case& k : cases) {
        Hero& h = hero(k.at);
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        PolyLine* out = nullptr;
        u32 edge = 0;
        h.findWallSlidingPolyline(k.polyline->getRef(), k.edge, &out, &edge, 1, 1);
        EXPECT_EQ(out, k.found) << k.name;
        EXPECT_EQ(edge, k.foundEdge) << k.name;
        closeHero();
    }
    Hero& h = hero(Vec2d(-1.f, 0.f));
    // Preset to a real wall, so the null expected below shows that the search clears its output.
    // The hero stands where the first row above did find the wall.
    PolyLine* out = wall;
    u32 edge = 0;
    h.findWallSlidingPolyline(ObjectRef(12345), 0, &out, &edge, 1, 1);
    EXPECT_EQ(out, nullptr) << "a previous wall that does not resolve gives nothing";
}

TEST_F(HeroCornerTest, TryWallSlideHandsTheWallToItsState) {
    PolyLine* wall = line({Vec2d(0.4f, -3.f), Vec2d(0.4f, 3.f)});
    Hero& h = hero(Vec2d(0.f, 0.f));
    h.m_currentGravityDir = Vec2d(0.f, -1.f);
    m_mover->setSpeed(Vec2d(2.f, 0.f));
    // Each obstacle is raised alone and taken away again before the next. The last call succeeds
    // with nothing else changed, so each refusal came from its own obstacle.
    h.m_wallSlideLockTimer = 0.1f;
    EXPECT_FALSE(h.tryWallSlide(0.f)) << "the cooldown runs";
    h.m_wallSlideLockTimer = 0.f;
    m_mover->setWallRunAllowed(1);
    EXPECT_FALSE(h.tryWallSlide(0.f)) << "sticking to walls";
    m_mover->setWallRunAllowed(0);
    EXPECT_TRUE(h.tryWallSlide(0.f));
    EXPECT_EQ(h.m_stateWallSlide.getWallPolyline(), wall->getRef());
}

TEST_F(HeroCornerTest, TheGeyserQuerySkipsTheHerosOwnChildren) {
    PolyLine* region = line({Vec2d(-1.f, -1.f), Vec2d(1.f, -1.f), Vec2d(1.f, 1.f), Vec2d(-1.f, 1.f)});
    Hero& h = hero(Vec2d(0.f, 0.f));
    Actor geyser;
    GeyserOwner answers;
    // The query reaches the listener through the region's owner actor, so the listener is
    // registered there under the event's class CRC.
    geyser.registerEvent(Bor_EventQueryGeyserBehavior::GetClassCRCStatic(), &answers);
    region->setOwnerActor(&geyser);
    // The region is entered in the hero's list by hand; the test does not depend on detecting the
    // overlap.
    h.m_polylineRegions.push_back({region->getRef(), StringID("Geyser")});
    EXPECT_TRUE(h.isOnGeyser());
    // The same geyser carried by the hero is his own.
    ActorBind* bind = ActorBind::CreateNewObjectStatic();
    bind->setParent(m_moverActor->getRef());
    geyser.setParentBind(bind);
    // The first query has already counted, so the count is reset. Staying at 0 shows that the
    // hero's own child is not even asked, rather than asked and its answer dropped.
    answers.asked = 0;
    EXPECT_FALSE(h.isOnGeyser());
    EXPECT_EQ(answers.asked, 0);
    // The geyser lives on the stack and is destroyed before the fixture is torn down, so the bind
    // to the hero and the region's owner pointer are undone first.
    geyser.setParentBind(nullptr);
    region->setOwnerActor(nullptr);
}

TEST_F(HeroCornerTest, AJumpOutOfAHangOrAClimb) {
    struct Case {
        const char* name;
        bool hanging;
        f32 hangAngle;
        bool flipped;
        u32 vertical, slide, sideImpulse;
        bool sprint;
        f32 stickX;
        const char* state; // "jump" or "hang to jump"
        f32 moveScale, sidePush;
        u32 forceSideImpulse;
    };
    // The same angle of 0.5 leads to different states depending on the facing: unflipped it goes
    // through the hang-to-jump state, flipped it jumps at once. The sliding row has its side
    // impulse flag at 0 and still expects a forced impulse, whereas the vertical rows follow the
    // flag.
    const Case cases[] = {
        {"a hang at the upright", true, 0.f, false, 0, 0, 0, false, 0.f, "jump", 1.3f, 0.f, 0},
        {"a hang angled behind", true, 0.5f, false, 0, 0, 0, false, 0.f, "hang to jump", 1.3f, 0.f, 0},
        {"the same, flipped", true, 0.5f, true, 0, 0, 0, false, 0.f, "jump", 1.3f, 0.f, 0},
        {"a hang with the stick back pushes back", true, 0.f, false, 0, 0, 0, false, -1.f, "jump", 1.3f, 4.f, 0},
        {"a vertical climb", false, 0.f, false, 1, 0, 1, false, 0.f, "jump", 1.4f, 2.f, 1},
        {"a vertical climb with the sprint", false, 0.f, false, 1, 0, 0, true, 0.f, "jump", 1.4f, 4.f, 0},
        {"a sliding climb", false, 0.f, false, 0, 1, 0, false, 0.f, "jump", 1.5f, 3.f, 1},
        {"a plain climb", false, 0.f, false, 0, 0, 1, false, 0.f, "jump", 1.5f, 3.f, 1},
    };
    // The three move scales differ, so the scale found tells which group of settings was used: 1.3
    // for a hang, 1.4 for a vertical climb, 1.5 for the other climbs.
    m_heroTpl.m_hangJumpMoveScale = 1.3f;
    m_heroTpl.m_hangJumpBackPush = 4.f;
    m_heroTpl.m_climbJumpAltMoveScale = 1.4f;
    m_heroTpl.m_climbJumpAltSidePush = 2.f;
    m_heroTpl.m_climbJumpMoveScale = 1.5f;
    m_heroTpl.m_climbJumpSidePush = 3.f;
    for (const Case& k : cases) {
        HangingHero& h = heroOf<HangingHero>(Vec2d(0.f, 0.f));
        h.hangAngle = k.hangAngle;
        m_moverActor->setFlipped(k.flipped ? 1 : 0);
        // This reference is what makes the row a hang; the angle comes from the overridden
        // getWorldHangPos. Rows without it are climbs.
        if (k.hanging)
            h.m_hangPolyline = ObjectRef(99);
        h.m_climbVertical = k.vertical;
        h.m_climbSlide = k.slide;
        h.m_climbSideImpulseFlag = k.sideImpulse;
        h.m_inputSprintHeld = k.sprint ? 1 : 0;
        h.m_moveInput = Vec2d(k.stickX, 0.f);
        h.prepareClimbingJump();
        // The two states are of different classes, so one side is cast to the common base to give
        // the conditional a single type.
        const PlayerControllerState* expected =
            std::string(k.state) == "jump" ? static_cast<PlayerControllerState*>(&h.m_stateJump) : &h.m_stateHangToJump;
        EXPECT_EQ(h.getCurrentState(), expected) << k.name;
        // A direct jump has already taken off inside prepareClimbingJump and used up its setting,
        // so the copies made in startJumpFx are compared. On the way through hang-to-jump no
        // take-off has happened yet, and the values still sit in the hero's members.
        const bool jumped = expected == &h.m_stateJump;
        EXPECT_FLOAT_EQ(jumped ? h.takeOffMoveScale : h.m_jumpMoveScale, k.moveScale) << k.name;
        EXPECT_FLOAT_EQ(jumped ? h.takeOffSidePush : h.m_jumpSidePush, k.sidePush) << k.name;
        EXPECT_EQ(jumped ? h.takeOffForceSideImpulse : h.m_forceSideImpulse, k.forceSideImpulse) << k.name;
        if (k.slide) {
            EXPECT_FLOAT_EQ(jumped ? h.takeOffBlockTime : h.m_climbJumpAirControlBlockTime,
                            m_heroTpl.m_climbEndJumpAirControlTime)
                << k.name;
        }
        // Pulling the stick against the facing does more than add the back push of 4: it also
        // starts a turn.
        if (k.stickX < 0.f) {
            EXPECT_EQ(h.m_uTurning, 1u) << k.name;
        }
        closeHero();
    }
}

} // namespace
