// End to end through the program's registration: an actor with an anim
// light playing a cooked walk whose track carries an effect marker, the
// simple anim renderer, a bone-angle component and an effect controller.
// Each renderer update sends EventAnimUpdated, the bone-angle component
// sets the cursor from the arm, and the marker starts the effect on the
// effect bank once per pass of the marker.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/adapters/RecordingGFXAdapter.h"
#include "engine/animation/AnimInfo.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/FxBankComponent.h"
#include "engine/events/IEventListener.h"
#include "game/Bor_GameInterface.h"
#include "gameplay/anim/PlayAnimBasedOnBoneAngleComponent.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "support/ComponentLoading.h"
#include "support/FxControllerFakes.h"
#include "support/StartupManagers.h"
#include "tests/engine/animation/CookedCharacter.h"
#include "tests/engine/animation/CookedWalker.h"
#include "tests/engine/display/SmallComponentTestSupport.h"
#include "tests/game/GameInterfaceTestSupport.h"

namespace animfxendtoendtest {

using namespace ZOK;

// The walker with a "spark" effect marker at frame 15 of its walk.
class SparkWalker : public animframetest::CookedLimbCharacter {
public:
    explicit SparkWalker(animframetest::TrackRig& rig) : CookedLimbCharacter(rig) {
        build("hero", "arm", nullptr, {{"anim/walk.anm", 1000, false, "spark"}, {"anim/wave.anm", -1000, false}});
    }
};

class UpdatedCount final : public IEventListener {
public:
    void onEvent(Event* e) override { count += DynamicCast<EventAnimUpdated>(e) != nullptr; }
    int count = 0;
};

class AnimFxEndToEndTest : public smallcomptest::SmallComponentFixture {
protected:
    void SetUp() override {
        SmallComponentFixture::SetUp();
        m_interface = new Bor_GameInterface();
        m_interface->registerObjects();
        m_rig.reset(new animframetest::TrackRig());
        m_walker.reset(new SparkWalker(*m_rig));
        m_lightTpl.m_animPath = Path("anim/");
        animframetest::addWalkAndWave(m_lightTpl.m_subAnimSet);
        FXControl spark;
        spark.m_name = StringID("spark");
        spark.m_fx = StringID("fx_spark");
        m_fxTpl.m_fxControls.push_back(spark);
        m_fxTpl.onTemplateLoaded();
        m_boneTpl.m_boneName = StringID("arm");
        m_boneTpl.m_minAngle = Angle(-1.f);
        m_boneTpl.m_maxAngle = Angle(1.f);
    }
    void TearDown() override {
        m_actor.reset();
        m_walker.reset();
        m_rig.reset();
        delete m_interface;
        gameinterfacetest::deleteRecordKept();
        SmallComponentFixture::TearDown();
    }

