// The game's checkpoint through the real game manager, persistent universe
// and a save adapter that, like the console's, takes one write at a time:
// an end-of-level checkpoint without presentation commits, saves slot 0
// once, marks the spot completed (4), reports the end of the level and the
// checkpoint, and leaves the join messages shown; another camera mode
// makes a reach do nothing; a presentation ranks players 0, 1 and 3 by
// their Glets, starts the sequence and the score screen, ignores a second
// reach and ends with the sequence; the spawn points' record, with a count
// past the bytes left or above the bound failing the read; the template's
// order.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "game/Bor_PersistentGameData.h"
#include "game/doors/Bor_CheckpointComponent.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_Player.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "support/SaveContent.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace gamemanagertest {
namespace {

// One write at a time, as the console's adapter: a second start while the
// first is pending is refused.
class OneWriteSaves : public Adapter_Savegame {
public:
    i32 startSave(u32, u32 slot, const String8&, const String&, const void*, u32, int) override {
        if (!slots.empty())
            return Result_StorageError;
        slots.push_back(slot);
        return Result_Started;
    }
    std::vector<u32> slots;
};

// The manager with the score screen's request kept instead of made.
class CheckpointGame : public Bor_GameManager {
public:
    int postGameScreenChange_String(const StringID& screen, int, GameScreenBase::InitializationParameters*) override {
        screens.push_back(screen);
        return 1;
    }
    std::vector<StringID> screens;
};

class GameCheckpointTest : public GameManagerFixture {
public:
    void SetUp() override {
        GameManagerFixture::SetUp();
        Bor_GameManagerConfig_Template config;
        MapConfig level;
        level.m_tag = StringID("demo_level");
        level.m_worldTag = GameIds::FirstWorldTag;
        level.m_mapType = GameIds::DefaultMissionType;
        level.m_path = Path("world/demo_level.isc");
        config.m_maps.push_back(level);
        MissionConfig mission;
        mission.m_type = GameIds::DefaultMissionType;
        config.m_missions.push_back(mission);
        config.m_useSaveSystem = 1;
        putBorConfig(config);
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_Universe>();
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_Level>();
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_ISD>();
        m_gm.reset(new CheckpointGame());
        m_gm->init();
        ASSERT_TRUE(m_gm->isInitialized()) << m_gm->getLastError().cStr();
        testsupport::levelOf(*m_gm->getPersistentGameData(), "demo_level")->m_spotState = Spot_Open;
        m_gm->setCurrentLevelName(Path("world/demo_level.isc"));
        m_gm->makeLevelStateFromPersistentUniverse();
        m_gm->setCurrentSaveSlot(0);
        m_view = View::createView("checkpoint_main", 1, 0);
        m_view->createCamera();
        m_saves = std::make_unique<OneWriteSaves>();
    }
    void TearDown() override {
        m_saves.reset();
        m_checkpoint.reset();
        for (u32 i = 0; i < 4; ++i)
            if (Bor_Player* p = m_gm->getBorPlayer(i)) {
                p->setCurrentActor(ObjectRef());
                p->setActive(0);
            }
        m_heroes.clear();
        m_gm->stopAllSequences();
        m_gm->destroyInternal();
        m_gm.reset();
        View::deleteView(m_view);
        GameManagerFixture::TearDown();
    }
    Bor_CheckpointComponent& checkpoint() {
        m_checkpoint = std::make_unique<Actor>();
        m_checkpoint->setPos(Vec3d(10.f, 0.f, 0.f));
        return *zoktest::addLoadedComponent<Bor_CheckpointComponent>(*m_checkpoint, m_tpl);
    }
    Actor& hero(u32 index, u32 glets) {
        m_heroes.push_back(std::make_unique<Actor>());
        Actor& a = *m_heroes.back();
        Bor_Player& p = *m_gm->getBorPlayer(index);
        p.setActive(1);
        p.m_hitPoints = 5;
        p.registerActor(a.getRef(), 0, 0, 1);
        p.setCurrentActor(a.getRef());
        m_gm->setPlayerLevelScore(index, glets);
        RewardManager::instance()->Action_AddPlayer(index);
        return a;
    }

