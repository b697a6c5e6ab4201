// The mover on edges with game materials: crossing one-way edges from
// below, conveyors, and a polyline chain walked end to end against a golden
// trace.
#include "tests/gameplay/physics/MaterialMoverTestSupport.h"

#include <fstream>
#include <sstream>

#include "engine/materials/GameMaterial_Template.h"

namespace movertest {

// The alias gives these tests a suite name of their own without another fixture class.
typedef MaterialMoverFixture MaterialMoverTest;

TEST_F(MaterialMoverTest, AOneWayEdgeIsCrossedBothWaysWhileAirborne) {
    GameMaterial_Template cloudFields;
    // Not solid makes the edge one-way: it must not stop a character that comes from below.
    cloudFields.m_solid = 0;
    const StringID cloudId = material("materials/cloud.gmt", cloudFields);
    line({Vec2d(-10, 0), Vec2d(10, 0)});
    PolyLine* cloud = line({Vec2d(-4, 3), Vec2d(4, 3)});
    cloud->getPointList().setGameMaterial(cloudId);
    mover(Vec2d(0, 1));
    // The mover starts in contact with the ground, one radius above it, so it can be stuck at
    // once; it is then released and thrown upwards.
    m_mover->forceFindStickEdge();
    ASSERT_TRUE(m_mover->isStuck());
    m_mover->unstick(0);
    m_mover->setSpeed(Vec2d(0, 16));
    bool crossing = false;
    f32 highest = 0.f;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        // The crossing list is filled while the cloud is touched, so it has to be sampled every
        // frame and remembered.
        crossing = crossing || !m_mover->getPassThroughEdges().empty();
        highest = pos().y > highest ? pos().y : highest;
        EXPECT_NE(m_mover->getStickedPolylineRef(), cloud->getRef()) << i;
    }
    EXPECT_TRUE(crossing) << "the cloud was in the crossing list while touched";
    // The cloud is at height 3 and the radius is 1, so a centre above 4 means that the whole
    // circle has passed it.
    EXPECT_GT(highest, 4.f) << "it went up through";
    ASSERT_TRUE(m_mover->isStuck()) << "and came down through it onto the ground";
    EXPECT_NEAR(pos().y, 1.f, 1e-3f);
}

TEST_F(MaterialMoverTest, AConveyorCarriesWithoutChangingTheSpeed) {
    GameMaterial_Template beltFields;
    beltFields.m_conveyorSpeed = 3.f;
    const StringID beltId = material("materials/belt.gmt", beltFields);
    PolyLine* belt = line({Vec2d(-10, 0), Vec2d(10, 0)});
    belt->getPointList().setGameMaterial(beltId);
    mover(Vec2d(0, 1));
    m_mover->forceFindStickEdge();
    frames(60);
    ASSERT_TRUE(m_mover->isStuck());
    // 60 frames are one second at 3 units per second.
    EXPECT_NEAR(pos().x, 3.f, 1e-2f);
    // The belt moves the character's place and leaves its speed at 0, so the carry is not kept as
    // momentum.
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(0, 0));
}

TEST_F(MaterialMoverTest, ANoStickEdgeIsNeverLandedOn) {
    GameMaterial_Template slipperyFields;
    // The ground is the usual one that a mover falling from height 3 would land on; this flag is
    // the difference.
    slipperyFields.m_noStick = 1;
    const StringID id = material("materials/nostick.gmt", slipperyFields);
    PolyLine* p = line({Vec2d(-10, 0), Vec2d(10, 0)});
    p->getPointList().setGameMaterial(id);
    mover(Vec2d(0, 3));
    frames(30);
    EXPECT_FALSE(m_mover->isStuck());
}

// A character falls onto two chained polylines, walks across the joint and
// off the far end. Each frame's place is compared with the golden trace
// (tests/data/mover/chained_walk.txt); ZOK_UPDATE_GOLDEN=1 rewrites it.
TEST_F(MoverFixture, ChainedPolylinesWalkedEndToEndMatchTheGoldenTrace) {
    // Both polylines have owners, so ownerLog(0) belongs to the first and ownerLog(1) to the
    // second, in the order they are made.
    PolyLine* first = line({Vec2d(-6, 0), Vec2d(0, 0)}, true);
    PolyLine* second = line({Vec2d(0, 0), Vec2d(4, 0.5f), Vec2d(8, 0.5f)}, true);
    // The shared point (0, 0) is the first polyline's point 1; the link tells the second one what
    // comes before it.
    second->getConnection().setPrevious(first, first->getPosAt(1));
    mover(Vec2d(-4, 2));
    m_mover->setFrictionMultiplier(Ice);
    std::ostringstream trace;
    trace.setf(std::ios::fixed);
    // Four fixed decimals let the trace be compared as text.
    trace.precision(4);
    for (int frame = 0; frame < 260; ++frame) {
        // For the first 200 frames the speed is set anew along the current ground, so it follows
        // the bends; afterwards the character is left to itself. In the air nothing is set.
        if (m_mover->isStuck() && frame < 200)
            m_mover->setSpeed(m_mover->getGroundDir() * 6.f);
        frames(1);
        const std::string on = m_mover->getStickedPolylineRef() == first->getRef()    ? "first"
                               : m_mover->getStickedPolylineRef() == second->getRef() ? "second"
                                                                                      : "air";
        trace << frame << " " << pos().x << " " << pos().y << " " << m_moverActor->getAngle() << " " << on << " "
              << i32(m_mover->getStickedEdgeIndex()) << "\n";
    }
    EXPECT_TRUE(ownerLog(0).has("stick")) << "landed on the first";
    EXPECT_TRUE(ownerLog(1).has("stick " + std::to_string(second->getRef().getValue()) + " edge 0 stuck 1"));
    EXPECT_TRUE(ownerLog(1).has("stick " + std::to_string(second->getRef().getValue()) + " edge 1 stuck 0"))
        << "and left it at its far end";
    EXPECT_FALSE(m_mover->isStuck());

    const std::string path = std::string(ZOK_TEST_DATA_DIR) + "/mover/chained_walk.txt";
    // A value that starts with 1 is needed to rewrite the file. The run then ends as skipped, so
    // that it does not count as a successful comparison.
    if (const char* update = std::getenv("ZOK_UPDATE_GOLDEN"); update && update[0] == '1') {
        std::ofstream(path) << trace.str();
        GTEST_SKIP() << "golden trace written";
    }
    std::ifstream golden(path);
    // A missing golden file fails here, with its path, before the comparison.
    ASSERT_TRUE(golden.good()) << path;
    std::stringstream expected;
    expected << golden.rdbuf();
    // The whole text must match, so a new column or another frame count calls for a new golden
    // file.
    EXPECT_EQ(trace.str(), expected.str());
}

} // namespace movertest
