// The boot's calls to the game, answered by the game manager: installed
// while a manager exists, the map to load kept by the manager, and the boot
// to a map run frame by frame on it until the step that waits for the
// menus.
#include "gameplay/gameflow/GameManagerBootServices.h"

#include <gtest/gtest.h>

#include "engine/boot/BootLoader.h"
#include "engine/boot/LoadingScreen.h"
#include "gameplay/gameflow/GameManager.h"
#include "support/StartupManagers.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using namespace ZOK;

class GameManagerBootServicesTest : public scenetest::SceneFixture {
protected:
    // The system adapter start-up makes: the loading screen shows through it.
    testsupport::StartupManagers m_startup{testsupport::StartupManagers::System};
    void TearDown() override {
        BootLoader::init(nullptr);
        scenetest::SceneFixture::TearDown();
    }
};

TEST_F(GameManagerBootServicesTest, InstalledWhileTheGameManagerExists) {
    EXPECT_EQ(BootGameServices::get(), nullptr);
    {
        GameManager game;
        BootGameServices* services = BootGameServices::get();
        ASSERT_NE(services, nullptr);
        // The map to load is the game manager's.
        services->setMapToLoad(String("world/a/b.isc"));
        EXPECT_EQ(game.getMapToLoad(), String("world/a/b.isc"));
        EXPECT_EQ(services->getMapToLoad(), String("world/a/b.isc"));
        // The base game manager has no world map, no splash screen and no
        // menus: the boot waits for them.
        EXPECT_EQ(services->getWorldMap(), String(""));
        EXPECT_FALSE(services->isSplashScreenLoaded());
        EXPECT_FALSE(services->isMenusLoadingEnd());
        EXPECT_FALSE(services->getBaseWorld().isValid());
        // A screen class nobody registered changes nothing: no pause.
        services->postGameScreenChange(BootLoader::s_screenGameplayCRC, nullptr);
        EXPECT_EQ(game.isInPause(), 0);
        EXPECT_EQ(game.getCurrentScreenName().getLen(), 0u);
    }
    EXPECT_EQ(BootGameServices::get(), nullptr) << "withdrawn with the manager";
}

TEST_F(GameManagerBootServicesTest, AnotherInstallationStaysWhenTheManagerGoes) {
    struct OtherServices : public GameManagerBootServices {};
    OtherServices other;
    {
        GameManager game;
        BootGameServices::install(&other);
    }
    EXPECT_EQ(BootGameServices::get(), &other);
    BootGameServices::install(nullptr);
}

TEST_F(GameManagerBootServicesTest, TheBootToAMapWaitsForTheMenus) {
    LoadingScreen screen;
    GameManager game;
    BootLoader::startBootTable(String("world\\demo\\level.isc"));
    EXPECT_EQ(BootLoader::getProcess(), &BootLoader::ToMapBootProcess);
    EXPECT_EQ(game.getMapToLoad(), String("world/demo/level.isc"));
    // The quick steps run in the first frame; the menus' step is asked
    // again every frame after.
    BootLoader::update();
    EXPECT_EQ(BootLoader::getStep(), 7u);
    EXPECT_TRUE(LoadingScreen::isUp()) << "shown and ready";
    for (int frame = 0; frame < 3; ++frame)
        BootLoader::update();
    EXPECT_EQ(BootLoader::getStep(), 7u);
}

} // namespace
