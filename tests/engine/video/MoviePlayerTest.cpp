/*
 * Plays a ten-second fake movie through the player on a virtual clock and checks its volume, its
 * state and the calls its listener gets. Each step of frame() advances the clock, then the
 * adapter, then the player, so the results depend on frame counts and not on real time. The fade
 * tests rest on simple sums: 30 frames make a second, and a fade-out starts at the movie's length
 * less the fade's duration.
 */
#include "engine/video/MoviePlayer.h"

#include <gtest/gtest.h>
#include <sdk/host/HostConfig.h>
#include <sdk/movie/bink.h>
#include <sdk/os/OS.h>

#include <memory>
#include <string>
#include <vector>

#include "core/file/Path.h"
#include "engine/video/VideoAdapter.h"
#include "engine/video/videoHandle.h"
#include "tests/adapters/wii/SoundTestDisc.h"
#include "tools/sound_writer/SoundWriter.h"

using namespace ZOK;

namespace {

class Calls : public IMoviePlayerListener {
public:
    void onMovieStarted() override { seen.push_back("started"); }
    void onMovieStopped() override { seen.push_back("stopped"); }
    void onMoviePaused() override { seen.push_back("paused"); }
    void onFadeInEnded() override { seen.push_back("fade-in ended"); }
    std::vector<std::string> seen;
};

using Seen = std::vector<std::string>;

class MoviePlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept before the virtual clock is switched on, so that TearDown can put the host back as
        // it was for the next test.
        m_config = *HostGetConfig();
        HostSetVirtualClock(1);
        m_disc.reset(new soundtest::SoundTestDisc());
        m_video.reset(new VideoAdapter());
        // Ten seconds at 30 frames a second.
        m_disc->write("movie/ten_16x9_WII.bik", tools::writeFakeMovie(300, 4, 1, 30));
        m_player.reset(new MoviePlayer(&m_calls));
    }
    void TearDown() override {
        // The reverse of SetUp: the player goes before the adapter whose handle it uses, and the
        // disc last. The count after that shows that no movie was left open.
        m_player.reset();
        m_video.reset();
        m_disc.reset();
        HostRestoreConfig(&m_config);
        EXPECT_EQ(BinkHostOpenCount(), 0u);
    }
    // One program frame of 1/30 s: the clock, the adapter, the player.
    void frame() {
        // The clock moves first, so the adapter finds the next frame due, and the player then sees
        // the time the adapter has reached.
        HostAdvanceTime(OS_TIMER_CLOCK / 30);
        m_video->update(1.f / 30.f);
        m_player->update(1.f / 30.f);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i)
            frame();
    }

    HostConfig m_config{};
    std::unique_ptr<soundtest::SoundTestDisc> m_disc;
    std::unique_ptr<VideoAdapter> m_video;
    Calls m_calls;
    std::unique_ptr<MoviePlayer> m_player;
};

TEST_F(MoviePlayerTest, TheFadeInRaisesTheVolumeOverItsTimeAndSaysSoOnce) {
    m_player->setFadeInDuration(1.f);
    m_player->play(Path("movie/ten"), 0);
    ASSERT_TRUE(m_player->isOpen());
    EXPECT_FLOAT_EQ(m_player->getDuration(), 10.f);
    struct Row {
        int frames; // after play
        f32 volume;
        bool ended;
    } rows[] = {{0, 0.f, false}, {15, 0.5f, false}, {29, 29.f / 30.f, false}, {30, 1.f, true}, {60, 1.f, true}};
    int at = 0;
    for (const Row& r : rows) {
        // Row counts are measured from play(), so each pass runs just the difference: 0, 15, 14, 1
        // and 30 frames. The rows must therefore stay in ascending order. With a fade of 30
        // frames, 15 frames give a volume of 15/30 = 0.5.
        frames(r.frames - at);
        at = r.frames;
        EXPECT_NEAR(m_player->getVolume(), r.volume, 1e-4f) << "after " << r.frames << " frames";
        EXPECT_EQ(m_player->isFading(), !r.ended) << r.frames;
    }
    EXPECT_EQ(m_calls.seen, (Seen{"started", "fade-in ended"}));
}

