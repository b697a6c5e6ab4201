// The character mover on small polyline fixtures: landing and standing,
// ends, walls, bends, memories, visited edges, corners touched at once,
// moving polylines, its events and its record.
#include "StickToPolylineTestSupport.h"

#include <cmath>

#include "../../support/Bytes.h"
#include "core/math/MathConstants.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/physics/PhysBody.h"
#include "gameplay/physics/StickToPolylineMath.h"

namespace movertest {

// The basic contract of a landing: one stick report to the owner, one update event, a place
// exactly one radius above the edge, and silence from then on.
TEST_F(MoverFixture, FallsLandsOnceAndThenStandsStill) {
    // The last argument gives the polyline an owner whose events are recorded in ownerLog(0).
    PolyLine* ground = line({Vec2d(-10, 0), Vec2d(10, 0)}, true);
    mover(Vec2d(0, 3));
    frames(60);
    ASSERT_TRUE(m_mover->isStuck());
    EXPECT_EQ(m_mover->getStickedPolylineRef(), ground->getRef());
    EXPECT_EQ(m_mover->getStickedEdgeIndex(), 0u);
    EXPECT_NEAR(pos().y, 1.f, 1e-4f) << "the circle rests on the edge";
    EXPECT_NEAR(pos().x, 0.f, 1e-4f);
    EXPECT_EQ(m_moverActor->getAngle(), 0.f);
    EXPECT_EQ(ownerLog(0).lines, std::vector<std::string>{"stick " + std::to_string(ground->getRef().getValue()) +
                                                          " edge 0 stuck 1 weight 1.00"});
    EXPECT_EQ(m_log.count("update"), 1);
    EXPECT_GT(ownerLog(0).queries, 0) << "the owner was asked first";

    // Standing still: nothing moves, nothing more is told.
    const Vec2d rest = pos();
    frames(30);
    EXPECT_EQ(pos(), rest);
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(0, 0));
    EXPECT_EQ(ownerLog(0).lines.size(), 1u);
    // The weight still presses on the ground although the speed is 0.
    EXPECT_GT(m_mover->getGroundPressure(), 0.f);
}

TEST_F(MoverFixture, AnOwnerThatRefusesIsNeitherStuckToNorAnObstacle) {
    line({Vec2d(-10, 0), Vec2d(10, 0)}, true);
    // Two separate answers: one refuses standing on the edge, the other refuses being stopped by
    // it. Falling through takes both.
    ownerLog(0).canStick = 0;
    ownerLog(0).canCollide = 0;
    mover(Vec2d(0, 3));
    frames(30);
    EXPECT_FALSE(m_mover->isStuck());
    EXPECT_LT(pos().y, 0.f) << "fell through";
}

TEST_F(MoverFixture, WalkingOffAnOpenEndFliesOffFastOrRollsHalfWayWhenSlow) {
    struct Row {
        f32 speed;
        bool rolls; // seen rolling around the end point before leaving
    } rows[] = {{5.f, false}, {0.5f, true}};
    // At 0.5 units per second the 1.5 units to the end take about 3 s; the loop allows 600 frames,
    // or 10 s.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.speed);
        // Starts the row from nothing, so that ownerLog(0) is the owner of this row's ground.
        clearAll();
        PolyLine* ground = line({Vec2d(-10, 0), Vec2d(0, 0)}, true);
        mover(Vec2d(-1.5f, 1.f));
        m_mover->forceFindStickEdge();
        ASSERT_TRUE(m_mover->isStuck());
        m_mover->setFrictionMultiplier(Ice);
        m_mover->setSpeed(Vec2d(row.speed, 0));
        bool rolled = false;
        int frame = 0;
        for (; frame < 600 && m_mover->isStuck(); ++frame) {
            frames(1);
            // A distance beyond the edge's length means that the circle is still stuck but already
            // turning about the end point.
            if (m_mover->isStuck() && m_mover->getRelDist() > ground->getEdgeAt(0).getLength())
                rolled = true;
        }
        EXPECT_FALSE(m_mover->isStuck()) << "left the edge";
        EXPECT_EQ(rolled, row.rolls);
        EXPECT_TRUE(ownerLog(0).has("stick " + std::to_string(ground->getRef().getValue()) + " edge 0 stuck 0"));
        frames(60);
        EXPECT_LT(pos().y, -5.f) << "and fell";
    }
}

