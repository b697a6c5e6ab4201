#pragma once
// The rides' tests without a world: actors whose references resolve, the
// engine's and the game's event classes (so that components can register
// for them) and the managers start-up makes for the hero and the game.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/managers/RewardManager.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "tests/game/GameStartupManagers.h"

namespace ridetest {

using u32 = std::uint32_t;

class RideFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ZOK::GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory());
        ZOK::registerEvents(m_actors.getEventsFactory());
        m_startup = std::make_unique<gametest::GameStartupManagers>(gametest::GameStartupManagers::Hero);
    }
    void TearDown() override {
        for (u32 i = 0; i < m_players; ++i)
            if (ZOK::Bor_Player* p = m_startup->game()->getBorPlayer(i)) {
                p->setCurrentActor(ZOK::ObjectRef());
                p->setActive(0);
            }
        m_startup.reset();
        m_rewards.reset();
    }
    // The actor becomes the game manager's next active player.
    void makePlayer(ZOK::Actor& actor) {
        if (!m_players) {
            if (!ZOK::RewardManager::instance()) {
                m_rewards = std::make_unique<ZOK::RewardManager>();
                m_rewards->setTagCount(20);
                m_rewards->setTimerCount(4);
                m_rewards->computeRewardManager();
            }
            for (u32 i = 0; i < 4; ++i)
                ZOK::RewardManager::instance()->Action_AddPlayer(i);
            m_startup->game()->initPlayers();
        }
        ZOK::Bor_Player& p = *m_startup->game()->getBorPlayer(m_players++);
        p.setActive(1);
        p.setCurrentGameMode(0);
        p.registerActor(actor.getRef(), 0, 1, 1);
        p.setCurrentActor(actor.getRef());
    }

    ZOK::IdServer m_ids;
    ZOK::ObjectIdServer m_objectIds;
    ZOK::ActorsManager m_actors;
    std::unique_ptr<gametest::GameStartupManagers> m_startup;
    std::unique_ptr<ZOK::RewardManager> m_rewards;
    u32 m_players = 0;
};

} // namespace ridetest
