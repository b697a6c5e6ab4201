// The system-message manager's services over the game manager: defaults
// without one, and the manager's answers and calls with one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/CameraControllerManager.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/GameManagerTRCServices.h"

namespace ZOK {
namespace trc_services_test {

struct BusMixGame : GameManager {
    u32 getMaxPlayerCount() const override { return 3; }
    void pauseSounds(int pause) override { calls.push_back("sounds " + std::to_string(pause)); }
    void setDefaultBusMix() override { calls.push_back("default"); }
    void stopDefaultBusMix() override { calls.push_back("stop default"); }
    void onPlayerDisconnected(u32 pad) override { calls.push_back("gone " + std::to_string(pad)); }
    std::vector<std::string> calls;
};

TEST(GameManagerTRCServicesTest, DefaultsWithoutAGameManagerAndForwardingWithOne) {
    CameraControllerManager cameras; // the start-up's, which a pause pauses
    GameManagerTRCServices services;
    ASSERT_EQ(GameManager::instance(), nullptr);
    EXPECT_FALSE(services.isGameManagerReady());
    EXPECT_TRUE(services.canDisplayTRCMessages());
    EXPECT_FALSE(services.canPause());
    EXPECT_EQ(services.getMainPad(), TRCGameServices::NoPad);
    EXPECT_EQ(services.getNumActiveAndPersistent(), 0u);
    EXPECT_EQ(services.getMaxPlayerCount(), 4u);
    services.pauseSounds(1); // no game: nothing to reach

    BusMixGame game;
    EXPECT_FALSE(services.isGameManagerReady()); // not initialised
    EXPECT_EQ(services.getMaxPlayerCount(), 3u);
    u32 pad = 0;
    bool disconnected = false;
    EXPECT_FALSE(services.getActivePlayerPad(0, pad, disconnected));
    services.pauseSounds(1);
    services.stopDefaultBusMix();
    services.setDefaultBusMix();
    services.onPlayerDisconnected(2);
    EXPECT_EQ(game.calls, (std::vector<std::string>{"sounds 1", "stop default", "default", "gone 2"}));

    // Installed, the message manager's pause reaches the game only once it
    // is initialised.
    GameManagerTRCServices::install();
    TRCManagerAdapter manager;
    manager.pauseGame();
    manager.resumeGame();
    EXPECT_EQ(game.calls.size(), 4u);
    TRCGameServices::install(nullptr);
}

} // namespace trc_services_test
} // namespace ZOK
