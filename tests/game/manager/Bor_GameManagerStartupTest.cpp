// The game's manager on the program's road: the game's hook object makes
// it, its init reads a configuration our writer made through the template
// database, postLoadInit runs, a minute of frames runs with two sequences
// listed, and the teardown leaves no listener and no world behind.
#include <gtest/gtest.h>

#include <optional>

#include "core/id/ObjectIdServer.h"
#include "core/system/Time.h"
#include "engine/actors/ActorsManager.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/ui/UIMenuManager.h"
#include "game/Bor_GameInterface.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/events/GameplayEvents.h"
#include "tests/game/GameInterfaceTestSupport.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace {

using namespace ZOK;
using namespace gamemanagertest;

// Builds by hand the surroundings the hook object expects. The managers depend on each other, so
// SetUp makes them in a fixed order and TearDown removes them in roughly the opposite one.
class Bor_GameManagerStartupTest : public tpltest::TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        m_objectIds = new ObjectIdServer();
        // The id server takes its time from the console clock, set before anything below asks it
        // for an id.
        m_objectIds->setTimeFunction(&getConsoleTime);
        ASSERT_NE(EventManager::create(), nullptr);
        ASSERT_NE(SceneManager::create(), nullptr);
        // Held in an optional so that the helper can be built here, after the event and scene
        // managers, and ended in TearDown before those two go.
        m_worlds.emplace(testsupport::StartupManagers::Worlds | testsupport::StartupManagers::Files);
        m_actors = ActorsManager::create();
        m_aliases = new AliasManager();
        // The manager looks its configuration up through this alias. It has to lead to the path
        // the test writes its file to.
        m_aliases->getContainer().setAlias(String("gameconfig"), String(""), String(gameflowtest::ConfigPath));
        m_menus.reset(new UIMenuManager());
        m_metronomes.reset(new MetronomeManager());
        // The adapter slot is global, so its former value is kept and put back in TearDown;
        // otherwise the slot would still point at this fixture's member afterwards.
        m_previousTrc = Singletons::m_this.m_trcAdapter;
        Singletons::m_this.m_trcAdapter = &m_trc;
        m_rewards.reset(new RewardManager());
        // The log is shared between tests, so entries of an earlier one are dropped.
        gameflowtest::flowLog().clear();
    }
    void TearDown() override {
        // The reward manager goes first, while the managers made before it are still there.
        m_rewards.reset();
        Singletons::m_this.m_trcAdapter = m_previousTrc;
        m_metronomes.reset();
        m_menus.reset();
        delete m_aliases;
        ActorsManager::destroy();
        m_worlds.reset();
        SceneManager::destroy();
        EventManager::destroy();
        // Last of the objects made here, as it was the first: the others may hold ids until they
        // are gone.
        delete m_objectIds;
        TemplateFixture::TearDown();
    }

    ObjectIdServer* m_objectIds = nullptr;
    std::optional<testsupport::StartupManagers> m_worlds;
    ActorsManager* m_actors = nullptr;
    AliasManager* m_aliases = nullptr;
    std::unique_ptr<UIMenuManager> m_menus;
    std::unique_ptr<MetronomeManager> m_metronomes;
    TRCManagerAdapter m_trc;
    TRCManagerAdapter* m_previousTrc = nullptr;
    std::unique_ptr<RewardManager> m_rewards;
};

