// The attract mode of the game's movie component: the fixed order of the
// movies, the idle and between waits on the system clock, input stopping a
// movie and restarting the wait, and the start button skipping a movie
// after its least time; and the demo menu's activation.
#include <gtest/gtest.h>
#include <sdk/host/HostConfig.h>
#include <sdk/os/OS.h>

#include <memory>
#include <string>
#include <vector>

#include "core/file/Path.h"
#include "engine/actors/Actor.h"
#include "engine/boot/GameInterface.h"
#include "engine/boot/Singletons.h"
#include "engine/scene/Scene.h"
#include "engine/video/VideoAdapter.h"
#include "engine/world/World.h"
#include "game/screens/Bor_MenuE3Component.h"
#include "game/screens/Bor_MoviePlayerComponent.h"
#include "tests/adapters/wii/SoundTestDisc.h"
#include "tests/engine/input/InputTestSupport.h"
#include "tests/game/manager/GameManagerTestSupport.h"
#include "tools/sound_writer/SoundWriter.h"

namespace {

using namespace ZOK;
using namespace gamemanagertest;
using inputtest::ClockSystemAdapter;
using inputtest::ScriptedInputAdapter;
typedef Bor_MoviePlayerComponent Movie;

// A screen that lets movies open or not, as the test says.
int& screenAllowsMovies() {
    // One value for the whole process, handed out by reference: the screen is created through the
    // game's factory, so a test steers it here without holding the object. It outlives a test,
    // which is why SetUp puts it back to 1.
    static int s_allow = 1;
    return s_allow;
}

// Only canOpenMovie has an effect. It reads the switch at each call, so a test can change the
// answer while the screen is up.
class AttractScreen : public GameScreenBase {
    ZOK_DECLARE_CLASS_CRC(AttractScreen, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(AttractScreen, MemoryId::mId_Factory)

public:
    void init() override {}
    void close() override {}
    void update() override {}
    void checkSignInOutChanges() override {}
    int canOpenMovie() override { return screenAllowsMovies(); }
};

class AttractMoviesTest : public GameManagerFixture {
public:
    void SetUp() override {
        // Copied before the virtual clock is switched on, so that TearDown can hand back the
        // settings as they stood before this test.
        m_config = *HostGetConfig();
        HostSetVirtualClock(1);
        GameManagerFixture::SetUp();
        // In place of the fixture's still clock while the test runs.
        m_clock.reset(new ClockSystemAdapter());
        m_input.reset(new ScriptedInputAdapter());
        screenAllowsMovies() = 1;
        m_game = &makeInitialised();
        // The name must be registered before the change is asked for, since the factory creates
        // the screen from it. The change is only posted at first; the update with a zero step lets
        // the manager act on it without any time passing.
        GameInterface::instance()->getScreenFactory().RegisterObject<AttractScreen>();
        ASSERT_EQ(m_game->postGameScreenChangeByName("AttractScreen", 0, nullptr), 1);
        m_game->update(0.f);
        // The movies' disc once the configuration is read.
        m_disc.reset(new soundtest::SoundTestDisc());
        // Two seconds each at 30 frames a second.
        for (const char* name : {"movie/a", "movie/b", "movie/c"})
            m_disc->write(std::string(name) + "_16x9_WII.bik", tools::writeFakeMovie(60, 4, 1, 30));
        m_video.reset(new VideoAdapter());
        // frame() advances the count in the shared singletons, so the starting value is kept and
        // put back in TearDown.
        m_frame = Singletons::m_this.getFrameCount();
        m_tpl.m_autoPlay = 0;
        // The two delays differ on purpose: getWaitLength then tells whether a wait followed input
        // (3 s) or the end of a movie (1 s).
        m_tpl.m_idleDelay = 3.f;
        m_tpl.m_betweenDelay = 1.f;
        m_tpl.m_movies.push_back(String("movie/a"));
        m_tpl.m_movies.push_back(String("movie/b"));
    }
    // Runs against the order of SetUp: the actor with its movie component goes first, while the
    // video adapter, the disc and the input are still there. The test's clock goes before the base
    // fixture's own teardown.
    void TearDown() override {
        m_actor.reset();
        m_video.reset();
        m_disc.reset();
        m_game->destroyInternal();
        m_input.reset();
        m_clock.reset();
        GameManagerFixture::TearDown();
        Singletons::m_this.setFrameCount(m_frame);
        HostRestoreConfig(&m_config);
    }
    // Builds a fresh component from m_tpl as it stands now, so a test edits the template first.
    // The template is set before onActorLoaded, which needs it. A second call replaces the actor,
    // and a pointer from the earlier call must not be used after that.
    Movie* make() {
        m_actor.reset(new Actor());
        m_movie = new Movie();
        m_movie->setTemplate(&m_tpl);
        m_actor->addComponent(m_movie);
        m_movie->onActorLoaded(Pickable::HotReload_None);
        return m_movie;
    }
    // One frame of dt seconds: the clocks, the decoder, the component; the
    // pads' just-released states last one frame.
    void frame(f32 dt = 0.1f) {
        // Time moves before the component's Update, so Update sees this frame's clock and decoder
        // state. The buttons are let go only after it, which gives a release exactly one Update in
        // which to be noticed.
        Singletons::m_this.advanceFrame();
        m_clock->m_now += dt;
        // The host clock counts ticks, so 0.1 s becomes a tenth of OS_TIMER_CLOCK. It must keep
        // step with m_now above, which counts seconds.
        HostAdvanceTime(OSTime(f64(dt) * OS_TIMER_CLOCK));
        m_video->update(dt);
        m_movie->Update(dt);
        for (u32 b = 0; b < InputAdapter::ButtonCount; ++b)
            if (m_input->m_status[0][b] == InputAdapter::PressStatus_JustReleased)
                m_input->m_status[0][b] = InputAdapter::PressStatus_Released;
    }
    void frames(int n, f32 dt = 0.1f) {
        for (int i = 0; i < n; ++i)
            frame(dt);
    }
    // Takes effect in the next frame(), which also ends it; a test that wants a second release has
    // to call this again.
    void release(u32 button) { m_input->setButton(0, button, InputAdapter::PressStatus_JustReleased); }

