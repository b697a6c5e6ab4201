#pragma once
// Writes texture-palette (TPL) files: pictures given as linear RGBA bytes
// become one-level RGBA8 textures in the graphics processor's tiled layout,
// with a header and a picture table as the system screens read them.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace ZOK::tools {

struct TplPicture {
    uint16_t width = 0, height = 0;
    std::vector<uint8_t> rgba;             // width * height * 4 bytes, rows top to bottom
    uint32_t wrapS = 0, wrapT = 0;         // GX_CLAMP
    uint32_t minFilter = 1, magFilter = 1; // GX_LINEAR
};

// The pictures' RGBA8 texels, tiled (4 x 4 texels per 64-byte tile: the
// alpha-red pairs, then the green-blue pairs).
std::vector<uint8_t> tileRgba8(const TplPicture& picture);
std::vector<uint8_t> writeTplFile(const std::vector<TplPicture>& pictures);
// A picture of one colour, with a border of another two texels wide.
TplPicture framedPicture(uint16_t width, uint16_t height, uint32_t fillRgba, uint32_t borderRgba);

} // namespace ZOK::tools
