// The faded checkpoint teleport: its states in order, the teleport each
// target asks for, a target without a checkpoint, stop while black, the
// wait for the destination's area and its limit, the checkpoint each
// target reaches, and the cheat actions that start it only with cheats on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/actors/Actor.h"
#include "engine/camera/View.h"
#include "engine/input/ZInputManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/manager/Bor_GameIds.h"
#include "gameplay/gameflow/CheckpointComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace {

using namespace ZOK;
using namespace gamemanagertest;

typedef Bor_GameManagerSequenceTeleportCheat Teleport;

// The manager that logs the teleports asked of it.
class TeleportGame : public RecordingGameManager {
public:
    // The three overrides write a line instead of moving anyone, so the current checkpoint stays
    // what the test set. The number is the argument: "next 1" goes forward, "next 0" back.
    void teleportToNextCheckpoint(int forward) override { flowLog().push_back("next " + std::to_string(forward)); }
    void teleportToFirstCheckpoint(int save) override { flowLog().push_back("first " + std::to_string(save)); }
    void resetToLastCheckpoint() override { flowLog().push_back("restore checkpoint"); }
};

// Picks the fade and teleport lines out of the shared flow log and keeps their order. rfind(text,
// 0) == 0 tests for a prefix, so the lines match whatever arguments follow the name.
std::vector<std::string> teleportLog() {
    std::vector<std::string> out;
    for (const std::string& line : flowLog())
        if (line.rfind("start fade", 0) == 0 || line.rfind("stop fade", 0) == 0 || line.rfind("next", 0) == 0 ||
            line.rfind("first", 0) == 0 || line == "restore checkpoint")
            out.push_back(line);
    return out;
}

// Runs the sequence on a real world with three checkpoints, while the manager's teleports are only
// logged. A test can therefore check where the sequence would go without the players or the
// current checkpoint changing under it.
class TeleportCheatTest : public GameManagerFixture {
public:
    void SetUp() override {
        GameManagerFixture::SetUp();
        Bor_GameManagerConfig_Template config;
        config.m_teleportCheatFade = StringID("cheat fade");
        // The configuration is in place before the manager is created and initialised, so the fade
        // it names is the one the runs are expected to start.
        putBorConfig(config);
        m_tg.reset(new TeleportGame());
        m_tg->init();
        ASSERT_TRUE(m_tg->isInitialized()) << m_tg->getLastError().cStr();
        m_world = WorldManager::instance()->createAndLoadEmptyWorld(1);
        // The map has to be set and current before the checkpoints are made, because checkpoint()
        // puts its actors into this world's root scene.
        m_tg->setCurrentMap(m_world);
        WorldManager::instance()->switchToWorld(m_world);
        const f32 xs[3] = {0.f, 20.f, 40.f};
        for (u32 i = 0; i < 3; ++i)
            m_checkpoints[i] = checkpoint(i, xs[i]);
        // Drops what the setup itself logged, so a test sees the lines of its own steps.
        flowLog().clear();
    }
    void TearDown() override {
        // Taken down in the reverse order of the setup: a run that a failed test left behind is
        // stopped while the manager and the world still exist, then the manager goes, then the
        // world, and the base fixture last.
        m_tg->stopAllSequences();
        m_tg->destroyInternal();
        m_tg.reset();
        // The cast gives null when the setup failed before the world was created; then there is
        // nothing to delete.
        if (World* world = DynamicCast<World>(m_world.getObject()))
            WorldManager::instance()->deleteWorld(world);
        GameManagerFixture::TearDown();
    }
    World* world() const { return DynamicCast<World>(m_world.getObject()); }
    Actor* checkpoint(u32 index, f32 x) {
        Actor* actor = new Actor();
        Scene* scene = world()->getRootScene();
        scene->registerPickable(actor);
        // Registering only queues the actor; the flush puts it into the scene.
        scene->flushPending(0);
        actor->setPos(Vec3d(x, 1.f, 0.f));
        // The box is relative to the actor. For the checkpoint at x 20, y 1 it covers (19, 0) to
        // (21, 3) in the world, the area the prefetch view is later checked against.
        actor->setRelativeAABB(AABB(Vec2d(-1.f, -1.f), Vec2d(1.f, 2.f)));
        zoktest::addLoadedComponent<CheckpointComponent>(*actor, m_checkpointTemplate)->setIndex(index);
        return actor;
    }
    Teleport& seq() { return m_tg->m_seqTeleportCheat; }

