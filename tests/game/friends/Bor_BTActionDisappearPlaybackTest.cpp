// The rescued-disappear node on a playing look (the cooked walker's
// one-shot "wave"): never disabled in the activation frame, even when the
// animation has already ended, and disabled on the next update once it has.
#include <gtest/gtest.h>

#include <memory>

#include "engine/adapters/RecordingGFXAdapter.h"
#include "engine/display/AnimLightComponent.h"
#include "game/friends/nodes/Bor_BTActionRescuedDisappear.h"
#include "gameplay/ai/BehaviorTree.h"
#include "support/ComponentLoading.h"
#include "tests/engine/animation/CookedWalker.h"
#include "tests/engine/display/AnimEventRecorder.h"
#include "tests/engine/display/SmallComponentTestSupport.h"

namespace disappearplaybacktest {
namespace {

using namespace ZOK;

// Drives one disappear node on a real light animation component, with the test advancing both
// clocks by hand: play() and m_anim->Update move the animation, node->update moves the node, and
// neither moves the other. make() builds the actor, its look and a one-node tree, and the tests
// then activate the node and compare its done flag with the actor's enabled state. make() has to
// run before anything that uses m_anim, m_actor or m_tree.
class Bor_BTActionDisappearPlaybackTest : public smallcomptest::SmallComponentFixture {
protected:
    void SetUp() override {
        SmallComponentFixture::SetUp();
        smallcomptest::registerPlaybackEvents(m_actors->getEventsFactory());
        m_rig.reset(new animframetest::TrackRig());
        m_walker.reset(new animframetest::CookedWalker(*m_rig));
        m_tpl.m_animPath = Path("anim/");
        animframetest::addWalkAndWave(m_tpl.m_subAnimSet);
    }
    void TearDown() override {
        // Set-up in reverse: the tree goes before the actor it was initialised with. Left to the
        // members' own destructors, all four would outlive the base fixture's tear-down.
        m_tree.reset();
        m_actor.reset();
        m_walker.reset();
        m_rig.reset();
        SmallComponentFixture::TearDown();
    }
    Bor_BTActionRescuedDisappear* make() {
        m_actor.reset(Actor::CreateNewObjectStatic());
        m_actor->setFlag(Pickable::Flag_PhysicalReady, true);
        m_anim = zoktest::addLoadedComponent<AnimLightComponent>(*m_actor, m_tpl);
        m_anim->onResourceLoaded();
        Bor_BTActionRescuedDisappear_Template* node = Bor_BTActionRescuedDisappear_Template::CreateNewObjectStatic();
        node->m_disappearAnim = StringID("wave");
        m_treeTpl.m_root.m_node = node;
        m_tree.reset(new BehaviorTree());
        m_tree->init(&m_treeTpl, m_actor.get());
        // The cast is unchecked; it holds because the root template set above is the
        // rescued-disappear one.
        return static_cast<Bor_BTActionRescuedDisappear*>(m_tree->getRoot());
    }
    void play(int frames) {
        // 600 frames make 10 s of animation, with no node update among them.
        for (int i = 0; i < frames; ++i)
            m_anim->Update(1.f / 60.f);
    }

    RecordingGFXAdapter m_gfx; // the renderer the look's meshes need
    std::unique_ptr<animframetest::TrackRig> m_rig;
    std::unique_ptr<animframetest::CookedWalker> m_walker;
    AnimLightComponent_Template m_tpl;
    BehaviorTree_Template m_treeTpl;
    std::unique_ptr<BehaviorTree> m_tree;
    std::unique_ptr<Actor> m_actor;
    // Null until make() runs, and valid only as long as m_actor keeps the component.
    AnimLightComponent* m_anim = nullptr;
};

TEST_F(Bor_BTActionDisappearPlaybackTest, TheActorGoesOnTheUpdateAfterItsAnimationEndsNeverInTheActivationFrame) {
    Bor_BTActionRescuedDisappear* node = make();
    // The wave already played to its end.
    m_anim->setAnim(StringID("wave"));
    play(600);
    ASSERT_TRUE(m_anim->isSubAnimFinished());
    node->onActivate();
    // The animation is already over here, yet this first update only uses up the activation frame;
    // the second one disables the actor. Both return true, so the end shows in isDone(), not in
    // the return value.
    EXPECT_TRUE(node->update(1.f / 60.f));
    EXPECT_FALSE(node->isDone()) << "never in the activation frame";
    EXPECT_TRUE(m_actor->isEnabled());
    EXPECT_TRUE(node->update(1.f / 60.f));
    EXPECT_TRUE(node->isDone());
    EXPECT_FALSE(m_actor->isEnabled());
}

TEST_F(Bor_BTActionDisappearPlaybackTest, TheActorStaysWhileTheAnimationPlays) {
    Bor_BTActionRescuedDisappear* node = make();
    // Nothing here calls setAnim, so the wave that plays is the one the activation started from
    // m_disappearAnim.
    node->onActivate();
    m_anim->Update(1.f / 60.f);
    ASSERT_FALSE(m_anim->isSubAnimFinished());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(node->update(1.f / 60.f));
        m_anim->Update(1.f / 60.f);
    }
    EXPECT_FALSE(node->isDone());
    EXPECT_TRUE(m_actor->isEnabled());
    play(600);
    ASSERT_TRUE(m_anim->isSubAnimFinished());
    // The activation frame went by in the loop above, so a single update after the animation's end
    // is enough.
    node->update(1.f / 60.f);
    EXPECT_TRUE(node->isDone());
    EXPECT_FALSE(m_actor->isEnabled());
}

} // namespace
} // namespace disappearplaybacktest