// Runs the whole life of the manager as the program does, from the hook object's registration to
// its deletion, and compares the global state afterwards with the state before.
TEST_F(Bor_GameManagerStartupTest, TheHookObjectsManagerRunsAMinuteWithTwoSequencesAndLeavesNothingBehind) {
    Bor_GameManagerConfig_Template config;
    MapConfig map;
    map.m_tag = StringID("demo_level");
    map.m_path = Path("world/demo/demo_level.isc");
    config.m_maps.push_back(map);
    config.m_missions.push_back(MissionConfig());
    config.m_startHitPoints = 5;
    config.m_defaultMaxHitPoints = 8;
    // The file has to be on the disc before hooks->init() reads it.
    putFile(gameflowtest::ConfigPath, gameflowtest::writeConfig(config));
    // Taken before the manager exists, so the worlds it makes count as its own.
    const u32 worldsBefore = WorldManager::instance()->getWorldCount();

    Bor_GameInterface* hooks = new Bor_GameInterface();
    hooks->registerObjects();
    Bor_GameManager* game = Bor_GameManager::get();
    ASSERT_NE(game, nullptr);
    // The typed accessor and the hook object must lead to one and the same manager.
    EXPECT_EQ(static_cast<GameManager*>(game), hooks->getGameManager());

    hooks->init();
    // Fatal, and with the manager's own error text, because everything below reads the loaded
    // configuration.
    ASSERT_TRUE(game->isInitialized()) << game->getLastError().cStr();
    ASSERT_NE(game->getTemplate(), nullptr);
    EXPECT_EQ(game->getTemplate()->getMapCount(), 1u);
    EXPECT_EQ(game->getTemplate()->getMissionCount(), 1u);
    EXPECT_EQ(game->isPostLoadInitDone(), 1);
    EXPECT_TRUE(game->isConfigurationLoaded());
    EXPECT_EQ(game->getCurrentScreenName(), String8("GameScreen_Initial"));
    ASSERT_NE(game->getBorPlayer(0), nullptr);
    // 5 and 8 are the values written above, so they travelled through the file, the template
    // database and the reset of the player.
    EXPECT_EQ(game->getBorPlayer(0)->m_hitPoints, 5);
    EXPECT_EQ(game->getBorPlayer(0)->m_maxHitPoints, 8);
    EXPECT_EQ(game->getGameModeControllers().size(), 3u);
    EXPECT_EQ(game->getRewardManager().isInitialized(), 1);

    // The second argument is the number of updates after which this sequence finishes; the long
    // one has none and runs until it is stopped.
    RecordingSequence shortOne("short", 10);
    RecordingSequence longOne("long");
    game->setSequence(&shortOne);
    game->setSequence(&longOne);
    // Counting from 1 makes the frame number equal to the updates done, so the short sequence is
    // gone from the list within frame 10 itself.
    for (int frame = 1; frame <= 60; ++frame) {
        game->update(Singletons::m_this.getFrameTime());
        if (frame == 10) {
            ASSERT_EQ(game->getActiveSequenceCount(), 1u) << "the short one finished at frame 10";
            // The remaining sequence has moved up to index 0.
            EXPECT_EQ(game->getActiveSequence(0), &longOne);
        }
    }
    EXPECT_EQ(shortOne.m_updates, 10);
    EXPECT_EQ(longOne.m_updates, 60);
    // The manager's list points to two local objects, so it is emptied before the manager is
    // deleted.
    game->stopAllSequences();

    u32 classes = 0;
    // The class list is fetched while the manager still exists and is read again after its
    // deletion.
    const u32* crcs = RecordingGameManager::globalEventClasses(classes);
    delete hooks;
    // Follows the deletion of the hook object; the checks below hold after both steps.
    gameinterfacetest::deleteRecordKept();
    EXPECT_EQ(GameManager::instance(), nullptr);
    EXPECT_EQ(Bor_GameManager::get(), nullptr);
    // A listener left behind would be a pointer to the deleted manager, called at the next event
    // of that class.
    for (u32 i = 0; i < classes; ++i)
        EXPECT_EQ(EventManager::instance()->getListenerCount(crcs[i]), 0u) << i;
    EXPECT_EQ(EventManager::instance()->getListenerCount(EventPlayerModeChanged::GetClassCRCStatic()), 0u);
    EXPECT_EQ(WorldManager::instance()->getWorldCount(), worldsBefore) << "no world is left behind";
    EXPECT_EQ(WorldManager::instance()->getDefaultWorldFile(), nullptr);
    EXPECT_EQ(m_trc.getHelper(), nullptr);
}

} // namespace
