#pragma once
// A cooked character for the animated-component tests: a skeleton of a
// root and a "b_snapon" bone with a "body" polyline over both, one limb
// patch, and three tracks written by our writers and read back: "idle"
// (looping, the snap bone straight), "walk" (looping, the snap bone turning,
// a "step" marker at frame 15) and "wave" (half a second, not looping).
// The fixture holds an actor-ready world, the events the component hears,
// and an animated-component template whose tree is built by the test.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/adapters/RecordingGFXAdapter.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimPatchBank.h"
#include "engine/animation/AnimPatchBankResource.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/Texture.h"
#include "engine/events/EventActivate.h"
#include "support/ComponentLoading.h"
#include "tests/engine/animation/AnimFrameTestSupport.h"
#include "tests/engine/animation/AnimNodeTestSupport.h"
#include "tests/engine/animation/CookedCharacter.h"
#include "tests/engine/display/AnimEventRecorder.h"
#include "tests/engine/display/SmallComponentTestSupport.h"

namespace animatedtest {

using namespace ZOK;

class SnapCharacter : public animframetest::CookedLimbCharacter {
public:
    explicit SnapCharacter(animframetest::TrackRig& rig) : CookedLimbCharacter(rig) {
        build("char", "b_snapon", "body",
              {{"anim/idle.anm", 0, false}, {"anim/walk.anm", 1500, true}, {"anim/wave.anm", -1500, false}});
    }

    static void addSubAnims(SubAnimSet_Template& set) {
        const struct {
            const char* name;
            const char* path;
            int loop;
        } anims[] = {{"idle", "idle.anm", 1}, {"walk", "walk.anm", 1}, {"wave", "wave.anm", 0}};
        for (const auto& a : anims) {
            SubAnim_Template t;
            t.m_name = StringID(a.name);
            t.m_trackPath = Path(a.path);
            t.m_loop = a.loop;
            set.m_subAnims.push_back(t);
        }
        set.postSerialize(String(""));
    }
};

using smallcomptest::AnimEventRecorder;

class AnimatedFixture : public smallcomptest::SmallComponentFixture {
protected:
    void SetUp() override {
        SmallComponentFixture::SetUp();
        ObjectFactory& events = m_actors->getEventsFactory();
        smallcomptest::registerPlaybackEvents(events);
        events.RegisterObject<EventSetFloatInput>();
        events.RegisterObject<EventSetUintInput>();
        ObjectFactory& nodes = m_actors->getAnimTreeNodesFactory();
        animtreetest::registerNodes(nodes);
        animnodetest::registerInteriorNodes(nodes);
        m_rig.reset(new animframetest::TrackRig());
        m_character.reset(new SnapCharacter(*m_rig));
        m_tpl.reset(new AnimatedComponent_Template());
        m_tpl->m_tree.setNodeFactory(&nodes);
        m_tpl->m_animPath = Path("anim/");
        SnapCharacter::addSubAnims(m_tpl->m_subAnimSet);
        m_tpl->m_inputs.push_back(InputDesc(StringID("speed"), InputType_F32));
        m_tpl->m_inputs.push_back(InputDesc(StringID("mode"), InputType_U32));
    }
    void TearDown() override {
        m_actor.reset();
        m_tpl.reset();
        m_character.reset();
        m_rig.reset();
        AnimTreeNodePlayAnim::resetScratchLeaf();
        SmallComponentFixture::TearDown();
    }

    // "move": idle below speed 0.5, walk from it, cross-faded over 0.1 s;
    // "wave" and "ghost" (an animation the set does not hold); a blend of 4
    // frames from move to wave, and a looping idle played from wave to move.
    void addTree() {
        AnimTree_Template& tree = m_tpl->m_tree;
        auto* move = BlendTreeNodeChooseBranch_Template<AnimTreeResult>::CreateNewObjectStatic();
        move->m_name = StringID("move");
        move->m_blendTime = 0.1f;
        move->m_children.push_back(animtreetest::play(nullptr, "idle"));
        move->m_children.push_back(animtreetest::play(nullptr, "walk"));
        BlendTreeNodeChooseBranch_Template<AnimTreeResult>::BlendLeaf slow, fast;
        slow.m_criteria.push_back(animnodetest::criterion("speed", Criteria::Code_Less, 0.5f));
        fast.m_criteria.push_back(animnodetest::criterion("speed", Criteria::Code_GreaterEqual, 0.5f));
        move->m_leaves.push_back(slow);
        move->m_leaves.push_back(fast);
        tree.m_nodes.push_back(move);
        tree.m_nodes.push_back(animtreetest::play("wave", "wave"));
        tree.m_nodes.push_back(animtreetest::play("ghost", "nosuchanim"));
        tree.m_transitions.push_back(animtreetest::transition({"move"}, {"wave"}, nullptr, 4));
        tree.m_transitions.push_back(
            animtreetest::transition({"wave"}, {"move"}, animtreetest::play(nullptr, "idle"), 2));
    }

    // An actor at (1, 2, 3) with the component (and a recorder), loaded;
    // its resources too unless asked not to.
    AnimatedComponent* make(bool resources = true) {
        m_actor.reset(Actor::CreateNewObjectStatic());
        m_actor->setFlag(Pickable::Flag_PhysicalReady, true);
        m_actor->forceMove(Vec3d(1.f, 2.f, 3.f));
        m_recorder = new AnimEventRecorder();
        m_actor->addComponent(m_recorder);
        m_actor->registerEvent(EventAnimChanged::GetClassCRCStatic(), m_recorder);
        m_actor->registerEvent(AnimGameplayEvent::GetClassCRCStatic(), m_recorder);
        m_anim = zoktest::addLoadedComponent<AnimatedComponent>(*m_actor, *m_tpl);
        if (resources)
            m_anim->onResourceLoaded();
        return m_anim;
    }
    void frame(f32 dt = 1.f / 60.f) { m_anim->Update(dt); }
    Input& input(const char* name) { return m_anim->getInputs()[u32(m_anim->findInputIndex(StringID(name)))]; }
    Vec2d snapPos() const {
        Vec2d p;
        EXPECT_TRUE(m_anim->getBonePos(u32(m_anim->getSnapBoneIndex()), p, 0));
        return p;
    }
    StringID currentNode() const {
        const AnimTreeNode* n = m_anim->getTree().getCurrentNode();
        return n ? n->getName() : StringID();
    }

    RecordingGFXAdapter m_gfx;
    std::unique_ptr<animframetest::TrackRig> m_rig;
    std::unique_ptr<SnapCharacter> m_character;
    std::unique_ptr<AnimatedComponent_Template> m_tpl;
    std::unique_ptr<Actor> m_actor;
    AnimatedComponent* m_anim = nullptr;
    AnimEventRecorder* m_recorder = nullptr;
};

} // namespace animatedtest
