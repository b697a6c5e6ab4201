/*
 * Checks when a movie component starts, stops and reports its movie. A movie is opened by
 * activation, by the first update after a loading screen, or by a broadcast EventPlayMovie, and
 * the component's listener calls are logged in order. Each simulated frame moves the frame count,
 * the virtual clock and the video adapter before it updates the component. The fixture changes
 * global state (host configuration, world services, event manager and frame count), which it saves
 * or installs in SetUp and puts back in TearDown.
 */
#include "engine/display/MoviePlayerComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "SmallComponentTestSupport.h"
#include <sdk/host/HostConfig.h>
#include <sdk/os/OS.h>

#include "engine/boot/Singletons.h"
#include "engine/events/EventManager.h"
#include "engine/video/VideoAdapter.h"
#include "engine/video/videoHandle.h"
#include "engine/world/WorldGameServices.h"
#include "tests/adapters/wii/SoundTestDisc.h"
#include "tools/sound_writer/SoundWriter.h"

namespace {

using namespace ZOK;
using namespace smallcomptest;

// Stands in for the game's services so that a test can raise and lower the loading screen through
// m_visible.
class LoadingScreen : public WorldGameServices {
public:
    bool isLoadingVisible() const override { return m_visible; }
    bool m_visible = false;
};

// Records the listener calls in order.
class ListeningMovieComponent : public MoviePlayerComponent {
public:
    void onMovieStarted() override { m_calls.push_back("started"); }
    void onMovieStopped() override { m_calls.push_back("stopped"); }
    void onMoviePaused() override { m_calls.push_back("paused"); }
    void onFadeInEnded() override { m_calls.push_back("fade-in ended"); }
    std::vector<std::string> m_calls;
};

class ListeningMovieComponent_Template : public MoviePlayerComponent_Template {
public:
    ActorComponent* createComponent() const override {
        return new (MemoryId::mId_ConfigTemplate) ListeningMovieComponent();
    }
};

class MoviePlayerComponentTest : public SmallComponentFixture {
protected:
    void SetUp() override {
        SmallComponentFixture::SetUp();
        // Copied before the virtual clock is switched on, so that TearDown can restore the host as
        // it was. From then on time moves by the HostAdvanceTime calls in frame().
        m_config = *HostGetConfig();
        HostSetVirtualClock(1);
        m_disc.reset(new soundtest::SoundTestDisc());
        // A movie of three frames at 30 a second. The tests ask for movie/intro and still reach
        // this file, so the suffix and extension are added when the movie is opened.
        m_disc->write("movie/intro_16x9_WII.bik", tools::writeFakeMovie(3, 8, 4, 30));
        m_video.reset(new VideoAdapter());
        m_events = EventManager::create();
        m_actors->getComponentsFactory().RegisterObject<MoviePlayerComponent>();
        m_db->getComponentTemplateFactory().RegisterObject<MoviePlayerComponent_Template>();
        WorldGameServices::install(&m_loading);
        m_frame = Singletons::m_this.getFrameCount();
    }
    void TearDown() override {
        // The actor goes first, while the event manager and the video adapter that its component
        // uses still exist. A null m_actor is fine for delete.
        delete m_actor;
        WorldGameServices::install(nullptr);
        EventManager::destroy();
        m_video.reset();
        m_disc.reset();
        Singletons::m_this.setFrameCount(m_frame);
        HostRestoreConfig(&m_config);
        SmallComponentFixture::TearDown();
    }

