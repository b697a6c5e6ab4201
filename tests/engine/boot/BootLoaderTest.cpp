// The boot tables frame by frame with a recording game: which steps run in
// which frame, what the game is asked, and the map argument leading to the
// world-map or the gameplay screen.
#include "engine/boot/BootLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Assert.h"
#include "core/string/String8.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/resources/LoadingSequence.h"
#include "support/MemoryFileManager.h"
#include "support/StartupManagers.h"

namespace {

using namespace ZOK;

// Goes through String8 so that engine strings compare with plain literals. The std::string copies
// the text before the temporary String8 is gone.
std::string bootUtf8(const String& text) { return std::string(String8(text.cStr()).cStr()); }

// Logs each action the boot asks for as text, in call order, and answers the loading queries from
// flags that a test flips. The queries and setMapToLoad are not logged, so the expected lists hold
// actions only.
class RecordingBootGame : public BootGameServices {
public:
    void postGameScreenChange(u32 crc, const String* map) override {
        // An unknown CRC becomes "screen:?", which matches no expected entry and so fails the
        // comparison.
        std::string call = crc == BootLoader::s_screenFrameworkCRC  ? "screen:framework"
                           : crc == BootLoader::s_screenWorldMapCRC ? "screen:worldmap"
                           : crc == BootLoader::s_screenGameplayCRC ? "screen:gameplay"
                                                                    : "screen:?";
        // A null map leaves the parentheses out, so an entry also tells whether a map was passed
        // along with the screen.
        if (map)
            call += "(" + bootUtf8(*map) + ")";
        calls.push_back(call);
    }
    bool isSplashScreenLoaded() override { return splashLoaded; }
    void create2DWorld() override { calls.push_back("create2DWorld"); }
    void createRewardResources() override { calls.push_back("createRewardResources"); }
    void createMainMenuWorld() override { calls.push_back("createMainMenuWorld"); }
    void loadMenuSound() override { calls.push_back("loadMenuSound"); }
    void loadMenus() override { calls.push_back("loadMenus"); }
    void mayLoadBaseMap() override { calls.push_back("mayLoadBaseMap"); }
    ObjectRef getBaseWorld() override { return ObjectRef(); }
    void spawnPlayerActors(u32 crc) override {
        calls.push_back(crc == BootLoader::s_screenGameplayCRC ? "spawnPlayerActors:gameplay" : "spawnPlayerActors:?");
    }
    bool isMenusLoadingEnd() override { return menusLoaded; }
    String getWorldMap() override { return worldMap; }
    void setMapToLoad(const String& map) override { mapToLoad = map; }
    String getMapToLoad() override { return mapToLoad; }

    // Hands the log over and empties it, so an expectation covers just the calls made since the
    // previous take.
    std::vector<std::string> take() {
        std::vector<std::string> out;
        out.swap(calls);
        return out;
    }

    std::vector<std::string> calls;
    bool splashLoaded = false;
    bool menusLoaded = false;
    String worldMap;
    String mapToLoad;
};

// The boot process, its step, the installed game and the loading sequence are static and outlive a
// test, so the fixture resets them around each one.
class BootLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadingSequence::reset();
        BootGameServices::install(&m_game);
    }
    void TearDown() override {
        // The static services pointer must be cleared before m_game is destroyed with the fixture,
        // or it would dangle into the next test.
        BootGameServices::install(nullptr);
        BootLoader::init(nullptr);
        LoadingSequence::reset();
    }
    // The system adapter and the file manager start-up makes before the boot.
    testsupport::StartupManagers m_startup{testsupport::StartupManagers::System};
    // Members are built in the order declared and destroyed in reverse, so the file manager comes
    // after the start-up managers and goes before them.
    testsupport::MemoryFileManager m_files;
    RecordingBootGame m_game;
    LoadingScreen m_screen;
};

TEST_F(BootLoaderTest, NormalTableFrameByFrame) {
    // No process: nothing happens.
    BootLoader::init(nullptr);
    BootLoader::update();
    EXPECT_TRUE(m_game.calls.empty());

    // An empty map argument selects the normal table; a non-empty one selects the to-map table, as
    // the next test shows.
    BootLoader::startBootTable(String(""));
    EXPECT_EQ(BootLoader::getProcess(), &BootLoader::NormalBootProcess);
    // Frame 1: the screen change, then the wait for the splash screen.
    BootLoader::update();
    EXPECT_EQ(m_game.take(), std::vector<std::string>{"screen:framework"});
    // Step 0 is done within the frame, and the same update goes on to step 1, which reports not
    // done until the splash screen is loaded.
    EXPECT_EQ(BootLoader::getStep(), 1u);
    EXPECT_FALSE(m_screen.isReady());
    BootLoader::update();
    EXPECT_EQ(BootLoader::getStep(), 1u);

    // The splash screen loads: with no bundles the lists are skipped and
    // every quick step runs in the same frame, up to the menus' wait.
    m_game.splashLoaded = true;
    // An update keeps running steps until one answers not done, so this single call goes from step
    // 1 to step 8.
    BootLoader::update();
    EXPECT_TRUE(m_screen.isReady());
    EXPECT_EQ(m_game.take(),
              (std::vector<std::string>{"create2DWorld", "createRewardResources", "createMainMenuWorld",
                                        "loadMenuSound", "loadMenus", "mayLoadBaseMap", "spawnPlayerActors:gameplay"}));
    EXPECT_EQ(BootLoader::getStep(), 8u);
    BootLoader::update();
    EXPECT_EQ(BootLoader::getStep(), 8u);
    // Release stays delayed as long as the menus are loading; the step that sees them loaded turns
    // the delay off.
    EXPECT_TRUE(LoadingSequence::isDelayRelease());

    m_game.menusLoaded = true;
    BootLoader::update();
    EXPECT_EQ(BootLoader::getStep(), 9u);
    EXPECT_FALSE(LoadingSequence::isDelayRelease());
    // The end entry: nothing more, every frame.
    BootLoader::update();
    BootLoader::update();
    EXPECT_EQ(BootLoader::getStep(), 9u);
    EXPECT_TRUE(m_game.calls.empty());
    // An index far beyond the table's last entry answers 0.
    EXPECT_EQ(BootLoader::NormalBootProcess(40), 0);
}