// The wall is at x = 5 and the radius is 1, so the centre stops at x = 4, where the circle touches
// both edges. In 90 frames at 6 units per second it would otherwise go 9 units.
TEST_F(MoverFixture, AWallWithoutWallRunningBlocksWhereTheCircleTouchesBothEdges) {
    PolyLine* p = line({Vec2d(-10, 0), Vec2d(5, 0), Vec2d(5, 6)}, true);
    mover(Vec2d(0, 1));
    m_mover->forceFindStickEdge();
    m_mover->setFrictionMultiplier(Ice);
    m_mover->setSpeed(Vec2d(6, 0));
    frames(90);
    ASSERT_TRUE(m_mover->isStuck());
    // It stays on the ground edge: without leave to run on walls, touching the wall does not
    // change the edge.
    EXPECT_EQ(m_mover->getStickedEdgeIndex(), 0u);
    EXPECT_NEAR(pos().x, 4.f, 1e-3f);
    EXPECT_NEAR(pos().y, 1.f, 1e-3f);
    const std::string ref = std::to_string(p->getRef().getValue());
    // The mover sends it: the wall's owner can ask who hit it.
    EXPECT_TRUE(m_log.has("blocked " + ref + " edge 1 from " + std::to_string(m_moverActor->getRef().getValue())));
    // The hit is told on both sides: the mover's actor hears that it was blocked and by which
    // edge, the polyline's owner that its edge was in the way.
    EXPECT_TRUE(ownerLog(0).has("blocking " + ref + " edge 1"));
}

