// 300 frames through the Wii renderer with the graphics processor running at
// varying speeds on a thread of its own: never more than two frames queued,
// no deadlock, and the dynamic ring's fence moved exactly once per frame.
#include <atomic>
#include <random>
#include <thread>

#include "tests/adapters/wii/WiiGraphicsFixture.h"

namespace ZOK {
namespace {

using wiitest::InitialisedWii;
using wiitest::WiiGraphicsTest;

TEST_F(WiiGraphicsTest, ThreeHundredFramesWithTheProcessorAtVaryingSpeeds) {
    constexpr u32 Frames = 300;
    InitialisedWii w;
    GFXAdapter_WII& gfx = w.gfx;
    GFXAdapter_VertexBufferManager& ring = gfx.getVertexBufferManager();
    GXHostSetGpuMode(GXHOST_GPU_HOLD);

    // The processor and the display: steps of random sizes (some empty) and
    // retraces at random moments. The emulated processor is touched only
    // under the render lock, which the main thread holds while it records.
    std::atomic<bool> stop{false};
    std::atomic<u32> maxQueued{0};
    std::thread gpu([&] {
        std::mt19937 rng(24);
        std::uniform_int_distribution<int> pick(0, 99);
        while (!stop.load()) {
            const int r = pick(rng);
            gfx.LockRendering();
            if (r < 60)
                GXHostStepGpu(size_t(pick(rng)) * size_t(pick(rng)) * 4); // 0 to ~40 KB
            if (r >= 40) {
                HostAdvanceTime(VIHostRetracePeriod() * (1 + pick(rng) % 2) / 2);
                VIHostRunDueRetraces();
            }
            const u32 queued = GFXAdapter_WII::getProtocolState().renderQueued;
            if (queued > maxQueued.load())
                maxQueued.store(queued);
            gfx.UnlockRendering();
            if (r % 7 == 0)
                OSYieldThread();
        }
    });

    bool fenceOk = true;
    for (u32 frame = 0; frame < Frames; ++frame) {
        gfx.startRendering();
        EXPECT_EQ(GFXAdapter_WII::getProtocolState().renderQueued, 0u);
        for (u32 q = 0; q < 1 + frame % 5; ++q)
            gfx.drawScreenQuad(f32(q), 0.f, 20.f, 20.f, 0.f, 0x808080FFu, 1);
        gfx.endRendering();
        gfx.present();
        const u32 queued = GFXAdapter_WII::getProtocolState().renderQueued;
        EXPECT_LE(queued, 1u);
        const u32 ended = ring.getDynamicRingFramesEnded();
        const u32 drawn = ring.getDynamicRingFramesDrawn();
        fenceOk = fenceOk && ended == frame + 1 && drawn <= ended && ended - drawn <= FrameQueue::Capacity;
    }
    // Let the processor finish the last frames.
    for (int i = 0; i < 1000000 &&
                    (ring.getDynamicRingFramesDrawn() < Frames || GFXAdapter_WII::getProtocolState().renderQueued != 0);
         ++i)
        OSYieldThread();
    stop = true;
    gpu.join();

    EXPECT_TRUE(fenceOk);
    EXPECT_LE(maxQueued.load(), 2u);
    EXPECT_EQ(ring.getDynamicRingFramesEnded(), Frames);
    EXPECT_EQ(ring.getDynamicRingFramesDrawn(), Frames);
    const GFXAdapter_WII::ProtocolState s = GFXAdapter_WII::getProtocolState();
    EXPECT_EQ(s.renderQueued, 0u);
    EXPECT_EQ(s.doneQueued, 0u);
    EXPECT_GT(VIHostRetraceCount(), 0u);
}

} // namespace
} // namespace ZOK
