/*
 * Drives the movie adapter and its handles against a fake disc, a virtual clock and fake system
 * and renderer adapters. A movie is opened by its short name, updated as the clock is moved by
 * whole frame times, and closed through the adapter, and the decoded luma bytes are compared with
 * those the fake movie writer produces. Around that the tests check that whatever an open takes is
 * given back: home-button forbids, the after-effects buffer, screen protection, codec memory and
 * the file. Frames are counted from 1 by the handle but from 0 by expectFrame.
 */
#include "engine/video/VideoAdapter.h"

#include <gtest/gtest.h>
#include <sdk/dvd/DVDHost.h>
#include <sdk/host/HostConfig.h>
#include <sdk/movie/bink.h>
#include <sdk/os/OS.h>

#include <cstring>
#include <memory>
#include <vector>

#include "core/file/File.h"
#include "core/string/String.h"
#include "engine/adapters/FileManager.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/RenderTarget.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/boot/Singletons.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/video/videoHandle.h"
#include "tests/adapters/wii/SoundTestDisc.h"
#include "tools/sound_writer/SoundWriter.h"

using namespace ZOK;

namespace {

constexpr OSTime Frame30 = OS_TIMER_CLOCK / 30;

// Counts the home-button forbids; refuses them while `refusing` is set (the
// menu not set up yet), counting the refused ones as the console's adapter
// does: an allow is used up against a refused forbid first.
class MovieSystemAdapter : public SystemAdapter {
public:
    f64 getTime() override { return 0.0; }
    void getTime(Time&) const override {}
    String userName() const override { return String("user"); }
    i32 messageBox(String const&, String const&, u32, i32) override { return 0; }
    // Gives 1 when the forbid took effect and 0 when it was refused, so a caller that ignores the
    // result still leaves a trace in one of the two counters.
    int disableHomeButton() override {
        if (refusing) {
            ++refused;
            return 0;
        }
        ++forbids;
        return 1;
    }
    int enableHomeButton() override {
        // With one refused forbid open, an allow brings refused from 1 to 0 and leaves forbids
        // alone. With none open it lowers forbids, which has no floor: an allow too many makes it
        // -1 and fails the checks against 0.
        if (refused > 0) {
            --refused;
            return 0;
        }
        --forbids;
        return 1;
    }
    bool refusing = false;
    int forbids = 0;
    int refused = 0;
};

// A renderer that lends an after-effects buffer (or none) and keeps the
// screen protection.
class MovieRenderer : public GFXAdapter {
public:
    void* lockAFXBuffer(u32 size) override {
        // There is one buffer for one holder at a time, so a second lock gets null until the first
        // is released. Requests above 65536 bytes are refused as well.
        if (!lend || locked || size > sizeof(buffer))
            return nullptr;
        locked = true;
        return buffer;
    }
    void unlockAFXBuffer() override { locked = false; }
    int setScreenProtection(int on) override {
        // The former value is returned so that the caller can put it back later. It starts at 1,
        // which lets a test tell "switched off" from "restored".
        const int was = protection;
        protection = on;
        return was;
    }
    bool lend = true;
    bool locked = false;
    int protection = 1;
    alignas(32) u8 buffer[1 << 16];
};

class VideoAdapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_config = *HostGetConfig();
        HostSetVirtualClock(1);
        m_disc.reset(new soundtest::SoundTestDisc());
        m_system.reset(new MovieSystemAdapter());
        m_video.reset(new VideoAdapter());
        // Four frames of 8 by 4 pixels at 30 a second. A luma plane is thus 32 bytes, the count
        // the tests hand to expectFrame, and the movie lasts 4/30 s.
        m_disc->write("movie/intro_16x9_WII.bik", tools::writeFakeMovie(4, 8, 4, 30));
    }
    void TearDown() override {
        // The adapter goes first, while the system adapter and the disc it works with still exist.
        m_video.reset();
        m_system.reset();
        m_disc.reset();
        // One test points this at an object of its own, so it is cleared before the next test can
        // find it.
        Singletons::m_this.m_trcAdapter = nullptr;
        HostRestoreConfig(&m_config);
        EXPECT_EQ(BinkHostOpenCount(), 0u);
    }
    // The luma bytes shown are the file's frame `frame` (from 0).
    static void expectFrame(const videoHandle& h, u32 frame, u32 bytes, const char* what) {
        const u8* plane = h.getLumaPlane();
        ASSERT_NE(plane, nullptr) << what;
        for (u32 i = 0; i < bytes; ++i)
            ASSERT_EQ(plane[i], tools::fakeMovieFrameByte(frame, i)) << what << " frame " << frame << " byte " << i;
    }
    static void tick(OSTime t = Frame30) { HostAdvanceTime(t); }

    HostConfig m_config{};
    std::unique_ptr<soundtest::SoundTestDisc> m_disc;
    std::unique_ptr<MovieSystemAdapter> m_system;
    std::unique_ptr<VideoAdapter> m_video;
};

