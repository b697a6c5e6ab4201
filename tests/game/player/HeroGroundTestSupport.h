#pragma once
// The hero on the real mover and physics world: the mover fixture's world
// and polylines, with the hero's controller loaded beside the mover and the
// managers start-up makes for it. One frame is the hero's frame, then the
// mover's step, as the world runs them.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/events/IEventListener.h"
#include "engine/managers/RewardManager.h"
#include "engine/world/World.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/events/PolylineEvents.h"
#include "tests/game/GameStartupManagers.h"
#include "tests/gameplay/physics/MaterialMoverTestSupport.h"

namespace herotest {

using namespace ZOK;
typedef Bor_PlayerControllerComponent Hero;

// Keeps the pushes an actor receives.
class PushLog final : public IEventListener {
public:
    void onEvent(Event* e) override {
        if (auto* push = DynamicCast<EventPushForce>(e))
            forces.push_back(push->getForce());
    }
    std::vector<Vec2d> forces;
};

class HeroGroundFixture : public movertest::MaterialMoverFixture {
protected:
    void SetUp() override {
        MaterialMoverFixture::SetUp();
        registerEvents(m_actors.getEventsFactory());
        m_startup.emplace(gametest::GameStartupManagers::Hero);
    }
    void TearDown() override {
        MaterialMoverFixture::TearDown();
        m_startup.reset();
        m_rewards.reset();
    }
    // The game manager's players 0 to count - 1, with their reward records:
    // the reward manager is made when start-up has none, and kept to the
    // fixture's end.
    void initPlayers(u32 count) {
        if (!RewardManager::instance()) {
            m_rewards.reset(new RewardManager());
            m_rewards->setTagCount(20);
            m_rewards->setTimerCount(4);
            m_rewards->computeRewardManager();
        }
        for (u32 i = 0; i < count; ++i)
            RewardManager::instance()->Action_AddPlayer(i);
        gameManager().initPlayers();
    }
    // The game manager start-up made for the hero.
    Bor_GameManager& gameManager() { return *m_startup->game(); }
    // Every edge of the polyline made of that material.
    void dress(PolyLine* polyline, const StringID& id) {
        polyline->getPointList().setGameMaterial(id);
        polyline->forceRecomputeData();
    }
    // The hero's actor at pos: the mover, then the controller, both loaded.
    // Given a ground, the mover stands on its edge from the start (the
    // falling state that would land the hero is not the ground's).
    Hero& hero(const Vec2d& pos, PolyLine* ground = nullptr, u32 edge = 0) {
        mover(pos);
        m_hero = zoktest::addLoadedComponent<Hero>(*m_moverActor, m_heroTpl);
        if (ground) {
            m_mover->forceStickOnEdge(ground, &ground->getEdgeAt(edge), edge);
            m_hero->m_wasOnEdge = 1;
        }
        return *m_hero;
    }
    // The same with a hero of a test's class.
    template <class H>
    H& heroOf(const Vec2d& pos, PolyLine* ground = nullptr, u32 edge = 0) {
        mover(pos);
        H* h = new H();
        h->setTemplate(&m_heroTpl);
        m_moverActor->addComponent(h);
        h->onActorLoaded(Pickable::HotReloadType(0));
        m_hero = h;
        if (ground) {
            m_mover->forceStickOnEdge(ground, &ground->getEdgeAt(edge), edge);
            m_hero->m_wasOnEdge = 1;
        }
        m_hero->m_currentGravityDir = Vec2d(0.f, -1.f);
        return *h;
    }
    // One frame with the stick held at (x, y).
    void frame(f32 x = 0.f, f32 y = 0.f, f32 dt = 1.f / 60.f) {
        m_hero->m_inputMoveX = x;
        m_hero->m_inputMoveY = y;
        m_hero->m_inputSprintHeld = m_holdSprint ? 1u : 0u;
        m_hero->Update(dt);
        m_mover->Update(dt);
    }
    void frames(int n, f32 x = 0.f, f32 y = 0.f) {
        for (int i = 0; i < n; ++i)
            frame(x, y);
    }
    // Settled on the ground: a few frames with the stick released.
    void land() { frames(10); }

    std::optional<gametest::GameStartupManagers> m_startup;
    std::unique_ptr<RewardManager> m_rewards;
    Bor_PlayerControllerComponent_Template m_heroTpl;
    Hero* m_hero = nullptr;
    bool m_holdSprint = false; // the sprint input held in every frame
};

} // namespace herotest

namespace herotest {

// A hero without a mover or polylines: its actor, template and bound states,
// idle, under normal gravity, with the managers start-up makes for it.
class BareHeroFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_startup.emplace(gametest::GameStartupManagers::Hero, testsupport::StartupManagers::Physics);
        m_actor = std::make_unique<Actor>();
        m_hero = new Hero();
        m_hero->setTemplate(&m_tpl);
        m_actor->addComponent(m_hero);
        Hero& h = *m_hero;
        PlayerControllerState* const used[] = {&h.m_stateIdle,       &h.m_stateJump,       &h.m_stateFalling,
                                               &h.m_stateWallSlide,  &h.m_stateIdleToHang, &h.m_stateHangToJump,
                                               &h.m_stateHangToIdle, &h.m_stateHitReceive};
        for (PlayerControllerState* s : used)
            s->init(m_hero, nullptr, nullptr, nullptr);
        m_hero->m_currentGravityDir = Vec2d(0.f, -1.f);
    }
    void TearDown() override {
        m_actor.reset();
        m_startup.reset();
    }
    // The stick read for one frame.
    void stick(f32 x, f32 y) {
        m_hero->m_inputMoveX = x;
        m_hero->m_inputMoveY = y;
        m_hero->UpdateMoveDir();
    }

    std::optional<gametest::GameStartupManagers> m_startup;
    Bor_PlayerControllerComponent_Template m_tpl;
    std::unique_ptr<Actor> m_actor;
    Hero* m_hero = nullptr;
};

} // namespace herotest
