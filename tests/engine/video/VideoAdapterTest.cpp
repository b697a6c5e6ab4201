#include "engine/video/VideoAdapter.h"

#include <gtest/gtest.h>
#include <sdk/movie/bink.h>

#include <memory>

#include "core/string/String.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/video/videoHandle.h"
#include "tests/adapters/wii/SoundTestDisc.h"
#include "tools/sound_writer/SoundWriter.h"

using namespace ZOK;

namespace {

// Counts the home-button forbids; refuses them while `refusing` is set (the
// menu not set up yet), counting the refused ones as the console's adapter
// does: an allow is used up against a refused forbid first.
class MovieSystemAdapter : public SystemAdapter {
public:
    f64 getTime() override { return 0.0; }
    void getTime(Time&) const override {}
    String userName() const override { return String("user"); }
    i32 messageBox(String const&, String const&, u32, i32) override { return 0; }
    int disableHomeButton() override {
        if (refusing) {
            ++refused;
            return 0;
        }
        ++forbids;
        return 1;
    }
    int enableHomeButton() override {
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

class VideoAdapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_disc.reset(new soundtest::SoundTestDisc());
        m_system.reset(new MovieSystemAdapter());
        m_video.reset(new VideoAdapter());
        m_disc->write("movie/intro_16x9_WII.bik", tools::writeFakeMovie(3, 8, 4, 30));
    }
    void TearDown() override {
        m_video.reset();
        m_system.reset();
        m_disc.reset();
    }
    std::unique_ptr<soundtest::SoundTestDisc> m_disc;
    std::unique_ptr<MovieSystemAdapter> m_system;
    std::unique_ptr<VideoAdapter> m_video;
};

TEST_F(VideoAdapterTest, OpensStreamedAndPreloadedMoviesAlike) {
    for (int preload : {0, 1}) {
        videoHandle* h = m_video->open(String("movie/intro"), preload);
        ASSERT_NE(h, nullptr) << preload;
        EXPECT_EQ(VideoAdapter::instance(), m_video.get());
        EXPECT_EQ(m_system->forbids, 1);
        EXPECT_TRUE(h->isPlaying());
        // The first frame is decoded at the open, then one frame an update.
        for (u32 frame = 0; frame < 3; ++frame) {
            ASSERT_EQ(h->getFramePlaneSize(), 32u);
            const u8* plane = h->getFramePlane();
            for (u32 i = 0; i < 32; ++i)
                ASSERT_EQ(plane[i], tools::fakeMovieFrameByte(frame, i)) << "preload " << preload << " frame " << frame;
            m_video->update(1.f / 60.f);
        }
        EXPECT_FALSE(h->isPlaying());
        m_video->close(h);
        EXPECT_EQ(m_system->forbids, 0);
        EXPECT_EQ(m_video->getOpenCount(), 0u);
    }
    EXPECT_EQ(BinkHostOpenCount(), 0u);
}

TEST_F(VideoAdapterTest, AMovieThatDoesNotOpenLeavesNothing) {
    std::vector<u8> bad = tools::writeFakeMovie(3, 8, 4, 30);
    bad[0] = 'X';
    m_disc->write("movie/bad_16x9_WII.bik", bad);
    std::vector<u8> cut = tools::writeFakeMovie(3, 8, 4, 30);
    cut.resize(cut.size() - 8);
    m_disc->write("movie/cut_16x9_WII.bik", cut);
    // Cut inside its last word: the preload's padding to a whole word is no
    // frame data either.
    std::vector<u8> cutWord = tools::writeFakeMovie(3, 8, 4, 30);
    cutWord.resize(cutWord.size() - 3);
    m_disc->write("movie/cutword_16x9_WII.bik", cutWord);
    for (const char* name : {"movie/missing", "movie/bad", "movie/cut", "movie/cutword"})
        for (int preload : {0, 1}) {
            EXPECT_EQ(m_video->open(String(name), preload), nullptr) << name;
            // The forbid taken before the open is given back.
            EXPECT_EQ(m_system->forbids, 0) << name;
        }
    EXPECT_EQ(m_video->getOpenCount(), 0u);
    EXPECT_EQ(BinkHostOpenCount(), 0u);
}

// A movie opened before the menu is set up gives its refused forbid back, so
// that a later owner's allow is not eaten by it.
TEST_F(VideoAdapterTest, AForbidTheMenuRefusedIsGivenBackToo) {
    m_system->refusing = true;
    videoHandle* h = m_video->open(String("movie/intro"), 0);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(m_system->refused, 1);
    m_video->close(h);
    EXPECT_EQ(m_system->refused, 0);
    m_system->refusing = false;
    m_system->disableHomeButton();
    m_system->enableHomeButton();
    EXPECT_EQ(m_system->forbids, 0) << "the other owner's allow took effect";
}

TEST_F(VideoAdapterTest, CloseTwiceAndUnknownHandlesDoNothing) {
    m_video->update(0.f);
    m_video->render();
    videoHandle* a = m_video->open(String("movie/intro"), 0);
    videoHandle* b = m_video->open(String("movie/intro"), 1);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(m_system->forbids, 2);
    // Update and render go through the list in opening order.
    m_video->update(0.f);
    m_video->render();
    EXPECT_LT(a->getUpdateStamp(), b->getUpdateStamp());
    EXPECT_LT(b->getUpdateStamp(), a->getRenderStamp());
    EXPECT_LT(a->getRenderStamp(), b->getRenderStamp());
    EXPECT_EQ(a->getRenderCount(), 1u);
    videoHandle stranger;
    m_video->close(&stranger);
    EXPECT_EQ(m_video->getOpenCount(), 2u);
    m_video->close(a);
    m_video->close(a);
    EXPECT_EQ(m_video->getOpenCount(), 1u);
    EXPECT_EQ(m_video->getHandle(0), b);
    m_video->destroy();
    EXPECT_EQ(m_video->getOpenCount(), 0u);
    EXPECT_EQ(m_system->forbids, 0);
    EXPECT_EQ(BinkHostOpenCount(), 0u);
}

} // namespace