    std::unique_ptr<TeleportGame> m_tg;
    ObjectRef m_world;
    CheckpointComponent_Template m_checkpointTemplate;
    // The place in the array equals the checkpoint's index, so the expected numbers in the tests
    // can be used as subscripts.
    Actor* m_checkpoints[3] = {};
};

TEST_F(TeleportCheatTest, TheTargetsCheckpointWrapsAroundTheMap) {
    struct Row {
        int current; // -1: none current
        u32 target;
        int expected; // -1: none
    };
    // Target 1 is the next checkpoint, 2 the previous, 3 the first, 4 the current one. Both steps
    // wrap: next from 2 gives 0, previous from 0 gives 2. With none current, next gives 1 and the
    // current one falls back to 0. Targets 0 and 5 lie outside the range and give none.
    const Row rows[] = {
        {1, 1, 2}, {1, 2, 0},  {1, 3, 0},  {1, 4, 1},  {2, 1, 0},
        {0, 2, 2}, {-1, 1, 1}, {-1, 4, 0}, {1, 0, -1}, {1, 5, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("current " + std::to_string(row.current) + " target " + std::to_string(row.target));
        m_tg->setCurrentCheckpoint(row.current >= 0 ? m_checkpoints[row.current] : nullptr);
        // The call takes nothing but the target; the current checkpoint and the map come from the
        // manager set up above.
        EXPECT_EQ(getTargetCheckpoint(row.target), row.expected >= 0 ? m_checkpoints[row.expected] : nullptr);
    }
    m_tg->setCurrentMap(ObjectRef());
    m_tg->setCurrentCheckpoint(nullptr);
    EXPECT_EQ(getTargetCheckpoint(1), nullptr) << "no map, no checkpoint";
}

TEST_F(TeleportCheatTest, EachTargetFadesOutTeleportsBehindTheBlackScreenAndFadesIn) {
    struct Row {
        u32 target;
        const char* teleport; // null: none
        bool prefetched;
    };
    // Target 7 names no checkpoint: the fade still runs through all its states, but there is no
    // view to load an area and no teleport line.
    const Row rows[] = {
        {1, "next 1", true}, {2, "next 0", true}, {3, "first 0", true}, {4, "restore checkpoint", true},
        {7, nullptr, false},
    };
    const std::string fade = "start fade " + std::to_string(StringID("cheat fade").getId()) + " 0";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target);
        m_tg->setCurrentCheckpoint(m_checkpoints[1]);
        flowLog().clear();
        m_tg->triggerTeleportCheat(row.target);
        m_tg->triggerTeleportCheat(3); // one at a time
        EXPECT_EQ(seq().getTarget(), row.target);
        std::vector<Teleport::State> states;
        // The state is noted before each update, so the list shows every state an update started
        // from. Four updates end a run; the limit of 6 makes a run that hangs fail instead of
        // looping forever.
        for (int i = 0; i < 6 && m_tg->isPlayingSeq(&seq()) >= 0; ++i) {
            states.push_back(seq().getState());
            m_tg->update(0.1f);
            if (seq().getState() == Teleport::WaitFadeOut) {
                EXPECT_EQ(seq().getPrefetchView() && seq().getPrefetchView()->isActive(), row.prefetched);
            }
        }
        EXPECT_EQ(states, (std::vector<Teleport::State>{Teleport::StartFadeOut, Teleport::WaitFadeOut,
                                                        Teleport::StartFadeIn, Teleport::WaitFadeIn}));
        std::vector<std::string> expected{fade};
        if (row.teleport)
            expected.push_back(row.teleport);
        // Both lines come after the teleport, so the screen stays black until the move has been
        // asked for.
        expected.insert(expected.end(), {"stop fade 0", "stop fade 1"});
        EXPECT_EQ(teleportLog(), expected);
        EXPECT_EQ(seq().getState(), Teleport::Idle);
        EXPECT_EQ(seq().getPrefetchView(), nullptr);
        // During the wait the mask has all bits set; once the run is over it must be back at 7, or
        // later loads would go on with the widened mask.
        EXPECT_EQ(World::m_loadResourcesMask, 7u);
    }
}