    // A component of a template with these fields, set up as an actor's
    // load sets it up.
    ListeningMovieComponent* make(const char* movie = "movie/intro", int autoPlay = 1, f32 fadeIn = 0.f,
                                  f32 fadeOut = 0.f) {
        // The template is a fixture member, so it outlives the component that points to it. Fields
        // not set here, such as m_loadInMemory, keep what the test gave them. A second call
        // overwrites m_actor, so the earlier actor must be deleted first.
        m_template.m_movie = Path(movie);
        m_template.m_autoPlay = autoPlay;
        m_template.m_fadeInDuration = fadeIn;
        m_template.m_fadeOutDuration = fadeOut;
        m_actor = Actor::CreateNewObjectStatic();
        auto* c = static_cast<ListeningMovieComponent*>(m_template.createComponent());
        c->setTemplate(&m_template);
        m_actor->addComponent(c);
        c->onActorLoaded(Pickable::HotReload_None);
        return c;
    }
    void frame(MoviePlayerComponent* c, f32 dt = 1.f / 30.f) {
        // The frame count must move first, because the component ignores a second update within
        // the same frame. The adapter then advances the movie before the component looks at it.
        Singletons::m_this.advanceFrame();
        HostAdvanceTime(OSTime(f64(dt) * OS_TIMER_CLOCK));
        m_video->update(dt);
        c->Update(dt);
    }
    void broadcast(int play) {
        // Goes through the event manager and not the actor, so it arrives only if the component
        // has registered there.
        EventPlayMovie e;
        e.m_play = play;
        m_events->broadcastEvent(&e);
    }

