// The game manager's world-map and level progress, its working copies of
// the running level and the rescued friendlies, over a configuration of a
// few worlds and levels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actors/ActorsManager.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/Bor_PersistentGameData.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/gameflow/CheckpointComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/ComponentLoading.h"
#include "support/SaveContent.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace gamemanagertest {
namespace {

// The manager with its marker reachable.
class ProgressGame : public Bor_GameManager {
public:
    using Bor_GameManager::m_wmUnlockMarker;
    // Writes the tag member directly, so a test can name the running level without going through
    // setCurrentLevelName() and a path.
    void setLevelTag(const char* tag) { m_currentLevelTag = StringID(tag); }
    std::vector<int> worldMapResets;
    // Records the save argument and does not call the base, so skipCurrentLevel() can run to its
    // end here without a world map to return to.
    void resetToWorldMap(int save) override { worldMapResets.push_back(save); }
};

// The saves asked of the adapter: slot, name and size.
class RecordingSaveAdapter : public Adapter_Savegame {
public:
    // Nothing is written: the request is kept as "player slot name size", and the caller is told
    // that the save has started. The data pointer is ignored, so the size is all a test can learn
    // about the content.
    i32 startSave(u32 player, u32 slot, const String8& name, const String&, const void*, u32 size, int) override {
        saves.push_back(std::to_string(player) + " " + std::to_string(slot) + " " + name.cStr() + " " +
                        std::to_string(size));
        return Result_Started;
    }
    std::vector<std::string> saves;
};

// A world that lies in no other world is given an invalid StringID() as its world, and has to pass
// WorldMapType because the default type is a mission.
MapConfig mapOf(const char* tag, StringID world, StringID type = GameIds::DefaultMissionType) {
    MapConfig map;
    map.m_tag = StringID(tag);
    map.m_worldTag = world;
    map.m_mapType = type;
    return map;
}

// Holds one manager at a time, built by makeGame() over a configuration the test may extend first.
// universe() and level() dereference that manager, so makeGame() has to come before them.
class ProgressTest : public GameManagerFixture {
public:
    // The three persistent data types are registered after the base SetUp(), which has to provide
    // m_game, and before a test can call makeGame() and start filling records.
    void SetUp() override {
        GameManagerFixture::SetUp();
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_Universe>();
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_Level>();
        m_game->getPersistentDataFactory().RegisterObject<Bor_PersistentGameData_ISD>();
    }
    void TearDown() override {
        // The manager goes first, while what the base fixture set up for it still exists.
        m_progress.reset();
        GameManagerFixture::TearDown();
    }
    // world_01 holds lvl_a, lvl_b (requires lvl_a and lvl_x), lvl_x and the
    // nested world world_n, which holds lvl_n; world_e has no level.
    static void standardConfig(Bor_GameManagerConfig_Template& config) {
        // The tests look these levels' world up as "world_01", so FirstWorldTag has to be the same
        // tag as that text.
        const StringID first = GameIds::FirstWorldTag;
        config.m_maps.push_back(mapOf("world_01", StringID(), GameIds::WorldMapType));
        config.m_maps.push_back(mapOf("lvl_a", first));
        MapConfig b = mapOf("lvl_b", first);
        // Two requirements, so that a test can complete one and see lvl_b stay closed until the
        // other is completed too.
        b.m_requires.push_back(StringID("lvl_a"));
        b.m_requires.push_back(StringID("lvl_x"));
        config.m_maps.push_back(b);
        config.m_maps.push_back(mapOf("lvl_x", first));
        config.m_maps.push_back(mapOf("world_n", first, GameIds::WorldMapType));
        config.m_maps.push_back(mapOf("lvl_n", StringID("world_n")));
        config.m_maps.push_back(mapOf("world_e", StringID(), GameIds::WorldMapType));
        MapConfig gated = mapOf("lvl_gated", first);
        // The one level here with a Brizzle threshold; the Brizzle test expects
        // getBrizzleGatedLevels() to hold exactly one entry, so another gated map would break it.
        gated.m_minBrizzles = 2;
        config.m_maps.push_back(gated);
        config.m_maps.push_back(mapOf(GameIds::ChainSpotTextC, first));
        config.m_maps.push_back(mapOf(GameIds::ChainSpotTextD, first));
        config.m_maps.push_back(mapOf(GameIds::FinalSpotTextA, first));
        config.m_maps.push_back(mapOf(GameIds::SpecialSpotText, first));
        MissionConfig mission;
        mission.m_type = GameIds::DefaultMissionType;
        config.m_missions.push_back(mission);
        // The two skip thresholds: getCurrentDeathMaxCount() gives 3 at first and 6 once the
        // player has declined to skip.
        config.m_deathMaxCountA = 3;
        config.m_deathMaxCountB = 6;
        config.m_startHitPoints = 2;
    }
    ProgressGame& makeGame() {
        Bor_GameManagerConfig_Template config;
        standardConfig(config);
        return makeGame(config);
    }
    // The configuration has to be put in place before init(), which reads it. Tests that need
    // other maps fill their own template and call this overload, with or without standardConfig().
    ProgressGame& makeGame(Bor_GameManagerConfig_Template& config) {
        putBorConfig(config);
        m_progress.reset(new ProgressGame());
        m_progress->init();
        // An EXPECT and not an ASSERT, because gtest's fatal assertions can only be used in
        // functions returning void. A failed init is reported with the manager's error and the
        // test goes on.
        EXPECT_TRUE(m_progress->isInitialized()) << m_progress->getLastError().cStr();
        return *m_progress;
    }
    Bor_PersistentGameData_Universe& universe() { return *m_progress->getPersistentGameData(); }
    // Also the way to give a level its record: a bare level("lvl_a") call is made for that effect,
    // as setWMSpotState() adds no record by itself. To check that a record is absent, look in
    // getLevels() instead.
    Bor_PersistentGameData_Level& level(const char* tag) { return *testsupport::levelOf(universe(), tag); }
    // Reward actions counted in the total session of player 0.
    f32 actionCount(u32 action) {
        const auto& tags = RewardManager::instance()->getTotalSession().players[0].tags;
        // An index beyond the tag table gives -1, which cannot be mistaken for an action that was
        // counted zero times.
        return action < tags.size() ? tags[action].value : -1.f;
    }
    // Sizes the tag table to 40 entries so that action 30, read by the challenge test, lies inside
    // it. It has to run before the action that is to be counted.
    void countActions() {
        RewardManager::instance()->setTagCount(40);
        RewardManager::instance()->setTimerCount(4);
        RewardManager::instance()->computeRewardManager();
    }

