// Tiling of 32-bit texture levels into the graphics processor's layout, as
// the texture loader does it once per loaded file: a 256 x 256 image with
// its eight mips (down to 1 x 1), and a 1024 x 1024 one without mips. Beside
// each, in the same run, a memcpy of the same linear bytes (the floor).
// Throughput is in bytes of the linear source.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include <sdk/gx/gx.h>

#include "adapters/wii/GFXAdapter_WII.h"

namespace {

struct TilingImage {
    u32 width, height, mips;
    std::vector<u8> linear;
    std::vector<u8> tiled;
};

TilingImage makeTilingImage(u32 width, u32 height, u32 mips) {
    TilingImage img{width, height, mips, {}, {}};
    u64 bytes = 0;
    for (u32 w = width, h = height, m = 0; m <= mips; ++m, w = w > 1 ? w / 2 : 1, h = h > 1 ? h / 2 : 1)
        bytes += u64(w) * h * 4;
    img.linear.resize(bytes);
    for (size_t i = 0; i < img.linear.size(); ++i)
        img.linear[i] = u8(i * 31 + (i >> 9));
    img.tiled.resize(GXGetTexBufferSize(u16(width), u16(height), GX_TF_RGBA8, mips ? GX_TRUE : GX_FALSE, u8(mips)));
    return img;
}

void BM_TileForWii(benchmark::State& state) {
    TilingImage img = makeTilingImage(u32(state.range(0)), u32(state.range(0)), u32(state.range(1)));
    for (auto _ : state) {
        ZOK::GFXAdapter_WII::GDK_images_TileForWii(img.tiled.data(), img.linear.data(), u16(img.width), u16(img.height),
                                                   img.mips);
        benchmark::DoNotOptimize(img.tiled.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(img.linear.size()));
}

void BM_MemcpySameBytes(benchmark::State& state) {
    TilingImage img = makeTilingImage(u32(state.range(0)), u32(state.range(0)), u32(state.range(1)));
    for (auto _ : state) {
        std::memcpy(img.tiled.data(), img.linear.data(), img.linear.size());
        benchmark::DoNotOptimize(img.tiled.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(img.linear.size()));
}

} // namespace

BENCHMARK(BM_TileForWii)->Args({256, 8})->Args({1024, 0});
BENCHMARK(BM_MemcpySameBytes)->Args({256, 8})->Args({1024, 0});
BENCHMARK_MAIN();
