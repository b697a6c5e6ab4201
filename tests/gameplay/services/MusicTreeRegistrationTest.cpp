// A music configuration through the program's registration: the tree is
// written by its own write pass, read back with the music-tree node factory
// the program fills, and stepped as a music instance steps it; a music
// controller made from the program's component factory sets the music's
// volume in the music manager.
#include <gtest/gtest.h>

#include <vector>

#include <memory>

#include "core/object/ObjectFactory.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/BlendTreeNodes.h"
#include "engine/animation/MusicTree.h"
#include "engine/display/MusicControllerComponent.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/sound/MusicManager.h"
#include "engine/templates/TemplateDatabase.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/Bytes.h"

using namespace ZOK;

namespace {

typedef BlendTreeNodeChooseBranch_Template<MusicTreeResult> MusicChoose_Template;

const StringID Theme("theme"), Intro("intro"), CalmOutro("outro_calm"), LoudOutro("outro_loud"), Mood("mood"),
    Danger("danger");

MusicTreeNodePlayMusic_Template* part(StringID name) {
    auto* t = MusicTreeNodePlayMusic_Template::CreateNewObjectStatic();
    t->m_partName = name;
    return t;
}

// An intro, one of three loops at random, and an outro the mood chooses.
void buildTheme(MusicTree_Template& tree) {
    auto* loops = MusicTreeNodeRandom_Template::CreateNewObjectStatic();
    for (const char* loop : {"loop_a", "loop_b", "loop_c"})
        loops->m_children.push_back(part(StringID(loop)));
    auto* outro = MusicChoose_Template::CreateNewObjectStatic();
    outro->m_children.push_back(part(CalmOutro));
    outro->m_children.push_back(part(LoudOutro));
    outro->m_leaves.resize(2);
    for (u32 i = 0; i < 2; ++i) {
        CriteriaDesc c;
        c.m_inputName = Mood;
        c.m_operator = StringID(Criteria::OperatorIds[Criteria::Code_Equal]);
        c.m_value = f32(i);
        outro->m_leaves[i].m_criteria.push_back(c);
    }
    auto* theme = MusicTreeNodeSequence_Template::CreateNewObjectStatic();
    theme->m_name = Theme;
    theme->m_children.push_back(part(Intro));
    theme->m_children.push_back(loops);
    theme->m_children.push_back(outro);
    tree.m_nodes.push_back(theme);
    tree.m_metronomeType = 1;
}

TEST(MusicTreeRegistrationTest, AThemeReadThroughTheProgramsFactoryGivesItsPartsAndAControllerSetsItsVolume) {
    ActorsManager actors;
    TemplateDatabase templates;
    GameplayFactoryFiller::fillFactories(actors, templates);

    MusicTree_Template written;
    ASSERT_EQ(written.getNodeFactory(), &actors.getMusicTreeNodesFactory());
    buildTheme(written);
    const testsupport::Bytes bytes = testsupport::writeRecord(written);
    MusicTree_Template tree;
    const testsupport::ReadResult r = testsupport::readRecord(tree, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(tree.m_metronomeType, 1u);

    // The music instance's steps: play the node and step with no time, then
    // one step with no time for each next part, until the end.
    for (u32 mood : {0u, 1u}) {
        SafeArray<Input> inputs;
        inputs.push_back(Input(Mood, InputType_U32));
        inputs[0].setValue(mood);
        MusicTree music;
        BlendTreeInitDataBase init;
        init.m_inputs = &inputs;
        music.init(&init, &tree);
        music.playNode(Theme);
        music.update(0.f, inputs);
        EXPECT_EQ(music.getResult().m_partName, Intro);
        music.update(0.f, inputs);
        ASSERT_EQ(music.getResult().m_end, 0);
        const StringID loop = music.getResult().m_partName;
        EXPECT_TRUE(loop == StringID("loop_a") || loop == StringID("loop_b") || loop == StringID("loop_c"));
        music.update(0.f, inputs);
        ASSERT_EQ(music.getResult().m_end, 0);
        EXPECT_EQ(music.getResult().m_partName, mood ? LoudOutro : CalmOutro);
        music.update(0.f, inputs);
        EXPECT_EQ(music.getResult().m_end, 1) << "no part follows the outro";
    }

    // The controller, from the program's factories, sets the volume of its
    // music by name.
    struct VolumeMusic : MusicManager {
        void setLinearVolume(StringID name, f32 v) override { volumes.push_back({name, v}); }
        std::vector<std::pair<StringID, f32>> volumes;
    } manager;
    std::unique_ptr<IRTTIObject> made(templates.getComponentTemplateFactory().CreateObjectRaw(
        MusicControllerComponent_Template::GetClassCRCStatic()));
    auto* controllerTemplate = DynamicCast<MusicControllerComponent_Template>(made.get());
    ASSERT_NE(controllerTemplate, nullptr);
    controllerTemplate->m_volumeInput.m_inputName = Danger;
    controllerTemplate->m_volumeInput.m_outMin = -6.f;
    controllerTemplate->m_volumeInput.m_outMax = 0.f;
    controllerTemplate->m_musicId = Theme.getId();
    controllerTemplate->m_inputs.push_back(InputDesc(Danger, InputType_F32));
    Actor* actor = Actor::CreateNewObjectStatic();
    auto* controller = DynamicCast<MusicControllerComponent>(
        actors.getComponentsFactory().CreateObjectRaw(MusicControllerComponent::GetClassCRCStatic()));
    ASSERT_NE(controller, nullptr);
    controller->setTemplate(controllerTemplate);
    actor->addComponent(controller);
    controller->onActorLoaded(Pickable::HotReload_None);
    EventSetFloatInput danger;
    danger.m_input = Danger;
    danger.m_value = 0.f; // -6 dB
    actor->onEvent(&danger);
    controller->Update(1.f / 60.f);
    ASSERT_EQ(manager.volumes.size(), 1u);
    EXPECT_EQ(manager.volumes[0].first, Theme);
    EXPECT_NEAR(manager.volumes[0].second, 0.501f, 0.001f);
    delete actor;
}

} // namespace
