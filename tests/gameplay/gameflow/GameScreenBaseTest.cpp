/*
 * Drives the base behaviour of game screens through two small screen classes, with no real level
 * behind them. World callbacks set and clear a loaded flag that follows the screen's own world
 * alone, and clearing it also gives back a resource-manager pause the screen holds. Sign-out
 * handling depends on the screen kind and on the main player kept by the game manager, and its
 * result stays set once raised.
 */
#include <gtest/gtest.h>

#include "engine/resources/ResourceManager.h"
#include "engine/world/World.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/gameplay/gameflow/GameFlowTestSupport.h"

namespace {

using namespace ZOK;
using namespace gameflowtest;

class LoadCountingScreen : public GameScreen_Menu {
public:
    void onWorldLoaded() override { ++loaded; }
    int loaded = 0;
};

class GameScreenBaseTest : public scenetest::SceneFixture {};

TEST_F(GameScreenBaseTest, DefaultsAndTheWorldLoadedFlag) {
    LoadCountingScreen screen;
    EXPECT_EQ(GameScreenBase::GetClassCRCStatic(), 0xB7EE7796u);
    EXPECT_TRUE(screen.IsClassCRC(0xB7EE7796u));
    EXPECT_EQ(screen.canPause(), 0);
    // The qualified call bypasses virtual dispatch, so it reads the base's default whatever the
    // derived screen answers.
    EXPECT_EQ(screen.GameScreenBase::isGameplayScreen(), 0);
    EXPECT_EQ(screen.placesPlayersWithoutCheckpoint(), 0);
    EXPECT_EQ(screen.canDisplayTRCMessages(), 1);
    EXPECT_EQ(screen.GameScreenBase::canOpenMovie(), 1);
    EXPECT_EQ(screen.getSwitch(), 1);
    EXPECT_FALSE(screen.getPreLoadedMap().isValid());
    EXPECT_EQ(screen.getInitializationParameters(), nullptr);

    World own, other;
    screen.setOwnWorld(&own);
    // The rows share one screen, so the flag carries over. It needs the own world and a set second
    // argument together: {own, 0} and {other, 1} leave 0, {own, 1} gives 1, and a later switch
    // elsewhere does not clear it.
    struct Case {
        World* world;
        int after;
        i32 loaded;
    } cases[] = {{&own, 0, 0}, {&other, 1, 0}, {nullptr, 1, 0}, {&own, 1, 1}, {&other, 1, 1}};
    for (const Case& c : cases) {
        screen.onSwitchToWorld(c.world, c.after);
        EXPECT_EQ(screen.isWorldLoaded(), c.loaded);
    }
    EXPECT_EQ(screen.loaded, 1);

    // Deleting another world does nothing; the own world releases the
    // resource-manager pause the screen took and clears the flag.
    ResourceManager resources;
    resources.pause();
    // The flag tells the screen that one pause is its to release, which takes the counter from 1
    // back to 0.
    screen.setResourceManagerPaused(1);
    screen.onDeleteWorld(&other);
    EXPECT_EQ(screen.isWorldLoaded(), 1);
    EXPECT_EQ(resources.getPauseCounter(), 1);
    screen.onDeleteWorld(&own);
    EXPECT_EQ(screen.isWorldLoaded(), 0);
    EXPECT_EQ(resources.getPauseCounter(), 0);
    EXPECT_EQ(screen.getOwnWorld(), &own);
}

TEST_F(GameScreenBaseTest, SignOutOfTheMainPlayerOnGameplayScreens) {
    GameManager manager;
    GameScreen_Play play;
    GameScreen_Menu menu;
    // No main player: pad 0 counts as the main player's.
    EXPECT_EQ(play.onUserSignedInOut(1, 0, 0), 0);
    manager.setMainIndexPlayer(0);
    EXPECT_EQ(play.onUserSignedInOut(0, 0, 1), 0) << "third argument set: nothing";
    EXPECT_EQ(menu.onUserSignedInOut(0, 0, 0), 0) << "not a gameplay screen";
    EXPECT_EQ(manager.getMainIndexPlayer(), 0u);
    manager.setMainIndexPlayer(0xFFFFFFFFu);
    // With no main player pad 0 stands in for it, so this sign-out counts. It comes after the
    // refused calls because the raised flag would hide their zeros.
    EXPECT_EQ(play.onUserSignedInOut(0, 0, 0), 1);
    EXPECT_EQ(manager.getMainIndexPlayer(), 0xFFFFFFFFu);
    EXPECT_EQ(play.onUserSignedInOut(3, 0, 1), 1) << "the flag stays set";
    play.onEndOfLevelReached();
    EXPECT_EQ(play.isEndOfLevelReached(), 1);
}

} // namespace