TEST_F(MoviePlayerTest, TheFadeOutStartsTwoSecondsBeforeTheEndAndReachesZeroAtIt) {
    m_player->setFadeOutDuration(2.f);
    m_player->play(Path("movie/ten"), 1);
    // The fade-out is due at 10 - 2 = 8 seconds, which is frame 240. After 238 frames the time is
    // about 7.93 s, and the two frames below reach the limit exactly.
    frames(238);
    EXPECT_LT(m_player->getCurrentTime(), 8.f);
    EXPECT_FALSE(m_player->isFading());
    EXPECT_FLOAT_EQ(m_player->getVolume(), 1.f);
    frames(2);
    EXPECT_NEAR(m_player->getCurrentTime(), 8.f, 1e-4f);
    EXPECT_TRUE(m_player->isFading());
    EXPECT_EQ(m_calls.seen, (Seen{"started", "stopped"})) << "told as the fade-out starts";
    frames(30);
    // One second of the two has passed, so half the volume is left. One frame changes it by 1/60,
    // about 0.017, so the tolerance allows for a single frame's shift.
    EXPECT_NEAR(m_player->getVolume(), 0.5f, 0.02f);
    // To the end: the volume at 0, the movie closed, "stopped" not repeated.
    f32 last = 1.f;
    while (m_player->isOpen()) {
        // Read before the frame that may close the movie, so the value kept is the volume of the
        // last frame on which it was open.
        last = m_player->getVolume();
        frame();
    }
    EXPECT_NEAR(last, 0.f, 0.02f);
    EXPECT_EQ(m_calls.seen, (Seen{"started", "stopped"}));
    EXPECT_EQ(m_video->getOpenCount(), 0u);
}

TEST_F(MoviePlayerTest, StopClosesAndTellsOnceWithOrWithoutAFadeOut) {
    struct Row {
        const char* what;
        f32 fadeOut;
        int framesBeforeStop;
        Seen seen;
    } rows[] = {
        {"no fade-out", 0.f, 10, {"started", "stopped"}},
        {"in the fade-out", 2.f, 250, {"started", "stopped"}},
        {"before the fade-out", 2.f, 10, {"started", "stopped"}},
    };
    // 250 frames are about 8.33 s, past the fade-out's start at 8 s, so in that row "stopped" has
    // already been told and stop() must not tell it again. The one player serves all rows, which
    // also shows that it can play again after a stop.
    for (const Row& r : rows) {
        m_calls.seen.clear();
        m_player->setFadeOutDuration(r.fadeOut);
        m_player->play(Path("movie/ten"), 0);
        frames(r.framesBeforeStop);
        m_player->stop();
        EXPECT_FALSE(m_player->isOpen()) << r.what;
        // A second stop() and two more frames on a closed player must add no call.
        m_player->stop();
        frames(2);
        EXPECT_EQ(m_calls.seen, r.seen) << r.what;
        EXPECT_EQ(m_video->getOpenCount(), 0u) << r.what;
    }
}

TEST_F(MoviePlayerTest, EmptyPathsMissingFilesPausesAndASecondPlay) {
    m_player->play(Path(""), 0);
    // This has to be checked before the missing file is played, since that attempt already counts
    // as played.
    EXPECT_FALSE(m_player->hasPlayed());
    EXPECT_TRUE(m_calls.seen.empty()) << "an empty path calls no listener";
    m_player->play(Path("movie/none"), 0);
    EXPECT_TRUE(m_player->hasPlayed());
    EXPECT_FALSE(m_player->isOpen());
    EXPECT_EQ(m_calls.seen, (Seen{"stopped"})) << "a missing file stops at once";
    EXPECT_FLOAT_EQ(m_player->getCurrentTime(), 0.f);

    m_calls.seen.clear();
    m_player->play(Path("movie/ten"), 0);
    frames(3);
    m_player->pause();
    EXPECT_TRUE(m_player->getHandle()->isPaused());
    const f32 t = m_player->getCurrentTime();
    // A second of frames goes by, enough for a running movie to show a clearly different time.
    frames(30);
    EXPECT_FLOAT_EQ(m_player->getCurrentTime(), t) << "paused";
    // Playing again closes the movie open first.
    m_player->play(Path("movie/ten"), 1);
    EXPECT_EQ(m_video->getOpenCount(), 1u);
    // The second "stopped" source is play() itself: it ends the paused movie before it starts the
    // new one, so a listener sees each start closed by a stop.
    EXPECT_EQ(m_calls.seen, (Seen{"started", "paused", "stopped", "started"}));
}

} // namespace