    HostConfig m_config{};
    std::unique_ptr<soundtest::SoundTestDisc> m_disc;
    std::unique_ptr<VideoAdapter> m_video;
    EventManager* m_events = nullptr;
    LoadingScreen m_loading;
    ListeningMovieComponent_Template m_template;
    Actor* m_actor = nullptr;
    u32 m_frame = 0;
};

TEST_F(MoviePlayerComponentTest, AutoPlayStartsOnceOnActivationAndTheMovieRunsToItsEnd) {
    ListeningMovieComponent* c = make();
    c->onBecomeActive();
    ASSERT_TRUE(c->getPlayer().isOpen());
    EXPECT_EQ(m_video->getOpenCount(), 1u);
    // Three frames: the first shown at the open, then one an update.
    for (int i = 0; i < 4; ++i)
        frame(c);
    // Four updates are more than the three frames need, so the movie has ended. The open count
    // back at 0 shows that its handle was released as well.
    EXPECT_FALSE(c->getPlayer().isOpen());
    EXPECT_EQ(m_video->getOpenCount(), 0u);
    EXPECT_EQ(c->m_calls, (std::vector<std::string>{"started", "stopped"}));
    // Played once: neither activation nor the update starts it again.
    c->onBecomeActive();
    frame(c);
    EXPECT_FALSE(c->getPlayer().isOpen());
    // The game-wide event plays it again.
    broadcast(1);
    EXPECT_TRUE(c->getPlayer().isOpen());
}

TEST_F(MoviePlayerComponentTest, UnderTheLoadingScreenTheMovieWaitsForTheFirstUpdateAfterIt) {
    m_loading.m_visible = true;
    ListeningMovieComponent* c = make();
    c->onBecomeActive();
    frame(c);
    // The activation opens nothing under the loading screen, but the request is kept: the update
    // after the screen has gone starts the movie without a second activation.
    EXPECT_FALSE(c->getPlayer().isOpen());
    m_loading.m_visible = false;
    frame(c);
    EXPECT_TRUE(c->getPlayer().isOpen());
}

TEST_F(MoviePlayerComponentTest, TwoUpdatesInOneFrameAdvanceOnce) {
    ListeningMovieComponent* c = make("movie/intro", 1, 1.f);
    c->onBecomeActive();
    ASSERT_TRUE(c->getPlayer().isFading());
    // The count is advanced by hand instead of through frame(), so that two updates can share one
    // frame.
    Singletons::m_this.advanceFrame();
    c->Update(0.5f);
    c->Update(0.5f);
    EXPECT_TRUE(c->getPlayer().isFading()) << "the second update of the frame did nothing";
    // One step of 0.5 s in a fade of 1 s puts the volume at 0.5; had both updates counted, the
    // fade would be over.
    EXPECT_FLOAT_EQ(c->getPlayer().getVolume(), 0.5f);
    Singletons::m_this.advanceFrame();
    c->Update(0.5f);
    EXPECT_FALSE(c->getPlayer().isFading());
    EXPECT_EQ(c->m_calls, (std::vector<std::string>{"started", "fade-in ended"}));
}

TEST_F(MoviePlayerComponentTest, TheEventStopsAndNothingHappensWhenNothingPlays) {
    ListeningMovieComponent* c = make("movie/intro", 0, 0.f, 0.5f);
    // Nothing is open yet, so a stop must not reach the listener.
    broadcast(0);
    EXPECT_TRUE(c->m_calls.empty());
    broadcast(1);
    ASSERT_TRUE(c->getPlayer().isOpen());
    c->getPlayer().pause();
    EXPECT_TRUE(c->getPlayer().getHandle()->isPaused());
    // The stop closes a paused movie too, and does not wait for the 0.5 s fade-out of the
    // template.
    broadcast(0);
    EXPECT_FALSE(c->getPlayer().isOpen()) << "a stop closes at once";
    frame(c, 0.25f);
    EXPECT_EQ(c->m_calls, (std::vector<std::string>{"started", "paused", "stopped"}));
}

TEST_F(MoviePlayerComponentTest, AnEmptyPathPlaysNothingAndAMissingFileStops) {
    ListeningMovieComponent* empty = make("");
    empty->onBecomeActive();
    EXPECT_FALSE(empty->getPlayer().isOpen());
    // An empty path does not count as an attempt, unlike the file below that cannot be opened:
    // that one is marked as played and reports a stop without a start.
    EXPECT_FALSE(empty->getPlayer().hasPlayed());
    EXPECT_TRUE(empty->m_calls.empty());
    // Deleted here because the next make() replaces m_actor and would leak this one.
    delete m_actor;
    m_actor = nullptr;

    ListeningMovieComponent* missing = make("movie/none");
    missing->onBecomeActive();
    EXPECT_FALSE(missing->getPlayer().isOpen());
    EXPECT_TRUE(missing->getPlayer().hasPlayed());
    EXPECT_EQ(missing->m_calls, (std::vector<std::string>{"stopped"}));
    // Being marked as played keeps the update from trying the file again.
    frame(missing);
    EXPECT_EQ(missing->m_calls.size(), 1u) << "nothing more automatically";
    EXPECT_EQ(m_video->getOpenCount(), 0u);
}

TEST_F(MoviePlayerComponentTest, TheTemplateRecordRoundTrips) {
    MoviePlayerComponent_Template t;
    EXPECT_EQ(t.m_autoPlay, 1);
    EXPECT_EQ(t.m_loadInMemory, 0);
    t.m_movie = Path("movie/intro");
    t.m_fadeInDuration = 0.5f;
    t.m_fadeOutDuration = 1.5f;
    t.m_loadInMemory = 1;
    const std::vector<u8> bytes = writeObject(t, ESerializeFlag_DataWrite);
    std::vector<u8> tail;
    putFloat(tail, 0.5f);
    putFloat(tail, 1.5f);
    putWord(tail, 1);
    // Compared from the end because the path before it varies in length. The last 12 bytes are the
    // two fade durations and the load-in-memory word, four bytes each.
    EXPECT_EQ(std::vector<u8>(bytes.end() - 12, bytes.end()), tail);
    MoviePlayerComponent_Template back;
    ASSERT_TRUE(readObject(back, bytes, ESerializeFlag_DataRead));
    EXPECT_EQ(back.m_movie, t.m_movie);
    EXPECT_EQ(back.m_loadInMemory, 1);
    EXPECT_EQ(writeObject(back, ESerializeFlag_DataWrite), bytes);
}

TEST_F(MoviePlayerComponentTest, AMovieReadIntoMemoryPlaysAlike) {
    // Set before make(), which leaves this field alone, so the component is loaded with it.
    m_template.m_loadInMemory = 1;
    ListeningMovieComponent* c = make();
    c->onBecomeActive();
    ASSERT_TRUE(c->getPlayer().isOpen());
    EXPECT_EQ(c->getPlayer().getHandle()->getPreload(), 1u);
}

} // namespace
