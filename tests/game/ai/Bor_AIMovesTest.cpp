// The creatures' own movements: the hover around its anchor, the blow-off's
// push direction, its wobble and its two ends, the cartoon fall's phases and
// the multipliers it gives back, and the geyser driven by markers.
#include <gtest/gtest.h>

#include <cmath>

#include "StrikeTestSupport.h"
#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "engine/display/AnimatedComponent.h"
#include "game/ai/Bor_AIBlowOffAction.h"
#include "game/ai/Bor_AICartoonFallAction.h"
#include "game/ai/Bor_AICornFloatAction.h"
#include "game/ai/Bor_AIFlyIdleAction.h"
#include "game/ai/Bor_AIFollowBezierCurveAction.h"
#include "game/ai/Bor_AiGeyserAction.h"
#include "game/procedural/Bor_GeyserPlatformAIComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/sequence/BezierCurveComponent.h"

namespace {

using namespace ZOK;
using namespace striketest;

// An animated component whose animation the test declares finished.
class MoveAnimStub : public AnimatedComponent {
public:
    bool isAnimToPlayFinished() const override { return s_finished; }
    static bool s_finished;
};
bool MoveAnimStub::s_finished = false;
void addMoveAnimStub(Actor& a) { a.addComponent(new MoveAnimStub()); }
void addGeyser(Actor& a) {
    a.addComponent(new MoveAnimStub());
    a.addComponent(new Bor_GeyserPlatformAIComponent());
}

// A straight curve of length 3 from the actor's initial place along +x.
void addStraightCurve(Actor& a) {
    auto* curve = new BezierCurveComponent();
    BezierCurve& c = curve->getCurve();
    c.m_points.push_back(BezierCurve::Point(Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f), Vec3d(1.f, 0.f, 0.f)));
    c.m_points.push_back(BezierCurve::Point(Vec3d(3.f, 0.f, 0.f), Vec3d(2.f, 0.f, 0.f), Vec3d(3.f, 0.f, 0.f)));
    a.addComponent(curve);
    curve->init();
}

class Bor_AIMovesTest : public StrikeFixture {
protected:
    void TearDown() override {
        MoveAnimStub::s_finished = false;
        StrikeFixture::TearDown();
    }
    Vec2d gravity() const { return m_strikerAI->getCurrentGravity(); }
};

// The hover pulls toward its anchor plus the random offset, against its
// speed and the gravity; the offset is drawn anew when the 2 s run out, and
// a forced move carries the anchor.
TEST_F(Bor_AIMovesTest, TheHoverAroundItsAnchor) {
    auto* tpl = new Bor_AIFlyIdleAction_Template();
    EXPECT_EQ(tpl->m_animName, StringID("IdleFly"));
    auto* hover = striker<Bor_AIFlyIdleAction>(tpl, Vec2d(1.f, 2.f), false, true);
    ASSERT_NE(hover, nullptr);
    EXPECT_EQ(hover->getAnchor(), Vec2d(1.f, 2.f));
    EXPECT_EQ(hover->getRetargetTimer(), 2.f);
    Seeder::resetShared(0);
    // Pushed off its anchor, moving right.
    m_moverActor->setPos(Vec3d(1.5f, 2.f, 0.f));
    m_mover->setSpeed(Vec2d(1.f, 0.f));
    m_mover->setForce(Vec2d(0.f, 0.f));
    strikerFrame(0.5f);
    Vec2d expected = Vec2d(-0.5f, 0.f) * 2.f - Vec2d(1.f, 0.f) * 0.3f - gravity();
    EXPECT_NEAR(m_mover->getForce().x, expected.x, 1e-5f);
    EXPECT_NEAR(m_mover->getForce().y, expected.y, 1e-5f);
    EXPECT_EQ(hover->getRandomOffset(), Vec2d(0.f, 0.f));
    // Four more half seconds: the timer goes below 0 on the last, draws.
    for (int i = 0; i < 3; ++i)
        strikerFrame(0.5f);
    EXPECT_EQ(hover->getRandomOffset(), Vec2d(0.f, 0.f)) << "at 0 exactly it waits";
    strikerFrame(0.5f);
    Seeder probe(0);
    const f32 x = 2.f * probe.GetFloat() - 1.f;
    const f32 y = 2.f * probe.GetFloat() - 1.f;
    EXPECT_EQ(hover->getRandomOffset(), Vec2d(x, y));
    EXPECT_EQ(hover->getRetargetTimer(), 2.f);
    EXPECT_GE(x, -1.f);
    EXPECT_LT(x, 1.f);
    m_moverActor->setPos(Vec3d(4.f, 5.f, 0.f));
    hover->onForceMove();
    EXPECT_EQ(hover->getAnchor(), Vec2d(4.f, 5.f));
    EXPECT_EQ(finishedCount(), 0) << "a hover never ends by itself";
}

