// One movie frame at 640 x 448: the codec stand-in decodes the frame into
// its planes and the video handle draws it, through the render target, over
// the screen, rasterised to the end (BM_MovieFrame); beside it, in the same
// run, a plain loop that copies the same luma plane into the render target's
// RGBA8 texture (BM_PlainPlaneCopy), which the frame prints its ratio to.
// The frame counts the allocations of its warm iterations: the buffers are
// all made at the open.
#include <benchmark/benchmark.h>

#include <sdk/gx/GXHost.h>
#include <sdk/gx/GXRaster.h>
#include <sdk/host/HostConfig.h>
#include <sdk/movie/bink.h>
#include <sdk/vi/VIHost.h>

#include <cstring>
#include <vector>

#include "BenchPeers.h"
#include "adapters/wii/GFXAdapter_WII.h"
#include "core/string/String.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/boot/Singletons.h"
#include "engine/resources/ResourceManager.h"
#include "engine/video/VideoAdapter.h"
#include "engine/video/videoHandle.h"
#include "game/screens/Bor_MoviePlayerComponent.h"
#include "support/AllocationCounter.h"
#include "support/MemoryFileManager.h"
#include "support/StartupManagers.h"
#include "tools/sound_writer/SoundWriter.h"

namespace {

using namespace ZOK;

constexpr u32 W = 640, H = 448, Frames = 8;

std::vector<u8>& movieBytes() {
    static std::vector<u8> bytes;
    if (bytes.empty()) {
        bytes = tools::writeFakeMovie(Frames, W, H, 30);
        for (u32 i = BINK_FAKE_HEADER_SIZE; i < bytes.size(); ++i)
            bytes[i] = u8((i * 7) >> 3);
    }
    return bytes;
}

// The plane as the codec leaves it: rows of luma bytes.
void BM_PlainPlaneCopy(benchmark::State& state) {
    std::vector<u8> plane(movieBytes().begin() + BINK_FAKE_HEADER_SIZE,
                          movieBytes().begin() + BINK_FAKE_HEADER_SIZE + W * H);
    std::vector<u8> texture(W * H * 4);
    const bench::LoopClock clock;
    for (auto _ : state) {
        // RGBA8 tiles of 4 x 4: alpha and red, then green and blue.
        for (u32 y = 0; y < H; ++y)
            for (u32 x = 0; x < W; ++x) {
                u8* tile = texture.data() + ((y / 4) * (W / 4) + x / 4) * 64;
                const u32 i = (y & 3) * 4 + (x & 3);
                const u8 v = plane[y * W + x];
                tile[2 * i] = 255;
                tile[2 * i + 1] = v;
                tile[32 + 2 * i] = v;
                tile[32 + 2 * i + 1] = v;
            }
        benchmark::DoNotOptimize(texture.data());
        benchmark::ClobberMemory();
    }
    bench::storePeerTime("copy", clock.perIteration(state));
}
BENCHMARK(BM_PlainPlaneCopy)->Unit(benchmark::kMillisecond);

void BM_MovieFrame(benchmark::State& state) {
    HostSetVirtualClock(1);
    HostGetConfig()->rasterise = 1;
    HostGetConfig()->aspectRatio = 1;
    GXHostReset();
    VIHostReset();
    {
        testsupport::MemoryFileManager files;
        files.files["movies/bench_16x9_WII.bik"] = movieBytes();
        ResourceManager rm;
        rm.setImmediateFlushMode(1);
        GFXAdapter_WII gfx;
        gfx.setResolution(640, 456);
        gfx.init();
        gfx.setFakeAAState(0xFFFFu);
        GXFlush();
        VideoAdapter video;
        videoHandle* h = video.open(String("movies/bench"), 1);
        if (!h) {
            state.SkipWithError("the movie did not open");
            return;
        }
        u32 frame = 1;
        auto one = [&] {
            GXHostClearStream();
            BinkGoto(h->getBink(), frame, BINKGOTOQUICK);
            BinkDoFrame(h->getBink());
            h->render();
            GXFlush();
            frame = frame % Frames + 1;
        };
        benchsupport::installCountingHooks();
        one(); // warm
        benchsupport::s_allocations = 0;
        benchsupport::s_counting = true;
        const bench::LoopClock clock;
        for (auto _ : state)
            one();
        benchsupport::s_counting = false;
        bench::printRatio(state, "copy", clock.perIteration(state));
        state.counters["allocations"] = double(benchsupport::s_allocations) / double(state.iterations());
        state.counters["unsupported"] = double(GXHostGetRasterStats()->unsupported);
        video.destroy();
        gfx.destroyResources();
    }
    HostGetConfig()->rasterise = 0;
    GXHostReset();
    VIHostReset();
}
BENCHMARK(BM_MovieFrame)->Unit(benchmark::kMillisecond);

// The attract mode's wait on the main menu: a frame of the game's movie
// component polling pad 0's 32 buttons and 6 axes, the wait restarting (no
// screen lets a movie open), beside the same polls in a plain loop.
void BM_PlainPadPoll(benchmark::State& state) {
    InputAdapter input;
    InputAdapter::PressStatus buttons[InputAdapter::ButtonCount];
    f32 axes[6];
    const bench::LoopClock clock;
    for (auto _ : state) {
        input.getGamePadButtons(InputAdapter::Environment_All, 0, buttons, InputAdapter::ButtonCount);
        input.getGamePadPos(InputAdapter::Environment_All, 0, axes, 6);
        int any = 0;
        for (u32 b = 0; b < InputAdapter::ButtonCount; ++b)
            any |= b != InputAdapter::Button_Home && buttons[b] == InputAdapter::PressStatus_JustReleased;
        for (f32 a : axes)
            any |= a > 0.5f || a < -0.5f;
        benchmark::DoNotOptimize(any);
    }
    bench::storePeerTime("pads", clock.perIteration(state));
}
BENCHMARK(BM_PlainPadPoll);

void BM_AttractWaitFrame(benchmark::State& state) {
    InputAdapter input;
    testsupport::StillSystemAdapter system;
    Bor_MoviePlayerComponent_Template tpl;
    tpl.m_autoPlay = 0;
    tpl.m_movies.push_back(String("movies/attract_0"));
    tpl.m_movies.push_back(String("movies/attract_1"));
    tpl.m_idleDelay = 3.f;
    tpl.m_betweenDelay = 1.f;
    Bor_MoviePlayerComponent movie;
    movie.setTemplate(&tpl);
    auto one = [&] {
        Singletons::m_this.advanceFrame();
        movie.Update(1.f / 60.f);
    };
    benchsupport::installCountingHooks();
    one(); // warm: the first update chooses the wait
    benchsupport::s_allocations = 0;
    benchsupport::s_counting = true;
    const bench::LoopClock clock;
    for (auto _ : state)
        one();
    benchsupport::s_counting = false;
    bench::printRatio(state, "pads", clock.perIteration(state));
    state.counters["allocations"] = double(benchsupport::s_allocations) / double(state.iterations());
}
BENCHMARK(BM_AttractWaitFrame);

} // namespace

BENCHMARK_MAIN();