// Round a closed box drawn clockwise (its sides' left normals outward): a
// wall runner pushed along its ground, that keeps to falling corners and is
// handed its way each frame, rolls round every right-angled corner, down the side, along the
// underside and up the other side; without the way, with the falling-corner
// switch on or with a way against its motion it flies off the first corner
// at its speed.
TEST_F(MoverFixture, AWallRunnerHandedItsWayWalksRoundABox) {
    struct Row {
        const char* name;
        i32 detachAtFallingCorners;
        f32 way; // the wall-run direction handed each frame: ground direction times this
        bool goesRound;
    } rows[] = {
        {"handed its way", 0, 1.f, true},
        {"no way handed", 0, 0.f, false},
        {"leaving falling corners", 1, 1.f, false},
        {"a way against its motion", 0, -1.f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        clearAll();
        // Below the walking speed of 3, so that slowness is not what makes a row fail to climb.
        m_tpl.m_minWallSpeed = 1.f;
        // The first point is repeated at the end to close the box, and the polyline is marked as a
        // loop and recomputed. The edges are 0 for the top, 1 for the right side, 2 for the
        // underside and 3 for the left side.
        PolyLine* box = line({Vec2d(-3, 2), Vec2d(3, 2), Vec2d(3, -2), Vec2d(-3, -2), Vec2d(-3, 2)});
        box->setLoop(1);
        box->forceRecomputeData();
        mover(Vec2d(0.f, 3.f));
        m_mover->forceFindStickEdge();
        ASSERT_TRUE(m_mover->isStuck());
        m_mover->setFrictionMultiplier(Ice);
        m_mover->setWallRunAllowed(1);
        m_mover->setDetachAtFallingWallCorners(r.detachAtFallingCorners);
        m_mover->enableMaxSpeedClamping(3.f, 0.f, 0.f);
        m_mover->setSpeed(Vec2d(3.f, 0.f));
        // The sides in the order it stands on them.
        std::vector<u32> sides{0u};
        // What a walking controller does each frame.
        auto walk = [&] {
            m_mover->setWallRunDir(m_mover->getGroundDir() * r.way);
            m_mover->setForce(m_mover->getGroundDir() * 30.f);
            frames(1);
        };
        // From the middle of the top and back to it are 17 units of sides, plus four quarter turns
        // of radius 1 of about 6.3 units: some 7.8 s at speed 3, within the limit of 12 s. Five
        // entries mean the top has been reached again.
        for (int i = 0; i < 60 * 12 && m_mover->isStuck() && sides.size() < 5; ++i) {
            walk();
            // An edge is added when it differs from the last one, so the list holds the order of
            // sides and not one entry per frame.
            if (m_mover->isStuck() && m_mover->getStickedEdgeIndex() != sides.back())
                sides.push_back(m_mover->getStickedEdgeIndex());
        }
        if (r.goesRound) {
            EXPECT_EQ(sides, (std::vector<u32>{0u, 1u, 2u, 3u, 0u}));
            // Half a second more, to leave the last corner behind; on the flat top the centre is
            // at 2 + 1 = 3.
            for (int i = 0; i < 30; ++i)
                walk();
            EXPECT_TRUE(m_mover->isStuck());
            EXPECT_NEAR(pos().y, 3.f, 1e-3f) << "back on top";
        } else {
            EXPECT_EQ(sides, std::vector<u32>{0u});
            EXPECT_FALSE(m_mover->isStuck()) << "flew off the first corner";
            EXPECT_GT(pos().x, 3.f);
        }
    }
}

// Moving between edges of the same polyline is not a landing: the owner hears one change and
// neither a second stick nor a release.
TEST_F(MoverFixture, CrossingAJoinBetweenEdgesOfOnePolylineChangesEdgeOnly) {
    PolyLine* p = line({Vec2d(-10, 0), Vec2d(0, 0), Vec2d(10, 0.5f)}, true);
    mover(Vec2d(-2, 1));
    m_mover->forceFindStickEdge();
    m_mover->setFrictionMultiplier(Ice);
    m_mover->setSpeed(Vec2d(5, 0));
    // Taken after the forced stick, so that its report is left out of the comparison.
    const size_t before = ownerLog(0).lines.size();
    frames(60);
    ASSERT_TRUE(m_mover->isStuck());
    EXPECT_EQ(m_mover->getStickedEdgeIndex(), 1u);
    const std::vector<std::string> after(ownerLog(0).lines.begin() + before, ownerLog(0).lines.end());
    EXPECT_EQ(after, std::vector<std::string>{"change " + std::to_string(p->getRef().getValue()) + " edge 1"});
    // One second at 5 units per second from x = -2 ends near x = 3.
    EXPECT_GT(pos().x, 2.f);
}

TEST_F(MoverFixture, SpeedKeptOverBends) {
    // The mover's place plays no part; it is there because the transfer uses its template's loss
    // range.
    mover(Vec2d(0, 0));
    // kept is the length of the speed after the bend, from 10 before it. The loss grows with the
    // rise of the bend: at 0.45, half way through the range, it is half of the maximal 10 %, which
    // leaves 9.5.
    struct Row {
        f32 bend; // radians, positive rises
        int backwards;
        f32 kept;
    } rows[] = {
        {0.05f, 0, 10.f}, // below the loss range
        {1.0f, 0, 9.f},   // the maximal loss of 10 %
        {0.45f, 0, 9.5f}, // half way through the range
        {-1.0f, 0, 10.f}, // downhill never loses
        {-1.0f, 1, 9.f},  // backwards, the same bend rises
    };
    for (const Row& r : rows) {
        const Vec2d oldDir(1, 0);
        const Vec2d newDir(std::cos(r.bend), std::sin(r.bend));
        // Going backwards, the speed points against the edge's direction, and it must still do so
        // on the new edge.
        Vec2d speed = oldDir * (r.backwards ? -10.f : 10.f);
        m_mover->transferSpeedToNewEdge(oldDir, newDir, r.backwards, speed);
        EXPECT_NEAR(std::sqrt(speed.sqrnorm()), r.kept, 1e-4f) << r.bend << " " << r.backwards;
        EXPECT_NEAR(speed.dot(newDir), r.backwards ? -r.kept : r.kept, 1e-4f) << "along the new edge";
    }
    // Equal ends of the loss range: no division, the start value.
    m_tpl.m_speedLossAngleMin = m_tpl.m_speedLossAngleMax = 0.5f;
    Vec2d speed(10, 0);
    m_mover->transferSpeedToNewEdge(Vec2d(1, 0), Vec2d(std::cos(1.f), std::sin(1.f)), 0, speed);
    EXPECT_NEAR(std::sqrt(speed.sqrnorm()), 10.f, 1e-4f);
}

// The clamp brings the speed towards the limit instead of cutting it: 20 is 10 over the limit,
// then 15 is 5 over, then 12.5.
TEST_F(MoverFixture, SoftClampingHalvesTheExcessEachFrame) {
    mover(Vec2d(0, 50));
    // The gravity direction decides what counts as horizontal and vertical, so it must be set
    // before the clamp is used.
    m_mover->setCurrentGravityDir(Vec2d(0, -1));
    m_mover->enableMaxSpeedClamping(0.f, 10.f, 0.f);
    Vec2d speed(20, -30);
    m_mover->clampWithMaxSpeed(speed);
    EXPECT_FLOAT_EQ(speed.x, 15.f);
    EXPECT_FLOAT_EQ(speed.y, -30.f) << "no vertical limit";
    m_mover->clampWithMaxSpeed(speed);
    EXPECT_FLOAT_EQ(speed.x, 12.5f);
    // Without gravity the world axes hold, the speed is not lost.
    m_mover->setCurrentGravityDir(Vec2d(0, 0));
    speed = Vec2d(20, 3);
    m_mover->clampWithMaxSpeed(speed);
    EXPECT_FLOAT_EQ(speed.x, 15.f);
    EXPECT_FLOAT_EQ(speed.y, 3.f);
    m_mover->disableMaxSpeed();
    // With the limit off, 15 stays as it is although it is above 10.
    m_mover->clampWithMaxSpeed(speed);
    EXPECT_FLOAT_EQ(speed.x, 15.f);
}

TEST(StickToPolylineAverageTest, ASignChangeRestartsTheWindow) {
    // The window has 15 places and the sum is divided by 15 even while it is filling: two samples
    // of 1 give 2 / 15.
    f32 history[15] = {};
    f32 average = 0.f;
    StickToPolylinePhysComponent::measureValueAverage(1.f, 1, average, history);
    StickToPolylinePhysComponent::measureValueAverage(1.f, 1, average, history);
    EXPECT_FLOAT_EQ(average, 2.f / 15.f);
    // With the reset flag, a sample of the other sign clears the window first; the newest sample
    // is stored in the last place.
    StickToPolylinePhysComponent::measureValueAverage(-1.f, 1, average, history);
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(history[i], 0.f) << i;
    EXPECT_EQ(history[14], -1.f);
    EXPECT_FLOAT_EQ(average, -1.f / 15.f);
    // Without reset the window slides.
    StickToPolylinePhysComponent::measureValueAverage(3.f, 0, average, history);
    EXPECT_EQ(history[13], -1.f);
    EXPECT_FLOAT_EQ(average, 2.f / 15.f);
}

// Without this wait, a mover that has just let go of an edge could be caught by it, or by the edge
// next to it, on the following frame.
TEST_F(MoverFixture, LeftEdgesAndTheirNeighboursWaitATenthOfASecond) {
    PolyLine* p = line({Vec2d(0, 0), Vec2d(2, 0), Vec2d(4, 0), Vec2d(6, 0), Vec2d(8, 0)});
    mover(Vec2d(3, 1));
    m_mover->forceFindStickEdge();
    ASSERT_EQ(m_mover->getStickedEdgeIndex(), 1u);
    m_mover->unstick(0);
    ASSERT_EQ(m_mover->getRecentlyLeftEdges().size(), 1u);
    // Builds a contact by hand in the middle of the 2-unit edge, for example at x = 7 for edge 3.
    // The circle's centre is one radius above it and the normal points from the circle to the
    // ground.
    auto contactOn = [&](u32 edge) {
        SCollidableContact c;
        c.m_owner = p->getRef();
        c.m_edgeIndex = edge;
        c.m_t = 0.5f;
        c.m_contactPoint = Vec2d(2.f * edge + 1.f, 0.f);
        c.m_testPos = c.m_contactPoint + Vec2d(0, 1);
        c.m_normal = Vec2d(0, -1);
        return c;
    };
    const Vec2d falling(0, -5);
    // Edge 1 is the one just left, 0 and 2 are its neighbours; edge 3 is two away and can be
    // landed on at once.
    for (u32 e : {0u, 1u, 2u})
        EXPECT_FALSE(StickToPolylineMoverAccess::validToStick(*m_mover, contactOn(e), falling)) << e;
    EXPECT_TRUE(StickToPolylineMoverAccess::validToStick(*m_mover, contactOn(3), falling));
    // Move it out of reach and let the memory age.
    m_moverActor->setPos(Vec3d(50, 50, 0));
    frames(5);
    EXPECT_EQ(m_mover->getRecentlyLeftEdges().size(), 1u) << "0.083 s";
    // Five frames are 0.083 s and seven are 0.117 s, on either side of the tenth of a second.
    frames(2);
    EXPECT_TRUE(m_mover->getRecentlyLeftEdges().empty()) << "0.117 s";
    EXPECT_TRUE(StickToPolylineMoverAccess::validToStick(*m_mover, contactOn(1), falling));
}

// The list of visited edges is full at ten. A further edge is still stood on but not noted, so the
// list is no complete record of the way taken.
TEST_F(MoverFixture, TheEleventhVisitedEdgeIsNotRemembered) {
    PolyLine* p = line({Vec2d(0, 0), Vec2d(1, 0), Vec2d(2, 0), Vec2d(3, 0), Vec2d(4, 0), Vec2d(5, 0), Vec2d(6, 0),
                        Vec2d(7, 0), Vec2d(8, 0), Vec2d(9, 0), Vec2d(10, 0), Vec2d(11, 0), Vec2d(12, 0)});
    mover(Vec2d(0, 5));
    // No frame runs between these changes, so all of them count towards the same list.
    for (u32 e = 0; e < 11; ++e)
        StickToPolylineMoverAccess::setStickedEdge(*m_mover, p, e);
    ASSERT_EQ(m_mover->getVisitedEdges().size(), 10u);
    EXPECT_EQ(m_mover->getVisitedEdges().back().m_edgeIndex, 9u);
    EXPECT_EQ(m_mover->getStickedEdgeIndex(), 10u);
    // Ten changes of edge on one polyline, one stick, and eleven updates.
    EXPECT_EQ(m_log.count("update"), 11);
}

TEST_F(MoverFixture, TwoEdgesTouchedAtOnceGiveTheNearerOne) {
    // Two overlapping grounds, 0.1 apart in height; the circle touches both
    // at once, whichever was made first.
    for (bool lowerFirst : {true, false}) {
        SCOPED_TRACE(lowerFirst);
        clearAll();
        PolyLine* lower = nullptr;
        PolyLine* upper = nullptr;
        // The two orders of making show that the distance decides, not the order in which the
        // contacts are found.
        if (lowerFirst) {
            lower = line({Vec2d(-5, 0), Vec2d(5, 0)});
            upper = line({Vec2d(-5, 0.1f), Vec2d(5, 0.1f)});
        } else {
            upper = line({Vec2d(-5, 0.1f), Vec2d(5, 0.1f)});
            lower = line({Vec2d(-5, 0), Vec2d(5, 0)});
        }
        mover(Vec2d(0, 1));
        m_mover->forceFindStickEdge();
        ASSERT_TRUE(m_mover->isStuck());
        EXPECT_EQ(m_mover->getStickedPolylineRef(), upper->getRef());
        EXPECT_NE(m_mover->getStickedPolylineRef(), lower->getRef());
        // At y = 1 the circle reaches 0.1 below the upper line; it is lifted onto it, to 0.1 + 1.
        EXPECT_NEAR(pos().y, 1.1f, 1e-5f);
    }
}

TEST_F(MoverFixture, AMovingPolylineCarriesTheCharacter) {
    PolyLine* platform = line({Vec2d(-4, 0), Vec2d(4, 0)}, true);
    mover(Vec2d(1, 1));
    m_mover->forceFindStickEdge();
    ASSERT_TRUE(m_mover->isStuck());
    // Ten moves of (0.5, 0.25) add (5, 2.5) to the start at (1, 1). The edges are recomputed
    // before the mover's frame, so it already sees them at their new place.
    for (int i = 1; i <= 10; ++i) {
        platform->offsetData(Vec2d(0.5f, 0.25f));
        platform->forceRecomputeData();
        frames(1);
    }
    ASSERT_TRUE(m_mover->isStuck());
    EXPECT_NEAR(pos().x, 6.f, 1e-3f);
    EXPECT_NEAR(pos().y, 3.5f, 1e-3f);
}

// A step of 0 s must not run down timers, apply gravity or move the actor, even in the air.
TEST_F(MoverFixture, DtZeroChangesNothing) {
    line({Vec2d(-10, 0), Vec2d(10, 0)});
    mover(Vec2d(0, 3));
    m_mover->setSpeed(Vec2d(2, 1));
    m_mover->unstick(0); // arms the unstick timer
    const f32 timer = m_mover->getUnstickTimer();
    ASSERT_GT(timer, 0.f);
    frames(3, 0.f);
    EXPECT_EQ(pos(), Vec2d(0, 3));
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(2, 1));
    EXPECT_EQ(m_mover->getUnstickTimer(), timer);
}

