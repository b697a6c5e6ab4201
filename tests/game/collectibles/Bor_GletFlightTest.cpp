// The flight of a taken Glet on the screen, the Glet's circle rings and
// idle phases, and the score Glet's values and red mode, without a level.
// The display adapter projects through a camera 10 in front of the origin
// on a 640 x 480 screen.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/adapters/GFXAdapter.h"
#include "engine/camera/Camera.h"
#include "game/collectibles/Bor_AIGlets2Behavior.h"
#include "game/collectibles/Bor_AIScoreGletBehavior.h"
#include "game/collectibles/Bor_PickedGletTrajectoryFollower.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/hud/Bor_PlayerHudScoreComponent.h"
#include "support/StartupManagers.h"
#include "tests/engine/adapters/MemoryGFXAdapter.h"

namespace {

using namespace ZOK;
using Follower = Bor_PickedGletTrajectoryFollower;

class GletFlightTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_renderer.emplace();
        GFXAdapter::instance()->setResolution(640, 480);
        m_camera.update(0.f);
        GFXAdapter::instance()->setCamera(0.f, 0.f, 10.f, &m_camera);
    }
    void TearDown() override { m_renderer.reset(); }
    static Vec3d screenOf(const Vec3d& world) {
        Vec3d s;
        GFXAdapter::instance()->compute3DTo2D(world, s);
        return s;
    }
    // A flight from A with tangent T to B, its fade from 0.5, shrinking to
    // half size.
    static Follower flight(const Vec2d& a, const Vec2d& t, const Vec2d& b, f32 delay) {
        Follower f;
        f.m_startScreenPos = Vec3d(a.x, a.y, 0.5f);
        f.m_tangent = t;
        f.m_flightTarget = b;
        f.m_fadeStart = 0.5f;
        f.m_fadeThreshold = 0.2f;
        f.m_finalScale = 0.5f;
        f.m_startDelay = delay;
        return f;
    }
    // A back-end whose buffers own memory (the flights' quad batch takes
    // the shared sprite indices) and gives them back.
    std::optional<MemoryGFXAdapter> m_renderer;
    Camera m_camera;
};