    // The game manager makes and releases its worlds through the world
    // manager, and stands on the event, file and system-message managers.
    testsupport::StartupManagers m_managers{testsupport::StartupManagers::Worlds |
                                            testsupport::StartupManagers::Events | testsupport::StartupManagers::Files |
                                            testsupport::StartupManagers::Messages};
    Bor_GameInterface* m_interface = nullptr;
    // The renderer the program's start-up makes: meshes are made through it.
    RecordingGFXAdapter m_gfx;
    std::unique_ptr<animframetest::TrackRig> m_rig;
    std::unique_ptr<SparkWalker> m_walker;
    AnimLightComponent_Template m_lightTpl;
    FXControllerComponent_Template m_fxTpl;
    PlayAnimBasedOnBoneAngleComponent_Template m_boneTpl;
    RenderSimpleAnimComponent_Template m_renderTpl;
    fxtest::RecordingFxServices m_rec;
    std::unique_ptr<Actor> m_actor;
};

TEST_F(AnimFxEndToEndTest, TheRendererTheBoneAngleAndTheMarkerEffect) {
    m_actor.reset(Actor::CreateNewObjectStatic());
    m_actor->setFlag(Pickable::Flag_PhysicalReady, true);
    AnimLightComponent* light = zoktest::addLoadedComponent<AnimLightComponent>(*m_actor, m_lightTpl);
    m_actor->addComponent(new FxBankComponent());
    RenderSimpleAnimComponent* render = zoktest::addLoadedComponent<RenderSimpleAnimComponent>(*m_actor, m_renderTpl);
    auto* bone = zoktest::addLoadedComponent<PlayAnimBasedOnBoneAngleComponent>(*m_actor, m_boneTpl);
    FXControllerComponent* fx = new FXControllerComponent();
    fx->setServices(&m_rec);
    m_actor->addComponent(fx);
    fx->setTemplate(&m_fxTpl);
    fx->onActorLoaded(Pickable::HotReloadType(0));
    light->onResourceLoaded();
    ASSERT_TRUE(light->isLoaded());
    ASSERT_NE(bone, nullptr);
    UpdatedCount updated;
    m_actor->registerEvent(EventAnimUpdated::GetClassCRCStatic(), &updated);

    // Two passes of the half-second walk.
    for (int i = 0; i < 60; ++i) {
        light->Update(1.f / 60.f);
        render->Update(1.f / 60.f);
        fx->Update(1.f / 60.f);
    }
    EXPECT_EQ(updated.count, 60);
    ASSERT_GT(light->getSubAnimsToPlayCount(), 0u);
    const f32 cursor = light->getSubAnimToPlay(0).m_cursor.getProceduralCursor();
    const AnimBoneDyn* arm = light->getBone(u32(light->getBoneIndex(StringID("arm"))));
    ASSERT_NE(arm, nullptr);
    f32 expected = 0.f;
    ASSERT_TRUE(PlayAnimBasedOnBoneAngleComponent::cursorFor(arm->m_angle, -1.f, 1.f, expected));
    EXPECT_FLOAT_EQ(cursor, expected) << "the arm at " << arm->m_angle;
    EXPECT_GT(cursor, 0.f) << "the arm's angle set the cursor";
    EXPECT_LT(cursor, 1.f);
    u32 sparks = 0;
    for (const auto& s : m_rec.starts)
        sparks += s.kind == 'f' && s.name == StringID("fx_spark");
    EXPECT_EQ(sparks, 2u) << "once per pass of the marker";
}

TEST_F(AnimFxEndToEndTest, TheRendererPlacesTheAnimationOnceInAFreshFrame) {
    // The anim light's own evaluation places the frame once; the renderer
    // places it again from the rest of the frame's settings, not on top of
    // the first placement.
    for (i32 flipped : {0, 1}) {
        SCOPED_TRACE(flipped ? "flipped" : "not flipped");
        m_actor.reset(Actor::CreateNewObjectStatic());
        m_actor->setFlag(Pickable::Flag_PhysicalReady, true);
        m_actor->setScale(Vec2d(2.f, 1.f));
        m_actor->setFlipped(flipped);
        AnimLightComponent* light = zoktest::addLoadedComponent<AnimLightComponent>(*m_actor, m_lightTpl);
        RenderSimpleAnimComponent* render =
            zoktest::addLoadedComponent<RenderSimpleAnimComponent>(*m_actor, m_renderTpl);
        light->onResourceLoaded();
        ASSERT_TRUE(light->isLoaded());
        for (int i = 0; i < 3; ++i) {
            light->Update(1.f / 60.f);
            const AnimInfo& a = *light->getAnimInfo();
            const i32 mirror = a.m_globalData.m_mirror;
            render->Update(1.f / 60.f);
            EXPECT_EQ(a.m_globalData.m_mirror, mirror) << "frame " << i;
            EXPECT_EQ(a.m_globalData.m_frameComputed, 1) << "the patches were placed";
            EXPECT_NEAR(a.m_globalData.m_yFactor, 2.f, 1e-5f) << "the actor's scale, once";
        }
        m_actor.reset();
    }
}

TEST_F(AnimFxEndToEndTest, TheRendererLeavesALightDrawnOnTheScreenToTheScreensPass) {
    // The screen's pass puts a 2D light at the actor's pixel place and size
    // when it draws it: the renderer places it at the origin at its own
    // size, as the light's own placement does, and not a second time.
    m_lightTpl.m_draw2D = 1;
    m_actor.reset(Actor::CreateNewObjectStatic());
    m_actor->setFlag(Pickable::Flag_PhysicalReady, true);
    m_actor->set2DPos(Vec2d(150.f, 432.f));
    m_actor->setScale(Vec2d(28.f, 28.f));
    AnimLightComponent* light = zoktest::addLoadedComponent<AnimLightComponent>(*m_actor, m_lightTpl);
    RenderSimpleAnimComponent* render = zoktest::addLoadedComponent<RenderSimpleAnimComponent>(*m_actor, m_renderTpl);
    light->onResourceLoaded();
    ASSERT_TRUE(light->isLoaded());
    EXPECT_TRUE(render->needsDraw2D());
    light->Update(1.f / 60.f);
    render->Update(1.f / 60.f);
    const AnimInfo& a = *light->getAnimInfo();
    EXPECT_FLOAT_EQ(a.m_position.x, 0.f);
    EXPECT_FLOAT_EQ(a.m_position.y, 0.f);
    EXPECT_FLOAT_EQ(a.m_scale.x, 1.f);
    EXPECT_FLOAT_EQ(a.m_scale.y, 1.f);
    const AnimBoneDyn* root = light->getBone(0);
    ASSERT_NE(root, nullptr);
    EXPECT_LT(std::fabs(root->m_pos.x), 5.f) << "the bones stay in the light's own units, not in pixels";
    m_lightTpl.m_draw2D = 0;
    m_actor.reset();
}

} // namespace animfxendtoendtest