TEST_F(MoverFixture, ResetTeleportAndForcedSticks) {
    PolyLine* ground = line({Vec2d(-10, 0), Vec2d(10, 0)});
    mover(Vec2d(0, 1));
    m_mover->forceFindStickEdge();
    ASSERT_TRUE(m_mover->isStuck());
    // Reset: free, still, collision back on.
    m_mover->setCollisionEnabled(0);
    m_mover->setSpeed(Vec2d(3, 3));
    EventReset reset;
    m_moverActor->onEvent(&reset);
    EXPECT_FALSE(m_mover->isStuck());
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(0, 0));
    EXPECT_EQ(m_mover->isCollisionEnabled(), 1);
    // A forced stick naming an edge the polyline does not have is ignored.
    EventForceStickOnEdge force;
    force.setPolyline(ground->getRef());
    // Two points make one edge, so 1 is the first index out of range. Neither the stick nor the
    // position of the event may be applied.
    force.setEdgeIndex(1);
    force.setPosition(Vec2d(2, 1));
    m_moverActor->onEvent(&force);
    EXPECT_FALSE(m_mover->isStuck());
    EXPECT_EQ(pos(), Vec2d(0, 1));
    // The same event with a valid edge places the mover at the given position and sticks it there.
    force.setEdgeIndex(0);
    m_moverActor->onEvent(&force);
    EXPECT_TRUE(m_mover->isStuck());
    EXPECT_NEAR(pos().x, 2.f, 1e-5f);
    EXPECT_NEAR(pos().y, 1.f, 1e-5f);
    // A teleport with the reset-to-fall flag searches an edge where it lands
    // (another one: the edge just left waits a tenth of a second).
    PolyLine* far = line({Vec2d(20, 0), Vec2d(30, 0)});
    EventTeleport teleport;
    teleport.m_position = Vec3d(25, 1, 0);
    teleport.m_forceMove = 1;
    m_moverActor->onEvent(&teleport);
    EXPECT_EQ(m_mover->getStickedPolylineRef(), far->getRef());
    EXPECT_NEAR(pos().x, 25.f, 1e-5f);
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(0, 0));
    // Disabling twice acts once; the edge is left once.
    m_mover->setDisabled(1);
    EXPECT_FALSE(m_mover->isStuck());
    // The first call has already added the left edge to the memory. The second must not add it
    // again, whatever its other arguments are.
    const u32 left = m_mover->getRecentlyLeftEdges().size();
    m_mover->setDisabled(1, 1, 0);
    EXPECT_EQ(m_mover->getRecentlyLeftEdges().size(), left);
    EXPECT_EQ(m_mover->isDisabled(), 1);
}