    std::unique_ptr<CheckpointGame> m_gm;
    Bor_CheckpointComponent_Template m_tpl;
    std::unique_ptr<Actor> m_checkpoint;
    std::vector<std::unique_ptr<Actor>> m_heroes;
    View* m_view = nullptr;
    std::unique_ptr<OneWriteSaves> m_saves;
};

TEST_F(GameCheckpointTest, TheTemplatesOrderAndDefaults) {
    Bor_CheckpointComponent_Template defaults;
    EXPECT_TRUE(defaults.m_sequencePath.isEmpty());
    EXPECT_EQ(defaults.m_isLevelEnd, 0);
    EXPECT_EQ(defaults.m_firstStepDelay, 1.f);
    EXPECT_EQ(defaults.m_stepDelay, 1.f);
    EXPECT_EQ(defaults.m_extraDelay, 1.f);
    // The engine's field, then the path, the flag and the three times,
    // then the four counted lists.
    Bor_CheckpointComponent_Template tpl;
    tpl.m_canSpawnPlayer = 0;
    tpl.m_isLevelEnd = 1;
    tpl.m_firstStepDelay = 2.f;
    tpl.m_rankBones.push_back(StringID(0x01020304u));
    ArchiveMemory out;
    CSerializerObjectBinary w(&out);
    tpl.Serialize(&w, ESerializeFlag_DataWrite);
    const testsupport::Bytes bytes = testsupport::bytesOf(out);
    // The tail: the bone list (count 1, the id), the podium paths (count 0).
    ASSERT_GE(bytes.size(), 12u);
    const testsupport::Bytes tail(bytes.end() - 12, bytes.end());
    EXPECT_EQ(tail, (testsupport::Bytes{0, 0, 0, 1, 1, 2, 3, 4, 0, 0, 0, 0}));
    Bor_CheckpointComponent_Template back;
    ArchiveMemory in(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary r(&in);
    back.Serialize(&r, ESerializeFlag_DataRead);
    ASSERT_FALSE(r.hasFailed());
    EXPECT_EQ(back.m_isLevelEnd, 1);
    EXPECT_EQ(back.m_firstStepDelay, 2.f);
    ASSERT_EQ(back.m_rankBones.size(), 1u);
    EXPECT_EQ(back.m_canSpawnPlayer, 0);
}

TEST_F(GameCheckpointTest, AnEndOfLevelCheckpointWithoutPresentationCommitsSavesOnceAndReportsTheEnd) {
    m_tpl.m_isLevelEnd = 1;
    Bor_CheckpointComponent& c = checkpoint();
    Actor& h = hero(0, 4);
    c.checkpointReached(h.getRef());
    EXPECT_EQ(m_saves->slots, std::vector<u32>{0}) << "slot 0, written once";
    EXPECT_EQ(m_gm->getWMSpotState(StringID("demo_level")), Spot_Completed);
    EXPECT_EQ(m_gm->getCurrentLevelState(), Spot_Completed) << "the end of the level reported";
    EXPECT_EQ(testsupport::levelOf(*m_gm->getPersistentGameData(), "demo_level")->m_spotState, Spot_Completed)
        << "committed to the universe";
    EXPECT_EQ(m_gm->getCurrentCheckpointRef(), m_checkpoint->getRef()) << "then the checkpoint reported";
    EXPECT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_None);
    EXPECT_EQ(m_gm->getHideJoinMessageCount(), 0) << "no presentation: the join messages stay";
    // It can be reached again.
    c.checkpointReached(h.getRef());
    EXPECT_EQ(c.getReachCount(), 2u);
}

TEST_F(GameCheckpointTest, InAnotherCameraModeAReachDoesNothing) {
    m_tpl.m_isLevelEnd = 1;
    Bor_CheckpointComponent& c = checkpoint();
    Actor& h = hero(0, 4);
    m_view->getCamera()->setMode(Camera::Mode_Sequence);
    c.checkpointReached(h.getRef());
    EXPECT_TRUE(m_saves->slots.empty());
    EXPECT_EQ(m_gm->getCurrentLevelState(), Spot_Open);
    EXPECT_FALSE(m_gm->getCurrentCheckpointRef().isValid());
    EXPECT_EQ(c.getReachCount(), 0u);
}

TEST_F(GameCheckpointTest, APresentationRanksTheActivePlayersByGletsAndEndsWithItsSequence) {
    m_tpl.m_sequencePath = Path("world/demo/actors/seq_rank.act");
    Bor_CheckpointComponent& c = checkpoint();
    Actor& first = hero(0, 12);
    hero(1, 30);
    hero(3, 5);
    c.checkpointReached(first.getRef());
    ASSERT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_Start);
    const std::vector<Bor_CheckpointComponent::RankEntry> ranking(c.getRanking().begin(), c.getRanking().end());
    EXPECT_EQ(ranking, (std::vector<Bor_CheckpointComponent::RankEntry>{{1, 30}, {0, 12}, {3, 5}}));
    EXPECT_EQ(m_gm->getHideJoinMessageCount(), 1);
    EXPECT_GE(m_gm->isPlayingSeq(&m_gm->m_seqCheckpoint), 0) << "the checkpoint sequence";
    ASSERT_FALSE(m_gm->screens.empty());
    EXPECT_EQ(m_gm->screens.back(), StringID("Bor_GameScreen_CheckpointScore"));
    EXPECT_TRUE(m_saves->slots.empty()) << "not an end of level";
    // A second reach while it runs is ignored.
    c.checkpointReached(first.getRef());
    EXPECT_EQ(c.getReachCount(), 1u);
    EXPECT_EQ(c.getPresentationCount(), 1u);
    c.Update(1.f / 60.f);
    EXPECT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_Start) << "the sequence still runs";
    // The sequence's end ends the presentation.
    m_gm->stopAllSequences();
    c.Update(1.f / 60.f);
    EXPECT_EQ(c.getScoreState(), Bor_CheckpointComponent::Score_None);
    EXPECT_EQ(m_gm->getHideJoinMessageCount(), 0);
    EXPECT_FALSE(c.areScoresShown());
    EXPECT_EQ(c.getPresentationEndCount(), 1u);
}

