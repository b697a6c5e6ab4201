// A geyser and a fluid fall on the hero's road: the real physics world,
// mover and hero controller. A force-mode column with a platform at its top,
// opened by a trigger, lifts the hero who landed on its platform, and its
// closing lowers them both; a wind-tunnel column throws the hero once each
// time he enters it; a fluid fall with stims punches him standing under its
// stream.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/math/MathConstants.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/IEventListener.h"
#include "engine/physics/PhysPhantom.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/procedural/Bor_FluidFallAIComponent.h"
#include "game/procedural/Bor_GeyserPlatformAIComponent.h"
#include "gameplay/platforms/ProceduralPolyline.h"
#include "gameplay/sequence/CurveComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace geyserendtoend {

using namespace ZOK;
using namespace herotest;

// Counts the stims that reach the hero. One object can be registered for several event classes,
// since each cast ignores what it does not match; a test registers it only for the class it
// counts.
class Stims final : public IEventListener {
public:
    void onEvent(Event* e) override {
        // A bounce of another type leaves the count alone, so the total stands for the geyser's
        // throws of type 5 and not for bounces in general.
        if (BounceStim* b = DynamicCast<BounceStim>(e))
            bounces += b->m_bounceType == 5 ? 1 : 0;
        if (DynamicCast<PunchStim>(e))
            ++punches;
    }
    int bounces = 0;
    int punches = 0;
};

class GeyserEndToEndTest : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        initPlayers(1);
        m_floor = line({Vec2d(-50.f, 0.f), Vec2d(50.f, 0.f)});
    }
    void TearDown() override {
        // Only the tests that called heroPhantom() have a phantom to give back. It leaves the
        // world before it is deallocated, and both happen before the base fixture is torn down.
        if (m_heroPhantom) {
            m_world.removePhantom(m_heroPhantom);
            m_world.deallocPhantom(m_heroPhantom);
        }
        m_object.reset();
        HeroGroundFixture::TearDown();
    }
    // The column straight up from (x, 0), loaded.
    Bor_GeyserPlatformAIComponent& column(f32 x) {
        // Loads the template as well, so a test must fill in m_tpl before calling this; the
        // quarter turn added here makes a column that would run along x run up y.
        m_object = std::make_unique<Actor>();
        m_object->setPos(Vec3d(x, 0.f, 0.f));
        m_tpl.m_angleOffset = Angle(MTH_PIBY2);
        m_tpl.onTemplateLoaded();
        return *zoktest::addLoadedComponent<Bor_GeyserPlatformAIComponent>(*m_object, m_tpl);
    }
    // A phantom of the actors' group on the hero, moved with him each frame.
    void heroPhantom() {
        // Needs hero() to have run first, because the position and the owner both come from the
        // mover's actor.
        PhysPhantomInitCommonInfo info;
        info.m_pos = m_moverActor->get2DPos();
        info.m_angle = 0.f;
        info.m_owner = m_moverActor->getRef();
        info.m_shape = &m_circle;
        info.m_group = CollisionGroup_Actor;
        m_heroPhantom = m_world.allocPhantom(info);
        m_heroPhantom->updateAABB();
        m_world.insertPhantom(m_heroPhantom, 0.f);
        m_world.update(1.f / 60.f);
    }
    void movePhantom() {
        // The phantom is moved while it is out of the world and its box is recomputed before it
        // goes back in; otherwise queries could still find it where the hero used to be.
        m_world.removePhantom(m_heroPhantom);
        m_heroPhantom->setPos(m_moverActor->get2DPos());
        m_heroPhantom->updateAABB();
        m_world.insertPhantom(m_heroPhantom, 0.f);
        m_world.update(1.f / 60.f);
    }

    PolyLine* m_floor = nullptr;
    Bor_GeyserPlatformAIComponent_Template m_tpl;
    Bor_FluidFallAIComponent_Template m_fallTpl;
    std::unique_ptr<Actor> m_object; // before the templates it uses go
    PhysShapeCircle m_circle{0.4f};
    PhysPhantom* m_heroPhantom = nullptr;
};

TEST_F(GeyserEndToEndTest, ATriggerOpensAColumnWhosePlatformLiftsTheHeroAndClosingLowersHim) {
    m_tpl.m_forceModifier.m_shapeType = PhysForceModifier::ShapeType_Polyline;
    m_tpl.m_defaultLength = 3.f;
    // Starts closed, so the whole rise of the platform happens under the hero and has to come from
    // the trigger.
    m_tpl.m_defaultStartOpen = 0;
    m_tpl.m_openSmoothing = m_tpl.m_openSmoothing2 = 0.05f;
    m_tpl.m_closeSmoothing = m_tpl.m_closeSmoothing2 = 0.05f;
    m_tpl.m_proceduralPlatform = 1;
    m_tpl.m_platformWidth = 2.f;
    m_tpl.m_usedShrink = 0.f;
    Bor_GeyserPlatformAIComponent& g = column(0.f);
    ASSERT_EQ(g.getState(), 0);
    EventTrigger t;
    t.m_activated = 1;
    m_object->onEvent(&t);
    ASSERT_EQ(g.getState(), 1);
    // The hero a little above the column, falling onto the rising platform.
    hero(Vec2d(0.f, 1.5f));
    f32 highest = -1.f;
    for (int i = 0; i < 240; ++i) {
        // The geyser moves its platform before the hero's frame, so the mover meets the platform
        // where it stands in this frame. 240 steps make 4 seconds, enough for the smoothed length
        // to settle near 3.
        g.Update(1.f / 60.f);
        frame();
        highest = std::max(highest, m_moverActor->get2DPos().y);
    }
    // Kept from before the closing, as the later check measures the shrinking against it.
    const f32 top = g.getPatchEnd().y;
    EXPECT_NEAR(top, 3.f, 0.05f);
    EXPECT_GT(g.getPlatformUserCount(), 0u) << "the hero stands on the platform";
    // The hero's position is above the surface he stands on. With the top near 3, he must be
    // between about 3 and 4.1, which rules out both falling through and being thrown off.
    EXPECT_GT(m_moverActor->get2DPos().y, top) << "on its top, carried up";
    EXPECT_LT(m_moverActor->get2DPos().y, top + 1.1f);
    g.close();
    // Two thirds of a second: the column needs to have come down by more than 0.5, not to have
    // closed fully.
    for (int i = 0; i < 40; ++i) {
        g.Update(1.f / 60.f);
        frame();
    }
    EXPECT_LT(g.getPatchEnd().y, top - 0.5f) << "closing, the column shrinks";
    EXPECT_LT(m_moverActor->get2DPos().y, highest - 0.4f) << "and the hero comes down with it";
}