    std::unique_ptr<ProgressGame> m_progress;
};

// --- world map ---

TEST_F(ProgressTest, SpotStatesUnderTheMarkerOfUnknownWorldsAndOfLevelsWithoutRecords) {
    ProgressGame& game = makeGame();
    // Only lvl_a gets a level record and only world_01 a world entry; the other two rows depend on
    // world_e and lvl_x having neither.
    level("lvl_a").m_spotState = Spot_Started;
    universe().m_worldMap.m_worldInfos[StringID("world_01")].m_state = Spot_Open;
    struct Row {
        const char* name;
        const char* tag;
        ESpot_State state;
    } rows[] = {
        {"a stored level", "lvl_a", Spot_Started},
        {"a known world", "world_01", Spot_Open},
        {"a world never seen", "world_e", Spot_Closed},
        {"a level without a record", "lvl_x", Spot_Closed},
    };
    for (const Row& row : rows)
        EXPECT_EQ(game.getWMSpotState(StringID(row.tag)), row.state) << row.name;
    // An invalid tag reads as closed, like an unknown spot.
    EXPECT_EQ(game.getWMSpotState(StringID()), Spot_Closed);
    // The unseen world is inserted at 0; the level without a record stays so.
    EXPECT_EQ(universe().m_worldMap.m_worldInfos.count(StringID("world_e")), 1u);
    // Setting a state on a level without a record is dropped: the count below stays 0, where a
    // lookup through level() would have added the record.
    game.setWMSpotState(StringID("lvl_x"), Spot_Open);
    EXPECT_EQ(universe().getLevels().count(StringID("lvl_x")), 0u);

    // With the marker set the same four rows are read again, and each now answers Spot_Completed
    // whatever was stored, even lvl_x with no record at all.
    game.m_wmUnlockMarker = 1;
    for (const Row& row : rows)
        EXPECT_EQ(game.getWMSpotState(StringID(row.tag)), Spot_Completed) << row.name;
    // Already 4 under the marker: nothing is just completed.
    game.setWMSpotState(StringID("lvl_a"), Spot_Completed);
    EXPECT_FALSE(game.isJustCompletedSpot(StringID("lvl_a")));
}

TEST_F(ProgressTest, CompletingMarksJustCompletedSpotsAndOpensChainsOnlyWhenAllRequirementsAre) {
    ProgressGame& game = makeGame();
    // The records have to exist first, or the states set below would have nowhere to be stored.
    for (const char* tag : {"lvl_a", "lvl_b", "lvl_x", GameIds::ChainSpotTextC, GameIds::ChainSpotTextD})
        level(tag);
    // lvl_b requires lvl_a and lvl_x. After this call one of the two is completed, so lvl_b stays
    // closed; completing lvl_x below is what moves it to Spot_Open, not to Spot_Completed.
    game.setWMSpotState(StringID("lvl_a"), Spot_Completed);
    EXPECT_TRUE(game.isJustCompletedSpot(StringID("lvl_a")));
    EXPECT_EQ(game.isJustCompletedSpotBWorldOnly(StringID("lvl_a")), 0);
    EXPECT_EQ(game.getWMSpotState(StringID("lvl_b")), Spot_Closed) << "lvl_x is not completed yet";
    game.setWMSpotState(StringID("lvl_x"), Spot_Completed);
    EXPECT_EQ(game.getWMSpotState(StringID("lvl_b")), Spot_Open);

    // Completing the special spot marks each spot in SpecialSpotCompletes as just completed with
    // the B-world-only flag at 1, where lvl_a above had 0. The special spot itself is not reported
    // as just completed.
    game.setWMSpotState(GameIds::SpecialSpot, Spot_Completed);
    for (const StringID& spot : GameIds::SpecialSpotCompletes)
        EXPECT_EQ(game.isJustCompletedSpotBWorldOnly(spot), 1);
    EXPECT_FALSE(game.isJustCompletedSpot(GameIds::SpecialSpot));
    // The two chain spots do store their completed state, as the last check shows for C, but they
    // are kept out of the just completed spots.
    game.setWMSpotState(GameIds::ChainSpotC, Spot_Completed);
    game.setWMSpotState(GameIds::ChainSpotD, Spot_Completed);
    EXPECT_FALSE(game.isJustCompletedSpot(GameIds::ChainSpotC));
    EXPECT_FALSE(game.isJustCompletedSpot(GameIds::ChainSpotD));
    EXPECT_EQ(level(GameIds::ChainSpotTextC).m_spotState, Spot_Completed);
}

TEST_F(ProgressTest, WarningsClimbTwoNestedWorldsAndClearWithTheLastLevel) {
    ProgressGame& game = makeGame();
    // world_n gets a level record besides its world entry, because the climb is expected to set
    // the warning in both places.
    level("lvl_n");
    level("world_n");
    // One call on the level climbs lvl_n, world_n, world_01.
    game.setWMSpotHasWarning(StringID("lvl_n"), 1);
    EXPECT_EQ(game.getWMSpotHasWarning(StringID("world_n")), 1);
    EXPECT_EQ(game.getWMSpotHasWarning(StringID("world_01")), 1);
    EXPECT_EQ(level("world_n").m_hasWarning, 1) << "the nested world's level record too";
    // Both worlds, in the map's key order: world_01 through its nested
    // world's flag, world_n through its level.
    Vector<StringID> worlds;
    game.getWorldsWithWarnings(worlds);
    ASSERT_EQ(worlds.size(), 2u);
    // StringIDs compare by their own value and not by their text, so the expected order is worked
    // out at run time rather than written down.
    const bool firstLow = StringID("world_01") < StringID("world_n");
    EXPECT_EQ(worlds[0], firstLow ? StringID("world_01") : StringID("world_n"));
    EXPECT_EQ(worlds[1], firstLow ? StringID("world_n") : StringID("world_01"));

    // lvl_n held the one warning below both worlds, so clearing it clears world_n, and then
    // world_01, which was flagged through world_n.
    game.setWMSpotHasWarning(StringID("lvl_n"), 0);
    EXPECT_EQ(game.getWMSpotHasWarning(StringID("world_n")), 0);
    EXPECT_EQ(game.getWMSpotHasWarning(StringID("world_01")), 0);
}

TEST_F(ProgressTest, WorldsThatNameEachOtherStopTheClimb) {
    Bor_GameManagerConfig_Template config;
    // world_p lies in world_q and world_q in world_p, so following the parents from lvl_p comes
    // back to world_p. A climb without a stop would never return, and the test would hang instead
    // of failing.
    config.m_maps.push_back(mapOf("world_p", StringID("world_q"), GameIds::WorldMapType));
    config.m_maps.push_back(mapOf("world_q", StringID("world_p"), GameIds::WorldMapType));
    config.m_maps.push_back(mapOf("lvl_p", StringID("world_p")));
    ProgressGame& game = makeGame(config);
    level("lvl_p");
    game.setWMSpotHasWarning(StringID("lvl_p"), 1);
    EXPECT_EQ(game.getWMSpotHasWarning(StringID("world_p")), 1);
}

TEST_F(ProgressTest, MarkingTheSpecialAndChainSpotsMovesTheCurrentLevel) {
    ProgressGame& game = makeGame();
    level(GameIds::ChainSpotTextC);
    level(GameIds::ChainSpotTextD);
    level(GameIds::FinalSpotTextA);
    const ObjectPath dPath("spots|d");
    // D's object path is stored before C is completed, because the move to D takes the path along
    // with the tag.
    game.setWMSpotObjectPath(GameIds::ChainSpotD, dPath);
    game.setWMCurrentLevel(ObjectPath(), StringID("lvl_a"));
    Vector<StringID> tags;
    tags.push_back(GameIds::ChainSpotC);
    // Completing C makes D the current level and opens it; the same call with D then does so for
    // E. The special spot ends the sequence differently, leaving no valid current level.
    game.markWorldMapNodesAsCompleted(tags);
    EXPECT_EQ(game.getWMCurrentLevelTag(), GameIds::ChainSpotD);
    EXPECT_TRUE(game.getWMCurrentLevelObjectPath() == dPath);
    EXPECT_EQ(game.getWMSpotState(GameIds::ChainSpotD), Spot_Open);
    tags[0] = GameIds::ChainSpotD;
    game.markWorldMapNodesAsCompleted(tags);
    EXPECT_EQ(game.getWMCurrentLevelTag(), GameIds::ChainSpotE);
    EXPECT_EQ(game.getWMSpotState(GameIds::ChainSpotE), Spot_Open);
    tags[0] = GameIds::SpecialSpot;
    game.markWorldMapNodesAsCompleted(tags);
    EXPECT_FALSE(game.getWMCurrentLevelTag().isValid());
}

TEST_F(ProgressTest, BrizzlesEarnedWarnGatedLevelsAndSkippedLevelsAreNotCompletedOnce) {
    ProgressGame& game = makeGame();
    ASSERT_EQ(game.getBrizzleGatedLevels().size(), 1u);
    level("lvl_gated").m_spotState = Spot_Open;
    // Each set bit of the challenge mask counts as one Brizzle: 0x1 gives 1, below the 2 that
    // lvl_gated asks for, and 0x3 gives 2, which reaches it. The level is already open when the
    // count is taken.
    level("lvl_a").m_challengeMask = 0x1;
    game.onWorldMapBrizzlesEarned();
    EXPECT_EQ(level("lvl_gated").m_hasWarning, 0) << "one Brizzle of two";
    level("lvl_a").m_challengeMask = 0x3;
    game.onWorldMapBrizzlesEarned();
    EXPECT_EQ(level("lvl_gated").m_hasWarning, 1);

    level("lvl_x").m_spotState = Spot_Completed;
    EXPECT_TRUE(game.isLevelCompletedOnce(StringID("lvl_x")));
    // The state stays Spot_Completed; the skipped flag alone turns the answer to false.
    level("lvl_x").m_skipped = 1;
    EXPECT_FALSE(game.isLevelCompletedOnce(StringID("lvl_x")));
    // The world-map lists: world_01's levels in configuration order.
    Vector<StringID> levels;
    game.getLevelTagsFromWorld(GameIds::FirstWorldTag, levels);
    // Fatal, so that the indexing below cannot run past a list that came back too short.
    ASSERT_GE(levels.size(), 3u);
    EXPECT_EQ(levels[0], StringID("lvl_a"));
    EXPECT_EQ(levels[1], StringID("lvl_b"));
}

// --- the running level ---

TEST_F(ProgressTest, CagesChallengesAndTheTimeAttackBest) {
    ProgressGame& game = makeGame();
    countActions();
    game.setLevelTag("lvl_a");
    auto* scene = testsupport::sceneOf(game.getCurrentLevelData(), "levels/a/main.isc");
    // With all 32 bits set, an index that wrapped would find a set bit: 40 would become 8 and 68
    // would become 4. Both must read as not broken.
    scene->m_brokenCageMask = 0xFFFFFFFFu;
    EXPECT_TRUE(game.getIsCageBroken(3u));
    EXPECT_FALSE(game.getIsCageBroken(40u));
    EXPECT_FALSE(game.getIsCageBroken(68u)) << "no index wraps round to a low bit";
    EXPECT_EQ(game.getBrokenCageCount(), 32u);

    game.setChallengeWon(8);
    // Winning the same challenge again adds nothing, so the action count below is 1 and not 2.
    game.setChallengeWon(8);
    EXPECT_EQ(actionCount(30), 1.f);
    EXPECT_TRUE(game.isChallengeWon(8));
    EXPECT_FALSE(game.isChallengeWon(1));

    // With no best yet, the first time of 30 is taken. Then 25 replaces it for being lower, and
    // the later 30 leaves 25 in place.
    game.setCurrentLevelTimeAttackTime(30);
    EXPECT_EQ(game.getCurrentLevelData().m_bestTimeAttackTime, 30u);
    game.setCurrentLevelTimeAttackTime(25);
    game.setCurrentLevelTimeAttackTime(30);
    EXPECT_EQ(game.getCurrentLevelData().m_bestTimeAttackTime, 25u);
    // A level without a record answers NoTime, so callers have to treat that value as "no best"
    // and not as a time.
    EXPECT_EQ(game.getLevelBestTime(StringID("lvl_none")), Bor_PersistentGameData_Level::NoTime);
}

TEST_F(ProgressTest, TheSkipCounterItsThresholdsAndSkippingTheLevel) {
    ProgressGame& game = makeGame();
    level("lvl_a");
    game.setLevelTag("lvl_a");
    game.increaseSkipCounter();
    game.increaseSkipCounter();
    EXPECT_EQ(game.getSkipDeathCount(), 2u);
    EXPECT_EQ(game.getCurrentDeathMaxCount(), 3u);
    game.setSkipDeclined(1);
    EXPECT_EQ(game.getCurrentDeathMaxCount(), 6u);
    // Clears both the counter and the declined flag, so the threshold goes back to the first one
    // along with the count.
    game.resetSkipData();
    EXPECT_EQ(game.getSkipDeathCount(), 0u);
    EXPECT_EQ(game.isSkipDeclined(), 0);

    // Passed to nothing, yet the save arrives in it: building the adapter is what puts it in
    // place, so it has to exist before skipCurrentLevel().
    RecordingSaveAdapter adapter;
    game.setCurrentSaveSlot(2);
    game.skipCurrentLevel();
    ASSERT_EQ(adapter.saves.size(), 1u);
    // rfind() with position 0 tests for a prefix: player 0, slot 2 and the name made from that
    // slot. The size that follows is left open, so a change in the amount of saved data does not
    // break the test.
    EXPECT_EQ(adapter.saves[0].rfind("0 2 Savegame_2 ", 0), 0u) << adapter.saves[0];
    // The skip has to reach both the persistent record and the working copy; if one were missed, a
    // later commit or reload could bring back the old state.
    EXPECT_EQ(level("lvl_a").m_skipped, 1);
    EXPECT_EQ(game.getCurrentLevelData().m_skipped, 1);
    EXPECT_EQ(game.getCurrentLevelState(), Spot_Completed);
    EXPECT_EQ(level("lvl_a").m_spotState, Spot_Completed);
    EXPECT_FALSE(game.isLevelCompletedOnce(StringID("lvl_a")));
    EXPECT_EQ(game.worldMapResets, std::vector<int>{0});
    // Completed once by skipping: the counter stays.
    game.increaseSkipCounter();
    // From 0 after resetSkipData(), one increase gives 1: the counter goes on counting on a level
    // that was skipped.
    EXPECT_EQ(game.getSkipDeathCount(), 1u);
}

// The time attack's four actors switched off by the map load and by each
// checkpoint reload, by whether a time attack runs, at which checkpoint,
// and whether the level was completed once.
TEST_F(ProgressTest, TheTimeAttackActorsByCheckpoint) {
    ProgressGame& game = makeGame();
    // The actors manager and its event components come before the world, since the actors and
    // checkpoint components placed below depend on them.
    ActorsManager* actorsManager = ActorsManager::create();
    ASSERT_NE(actorsManager, nullptr);
    GameplayFactoryFiller::fillEventComponents(actorsManager->getEventsFactory());
    WorldManager* worlds = WorldManager::instance();
    const ObjectRef mapRef = worlds->createAndLoadEmptyWorld(1);
    World* map = DynamicCast<World>(mapRef.getObject());
    ASSERT_TRUE(map && map->getRootScene());
    game.setCurrentMap(mapRef);
    // Places an actor in the root scene. No frame runs in this test, so flushPending() settles the
    // registration at once instead of leaving it pending.
    auto place = [&] {
        Actor* actor = new Actor();
        map->getRootScene()->registerPickable(actor);
        map->getRootScene()->flushPending(0);
        return actor;
    };
    CheckpointComponent_Template tpl;
    Actor* checkpoints[2];
    for (u32 i = 0; i < 2; ++i) {
        checkpoints[i] = place();
        // The component's index equals the array position, so a row's checkpoint number picks both
        // the actor and the index the manager sees.
        zoktest::addLoadedComponent<CheckpointComponent>(*checkpoints[i], tpl)->setIndex(i);
    }
    Actor* timer = place();
    Actor* flag = place();
    Actor* results = place();
    Actor* chrono = place();
    // The order here is timer, flag, results, chrono, while the strings checked below start with
    // chrono and end with timer.
    game.setTimeAttackActors(timer->getRef(), flag->getRef(), results->getRef(), chrono->getRef());
    level("lvl_a");
    game.setLevelTag("lvl_a");
    // Enabled flags, in the order chrono, flag, results, timer.
    auto enabled = [&] {
        std::string out;
        for (const Actor* a : {chrono, flag, results, timer})
            out += a->isEnabled() ? '1' : '0';
        return out;
    };
    // Each "after" string starts from "1111", so a 0 is an actor the reload switched off. For the
    // attack at checkpoint 1, "0111" means that only the chrono went off. The pause request
    // becomes Resume just for a started attack at the first checkpoint.
    struct Row {
        const char* name;
        int active;
        int started;
        u32 checkpoint;
        int completed;
        const char* after;
        i32 pause;
    } rows[] = {
        {"attack at the first checkpoint, started", 1, 1, 0, 1, "1000", Bor_GameManager::MapPause_Resume},
        {"attack at the first checkpoint", 1, 0, 0, 1, "1000", Bor_GameManager::MapPause_None},
        {"attack at another checkpoint", 1, 1, 1, 1, "0111", Bor_GameManager::MapPause_None},
        {"no attack, never completed", 0, 0, 0, 0, "0011", Bor_GameManager::MapPause_None},
        {"no attack, completed, at the first", 0, 0, 0, 1, "1011", Bor_GameManager::MapPause_None},
        {"no attack, completed, at another", 0, 0, 1, 1, "0011", Bor_GameManager::MapPause_None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The update switches actors off, so without this a row would inherit the actors lost in
        // the row before.
        for (Actor* a : {chrono, flag, results, timer})
            a->enable();
        level("lvl_a").m_spotState = row.completed ? Spot_Completed : Spot_Open;
        game.setCurrentCheckpoint(checkpoints[row.checkpoint]);
        game.setIsTimeAttack(row.active);
        game.m_timeAttackStarted = row.started;
        // Cleared for each row, or the Resume asked for by the first row would still be there in
        // the second, which expects None.
        game.m_mapPauseRequest = Bor_GameManager::MapPause_None;
        game.onCheckpointLoadUpdateTimeAttack();
        EXPECT_EQ(enabled(), row.after);
        EXPECT_EQ(game.m_mapPauseRequest, row.pause);
        // Being at checkpoint 0 ends with the active flag at 0 even where the row set it to 1; it
        // stays 1 only in the row with an attack at checkpoint 1.
        EXPECT_EQ(game.m_timeAttackActive, row.active && row.checkpoint ? 1 : 0);
    }
    // The map load: the chrono stays for a level completed once.
    for (int completed : {0, 1}) {
        for (Actor* a : {chrono, flag, results, timer})
            a->enable();
        level("lvl_a").m_spotState = completed ? Spot_Completed : Spot_Open;
        // Runs with the last row's settings still in place: no time attack, and checkpoint 1
        // current. The flag, results and timer go off either way.
        game.onMapLoadedUpdateTimeAttack();
        EXPECT_EQ(enabled(), completed ? "1000" : "0000") << completed;
    }
    // The world goes before the actors manager, so its actors are taken down while that manager
    // still exists.
    worlds->deleteWorld(map);
    ActorsManager::destroy();
}

// --- working copies ---

TEST_F(ProgressTest, MakeSnapshotRestoreAndCommitWithScoresAndSeenCutScenes) {
    ProgressGame& game = makeGame();
    Bor_PersistentGameData_Level& saved = level("lvl_a");
    saved.m_challengeMask = 0x2;
    testsupport::sceneOf(saved, "levels/a/main.isc")->m_takenTeeth.push_back(testsupport::pathOf(1));
    game.setLevelTag("lvl_a");
    // Copies the saved record into the working level. From here on the test changes the copy, and
    // the record sees nothing until the commit at the end.
    game.makeLevelStateFromPersistentUniverse();
    EXPECT_EQ(game.getCurrentLevelData().m_challengeMask, 0x2u);
    EXPECT_EQ(game.getCurrentLevelData().getTakenToothCount(), 1u);

    game.setPlayerLevelScore(1, 40);
    game.saveCheckpointLevelState();
    EXPECT_EQ(game.getCheckpointPlayerLevelScore(1), 40u);
    // After the checkpoint: a tooth, a cut scene and more score.
    auto* scene = testsupport::sceneOf(game.getCurrentLevelData(), "levels/a/main.isc");
    scene->m_takenTeeth.push_back(testsupport::pathOf(2));
    scene->m_seenCutScenes.push_back(testsupport::pathOf(9));
    game.setPlayerLevelScore(1, 70);
    // The restore is not a plain copy back. Teeth go from 2 to the snapshot's 1 and the score from
    // 70 to 40, but the cut scenes seen since the snapshot are carried over into the restored
    // state.
    game.loadCheckpointLevelState();
    EXPECT_EQ(game.getPlayerLevelScore(1), 40u);
    // Fetched again because the restore may have replaced the scene data the earlier pointer led
    // to.
    scene = testsupport::sceneOf(game.getCurrentLevelData(), "levels/a/main.isc");
    EXPECT_EQ(scene->m_takenTeeth.size(), 1u) << "the tooth taken after the checkpoint is back";
    ASSERT_EQ(scene->m_seenCutScenes.size(), 1u) << "the cut scene seen after it stays seen";
    EXPECT_EQ(scene->m_seenCutScenes[0], testsupport::pathOf(9));

    game.getCurrentLevelData().m_bestGletAttack = 77;
    game.commitLevelStateToPersistentUniverse();
    EXPECT_EQ(level("lvl_a").m_bestGletAttack, 77u);
    // The commit writes the score as well as the level: 40, the restored value, and not the 70
    // reached before the reload.
    EXPECT_EQ(universe().m_score.m_perPlayer[1], 40u);
}

TEST_F(ProgressTest, RescuedFriendliesAreHeldOnceAndFollowTheCheckpoints) {
    ProgressGame& game = makeGame();
    const ObjectRef a(0x100), b(0x200);
    game.addFriendlyRescued(a, 1);
    // A second rescue of the same friendly is ignored, its different teleport flag included.
    game.addFriendlyRescued(a, 0);
    ASSERT_EQ(game.getPendingRescued().size(), 1u);
    EXPECT_EQ(game.getPendingRescued()[0].m_teleport, 1) << "the first rescue's flag";
    EXPECT_EQ(game.getLevelRescued().size(), 1u);
    // Storing moves the pending rescues to the checkpoint list; the level list keeps its own
    // entry, which is why the teleport reset below has to change both.
    game.storeRescuedFriendlies();
    EXPECT_TRUE(game.getPendingRescued().empty());
    ASSERT_EQ(game.getCheckpointRescued().size(), 1u);
    game.addFriendlyRescued(b, 0);
    game.resetRescuedFriendlyTeleport(a);
    EXPECT_EQ(game.getCheckpointRescued()[0].m_teleport, 0);
    EXPECT_EQ(game.getLevelRescued()[0].m_teleport, 0);
    // A reload without a current checkpoint forgets what came after it.
    game.onCheckpointLoadUpdateRescued();
    EXPECT_TRUE(game.getLevelRescued().empty());
    EXPECT_TRUE(game.getPendingRescued().empty());
    EXPECT_EQ(game.getCheckpointRescued().size(), 1u);
}

TEST_F(ProgressTest, ClearingTheWholeGameStateKeepsCostumesAndResetsPlayers) {
    ProgressGame& game = makeGame();
    level("lvl_a").m_spotState = Spot_Completed;
    universe().addCostumeUsed(StringID("costume_red"));
    game.getBorPlayer(2)->m_hitPoints = 0;
    // Asking for the scene's data creates an entry in the working copy, so the emptiness check
    // after the clear has something to detect.
    game.getCurrentLevelData().getISD(Path("levels/a/main.isc"));
    game.setWMSpotState(StringID("lvl_x"), Spot_Completed);
    game.clearWholeGameState();
    EXPECT_TRUE(universe().getLevels().empty());
    EXPECT_TRUE(game.hasCostumeBeenUsed(StringID("costume_red")));
    // Back to 2, the start hit points set in standardConfig().
    EXPECT_EQ(game.getBorPlayer(2)->m_hitPoints, 2);
    EXPECT_TRUE(game.getCurrentLevelData().getISDs().empty());
    EXPECT_FALSE(game.isJustCompletedSpot(StringID("lvl_x")));
}

// --- the world-map unlock event ---

TEST_F(ProgressTest, AnUnlockEventMarksEverySpotRecordsSixteenAndMovesTheCurrentLevel) {
    Bor_GameManagerConfig_Template config;
    standardConfig(config);
    std::vector<std::string> tags;
    // Twenty spots, lvl_u100 to lvl_u119, are more than the 16 just completed entries the manager
    // records, so the limit is crossed by four.
    for (int i = 0; i < 20; ++i) {
        tags.push_back("lvl_u" + std::to_string(100 + i));
        config.m_maps.push_back(mapOf(tags.back().c_str(), GameIds::FirstWorldTag));
    }
    ProgressGame& game = makeGame(config);
    for (const std::string& tag : tags)
        level(tag.c_str());
    level("lvl_a");
    level("lvl_x");
    // The running level is named by a path here, and its tag lvl_a comes from the file name. The
    // working copy is then filled, because the event completes and commits that level.
    game.setCurrentLevelName(Path("world/lvl_a.isc"));
    game.makeLevelStateFromPersistentUniverse();

    Bor_EventWorldMapUnlock unlock;
    for (const std::string& tag : tags)
        unlock.m_spots.push_back(StringID(tag.c_str()));
    unlock.m_changeCurrentSpot = 1;
    unlock.m_newCurrentSpot = StringID("lvl_x");
    // The event is handed to the manager directly, so its effects can be checked as soon as the
    // call returns.
    game.onEvent(&unlock);
    for (u32 i = 0; i < tags.size(); ++i) {
        EXPECT_EQ(level(tags[i].c_str()).m_spotState, Spot_Completed) << tags[i];
        // Spots 0 to 15 are reported as just completed and 16 to 19 are not, though all twenty are
        // stored as completed: the limit applies to the record of new completions and not to the
        // unlock.
        EXPECT_EQ(game.isJustCompletedSpot(StringID(tags[i].c_str())), i < 16) << tags[i] << ": 16 recorded";
    }
    // lvl_a is not among the event's spots; it is completed for being the running level when the
    // event arrives.
    EXPECT_EQ(level("lvl_a").m_spotState, Spot_Completed) << "the running level completed and committed";
    // The requested spot becomes both the running level's tag and the world map's current level.
    EXPECT_EQ(game.getCurrentLevelTag(), StringID("lvl_x"));
    EXPECT_EQ(game.getWMCurrentLevelTag(), StringID("lvl_x"));
}

} // namespace
} // namespace gamemanagertest
