// The fire and the lightning in a world: the real physics world and stims
// manager. A lightning creature's action, driven by its animation's
// markers, charges, opens and closes a real bolt that punches the hero
// standing in its path and stops at a wall behind him; a fire patch lit as
// a trigger lights it burns a walker standing on its curve, whose health
// drops through its own receive-hit behaviour.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "game/ai/Bor_AiPerformLightningAction.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/procedural/Bor_FirePatchAIComponent.h"
#include "game/procedural/Bor_LightningPatchAIComponent.h"
#include "gameplay/sequence/BezierCurveComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/StrikeTestSupport.h"

namespace fireandlightningendtoend {
namespace {

using namespace ZOK;

// The creature's bones: the bolt leaves from (0.5, 0.5) along +x, the
// charge sits at its feet. Kept for the striker's lifetime.
AnimSkeleton& boltSkeleton() {
    static AnimSkeleton* skeleton = [] {
        AnimSkeleton* s = new AnimSkeleton();
        const i32 root = s->addBone(StringID("root"));
        s->addBone(StringID("B_Bolt"), root);
        s->addBone(StringID("B_Charge"), root);
        return s;
    }();
    return *skeleton;
}

Bor_LightningPatchAIComponent_Template& boltTemplate() {
    static Bor_LightningPatchAIComponent_Template* tpl = [] {
        auto* t = new Bor_LightningPatchAIComponent_Template();
        t->m_startBone = StringID("B_Bolt");
        t->m_tailBone = StringID("B_Charge");
        t->m_headEndFrame = 6;
        t->m_headLoopStart = 2;
        t->m_headLoopEnd = 4;
        t->m_bodyEndFrame = 6;
        t->m_bodyLoopStart = 2;
        t->m_bodyLoopEnd = 4;
        t->m_tailEndFrame = 6;
        t->m_tailLoopStart = 2;
        t->m_tailLoopEnd = 4;
        return t;
    }();
    return *tpl;
}

// The lightning creature's animation and bolt, ahead of its AI component.
void addBolt(Actor& a) {
    a.setFlag(Pickable::Flag_PhysicalReady, true);
    auto* anim = new AnimLightComponent();
    a.addComponent(anim);
    anim->setSkeleton(&boltSkeleton());
    anim->setLoaded(1);
    AnimBoneDynList& bones = anim->getBones();
    const Vec2d at = a.get2DPos();
    bones[1].m_pos = at + Vec2d(0.5f, 0.f);
    bones[1].m_posEnd = at + Vec2d(1.5f, 0.f);
    bones[2].m_pos = at + Vec2d(0.f, -0.5f);
    bones[2].m_posEnd = at;
    zoktest::addLoadedComponent<Bor_LightningPatchAIComponent>(a, boltTemplate());
}

class FireAndLightningTest : public striketest::StrikeFixture {
protected:
    void TearDown() override {
        for (PhysPhantom* p : m_extraPhantoms) {
            m_world.removePhantom(p);
            m_world.deallocPhantom(p);
        }
        m_extraPhantoms.clear();
        m_fireActor.reset();
        StrikeFixture::TearDown();
    }
    // A circle phantom on an actor that has none, as its collision.
    void givePhantom(Actor* a, f32 r) {
        m_extraShapes.emplace_back(new PhysShapeCircle(r));
        PhysPhantomInitCommonInfo info;
        info.m_pos = a->get2DPos();
        info.m_owner = a->getRef();
        info.m_shape = m_extraShapes.back().get();
        info.m_group = ECollisionGroup(CollisionGroup_Actor);
        PhysPhantom* p = m_world.allocPhantom(info);
        p->updateAABB();
        m_world.insertPhantom(p, 0.f);
        m_extraPhantoms.push_back(p);
    }
    std::unique_ptr<Actor> m_fireActor;
    std::vector<std::unique_ptr<PhysShapeCircle>> m_extraShapes;
    std::vector<PhysPhantom*> m_extraPhantoms;
};

TEST_F(FireAndLightningTest, ALightningCreaturesBoltPunchesTheHeroInItsPathAndStopsAtAWall) {
    auto* action = striker<Bor_AiPerformLightningAction>(new Bor_AiPerformLightningAction_Template(), Vec2d(0.f, 0.5f),
                                                         false, false, &addBolt);
    ASSERT_NE(action, nullptr);
    Bor_LightningPatchAIComponent* bolt = action->getPatch();
    ASSERT_NE(bolt, nullptr);
    victim(Vec2d(3.f, 0.5f), 0.3f); // the hero in the path
    line({Vec2d(6.f, -1.f), Vec2d(6.f, 3.f)});
    auto frame = [&] {
        bolt->Update(0.1f);
        bolt->Draw();
        m_stims->update(0.1f);
    };
    frame(); // the bones are found
    marker("MRK_Charge_Start");
    EXPECT_EQ(bolt->getTail().m_state, Bor_LightningPatchAIComponent::PartState_Start);
    for (int i = 0; i < 3; ++i)
        frame();
    EXPECT_EQ(bolt->getTail().m_state, Bor_LightningPatchAIComponent::PartState_Loop) << "charged";
    EXPECT_EQ(punches(0).count, 0) << "no bolt yet";
    marker("MRK_Flame_Start");
    for (int i = 0; i < 4; ++i)
        frame();
    EXPECT_GT(punches(0).count, 0) << "the bolt reached the hero";
    EXPECT_EQ(punches(0).last.sender, m_strikerActor->getRef());
    // The hero stands in the way: the bolt stops at him.
    EXPECT_LT(bolt->getBoltLength(), 4.f);
    // Once he has gone, it grows on to the wall and no further.
    m_world.removePhantom(m_phantoms[0]);
    for (int i = 0; i < 20; ++i)
        frame();
    EXPECT_NEAR(bolt->getBoltStart().x + bolt->getBoltLength(), 6.f + 1.f, 0.05f) << "at the wall, plus a frame";
    m_world.insertPhantom(m_phantoms[0], 0.f);
    marker("MRK_Flame_Stop");
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(bolt->getHead().m_state, Bor_LightningPatchAIComponent::PartState_Off);
    EXPECT_EQ(bolt->getBody().m_state, Bor_LightningPatchAIComponent::PartState_Off);
    EXPECT_EQ(bolt->getTail().m_state, Bor_LightningPatchAIComponent::PartState_Off);
    const int punched = punches(0).count;
    for (int i = 0; i < 5; ++i)
        frame();
    EXPECT_EQ(punches(0).count, punched) << "a closed bolt punches nothing";
}

TEST_F(FireAndLightningTest, AFireLitByATriggerBurnsAWalkerOnItsCurve) {
    Bor_SimpleAIComponent* walker = creature(Vec2d(3.f, 0.5f));
    givePhantom(m_moverActor, 0.4f);
    const i32 health = walker->getHealth();
    ASSERT_GT(health, 0);

    Bor_FirePatchAIComponent_Template tpl;
    tpl.m_faction = HeroFaction; // a faction that damages the creatures
    tpl.m_stimHeight = 1.5f;
    m_fireActor.reset(new Actor());
    m_fireActor->setPos(Vec3d(0.f, 0.3f, 0.f));
    auto* curve = new BezierCurveComponent();
    curve->getCurve().m_points.push_back(
        BezierCurve::Point(Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f), Vec3d(2.f, 0.f, 0.f)));
    curve->getCurve().m_points.push_back(
        BezierCurve::Point(Vec3d(6.f, 0.f, 0.f), Vec3d(4.f, 0.f, 0.f), Vec3d(6.f, 0.f, 0.f)));
    m_fireActor->addComponent(curve);
    curve->init();
    Bor_FirePatchAIComponent* fire = zoktest::addLoadedComponent<Bor_FirePatchAIComponent>(*m_fireActor, tpl);
    fire->onBecomeActive();
    auto fireFrame = [&] {
        fire->Update(0.1f);
        fire->Draw();
        frame();
    };
    for (int i = 0; i < 5; ++i)
        fireFrame();
    EXPECT_EQ(walker->getHealth(), health) << "unlit";
    // The trigger the hero passes lights it.
    EventGeneric open;
    open.m_id = StringID("Open");
    m_fireActor->onEvent(&open);
    for (int i = 0; i < 8; ++i)
        fireFrame();
    EXPECT_EQ(fire->getState(), Bor_FirePatchAIComponent::FireState_Burning);
    EXPECT_GT(fire->getStimsSent(), 0u);
    EXPECT_LT(walker->getHealth(), health) << "burnt";
}

} // namespace
} // namespace fireandlightningendtoend
