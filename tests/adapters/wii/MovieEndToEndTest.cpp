// A movie from the disc to the screen: the video adapter, the Wii file
// manager, the disc stand-in and the rasteriser, under the virtual clock.
#include <gtest/gtest.h>
#include <sdk/dvd/DVDHost.h>
#include <sdk/gx/GXHost.h>
#include <sdk/gx/GXRaster.h>
#include <sdk/host/HostConfig.h>
#include <sdk/movie/bink.h>
#include <sdk/os/OS.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "adapters/wii/GFXAdapter_WII.h"
#include "adapters/wii/TRCManagerAdapter_WII.h"
#include "core/string/String.h"
#include "engine/resources/ResourceManager.h"
#include "engine/video/VideoAdapter.h"
#include "engine/video/videoHandle.h"
#include "tests/adapters/wii/SoundTestDisc.h"
#include "tests/adapters/wii/WiiGraphicsFixture.h"
#include "tools/sound_writer/SoundWriter.h"

namespace {

using namespace ZOK;

constexpr u32 W = 128, H = 96, Frames = 4;
constexpr OSTime Frame30 = OS_TIMER_CLOCK / 30;
const char* const MoviePath = "movie/e2e_16x9_WII.bik";

u8 luma(u32 frame, u32 x, u32 y) { return u8((x * 3 + y * 5 + frame * 40) & 0xFF); }

std::vector<u8> patternMovie() {
    std::vector<u8> bytes = tools::writeFakeMovie(Frames, W, H, 30);
    for (u32 f = 0; f < Frames; ++f)
        for (u32 y = 0; y < H; ++y)
            for (u32 x = 0; x < W; ++x)
                bytes[BINK_FAKE_HEADER_SIZE + f * W * H + y * W + x] = luma(f, x, y);
    return bytes;
}

// Texel (x, y) of a tiled RGBA8 image as 0xRRGGBB.
u32 rgba8Texel(const u8* t, u32 width, u32 x, u32 y) {
    const u8* tile = t + ((y / 4) * ((width + 3) / 4) + x / 4) * 64;
    const u32 i = (y & 3) * 4 + (x & 3);
    return (u32(tile[2 * i + 1]) << 16) | (u32(tile[32 + 2 * i]) << 8) | tile[32 + 2 * i + 1];
}

u32 grey(u8 v) { return (u32(v) << 16) | (u32(v) << 8) | v; }

class MovieEndToEndTest : public wiitest::WiiGraphicsTest {
protected:
    void SetUp() override {
        WiiGraphicsTest::SetUp();
        HostGetConfig()->rasterise = 1;
        HostGetConfig()->aspectRatio = 1;
        m_disc.reset(new soundtest::SoundTestDisc());
        m_disc->write(MoviePath, patternMovie());
        m_rm.reset(new ResourceManager());
        m_rm->setImmediateFlushMode(1);
        m_gfx.reset(new GFXAdapter_WII());
        m_gfx->setResolution(640, 456);
        m_gfx->init();
        m_gfx->setFakeAAState(0xFFFFu);
        m_video.reset(new VideoAdapter());
    }
    void TearDown() override {
        m_video.reset();
        m_gfx->destroyResources();
        m_gfx.reset();
        m_rm.reset();
        m_disc.reset();
        EXPECT_EQ(BinkHostOpenCount(), 0u);
        WiiGraphicsTest::TearDown();
    }
    // One program frame: the clock, the movie's update, its draw.
    void programFrame() {
        HostAdvanceTime(Frame30);
        m_video->update(1.f / 30.f);
        m_video->render();
        GXFlush();
    }
    // The render target holds frame `frame` exactly; the screen shows it
    // stretched.
    void expectShown(const videoHandle& h, u32 frame, const char* what) {
        const u8* texels = static_cast<const u8*>(h.getFrameBuffers().target.texels);
        u32 wrong = 0;
        for (u32 y = 0; y < H; ++y)
            for (u32 x = 0; x < W; ++x)
                wrong += rgba8Texel(texels, W, x, y) != grey(luma(frame, x, y));
        EXPECT_EQ(wrong, 0u) << what << ": the render target holds frame " << frame;
        // On the screen, stretched and filtered: each sampled pixel near its
        // texel's value (where its neighbours do not wrap around).
        u32 checked = 0;
        for (u32 tx = 1; tx + 1 < W; tx += 9)
            for (u32 ty = 1; ty + 1 < H; ty += 7) {
                const u8 v = luma(frame, tx, ty);
                bool smooth = true;
                for (int d : {-1, 1})
                    smooth = smooth && std::abs(int(luma(frame, tx + d, ty)) - int(v)) <= 3 &&
                             std::abs(int(luma(frame, tx, ty + d)) - int(v)) <= 5;
                if (!smooth)
                    continue;
                const u32 sx = tx * 5 + 2, sy = u32((f32(ty) + 0.5f) * 456.f / 96.f);
                const u32 got = GXHostEfbColor(sx, sy);
                for (u32 shift : {0u, 8u, 16u})
                    EXPECT_LE(std::abs(int((got >> shift) & 0xFF) - int(v)), 3)
                        << what << " screen " << sx << "," << sy << " texel " << tx << "," << ty;
                ++checked;
            }
        EXPECT_GT(checked, 50u);
    }