TEST_F(GameCheckpointTest, DestroyedDuringAPresentationItLowersTheJoinMessageRequest) {
    m_tpl.m_sequencePath = Path("world/demo/actors/seq_rank.act");
    Bor_CheckpointComponent& c = checkpoint();
    c.checkpointReached(hero(0, 1).getRef());
    EXPECT_EQ(m_gm->getHideJoinMessageCount(), 1);
    m_checkpoint.reset();
    EXPECT_EQ(m_gm->getHideJoinMessageCount(), 0);
}

TEST_F(GameCheckpointTest, TheSpawnPointsAreCheckpointDataAndABadCountFailsTheRead) {
    Bor_CheckpointComponent& c = checkpoint();
    c.getSpawnPoints().push_back(Vec2d(1.f, 2.f));
    c.getSpawnPoints().push_back(Vec2d(3.f, 4.f));
    ArchiveMemory out;
    CSerializerObjectBinary w(&out);
    c.Serialize(&w, ESerializeFlag_Checkpoint);
    const testsupport::Bytes bytes = testsupport::bytesOf(out);
    // The engine checkpoint's active flag, then the count and the points.
    const testsupport::Bytes tail(bytes.end() - 20, bytes.end());
    EXPECT_EQ(tail,
              (testsupport::Bytes{0, 0, 0, 2, 0x3F, 0x80, 0, 0, 0x40, 0, 0, 0, 0x40, 0x40, 0, 0, 0x40, 0x80, 0, 0}));
    Bor_CheckpointComponent back;
    {
        ArchiveMemory in(bytes.data(), u32(bytes.size()));
        CSerializerObjectBinary r(&in);
        back.Serialize(&r, ESerializeFlag_Checkpoint);
        ASSERT_FALSE(r.hasFailed());
        ASSERT_EQ(back.getSpawnPoints().size(), 2u);
        EXPECT_EQ(back.getSpawnPoints()[1], Vec2d(3.f, 4.f));
    }
    struct Row {
        const char* name;
        u32 count;
    };
    for (const Row& row : {Row{"a count past the bytes left", 3}, Row{"a count above the bound", 17}}) {
        testsupport::Bytes bad(bytes.begin(), bytes.end() - 20);
        testsupport::putBE32(bad, row.count);
        for (int i = 0; i < 17 * 2; ++i)
            testsupport::putBE32(bad, row.count == 3 && i >= 4 ? 0 : 0x3F800000u);
        if (row.count == 3)
            bad.resize(bytes.size() - 20 + 4 + 2 * 8); // two points only
        ArchiveMemory in(bad.data(), u32(bad.size()));
        CSerializerObjectBinary r(&in);
        back.Serialize(&r, ESerializeFlag_Checkpoint);
        EXPECT_TRUE(r.hasFailed()) << row.name;
        EXPECT_EQ(r.getReadFailure().cause, ReadFailureCause::BadCount) << row.name;
        EXPECT_EQ(back.getSpawnPoints().size(), 0u) << row.name;
    }
}

} // namespace
} // namespace gamemanagertest
