// The springy follow smoothing: the blend picked by the follow speed, the
// speed blend, a frame of no time and a speed range of no width.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/ai/AIUtils.h"

namespace aiutilssmoothtest {

using namespace ZOK;

struct Follow {
    Vec3d pos;
    Vec3d speed;
    Vec3d prevTarget;
};

// The template defaults: speed blend 1, speeds 0 to 1, blends 0 to 1.
Vec3d step(Follow& f, const Vec3d& target, f32 dt, f32 speedBlend = 1.f, f32 minSpeed = 0.f, f32 maxSpeed = 1.f,
           f32 minBlend = 0.f, f32 maxBlend = 1.f) {
    return AIUtils::advancedVandelSmooth(f.pos, f.speed, f.prevTarget, target, speedBlend, minSpeed, maxSpeed, minBlend,
                                         maxBlend, dt);
}

TEST(AIUtilsSmoothTest, TheDefaultsSnapAtOneUnitASecondAndLagBelow) {
    struct Row {
        const char* name;
        f32 targetSpeed; // units per second along x, over a frame of 0.5 s
        f32 x;           // where the follower ends, from 0
    };
    // The blend is the speed itself between 0 and 1: the follower moves
    // that fraction of the way to the target.
    const Row rows[] = {
        {"still", 0.f, 0.f},
        {"a quarter unit a second", 0.25f, 0.125f * 0.25f},
        {"half a unit a second", 0.5f, 0.25f * 0.5f},
        {"one unit a second", 1.f, 0.5f},
        {"four units a second", 4.f, 2.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Follow f{Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f)};
        const Vec3d target(row.targetSpeed * 0.5f, 0.f, 0.f);
        const Vec3d out = step(f, target, 0.5f);
        EXPECT_NEAR(out.x, row.x, 1e-6f);
        EXPECT_NEAR(f.pos.x, row.x, 1e-6f) << "the position is moved in place";
        EXPECT_EQ(f.prevTarget, target);
        EXPECT_NEAR(f.speed.x, row.targetSpeed, 1e-5f) << "a speed blend of 1 takes the target's speed";
    }
}

TEST(AIUtilsSmoothTest, TheSpeedBlendAndTheBlendRangeAreHonoured) {
    // Half the target speed (2 of 4) is kept; speeds 1 to 3 give blends 0.2
    // to 0.6: at 2 the blend is 0.4.
    Follow f{Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f)};
    step(f, Vec3d(0.f, 1.f, 0.f), 0.25f, 0.5f, 1.f, 3.f, 0.2f, 0.6f);
    EXPECT_NEAR(f.speed.y, 2.f, 1e-5f);
    EXPECT_NEAR(f.pos.y, 0.4f, 1e-6f);
    // The length is taken in three dimensions: (3, 0, 4) is 5 units a second.
    Follow g{Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f)};
    step(g, Vec3d(0.3f, 0.f, 0.4f), 0.1f, 1.f, 0.f, 10.f);
    EXPECT_NEAR(g.pos.x, 0.3f * 0.5f, 1e-6f);
    EXPECT_NEAR(g.pos.z, 0.4f * 0.5f, 1e-6f);
    // Blends outside 0..1 are clamped: the follower never overshoots.
    Follow h{Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f)};
    step(h, Vec3d(1.f, 0.f, 0.f), 1.f, 1.f, 0.f, 1.f, 0.f, 3.f);
    EXPECT_EQ(h.pos.x, 1.f);
}

TEST(AIUtilsSmoothTest, AFrameOfNoTimeChangesNothing) {
    for (f32 dt : {0.f, -0.1f}) {
        SCOPED_TRACE(dt);
        Follow f{Vec3d(1.f, 2.f, 3.f), Vec3d(0.5f, 0.f, 0.f), Vec3d(1.f, 1.f, 1.f)};
        const Vec3d out = step(f, Vec3d(9.f, 9.f, 9.f), dt);
        EXPECT_EQ(out, Vec3d(1.f, 2.f, 3.f));
        EXPECT_EQ(f.pos, Vec3d(1.f, 2.f, 3.f));
        EXPECT_EQ(f.speed, Vec3d(0.5f, 0.f, 0.f));
        EXPECT_EQ(f.prevTarget, Vec3d(1.f, 1.f, 1.f)) << "the next frame still measures from here";
    }
}

TEST(AIUtilsSmoothTest, EqualSpeedsSwitchTheBlendAtThatSpeed) {
    struct Row {
        const char* name;
        f32 targetSpeed;
        f32 x; // after one frame of 1 s, blends 0.1 below and 0.9 at or above
    };
    const Row rows[] = {
        {"below", 1.5f, 0.15f},
        {"at", 2.f, 1.8f},
        {"above", 3.f, 2.7f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Follow f{Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f)};
        step(f, Vec3d(row.targetSpeed, 0.f, 0.f), 1.f, 1.f, 2.f, 2.f, 0.1f, 0.9f);
        EXPECT_FALSE(std::isnan(f.pos.x));
        EXPECT_NEAR(f.pos.x, row.x, 1e-5f);
    }
}

} // namespace aiutilssmoothtest
