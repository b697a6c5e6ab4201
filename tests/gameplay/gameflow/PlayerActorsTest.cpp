// The player actors of a screen: spawned from each slot's identity into the
// player world, registered with their players and told their slot, enabled
// only for an active player in their mode; removed with the controllers
// told. Then the map load that brings the main player in, and a mode change
// to a mode the actor is registered for.
#include <gtest/gtest.h>

#include "engine/actors/ActorsManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "tests/gameplay/gameflow/PlayerActorsTestSupport.h"

namespace {

using namespace ZOK;
using namespace playerstest;

class PlayerActorsTest : public PlayerActorsFixture {};

TEST_F(PlayerActorsTest, SpawnedActorsJoinTheirPlayersAndComeInWithTheMainPlayer) {
    for (u32 slot = 0; slot < 4; ++slot)
        player(slot).setCurrentGameMode(0);
    m_game->spawnPlayerActors(StringID("GameScreen_Play"));
    World* playerWorld = DynamicCast<World>(m_game->getPlayerWorld().getObject());
    ASSERT_NE(playerWorld, nullptr);
    for (u32 slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        Actor* a = actorOf(slot);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->getWorld(), playerWorld);
        EXPECT_NE(a->getTemplate(), nullptr);
        EXPECT_FALSE(a->isEnabled()) << "its slot is inactive";
        EXPECT_EQ(player(slot).getCurrentActor(), a->getRef());
        EXPECT_EQ(player(slot).getRegisteredActors()[0].m_gameModes.size(), 2u);
    }
    EXPECT_EQ(eventLog().back(), "controller spawn");

    // The map load under a placing gameplay screen brings the main player in.
    loadLevel();
    ASSERT_EQ(m_game->isMapLoadPending(), 0);
    EXPECT_TRUE(player(0).isActive());
    EXPECT_TRUE(actorOf(0)->isEnabled());
    EXPECT_FALSE(actorOf(1)->isEnabled());
    EXPECT_TRUE(m_game->getGameModeControllers()[0]->isActive());

    // Mode 1 is registered for the spawned actor: the change is made at once
    // and the actor hears one mode event.
    eventLog().clear();
    m_game->changePlayerGameMode(0u, 1u);
    EXPECT_EQ(player(0).getCurrentGameMode(), 1u);
    EXPECT_TRUE(m_game->getGameModeControllers()[1]->isActive());
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"all: mode 1"})) << "the controller's activation";

    eventLog().clear();
    m_game->removePlayerActors();
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"controller removed", "controller removed"})) << "both controllers";
    for (u32 slot = 0; slot < 4; ++slot)
        EXPECT_TRUE(player(slot).getRegisteredActors().empty());
    EXPECT_EQ(playerWorld->getRootScene()->getActors().size(), 0u) << "destroyed at the flush";
}

} // namespace
