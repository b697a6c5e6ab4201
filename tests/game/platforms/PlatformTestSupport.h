#pragma once
// Shared by the platform tests: the creatures' small world
// (creaturetest::CreatureFixture: the mover on ground polylines, the game's
// event factory, factions, a game manager with the hero as player 0), and
// named actors in its scene that own a tween component whose sets each move
// the actor for one second, once.
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/sequence/TweenInstructionFactory.h"
#include "gameplay/sequence/TweenTranslations.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace platformtest {

using namespace ZOK;

// Sets of those names, each a one-second move up by one, played once; the
// component waits for gameplay code to start one.
inline void addMoveSets(TweenComponent_Template& tpl, std::initializer_list<StringID> names) {
    for (const StringID& name : names) {
        tpl.m_sets.emplace_back();
        TweenComponent_Template::InstructionSet& set = tpl.m_sets.back();
        set.m_name = name;
        TweenTranslationLine_Template* move = TweenTranslationLine_Template::CreateNewObjectStatic();
        move->m_move = Vec3d(0.f, 1.f, 0.f);
        move->m_duration = 1.f;
        set.m_instructions.push_back(move);
        set.m_iterations = 1;
        set.m_interruptible = 1;
    }
    tpl.m_startMode = TweenComponent_Template::StartMode_Wait;
    tpl.onTemplateLoaded();
}

class PlatformFixture : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        TweenInstructionFactory_Template::get().init();
        TweenInstructionFactory::get().init();
    }
    void TearDown() override {
        for (Actor* a : m_inScene)
            m_scene.unregisterPickable(a, 1);
        m_scene.flushPending(0);
        m_inScene.clear();
        CreatureFixture::TearDown();
    }
    // An actor of that name at `at` in the fixture's scene (which owns it).
    Actor* named(const char* name, Vec3d at = Vec3d(0.f, 0.f, 0.f)) {
        Actor* a = new Actor();
        a->setUserFriendly(String8(name));
        a->setPos(at);
        a->setLocalInitialPos(at);
        a->setLocalInitialRot(0.f);
        a->setLocalInitialScale(Vec2d(1.f, 1.f));
        m_scene.registerPickable(a);
        m_scene.flushPending(0);
        m_inScene.push_back(a);
        return a;
    }
    // The actor's tween component on the template, loaded.
    TweenComponent* addTween(Actor* a, const TweenComponent_Template& tpl) {
        TweenComponent* t = static_cast<TweenComponent*>(tpl.createComponent());
        t->setTemplate(&tpl);
        a->addComponent(t);
        t->onActorLoaded(Pickable::HotReloadType(0));
        return t;
    }

    std::vector<Actor*> m_inScene;
};

} // namespace platformtest
