// The UI's services over the game manager: defaults without one, the
// manager's menu owner, readiness, players and pause with one, and the
// installation the manager makes when it is built.
#include <gtest/gtest.h>

#include "engine/camera/CameraControllerManager.h"
#include "engine/ui/UIGameServices.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/GameManagerUIServices.h"
#include "gameplay/gameflow/Player.h"
#include "support/StartupManagers.h"

namespace ZOK {
namespace ui_services_test {

struct TwoPlayerGame : GameManager {
    u32 getMaxPlayerCount() const override { return 2; }
    // What the menu loading sets once every menu world is ready.
    void menusLoaded() { m_menusReady = 1; }
};

TEST(GameManagerUIServicesTest, DefaultsWithoutAGameManagerAndForwardingWithOne) {
    const testsupport::StartupManagers startup(testsupport::StartupManagers::Renderer);
    CameraControllerManager cameras; // the start-up's, which a pause pauses
    GameManagerUIServices services;
    ASSERT_EQ(GameManager::instance(), nullptr);
    EXPECT_EQ(services.getMainIndexPlayer(), UIGameServices::NoPlayer);
    EXPECT_EQ(services.getMenuOwnerIndex(), UIGameServices::NoPlayer);
    EXPECT_FALSE(services.isInPause());
    EXPECT_FALSE(services.areMenusReady());
    EXPECT_FALSE(services.hasActiveAndPersistentPlayer(0));
    EXPECT_EQ(services.getMaxPlayerCount(), 4u);
    EXPECT_FALSE(services.hasGameConfig());
    EXPECT_FALSE(services.addMenuInputListener(nullptr));
    services.setMenuOwnerIndex(1); // no game: nothing to reach

    {
        TwoPlayerGame game;
        EXPECT_EQ(&UIGameServices::get() != nullptr, true);
        EXPECT_EQ(game.getMenuOwnerIndex(), 0xFFFFFFFFu);
        services.setMenuOwnerIndex(1);
        services.setMainIndexPlayer(0);
        EXPECT_EQ(game.getMenuOwnerIndex(), 1u);
        EXPECT_EQ(game.getMainIndexPlayer(), 0u);
        EXPECT_EQ(services.getMaxPlayerCount(), 2u);

        // One readiness: the game manager's own, which its start-up waits
        // for and the context icons read.
        EXPECT_FALSE(services.areMenusReady());
        game.menusLoaded();
        EXPECT_TRUE(game.areMenusReady());
        EXPECT_TRUE(services.areMenusReady());

        // Players: the active one on a pad.
        game.initPlayers();
        ASSERT_NE(game.getPlayer(1), nullptr);
        EXPECT_FALSE(services.hasActiveAndPersistentPlayer(1));
        game.getPlayer(1)->setActive(1);
        EXPECT_TRUE(services.hasActiveAndPersistentPlayer(1));
        EXPECT_EQ(game.getActivePlayerOnPad(1), game.getPlayer(1));
        EXPECT_EQ(game.getActivePlayerOnPad(0), nullptr);
        EXPECT_EQ(game.getActivePlayerOnPad(7), nullptr);

        game.enterPause(1);
        EXPECT_TRUE(services.isInPause());
        game.leavePause(1);
        EXPECT_FALSE(services.isInPause());

        // No configuration: no glyph textures; no input manager: the menus
        // are asked to try again later.
        EXPECT_FALSE(services.hasGameConfig());
        EXPECT_TRUE(game.getIconTexturePath1().isEmpty());
        EXPECT_FALSE(services.addMenuInputListener(nullptr));
    }
    UIGameServices::install(nullptr);
}

} // namespace ui_services_test
} // namespace ZOK
