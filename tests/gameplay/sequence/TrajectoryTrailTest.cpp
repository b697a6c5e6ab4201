// The trail recorder: the straight tail after init (newest slot at the
// position), points added in whole steps with the remainder kept, the
// distance lookup between the current position, the newest point and older
// ones, distances beyond the ring, and a step of 0 or less rejected.
#include "gameplay/sequence/TrajectoryProvider.h"

#include <gtest/gtest.h>

namespace {

using namespace ZOK;

void expectNear(const Vec2d& a, const Vec2d& b, f32 eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
}

TEST(TrajectoryProviderTest, AfterInitTheTailHangsStraightBehindTheStart) {
    TrajectoryProvider trail;
    trail.init(1.f, 0.1f, Vec2d(2.f, 3.f), Vec2d(0.f, 1.f));
    EXPECT_EQ(trail.getSlotCount(), 20u) << "floor(1 / 0.1) + 10";
    expectNear(trail.getOlder(0), Vec2d(2.f, 3.f));
    expectNear(trail.getPos(0.f), Vec2d(2.f, 3.f));
    expectNear(trail.getPos(0.5f), Vec2d(2.f, 2.5f));
    expectNear(trail.getPos(1.f), Vec2d(2.f, 2.f));
    // Beyond the ring: its oldest point.
    expectNear(trail.getPos(50.f), Vec2d(2.f, 3.f - 0.1f * 18.f));
}

TEST(TrajectoryProviderTest, MovesAddWholeStepsAndKeepTheRemainder) {
    TrajectoryProvider trail;
    trail.init(1.f, 0.1f, Vec2d(0.f, 0.f), Vec2d(1.f, 0.f));
    const u32 head = trail.getHead();
    trail.update(Vec2d(0.35f, 0.f));
    EXPECT_EQ(trail.getHead(), (head + 3) % trail.getSlotCount()) << "three points";
    EXPECT_NEAR(trail.getRemainder(), 0.05f, 1e-5f);
    expectNear(trail.getOlder(0), Vec2d(0.3f, 0.f));
    expectNear(trail.getOlder(3), Vec2d(0.f, 0.f));
    // The start's tail goes on behind.
    expectNear(trail.getOlder(4), Vec2d(-0.1f, 0.f));
    // getPos(0) is the current position; within a step, towards the newest.
    expectNear(trail.getPos(0.f), Vec2d(0.35f, 0.f));
    expectNear(trail.getPos(0.05f), Vec2d(0.325f, 0.f));
    // From a step on, from the newest point back by (dist - remainder).
    expectNear(trail.getPos(0.15f), Vec2d(0.2f, 0.f));
    // Standing still adds nothing.
    trail.update(Vec2d(0.35f, 0.f));
    EXPECT_EQ(trail.getHead(), (head + 3) % trail.getSlotCount());
    // A turn: the trail bends.
    trail.update(Vec2d(0.35f, 0.5f));
    expectNear(trail.getPos(0.f), Vec2d(0.35f, 0.5f));
    EXPECT_GT(trail.getPos(0.3f).y, 0.1f);
    EXPECT_NEAR(trail.getPos(0.9f).y, 0.f, 1e-4f);
}

TEST(TrajectoryProviderTest, AStepOfZeroOrLessMakesNoRing) {
    for (f32 step : {0.f, -0.1f}) {
        TrajectoryProvider trail;
        trail.init(1.f, step, Vec2d(1.f, 1.f), Vec2d(1.f, 0.f));
        EXPECT_FALSE(trail.isReady()) << step;
        trail.update(Vec2d(5.f, 1.f)); // would never end
        expectNear(trail.getPos(0.5f), Vec2d(5.f, 1.f));
    }
}

} // namespace
