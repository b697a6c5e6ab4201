#pragma once
// The cooked texture file as the console renderer reads it: a 128-byte
// big-endian header (height at 12, width at 16, mip count at 28, LOD bias at
// 32, half-size alpha flag at 36, reduced flag at 40, anisotropy code at 44,
// kind tag at 84), then the texels.
//
// Kinds: tag 0x31545844 a compressed image with its mips; tag 0x41504D43
// two halves of (size - 128) / 2 bytes, a compressed colour image then a
// compressed alpha image, each with its mips; any other tag 32-bit A, R, G,
// B texels in linear rows, level after level (each half the one before, not
// under 1). Compressed levels are stored in whole 8 x 8 tiles.
//
// readCookedTextureLayout checks everything the header implies against the
// bytes: a side of 0 or over 1024, more mips than the size has levels, a
// file under 128 bytes, texels short of the levels, skipped levels (reduced
// colour, half-size alpha) past a half. What passes can be copied without
// reading outside the file.
#include "core/types.h"

namespace ZOK {

struct CookedTextureLayout {
    static constexpr u32 HeaderSize = 128;
    static constexpr u32 TagCompressed = 0x31545844u;
    static constexpr u32 TagCompressedAlpha = 0x41504D43u;

    // From the header.
    u32 width = 0, height = 0, mipCount = 0;
    f32 storedBias = 0.f;
    u32 halfAlpha = 0, reduced = 0, anisoCode = 0, tag = 0;
    // Sampling: the bias used (the stored one when there are mips and it
    // lies in [-4, 3.99], else 0; less 0.7) and the GX anisotropy.
    f32 lodBias = 0.f;
    u32 maxAniso = 0;
    // Texture::PixFormat: 1, 2 or 11.
    u32 pixFormat = 0;
    // What the colour and alpha objects cover, where their texels start in
    // the file and how many bytes they take in the texel buffer (the
    // colour's first, the alpha's after them). The two-texture kind keeps
    // each half from its first used byte to its end (H - S and H - K bytes),
    // the levels it samples and any stored after them.
    u32 colorFormat = 0, colorWidth = 0, colorHeight = 0, colorLevels = 0, colorOffset = 0, colorBytes = 0;
    u32 alphaWidth = 0, alphaHeight = 0, alphaLevels = 0, alphaOffset = 0, alphaBytes = 0;

    u32 texelBufferBytes() const { return colorBytes + alphaBytes; }
};

// Why a cooked texture file is refused.
enum class CookedTextureRefusal : u8 {
    None,
    Empty,       // 0 bytes
    NoHeader,    // fewer than the 128 header bytes
    ZeroSide,    // a width or height of 0
    TooLarge,    // a side over 1024
    TooManyMips, // more mips than the size has levels
    TexelsShort  // the texels do not cover the levels the header gives
};

// False when the file does not hold what its header claims; why (when
// given) gets the cause.
bool readCookedTextureLayout(const u8* file, u32 size, CookedTextureLayout& out, CookedTextureRefusal* why = nullptr);
// The cause as a report says it ("it is 4096 x 4096, larger than the 1024 x
// 1024 the renderer takes"), with the sizes of the layout read.
void formatCookedTextureRefusal(CookedTextureRefusal why, const CookedTextureLayout& layout, char* out, u32 outSize);
// Fills the texel buffer (texelBufferBytes) from a checked file: compressed
// images copied, 32-bit texels tiled.
void fillCookedTexels(const u8* file, const CookedTextureLayout& layout, void* texels);

} // namespace ZOK