TEST_F(TeleportCheatTest, TheDestinationsAreaIsLoadedFirstTenSecondsAtMost) {
    m_tg->setCurrentCheckpoint(m_checkpoints[0]);
    // A world that keeps loading holds the sequence in its wait, so only the time limit can end
    // it.
    world()->setLoading(1);
    m_tg->triggerTeleportCheat(1);
    m_tg->update(0.5f);
    ASSERT_EQ(seq().getState(), Teleport::WaitFadeOut);
    const View* view = seq().getPrefetchView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getTargetAABB().getMin(), Vec2d(19.f, 0.f)) << "the destination's own box";
    EXPECT_EQ(view->getTargetAABB().getMax(), Vec2d(21.f, 3.f));
    EXPECT_EQ(World::m_loadResourcesMask, 0xFFFFFFFFu);
    int waited = 0;
    // The limit of 40 is well above the expected 21 and ends the loop if the time limit should
    // ever stop working.
    while (seq().getState() == Teleport::WaitFadeOut && waited < 40) {
        m_tg->update(0.5f);
        ++waited;
    }
    EXPECT_EQ(waited, 21) << "20 updates of 0.5 s, then the teleport";
    world()->setLoading(0);

    flowLog().clear();
    // Two updates take the run through the start of the fade in and its wait, after which it
    // leaves the list and can be triggered again.
    m_tg->update(0.5f);
    m_tg->update(0.5f);
    EXPECT_EQ(m_tg->isPlayingSeq(&seq()), -1);
    m_tg->triggerTeleportCheat(1);
    world()->setLoading(1);
    m_tg->update(0.5f);
    m_tg->update(0.5f);
    // Still waiting after its second update, so the ten seconds used up by the first run do not
    // count against this one.
    ASSERT_EQ(seq().getState(), Teleport::WaitFadeOut);
    world()->setLoading(0);
    m_tg->update(0.5f);
    EXPECT_EQ(seq().getState(), Teleport::StartFadeIn) << "a ready world goes on at once";
}

TEST_F(TeleportCheatTest, StopWhileBlackReleasesTheViewAndClearsTheFade) {
    world()->setLoading(1);
    m_tg->triggerTeleportCheat(2);
    m_tg->update(0.5f);
    ASSERT_EQ(seq().getState(), Teleport::WaitFadeOut);
    flowLog().clear();
    m_tg->stopAllSequences();
    // The whole filtered log is this one line: a stop during the wait asks for no teleport and
    // does not go through the fade in.
    EXPECT_EQ(teleportLog(), std::vector<std::string>{"stop fade 1"});
    EXPECT_EQ(seq().getPrefetchView(), nullptr);
    EXPECT_EQ(World::m_loadResourcesMask, 7u);
    EXPECT_EQ(seq().getState(), Teleport::Idle);
    // Unlike the time attack flight, which a stop leaves unfinished, this sequence counts as
    // finished once it is stopped.
    EXPECT_EQ(seq().isFinished(), 1);
    world()->setLoading(0);
}

TEST_F(TeleportCheatTest, TheCheatActionsStartTheTeleportOnlyWithCheatsOn) {
    ZInputManager* input = m_tg->getInputManager();
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->getListeners(ZInputManager::Category_Cheat).size(), 0u) << "cheats off: no listener";
    m_tg->setCheatTeleportsEnabled(1);
    // Asserted rather than expected, because the next line reads the first listener.
    ASSERT_EQ(input->getListeners(ZInputManager::Category_Cheat).size(), 1u);
    IInputListener* cheats = input->getListeners(ZInputManager::Category_Cheat)[0];
    for (u32 target = 1; target <= 4; ++target) {
        SCOPED_TRACE(target);
        // The actions are stored from 0 and the targets count from 1, so target 1 belongs to
        // action 0.
        cheats->Receive(1, 1.f, GameIds::CheatTeleportActions[target - 1]);
        EXPECT_GE(m_tg->isPlayingSeq(&seq()), 0);
        EXPECT_EQ(seq().getTarget(), target);
        // Without the stop the next target would be refused, since a listed run is not started
        // again.
        m_tg->stopAllSequences();
    }
    cheats->Receive(1, 1.f, StringID("JUMP"));
    EXPECT_EQ(m_tg->isPlayingSeq(&seq()), -1) << "other actions start nothing";
    m_tg->setCheatTeleportsEnabled(0);
    // The list is cleaned up after the switch-off, so the count covers the listeners that remain.
    input->clean_removedListeners();
    EXPECT_EQ(input->getListeners(ZInputManager::Category_Cheat).size(), 0u);
}

} // namespace