TEST_F(MoverFixture, QueriesAnswerWhatItStandsOn) {
    PolyLine* ground = line({Vec2d(-10, 0), Vec2d(10, 0)});
    mover(Vec2d(0, 1));
    m_mover->forceFindStickEdge();
    EventQueryPhysicsData query;
    m_moverActor->onEvent(&query);
    EXPECT_EQ(query.getStuckPolyline(), ground->getRef());
    EXPECT_EQ(query.getStuckEdgeIndex(), 0u);
    EXPECT_EQ(query.getRadius(), 1.f);
    EXPECT_EQ(query.getWeight(), 1.f);
    // The two values are the x and y of the direction of the edge it stands on, here (1, 0).
    EXPECT_EQ(query.getValue1(), 1.f) << "the ground direction";
    EXPECT_EQ(query.getValue2(), 0.f);
}

TEST_F(MoverFixture, LandingOnASteepSlopeLosesMostOfTheDownhillSpeed) {
    // This polyline supplies the landing loss; the slope itself comes from the direction passed to
    // landing(), so the two need not agree.
    PolyLine* slope = line({Vec2d(0, 0), Vec2d(1, 0)});
    mover(Vec2d(0, 5));
    m_mover->setCurrentGravityDir(Vec2d(0, -1));
    // 60 degrees in radians, steep enough for the largest slope loss.
    const f32 a = 60.f * MTH_PI / 180.f;
    const Vec2d downhill(std::cos(a), -std::sin(a));
    struct Row {
        f32 landingLoss; // the polyline's own
        // The two losses multiply. The slope leaves 0.2223 of the speed; with the polyline's own
        // loss of 0.5 that becomes 0.11115, so 10 comes down to about 1.11.
        f32 kept;
    } rows[] = {{0.f, 1.f - 0.7777f}, {0.5f, 0.5f * (1.f - 0.7777f)}};
    for (const Row& r : rows) {
        slope->setLandingSpeedLoss(r.landingLoss);
        Vec2d speed = downhill * 10.f;
        StickToPolylineMoverAccess::landing(*m_mover, downhill, speed, slope);
        EXPECT_NEAR(speed.dot(downhill), 10.f * r.kept, 1e-2f) << r.landingLoss;
    }
    // Uphill keeps its speed; a flat ground loses nothing.
    Vec2d up = -downhill * 10.f;
    StickToPolylineMoverAccess::landing(*m_mover, downhill, up, slope);
    EXPECT_NEAR(up.dot(-downhill), 5.f, 1e-3f) << "only the polyline's own loss";
    slope->setLandingSpeedLoss(0.f);
    // Landing keeps the part of the speed that runs along the ground, so (4, -3) on a level edge
    // becomes (4, 0).
    Vec2d flat(4, -3);
    StickToPolylineMoverAccess::landing(*m_mover, Vec2d(1, 0), flat, slope);
    EXPECT_EQ(flat, Vec2d(4, 0));
}

