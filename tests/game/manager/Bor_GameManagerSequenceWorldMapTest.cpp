// The world map's transitions. The unlock: its states with the score
// display and the content presentation answering or not, the just-completed
// spots opening their paths, a missing spot, the list's limit. The
// teleport: the fade, the destination's area and the wait indicator after
// 2 s, the 10 s limit, the players and the camera moved, and a destination
// that goes away while the screen darkens.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/View.h"
#include "engine/events/EventManager.h"
#include "engine/events/IEventListener.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/Bor_PersistentGameData.h"
#include "game/events/Bor_GameManagerEvents.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "tests/game/manager/LateSequenceTestSupport.h"

namespace {

using namespace ZOK;
using namespace latesequencetest;

typedef Bor_GameManagerSequenceWorldMapUnlock Unlock;
typedef Bor_GameManagerSequenceWorldMapTeleport WMTeleport;

// A spot that opens its paths when asked and answers that they are open
// after `fetchesToOpen` questions.
class OpeningSpot : public LoggingActor {
public:
    explicit OpeningSpot(const char* name) : LoggingActor(name) {}
    void onEvent(Event* event) override {
        if (DynamicCast<Bor_EventWMOpenPaths>(event)) {
            heroLog().push_back(m_name + " opens");
        } else if (auto* fetch = DynamicCast<Bor_EventFetchWMOpenPaths>(event)) {
            // The question is counted before the comparison. With fetchesToOpen at 2 the first
            // question is answered 0 and the second 1; at the default of 1 the first question
            // already gets 1.
            fetch->m_opened = ++m_fetches >= fetchesToOpen ? 1 : 0;
            heroLog().push_back(m_name + (fetch->m_opened ? " open" : " opening"));
        }
        // The base class receives the event as well, after the spot's own line is in heroLog, so
        // whatever it logs comes later.
        LoggingActor::onEvent(event);
    }
    int fetchesToOpen = 1;
    int m_fetches = 0;
};

// The score display: shows (handled) when asked to and stays busy for
// `busyFetches` questions.
class ScoreDisplay : public IEventListener {
public:
    ScoreDisplay() {
        // The manager is given a raw this pointer. The destructor unregisters the same two events,
        // so the display can be destroyed between table rows without being called afterwards.
        EventManager::instance()->registerEvent(Bor_EventShowBrizzleToothScore::GetClassCRCStatic(), this);
        EventManager::instance()->registerEvent(Bor_EventFetchBrizzleToothScoreInfos::GetClassCRCStatic(), this);
    }
    ~ScoreDisplay() {
        EventManager::instance()->unregisterEvent(Bor_EventShowBrizzleToothScore::GetClassCRCStatic(), this);
        EventManager::instance()->unregisterEvent(Bor_EventFetchBrizzleToothScoreInfos::GetClassCRCStatic(), this);
    }
    void onEvent(Event* event) override {
        if (auto* show = DynamicCast<Bor_EventShowBrizzleToothScore>(event)) {
            shownAt.push_back(show->m_position);
            // This is the answer that tells the sequence somebody shows the score. Without a
            // registered display the event comes back with m_handled untouched.
            show->m_handled = 1;
        } else if (auto* fetch = DynamicCast<Bor_EventFetchBrizzleToothScoreInfos>(event)) {
            // The counter is tested before it drops. Starting at 2, the answers are busy, busy,
            // then free; further questions push it below zero and still get free.
            fetch->m_busy = busyFetches-- > 0 ? 1 : 0;
        }
    }
    std::vector<Vec3d> shownAt;
    int busyFetches = 0;
};

// The fixture is also the provider of worlds for path lookup, offering at most the one test world.
// It installs itself in SetUp and puts the previous provider back in TearDown, since the provider
// is global and would otherwise point at a destroyed fixture.
class WorldMapSequenceTest : public LateSequenceFixture, public SceneObjectPathWorlds {
public:
    void SetUp() override {
        LateSequenceFixture::SetUp();
        // Spot paths resolve in the test's world.
        m_previousWorlds = SceneObjectPathUtils::getWorlds();
        SceneObjectPathUtils::setWorlds(this);
    }
    void TearDown() override {
        // The provider is restored before the base tears down, because this object answers through
        // world(), which belongs to the base fixture.
        SceneObjectPathUtils::setWorlds(m_previousWorlds);
        LateSequenceFixture::TearDown();
    }
    u32 getWorldCount() const override { return world() ? 1u : 0u; }
    // The index is ignored, which is enough because getWorldCount reports one world at most.
    World* getWorldAt(u32) const override { return world(); }
    const SceneObjectPathWorlds* m_previousWorlds = nullptr;
    void configure(Bor_GameManagerConfig_Template& config) override {
        // The teleport test looks for this id in the first fade line of the flow log.
        config.m_worldMapTeleportFade = StringID("wm fade");
    }
    // Puts a spot into the scene and registers its path under the tag. The same tag serves as log
    // name, friendly name and StringID key, so setJustCompletedSpot(StringID("lvl_next"), 0) leads
    // back to the actor whose lines start with "lvl_next". Registration is flushed before the path
    // is taken, so the path describes an actor already in the scene.
    OpeningSpot* spot(const char* tag, const Vec3d& at) {
        OpeningSpot* actor = new OpeningSpot(tag);
        actor->setUserFriendly(String8(tag));
        Scene* scene = world()->getRootScene();
        scene->registerPickable(actor);
        scene->flushPending(0);
        actor->setPos(at);
        ObjectPath path;
        SceneObjectPathUtils::getAbsolutePathFromObject(actor, path);
        m_gm->setWMSpotObjectPath(StringID(tag), path);
        return actor;
    }
    Unlock& unlock() { return m_gm->m_seqWorldMapUnlock; }
    // Keeps the flow log lines with the word fade between spaces, such as "start fade 12 0" or
    // "stop fade 1", in their logged order.
    static std::vector<std::string> fades() {
        std::vector<std::string> out;
        for (const std::string& line : gamemanagertest::flowLog())
            if (line.find(" fade ") != std::string::npos)
                out.push_back(line);
        return out;
    }
    WMTeleport& teleport() { return m_gm->m_seqWorldMapTeleport; }
    // The unlock's states, one update of 0.25 s each, until it leaves the list.
    std::vector<i32> runUnlock() {
        std::vector<i32> states;
        // The state is noted before each update, so the first entry is the state right after the
        // trigger. A negative isPlayingSeq means the sequence has left the list. The limit of 20
        // keeps a stuck sequence from hanging the test; its overlong list then fails the
        // comparison.
        for (int i = 0; i < 20 && m_gm->isPlayingSeq(&unlock()) >= 0; ++i) {
            states.push_back(unlock().m_state);
            m_gm->update(0.25f);
        }
        return states;
    }
};

TEST_F(WorldMapSequenceTest, TheUnlockShowsTheScoreThenOpensTheJustCompletedSpotsPaths) {
    OpeningSpot* here = spot("lvl_here", Vec3d(4.f, 5.f, 0.f));
    OpeningSpot* next = spot("lvl_next", Vec3d(8.f, 5.f, 0.f));
    next->fetchesToOpen = 2;
    struct Row {
        const char* name;
        bool display;
        int busy;
        bool contentActor;
        std::vector<i32> states;
    };
    // Two zeros at 0.25 s each are the first half second. In the second row, state 1 is seen three
    // times: two busy answers and the free one that ends the wait.
    const Row rows[] = {
        {"nobody shows the score", false, 0, false, {0, 0, 3, 3}},
        {"the score shows, busy for two questions", true, 2, false, {0, 0, 1, 1, 1, 3, 3}},
        {"content presented", false, 0, true, {0, 0, 2, 3, 3}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The display lives for one row, so its registration is gone before the next row starts.
        std::unique_ptr<ScoreDisplay> display(row.display ? new ScoreDisplay() : nullptr);
        if (display)
            display->busyFetches = row.busy;
        LoggingActor* content = row.contentActor ? placed("content", Vec3d()) : nullptr;
        m_gm->m_contentUnlockActor = content ? content->getRef() : ObjectRef();
        // The spots are shared by the rows. Without the reset, lvl_next would already have its two
        // questions behind it and answer open at once from the second row on.
        here->m_fetches = next->m_fetches = 0;
        // The list is filled again for each row because a finished run empties it. lvl_next goes
        // in first, which sets the order of the expected log lines.
        unlock().setJustCompletedSpot(StringID("lvl_next"), 0);
        unlock().setJustCompletedSpot(StringID("lvl_here"), 1);
        heroLog().clear();
        m_gm->triggerWorldMapUnlockSequence(ActorRef(here));
        EXPECT_EQ(runUnlock(), row.states);
        // Both spots are told to open, then both are asked in rounds. lvl_next is still opening in
        // round one, so a second round follows, and lvl_here is asked again although it was open.
        EXPECT_EQ(heroLog(), (std::vector<std::string>{"lvl_next opens", "lvl_here opens", "lvl_next opening",
                                                       "lvl_here open", "lvl_next open", "lvl_here open"}));
        if (display) {
            // The score appears once, at the spot passed to the trigger, not at lvl_next at (8,
            // 5).
            EXPECT_EQ(display->shownAt, std::vector<Vec3d>{Vec3d(4.f, 5.f, 0.f)});
        }
        if (content) {
            EXPECT_EQ(content->isEnabled(), 0) << "the presentation is over";
        }
        EXPECT_EQ(unlock().m_state, Unlock::State_Idle);
        EXPECT_EQ(unlock().getJustCompletedCount(), 0u) << "the list goes with the run";
        EXPECT_EQ(m_gm->getPersistentGameData()->m_worldMap.m_lastBrizzleCount, 0u) << "the counts are taken";
        if (content) {
            removeActor(content);
        }
        // Clears the reference so that it does not outlive the actor removed above.
        m_gm->m_contentUnlockActor = ObjectRef();
    }
}

TEST_F(WorldMapSequenceTest, AMissingSpotEndsTheUnlockAndTheListHoldsSixteen) {
    OpeningSpot* here = spot("lvl_here", Vec3d());
    OpeningSpot* gone = spot("lvl_gone", Vec3d());
    // spot() has already registered the path, so the tag is known but leads to an actor that no
    // longer exists.
    removeActor(gone);
    // The missing spot comes first on purpose: the empty log then shows that the walk ends there
    // instead of skipping on to lvl_here.
    unlock().setJustCompletedSpot(StringID("lvl_gone"), 0);
    unlock().setJustCompletedSpot(StringID("lvl_here"), 0);
    m_gm->triggerWorldMapUnlockSequence(ActorRef(here));
    // One step of 0.5 s covers the wait that runUnlock sees as two updates.
    m_gm->update(0.5f);
    EXPECT_TRUE(unlock().isFinished());
    EXPECT_EQ(heroLog(), std::vector<std::string>{}) << "the walk stops at the missing spot";
    m_gm->update(0.1f);
    // A finished sequence leaves the list on a later update, so being finished and being off the
    // list are checked separately.
    EXPECT_LT(m_gm->isPlayingSeq(&unlock()), 0);

    // Without the spot's actor the run ends as it starts.
    m_gm->triggerWorldMapUnlockSequence(ActorRef());
    EXPECT_TRUE(unlock().isFinished());

    // Ids 1 to 16 get alternating flags: i = 0 gives id 1 flag 0, i = 1 gives id 2 flag 1.
    for (u32 i = 0; i < 16; ++i)
        unlock().setJustCompletedSpot(StringID(i + 1), i & 1);
    unlock().setJustCompletedSpot(StringID("seventeenth"), 1);
    // The extra spot is dropped and replaces nothing. Finding id 16 below also shows that the
    // earlier runs left no entries behind, as those would have used up places.
    EXPECT_EQ(unlock().getJustCompletedCount(), 16u);
    EXPECT_FALSE(unlock().isJustCompletedSpot(StringID("seventeenth")));
    EXPECT_TRUE(unlock().isJustCompletedSpot(StringID(16u)));
    EXPECT_EQ(unlock().isJustCompletedSpotBWorldOnly(StringID(2u)), 1);
    // A spot that is not listed answers 0, the same as a listed one with flag 0;
    // isJustCompletedSpot tells the two apart.
    EXPECT_EQ(unlock().isJustCompletedSpotBWorldOnly(StringID("absent")), 0);
}

TEST_F(WorldMapSequenceTest, TheTeleportWaitsForTheDestinationShowsTheIndicatorAfterTwoSecondsAndGivesUpAtTen) {
    LoggingActor* from = placed("from", Vec3d());
    LoggingActor* to = placed("to", Vec3d(30.f, 4.f, 0.f));
    LoggingActor* indicator = placed("indicator", Vec3d());
    indicator->disable();
    m_gm->m_loadNotificationActor = indicator->getRef();
    struct Row {
        const char* name;
        int loadingUpdates; // updates of 0.5 s before the world is ready; -1 never
        bool indicatorShown;
        int blackUpdates; // updates spent waiting in the dark
    };
    // The world becomes ready just before the update that notices it, so 3 loading updates give 4
    // dark ones. That is 1.5 s of waiting, too short for the indicator; 6 updates make 3 s and
    // show it. Without readiness the wait lasts 21 updates, or 10.5 s, the first step beyond 10 s.
    const Row rows[] = {
        {"ready at once", 0, false, 1},
        {"ready within two seconds", 3, false, 4},
        {"ready after three seconds", 6, true, 7},
        {"never ready", -1, true, 21},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Both -1 and positive counts start with the world loading. The check inside the loop
        // needs a positive count, so -1 leaves it loading throughout.
        world()->setLoading(row.loadingUpdates != 0 ? 1 : 0);
        heroLog().clear();
        gamemanagertest::flowLog().clear();
        m_gm->triggerWorldMapTeleportSequence(ActorRef(from), ActorRef(to));
        // An ASSERT, because the next line dereferences the view; the one on fades() likewise
        // guards the index 0.
        ASSERT_NE(teleport().getPrefetchView(), nullptr);
        // The prefetched area starts 10 units left of and 10 below the destination: (30, 4) gives
        // (20, -6).
        EXPECT_EQ(teleport().getPrefetchView()->getTargetAABB().getMin(), Vec2d(20.f, -6.f));
        // The mask is static, shared by all worlds. It is widened while the destination is
        // prefetched and has to be back at 7 when the teleport ends.
        EXPECT_EQ(World::m_loadResourcesMask, 0xFFFFFFFFu);
        ASSERT_FALSE(fades().empty());
        EXPECT_EQ(fades()[0], "start fade " + std::to_string(StringID("wm fade").getId()) + " 0");
        int black = 0;
        bool shown = false;
        // The cap of 40 updates, 20 s, ends the loop if the sequence never leaves the dark state.
        while (teleport().m_state == WMTeleport::State_FadeBlack && black < 40) {
            if (row.loadingUpdates > 0 && black == row.loadingUpdates)
                world()->setLoading(0);
            m_gm->update(0.5f);
            // Remembers that the indicator was seen at some point, as it is hidden again by the
            // time the loop ends.
            shown = shown || indicator->isEnabled();
            ++black;
        }
        EXPECT_EQ(black, row.blackUpdates);
        EXPECT_EQ(shown, row.indicatorShown);
        EXPECT_EQ(indicator->isEnabled(), 0) << "hidden once the wait is over";
        EXPECT_EQ(heroLog(), (std::vector<std::string>{"p0 to actor " + std::to_string(to->getRef().getValue()),
                                                       "p1 to actor " + std::to_string(to->getRef().getValue())}));
        m_gm->update(0.5f);
        EXPECT_LT(m_gm->isPlayingSeq(&teleport()), 0) << "the screen cleared";
        EXPECT_EQ(teleport().getPrefetchView(), nullptr);
        EXPECT_EQ(World::m_loadResourcesMask, 7u);
    }
    // The last row leaves the world loading, so the flag is cleared before the fixture is torn
    // down.
    world()->setLoading(0);
}

TEST_F(WorldMapSequenceTest, ADestinationGoneWhileTheScreenDarkensEndsTheTeleportWithoutMovingAnyone) {
    LoggingActor* to = placed("to", Vec3d(30.f, 4.f, 0.f));
    m_gm->triggerWorldMapTeleportSequence(ActorRef(), ActorRef(to));
    // The destination is removed after the trigger accepted it and before the first update.
    // Clearing the flow log here drops the starting fade, leaving the stop as the one expected
    // line.
    removeActor(to);
    gamemanagertest::flowLog().clear();
    m_gm->update(0.5f);
    EXPECT_TRUE(teleport().isFinished());
    EXPECT_EQ(heroLog(), std::vector<std::string>{}) << "nobody is sent to the actor that is gone";
    EXPECT_EQ(fades(), std::vector<std::string>{"stop fade 1"});
    EXPECT_EQ(teleport().getPrefetchView(), nullptr);
    // A destination missing from the start: no view, ended at once.
    m_gm->update(0.1f);
    m_gm->triggerWorldMapTeleportSequence(ActorRef(), ActorRef());
    EXPECT_TRUE(teleport().isFinished());
    EXPECT_EQ(teleport().getPrefetchView(), nullptr);
}

TEST_F(WorldMapSequenceTest, LeavingTheRoomShowsTheWorldRecapAndTheNewPanelOnceTheScreenClears) {
    struct Listener : IEventListener {
        Listener() {
            EventManager::instance()->registerEvent(Bor_EventWMDisplayWorldRecap::GetClassCRCStatic(), this);
            EventManager::instance()->registerEvent(Bor_EventWMShowNewNotification::GetClassCRCStatic(), this);
        }
        ~Listener() {
            EventManager::instance()->unregisterEvent(Bor_EventWMDisplayWorldRecap::GetClassCRCStatic(), this);
            EventManager::instance()->unregisterEvent(Bor_EventWMShowNewNotification::GetClassCRCStatic(), this);
        }
        void onEvent(Event* event) override {
            if (auto* recap = DynamicCast<Bor_EventWMDisplayWorldRecap>(event))
                heard.push_back("recap " + std::to_string(recap->m_worldTag.getId()) + " " +
                                std::to_string(recap->m_show));
            else if (auto* fresh = DynamicCast<Bor_EventWMShowNewNotification>(event))
                heard.push_back("new " + std::to_string(fresh->m_value));
        }
        std::vector<std::string> heard;
    };
    Bor_PersistentGameData_WorldMap& map = m_gm->getPersistentGameData()->m_worldMap;
    map.m_currentWorldTag = StringID("world_a");
    const std::string recap = "recap " + std::to_string(StringID("world_a").getId()) + " 1";
    struct Row {
        int entering;
        const char* level; // null: none current
        std::vector<std::string> heard;
    };
    // The recap needs both leaving and no current level. With a level set, leaving gives just the
    // new panel, and entering gives neither.
    const Row rows[] = {{0, nullptr, {recap, "new 1"}}, {0, "lvl_a", {"new 1"}}, {1, nullptr, {}}};
    for (const Row& row : rows) {
        // A new listener per row starts with an empty list and unregisters when the row ends.
        Listener listener;
        map.m_currentLevelTag = row.level ? StringID(row.level) : StringID();
        Bor_GameManagerSequenceChangeRoom& room = m_gm->m_seqChangeRoom;
        room.m_enterRoom = row.entering;
        // updateFadeToGame is called directly, without the earlier steps of the sequence, so the
        // test supplies the view whose release is checked below.
        room.m_prefetch.setView(View::createView("room", 0, 1));
        room.updateFadeToGame(0.1f);
        EXPECT_EQ(listener.heard, row.heard);
        EXPECT_TRUE(room.isFinished());
        EXPECT_EQ(room.m_prefetch.getView(), nullptr);
        EXPECT_EQ(World::m_loadResourcesMask, 7u);
    }
}

} // namespace