TEST_F(Bor_AIMovesTest, TheBlowOffsPushDirection) {
    struct Case {
        const char* name;
        Vec2d initial;
        f32 blendTime;
        f32 time;
        Vec2d expected;
    };
    const Case cases[] = {
        {"from rest: no push at first", Vec2d(0.f, 0.f), 1.f, 0.5f, Vec2d(0.f, 0.f)},
        {"from rest: half way up", Vec2d(0.f, 0.f), 1.f, 1.5f, Vec2d(0.f, 0.5f)},
        {"from rest: up", Vec2d(0.f, 0.f), 1.f, 2.5f, Vec2d(0.f, 1.f)},
        {"along its way", Vec2d(1.f, 0.f), 1.f, 0.999f, Vec2d(1.f, 0.f)},
        {"blended", Vec2d(1.f, 0.f), 1.f, 1.25f, Vec2d(0.75f, 0.25f)},
        {"no blend time: straight up", Vec2d(1.f, 0.f), 0.f, 1.f, Vec2d(0.f, 1.f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bor_AIBlowOffAction_Template tpl;
        tpl.m_blendToUpTime = c.blendTime;
        const Vec2d d = Bor_AIBlowOffAction::pushDirection(tpl, c.initial, c.time);
        EXPECT_NEAR(d.x, c.expected.x, 1e-5f);
        EXPECT_NEAR(d.y, c.expected.y, 1e-5f);
    }
}

// The push against the speed and the gravity, the angle's wobble, and the
// two ends: stuck for longer than the stuck time, or past the three times.
TEST_F(Bor_AIMovesTest, TheBlowOffPushesWobblesAndEnds) {
    auto* tpl = new Bor_AIBlowOffAction_Template();
    tpl->m_angleWobbleAmplitude = Angle(0.5f);
    EXPECT_EQ(tpl->m_animName, StringID(0x266BE9D1u));
    auto* blow = striker<Bor_AIBlowOffAction>(tpl, Vec2d(3.f, 3.f), false, true);
    ASSERT_NE(blow, nullptr);
    EXPECT_EQ(blow->getInitialDir(), Vec2d(0.f, 0.f)) << "at rest";
    // A quarter second in, at rest: no push, the speed's damping, the
    // gravity cancelled; the angle at the top of its wobble.
    m_mover->setSpeed(Vec2d(0.2f, 0.f));
    m_mover->setForce(Vec2d(0.f, 0.f));
    strikerFrame(0.25f);
    const Vec2d expected = Vec2d(0.2f, 0.f) * -10.f - gravity();
    EXPECT_NEAR(m_mover->getForce().x, expected.x, 1e-5f);
    EXPECT_NEAR(m_mover->getForce().y, expected.y, 1e-5f);
    EXPECT_NEAR(m_moverActor->getAngle(), 0.5f, 1e-5f);
    // Held still from here: it ends once stuck for more than 1 s.
    int frames = 1;
    while (finishedCount() == 0 && frames < 40) {
        strikerFrame(0.25f);
        ++frames;
    }
    EXPECT_EQ(frames, 6) << "a first frame off (0, 0), then five still";
    EXPECT_NEAR(blow->getStuckTimer(), 1.25f, 1e-5f);
    // Its clocks go on across activations.
    blow->onDeactivate();
    m_mover->setSpeed(Vec2d(0.f, 2.f));
    blow->onActivate();
    EXPECT_EQ(blow->getInitialDir(), Vec2d(0.f, 1.f));
    EXPECT_NEAR(blow->getTime(), 1.5f, 1e-5f);
    // Moving every frame it ends past the three times (3 s).
    m_lines.lines.clear();
    frames = 0;
    while (finishedCount() == 0 && frames < 40) {
        m_moverActor->setPos(m_moverActor->getPos() + Vec3d(0.f, 0.1f, 0.f));
        strikerFrame(0.25f);
        ++frames;
    }
    EXPECT_EQ(frames, 7);
    EXPECT_NEAR(blow->getTime(), 3.25f, 1e-5f);
}

// The fall's phases as its mover and animation drive them, and the
// multipliers it sets and gives back.
TEST_F(Bor_AIMovesTest, TheCartoonFall) {
    auto* tpl = new Bor_AICartoonFallAction_Template();
    EXPECT_EQ(tpl->m_animName, StringID("FALL"));
    auto* fall = striker<Bor_AICartoonFallAction>(tpl, Vec2d(0.f, 5.f), false, true, &addMoveAnimStub);
    ASSERT_NE(fall, nullptr);
    // The striker was made active before the test set its mover's values:
    // start again from them.
    fall->onDeactivate();
    m_mover->setGravityMultiplier(1.5f);
    m_mover->setFrictionMultiplier(0.7f);
    fall->onActivate();
    EXPECT_EQ(m_mover->getGravityMultiplier(), 0.f);
    EXPECT_EQ(m_mover->getFrictionMultiplier(), 20.f);
    struct Step {
        const char* name;
        Vec2d speed;
        bool animEnded;
        int slowing, hanging, dropping;
    };
    const Step steps[] = {
        {"still fast: slowing", Vec2d(2.f, 0.f), true, 1, 0, 0},
        {"slow: hanging", Vec2d(0.4f, 0.f), false, 0, 1, 0},
        {"hanging while the animation plays", Vec2d(0.f, 0.f), false, 0, 1, 0},
        {"the animation's end: the drop", Vec2d(0.f, 0.f), true, 0, 0, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        m_mover->setSpeed(s.speed);
        MoveAnimStub::s_finished = s.animEnded;
        strikerFrame();
        EXPECT_EQ(fall->isSlowing(), s.slowing);
        EXPECT_EQ(fall->isHanging(), s.hanging);
        EXPECT_EQ(fall->isDropping(), s.dropping);
        EXPECT_EQ(fall->isGrounded(), 0);
    }
    const Vec2d drop = m_strikerAI->getCurrentGravityDir() * 10.f;
    EXPECT_NEAR(m_mover->getSpeed().x, drop.x, 1e-5f);
    EXPECT_NEAR(m_mover->getSpeed().y, drop.y, 1e-5f);
    EXPECT_EQ(m_mover->getGravityMultiplier(), 2.f);
    EXPECT_EQ(m_mover->getFrictionMultiplier(), 0.7f) << "the friction given back for the drop";
    EXPECT_EQ(finishedCount(), 0);
    fall->onDeactivate();
    EXPECT_EQ(m_mover->getGravityMultiplier(), 1.5f);
    EXPECT_EQ(m_mover->getFrictionMultiplier(), 0.7f);
    // A second stop gives back nothing more: what other code set stays.
    m_mover->setGravityMultiplier(0.f);
    fall->onDeactivate();
    EXPECT_EQ(m_mover->getGravityMultiplier(), 0.f);
    EXPECT_EQ(Bor_AICartoonFallAction::SlowingInput, 0xB741D858u);
    EXPECT_EQ(Bor_AICartoonFallAction::HangingInput, 0x402511AFu);
}

// Ground met before the hang: grounded at once, then ended with the
// landing animation.
TEST_F(Bor_AIMovesTest, ACartoonFallGroundedBeforeHanging) {
    line({Vec2d(-5.f, 0.f), Vec2d(5.f, 0.f)});
    auto* fall = striker<Bor_AICartoonFallAction>(new Bor_AICartoonFallAction_Template(), Vec2d(0.f, 0.3f), false, true,
                                                  &addMoveAnimStub);
    ASSERT_NE(fall, nullptr);
    m_mover->setGravityMultiplier(1.f);
    for (int i = 0; i < 60 && !m_mover->isStuck(); ++i)
        m_mover->Update(1.f / 60.f);
    ASSERT_TRUE(m_mover->isStuck());
    m_mover->setSpeed(Vec2d(3.f, 0.f));
    strikerFrame();
    EXPECT_EQ(fall->isGrounded(), 1);
    EXPECT_EQ(fall->isSlowing() + fall->isHanging() + fall->isDropping(), 0);
    EXPECT_EQ(finishedCount(), 0) << "the landing animation plays";
    MoveAnimStub::s_finished = true;
    strikerFrame();
    EXPECT_EQ(finishedCount(), 1);
}

// Without a mover only the animation runs: no phase changes, no crash.
TEST_F(Bor_AIMovesTest, ACartoonFallWithoutAMover) {
    auto* fall = striker<Bor_AICartoonFallAction>(new Bor_AICartoonFallAction_Template(), Vec2d(0.f, 5.f), false, false,
                                                  &addMoveAnimStub);
    ASSERT_NE(fall, nullptr);
    MoveAnimStub::s_finished = true;
    strikerFrame();
    EXPECT_EQ(fall->isSlowing(), 1);
    EXPECT_EQ(fall->isGrounded(), 0);
    fall->onDeactivate();
}

TEST_F(Bor_AIMovesTest, TheGeyserFollowsItsMarkers) {
    auto* geyserAction =
        striker<Bor_AiGeyserAction>(new Bor_AIGeyserAction_Template(), Vec2d(0.f, 0.5f), false, false, &addGeyser);
    ASSERT_NE(geyserAction, nullptr);
    Bor_GeyserPlatformAIComponent* geyser = geyserAction->getGeyser();
    ASSERT_NE(geyser, nullptr);
    EXPECT_EQ(geyser->getState(), 0) << "closed when loaded (a geyser starts open)";
    EXPECT_EQ(geyser->getStateChanged(), 1);
    struct Step {
        u32 marker;
        int open;
    };
    const Step steps[] = {
        {0x832E8F20u, 1},
        {StringID("MRK_Other").getId(), 1},
        {0x9D3EC3E1u, 0},
        {0x832E8F20u, 1},
    };
    for (const Step& s : steps) {
        AnimGameplayEvent e;
        e.m_name = StringID(s.marker);
        m_strikerActor->onEvent(&e);
        EXPECT_EQ(geyser->getState(), s.open) << std::hex << s.marker;
    }
    strikerFrame();
    EXPECT_EQ(finishedCount(), 0);
    MoveAnimStub::s_finished = true;
    strikerFrame();
    EXPECT_EQ(finishedCount(), 1);
    geyserAction->onDeactivate();
    EXPECT_EQ(geyser->getState(), 0) << "closed when the action stops";
}

// Along the curve at a speed eased toward the template's, the physics off;
// at the end the creature flies off along the end tangent (mirrored for a
// flipped actor) at the speed reached. Without a curve it ends at once.
TEST_F(Bor_AIMovesTest, FollowingTheCurve) {
    struct Case {
        const char* name;
        bool flipped;
        f32 dirX;
    };
    const Case cases[] = {{"to the right", false, 1.f}, {"flipped: to the left", true, -1.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_lines.lines.clear();
        auto* tpl = new Bor_AIFollowBezierCurveAction_Template();
        tpl->m_speed = 6.f;
        auto* follow = striker<Bor_AIFollowBezierCurveAction>(tpl, Vec2d(1.f, 2.f), c.flipped, true, &addStraightCurve);
        ASSERT_NE(follow, nullptr);
        // The curve is placed by the actor's initial place, as a level
        // loaded would set it.
        m_moverActor->setWorldInitialPos(Vec3d(1.f, 2.f, 0.f));
        m_moverActor->setWorldInitialRot(0.f);
        EXPECT_EQ(m_mover->isDisabled(), 1);
        EXPECT_EQ(follow->getCurSpeed(), 0.f);
        strikerFrame(0.1f);
        EXPECT_NEAR(follow->getCurSpeed(), 0.6f, 1e-5f);
        EXPECT_NEAR(follow->getDistance(), 0.06f, 1e-5f);
        EXPECT_NEAR(m_moverActor->get2DPos().x, 1.f + c.dirX * 0.06f, 1e-3f);
        EXPECT_NEAR(m_moverActor->get2DPos().y, 2.f, 1e-4f);
        int frames = 1;
        while (finishedCount() == 0 && frames < 100) {
            strikerFrame(0.1f);
            ++frames;
        }
        ASSERT_EQ(finishedCount(), 1);
        EXPECT_EQ(follow->getDistance(), 3.f);
        EXPECT_NEAR(m_mover->getSpeed().x, c.dirX * follow->getCurSpeed(), 1e-4f);
        EXPECT_NEAR(m_mover->getSpeed().y, 0.f, 1e-4f);
        EXPECT_EQ(m_mover->getForce(), Vec2d(0.f, 0.f));
        follow->onDeactivate();
        EXPECT_EQ(m_mover->isDisabled(), 0);
        clearAll();
    }
    auto* follow = striker<Bor_AIFollowBezierCurveAction>(new Bor_AIFollowBezierCurveAction_Template());
    ASSERT_NE(follow, nullptr);
    m_lines.lines.clear();
    strikerFrame();
    EXPECT_EQ(finishedCount(), 1) << "no curve to follow";
}

// The corn float's frame under a user weight: bobbing toward a point below
// its initial place (none for a period of 0), or, under a heavy user,
// falling against its damping until below its sink point, then held there.
TEST_F(Bor_AIMovesTest, TheCornFloat) {
    struct Case {
        const char* name;
        f32 minPeriod, maxPeriod;
        f32 weight;
        f32 y;
        int loaded, sunk;
        bool bobbing;
    };
    const Case cases[] = {
        {"nobody on it: bobbing", 1.f, 2.f, 0.f, 3.f, 0, 0, true},
        {"a light user: loaded, still bobbing", 1.f, 2.f, 0.5f, 3.f, 1, 0, true},
        {"a period of 0: no bob", 0.f, 0.f, 0.f, 3.f, 0, 0, true},
        {"heavy, above its sink point: only damped", 1.f, 2.f, 2.f, 3.5f, 1, 0, false},
        {"heavy, below its sink point: held there", 1.f, 2.f, 2.f, 2.5f, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* tpl = new Bor_AICornFloatAction_Template();
        tpl->m_minPeriod = c.minPeriod;
        tpl->m_maxPeriod = c.maxPeriod;
        tpl->m_bobStiffness = 3.f;
        tpl->m_damping = 0.5f;
        tpl->m_sinkWeight = 1.f;
        tpl->m_sunkStiffness = 4.f;
        tpl->m_sunkDamping = 2.f;
        auto* corn = striker<Bor_AICornFloatAction>(tpl, Vec2d(1.f, c.y), false, true);
        ASSERT_NE(corn, nullptr);
        EXPECT_EQ(tpl->m_animName, StringID("Float"));
        m_moverActor->setWorldInitialPos(Vec3d(1.f, 3.f, 0.f));
        m_mover->setSpeed(Vec2d(0.f, -1.f));
        m_mover->setForce(Vec2d(0.f, 0.f));
        Seeder::resetShared(0);
        const f32 dt = 0.25f;
        corn->step(dt, c.weight);
        EXPECT_EQ(corn->isLoaded(), c.loaded);
        EXPECT_EQ(corn->isSunk(), c.sunk);
        Vec2d expected;
        const Vec2d pos(1.f, c.y), speed(0.f, -1.f);
        if (c.bobbing) {
            // The first frame draws the period, then the amplitude; the bob
            // is at the period's start (phase 0: no drop yet).
            Seeder probe(0);
            const f32 period = c.minPeriod + (c.maxPeriod - c.minPeriod) * probe.GetFloat();
            const f32 amplitude = 1.f + probe.GetFloat();
            EXPECT_EQ(corn->getBobPeriod(), period);
            EXPECT_EQ(corn->getBobTimer(), period);
            EXPECT_EQ(corn->getBobAmplitude(), amplitude);
            expected = (Vec2d(1.f, 3.f) - pos) * 3.f - gravity() - speed * 0.5f;
        } else if (c.sunk) {
            expected = (Vec2d(1.f, 3.f) - pos) * 4.f - gravity() - speed * 2.f;
        } else {
            expected = speed * -0.5f;
        }
        EXPECT_NEAR(m_mover->getForce().x, expected.x, 1e-5f);
        EXPECT_NEAR(m_mover->getForce().y, expected.y, 1e-5f);
        EXPECT_FALSE(std::isnan(m_mover->getForce().y));
        clearAll();
    }
    // The drop over a period of 2 s of amplitude 1: none at the start,
    // the whole amplitude half way, none again at the end.
    const struct { f32 timer, drop; } drops[] = {{2.f, 0.f}, {1.5f, -0.5f}, {1.f, -1.f}, {0.f, 0.f}};
    for (const auto& d : drops)
        EXPECT_NEAR(Bor_AICornFloatAction::bobDrop(1.f, 2.f, d.timer), d.drop, 1e-5f) << d.timer;
    EXPECT_EQ(Bor_AICornFloatAction::bobDrop(1.f, 0.f, 0.f), 0.f);
    EXPECT_EQ(Bor_AICornFloatAction::LoadedInput, 0x8EF46B43u);
}

TEST_F(Bor_AIMovesTest, TheTemplatesRecords) {
    Bor_AIBlowOffAction_Template b;
    EXPECT_EQ(b.m_pushForce, 5.f);
    EXPECT_EQ(b.m_speedDamping, 10.f);
    EXPECT_EQ(b.m_stuckDistance, 0.00001f);
    b.m_pushForce = 1.f;
    b.m_dirWobbleAmplitude = Angle(0.25f);
    b.m_angleWobbleFrequency = 3.f;
    b.m_upTime = 4.f;
    b.m_stuckDistance = 0.5f;
    Bor_AIBlowOffAction_Template bBack;
    const std::vector<u8> bBytes = writeRecord(b);
    ASSERT_EQ(readRecord(bBytes, bBack).cause, ReadFailureCause::None);
    EXPECT_EQ(bBack.m_pushForce, 1.f);
    EXPECT_EQ(bBack.m_dirWobbleAmplitude.ToRadians(), 0.25f);
    EXPECT_EQ(bBack.m_angleWobbleFrequency, 3.f);
    EXPECT_EQ(bBack.m_upTime, 4.f);
    EXPECT_EQ(bBack.m_stuckDistance, 0.5f);
    // The last float cut: the read fails.
    Bor_AIBlowOffAction_Template cutBack;
    EXPECT_NE(readRecord(std::vector<u8>(bBytes.begin(), bBytes.end() - 2), cutBack).cause, ReadFailureCause::None);

    Bor_AICartoonFallAction_Template c;
    EXPECT_EQ(c.m_fallGravityMultiplier, 2.f);
    EXPECT_EQ(c.m_hangFrictionMultiplier, 20.f);
    c.m_hangSpeed = 0.25f;
    c.m_fallSpeed = 7.f;
    Bor_AICartoonFallAction_Template cBack;
    ASSERT_EQ(readRecord(writeRecord(c), cBack).cause, ReadFailureCause::None);
    EXPECT_EQ(cBack.m_hangSpeed, 0.25f);
    EXPECT_EQ(cBack.m_fallSpeed, 7.f);
    EXPECT_EQ(cBack.m_animName, StringID("FALL"));

    Bor_AIFlyIdleAction_Template f;
    f.m_stiffness = 3.f;
    f.m_damping = 0.5f;
    Bor_AIFlyIdleAction_Template fBack;
    ASSERT_EQ(readRecord(writeRecord(f), fBack).cause, ReadFailureCause::None);
    EXPECT_EQ(fBack.m_stiffness, 3.f);
    EXPECT_EQ(fBack.m_damping, 0.5f);

    Bor_AIFollowBezierCurveAction_Template fc;
    EXPECT_EQ(fc.m_speed, 1.f);
    fc.m_speed = 2.5f;
    Bor_AIFollowBezierCurveAction_Template fcBack;
    ASSERT_EQ(readRecord(writeRecord(fc), fcBack).cause, ReadFailureCause::None);
    EXPECT_EQ(fcBack.m_speed, 2.5f);

    // The corn float's ten floats: the first and the fourth both the
    // smallest amplitude, the fourth kept.
    Bor_AICornFloatAction_Template corn;
    corn.m_minAmplitude = 3.f;
    corn.m_maxAmplitude = 4.f;
    corn.m_sunkDamping = 6.f;
    std::vector<u8> cornBytes = writeRecord(corn);
    ASSERT_TRUE(replaceWord(cornBytes, 0x40400000u, 0x40A00000u)) << "the first 3.0 becomes 5.0";
    Bor_AICornFloatAction_Template cornBack;
    ASSERT_EQ(readRecord(cornBytes, cornBack).cause, ReadFailureCause::None);
    EXPECT_EQ(cornBack.m_minAmplitude, 3.f);
    EXPECT_EQ(cornBack.m_maxAmplitude, 4.f);
    EXPECT_EQ(cornBack.m_sunkDamping, 6.f);
    EXPECT_EQ(cornBack.m_maxPeriod, 2.f);

    Bor_AIGeyserAction_Template g;
    g.m_animName = StringID("spout");
    Bor_AIGeyserAction_Template gBack;
    ASSERT_EQ(readRecord(writeRecord(g), gBack).cause, ReadFailureCause::None);
    EXPECT_EQ(gBack.m_animName, StringID("spout"));
}

} // namespace