    std::unique_ptr<soundtest::SoundTestDisc> m_disc;
    std::unique_ptr<ResourceManager> m_rm;
    std::unique_ptr<GFXAdapter_WII> m_gfx;
    std::unique_ptr<VideoAdapter> m_video;
};

TEST_F(MovieEndToEndTest, AMoviePlaysAtItsRateAndItsFramesReachTheScreen) {
    for (int preload : {0, 1}) {
        videoHandle* h = m_video->open(String("movie/e2e"), preload);
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(GXHostGetRasterStats()->unsupported, 0u);
        m_video->update(0.f); // frame 1 at its time
        m_video->render();
        GXFlush();
        expectShown(*h, 0, "frame 1");
        m_video->update(0.f); // frame 2 is not due yet
        m_video->render();
        GXFlush();
        expectShown(*h, 0, "frame 1 still");
        programFrame();
        expectShown(*h, 1, "frame 2");
        EXPECT_EQ(GXHostGetRasterStats()->unsupported, 0u) << GXHostGetRasterStats()->unsupportedMask;
        programFrame();
        programFrame();
        expectShown(*h, 3, "the last frame is drawn");
        programFrame();
        EXPECT_TRUE(h->isEnded());
        m_video->close(h);
    }
}

TEST_F(MovieEndToEndTest, AReadErrorAtFrameThreePausesItAndTheResumeAndAReopenGoOnFromIt) {
    videoHandle* h = m_video->open(String("movie/e2e"), 0);
    ASSERT_NE(h, nullptr);
    m_video->update(0.f);
    programFrame(); // frame 2
    ASSERT_EQ(h->getCurrentFrame(), 3u);
    DVDHostInjectFault(MoviePath, DVD_HOST_FAULT_READ, -1);
    programFrame(); // frame 3's read fails
    EXPECT_TRUE(h->isPaused());
    EXPECT_EQ(h->getRestartFrame(), 3u);
    expectShown(*h, 1, "frame 2 stays on screen");
    programFrame();
    EXPECT_EQ(h->getCurrentFrame(), 3u);
    // The fault lifted: the disc-error thread's resume goes on from frame 3.
    DVDHostInjectFault(MoviePath, DVD_HOST_FAULT_READ, 0);
    TRCPlatformServices::defaults().videoResume();
    EXPECT_FALSE(h->isPaused());
    programFrame();
    expectShown(*h, 2, "frame 3 after the resume");
    // A second error, then a re-open of the handle, also from its frame.
    DVDHostInjectFault(MoviePath, DVD_HOST_FAULT_READ, -1);
    EXPECT_TRUE(TRCPlatformServices::defaults().videoOnIOError());
    EXPECT_EQ(h->getRestartFrame(), 4u);
    DVDHostInjectFault(MoviePath, DVD_HOST_FAULT_READ, 0);
    ASSERT_TRUE(h->open(String("movie/e2e")));
    EXPECT_EQ(h->getCurrentFrame(), 4u);
    m_video->render();
    GXFlush();
    expectShown(*h, 3, "frame 4 after the re-open");
    m_video->close(h);
}

} // namespace