TEST_F(VideoAdapterTest, StreamedAndPreloadedMoviesPlayAtTheirRateToTheirLastFrame) {
    for (int preload : {0, 1}) {
        videoHandle* h = m_video->open(String("movie/intro"), preload);
        ASSERT_NE(h, nullptr) << preload;
        // The static accessor gives the movie just opened, and null again once that is closed.
        EXPECT_EQ(videoHandle::getVideoHandle(), h);
        EXPECT_TRUE(h->isOpened());
        EXPECT_FALSE(h->isEnded());
        EXPECT_EQ(m_system->forbids, 1);
        EXPECT_FLOAT_EQ(h->getFrameRate(), 30.f);
        EXPECT_FLOAT_EQ(h->getDuration(), 4.f / 30.f);
        EXPECT_EQ(BinkHostSoundSystem(), &BinkOpenAX);
        // The first frame is decoded at the open.
        expectFrame(*h, 0, 32, "open");
        for (u32 frame = 0; frame < 4; ++frame) {
            // No tick is needed before the first update, as frame 1 is due at once. Each pass then
            // shows one frame, finds nothing due at the same instant and moves the clock on, so
            // after four passes it stands at 4/30 s.
            EXPECT_EQ(h->update(0), 1) << "frame " << frame << " is due";
            expectFrame(*h, frame, 32, preload ? "preloaded" : "streamed");
            EXPECT_EQ(h->update(0), 0) << "not before its time";
            tick();
        }
        EXPECT_FALSE(h->isEnded()) << "the last frame is drawn first";
        // This update finds no fifth frame to show and so returns 0 like one that came too early;
        // isEnded() is what tells the two apart.
        EXPECT_EQ(h->update(0), 0);
        EXPECT_TRUE(h->isEnded()) << "the update after the last frame ends the movie";
        f32 t = 0.f;
        EXPECT_TRUE(h->getCurrentTime(t));
        EXPECT_FLOAT_EQ(t, 4.f / 30.f);
        m_video->close(h);
        EXPECT_EQ(m_system->forbids, 0);
        EXPECT_EQ(videoHandle::getVideoHandle(), nullptr);
    }
    EXPECT_EQ(m_video->getOpenCount(), 0u);
}

TEST_F(VideoAdapterTest, AMovieTwoFramesLateSkipsOneAndIsMarked) {
    videoHandle* h = m_video->open(String("movie/intro"), 0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->update(0), 1); // frame 1; frame 2 is next
    tick(3 * Frame30);          // frame 2 is two frames late
    // Frame 1 was shown at time 0, so frame 2 was due at 1 and the clock now stands at 3. The
    // movie drops frame 2 and shows frame 3, which is index 2 for expectFrame, and frame 4 becomes
    // the next one.
    EXPECT_EQ(h->update(0), 1);
    EXPECT_EQ(h->getFlags() & videoHandle::Flag_SkippedFrames, videoHandle::Flag_SkippedFrames);
    expectFrame(*h, 2, 32, "frame 3 shown, frame 2 skipped");
    EXPECT_EQ(h->getCurrentFrame(), 4u);
    BINKSUMMARY s;
    BinkGetSummary(h->getBink(), &s);
    // Two frames late, but one frame dropped: a single update does not jump all the way to the
    // current time.
    EXPECT_EQ(s.SkippedFrames, 1u);
    m_video->close(h);
}

