// The teeth's return: the count handed over (never below 0), what the
// receiver and each player hear at every stage, the landing in front of
// the receiver, the camera's framing, and the return counted and saved
// whether the run ends or is stopped.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/adapters/Adapter_Savegame.h"
#include "engine/camera/CameraControllerManager.h"
#include "game/Bor_PersistentGameData.h"
#include "support/SaveContent.h"
#include "tests/game/manager/LateSequenceTestSupport.h"

namespace {

using namespace ZOK;
using namespace latesequencetest;

class ReturnTeethTest : public LateSequenceFixture {
public:
    void configure(Bor_GameManagerConfig_Template& config) override {
        config.m_returnTeethOffsetA = Vec3d(0.f, 2.f, 0.f);
        config.m_returnTeethOffsetB = Vec3d(1.f, 3.f, 0.f);
        config.m_returnTeethParam = Vec2d(-4.f, 1.f);
    }
    void SetUp() override {
        LateSequenceFixture::SetUp();
        m_receiver = placed("receiver", Vec3d(10.f, 0.f, 0.f));
        heroLog().clear();
    }
    Bor_PersistentGameData_Universe& universe() { return *m_gm->getPersistentGameData(); }
    void takeTeeth(u32 count) {
        Bor_PersistentGameData_Level* level = testsupport::levelOf(universe(), "lvl_teeth");
        for (u32 i = 0; i < count; ++i)
            testsupport::sceneOf(*level, "levels/teeth/main.isc")->m_takenTeeth.push_back(testsupport::pathOf(i + 1));
    }
    Bor_GameManagerSequenceReturnTeeth& seq() { return m_gm->m_seqReturnTeeth; }

    Adapter_Savegame m_saves;
    LoggingActor* m_receiver = nullptr;
};

TEST_F(ReturnTeethTest, EachStageTellsTheReceiverAndThePlayersTheCountAndTheEndReturnsAndSaves) {
    struct Row {
        const char* name;
        u32 taken, returned;
        u32 count;
    };
    // A slot loaded after a return may hold fewer teeth than were returned:
    // the difference counts as none rather than wrapping.
    const Row rows[] = {
        {"three new teeth", 5, 2, 3}, {"none since the last return", 2, 2, 0}, {"fewer than returned", 1, 4, 0}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        universe().clear();
        takeTeeth(row.taken);
        universe().m_returnedTeethCount = row.returned;
        heroLog().clear();
        const std::string c = std::to_string(row.count);
        m_gm->triggerReturnTeeth(m_gm->getPlayer(1), m_receiver);
        EXPECT_EQ(seq().m_teethCount, row.count);
        EXPECT_EQ(heroLog(),
                  (std::vector<std::string>{"receiver teeth " + c + " stage 0", "p0 prepare 1", "p1 prepare 1"}));
        heroLog().clear();
        m_gm->returnTeethThrowStart();
        EXPECT_EQ(heroLog(), (std::vector<std::string>{"p0 stopped", "p0 teeth " + c + " stage 2", "p1 stopped",
                                                       "p1 teeth " + c + " stage 1"}));
        heroLog().clear();
        m_gm->returnTeethThrowFinished();
        EXPECT_EQ(heroLog(), (std::vector<std::string>{"p0 teeth " + c + " stage 3", "p0 goes",
                                                       "p1 teeth " + c + " stage 3", "p1 goes"}));
        EXPECT_TRUE(seq().isFinished());
        EXPECT_EQ(universe().m_returnedTeethCount, row.taken) << "every tooth taken counts as returned";
        m_gm->update(0.1f);
        EXPECT_LT(m_gm->isPlayingSeq(&seq()), 0);
    }
}

TEST_F(ReturnTeethTest, StoppedBeforeTheThrowThePlayersAreReleasedAndTheTeethStillCountAsReturned) {
    takeTeeth(2);
    gamemanagertest::flowLog().clear();
    m_gm->triggerReturnTeeth(m_gm->getPlayer(0), m_receiver);
    heroLog().clear();
    m_gm->stopAllSequences();
    EXPECT_EQ(heroLog(), (std::vector<std::string>{"p0 prepare 0", "p0 goes", "p1 prepare 0", "p1 goes",
                                                   "receiver teeth 2 stage 4"}));
    EXPECT_EQ(universe().m_returnedTeethCount, 2u);
    EXPECT_EQ(m_heroes[0]->teleports.size(), 0u) << "no throw, no landing";
}

TEST_F(ReturnTeethTest, ATeethTakenInTheLiveLevelAreCountedAsReturnedAsTheRunHandedThemBack) {
    // Two teeth stored for the level, three in its live records: the run
    // hands back three, and three count as returned, whether it ends or is
    // stopped.
    for (bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "ended");
        universe().clear();
        takeTeeth(2);
        Bor_PersistentGameData_Level& live = m_gm->getCurrentLevelData();
        live.destroyContent();
        for (u32 i = 0; i < 3; ++i)
            testsupport::sceneOf(live, "levels/teeth/main.isc")->m_takenTeeth.push_back(testsupport::pathOf(i + 1));
        m_gm->setLevelTag("lvl_teeth");
        m_gm->triggerReturnTeeth(m_gm->getPlayer(0), m_receiver);
        EXPECT_EQ(seq().m_teethCount, 3u);
        if (stopped) {
            m_gm->stopAllSequences();
        } else {
            m_gm->returnTeethThrowStart();
            m_gm->returnTeethThrowFinished();
        }
        EXPECT_EQ(universe().m_returnedTeethCount, 3u);
        m_gm->update(0.1f);
        live.destroyContent();
        m_gm->setLevelTag("");
    }
}