TEST_F(MoverFixture, TheTemplateRecordFollowsThePhysicsFields) {
    const testsupport::Bytes bytes = testsupport::writeRecord(m_tpl);
    // Nine words of the physics base and thirty of this class, 156 bytes in all. The offsets below
    // count in words from the start of the record.
    ASSERT_EQ(bytes.size(), (9u + 30u) * 4u);
    EXPECT_EQ(testsupport::be32At(bytes, 9 * 4), 0x40000000u) << "friction factor 2";
    EXPECT_EQ(testsupport::be32At(bytes, 12 * 4), 0x3F47AE14u) << "detach corner max 0.78";
    EXPECT_EQ(testsupport::be32At(bytes, 36 * 4), 1u) << "corner cases";
    EXPECT_EQ(testsupport::be32At(bytes, 38 * 4), 0u) << "dynamic environment";
    StickToPolylinePhysComponent_Template changed;
    // A wall speed, a switch and a landing value that differ from the defaults, so that reading
    // them back cannot succeed by leaving the defaults alone.
    changed.m_minWallSpeed = 7.f;
    changed.m_dynamicEnvironment = 1;
    changed.m_landingSlopeMax = 1.5f;
    const testsupport::Bytes other = testsupport::writeRecord(changed);
    StickToPolylinePhysComponent_Template back;
    ASSERT_FALSE(testsupport::readRecord(back, other).failed);
    EXPECT_EQ(back.m_minWallSpeed, 7.f);
    EXPECT_EQ(back.m_dynamicEnvironment, 1);
    EXPECT_EQ(back.m_landingSlopeMax, 1.5f);
    // Cut in the middle of the last word: the read must fail.
    EXPECT_TRUE(testsupport::readRecord(back, testsupport::Bytes(other.begin(), other.end() - 2)).failed);
    EXPECT_EQ(StickToPolylinePhysComponent::GetClassCRCStatic(), 0xB820D559u);
    // The template makes the component and the caller owns it; the id checked is that of the
    // physics component base.
    ActorComponent* made = m_tpl.createComponent();
    EXPECT_TRUE(made->IsClassCRC(0x4CABF630u));
    delete made;
}

} // namespace movertest