TEST_F(GletFlightTest, TheFlightsPositionDirectionFadeAndScaleAtFractionsOfIt) {
    struct Row {
        const char* name;
        f32 delay;
        f32 time; // seconds in the flight state
        f32 progress;
        Vec2d pos;
        Vec2d dir;
        f32 fade;
        i32 reached;
        f32 scale;
    };
    const Row rows[] = {
        {"start", 0.f, 0.f, 0.f, {0.f, 0.f}, {20.f, 0.f}, 1.f, 0, 1.f},
        {"half way", 0.f, 0.375f, 0.5f, {137.5f, 37.5f}, {0.f, 0.f}, 1.f, 0, 1.f},
        {"three quarters", 0.f, 0.5625f, 0.75f, {0.f, 0.f}, {0.f, 0.f}, 0.5f, 0, 0.75f},
        {"fading", 0.f, 0.6f, 0.8f, {0.f, 0.f}, {0.f, 0.f}, 0.4f, 0, 0.7f},
        {"fade under the threshold", 0.f, 0.7125f, 0.95f, {0.f, 0.f}, {0.f, 0.f}, 0.1f, 1, 0.55f},
        {"end", 0.f, 0.75f, 1.f, {400.f, 300.f}, {0.f, 0.f}, 0.f, 1, 0.5f},
        {"past the end", 0.f, 2.f, 1.f, {400.f, 300.f}, {0.f, 0.f}, 0.f, 1, 0.5f},
        {"waiting its delay", 0.3f, 0.2f, 0.f, {0.f, 0.f}, {20.f, 0.f}, 1.f, 0, 1.f},
        {"half way after its delay", 0.3f, 0.675f, 0.5f, {137.5f, 37.5f}, {0.f, 0.f}, 1.f, 0, 1.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Follower f = flight(Vec2d(0.f, 0.f), Vec2d(100.f, 0.f), Vec2d(400.f, 300.f), row.delay);
        f.m_timeInState = row.time;
        Vec3d pos;
        Vec2d dir;
        i32 unused = 0, reached = 0;
        f32 fade = 0.f, scale = 0.f;
        EXPECT_NEAR(f.computePosOnTrajectory(pos, dir, unused, 0.f, fade, reached, scale), row.progress, 1e-5f);
        if (row.pos.x != 0.f || row.progress == 0.f) {
            EXPECT_NEAR(pos.x, row.pos.x, 1e-3f);
            EXPECT_NEAR(pos.y, row.pos.y, 1e-3f);
        }
        EXPECT_FLOAT_EQ(pos.z, 0.5f) << "the start's screen depth";
        if (row.dir.x != 0.f) {
            EXPECT_NEAR(dir.x, row.dir.x, 1e-3f);
            EXPECT_NEAR(dir.y, row.dir.y, 1e-3f);
        }
        EXPECT_NEAR(fade, row.fade, 1e-5f);
        EXPECT_EQ(reached, row.reached);
        EXPECT_NEAR(scale, row.scale, 1e-5f);
    }
}

TEST_F(GletFlightTest, AFollowerMarkedReachedIsNotReachedAgain) {
    Follower f = flight(Vec2d(0.f, 0.f), Vec2d(100.f, 0.f), Vec2d(400.f, 300.f), 0.f);
    f.m_timeInState = 0.74f;
    f.m_reached = 1;
    Vec3d pos;
    Vec2d dir;
    i32 unused = 0, reached = 0;
    f32 fade = 0.f, scale = 0.f;
    f.computePosOnTrajectory(pos, dir, unused, 0.f, fade, reached, scale);
    EXPECT_EQ(reached, 0);
}

// The start tangent: toward the picker with the flight flag, else a fifth
// of the way to the target; shorter than a pixel, 2 % of the screen.
TEST_F(GletFlightTest, TheStartTangentAndItsFallback) {
    const Vec3d start(0.f, 0.f, 0.f);
    const Vec2d a = screenOf(start).truncateTo2D();
    const Vec2d fallback(12.8f, 9.6f);
    struct Row {
        const char* name;
        i32 flightFlag;
        Vec3d picker; // world
        Vec2d target; // screen
        Vec2d tangent;
    };
    const Vec3d aside(2.f, 1.f, 0.f);
    const Row rows[] = {
        {"toward the picker", 1, aside, Vec2d(0.f, 0.f), screenOf(aside).truncateTo2D() - a},
        {"the picker where the Glet is", 1, start, Vec2d(0.f, 0.f), fallback},
        {"toward the target", 0, start, Vec2d(40.f, 20.f), (Vec2d(40.f, 20.f) - a) * 0.2f},
        {"the target where the Glet is", 0, start, a, fallback},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Follower f;
        f.initializeParameters(row.target, ActorRef(), 0.5f, 0.2f, row.flightFlag, row.picker, 0.8f, AABB(), 1, 0, 0.2f,
                               nullptr, start, 0.5f, 0.5f);
        f.computeFlightTrajectory(1, start);
        EXPECT_NEAR(f.m_startScreenPos.x, a.x, 1e-3f);
        EXPECT_NEAR(f.m_startScreenPos.y, a.y, 1e-3f);
        EXPECT_GT(f.m_startScreenPos.z, 0.f) << "in front of the camera";
        EXPECT_LT(f.m_startScreenPos.z, 1.f);
        EXPECT_NEAR(f.m_tangent.x, row.tangent.x, 1e-2f);
        EXPECT_NEAR(f.m_tangent.y, row.tangent.y, 1e-2f);
        EXPECT_EQ(f.m_flightTarget, row.target);
    }
}

// Circling: the slot of index i of n is 2 pi i / n behind, at the centre's
// depth; once its time has run out the follower flies from where it is.
TEST_F(GletFlightTest, ACirclingGletTurnsInItsSlotThenFliesFromThere) {
    Follower::Circle circle;
    circle.m_center = Vec3d(0.f, 0.f, 0.f);
    circle.m_radius = 0.5f;
    circle.m_angularSpeed = 0.f;
    circle.m_time = 1.f;
    circle.m_count = 4;
    circle.m_index = 1;
    Follower f;
    f.initializeParameters(Vec2d(0.f, 0.f), ActorRef(), 0.f, 0.f, 0, Vec3d(), 0.f, AABB(), 1, 0, 0.2f, &circle,
                           Vec3d(0.f, 0.f, 0.f), 0.5f, 0.5f);
    ASSERT_EQ(f.m_state, Follower::State_Circle);
    const Vec3d below = screenOf(Vec3d(0.f, -0.5f, 0.f));
    Vec3d pos;
    Vec2d dir(1.f, 1.f);
    i32 unused = 0, reached = 0;
    f32 fade = 0.f, scale = 0.f;
    f.m_timeInState = 0.5f;
    EXPECT_FLOAT_EQ(f.computePosOnTrajectory(pos, dir, unused, 0.f, fade, reached, scale), 0.f);
    EXPECT_NEAR(pos.x, below.x, 1e-3f);
    EXPECT_NEAR(pos.y, below.y, 1e-3f) << "a quarter turn behind: below the centre";
    EXPECT_GT(pos.y, screenOf(Vec3d(0.f, 0.f, 0.f)).y) << "lower on the screen";
    EXPECT_EQ(dir, Vec2d(0.f, 0.f));
    EXPECT_EQ(f.m_state, Follower::State_Circle);
    f.m_timeInState = 1.01f;
    f.computePosOnTrajectory(pos, dir, unused, 0.f, fade, reached, scale);
    EXPECT_EQ(f.m_state, Follower::State_Flight);
    EXPECT_NEAR(f.m_startPos.y, -0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(f.m_timeInState, 0.f) << "the flight starts over";
}

// Rings of five: the time is unit x (position in the ring + 1); with six
// or more the radius factor is (ring + 1) / (n / 5), integer divisions.
TEST_F(GletFlightTest, CircleTimesAndRadiusFactorsByRing) {
    Bor_AIGlets2Behavior_Template tpl;
    tpl.m_circleTimeUnit = 0.5f;
    Bor_AIGlets2Behavior glet;
    glet.setTemplate(&tpl);
    struct Row {
        u32 index, count;
        f32 time, factor;
    };
    const Row rows[] = {
        {0, 0, 0.5f, 1.f},   {0, 1, 0.5f, 1.f},  {4, 5, 2.5f, 1.f},    {5, 6, 0.5f, 2.f},
        {0, 12, 0.5f, 0.5f}, {7, 12, 1.5f, 1.f}, {11, 12, 1.0f, 1.5f}, {14, 15, 2.5f, 1.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.index << " of " << row.count);
        f32 factor = 0.f;
        EXPECT_FLOAT_EQ(glet.computeCircularMotionDuration(row.index, row.count, factor), row.time);
        EXPECT_FLOAT_EQ(factor, row.factor);
    }
}

TEST_F(GletFlightTest, NeighboursOnAQuarterGridIdleInDifferentPhases) {
    struct Row {
        Vec2d pos;
        u32 phase;
    };
    const Row rows[] = {{{0.f, 0.f}, 0},    {{0.25f, 0.f}, 1}, {{0.5f, 0.f}, 2}, {{0.f, 0.25f}, 1},
                        {{-0.25f, 0.f}, 7}, {{1.75f, 0.f}, 7}, {{2.f, 0.f}, 0}};
    for (const Row& row : rows)
        EXPECT_EQ(Bor_AIGlets2Behavior::idlePhase(row.pos), row.phase) << row.pos.x << " " << row.pos.y;
}

// The value of one Glet by mode: red mode pays ordinary Glets more, never
// a trigger or force-yellow one.
TEST_F(GletFlightTest, TheScoreGletsValuesByMode) {
    Bor_AIScoreGletBehavior_Template tpl;
    Bor_AIScoreGletBehavior score;
    score.setTemplate(&tpl);
    struct Row {
        const char* name;
        Bor_AIScoreGletBehavior::ComboState_t state;
        i32 trigger, forceYellow;
        u32 value;
    };
    const Row rows[] = {
        {"normal", Bor_AIScoreGletBehavior::ComboState_Normal, 0, 0, 1},
        {"red", Bor_AIScoreGletBehavior::ComboState_Red, 0, 0, 4},
        {"red, force yellow", Bor_AIScoreGletBehavior::ComboState_Red, 0, 1, 1},
        {"red, trigger", Bor_AIScoreGletBehavior::ComboState_Red, 1, 0, 1},
        {"normal, trigger", Bor_AIScoreGletBehavior::ComboState_Normal, 1, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        score.setComboState(row.state);
        Bor_EventAddGlet add;
        add.m_trigger = row.trigger;
        add.m_forceYellow = row.forceYellow;
        EXPECT_EQ(score.getGletValue(&add), row.value);
    }
    score.setComboState(Bor_AIScoreGletBehavior::ComboState_Normal);
}

TEST_F(GletFlightTest, RedModeLastsExactlyItsDuration) {
    Bor_AIScoreGletBehavior_Template tpl;
    tpl.m_redModeDuration = 1.f;
    Bor_AIScoreGletBehavior score;
    score.setTemplate(&tpl);
    score.setComboState(Bor_AIScoreGletBehavior::ComboState_Red);
    score.update(0.5f);
    score.update(0.5f);
    EXPECT_EQ(score.getComboState(), Bor_AIScoreGletBehavior::ComboState_Red) << "a time equal to it is still red";
    score.update(0.01f);
    EXPECT_EQ(score.getComboState(), Bor_AIScoreGletBehavior::ComboState_Normal);
    score.setComboState(Bor_AIScoreGletBehavior::ComboState_Red);
    score.clearRedMode();
    EXPECT_EQ(score.getComboState(), Bor_AIScoreGletBehavior::ComboState_Normal);
}

TEST_F(GletFlightTest, APlayerWithoutAHudEntryHasItsCounterAtTheOrigin) {
    // The row's layout is the HUD's (tests/game/hud); a player whose entry
    // has not registered, and an index past the players, answer (0, 0).
    for (u32 player : {0u, 1u, 3u, 4u, 7u})
        EXPECT_EQ(Bor_PlayerHudScoreComponent::getScorePosFromPlayerIndex(player), Vec2d(0.f, 0.f)) << player;
}

} // namespace
