// The AI utilities about how actors look and where things are around them:
// look directions and flips, offsets and mirrored boxes, feet, mirrored
// vectors, sorting along a direction and event matching.
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIUtils.h"
#include "tests/gameplay/ai/AIUtilsTestSupport.h"

namespace aiutilstest {

TEST(AIUtilsLooksTest, LookDirectionTurnsRightByTheAngleAndFlipsWhole) {
    struct Case {
        f32 angle;
        int flipped;
        Vec2d want;
    } cases[] = {
        {0.f, 0, Vec2d(1, 0)},
        {0.f, 1, Vec2d(-1, 0)},
        {MTH_PI / 2, 0, Vec2d(0, 1)},
        {MTH_PI / 2, 1, Vec2d(0, -1)},
        {-MTH_PI / 4, 0, Vec2d(std::sqrt(0.5f), -std::sqrt(0.5f))},
        {MTH_PI / 4, 5, Vec2d(-std::sqrt(0.5f), -std::sqrt(0.5f))}, // any non-zero flip
    };
    for (const Case& c : cases) {
        const Vec2d d = AIUtils::getLookDir(c.angle, c.flipped);
        EXPECT_NEAR(d.x, c.want.x, 1e-5f) << c.angle << " " << c.flipped;
        EXPECT_NEAR(d.y, c.want.y, 1e-5f) << c.angle << " " << c.flipped;
    }
}

} // namespace aiutilstest
