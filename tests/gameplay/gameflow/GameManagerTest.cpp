#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/boot/CheatManager.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/world/World.h"
#include "engine/world/WorldGameServices.h"
#include "gameplay/gameflow/GameManager.h"
#include "support/StartupManagers.h"
#include "tests/engine/scene/SceneTestSupport.h"

namespace {

using namespace ZOK;

// The camera director, which the start-up makes and a pause pauses.
class GameManagerTest : public scenetest::SceneFixture {
protected:
    // The renderer start-up makes: a map pause pauses it.
    testsupport::StartupManagers m_startup{testsupport::StartupManagers::Renderer};
    CameraControllerManager m_cameras;
};

// A game manager whose first checkpoint is a given actor.
class CheckpointGameManager : public GameManager {
public:
    Actor* getCheckpointFromIndex(ObjectRef world, u32 index, int forward) override {
        asked = {world.getValue(), index, u32(forward)};
        return checkpoint;
    }
    Actor* checkpoint = nullptr;
    std::vector<u32> asked;
};

TEST_F(GameManagerTest, PausesTheCurrentMap) {
    World world;
    EXPECT_EQ(GameManager::instance(), nullptr);
    {
        GameManager game;
        EXPECT_EQ(GameManager::instance(), &game);
        EXPECT_EQ(game.getCheckpointFromIndex(world.getRef(), 0, 1), nullptr);
        game.pauseMap(1); // no current map: nothing
        EXPECT_EQ(world.getUpdateFlag(), 1);
        game.setCurrentMap(world.getRef());
        game.enterPause(0);
        EXPECT_EQ(game.isInPause(), 1);
        EXPECT_EQ(game.isPausedWithMenu(), 0);
        EXPECT_EQ(world.getUpdateFlag(), 0);
        world.setUpdateFlag(1);
        game.enterPause(1); // already in pause: nothing
        EXPECT_EQ(world.getUpdateFlag(), 1);
        EXPECT_EQ(game.isPausedWithMenu(), 0);
        game.leavePause(0);
        EXPECT_EQ(game.isInPause(), 0);
        game.pauseMap(1);
        EXPECT_EQ(world.getUpdateFlag(), 0);
        game.pauseMap(0);
        EXPECT_EQ(world.getUpdateFlag(), 1);
    }
    EXPECT_EQ(GameManager::instance(), nullptr);
}

// What runs while the map is paused (the screens the game puts over it, the
// skip-level offer's element) lives in the 2D world: pausing the map stops
// the map and the players' world, never the 2D world.
TEST_F(GameManagerTest, PausingTheMapLeavesThe2DWorldRunning) {
    World map;
    World world2D;
    GameManager game;
    game.setCurrentMap(map.getRef());
    game.set2DWorld(world2D.getRef());
    game.pauseMap(1);
    EXPECT_EQ(map.getUpdateFlag(), 0);
    EXPECT_EQ(world2D.getUpdateFlag(), 1);
    game.pauseMap(0);
    game.enterPause(0);
    EXPECT_EQ(map.getUpdateFlag(), 0);
    EXPECT_EQ(world2D.getUpdateFlag(), 1);
    game.leavePause(0);
    EXPECT_EQ(map.getUpdateFlag(), 1);
    EXPECT_EQ(world2D.getUpdateFlag(), 1);
}

// The world reaches the game manager through the services the program
// installs; without a manager (or before the install) it gets the defaults.
TEST_F(GameManagerTest, TheWorldsServicesAnswerForTheGameManager) {
    World world;
    Actor* checkpoint = Actor::CreateNewObjectStatic();
    EXPECT_FALSE(WorldGameServices::get().isInPause());
    {
        CheckpointGameManager game;
        game.checkpoint = checkpoint;
        game.enterPause(1);
        EXPECT_FALSE(WorldGameServices::get().isInPause()) << "not installed yet";
        EXPECT_EQ(WorldGameServices::get().getCheckpointFromIndex(world.getRef(), 0, 1), nullptr);

        GameManagerWorldServices::installWorldServices();
        EXPECT_TRUE(WorldGameServices::get().isInPause());
        EXPECT_EQ(WorldGameServices::get().getCheckpointFromIndex(world.getRef(), 2, 1), checkpoint);
        EXPECT_EQ(game.asked, (std::vector<u32>{world.getRef().getValue(), 2u, 1u}));
        game.leavePause(1);
        EXPECT_FALSE(WorldGameServices::get().isInPause());
    }
    EXPECT_FALSE(WorldGameServices::get().isInPause());
    EXPECT_EQ(WorldGameServices::get().getCheckpointFromIndex(world.getRef(), 0, 1), nullptr);
    WorldGameServices::install(nullptr);
    delete checkpoint;
}

// A game manager that records the teleports and listener removals it is
// asked for.
class RecordingCheatGameManager : public GameManager {
public:
    void teleportToNextCheckpoint(int forward) override { calls.push_back("next " + std::to_string(forward)); }
    void teleportToFirstCheckpoint(int arg) override { calls.push_back("first " + std::to_string(arg)); }
    void resetToLastCheckpoint() override { calls.push_back("reset"); }
    void removeInputListener(IInputListener* listener) override {
        calls.push_back("remove");
        removed = listener;
    }
    std::vector<std::string> calls;
    IInputListener* removed = nullptr;
};

// The cheat manager's teleports and its withdrawal reach the game manager
// through the services the program installs; without a manager they are
// skipped.
TEST_F(GameManagerTest, CheatTeleportsAndWithdrawalReachTheGameManager) {
    GameManagerCheatServices::installCheatServices();
    {
        CheatManager orphan; // no game manager yet: skipped
        orphan.m_listenerRegistered = 1;
        for (u32 target = 0; target < 6; ++target)
            orphan.teleportToCheckpoint(target);
    }
    IInputListener* expected = nullptr;
    std::vector<std::string> calls;
    {
        RecordingCheatGameManager game;
        {
            CheatManager cheats;
            for (u32 target = 0; target < 6; ++target)
                cheats.teleportToCheckpoint(target);
            EXPECT_EQ(game.calls, (std::vector<std::string>{"next 1", "next 0", "first 0", "reset"}));
            cheats.m_listenerRegistered = 1;
            expected = &cheats;
        }
        EXPECT_EQ(game.calls.back(), "remove");
        EXPECT_EQ(game.removed, expected);

        // The base game manager has no checkpoints and no input manager.
        game.GameManager::teleportToNextCheckpoint(1);
        game.GameManager::removeInputListener(expected);
        EXPECT_EQ(game.calls.size(), 5u);
    }
    CheatGameServices::install(nullptr);
}

} // namespace