TEST_F(GeyserEndToEndTest, AWindTunnelThrowsTheHeroOnceEachTimeHeEnters) {
    m_tpl.m_forceModifier.m_shapeType = PhysForceModifier::ShapeType_Polyline;
    m_tpl.m_windTunnelKind = 1;
    // The wind tunnel mode needs a platform name as well as a kind. The name is enough here, as
    // this object has no polyline component to supply the platform.
    m_tpl.m_platformPolylineRef = StringID("top");
    m_tpl.m_defaultLength = 4.f;
    Bor_GeyserPlatformAIComponent& g = column(2.f);
    hero(Vec2d(0.f, 0.5f), m_floor, 0);
    Stims got;
    m_moverActor->registerEvent(BounceStim::GetClassCRCStatic(), &got);
    heroPhantom();
    // Each frame: whether the column holds him, and his entries.
    int entries = 0, framesInside = 0;
    bool inside = false;
    auto run = [&](f32 stick, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Hero, phantom, geyser: in this order the geyser looks for the hero where he is in
            // this very frame. An entry is counted when the tunnel's list goes from empty to
            // filled, independently of the stims received.
            frame(stick);
            movePhantom();
            g.Update(1.f / 60.f);
            const bool now = !g.getWindTunnelActors().empty();
            entries += now && !inside ? 1 : 0;
            framesInside += now ? 1 : 0;
            inside = now;
        }
    };
    run(0.f, 5);
    EXPECT_EQ(got.bounces, 0) << "beside the column";
    run(1.f, 60);  // in and through it
    run(-1.f, 90); // back through it
    run(1.f, 40);
    // The number of passes depends on how the throws carry him, so only a minimum is asked for;
    // the exact check is that entries and bounces agree.
    EXPECT_GE(entries, 2);
    EXPECT_GT(framesInside, entries) << "he stays inside for several frames at each entry";
    EXPECT_EQ(got.bounces, entries) << "one throw each time he enters, none while inside";
}

TEST_F(GeyserEndToEndTest, AFluidFallWithStimsPunchesTheHeroUnderItsStream) {
    Bor_FluidFallAIComponent_Template& fallTpl = m_fallTpl;
    fallTpl.m_useStim = 1;
    fallTpl.m_stimStep = 0.5f;
    fallTpl.m_stimWidthFactor = 0.5f;
    fallTpl.onTemplateLoaded();
    m_object = std::make_unique<Actor>();
    // At height 4, with curve nodes at 0, -2 and -4 below it, the stream ends at height 0, on the
    // floor where the hero stands.
    m_object->setPos(Vec3d(0.f, 4.f, 0.f));
    m_object->setWorldInitialPos(Vec3d(0.f, 4.f, 0.f));
    m_object->setWorldInitialRot(0.f);
    CurveComponent* curve = new CurveComponent();
    for (f32 y : {0.f, -2.f, -4.f})
        curve->getNodes().push_back(
            CurveComponent::TrajectoryNode(Vec3d(0.f, y, 0.f), Vec3d(0.f, y + 0.6f, 0.f), Vec3d(0.f, y - 0.6f, 0.f)));
    // The curve is on the actor and initialised before the fall component loads, so the fall has a
    // path to follow from its start.
    m_object->addComponent(curve);
    curve->init();
    Bor_FluidFallAIComponent& fall = *zoktest::addLoadedComponent<Bor_FluidFallAIComponent>(*m_object, fallTpl);
    hero(Vec2d(0.f, 0.5f), m_floor, 0);
    Stims got;
    m_moverActor->registerEvent(PunchStim::GetClassCRCStatic(), &got);
    heroPhantom();
    for (int i = 0; i < 3; ++i) {
        frame();
        movePhantom();
        fall.Update(1.f / 60.f);
        fall.Draw();
    }
    EXPECT_GE(got.punches, 1) << "standing under the stream";
    const int before = got.punches;
    EventGeneric close;
    close.m_id = StringID("Close");
    m_object->onEvent(&close);
    // The phantom still follows the hero during these 2 seconds, so the stream can go on punching
    // him while it drains.
    for (int i = 0; i < 120; ++i) {
        frame();
        movePhantom();
        fall.Update(1.f / 60.f);
        fall.Draw();
    }
    EXPECT_EQ(fall.getFallCount(), 0u) << "drained";
    // Taken after the draining, because punches between the close event and the last of the stream
    // are expected; the final check even requires some.
    const int after = got.punches;
    // The phantom is left where it last was, still under the fall, so a count that stays the same
    // cannot come from the hero having gone away.
    for (int i = 0; i < 10; ++i) {
        frame();
        fall.Update(1.f / 60.f);
        fall.Draw();
    }
    EXPECT_EQ(got.punches, after) << "nothing punches once the stream has gone";
    EXPECT_GT(after, before);
}

} // namespace geyserendtoend