    HostConfig m_config{};
    std::unique_ptr<ClockSystemAdapter> m_clock;
    std::unique_ptr<ScriptedInputAdapter> m_input;
    std::unique_ptr<soundtest::SoundTestDisc> m_disc;
    std::unique_ptr<VideoAdapter> m_video;
    RecordingGameManager* m_game = nullptr;
    Bor_MoviePlayerComponent_Template m_tpl;
    std::unique_ptr<Actor> m_actor;
    // Not deleted by the fixture; valid only as long as the actor it was added to.
    Movie* m_movie = nullptr;
    u32 m_frame = 0;
};

// The expected rows are the full order written twice, for example 3, 1, 2, 0 and again 3, 1, 2, 0
// for four movies, so the refill is checked as well as the first pass.
TEST_F(AttractMoviesTest, TheOrderIsFixedForEachCountAndRefillsOnceThroughTheList) {
    const std::vector<std::vector<u32>> expected = {
        {0, 0}, {1, 0, 1, 0}, {1, 2, 0, 1, 2, 0}, {3, 1, 2, 0, 3, 1, 2, 0}, {3, 4, 1, 2, 0, 3, 4, 1, 2, 0}};
    for (u32 n = 1; n <= 5; ++n) {
        m_tpl.m_movies.clear();
        for (u32 i = 0; i < n; ++i)
            m_tpl.m_movies.push_back(String("movie/not_there"));
        // A new component for each count starts with an empty record and an unfilled order.
        Movie* movie = make();
        std::vector<u32> order;
        // None of these names was written to the disc, yet each attempt is recorded, so the order
        // can be read without playing anything.
        for (u32 k = 0; k < 2 * n; ++k)
            movie->playRandomMovie();
        const Movie::Record& record = movie->getRecord();
        // playedCount may run past the log's capacity, so both limits are needed to stay inside
        // the array.
        for (u32 k = 0; k < record.playedCount && k < Movie::Record::MaxLogged; ++k)
            order.push_back(record.played[k]);
        std::vector<u32> want = expected[n - 1];
        // Cuts the expected list to what the log can hold; the minimum keeps resize from padding a
        // shorter list with zeros.
        want.resize(std::min<size_t>(want.size(), Movie::Record::MaxLogged));
        EXPECT_EQ(order, want) << n << " movies";
        EXPECT_EQ(record.playedCount, 2 * n);
    }
    // No movies: the attract mode goes off and nothing plays.
    m_tpl.m_movies.clear();
    Movie* movie = make();
    movie->playRandomMovie();
    EXPECT_EQ(movie->getMode(), Movie::Mode_Off);
    EXPECT_EQ(movie->getRecord().playedCount, 0u);
    EXPECT_EQ(m_video->getOpenCount(), 0u);
}

// Each of the first two rows has one reason for the mode to go off, and the last has neither, so
// it waits. The 50 further frames make 5 s, well past the 3 s delay, so a wait still running would
// have played something.
TEST_F(AttractMoviesTest, TheFirstUpdateTurnsTheModeOffWithoutADelayOrWithAMovieOfItsOwn) {
    struct Row {
        f32 idle;
        const char* own;
        i32 mode;
    } rows[] = {{0.f, "", Movie::Mode_Off}, {3.f, "movie/c", Movie::Mode_Off}, {3.f, "", Movie::Mode_Waiting}};
    for (const Row& row : rows) {
        m_tpl.m_idleDelay = row.idle;
        m_tpl.m_movie = Path(row.own);
        Movie* movie = make();
        frame();
        EXPECT_EQ(movie->getMode(), row.mode) << row.idle << " " << row.own;
        // Never an attract movie when off, however long the pads rest.
        frames(50);
        if (row.mode == Movie::Mode_Off) {
            EXPECT_EQ(movie->getRecord().playedCount, 0u);
        }
    }
}

// Follows one component through both kinds of wait: idle wait, movie 1, between wait, movie 0,
// then a stop by input and the idle wait again.
TEST_F(AttractMoviesTest, IdlePadsPlayTheMoviesInOrderTheBetweenDelayApartAndInputStopsOne) {
    Movie* movie = make();
    frame(); // mode 2, the wait of 3 s from the next frame's clock
    // Thirty frames of 0.1 s bring the wait to its 3 s, and the movie starts only with the frame
    // after them: the delay must be exceeded, not just met.
    frames(30);
    EXPECT_EQ(movie->getMode(), Movie::Mode_Waiting) << "3 s reached, not passed";
    frame();
    ASSERT_EQ(movie->getMode(), Movie::Mode_Playing);
    EXPECT_EQ(movie->getAttractMovie(), 1) << "two movies: the second first";
    EXPECT_TRUE(movie->getPlayer().isOpen());
    // The movie runs its 2 s; the between delay of 1 s follows.
    frames(21);
    // 60 pictures at 30 a second last 2 s, or 20 frames here; the 21st carries the movie past its
    // end.
    EXPECT_EQ(movie->getMode(), Movie::Mode_Waiting);
    EXPECT_EQ(movie->getWaitLength(), 1.0);
    // 1.1 s, just over the between delay of 1 s.
    frames(11);
    ASSERT_EQ(movie->getMode(), Movie::Mode_Playing);
    EXPECT_EQ(movie->getAttractMovie(), 0);
    // A stick past half-way stops it; the idle wait starts again.
    frames(5);
    m_input->setPos(0, 1, -0.51f);
    frame();
    // frame() ends button releases but leaves the axes alone, so the stick has to be centred by
    // hand or it would go on counting as input.
    m_input->setPos(0, 1, 0.f);
    EXPECT_EQ(movie->getMode(), Movie::Mode_Waiting);
    EXPECT_FALSE(movie->getPlayer().isOpen());
    // A movie stopped by input is followed by the long idle delay, not the 1 s used after one that
    // ran to its end. It still counts as played.
    EXPECT_EQ(movie->getWaitLength(), 3.0);
    EXPECT_EQ(movie->getRecord().stoppedByInput, 1u);
    EXPECT_EQ(movie->getRecord().playedCount, 2u);
}

// Each block of 60 frames is twice the idle delay, so a wait that was merely paused or ignored the
// condition would have started a movie.
TEST_F(AttractMoviesTest, AHeldStickOrAScreenThatRefusesMoviesRestartsTheWaitEveryFrame) {
    Movie* movie = make();
    frame();
    m_input->setPos(0, 0, 0.8f);
    frames(60);
    EXPECT_EQ(movie->getMode(), Movie::Mode_Waiting) << "6 s with the stick held";
    m_input->setPos(0, 0, 0.f);
    screenAllowsMovies() = 0;
    frames(60);
    EXPECT_EQ(movie->getMode(), Movie::Mode_Waiting) << "6 s off the press-start page";
    screenAllowsMovies() = 1;
    // Both obstacles are gone and the wait counts from the last refused frame: 3.1 s are enough
    // for one movie, and the 12 s before have added none.
    frames(31);
    EXPECT_EQ(movie->getMode(), Movie::Mode_Playing);
    EXPECT_EQ(movie->getRecord().playedCount, 1u);
}

// The start button is read two frames after framesBeforePress, because the A press takes one. With
// 8 that is the tenth frame, about 1.0 s and not past the least time; with 15 it is about 1.7 s,
// past it but before the movie's end at 2 s, so a closed player can only mean a skip.
TEST_F(AttractMoviesTest, AMovieOfItsOwnIsSkippedWithStartOnlyAfterItsLeastTimeAndWhenAllowed) {
    struct Row {
        int skippable;
        int framesBeforePress; // at 0.1 s
        bool skipped;
    } rows[] = {{1, 8, false}, {1, 15, true}, {0, 15, false}};
    for (const Row& row : rows) {
        m_tpl.m_movie = Path("movie/c");
        m_tpl.m_skippable = row.skippable;
        m_tpl.m_minTimeBeforeSkip = 1.f;
        Movie* movie = make();
        frame();
        ASSERT_EQ(movie->getMode(), Movie::Mode_Off);
        // With the attract mode off and m_autoPlay at 0, the movie of its own is started by this
        // call.
        movie->playMovie();
        frames(row.framesBeforePress);
        release(InputAdapter::Button_A); // not start: never a skip
        frame();
        EXPECT_TRUE(movie->getPlayer().isOpen());
        release(InputAdapter::Button_Plus);
        frame();
        EXPECT_EQ(!movie->getPlayer().isOpen(), row.skipped) << row.skippable << " " << row.framesBeforePress;
        // skippedAt stays negative until a skip happens, so its sign must agree with the closed
        // player.
        EXPECT_EQ(movie->getRecord().skippedAt >= 0.f, row.skipped);
        movie->stopMovie(0);
    }
}

TEST_F(AttractMoviesTest, InputIsAJustReleasedButtonButHomeOrAnAxisPastHalfWay) {
    Movie* movie = make();
    struct Row {
        u32 button; // ButtonCount: none
        InputAdapter::PressStatus status;
        u32 axis; // 6: none polled
        f32 value;
        int any;
        int start;
    } rows[] = {
        {InputAdapter::Button_Home, InputAdapter::PressStatus_JustReleased, 6, 0.f, 0, 0},
        {InputAdapter::Button_B, InputAdapter::PressStatus_JustReleased, 6, 0.f, 1, 0},
        {InputAdapter::Button_B, InputAdapter::PressStatus_Pressed, 6, 0.f, 0, 0},
        {InputAdapter::Button_Plus, InputAdapter::PressStatus_JustReleased, 6, 0.f, 1, 1},
        {InputAdapter::Button_Plus, InputAdapter::PressStatus_JustPressed, 6, 0.f, 0, 0},
        {InputAdapter::ButtonCount, InputAdapter::PressStatus_Released, 2, -0.51f, 1, 0},
        {InputAdapter::ButtonCount, InputAdapter::PressStatus_Released, 5, 0.5f, 0, 0},
        {InputAdapter::ButtonCount, InputAdapter::PressStatus_Released, 6, 0.9f, 0, 0},
    };
    for (const Row& row : rows) {
        ScriptedInputAdapter& pads = *m_input;
        // No frame() runs here to end a release, so every row first clears the buttons and axes
        // left by the row before.
        for (u32 b = 0; b < InputAdapter::ButtonCount; ++b)
            pads.setButton(0, b, InputAdapter::PressStatus_Released);
        for (u32 a = 0; a < 6; ++a)
            pads.setPos(0, a, 0.f);
        if (row.button < InputAdapter::ButtonCount)
            pads.setButton(0, row.button, row.status);
        if (row.axis < 6)
            pads.setPos(0, row.axis, row.value);
        EXPECT_EQ(movie->isInputChanged(0), row.any) << row.button << " " << row.axis;
        EXPECT_EQ(movie->isInputChanged(1), row.start) << row.button << " " << row.axis;
    }
}

// --- the demo menu ---

class MenuE3Test : public GameManagerFixture {
public:
    // The settings are copied when the component is loaded, so m_tpl has to be filled in before
    // this call.
    Bor_MenuE3Component* make() {
        m_actor.reset(new Actor());
        m_menu = new Bor_MenuE3Component();
        m_menu->setTemplate(&m_tpl);
        m_actor->addComponent(m_menu);
        m_menu->onActorLoaded(Pickable::HotReload_None);
        return m_menu;
    }
    Bor_MenuE3Component_Template m_tpl;
    std::unique_ptr<Actor> m_actor;
    Bor_MenuE3Component* m_menu = nullptr;
};

TEST_F(MenuE3Test, LoadingCopiesTheSettingsAndWithoutAnimationsOrMusicActivationDoesNothing) {
    m_tpl.m_intSetting = 7;
    m_tpl.m_firstOffset = Vec2d(1.f, 2.f);
    m_tpl.m_floatSetting = 0.25f;
    Bor_MenuE3Component* menu = make();
    EXPECT_EQ(menu->getIntSetting(), 7);
    EXPECT_EQ(menu->getOffset(), Vec2d(1.f, 2.f));
    EXPECT_EQ(menu->getFloatSetting(), 0.25f);
    menu->onBecomeActive();
    // -1 means no animation was chosen; activation must leave it so when the actor has no
    // animation component.
    EXPECT_EQ(menu->getAnimIndex(), -1) << "no animation component";
    EXPECT_EQ(menu->getMusicStarts(), 0u) << "no music id";
    // Update and Receive do nothing; inactivation without a listener leaves
    // nothing to remove, with one it is removed once.
    menu->Update(0.1f);
    menu->Receive(0, 1.f, StringID("MENU_VALID"));
    menu->onBecomeInactive();
    EXPECT_EQ(menu->isListenerRegistered(), 0);
    // Sets the flag by hand, as activation registered nothing here; the next inactivation has to
    // clear it.
    menu->setListenerRegistered(1);
    menu->onBecomeInactive();
    EXPECT_EQ(menu->isListenerRegistered(), 0);
}

// --- the scenes' music themes ---

class ThemeRecordingManager : public RecordingGameManager {
public:
    // Keeps the ids in the order of the calls, so a test can check both which themes were handed
    // over and their sequence.
    void setMusicTheme(const StringID& id) override { m_themes.push_back(id); }
    std::vector<StringID> m_themes;
};

// The scene without a theme sits between the two others, which shows that it is passed over
// without ending the walk. The world is declared after its scenes, so it is destroyed before them.
TEST_F(MenuE3Test, EveryThemedSceneOfAWorldHandsItsThemeOnceInOrder) {
    Scene plain;
    Scene first;
    Scene second;
    World world;
    first.setMusicTheme(StringID("theme_cave"));
    second.setMusicTheme(StringID("theme_sea"));
    world.addScene(&first);
    world.addScene(&plain);
    world.addScene(&second);
    std::unique_ptr<ThemeRecordingManager> game(new ThemeRecordingManager());
    game->setMusicThemesOf(&world);
    EXPECT_EQ(game->m_themes, (std::vector<StringID>{StringID("theme_cave"), StringID("theme_sea")}));
    // A null world is accepted and adds no call: the two themes recorded before are still the only
    // ones.
    game->setMusicThemesOf(nullptr);
    EXPECT_EQ(game->m_themes.size(), 2u);
    game.reset();
    EXPECT_FALSE(Scene().getMusicTheme().isValid()) << "a scene sets none by default";
}

} // namespace
