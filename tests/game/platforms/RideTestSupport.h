#pragma once
// The rides' tests without a world: actors whose references resolve, the
// engine's and the game's event classes (so that components can register
// for them) and the managers start-up makes for the hero and the game.
#include <gtest/gtest.h>

#include <memory>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/ActorsManager.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "tests/game/GameStartupManagers.h"

namespace ridetest {

class RideFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ZOK::GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory());
        ZOK::registerEvents(m_actors.getEventsFactory());
        m_startup = std::make_unique<gametest::GameStartupManagers>(gametest::GameStartupManagers::Hero);
    }
    void TearDown() override { m_startup.reset(); }

    ZOK::IdServer m_ids;
    ZOK::ObjectIdServer m_objectIds;
    ZOK::ActorsManager m_actors;
    std::unique_ptr<gametest::GameStartupManagers> m_startup;
};

} // namespace ridetest
