// Checkpoints on the program's road: every class registered by the game's
// hook object as start-up does, a level holding three checkpoint actors (a
// player detector, a trigger and a checkpoint each; indices 0, 1 and 2)
// read from cooked data, and one player: placed at the first checkpoint
// when the map is loaded, reaching the second by walking into it, and
// brought back to it by a reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/CameraControllerManager.h"
#include "game/Bor_GameInterface.h"
#include "gameplay/events/CheckpointEvents.h"
#include "gameplay/gameflow/CheckpointComponent.h"
#include "gameplay/gameflow/PadRumbleManager.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "tests/game/GameInterfaceRoadTestSupport.h"

namespace {

using namespace ZOK;
using namespace playerstest;
using gameinterfacetest::GameInterfaceRoadFixture;

constexpr const char* CheckpointPath = "world/test/checkpoint.act";

// The game's part: a reached checkpoint becomes the current one and the
// level is saved there.
class CheckpointRoadManager : public PlayersGameManager {
public:
    using PlayersGameManager::PlayersGameManager;
    void onReachedCheckpoint(ObjectRef checkpoint, int force) override {
        PlayersGameManager::onReachedCheckpoint(checkpoint, force);
        setCurrentCheckpoint(DynamicCast<Pickable>(checkpoint.getObject()));
        setNextOperation(NextOp_CheckpointSave);
    }
};

struct CheckpointEventsHeard : public IEventListener {
    void onEvent(Event* e) override {
        const char* name = DynamicCast<EventCheckpointReached>(e)        ? "reached"
                           : DynamicCast<EventPreCheckpointSave>(e)      ? "pre save"
                           : DynamicCast<EventRevertToLastCheckpoint>(e) ? "revert"
                                                                         : "other";
        heard.push_back(std::string(name) + " " + std::to_string(e->getSender().getValue()));
    }
    std::vector<std::string> heard;
};

class CheckpointRoadTest : public GameInterfaceRoadFixture {
protected:
    void SetUp() override {
        GameInterfaceRoadFixture::SetUp();
        // The game's manager, over the fixture's slots, screen and worlds.
        delete m_game;
        m_game = new CheckpointRoadManager(&m_config);
        m_game->makePlayerWorld();
        m_game->setScreen(new PlacingScreen());
        startGameInterface();
        ASSERT_NE(CameraControllerManager::instance(), nullptr) << "the game's hook object makes the director";
        // The one player's actor: the controller base with a circle phantom.
        writePlayerTemplates<PlayerControllerComponent_Template>();
        // A checkpoint: a box of half-size 1 that detects players, a
        // trigger that tells its own actor of an entry, the checkpoint.
        tools::ActorTemplateWriter checkpoint;
        addPlayerZone(checkpoint);
        checkpoint.add(CheckpointComponent_Template::CreateNewObjectStatic());
        putTemplate(CheckpointPath, testsupport::writeRecord(checkpoint));

        Scene level;
        for (u32 i = 0; i < 3; ++i) {
            Actor* a = Actor::CreateNewObjectStatic();
            a->setTemplatePath(Path(CheckpointPath));
            a->setUserFriendly(String8(("checkpoint_" + std::to_string(i)).c_str()));
            a->setLocalInitialPos(Vec3d(10.f * f32(i), 0.f, 0.f));
            CheckpointComponent* c = CheckpointComponent::CreateNewObjectStatic();
            c->setIndex(i);
            a->addComponent(c);
            level.registerPickable(a);
        }
        level.flushPending(0);
        putFile(LevelPath, scenetest::writeScene(level));

        PadRumbleManager_Template rumbles;
        initManagers(rumbles);
        for (u32 crc : {EventCheckpointReached::GetClassCRCStatic(), EventPreCheckpointSave::GetClassCRCStatic(),
                        EventRevertToLastCheckpoint::GetClassCRCStatic()})
            EventManager::instance()->registerEvent(crc, &m_heard);
    }
    void TearDown() override {
        for (u32 crc : {EventCheckpointReached::GetClassCRCStatic(), EventPreCheckpointSave::GetClassCRCStatic(),
                        EventRevertToLastCheckpoint::GetClassCRCStatic()})
            EventManager::instance()->unregisterEvent(crc, &m_heard);
        GameInterfaceRoadFixture::TearDown();
    }
    // The scene graph and the three checkpoints, then the game interface's
    // end of frame.
    void frame(f32 dt) {
        updateGraphAndActors(dt, std::initializer_list<Actor*>{levelActor("checkpoint_0"), levelActor("checkpoint_1"),
                                                               levelActor("checkpoint_2")});
        m_interface->postWorldUpdate(dt);
    }

    CheckpointEventsHeard m_heard;
};

TEST_F(CheckpointRoadTest, ThePlayerStartsAtTheFirstReachesTheSecondAndIsBroughtBackToIt) {
    player(0).setJoined(1);
    for (u32 slot = 0; slot < 4; ++slot)
        player(slot).setCurrentGameMode(0);
    m_game->spawnPlayerActors(StringID("GameScreen_Play"));
    loadLevel();
    ASSERT_EQ(m_game->isMapLoadPending(), 0);
    ASSERT_EQ(m_game->getCheckpoints().size(), 3u) << "each checkpoint registered as the level loaded";
    Actor* hero = actorOf(0);
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(player(0).isActive());
    EXPECT_FALSE(player(1).isActive()) << "one player";
    Actor* first = levelActor("checkpoint_0");
    Actor* second = levelActor("checkpoint_1");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(hero->get2DPos(), first->get2DPos()) << "placed at the first checkpoint";
    EXPECT_EQ(m_game->getCurrentCheckpointRef(), first->getRef());
    EXPECT_EQ(m_game->getNextOperation(), GameManager::NextOp_CheckpointSave) << "a save is queued";
    m_game->processNextOperation();
    ASSERT_NE(m_game->getCheckpointArchive(), nullptr);
    m_heard.heard.clear();

    // The hero walks into the second checkpoint.
    const f32 dt = 1.f / 60.f;
    frame(dt);
    for (int f = 0; f < 120 && m_heard.heard.empty(); ++f) {
        hero->set2DPos(Vec2d(6.f + 0.1f * f32(f), 0.f));
        frame(dt);
    }
    const std::string secondRef = std::to_string(second->getRef().getValue());
    ASSERT_EQ(m_heard.heard, (std::vector<std::string>{"reached " + secondRef}));
    for (int f = 0; f < 10; ++f)
        frame(dt);
    EXPECT_EQ(m_heard.heard.size(), 1u) << "once";
    EXPECT_EQ(m_game->getCurrentCheckpointRef(), second->getRef());
    ASSERT_EQ(m_game->getNextOperation(), GameManager::NextOp_CheckpointSave);
    m_game->processNextOperation();
    EXPECT_EQ(m_heard.heard.back(), "pre save 0");

    // Further on, then back to the last checkpoint.
    hero->set2DPos(Vec2d(30.f, 0.f));
    m_heard.heard.clear();
    m_game->resetToLastCheckpoint();
    m_game->processNextOperation();
    EXPECT_EQ(hero->get2DPos(), second->get2DPos());
    EXPECT_EQ(m_heard.heard, (std::vector<std::string>{"revert " + secondRef}));
    m_game->removePlayerActors();
}

} // namespace
