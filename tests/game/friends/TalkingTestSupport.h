/*
 * Builds a talking-character scene on top of the spawn fixture and gives tests helpers to fill it.
 * Setup writes the texts and selects their language, makes a camera director if none exists, then
 * builds the game on the fixture's own config and gives each slot its identity. A test then calls
 * the spawn helper, which goes through the real spawner, and reads sentences back through the
 * actor references the bubble holds. The generators, game, camera and texts live in the fixture
 * and are released before the base teardown.
 */
#pragma once
// Shared by the talking characters' tests: the singletons record with the
// gameplay factories and the talking classes, the actor templates on an
// in-memory disc (a 3D text box, bubbles with and without auto-advance or a
// text path, each on an animated balloon with the five bubble inputs),
// localised lines of known lengths, a camera director, and a game manager
// of four slots with one identity each ("hero", "friend", "third",
// "fourth").
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/id/LocalisationId.h"
#include "engine/actors/Spawner.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/ui/LocalisationManager.h"
#include "game/friends/Bor_FizboAIComponent.h"
#include "game/friends/Bor_SlumbrelAIComponent.h"
#include "game/friends/Bor_TalkingBubbleComponent.h"
#include "game/friends/Bor_TalkingHatAIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/ui/UITextBox.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace talktest {

using namespace ZOK;

// Lines of the texts table: 1 is 10 characters, 2 is 60, 3 is 150, 4 to 9
// short lines of the Slumbrel's dialogs and pool.
constexpr u32 ShortLine = 1;
constexpr u32 MiddleLine = 2;
constexpr u32 LongLine = 3;

// A player whose death is a plain value the test writes, with no health or game state behind it; 0
// at the start means alive.
class TalkPlayer : public Player {
public:
    i32 isDead() override { return m_dead; }
    i32 m_dead = 0;
};

class TalkGame : public GameManager {
public:
    // The config must be set before initPlayers. Calling it from this constructor, with the base
    // already built, lets virtual calls made inside it reach the overrides below, so slots can be
    // TalkPlayer objects.
    explicit TalkGame(const GameManagerConfig_Template* config) {
        m_config = config;
        initPlayers();
    }
    // The config is a member of the fixture and not owned here, so the pointer is dropped before
    // the base destructor runs.
    ~TalkGame() override { m_config = nullptr; }
    u32 getMaxPlayerCount() const override { return 4; }
    Player* allocPlayer() override { return new TalkPlayer(); }
};

inline void addBubbleInputs(AnimatedComponent_Template& anim) {
    anim.m_inputs.push_back(InputDesc(StringID(Bor_TalkingBubbleComponent::InputBubbleState), InputType_U32));
    anim.m_inputs.push_back(InputDesc(StringID(Bor_TalkingBubbleComponent::InputScaleX), InputType_F32));
    anim.m_inputs.push_back(InputDesc(StringID(Bor_TalkingBubbleComponent::InputScaleY), InputType_F32));
    anim.m_inputs.push_back(InputDesc(StringID(Bor_TalkingBubbleComponent::InputShake), InputType_U32));
    anim.m_inputs.push_back(InputDesc(StringID(Bor_TalkingBubbleComponent::InputBubbleOrientation), InputType_F32));
}

