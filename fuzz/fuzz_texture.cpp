// Fuzzes the cooked texture reader: the input is a whole file. A file whose
// header and sizes pass is turned into texel memory of exactly the size the
// layout names (ASan catches a read outside the input or a write outside the
// buffer); its objects cover no more than that memory. A refused file
// allocates nothing.
#include <cstdint>
#include <vector>

#include <sdk/gx/gx.h>

#include "adapters/wii/WiiTextureFile.h"
#include "fuzz/FuzzSupport.h"
#include "tools/writers/TextureWriter.h"

using namespace ZOK;

namespace {

u32 fuzzTexChain(u32 w, u32 h, u32 format, u32 levels) {
    return levels ? GXGetTexBufferSize(u16(w), u16(h), format, levels > 1, u8(levels - 1)) : 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x400000)
        return 0;
    // An exact copy, so that a read past the end is caught.
    std::vector<u8> bytes(data, data + size);
    CookedTextureLayout l;
    if (!readCookedTextureLayout(bytes.empty() ? nullptr : bytes.data(), u32(size), l))
        return 0;
    zokfuzz::check(l.width >= 1 && l.width <= 1024 && l.height >= 1 && l.height <= 1024, "sides within 1..1024");
    const u32 colorChain = fuzzTexChain(l.colorWidth, l.colorHeight, l.colorFormat, l.colorLevels);
    const u32 alphaChain = fuzzTexChain(l.alphaWidth, l.alphaHeight, GX_TF_CMPR, l.alphaLevels);
    if (l.pixFormat == 11) {
        // Each part runs from its first used byte to the end of its half.
        zokfuzz::check(l.colorBytes >= colorChain, "the colour part holds what its object samples");
        zokfuzz::check(l.alphaBytes >= alphaChain, "the alpha part holds what its object samples");
        zokfuzz::check(u64(l.colorOffset) + l.colorBytes <= l.alphaOffset && u64(l.alphaOffset) + l.alphaBytes <= size,
                       "both parts lie in the file, the colour before the alpha");
    } else {
        zokfuzz::check(l.colorBytes == colorChain, "the colour object covers its bytes");
        zokfuzz::check(l.alphaBytes == 0, "one object only");
    }
    zokfuzz::check(l.lodBias >= -4.7f && l.lodBias <= 3.3f, "the bias within its range");
    std::vector<u8> texels(l.texelBufferBytes());
    fillCookedTexels(bytes.data(), l, texels.data());
    u32 sum = 0;
    for (u8 b : texels)
        sum += b;
    return sum == 0xFFFFFFFFu; // keeps the reads
}

int ZokFuzzWriteSeeds(const char* dir) {
    using namespace tools;
    struct Seed {
        const char* name;
        CookedTextureKind kind;
        u32 w, h, mips;
        CookedTextureOptions options;
    };
    const Seed seeds[] = {
        {"argb_8x8_mips", CookedTextureKind::Rgba32, 8, 8, 3, {1.f, 0, 0, 1}},
        {"argb_6x6", CookedTextureKind::Rgba32, 6, 6, 2, {}},
        {"argb_1x1", CookedTextureKind::Rgba32, 1, 1, 0, {}},
        {"cmpr_16x16", CookedTextureKind::Compressed, 16, 16, 4, {-1.f, 0, 0, 2}},
        {"cmpr_12x4", CookedTextureKind::Compressed, 12, 4, 0, {}},
        {"pair_plain", CookedTextureKind::CompressedAlpha, 16, 16, 2, {}},
        {"pair_reduced", CookedTextureKind::CompressedAlpha, 32, 16, 2, {0.f, 0, 1, 0}},
        {"pair_half_alpha", CookedTextureKind::CompressedAlpha, 32, 32, 3, {0.f, 1, 0, 0}},
        {"pair_both_flags", CookedTextureKind::CompressedAlpha, 32, 8, 2, {0.f, 1, 1, 0}},
    };
    int failures = 0;
    for (const Seed& s : seeds) {
        const std::vector<u8> file =
            writeCookedTexture(s.kind, mipChain(checkerLevel(s.w, s.h, 0x3070C0FFu, 0xE0E0E040u), s.mips), s.options);
        CookedTextureLayout l;
        failures += !readCookedTextureLayout(file.data(), u32(file.size()), l);
        failures += !zokfuzz::writeSeed(dir, s.name, file);
    }
    return failures;
}