TEST_F(VideoAdapterTest, MoviesWithoutFramesOrRateOrWhoseHeaderLiesDoNotOpen) {
    std::vector<u8> bad = tools::writeFakeMovie(3, 8, 4, 30);
    // Spoils the first byte of the file and leaves the rest intact.
    bad[0] = 'X';
    m_disc->write("movie/bad_16x9_WII.bik", bad);
    m_disc->write("movie/norate_16x9_WII.bik", tools::writeFakeMovie(3, 8, 4, 0));
    m_disc->write("movie/nodiv_16x9_WII.bik", tools::writeFakeMovie(3, 8, 4, 30, 0));
    m_disc->write("movie/noframes_16x9_WII.bik", tools::writeFakeMovie(0, 8, 4, 30));
    m_disc->write("movie/wide_16x9_WII.bik", tools::writeFakeMovie(1, 1032, 4, 30));
    std::vector<u8> cut = tools::writeFakeMovie(3, 8, 4, 30);
    // The last frame loses 8 of its bytes while the header still promises three frames, so two
    // whole frames are left.
    cut.resize(cut.size() - 8);
    m_disc->write("movie/cut_16x9_WII.bik", cut);
    // The file "movie/intro" itself is never opened, only its suffixed name.
    m_disc->write("movie/plain", tools::writeFakeMovie(3, 8, 4, 30));
    struct Row {
        const char* name;
        bool streamedOpens; // a stream learns of a short file as it plays
    } rows[] = {{"movie/missing", false},  {"movie/bad", false},  {"movie/norate", false}, {"movie/nodiv", false},
                {"movie/noframes", false}, {"movie/wide", false}, {"movie/cut", true},     {"movie/plain", false}};
    for (const Row& r : rows)
        for (int preload : {0, 1}) {
            videoHandle* h = m_video->open(String(r.name), preload);
            // A preload needs the complete file and so notices the missing bytes at once. A stream
            // opens on the header and finds out when it reaches the third frame.
            const bool opens = !preload && r.streamedOpens;
            EXPECT_EQ(h != nullptr, opens) << r.name << " preload " << preload;
            if (h) {
                // The stream ends at the last whole frame.
                for (int i = 0; i < 8 && !h->isEnded(); ++i, tick())
                    h->update(0);
                // The loop above is limited to 8 updates, well over the two frames plus the one
                // that ends the movie, so a movie that never ended would fail here instead of
                // hanging the test.
                EXPECT_TRUE(h->isEnded()) << r.name;
                // The count is corrected from the header's three to the two frames that could be
                // read.
                EXPECT_EQ(h->getFrameCount(), 2u) << r.name;
                m_video->close(h);
            }
            // Holds for failed opens as well as closed ones: no path may leave the home button
            // forbidden.
            EXPECT_EQ(m_system->forbids, 0) << r.name;
        }
    // The text comes from the last row, whose suffixed file does not exist on the disc.
    EXPECT_STREQ(BinkGetError(), "Problem while opening file.");
    EXPECT_EQ(m_video->getOpenCount(), 0u);
    // Failed opens must also free whatever the codec had allocated before they gave up.
    EXPECT_EQ(BinkHostLiveBlocks(), 0);
}

