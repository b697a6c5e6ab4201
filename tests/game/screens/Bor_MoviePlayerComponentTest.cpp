// The game's movie component tells the game manager's current screen what
// its movie does: a movie that cannot start is told as ended at once; a
// start is told only while a movie is open; pause and fade-in end pass on.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/file/Path.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor.h"
#include "engine/boot/GameInterface.h"
#include "engine/video/VideoAdapter.h"
#include "game/screens/Bor_MoviePlayerComponent.h"
#include "tests/game/manager/GameManagerTestSupport.h"

namespace {

using namespace ZOK;
using namespace gamemanagertest;

// The screen is created by the factory from its class name, so the tests hold no object of their
// own to ask; its notifications go to this function-local static instead. It outlives each test,
// which is why SetUp empties it.
std::vector<std::string>& movieScreenLog() {
    static std::vector<std::string> s_log;
    return s_log;
}

// Each of the four movie notifications appends one fixed word, and the other overrides are empty,
// so the log holds movie notifications and nothing else, in the order they came.
class MovieWatchingScreen : public GameScreenBase {
    ZOK_DECLARE_CLASS_CRC(MovieWatchingScreen, GameScreenBase)
    ZOK_DECLARE_CREATE_NEW(MovieWatchingScreen, MemoryId::mId_Factory)

public:
    void init() override {}
    void close() override {}
    void update() override {}
    void checkSignInOutChanges() override {}
    void onStartOfPlayingVideo() override { movieScreenLog().push_back("started"); }
    void onEndOfPlayingVideo() override { movieScreenLog().push_back("ended"); }
    void onPauseOfPlayingVideo() override { movieScreenLog().push_back("paused"); }
    void onEndOfFadeIn() override { movieScreenLog().push_back("fade-in ended"); }
};

class Bor_MoviePlayerComponentTest : public GameManagerFixture {
public:
    void SetUp() override {
        GameManagerFixture::SetUp();
        movieScreenLog().clear();
        // Made before the game and the movie component, and released in TearDown only after both
        // are done with.
        m_video.reset(new VideoAdapter());
        m_game = &makeInitialised();
        // The class has to be registered before the next line asks for the screen by name.
        GameInterface::instance()->getScreenFactory().RegisterObject<MovieWatchingScreen>();
        ASSERT_EQ(m_game->postGameScreenChangeByName("MovieWatchingScreen", 0, nullptr), 1);
        // The change is only posted above; this update carries it out, so the screen is current
        // from here on.
        m_game->update(0.f);
        ASSERT_NE(DynamicCast<MovieWatchingScreen>(m_game->getCurrentGameScreen()), nullptr);
        m_tpl.m_movie = Path("movie/not_on_the_disc.bik");
        // With auto play off, loading the actor leaves the log empty, and a test's own call to
        // playMovie is the first to add to it.
        m_tpl.m_autoPlay = 0;
        m_actor.reset(new Actor());
        m_movie = new Bor_MoviePlayerComponent();
        // The component is given the address of the fixture's member, so a test can't replace the
        // template object while the actor lives. It is set before onActorLoaded runs.
        m_movie->setTemplate(&m_tpl);
        m_actor->addComponent(m_movie);
        m_movie->onActorLoaded(Pickable::HotReload_None);
    }
    void TearDown() override {
        // The actor goes first, while the game, the screen and the video adapter its component
        // works with still exist.
        m_actor.reset();
        m_game->destroyInternal();
        m_video.reset();
        GameManagerFixture::TearDown();
    }

