// The AI utilities that walk polyline edges ahead of a creature: edges in an
// angle window, walk efficiency, distances along and across edges, moving on
// edges, slopes, walls, holes and the next edge's class.
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/MathConstants.h"
#include "gameplay/ai/AIUtils.h"
#include "tests/gameplay/ai/AIUtilsTestSupport.h"

namespace aiutilstest {

class AIUtilsWalkTest : public PolylineFixture {};

const Vec2d Down(0.f, -1.f);

TEST_F(AIUtilsWalkTest, SearchEdgeAngleFindsTheFirstEdgeInTheWindowWithinTheDistance) {
    // A floor of 4, a slope of sqrt 5 rising 26.6 degrees, a wall of 4.
    PolyLine* p = line({Vec2d(0, 0), Vec2d(4, 0), Vec2d(6, 1), Vec2d(6, 5)});
    struct Case {
        Vec2d pos;
        u32 edge;
        int backward;
        f32 maxDistance, minAngle, maxAngle;
        i32 want;
        PolyLine* wantPoly;
        u32 wantEdge;
    } cases[] = {
        {Vec2d(1, 0), 0, 0, 10.f, 1.2f, 1.6f, 1, p, 2},      // the wall, 5.24 ahead
        {Vec2d(1, 0), 0, 0, 4.f, 1.2f, 1.6f, 0, p, 0},       // out of distance before the wall
        {Vec2d(1, 0), 0, 0, 10.f, 0.3f, 0.6f, 1, p, 1},      // the slope
        {Vec2d(1, 0), 0, 0, 100.f, 2.f, 3.f, 0, nullptr, None}, // never: the chain ends
        {Vec2d(6, 4), 2, 1, 10.f, 0.f, 0.1f, 1, p, 0},       // backward down the wall onto the floor
        {Vec2d(1, 0), 0, 0, 0.5f, 0.f, 2.f, 0, p, 0},        // the current edge is longer than the distance
    };
    for (const Case& c : cases) {
        PolyLine* outPoly = reinterpret_cast<PolyLine*>(1);
        u32 outEdge = 7;
        EXPECT_EQ(AIUtils::searchEdgeAngle(c.pos, p, c.edge, c.backward, c.maxDistance, Down, c.minAngle, c.maxAngle,
                                           &outPoly, &outEdge),
                  c.want)
            << c.minAngle << " " << c.maxDistance;
        EXPECT_EQ(outPoly, c.wantPoly) << c.minAngle << " " << c.maxDistance;
        EXPECT_EQ(outEdge, c.wantEdge) << c.minAngle << " " << c.maxDistance;
    }
    EXPECT_EQ(AIUtils::searchEdgeAngle(Vec2d(1, 0), p, 0, 0, 10.f, Down, 1.2f, 1.6f, nullptr, nullptr), 1)
        << "outputs are optional";
}

TEST_F(AIUtilsWalkTest, SearchEdgeAngleEndsOnALoopOfZeroLengthEdges) {
    PolyLine* dot = line({Vec2d(1, 1), Vec2d(1, 1), Vec2d(1, 1)}, true);
    u32 outEdge = 7;
    EXPECT_EQ(AIUtils::searchEdgeAngle(Vec2d(1, 1), dot, 0, 0, 1.f, Down, 0.f, 0.1f, nullptr, &outEdge), 0);
    EXPECT_EQ(outEdge, 0u) << "the walk gave up on the starting edge";
}

TEST(AIUtilsEfficiencyTest, SpeedInputAndSlopeTermsWithTheirGuards) {
    const f32 quarter = MTH_PI / 4.f;
    struct Case {
        f32 speed, maxSpeed, input, maxInput, angle, minSlope, maxSlope;
        int useSlope;
        f32 want;
        const char* what;
    } cases[] = {
        {2, 4, 0.5f, 1, 0, 0, 0, 0, 0.25f, "half speed, half input"},
        {5, 4, 1, 1, 0, 0, 0, 0, 0.f, "above the top speed"},
        {0, 4, 3, 1, 0, 0, 0, 0, 1.f, "input clamped to 1"},
        {0, 4, -1, 1, 0, 0, 0, 0, 0.f, "input clamped to 0"},
        {1, 0, 1, 1, 0, 0, 0, 0, 0.f, "no top speed: no speed term"},
        {1, -2, 1, 1, 0, 0, 0, 0, 0.f, "a negative top speed too"},
        {0, 4, 3, 0, 0, 0, 0, 0, 1.f, "no input scale (zero gravity): full input term"},
        {0, 4, 1, 1, quarter, 0, MTH_PI / 2, 1, 0.75f, "half way up the slope window"},
        {0, 4, 1, 1, -quarter, 0, MTH_PI / 2, 1, 0.75f, "going down counts the same"},
        {0, 4, 1, 1, 1.2f, 0, 0.5f, 1, 0.5f, "above the window: the far efficiency"},
        {0, 4, 1, 1, 0.2f, 0.5f, 0.5f, 1, 1.f, "equal limits, below: the near efficiency"},
        {0, 4, 1, 1, 1.0f, 0.5f, 0.5f, 1, 0.5f, "equal limits, at or above: the far efficiency"},
    };
    for (const Case& c : cases) {
        const f32 e = AIUtils::walkCalculateEfficiency(c.speed, c.maxSpeed, c.input, c.maxInput, Down, c.angle,
                                                       c.minSlope, c.maxSlope, 1.f, 0.5f, c.useSlope);
        EXPECT_TRUE(std::isfinite(e)) << c.what;
        EXPECT_NEAR(e, c.want, 1e-5f) << c.what;
    }
}

} // namespace aiutilstest
