#pragma once
// Writes cooked texture files as the console renderer reads them: a 128-byte
// big-endian header, then the texels of one of three kinds (32-bit linear
// A, R, G, B levels; compressed colour; compressed colour plus compressed
// alpha), every level given by the caller (so tests can give each mip its
// own colour). The compressed images come from our own encoder of the
// graphics processor's compressed format (4 x 4 blocks of two RGB565 end
// colours and 2-bit indices, four blocks to an 8 x 8 tile).
#include <cstdint>
#include <vector>

namespace ZOK::tools {

// One level: width * height texels, 0xRRGGBBAA each, rows top to bottom.
struct TextureLevel {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> rgba;
};

enum class CookedTextureKind : uint32_t {
    Rgba32 = 0,          // linear A, R, G, B levels, tiled by the loader
    Compressed = 1,      // tag 0x31545844
    CompressedAlpha = 2, // tag 0x41504D43: colour half, then alpha half
};

struct CookedTextureOptions {
    float lodBias = 0.f;
    uint32_t halfAlpha = 0; // the alpha texture starts one level down
    uint32_t reduced = 0;   // only the smallest colour level is used
    uint32_t aniso = 0;     // 1: 2x, 2: 1x, else 4x
};

inline constexpr uint32_t CookedTagCompressed = 0x31545844u;
inline constexpr uint32_t CookedTagCompressedAlpha = 0x41504D43u;
inline constexpr uint32_t CookedHeaderSize = 128;

// A level of one colour.
TextureLevel solidLevel(uint32_t width, uint32_t height, uint32_t rgba);
// A two-colour checkerboard of 1-texel squares.
TextureLevel checkerLevel(uint32_t width, uint32_t height, uint32_t rgbaA, uint32_t rgbaB);
// The chain of `mipCount` further levels, each half the one before (not
// under 1), by 2 x 2 averaging.
std::vector<TextureLevel> mipChain(const TextureLevel& base, uint32_t mipCount);

// One level in the compressed format: the graphics processor's bytes,
// 8 x 8 tiles (partial tiles padded). Texels with alpha under 128 become
// transparent (three-colour blocks).
std::vector<uint8_t> encodeCmpr(const TextureLevel& level);
// The alpha channel as a grey compressed image (for the alpha half).
std::vector<uint8_t> encodeCmprAlpha(const TextureLevel& level);

// The header alone (mip count = levels - 1).
std::vector<uint8_t> cookedTextureHeader(uint32_t width, uint32_t height, uint32_t mipCount, uint32_t tag,
                                         const CookedTextureOptions& options);
// The whole file; levels[0] is the full size, each next level a mip.
std::vector<uint8_t> writeCookedTexture(CookedTextureKind kind, const std::vector<TextureLevel>& levels,
                                        const CookedTextureOptions& options = CookedTextureOptions());

} // namespace ZOK::tools
