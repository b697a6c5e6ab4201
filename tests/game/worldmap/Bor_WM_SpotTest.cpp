// The world-map spots over the real game manager's progress: states and
// their warnings, the requirements, connection, arrival and selection, the
// info texts, scene activation and the unlock sequence's requests.
#include <string>

#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "game/worldmap/Bor_WM_FootpathComponent.h"
#include "tests/game/worldmap/WorldMapTestSupport.h"

#define ZOK_ALLOCATION_COUNTER_HOOKS_ONLY
#include "support/AllocationCounter.h"

namespace worldmaptest {
namespace {

class SpotTest : public WorldMapFixture {
protected:
    void SetUp() override {
        WorldMapFixture::SetUp();
        makeGame();
    }
    Bor_WM_LevelSpotComponent* placeLevel(const char* tag) {
        return levelSpot(node((std::string("spot_") + tag).c_str(), Vec3d(0.f, 0.f, 0.f)), tag);
    }
};

TEST_F(SpotTest, SceneActivationAppliesTheSavedStateOrTheDefaultAndALockedSpotOpensWithAWarning) {
    level("lvl_a");
    level("lvl_b");
    struct Row {
        const char* tag;
        ESpot_State saved;
        ESpot_State shown;
        int warning;
    } rows[] = {
        {"lvl_a", Spot_Closed, Spot_Open, 0},       // the configured default
        {"lvl_b", Spot_Started, Spot_Started, 0},   // kept
        {"lvl_gated", Spot_Locked, Spot_Locked, 0}, // two Brizzles asked, none won
    };
    for (const Row& row : rows) {
        level(row.tag).m_spotState = row.saved;
        Bor_WM_LevelSpotComponent* spot = placeLevel(row.tag);
        spot->onSceneActive();
        EXPECT_EQ(spot->getState(), row.shown) << row.tag;
        EXPECT_EQ(m_bor->getWMSpotState(StringID(row.tag)), row.shown) << row.tag << " saved";
        EXPECT_EQ(m_bor->getWMSpotHasWarning(StringID(row.tag)), row.warning) << row.tag;
    }
    // Locked to open, through a state change: the spot is flagged.
    Bor_WM_LevelSpotComponent* spot = placeLevel("lvl_gated");
    spot->onSceneActive();
    spot->changeState(Spot_Open);
    EXPECT_EQ(m_bor->getWMSpotHasWarning(StringID("lvl_gated")), 1);
}

TEST_F(SpotTest, ConnectionOpensOrLocksByTheRequirementAndLeavesStartedSpots) {
    level("lvl_a");
    level("lvl_gated");
    Bor_WM_LevelSpotComponent* open = placeLevel("lvl_a");
    open->onConnection();
    EXPECT_EQ(open->getState(), Spot_Open);
    Bor_WM_LevelSpotComponent* gated = placeLevel("lvl_gated");
    EXPECT_FALSE(gated->canEnter()) << "0 Brizzles of 2";
    gated->onConnection();
    EXPECT_EQ(gated->getState(), Spot_Locked);
    open->changeState(Spot_Started);
    open->onConnection();
    EXPECT_EQ(open->getState(), Spot_Started);
    // A mid spot counts as completed once a path reaches it; its tag is its
    // actor's name whatever the data says.
    m_midSpotTpl.m_isMid = 1;
    Bor_WM_SpotComponent* mid =
        spot<Bor_WM_SpotComponent>(node("junction", Vec3d(0.f, 0.f, 0.f)), "ignored", &m_midSpotTpl);
    EXPECT_EQ(mid->getTag(), StringID("junction"));
    EXPECT_TRUE(mid->isMid());
    mid->onConnection();
    EXPECT_EQ(mid->getState(), Spot_Completed);
}

TEST_F(SpotTest, AJunctionWithoutAFootpathCountsAsReachedWhenItsSceneActivates) {
    m_midSpotTpl.m_isMid = 1;
    level("junction");
    Bor_WM_SpotComponent* mid =
        spot<Bor_WM_SpotComponent>(node("junction", Vec3d(0.f, 0.f, 0.f)), "ignored", &m_midSpotTpl);
    EXPECT_FALSE(mid->isAccessible()) << "closed until reached";
    mid->onSceneActive();
    EXPECT_EQ(mid->getState(), Spot_Completed);
    EXPECT_EQ(m_bor->getWMSpotState(StringID("junction")), Spot_Completed);
    EXPECT_TRUE(mid->isAccessible()) << "the leader may walk to it";
    // A level spot is not a junction: its scene activation leaves it closed.
    Bor_WM_LevelSpotComponent* closed = placeLevel("lvl_b");
    closed->onSceneActive();
    EXPECT_NE(closed->getState(), Spot_Completed);
}

TEST_F(SpotTest, SelectingAnOpenLevelSavesItStartedButKeepsShowingItOpen) {
    level("lvl_a");
    Bor_WM_LevelSpotComponent* spot = placeLevel("lvl_a");
    spot->onSceneActive();
    spot->onEnter(0);
    EXPECT_EQ(spot->isLeadHere(), 1);
    spot->onAction();
    EXPECT_EQ(m_bor->getWMSpotState(StringID("lvl_a")), Spot_Started);
    EXPECT_EQ(spot->getState(), Spot_Open) << "shown open until the next activation";
    EXPECT_EQ(spot->isLeadHere(), 0) << "starting its level leaves the spot";
    // Closed and locked spots do nothing.
    level("lvl_gated").m_spotState = Spot_Locked;
    Bor_WM_LevelSpotComponent* locked = placeLevel("lvl_gated");
    locked->onSceneActive();
    locked->onEnter(0);
    locked->onAction();
    EXPECT_EQ(m_bor->getWMSpotState(StringID("lvl_gated")), Spot_Locked);
    EXPECT_EQ(locked->isLeadHere(), 1);
}

// An arrival hands the spot's absolute path to the game manager as the
// current level; once each spot has been reached, arrivals back and forth
// take no memory.
TEST_F(SpotTest, ArrivalsSetTheCurrentLevelToTheSpotsPathAndAllocateNothingOnceWarm) {
    level("lvl_a");
    level("lvl_b");
    Bor_WM_LevelSpotComponent* a = placeLevel("lvl_a");
    Bor_WM_LevelSpotComponent* b = placeLevel("lvl_b");
    a->onSceneActive();
    b->onSceneActive();
    ObjectPath pathA, pathB;
    SceneObjectPathUtils::getAbsolutePathFromObject(a->getActor(), pathA);
    SceneObjectPathUtils::getAbsolutePathFromObject(b->getActor(), pathB);
    ASSERT_NE(pathA, pathB);
    a->onEnter(0);
    EXPECT_EQ(m_bor->getWMCurrentLevelObjectPath(), pathA);
    EXPECT_EQ(m_bor->getWMCurrentLevelTag(), StringID("lvl_a"));
    a->onExit();
    b->onEnter(0);
    EXPECT_EQ(m_bor->getWMCurrentLevelObjectPath(), pathB);
    EXPECT_EQ(m_bor->getWMCurrentLevelTag(), StringID("lvl_b"));
    b->onExit();
    benchsupport::installCountingHooks();
    benchsupport::s_allocations = 0;
    benchsupport::s_counting = true;
    u32 emptyAnswers = 0;
    for (int i = 0; i < 3; ++i) {
        a->onEnter(0);
        a->onExit();
        b->onEnter(0);
        b->onExit();
        // The world map screen asks for the current level's and world's
        // paths every frame (its context icons): asking copies nothing.
        emptyAnswers += m_bor->getWMCurrentLevelObjectPath().isEmpty();
        emptyAnswers += m_bor->getWMCurrentWorldObjectPath().getLevelCount() > 1000;
    }
    benchsupport::s_counting = false;
    EXPECT_EQ(benchsupport::s_allocations, 0u);
    EXPECT_EQ(emptyAnswers, 0u);
    EXPECT_EQ(m_bor->getWMCurrentLevelObjectPath(), pathB);
    a->onEnter(0);
    EXPECT_EQ(m_bor->getWMCurrentLevelObjectPath(), pathA) << "the kept path is the spot's own";
}

TEST(Bor_WM_LevelSpotTimeTest, BestTimesReadAsMinutesAndSecondsUpTo99) {
    struct Row {
        u32 seconds;
        const char* text;
    } rows[] = {{0xFFFFFFFFu, "--:--"}, {0, "00:00"}, {75, "01:15"}, {5999, "99:59"}, {6000, "99:99"}};
    for (const Row& row : rows)
        EXPECT_STREQ(Bor_WM_LevelSpotComponent::formatBestTime(row.seconds).cStr(), row.text) << row.seconds;
}

TEST_F(SpotTest, ACompletedSpotForceOpensAtActivationUnlessJustCompletedAndASpotWithoutFootpathAnswersTheFetch) {
    level("lvl_a");
    level("lvl_b");
    // lvl_b completed long ago: force-opened at once.
    level("lvl_b").m_spotState = Spot_Completed;
    Bor_WM_LevelSpotComponent* old = placeLevel("lvl_b");
    old->onSceneActive();
    EXPECT_EQ(old->m_forceOpenCount, 1u);
    // lvl_a just completed: it waits for the unlock sequence's request.
    m_bor->setWMSpotState(StringID("lvl_a"), Spot_Completed);
    ASSERT_TRUE(m_bor->isJustCompletedSpot(StringID("lvl_a")));
    Bor_WM_LevelSpotComponent* fresh = placeLevel("lvl_a");
    fresh->onSceneActive();
    EXPECT_EQ(fresh->m_forceOpenCount, 0u);
    Bor_EventWMOpenPaths open;
    fresh->getActor()->onEvent(&open);
    EXPECT_EQ(fresh->m_openCount, 1u);
    Bor_EventFetchWMOpenPaths fetch;
    fresh->getActor()->onEvent(&fetch);
    EXPECT_EQ(fetch.m_opened, 1u) << "no footpath: the spot answers for it";
    // With a footpath the footpath answers, not the spot.
    Bor_WM_FootpathComponent* footpath = new Bor_WM_FootpathComponent();
    Bor_WM_LevelSpotComponent* withPath = levelSpot(
        [&] {
            TrajectoryNodeComponent* n = node("spot_with_path", Vec3d(0.f, 0.f, 0.f));
            n->getActor()->addComponent(footpath);
            return n;
        }(),
        "lvl_a");
    Bor_EventFetchWMOpenPaths pathFetch;
    withPath->getActor()->onEvent(&pathFetch);
    EXPECT_EQ(pathFetch.m_opened, 0u);
}

TEST_F(SpotTest, TheUnlockSequenceOpensTheJustCompletedSpotsAndEndsOnceTheyAnswer) {
    level("lvl_a");
    m_bor->setWMSpotState(StringID("lvl_a"), Spot_Completed);
    Bor_WM_LevelSpotComponent* spot = placeLevel("lvl_a");
    spot->onSceneActive();
    m_bor->triggerWorldMapUnlockSequence(ActorRef(spot->getActor()));
    Bor_GameManagerSequenceWorldMapUnlock& unlock = m_bor->m_seqWorldMapUnlock;
    // Past the score's delay, nobody shows the score and no content is
    // presented: the paths open.
    unlock.update(0.5f);
    EXPECT_EQ(spot->m_openCount, 1u);
    EXPECT_EQ(unlock.m_state, Bor_GameManagerSequenceWorldMapUnlock::State_OpeningPaths);
    EXPECT_FALSE(unlock.isFinished());
    unlock.update(0.1f);
    EXPECT_TRUE(unlock.isFinished()) << "the spot without a footpath answered";
}

} // namespace
} // namespace worldmaptest
