// The hero and the water's creatures end to end, on the real controller,
// mover and physics world: his controller asks the schools' registry
// whether the water he swims in holds piranhas (a real school in it, then
// gone), and
// a floating crate (its mover held by the water base, a float action, a
// polyline of its own) sinks under him when he lands on it and bobs back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "engine/physics/PolyLine.h"
#include "game/ai/Bor_AIWaterFloatAction.h"
#include "game/ai/Bor_AIWaterFloatingBehavior.h"
#include "game/friends/Bor_BabyPiranhaComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "tests/game/player/HeroSwimTestSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace waterfloatersendtoendtest {
namespace {

using namespace ZOK;
using namespace herotest;

constexpr f32 Dt = 1.f / 60.f;

class WaterFloatersEndToEndTest : public HeroSwimFixture {
protected:
    void TearDown() override {
        m_crate.reset();
        m_schoolActor.reset();
        HeroSwimFixture::TearDown();
    }
    // A crate floating at (x, y): its mover without gravity of its own, a
    // solid 1-wide top owned by it, and a fixed mind whose floating object
    // is current in the water.
    Bor_AIWaterFloatingBehavior* crate(const Vec2d& at, PolyLine* water) {
        m_crate = std::make_unique<Actor>();
        m_crate->setPos(Vec3d(at.x, at.y, 0.f));
        m_crateLegsTpl.m_radius = 0.3f;
        m_crateLegsTpl.m_gravityMultiplier = 0.f;
        m_crateMover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*m_crate, m_crateLegsTpl);
        m_crateMover->setCollisionEnabled(0);
        PolyLine* top = line({Vec2d(at.x - 0.5f, at.y + 0.3f), Vec2d(at.x + 0.5f, at.y + 0.3f)});
        top->setOwnerActor(m_crate.get());
        m_crateTop = top;
        auto* floating = new Bor_AIWaterFloatingBehavior_Template();
        floating->m_floatAction = new Bor_AIWaterFloatAction_Template();
        delete m_mindTpl.m_behavior;
        m_mindTpl.m_behavior = floating;
        m_mind = zoktest::addLoadedComponent<aitest::RecAIComponent>(*m_crate, m_mindTpl);
        m_crate->onBecomeActive();
        auto* b = DynamicCast<Bor_AIWaterFloatingBehavior>(m_mind->getCurrentBehavior());
        if (b)
            b->setSwimingPolyline(water->getRef());
        return b;
    }
    // The crate's frame: its mind, its mover, and its top carried along.
    void crateFrame() {
        const Vec2d before = m_crate->get2DPos();
        m_mind->Update(Dt);
        m_crateMover->Update(Dt);
        const Vec2d moved = m_crate->get2DPos() - before;
        m_crateTop->offsetData(moved);
        m_crateTop->forceRecomputeData();
    }

    std::unique_ptr<Actor> m_crate;
    std::unique_ptr<Actor> m_schoolActor;
    StickToPolylinePhysComponent_Template m_crateLegsTpl;
    StickToPolylinePhysComponent* m_crateMover = nullptr;
    PolyLine* m_crateTop = nullptr;
    aitest::RecAIComponent_Template m_mindTpl;
    aitest::RecAIComponent* m_mind = nullptr;
    Bor_BabyPiranhaComponent_Template m_schoolTpl;
};

TEST_F(WaterFloatersEndToEndTest, TheHerosControllerKnowsWhenHisWaterHoldsASchool) {
    PolyLine* water = pool(-10.f, 10.f, -5.f, 0.f);
    PolyLine* empty = pool(20.f, 30.f, -5.f, 0.f);
    m_schoolTpl.m_standParticles.m_params.m_maxParticles = 10;
    m_schoolTpl.m_attackParticles.m_params.m_maxParticles = 10;
    m_schoolActor = std::make_unique<Actor>();
    m_schoolActor->setPos(Vec3d(3.f, -1.f, 0.f));
    Bor_BabyPiranhaComponent* school =
        zoktest::addLoadedComponent<Bor_BabyPiranhaComponent>(*m_schoolActor, m_schoolTpl);
    school->Update(Dt);
    ASSERT_EQ(school->m_swimPolylineRef, water->getRef());
    // Swimming into the school's water: his controller's own question is
    // answered by the registry, for his water and not for the empty one.
    Hero& h = swimmer(Vec2d(0.f, -1.f), water);
    ASSERT_EQ(h.m_swimPolyline, water->getRef());
    EXPECT_TRUE(h.swimAreaHasPiranha(h.m_swimPolyline));
    EXPECT_FALSE(h.swimAreaHasPiranha(empty->getRef()));
    // The school gone, its water holds none.
    m_schoolActor.reset();
    EXPECT_FALSE(h.swimAreaHasPiranha(water->getRef()));
}

TEST_F(WaterFloatersEndToEndTest, AFloatingCrateSinksUnderTheHeroLandingOnItAndBobsBack) {
    PolyLine* water = pool(-10.f, 10.f, -5.f, 0.f);
    Bor_AIWaterFloatingBehavior* b = crate(Vec2d(0.f, 0.f), water);
    ASSERT_NE(b, nullptr);
    // Water physics on the crate's mover from the behaviour: no turning to
    // the ground, a water resistance (the pool has no material: 1).
    EXPECT_EQ(m_crateMover->getWaterResistance(), 1.f);
    EXPECT_EQ(m_crateMover->isRotationEnabled(), 0);
    for (int i = 0; i < 60; ++i)
        crateFrame();
    const f32 rest = m_crate->get2DPos().y;
    EXPECT_NEAR(rest, 0.f, 0.1f) << "held at the surface";
    // The hero falls onto the crate's top from above.
    hero(Vec2d(0.f, 2.f));
    m_hero->m_currentGravityDir = Vec2d(0.f, -1.f);
    f32 lowest = rest;
    bool landed = false;
    for (int i = 0; i < 90; ++i) {
        frame();
        crateFrame();
        landed = landed || m_mover->getStickedPolylineRef() == m_crateTop->getRef();
        lowest = std::min(lowest, m_crate->get2DPos().y);
    }
    EXPECT_TRUE(landed) << "the hero stood on the crate";
    EXPECT_LT(lowest, rest - 0.05f) << "the landing pushed the crate down";
    // The hero walks off; the crate comes back to the surface.
    m_moverActor->setPos(Vec3d(6.f, 4.f, 0.f));
    m_mover->unstick(1);
    for (int i = 0; i < 240; ++i)
        crateFrame();
    EXPECT_NEAR(m_crate->get2DPos().y, rest, 0.1f);
}

} // namespace
} // namespace waterfloatersendtoendtest