TEST_F(BootLoaderTest, ToMapTableAndTheMapArgument) {
    // The map the game reports as its world map, the argument given to the boot, and the log entry
    // that the pair must lead to.
    struct Case {
        const char* worldMap;
        const char* argument;
        const char* screen;
    };
    // The world-map screen is chosen only when the argument equals the game's world map. An empty
    // world map equals none of these arguments, so the third row leads to gameplay.
    const Case cases[] = {
        {"world/map/worldmap.isc", "world/map/worldmap.isc", "screen:worldmap"},
        {"world/map/worldmap.isc", "world/level1/level1.isc", "screen:gameplay(world/level1/level1.isc)"},
        {"", "world/level1/level1.isc", "screen:gameplay(world/level1/level1.isc)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        m_game.worldMap = String(c.worldMap);
        m_game.menusLoaded = false;
        // The cases share one screen, so it is hidden here; otherwise the visibility check could
        // pass on what the previous case left behind.
        m_screen.hide();
        BootLoader::startBootTable(String(c.argument));
        EXPECT_EQ(BootLoader::getProcess(), &BootLoader::ToMapBootProcess);
        // The argument has already reached the game before the first update.
        EXPECT_EQ(bootUtf8(m_game.mapToLoad), c.argument);
        BootLoader::update();
        EXPECT_TRUE(m_screen.isVisible()) << "shown and ready";
        EXPECT_EQ(m_game.take(), (std::vector<std::string>{"create2DWorld", "createRewardResources",
                                                           "createMainMenuWorld", "loadMenuSound", "loadMenus",
                                                           "mayLoadBaseMap", "spawnPlayerActors:gameplay"}));
        // In this table the wait for the menus is step 7. Once they are loaded, one update posts
        // the screen change and reaches the end at 9.
        EXPECT_EQ(BootLoader::getStep(), 7u);
        m_game.menusLoaded = true;
        BootLoader::update();
        EXPECT_EQ(m_game.take(), std::vector<std::string>{c.screen});
        EXPECT_EQ(BootLoader::getStep(), 9u);
        LoadingSequence::reset();
    }
}

// The hook is a plain function with no object behind it, so the count is kept in a global that
// each case sets back to 0.
int g_bootAsserts = 0;
void countBootAssert(const char*, int, const char*, const char*) { ++g_bootAsserts; }

// Without the game's services (asserts off, as in a release build: the hook
// returns) the first step that needs them answers not done every frame; the
// boot goes on from there once they are installed.
TEST_F(BootLoaderTest, WithoutTheGamesServicesTheBootWaitsAtItsFirstStepThatNeedsThem) {
    // The previous hook is kept and put back at the end, so that later tests get their usual
    // assert behaviour.
    const AssertHook previous = setAssertHook(countBootAssert);
    struct Case {
        const char* map;
        // The index of the first step in the chosen table that needs the game: 0 for the normal
        // table, 3 for the to-map one.
        u32 waitsAt;
        std::vector<std::string> once; // what the game is asked once installed
    };
    const Case cases[] = {
        {"", 0u, {"screen:framework"}},
        {"world/level1/level1.isc",
         3u,
         {"create2DWorld", "createRewardResources", "createMainMenuWorld", "loadMenuSound", "loadMenus",
          "mayLoadBaseMap", "spawnPlayerActors:gameplay"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.map);
        BootGameServices::install(nullptr);
        g_bootAsserts = 0;
        BootLoader::startBootTable(String(c.map));
        // Two updates are run, since one alone would not show that the boot stays at the step on a
        // retry.
        BootLoader::update();
        BootLoader::update();
        EXPECT_EQ(BootLoader::getStep(), c.waitsAt);
        EXPECT_GT(g_bootAsserts, 0) << "the missing services are asserted";
        BootGameServices::install(&m_game);
        BootLoader::update();
        // The held step is tried again and the boot goes on from it. In the first case the splash
        // screen is not loaded, so only the screen change is logged before the wait at step 1.
        EXPECT_EQ(m_game.take(), c.once);
        EXPECT_GT(BootLoader::getStep(), c.waitsAt);
        LoadingSequence::reset();
    }
    setAssertHook(previous);
}

} // namespace