    std::unique_ptr<VideoAdapter> m_video;
    RecordingGameManager* m_game = nullptr;
    Bor_MoviePlayerComponent_Template m_tpl;
    std::unique_ptr<Actor> m_actor;
    // Handed to m_actor by addComponent and not deleted by the fixture; don't use it once m_actor
    // is reset.
    Bor_MoviePlayerComponent* m_movie = nullptr;
};

using Log = std::vector<std::string>;

TEST_F(Bor_MoviePlayerComponentTest, AMovieThatCannotStartIsToldToTheScreenAsEndedAtOnce) {
    m_movie->playMovie();
    EXPECT_FALSE(m_movie->getPlayer().isOpen());
    // Comparing the whole log also proves that no "started" came before the end.
    EXPECT_EQ(movieScreenLog(), Log({"ended"})) << "no start, the end at once";
    // Stopping with nothing open tells nothing more.
    m_movie->stopMovie(0);
    // The log was not cleared in between, so the same single entry shows that the stop added
    // nothing.
    EXPECT_EQ(movieScreenLog(), Log({"ended"}));
}

TEST_F(Bor_MoviePlayerComponentTest, EachNotificationReachesTheCurrentScreenAndAStartOnlyWithAMovieOpen) {
    struct Row {
        // A pointer to member lets one loop make all four calls; a null heard means that the log
        // must stay empty, which is the start's case as no movie is open.
        void (Bor_MoviePlayerComponent::*call)();
        const char* heard;
    } rows[] = {
        {&Bor_MoviePlayerComponent::onMovieStarted, nullptr},
        {&Bor_MoviePlayerComponent::onMovieStopped, "ended"},
        {&Bor_MoviePlayerComponent::onMoviePaused, "paused"},
        {&Bor_MoviePlayerComponent::onFadeInEnded, "fade-in ended"},
    };
    for (const Row& row : rows) {
        movieScreenLog().clear();
        (m_movie->*row.call)();
        // The null test guards both uses of heard, since building a std::string from a null
        // pointer is undefined.
        EXPECT_EQ(movieScreenLog(), row.heard ? Log({row.heard}) : Log()) << (row.heard ? row.heard : "start");
    }
}

TEST(Bor_MoviePlayerComponentTemplateTest, TheAttractFieldsFollowTheBaseFieldsThroughAWriteAndARead) {
    // The attract values differ from the defaults checked at the end (30 against 0 for the idle
    // delay, 2.5 against 1 for the skip time), so a field left out of Serialize can't pass by
    // keeping its default.
    Bor_MoviePlayerComponent_Template written;
    written.m_movie = Path("movie/intro.bik");
    written.m_autoPlay = 0;
    written.m_fadeOutDuration = 0.5f;
    written.m_movies.push_back(String("movie/attract_a.bik"));
    written.m_movies.push_back(String("movie/attract_b.bik"));
    written.m_idleDelay = 30.f;
    written.m_betweenDelay = 4.f;
    written.m_skippable = 1;
    written.m_minTimeBeforeSkip = 2.5f;
    ArchiveMemory out;
    {
        // The block ends the writer's life before the archive's bytes are taken for reading.
        CSerializerObjectBinary s(&out);
        written.Serialize(&s, ESerializeFlag_DataWrite);
    }
    ArchiveMemory in(out.getData(), out.getSize());
    CSerializerObjectBinary s(&in);
    Bor_MoviePlayerComponent_Template read;
    read.Serialize(&s, ESerializeFlag_DataRead);
    EXPECT_EQ(s.getReadFailure().cause, ReadFailureCause::None);
    EXPECT_EQ(read.m_movie, written.m_movie);
    EXPECT_EQ(read.m_autoPlay, 0);
    // Exact comparison is fine here: 0.5, 2.5, 4 and 30 have exact binary forms.
    EXPECT_EQ(read.m_fadeOutDuration, 0.5f);
    // An ASSERT, because the next line indexes the second element.
    ASSERT_EQ(read.m_movies.size(), 2u);
    EXPECT_EQ(read.m_movies[1], String("movie/attract_b.bik"));
    EXPECT_EQ(read.m_idleDelay, 30.f);
    EXPECT_EQ(read.m_betweenDelay, 4.f);
    EXPECT_EQ(read.m_skippable, 1);
    EXPECT_EQ(read.m_minTimeBeforeSkip, 2.5f);
    // Defaults: no attract movie, no skip, a second before one may skip.
    const Bor_MoviePlayerComponent_Template fresh;
    EXPECT_EQ(fresh.m_movies.size(), 0u);
    EXPECT_EQ(fresh.m_idleDelay, 0.f);
    EXPECT_EQ(fresh.m_skippable, 0);
    EXPECT_EQ(fresh.m_minTimeBeforeSkip, 1.f);
    // createComponent returns a raw pointer that the caller owns.
    std::unique_ptr<ActorComponent> made(fresh.createComponent());
    EXPECT_NE(DynamicCast<Bor_MoviePlayerComponent>(made.get()), nullptr);
}

} // namespace
