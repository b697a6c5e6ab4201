// The page change with an animation: the walk-in paths (two points for a
// player standing still), the travellers' stop points behind the
// destination's exit, a player dying on the way, no traveller at all, the
// prefetch view and its release when stopped in the dark, a moving player's
// step, and the prefetch actor linked from the door.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/View.h"
#include "gameplay/gameflow/AABBPrefetchComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "tests/game/manager/LateSequenceTestSupport.h"

namespace {

using namespace ZOK;
using namespace latesequencetest;

// Takes the living players through a door to another page and checks the stages: walk-in, black
// screen, placing at the exit, walk-out and end. triggerChangePageWithAnim() starts the sequence,
// m_gm->update() drives it, and runState() advances it by one state. Its effects are read from the
// heroes' logs and page events, the flow log and the travellers. The black state lasts until the
// destination is ready, which the tests control through the world's loading flag or a linked
// prefetch actor.
typedef Bor_GameManagerSequenceChangePageWithAnim PageAnim;

class PageAnimTest : public LateSequenceFixture {
public:
    void configure(Bor_GameManagerConfig_Template& config) override {
        config.m_changePageWithAnimFade = StringID("page fade");
    }
    void SetUp() override {
        LateSequenceFixture::SetUp();
        m_door = placed("door", Vec3d(4.f, 0.f, 0.f));
        m_exit = placed("exit", Vec3d(50.f, 0.f, 0.f));
        // The exit answers with two points on one line, inner at x 50 and outer at x 48. The
        // players' stop points are counted from the outer one.
        m_exit->answersPoints = true;
        m_exit->inner = Vec3d(50.f, 0.f, 0.f);
        m_exit->outer = Vec3d(48.f, 0.f, 0.f);
        // Drops what the set-up logged, since a test reads the sequence's first entry at index 0.
        heroLog().clear();
    }
    PageAnim& seq() { return m_gm->m_seqChangePageWithAnim; }
    // Updates of 0.1 s until the state changes (at most `limit`).
    int runState(int limit = 100) {
        // The state is taken on entry, so a call ends at the first change, whichever state that
        // is. A sequence that has left the playing list gives a negative index and ends the loop
        // too. The default limit of 100 updates, 10 s, keeps a stuck sequence from hanging the
        // test.
        const i32 state = seq().getState();
        int n = 0;
        while (seq().getState() == state && m_gm->isPlayingSeq(&seq()) >= 0 && n < limit) {
            m_gm->update(0.1f);
            ++n;
        }
        return n;
    }

