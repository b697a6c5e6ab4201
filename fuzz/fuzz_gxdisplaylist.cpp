// Fuzzes the rasteriser's display-list reader: the first 32 bytes of the
// input are vertex descriptors and formats, the rest is replayed as a
// display list on arrays of known size, from a processor reset for each
// input. Nothing may crash or read outside
// the list and the arrays (the sanitizer watches both; each is a heap block
// of exactly its size).
#include <cstdint>
#include <cstring>
#include <vector>

#include <sdk/gx/GXHost.h>
#include <sdk/gx/GXRaster.h>
#include <sdk/host/HostConfig.h>

#include "fuzz/FuzzSupport.h"

namespace {

constexpr uint32_t HeaderBytes = 32;
constexpr uint32_t ArrayBytes = 4096;
const uint32_t Attrs[6] = {GX_VA_PNMTXIDX, GX_VA_POS, GX_VA_NRM, GX_VA_CLR0, GX_VA_TEX0, GX_VA_TEX1};

// Header: per attribute of Attrs a descriptor byte (bits 0-1 type, 2 count,
// 3-5 component type, then 6-7 unused), a fraction byte and a stride byte
// (18 bytes); then the texture-coordinate count, the cull mode, the
// projection type and padding.
std::vector<u8> header(const uint8_t desc[6], uint8_t stride) {
    std::vector<u8> h(HeaderBytes, 0);
    for (int i = 0; i < 6; ++i) {
        h[i] = desc[i];
        h[12 + i] = stride;
    }
    h[18] = 1;
    return h;
}

void be32(std::vector<u8>& v, uint32_t w) {
    for (int i = 3; i >= 0; --i)
        v.push_back(u8(w >> (8 * i)));
}

uint32_t bitsOf(float f) {
    uint32_t w;
    std::memcpy(&w, &f, 4);
    return w;
}

} // namespace

int ZokFuzzWriteSeeds(const char* dir) {
    // A direct quad: position f32 xyz, colour RGBA8.
    const uint8_t direct[6] = {0, 1 | 4 | (GX_F32 << 3), 0, 1 | 4 | (GX_RGBA8 << 3), 0, 0};
    std::vector<u8> a = header(direct, 16);
    a.push_back(GX_QUADS);
    a.push_back(0);
    a.push_back(4);
    const float p[4][2] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};
    for (const auto& q : p) {
        be32(a, bitsOf(q[0]));
        be32(a, bitsOf(q[1]));
        be32(a, 0);
        be32(a, 0xFF8040FFu);
    }
    // Indexed: 8-bit positions, 16-bit colours, a texture coordinate.
    const uint8_t indexed[6] = {1, 2 | 4 | (GX_F32 << 3), 0, 3 | 4 | (GX_RGBA8 << 3), 1 | 4 | (GX_F32 << 3), 0};
    std::vector<u8> b = header(indexed, 12);
    b.push_back(GX_TRIANGLESTRIP);
    b.push_back(0);
    b.push_back(4);
    for (int i = 0; i < 4; ++i) {
        b.push_back(0);     // matrix 0
        b.push_back(u8(i)); // position
        b.push_back(0), b.push_back(u8(i));
        be32(b, bitsOf(0.25f * float(i)));
        be32(b, bitsOf(0.5f));
    }
    std::vector<u8> c = a;
    c.resize(c.size() - 10); // ends inside the quad
    return zokfuzz::writeSeed(dir, "direct_quad", a) && zokfuzz::writeSeed(dir, "indexed_strip", b) &&
                   zokfuzz::writeSeed(dir, "short", c)
               ? 0
               : 1;
}

namespace {

// Once per process: the arrays, the virtual clock and the rasteriser, which
// keeps its frame buffer across the resets (no pixel is read here; making
// and filling 640 x 528 pixels of colour and depth for every input was most
// of the time an input took).
const std::vector<std::vector<u8>>& setUpOnce() {
    static std::vector<std::vector<u8>> arrays;
    if (arrays.empty()) {
        arrays.resize(6);
        for (int i = 0; i < 6; ++i) {
            arrays[i].resize(ArrayBytes);
            for (uint32_t k = 0; k < ArrayBytes; ++k)
                arrays[i][k] = u8(k * 7 + i);
        }
        HostSetVirtualClock(1);
        HostGetConfig()->rasterise = 1;
        GXHostKeepFrameBufferOnReset(1);
    }
    return arrays;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < HeaderBytes || size > 0x10000)
        return 0;
    const std::vector<std::vector<u8>>& arrays = setUpOnce();
    // Every input starts from a reset processor and sets what it uses.
    alignas(32) static uint8_t fifo[4096];
    GXInit(fifo, sizeof(fifo));
    GXSetViewport(0, 0, 640, 456, 0, 1);
    // Every vertex is read, transformed, clipped and set up; only the
    // pixels of a 16 x 16 corner are shaded (what pixels show is the golden
    // frames' to test, not this reader's), so an input takes a fraction of
    // a millisecond.
    GXSetScissor(0, 0, 16, 16);
    Mtx44 p = {{2.f / 640.f, 0, 0, -1}, {0, -2.f / 456.f, 0, 1}, {0, 0, 1, -1}, {0, 0, 0, 1}};
    GXSetProjection(p, data[20] & 1 ? GX_PERSPECTIVE : GX_ORTHOGRAPHIC);
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, GX_FALSE, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTexGens(uint8_t(data[18] & 3));
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXSetCullMode(data[19] & 3);
    GXClearVtxDesc();
    for (int i = 0; i < 6; ++i) {
        const uint32_t attr = Attrs[i];
        const uint8_t d = data[i];
        GXSetVtxDesc(attr, d & 3u);
        GXSetVtxAttrFmt(GX_VTXFMT0, attr, (d >> 2) & 1u, (d >> 3) & 7u, uint8_t(data[6 + i] & 31u));
        GXHostSetArrayLimit(attr, ArrayBytes);
        GXSetArray(attr, arrays[i].data(), data[12 + i]);
    }
    std::vector<u8> list(data + HeaderBytes, data + size); // exactly the list's bytes
    GXCallDisplayList(list.data(), uint32_t(list.size()));
    GXFlush();
    zokfuzz::check(GXHostReadPos() == GXHostWritePos(), "the processor ran the whole stream");
    return 0;
}