namespace movertest {

TEST(StickToPolylineMathTest, AnglesWrapByRemainderAndRangesMayBeEmpty) {
    using namespace ZOK::stickmath;
    // One turn is taken off or added to reach the range of -pi to pi: 3.5 becomes about -2.783.
    // The last row takes seven turns off at once.
    struct Row {
        f32 in, out;
    } rows[] = {{3.5f, 3.5f - MTH_2PI}, {-3.5f, MTH_2PI - 3.5f}, {0.25f, 0.25f}, {7.f * MTH_2PI + 1.f, 1.f}};
    for (const Row& r : rows)
        EXPECT_NEAR(wrap(r.in), r.out, 1e-4f) << r.in;
    // Subtracting 2 pi again and again from 1e30 would change nothing, since the step is lost in a
    // float's precision; a remainder ends and stays in range.
    for (f32 huge : {1e30f, -3.4e38f}) {
        const f32 w = wrap(huge);
        EXPECT_TRUE(std::isfinite(w) && w >= -MTH_PI && w <= MTH_PI) << huge;
    }
    // An infinity or a NaN has no remainder, so the result is 0 and does not spread into the
    // angles.
    EXPECT_EQ(wrap(INFINITY), 0.f);
    EXPECT_EQ(wrap(-INFINITY), 0.f);
    EXPECT_EQ(wrap(NAN), 0.f);
    // Equal ends would divide by 0. Otherwise the fraction is (3 - 2) / (4 - 2) = 0.5, and values
    // beyond the range are held at its end.
    EXPECT_EQ(rangeFraction(5.f, 2.f, 2.f), 0.f) << "an empty range";
    EXPECT_EQ(rangeFraction(3.f, 2.f, 4.f), 0.5f);
    EXPECT_EQ(rangeFraction(9.f, 2.f, 4.f), 1.f);
}

TEST_F(MoverFixture, DegenerateEdgesAndRadiiKeepEveryFractionFinite) {
    // A zero-length first edge.
    PolyLine* p = line({Vec2d(0, 0), Vec2d(0, 0), Vec2d(5, 0)});
    mover(Vec2d(0, 1));
    m_mover->forceStickOnEdge(p, &p->getEdgeAt(0), 0);
    ASSERT_TRUE(m_mover->isStuck());
    EXPECT_TRUE(std::isfinite(m_mover->getEdgeFactor()));
    EXPECT_TRUE(std::isfinite(pos().x) && std::isfinite(pos().y));
    frames(10);
    EXPECT_TRUE(std::isfinite(pos().x) && std::isfinite(pos().y));
    clearAll();

    // A radius of 0 (the actor's vertical scale 0): no corner arc to divide by.
    PolyLine* ledge = line({Vec2d(-5, 0), Vec2d(0, 0)});
    mover(Vec2d(-0.2f, 0.f));
    // The radius follows the actor's vertical scale, so this shrinks the circle to a point.
    m_moverActor->setScale(Vec2d(1, 0));
    ASSERT_EQ(m_mover->getRadius(), 0.f);
    m_mover->forceStickOnEdge(ledge, &ledge->getEdgeAt(0), 0);
    ASSERT_TRUE(m_mover->isStuck());
    // The mover is 0.2 before the end, so 0.5 takes it round the end point, where a circle would
    // roll along an arc as long as its radius allows.
    m_mover->advanceDistance(0.5f); // past the end
    EXPECT_TRUE(std::isfinite(m_mover->getEdgeFactorOffset()));
    EXPECT_TRUE(std::isfinite(m_mover->getRelDist()));
    EXPECT_TRUE(std::isfinite(pos().x) && std::isfinite(pos().y));
    EXPECT_TRUE(std::isfinite(StickToPolylineMoverAccess::relDistFromEdgeFactors(*m_mover)));
}

} // namespace movertest