TEST_F(VideoAdapterTest, AReadErrorPausesWithTheFrameKeptAndAReopenGoesOnFromIt) {
    TRCManagerAdapter trc;
    Singletons::m_this.m_trcAdapter = &trc;
    videoHandle* h = m_video->open(String("movie/intro"), 0);
    ASSERT_NE(h, nullptr);
    h->update(0); // frame 1
    tick();
    h->update(0); // frame 2
    tick();
    ASSERT_EQ(h->getCurrentFrame(), 3u);
    // The codec's read error: the handle pauses itself.
    h->getBink()->ReadError = 1;
    trc.m_discErrorShown.store(1);
    EXPECT_TRUE(h->handleError());
    EXPECT_TRUE(h->isPaused());
    // Frames 1 and 2 have been shown, so 3 is the next one and the place to go on from.
    EXPECT_EQ(h->getRestartFrame(), 3u);
    EXPECT_NE(h->getFlags() & videoHandle::Flag_DiscErrorPause, 0u);
    // The bit stays while the message shows; force or the message's end
    // clear it, and the movie stays paused until resumed.
    tick();
    EXPECT_EQ(h->update(0), 0);
    EXPECT_NE(h->getFlags() & videoHandle::Flag_DiscErrorPause, 0u);
    trc.m_discErrorShown.store(0);
    // The message is gone, so this update clears the bit, yet it still returns 0: clearing the bit
    // and resuming the movie are separate steps.
    EXPECT_EQ(h->update(0), 0);
    EXPECT_EQ(h->getFlags() & videoHandle::Flag_DiscErrorPause, 0u);
    EXPECT_EQ(h->update(0), 0) << "paused";
    h->onIOError(); // again, from the disc-error thread
    EXPECT_EQ(h->update(1), 0);
    EXPECT_EQ(h->getFlags() & videoHandle::Flag_DiscErrorPause, 0u) << "force clears it";
    // The same handle opened again starts at the kept frame.
    ASSERT_TRUE(h->open(String("movie/intro")));
    EXPECT_EQ(h->getRestartFrame(), 0u);
    EXPECT_EQ(h->getCurrentFrame(), 3u);
    expectFrame(*h, 2, 32, "restart");
    // The kept frame is due at once, as frame 1 is after a normal open, and the one after it has
    // to wait for the clock.
    EXPECT_EQ(h->update(0), 1);
    EXPECT_EQ(h->update(0), 0);
    m_video->close(h);
}

TEST_F(VideoAdapterTest, PauseHoldsTheMovieAndItsTime) {
    videoHandle* h = m_video->open(String("movie/intro"), 1);
    ASSERT_NE(h, nullptr);
    h->update(0);
    h->pause();
    // Ten frame times are more than the whole four-frame movie, so if the pause counted, the
    // updates after resume() would skip frames or end the movie.
    tick(10 * Frame30);
    EXPECT_EQ(h->update(0), 0);
    h->resume();
    EXPECT_EQ(h->update(0), 0) << "the paused time does not count";
    tick();
    EXPECT_EQ(h->update(0), 1) << "frame 2, a frame after the pause";
    // Without this check a movie that caught up by dropping a frame would also pass the line
    // above.
    EXPECT_EQ(h->getFlags() & videoHandle::Flag_SkippedFrames, 0u);
    m_video->close(h);
}

TEST_F(VideoAdapterTest, FrameBuffersComeFromTheAfterEffectsBufferOrTheCodecsAllocator) {
    MovieRenderer gfx;
    for (bool lend : {true, false}) {
        gfx.lend = lend;
        // The codec's live blocks before the open, as the baseline for both the open movie and the
        // closed one.
        const i32 blocks = BinkHostLiveBlocks();
        videoHandle* h = m_video->open(String("movie/intro"), 0);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h->getFrameBuffers().fromAfxBuffer, lend);
        EXPECT_EQ(gfx.locked, lend);
        EXPECT_EQ(gfx.protection, 0) << "off while the movie is open";
        ASSERT_NE(h->getRenderTarget(), nullptr);
        EXPECT_EQ(h->getRenderTarget()->getWidth(), 8);
        const videoHandle::BINKSET& set = h->getFrameBuffers();
        // The render target's texels first, each plane from a multiple of
        // 128 bytes after them.
        EXPECT_EQ(set.target.texels, set.block);
        for (u32 b = 0; b < BINK_MAX_FRAMEBUFFERS; ++b)
            for (u32 p = 0; p < 3; ++p)
                EXPECT_EQ((static_cast<u8*>(set.planes[b][p].texels) - set.block) % 128, 0) << b << " " << p;
        // With the buffer lent, at least one block above the baseline has to exist, the codec's
        // own. Without it there must be at least two, since the frame buffers then come from the
        // same allocator.
        EXPECT_EQ(BinkHostLiveBlocks() > blocks + (lend ? 0 : 1), true);
        m_video->close(h);
        EXPECT_FALSE(gfx.locked);
        EXPECT_EQ(gfx.protection, 1) << "restored at the close";
        // Whichever source the frame buffers came from, the close returns the count to the
        // baseline.
        EXPECT_EQ(BinkHostLiveBlocks(), blocks);
    }
}

