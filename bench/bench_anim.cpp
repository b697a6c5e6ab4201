// Animation tracks: the first use of a compressed track through the
// animation manager (inflate into a new buffer, byte swap, cache entry)
// beside the checked LZO inflate alone on the same image; a warm use (a
// cache hit, which must not allocate); and sampling a bone over successive
// frames with its cuts beside the same bone sampled with its cuts emptied
// each call (a search and a decode every time).
#include <benchmark/benchmark.h>

#include <lzo/lzo1x.h>

#include <vector>

#include "engine/animation/AnimManager.h"
#include "engine/animation/AnimTrack.h"
#include "support/AllocationCounter.h"
#include "tools/writers/AnimationWriter.h"

namespace {

using namespace ZOK;
using namespace benchsupport;

constexpr u32 Bones = 40;
constexpr u32 Frames = 120; // one key per bone and frame: 4800 keys, 57,600 bytes

// 40 bones of 120 keys that move smoothly, as cooked animation does (and
// so compress).
struct CompressedTrack {
    CompressedTrack() {
        std::vector<AnimTrackBonePAS> keys;
        for (u32 bone = 0; bone < Bones; ++bone) {
            for (u32 f = 0; f < Frames; ++f) {
                AnimTrackBonePAS k;
                k.m_frame = u16(f);
                k.m_angle = i16((f * 97 + bone * 13) % 2000);
                k.m_posX = i16(f * 10 + bone);
                k.m_posY = i16(bone * 3);
                k.m_scaleX = k.m_scaleY = 8192;
                keys.push_back(k);
            }
            AnimTrackBonesList list;
            list.m_pasFirst = u16(bone * Frames);
            list.m_pasCount = u16(Frames);
            track.m_bones.push_back(list);
        }
        image = tools::compressTrackKeys(keys.data(), u32(keys.size()));
        track.m_angleRange = 3.14159f;
        track.m_posRange = 64.f;
        track.m_scaleRange = 4.f;
        track.setCompressedImage(image.data(), u32(image.size()), u32(keys.size()) * AnimTrack::PASKeyBytes);
    }
    std::vector<u8> image;
    AnimTrack track;
};

AnimManager& manager() {
    static AnimManager* m = new AnimManager();
    return *m;
}

void BM_UseTrackFirstUse(benchmark::State& state) {
    AnimManager& m = manager();
    CompressedTrack c;
    for (auto _ : state) {
        m.UseTrack(&c.track);
        benchmark::DoNotOptimize(c.track.getPASKeys());
        // Freed as the synchronisation after a frame without use frees it.
        m.forgetTrack(&c.track);
        c.track.setInflatedKeys(nullptr, 0);
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(c.track.getUncompressedSize()));
    state.counters["image_bytes"] = double(c.image.size());
}
BENCHMARK(BM_UseTrackFirstUse)->Unit(benchmark::kMicrosecond);

void BM_LzoDecompressSafeAlone(benchmark::State& state) {
    CompressedTrack c;
    std::vector<u8> out(c.track.getUncompressedSize());
    for (auto _ : state) {
        lzo_uint size = out.size();
        lzo1x_decompress_safe(c.image.data(), c.image.size(), out.data(), &size, nullptr);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(out.size()));
}
BENCHMARK(BM_LzoDecompressSafeAlone)->Unit(benchmark::kMicrosecond);

void BM_UseTrackWarm(benchmark::State& state) {
    installCountingHooks();
    AnimManager& m = manager();
    CompressedTrack c;
    m.UseTrack(&c.track);
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(m.UseTrack(&c.track));
    s_counting = false;
    state.counters["allocations_warm"] = double(s_allocations);
    m.forgetTrack(&c.track);
}
BENCHMARK(BM_UseTrackWarm);

template <bool Cuts>
void sampleFrames(benchmark::State& state) {
    AnimManager& m = manager();
    CompressedTrack c;
    m.UseTrack(&c.track);
    const AnimTrackBonesList& bone = c.track.m_bones[7];
    AnimTrackBonePASCut cuts[3];
    AnimTrackBone out;
    f32 frame = 0.f;
    for (auto _ : state) {
        // Emptied as a fresh set is (no frame, no key index to start the
        // search from): the key is searched for and decoded every call.
        if (!Cuts)
            cuts[0] = cuts[1] = cuts[2] = AnimTrackBonePASCut();
        c.track.fillTrackAtIndex(out, cuts, bone, frame);
        benchmark::DoNotOptimize(out);
        frame += 0.25f; // a 60 Hz track on a 240 Hz sampling
        if (frame >= f32(Frames))
            frame = 0.f;
    }
    m.forgetTrack(&c.track);
}

void BM_FillTrackSuccessiveFrames(benchmark::State& state) { sampleFrames<true>(state); }
BENCHMARK(BM_FillTrackSuccessiveFrames);

void BM_FillTrackCutsEmptied(benchmark::State& state) { sampleFrames<false>(state); }
BENCHMARK(BM_FillTrackCutsEmptied);

} // namespace

BENCHMARK_MAIN();