TEST_F(ReturnTeethTest, TheReturningPlayerLandsInFrontOfTheReceiverFacingIt) {
    // No ground under the landing point: the point itself; the receiver
    // lies to the landed player's right.
    m_heroes[0]->setPos(Vec3d(3.f, 0.f, 0.f));
    m_gm->triggerReturnTeeth(m_gm->getPlayer(0), m_receiver);
    m_gm->returnTeethThrowStart();
    ASSERT_EQ(m_heroes[0]->teleports.size(), 1u);
    EXPECT_EQ(m_heroes[0]->teleports[0], Vec3d(6.f, 1.f, 0.f));
    EXPECT_EQ(m_heroes[0]->isFlipped(), 0);
    EXPECT_EQ(m_heroes[1]->teleports.size(), 0u) << "only the returning player is placed";
    m_gm->stopAllSequences();
    // A player that stays where it is (its teleport not applied) with the
    // receiver to its left: it turns.
    m_receiver->setPos(Vec3d(-10.f, 0.f, 0.f));
    m_heroes[0]->teleports.clear();
    m_heroes[0]->followsTeleports = false;
    m_heroes[0]->setPos(Vec3d(3.f, 0.f, 0.f));
    m_gm->triggerReturnTeeth(m_gm->getPlayer(0), m_receiver);
    m_gm->returnTeethThrowStart();
    ASSERT_EQ(m_heroes[0]->teleports.size(), 1u);
    EXPECT_EQ(m_heroes[0]->isFlipped(), 1);
}

TEST_F(ReturnTeethTest, TheCameraFramesTheReceiverAndMovesToTheThrowOffset) {
    CameraControllerManager* cameras = CameraControllerManager::instance();
    m_gm->triggerReturnTeeth(m_gm->getPlayer(0), m_receiver);
    EXPECT_EQ(seq().getCameraPos(), Vec3d(10.f, 2.f, 0.f));
    EXPECT_TRUE(cameras->isCameraSequenceRunning());
    m_gm->returnTeethThrowStart();
    EXPECT_EQ(seq().getCameraPos(), Vec3d(11.f, 3.f, 0.f));
    m_gm->update(0.1f);
    removeActor(m_receiver);
    EXPECT_EQ(seq().getCameraPos(), Vec3d()) << "the receiver gone, nothing to frame";
    m_gm->returnTeethThrowFinished();
    EXPECT_FALSE(cameras->isCameraSequenceRunning());
}

} // namespace
