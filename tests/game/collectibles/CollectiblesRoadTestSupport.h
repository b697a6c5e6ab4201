#pragma once
// Relics, bonus skulls and chests on the program's road: the game's classes
// registered as start-up does, the world's root scene (whose record holds
// the level's relic mask), the game manager and the spawner over the
// in-memory disc. Collectible actors are a fixed AI component made from a
// behaviour template the test owns, after the components the test puts
// before it; the game manager's player 0 can be given an actor.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/Player.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameSpawnRoadTestSupport.h"

namespace collectibletest {

using namespace ZOK;

// The manager's player records, reached as a subclass may.
struct PlayerAccess : Bor_GameManager {
    static Vector<Player*> GameManager::*players() { return &PlayerAccess::m_players; }
    static Player* (Bor_GameManager::*alloc())() { return &PlayerAccess::allocPlayer; }
};

// An animated component whose animation the test declares finished, with
// the float inputs it is given.
class FinishedAnim : public AnimatedComponent {
public:
    bool isAnimToPlayFinished() const override { return m_finished; }
    bool m_finished = false;
};

class CollectiblesRoadFixture : public gameinterfacetest::GameSpawnRoadFixture {
protected:
    void SetUp() override {
        GameSpawnRoadFixture::SetUp();
        m_record.m_worldManager->switchToWorld(m_world);
        m_manager = static_cast<Bor_GameManager*>(GameManager::instance());
        ASSERT_NE(m_manager, nullptr);
    }
    void TearDown() override {
        for (const auto& used : m_usedPlayers)
            used.first->unregisterActor(used.second);
        m_usedPlayers.clear();
        if (m_manager) {
            Vector<Player*>& players = m_manager->*PlayerAccess::players();
            for (Player* p : m_addedPlayers) {
                for (auto it = players.begin(); it != players.end(); ++it)
                    if (*it == p) {
                        players.erase(it);
                        break;
                    }
                delete p;
            }
        }
        m_addedPlayers.clear();
        GameSpawnRoadFixture::TearDown();
        m_mindTemplates.clear();
        m_animTemplates.clear();
    }

    // The first player without an actor (a new record when there is none)
    // is made active with a as its actor, until the test ends.
    void addPlayer(Actor* a) {
        Vector<Player*>& players = m_manager->*PlayerAccess::players();
        Player* p = nullptr;
        for (Player* q : players)
            if (q && !q->getCurrentActor().isValid()) {
                p = q;
                break;
            }
        if (!p) {
            p = (m_manager->*PlayerAccess::alloc())();
            p->setIndex(u32(players.size()));
            players.push_back(p);
            m_addedPlayers.push_back(p);
        }
        p->registerActor(a->getRef(), p->getCurrentGameMode(), 1, 1);
        p->setCurrentActor(a->getRef());
        p->setActive(1);
        m_usedPlayers.emplace_back(p, a->getRef());
    }
    // An animated component with these float inputs (owned here).
    FinishedAnim* addAnim(Actor& a, const std::vector<const char*>& inputs) {
        auto tpl = std::make_unique<AnimatedComponent_Template>();
        for (const char* name : inputs)
            tpl->m_inputs.push_back(InputDesc(StringID(name), InputType_F32));
        auto* anim = new FinishedAnim();
        anim->setTemplate(tpl.get());
        a.addComponent(anim);
        anim->onActorLoaded(Pickable::HotReloadType(0));
        m_animTemplates.push_back(std::move(tpl));
        return anim;
    }
    // An actor at pos whose fixed AI component makes the behaviour (owned
    // by the component's template, kept here); before lets the test put
    // components on it first.
    Actor* mindActor(TemplateAIBehavior* behavior, const Vec3d& pos,
                     const std::function<void(Actor&)>& before = nullptr) {
        Actor* a = place<Actor>(pos);
        if (before)
            before(*a);
        auto tpl = std::make_unique<Bor_FixedAIComponent_Template>();
        tpl->m_behavior = behavior;
        zoktest::addLoadedComponent<Bor_FixedAIComponent>(*a, *tpl);
        m_mindTemplates.push_back(std::move(tpl));
        return a;
    }
    template <class B>
    static B* behaviorOf(Actor* a) {
        const Bor_FixedAIComponent* mind = a->GetComponent<Bor_FixedAIComponent>();
        return mind ? DynamicCast<B>(mind->getCurrentBehavior()) : nullptr;
    }
    static void step(Actor* a, f32 dt = 1.f / 60.f) { a->GetComponent<Bor_FixedAIComponent>()->Update(dt); }

    Bor_GameManager* m_manager = nullptr;
    std::vector<Player*> m_addedPlayers;
    std::vector<std::pair<Player*, ObjectRef>> m_usedPlayers;
    std::vector<std::unique_ptr<Bor_FixedAIComponent_Template>> m_mindTemplates;
    std::vector<std::unique_ptr<AnimatedComponent_Template>> m_animTemplates;
};

} // namespace collectibletest