class TalkFixture : public spawntest::SpawnFixture {
protected:
    void SetUp() override {
        SpawnFixture::SetUp();
        // The record's own text table when it made one.
        if (!LocalisationManager::instance())
            m_ownTexts.reset(new LocalisationManager());
        // Read only after the block above, so the reference is valid whether the table came from
        // the record or from m_ownTexts.
        LocalisationManager& texts = *LocalisationManager::instance();
        // Builds a text of exactly length characters, all the letter a, so a test depends on the
        // length and not on the wording; line(MiddleLine, 60) stores sixty of them.
        auto line = [&texts](u32 id, u32 length) {
            texts.getTemplate().setText(ZOK_LANGUAGE_ENGLISH, LocalisationId(id),
                                        String(std::string(length, 'a').c_str()));
        };
        line(ShortLine, 10);
        line(MiddleLine, 60);
        line(LongLine, 150);
        // The upper bound is included: ids 4, 5, 6, 7, 8 and 9 get 30 characters each.
        for (u32 id = 4; id <= 9; ++id)
            line(id, 30);
        texts.setCurrentLanguage(ZOK_LANGUAGE_ENGLISH);
        if (!CameraControllerManager::instance())
            m_camera.reset(new CameraControllerManager());
        // The order of this list fixes the slots: the loop below pairs them by index, so slot 0 is
        // "hero" and slot 2 is "third". The identities must be in the config before that loop
        // indexes them.
        for (const char* id : {"hero", "friend", "third", "fourth"}) {
            PlayerIDInfo* info = new (MemoryId::mId_Factory) PlayerIDInfo();
            info->m_id = String8(id);
            m_config.m_playerIDInfos.push_back(info);
        }
        m_game.reset(new TalkGame(&m_config));
        for (u32 slot = 0; slot < 4; ++slot)
            m_game->getPlayer(slot)->setCurrentPlayerIDInfo(m_config.m_playerIDInfos[slot]);
    }
    // Releases in the reverse order of use: the game goes while m_config still exists, and the
    // base teardown comes last. Resetting m_camera or m_ownTexts does nothing when the instance
    // came from elsewhere.
    void TearDown() override {
        m_generators.clear();
        m_game.reset();
        m_camera.reset();
        m_ownTexts.reset();
        SpawnFixture::TearDown();
    }
    // Each component class is paired with its template class in a separate factory; a new talking
    // class needs an entry in both.
    void registerClasses() override {
        SpawnFixture::registerClasses();
        ObjectFactory& components = m_record.m_actorsManager->getComponentsFactory();
        components.RegisterObject<Bor_TalkingBubbleComponent>();
        components.RegisterObject<Bor_TalkingHatAIComponent>();
        components.RegisterObject<Bor_FizboAIComponent>();
        components.RegisterObject<Bor_SlumbrelAIComponent>();
        ObjectFactory& templates = m_record.m_templateDatabase->getComponentTemplateFactory();
        templates.RegisterObject<Bor_TalkingBubbleComponent_Template>();
        templates.RegisterObject<Bor_TalkingHatAIComponent_Template>();
        templates.RegisterObject<Bor_FizboAIComponent_Template>();
        templates.RegisterObject<Bor_SlumbrelAIComponent_Template>();
    }
    // A bubble template on its animated balloon.
    void putBubble(const char* path, const char* textPath, i32 autoAdvance, i32 restartOnAppear = 1) {
        auto* anim = AnimatedComponent_Template::CreateNewObjectStatic();
        addBubbleInputs(*anim);
        auto* bubble = Bor_TalkingBubbleComponent_Template::CreateNewObjectStatic();
        // With a null textPath the template keeps its default text path, which is how bubble_mute
        // is made.
        if (textPath)
            bubble->m_textActorPath = Path(textPath);
        bubble->m_autoAdvance = autoAdvance;
        bubble->m_restartOnAppear = restartOnAppear;
        putTemplate(path, {anim, bubble});
    }
    void putTemplates() override {
        SpawnFixture::putTemplates();
        auto* text = UITextBox_Template::CreateNewObjectStatic();
        text->m_is2D = 0;
        putTemplate("actor/text.act", {text});
        putBubble("actor/bubble.act", "actor/text.act", 0);
        putBubble("actor/bubble_auto.act", "actor/text.act", 1);
        putBubble("actor/bubble_keep.act", "actor/text.act", 0, 0);
        putBubble("actor/bubble_mute.act", nullptr, 0);
        putMore();
    }
    // Further templates of a test file.
    virtual void putMore() {}

    // An actor made from the template as the spawner makes it.
    Actor* spawn(const char* path, const Vec3d& pos = Vec3d::Zero) {
        // A deque is needed here: emplace_back leaves earlier elements at their addresses, while a
        // growing vector would move generators whose pointers were given to the spawner. A
        // generator stays until teardown, even when the spawn fails.
        m_generators.emplace_back();
        SpawneeGenerator& gen = m_generators.back();
        if (!Spawner::exists())
            Spawner::create();
        if (!Spawner::instance()->declareNeedsSpawnee(static_cast<ResourceGroup*>(nullptr), &gen, Path(path)))
            return nullptr;
        Actor* a = gen.getSpawnee(scene(), pos, 0.f);
        flush();
        return a;
    }
    Bor_TalkingBubbleComponent* bubble(const char* path = "actor/bubble.act") {
        Actor* a = spawn(path);
        // Null both when the spawn fails and when the template at path has no bubble component.
        return a ? a->GetComponent<Bor_TalkingBubbleComponent>() : nullptr;
    }
    static SafeArray<LocalisationId> ids(std::initializer_list<u32> list) {
        SafeArray<LocalisationId> out;
        for (u32 id : list)
            out.push_back(LocalisationId(id));
        return out;
    }
    // The text box of a sentence, or null.
    static UITextBox* boxOf(const Bor_TalkingBubbleComponent& b, u32 i) {
        // Null if the sentence's reference resolves to no actor, or if that actor carries no text
        // box. The index is passed on unchecked, so i must be a sentence the bubble has.
        Actor* a = AIUtils::getActor(b.getSentence(i).m_actor);
        return a ? a->GetComponent<UITextBox>() : nullptr;
    }
    static Actor* actorOf(const Bor_TalkingBubbleComponent& b, u32 i) {
        return AIUtils::getActor(b.getSentence(i).m_actor);
    }
    // Player slot on an actor at pos, active.
    Actor* playerAt(u32 slot, const Vec3d& pos) {
        Actor* a = place<Actor>(pos);
        Player* p = m_game->getPlayer(slot);
        // The actor is registered under the player's present game mode before it is made the
        // current one, and the slot is activated last, once it has an actor.
        p->registerActor(a->getRef(), p->getCurrentGameMode(), 1, 1);
        p->setCurrentActor(a->getRef());
        p->setActive(1);
        return a;
    }

    std::unique_ptr<LocalisationManager> m_ownTexts;
    std::unique_ptr<CameraControllerManager> m_camera;
    GameManagerConfig_Template m_config;
    // Declared after m_config, so that it is also destroyed first if the members are torn down
    // without TearDown.
    std::unique_ptr<TalkGame> m_game;
    std::deque<SpawneeGenerator> m_generators;
};

} // namespace talktest