    LoggingActor* m_door = nullptr;
    LoggingActor* m_exit = nullptr;
};

TEST_F(PageAnimTest, ThePlayersWalkInAreMovedBehindTheExitAndWalkOutBeforeTheCheckpoint) {
    m_gm->triggerChangePageWithAnim(ActorRef(m_door), ActorRef(m_exit), ActorRef(), StringID("enter"),
                                    Vec3d(4.f, 1.f, 0.f));
    ASSERT_EQ(seq().getTravellerCount(), 2u);
    EXPECT_EQ(seq().getTraveller(0).m_path.GetNumPoints(), 2u) << "standing still: where it is, then the target";
    EXPECT_EQ(seq().getTraveller(0).m_path.GetTimeAt(1), 2.5f);
    ASSERT_EQ(m_heroes[0]->pages.size(), 1u);
    EXPECT_EQ(m_heroes[0]->pages[0].m_stage, 1);
    EXPECT_EQ(m_heroes[0]->pages[0].m_enter, 1);
    EXPECT_EQ(m_heroes[0]->pages[0].m_value1, i32(m_door->getRef().getValue()));
    EXPECT_EQ(heroLog()[0], "p0 anim " + std::to_string(StringID("enter").getId()));
    ASSERT_NE(seq().getPrefetchView(), nullptr) << "no prefetch actor linked: a view of the destination";
    // The view's box reaches 5 units from the exit at (50, 0), which puts this corner at (45, -5).
    EXPECT_EQ(seq().getPrefetchView()->getTargetAABB().getMin(), Vec2d(45.f, -5.f));

    // A walk of 2.5 s in steps of 0.1 s is 25 updates; the upper bound leaves one more for
    // rounding in the summed steps.
    const int walk = runState();
    EXPECT_GE(walk, 2);
    EXPECT_LE(walk, 26) << "the walk-in lasts at most its path's 2.5 s";
    EXPECT_EQ(m_heroes[0]->getPos().truncateTo2D(), Vec2d(4.f, 1.f)) << "at the door's target point";
    EXPECT_EQ(seq().getState(), PageAnim::State_FadeBlack);
    runState();
    EXPECT_EQ(seq().getState(), PageAnim::State_FadeToGame);
    EXPECT_EQ(seq().getPrefetchView(), nullptr);
    // The mask is static, so a value left behind by the prefetch would outlast this sequence.
    EXPECT_EQ(World::m_loadResourcesMask, 7u);
    // Each traveller stops half a unit further back towards the inner point.
    for (u32 k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const Bor_EventChangePage& out = m_heroes[k]->pages.back();
        EXPECT_EQ(out.m_exit, 1);
        // Counted from the outer point at 48 towards the inner one at 50: player 0 stops at 48 and
        // player 1 at 48.5, so they do not end on the same spot.
        EXPECT_EQ(out.m_pagePos, Vec3d(48.f + 0.5f * f32(k), 0.f, 0.f));
        // The hero itself stands at x 50; m_pagePos is the point it still has to walk to.
        EXPECT_EQ(m_heroes[k]->getPos().x, 50.f);
    }
    // One traveller who has not arrived is enough to keep the sequence playing.
    m_heroes[1]->reached = false;
    m_gm->update(0.1f);
    EXPECT_GE(m_gm->isPlayingSeq(&seq()), 0) << "p1 has not walked out yet";
    m_heroes[1]->reached = true;
    m_gm->update(0.1f);
    EXPECT_LT(m_gm->isPlayingSeq(&seq()), 0);
    EXPECT_EQ(m_heroes[0]->pages.back().m_flag, 1);
    EXPECT_EQ(m_exit->pages.back().m_value1, i32(m_exit->getRef().getValue())) << "the door told with its own ref";
}

TEST_F(PageAnimTest, APlayerDyingOnTheWayCountsAsDoneAndNoTravellerFadesAtOnce) {
    m_gm->triggerChangePageWithAnim(ActorRef(m_door), ActorRef(m_exit), ActorRef(), StringID("enter"),
                                    Vec3d(4.f, 1.f, 0.f));
    runState();
    runState();
    ASSERT_EQ(seq().getState(), PageAnim::State_FadeToGame);
    // With neither hero arrived, only the lost hit points can mark traveller 1 as done.
    m_heroes[0]->reached = m_heroes[1]->reached = false;
    // This has to follow the trigger: a player without hit points at that moment does not join, as
    // the second half shows.
    player(1).m_hitPoints = 0;
    m_gm->update(0.1f);
    EXPECT_EQ(seq().getTraveller(1).m_done, 1) << "died since it joined";
    EXPECT_EQ(seq().getTraveller(0).m_done, 0);
    m_heroes[0]->reached = true;
    m_gm->update(0.1f);
    EXPECT_LT(m_gm->isPlayingSeq(&seq()), 0);

    // Nobody alive takes part: the fade starts at the first update.
    player(0).m_hitPoints = 0;
    // Cleared so that the fade of the first page change cannot satisfy the search below.
    gamemanagertest::flowLog().clear();
    m_gm->triggerChangePageWithAnim(ActorRef(m_door), ActorRef(m_exit), ActorRef(), StringID("enter"), Vec3d());
    EXPECT_EQ(seq().getTravellerCount(), 0u);
    m_gm->update(0.1f);
    EXPECT_EQ(seq().getState(), PageAnim::State_FadeBlack);
    const std::string fade = "start fade " + std::to_string(StringID("page fade").getId()) + " 0";
    EXPECT_NE(std::find(gamemanagertest::flowLog().begin(), gamemanagertest::flowLog().end(), fade),
              gamemanagertest::flowLog().end());
}

TEST_F(PageAnimTest, LeavingWhileBlackClearsTheFadeAtOnceAndReleasesThePrefetch) {
    // Keeps the sequence in the black state, which it does not leave while the world is loading.
    world()->setLoading(1);
    m_gm->triggerChangePageWithAnim(ActorRef(m_door), ActorRef(m_exit), ActorRef(), StringID("enter"),
                                    Vec3d(4.f, 1.f, 0.f));
    runState();
    m_gm->update(0.1f);
    ASSERT_EQ(seq().getState(), PageAnim::State_FadeBlack) << "the area is not ready";
    gamemanagertest::flowLog().clear();
    m_gm->stopAllSequences();
    // The log was emptied just before the stop, so this entry can only come from it.
    EXPECT_NE(std::find(gamemanagertest::flowLog().begin(), gamemanagertest::flowLog().end(), "stop fade 1"),
              gamemanagertest::flowLog().end());
    EXPECT_EQ(seq().getPrefetchView(), nullptr);
    EXPECT_EQ(World::m_loadResourcesMask, 7u);
    world()->setLoading(0);
}

TEST_F(PageAnimTest, AMovingPlayerStepsAlongItsSpeedAndTheDoorsPrefetchActorHoldsTheDark) {
    // Player 0 runs right at 3 units a second: a step of 2 (the longest) at
    // 0.3 s (half its speed over 5), then the target at 2.5 s.
    StickToPolylinePhysComponent* phys = StickToPolylinePhysComponent::CreateNewObjectStatic();
    m_heroes[0]->addComponent(phys);
    // Only hero 0 is given a speed, so one trigger yields a path of three points and a path of
    // two.
    phys->setSpeed(Vec2d(3.f, 0.f));
    // The door links an actor that prefetches the destination's area.
    LoggingActor* prefetcher = placed("prefetcher", Vec3d(50.f, 0.f, 0.f));
    prefetcher->setUserFriendly(String8("prefetcher"));
    AABBPrefetchComponent* prefetch = AABBPrefetchComponent::CreateNewObjectStatic();
    prefetcher->addComponent(prefetch);
    LinkComponent* links = LinkComponent::CreateNewObjectStatic();
    // The link names its target by path, which has to match the user friendly name given to the
    // prefetcher.
    links->getChildren().push_back(ChildEntry(ObjectPath("prefetcher")));
    m_door->addComponent(links);

    m_gm->triggerChangePageWithAnim(ActorRef(m_door), ActorRef(m_exit), ActorRef(), StringID("enter"),
                                    Vec3d(4.f, 1.f, 0.f));
    const Spline& path = seq().getTraveller(0).m_path;
    ASSERT_EQ(path.GetNumPoints(), 3u);
    // From x 0 the step of 2 ends at x 2, and its time is 3 * 0.5 / 5 = 0.3 s.
    EXPECT_EQ(path.GetNthPoint(1), Vec3d(2.f, 0.f, 0.f));
    EXPECT_FLOAT_EQ(path.GetTimeAt(1), 0.3f);
    EXPECT_EQ(path.GetTimeAt(2), 2.5f);
    EXPECT_EQ(seq().getTraveller(1).m_path.GetNumPoints(), 2u) << "player 1 stands still";
    EXPECT_EQ(seq().getPrefetchActor(), prefetcher->getRef());
    EXPECT_EQ(seq().getPrefetchView(), nullptr) << "the linked actor prefetches: no view of the sequence's own";
    EXPECT_TRUE(prefetch->isForced());

    runState();
    ASSERT_EQ(seq().getState(), PageAnim::State_FadeBlack);
    EXPECT_EQ(m_heroes[0]->getPos().truncateTo2D(), Vec2d(4.f, 1.f));
    // Half a second of updates in the dark changes nothing: with a linked actor, the sequence
    // waits for that actor's own completion.
    for (int i = 0; i < 5; ++i)
        m_gm->update(0.1f);
    EXPECT_EQ(seq().getState(), PageAnim::State_FadeBlack) << "the prefetch actor has not completed";
    // The prefetch's own limit completes it.
    world()->setLoading(1);
    prefetch->Update(0.f);
    prefetch->Update(AABBPrefetchComponent::MaxPrefetchTime);
    ASSERT_TRUE(prefetch->prefetchComplete());
    m_gm->update(0.1f);
    EXPECT_EQ(seq().getState(), PageAnim::State_FadeToGame);
    EXPECT_FALSE(prefetch->isForced()) << "released once the area is there";
    world()->setLoading(0);
}

} // namespace
