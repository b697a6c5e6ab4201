#pragma once
// Writes texture-palette (TPL) files: pictures given as linear RGBA bytes
// become one-level RGBA8 (or RGB5A3) textures in the graphics processor's
// tiled layout, with a header and a picture table as the system screens read
// them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ZOK::tools {

struct TplPicture {
    uint16_t width = 0, height = 0;
    std::vector<uint8_t> rgba;             // width * height * 4 bytes, rows top to bottom
    uint32_t wrapS = 0, wrapT = 0;         // GX_CLAMP
    uint32_t minFilter = 1, magFilter = 1; // GX_LINEAR
    uint32_t format = 6;                   // GX_TF_RGBA8, or 5: GX_TF_RGB5A3
};

// The pictures' RGBA8 texels, tiled (4 x 4 texels per 64-byte tile: the
// alpha-red pairs, then the green-blue pairs).
std::vector<uint8_t> tileRgba8(const TplPicture& picture);
// RGB5A3 texels, tiled (4 x 4 texels of 16 bits per 32-byte tile): an opaque
// texel is 1 and five bits of red, green and blue, another 0, three bits of
// alpha and four of each colour.
std::vector<uint8_t> tileRgb5a3(const TplPicture& picture);
std::vector<uint8_t> writeTplFile(const std::vector<TplPicture>& pictures);
// A picture of one colour, with a border of another two texels wide.
TplPicture framedPicture(uint16_t width, uint16_t height, uint32_t fillRgba, uint32_t borderRgba);

} // namespace ZOK::tools