// A movie opened before the menu is set up gives its refused forbid back, so
// that a later owner's allow is not eaten by it.
TEST_F(VideoAdapterTest, AForbidTheMenuRefusedIsGivenBackToo) {
    m_system->refusing = true;
    videoHandle* h = m_video->open(String("movie/intro"), 0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(m_system->refused, 1);
    // The close allows the button even though the forbid was refused, which is what brings the
    // counter back to 0.
    m_video->close(h);
    EXPECT_EQ(m_system->refused, 0);
    m_system->refusing = false;
    // Another owner's pair takes forbids from 0 to 1 and back to 0. Had the movie left its refused
    // forbid behind, this allow would have been spent on it and forbids would have stayed at 1.
    m_system->disableHomeButton();
    m_system->enableHomeButton();
    EXPECT_EQ(m_system->forbids, 0) << "the other owner's allow took effect";
}

TEST_F(VideoAdapterTest, CloseTwiceAndUnknownHandlesDoNothing) {
    // Both calls must cope with an empty list, before any movie is open.
    m_video->update(0.f);
    m_video->render();
    videoHandle* a = m_video->open(String("movie/intro"), 0);
    videoHandle* b = m_video->open(String("movie/intro"), 1);
    ASSERT_TRUE(a && b);
    // Each open movie holds a forbid of its own, so closing one does not allow the button while
    // the other still plays.
    EXPECT_EQ(m_system->forbids, 2);
    // Update and render go through the list in opening order.
    m_video->update(0.f);
    m_video->render();
    // The stamps can be compared with each other across handles and kinds. The three checks give
    // one order: update a, update b, render a, render b.
    EXPECT_LT(a->getUpdateStamp(), b->getUpdateStamp());
    EXPECT_LT(b->getUpdateStamp(), a->getRenderStamp());
    EXPECT_LT(a->getRenderStamp(), b->getRenderStamp());
    // A handle the adapter did not open is not in its list, so closing it must leave the two open
    // movies alone.
    videoHandle stranger;
    m_video->close(&stranger);
    EXPECT_EQ(m_video->getOpenCount(), 2u);
    m_video->close(a);
    m_video->close(a);
    EXPECT_EQ(m_video->getOpenCount(), 1u);
    // Closing the first movie moves the next one down to index 0, so an index is not a lasting
    // name for a movie.
    EXPECT_EQ(m_video->getHandle(0), b);
    m_video->destroy();
    EXPECT_EQ(m_video->getOpenCount(), 0u);
    // destroy() closes what is still open in the normal way, so the last forbid is given back too.
    EXPECT_EQ(m_system->forbids, 0);
}

// The reading hooks: whole words reversed, a last partial word left as it
// is, and nothing read past the end of the file.
TEST_F(VideoAdapterTest, TheHooksReverseWholeWordsAndStopAtTheEnd) {
    // Seven bytes make one whole word and three bytes over: 0 1 2 3 turns into 3 2 1 0, while 4 5
    // 6 keep their order.
    m_disc->write("movie/raw_16x9_WII.bik", {0, 1, 2, 3, 4, 5, 6});
    videoHandle h;
    File* f = FileManager::instance()->openFile(String("movie/raw_16x9_WII.bik"), FILE_MODE_READ);
    ASSERT_NE(f, nullptr);
    // Puts the file straight into the handle, so the hook is tried without the codec or a valid
    // movie. The handle owns the file from here on.
    h.setStreamFile(f);
    u8 buf[12];
    // The filler shows up any byte written beyond the seven that were read: the last five must
    // still be 0xEE.
    std::memset(buf, 0xEE, sizeof(buf));
    // Twelve bytes are asked for and seven returned, so a short count marks the end of the file
    // and the read after it gives 0.
    EXPECT_EQ(h.readStream(buf, 12), 7u);
    const u8 want[12] = {3, 2, 1, 0, 4, 5, 6, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE};
    EXPECT_EQ(std::memcmp(buf, want, sizeof(want)), 0);
    EXPECT_EQ(h.readStream(buf, 4), 0u) << "past the end";
    h.close(); // closes the file
    EXPECT_EQ(h.getStreamFile(), nullptr);
    EXPECT_EQ(videoHandle::getVideoHandle(), nullptr);
}

} // namespace