namespace movertest {

// Counts whatever reaches it; the registration on the actor decides which events those are.
class PhysicsUpdatedCounter : public IEventListener {
public:
    void onEvent(Event*) override { ++count; }
    int count = 0;
};

// With the template's moving-environment switch: the contact pass steps
// through the frame against polylines that moved, and the actor hears of
// every physics update.
TEST_F(MoverFixture, AMovingEnvironmentIsSteppedThroughTheFrame) {
    m_tpl.m_dynamicEnvironment = 1;
    PolyLine* lift = new PolyLine();
    lift->addPoint(Vec2d(-4, 0));
    lift->addPoint(Vec2d(4, 0));
    lift->forceRecomputeData();
    PhysShapeMovingPolyline* shape = new PhysShapeMovingPolyline(lift);
    lift->setPhysShape(shape); // before the body is made: the body sweeps it
    lift->onAddedToScene(&m_scene);
    m_lines.push_back(lift);
    // Adding the polyline to the scene must keep the shape set by hand; otherwise the steps below
    // would move a shape that nothing tests against.
    ASSERT_EQ(lift->getPhysShape(), shape);

    mover(Vec2d(0, 3));
    PhysicsUpdatedCounter updates;
    m_moverActor->registerEvent(EventPhysicsUpdated::GetClassCRCStatic(), &updates);
    // The lift rises 3 cm a frame under the falling character.
    int frame = 0;
    for (; frame < 120; ++frame) {
        // The order matters: sync() comes before the move and updateMoved() after it, so the shape
        // covers the frame's motion. The body's box is then refreshed for the new place, and the
        // mover runs last.
        shape->sync();
        lift->offsetData(Vec2d(0, 0.03f));
        lift->forceRecomputeData();
        shape->updateMoved();
        lift->getPhysBody()->updateAABB();
        frames(1);
    }
    // One event for each frame, in the air as well as on the lift.
    EXPECT_EQ(updates.count, frame);
    ASSERT_TRUE(m_mover->isStuck());
    EXPECT_EQ(m_mover->getStickedPolylineRef(), lift->getRef());
    // The lift has risen 120 x 0.03 = 3.6, so the character should be near 4.6. The tolerance is a
    // little more than one frame's rise.
    EXPECT_NEAR(pos().y, lift->getPosAt(0).y + 1.f, 0.05f) << "riding on it";
}

} // namespace movertest
