// The demo's cooked textures: the walker, the ground, the lamp, the title font's page and the
// refraction quad's normals.
#include "tools/demo_data/DemoDataWriterInternal.h"

namespace ZOK {
namespace tools {
namespace demowriter {

// A level of `fill` in a one-texel frame of `outline`.
TextureLevel outlinedLevel(u32 width, u32 height, u32 fill, u32 outline) {
    TextureLevel level = solidLevel(width, height, fill);
    for (u32 y = 0; y < height; ++y)
        for (u32 x = 0; x < width; ++x)
            if (x == 0 || y == 0 || x + 1 == width || y + 1 == height)
                level.rgba[size_t(y) * width + x] = outline;
    return level;
}

// The demo's cooked textures: the walker a compressed 8 x 8 light figure in
// a dark outline, with its mips; the families that wear it tint it
// (tools/demo_data/DemoWalkerAnimation.h).
std::vector<u8> walkerTextureBytes() {
    return writeCookedTexture(CookedTextureKind::Compressed,
                              mipChain(outlinedLevel(8, 8, 0xF0F0F0FFu, 0x181818FFu), 3));
}

// The friezes' texture: 4 x 4 32-bit texels, earth and grass.
std::vector<u8> groundTextureBytes() {
    return writeCookedTexture(CookedTextureKind::Rgba32, mipChain(checkerLevel(4, 4, 0x5C3A1EFFu, 0x3F8F2FFFu), 1));
}

// The lamp: 8 x 8 32-bit texels (one mip), a checkerboard in each quarter
// in a colour of its own: yellow, orange, pale yellow and red on dark. Its
// 2 x 2 atlas takes one quarter per cell, so that the drifters' flip-books
// show each step.
std::vector<u8> lampTextureBytes() {
    constexpr u32 Light[4] = {0xFFD040FFu, 0xFF8030FFu, 0xFFF0A0FFu, 0xE04028FFu};
    constexpr u32 Dark[4] = {0x402000FFu, 0x401800FFu, 0x604000FFu, 0x300800FFu};
    TextureLevel level;
    level.width = level.height = 8;
    for (u32 y = 0; y < 8; ++y)
        for (u32 x = 0; x < 8; ++x) {
            const u32 cell = (y / 4) * 2 + x / 4;
            level.rgba.push_back(((x + y) & 1) ? Dark[cell] : Light[cell]);
        }
    return writeCookedTexture(CookedTextureKind::Rgba32, mipChain(level, 1));
}

// The title font: the demo's bitmap alphabet (tools/demo_data/DemoFont.h)
// on its 128 x 64 page.
std::vector<u8> titleFontBytes() { return writeFontFile(demofont::fontDesc(demo::TitleFontPageName)); }

std::vector<u8> titleFontPageBytes() {
    TextureLevel level;
    level.width = demofont::PageWidth;
    level.height = demofont::PageHeight;
    level.rgba = demofont::pageTexels();
    return writeCookedTexture(CookedTextureKind::Rgba32, {level});
}

// The refraction quad's normals: 16 x 16 32-bit texels, red leaning along
// x and green along y in one wave each way, almost transparent.
std::vector<u8> normalTextureBytes() {
    TextureLevel level;
    level.width = level.height = 16;
    for (u32 y = 0; y < 16; ++y)
        for (u32 x = 0; x < 16; ++x) {
            const u32 r = u32(128.f + 110.f * std::sin(6.2831853f * f32(x) / 16.f));
            const u32 g = u32(128.f + 110.f * std::sin(6.2831853f * f32(y) / 16.f));
            level.rgba.push_back((r << 24) | (g << 16) | 0xFF00u | 0x20u);
        }
    return writeCookedTexture(CookedTextureKind::Rgba32, {level});
}

} // namespace demowriter
} // namespace tools
} // namespace ZOK
