/*
 * Builds a TPL file in memory from linear RGBA pictures. writeTplFile first tiles every picture,
 * so the total size is known, then fills one zeroed buffer through the big-endian put helpers.
 * tileRgba8 and tileRgb5a3 share the tile walk in tilePicture and differ in tile size and in how a
 * texel is packed. framedPicture makes input for them.
 */
#include "tools/writers/TplWriter.h"

namespace ZOK::tools {

namespace {

// Overwrites bytes in place and does not grow the buffer, so at + 3 must already lie inside it.
void putTpl32(std::vector<uint8_t>& out, std::size_t at, uint32_t v) {
    out[at] = uint8_t(v >> 24);
    out[at + 1] = uint8_t(v >> 16);
    out[at + 2] = uint8_t(v >> 8);
    out[at + 3] = uint8_t(v);
}

void putTpl16(std::vector<uint8_t>& out, std::size_t at, uint16_t v) {
    out[at] = uint8_t(v >> 8);
    out[at + 1] = uint8_t(v);
}

// Rounds up to a multiple of 32: 20 gives 32, while 0 and 32 stay as they are.
std::size_t alignTpl32(std::size_t n) { return (n + 31) & ~std::size_t(31); }

// Walks the picture tile by tile (4 x 4 texels a tile, tiles row by row):
// put(out, tileStart, texelInTile, rgba) for each texel inside the picture.
template <class Put>
std::vector<uint8_t> tilePicture(const TplPicture& p, std::size_t tileBytes, Put put) {
    // Rounds up so that a partial tile still takes its full bytes: a 5 x 5 picture gets 2 x 2
    // tiles.
    const std::size_t tilesX = (p.width + 3u) / 4u, tilesY = (p.height + 3u) / 4u;
    std::vector<uint8_t> out(tilesX * tilesY * tileBytes, 0);
    std::size_t at = 0;
    for (std::size_t ty = 0; ty < tilesY; ++ty)
        for (std::size_t tx = 0; tx < tilesX; ++tx, at += tileBytes)
            for (std::size_t i = 0; i < 16; ++i) {
                const std::size_t x = tx * 4 + i % 4, y = ty * 4 + i / 4;
                // Texels past the edge, or past the end of a short rgba array, keep the zeros of
                // the buffer.
                if (x >= p.width || y >= p.height || (y * p.width + x) * 4 + 3 >= p.rgba.size())
                    continue;
                put(out, at, i, &p.rgba[(y * p.width + x) * 4]);
            }
    return out;
}

} // namespace

std::vector<uint8_t> tileRgba8(const TplPicture& p) {
    return tilePicture(p, 64, [](std::vector<uint8_t>& out, std::size_t at, std::size_t i, const uint8_t* s) {
        out[at + i * 2] = s[3];
        out[at + i * 2 + 1] = s[0];
        out[at + 32 + i * 2] = s[1];
        out[at + 32 + i * 2 + 1] = s[2];
    });
}

std::vector<uint8_t> tileRgb5a3(const TplPicture& p) {
    return tilePicture(p, 32, [](std::vector<uint8_t>& out, std::size_t at, std::size_t i, const uint8_t* s) {
        // Only alpha 255 takes the opaque form: opaque red gives 0xFC00, white with alpha 128
        // gives 0x4FFF. Alpha 254 already drops to four bits a colour.
        const uint16_t v = s[3] == 255 ? uint16_t(0x8000u | (s[0] >> 3) << 10 | (s[1] >> 3) << 5 | s[2] >> 3)
                                       : uint16_t((s[3] >> 5) << 12 | (s[0] >> 4) << 8 | (s[1] >> 4) << 4 | s[2] >> 4);
        putTpl16(out, at + i * 2, v);
    });
}

std::vector<uint8_t> writeTplFile(const std::vector<TplPicture>& pictures) {
    const uint32_t Version = 0x0020AF30u, Rgb5a3 = 5;
    const std::size_t count = pictures.size();
    const std::size_t table = 12;
    // For one picture the table ends at 20, so its header starts at 32 and ends at 68, and the
    // texels start at 96. An empty list gives a 32-byte file.
    std::size_t headers = alignTpl32(table + count * 8);
    std::size_t data = alignTpl32(headers + count * 36);
    std::vector<std::vector<uint8_t>> texels;
    std::size_t total = data;
    for (const TplPicture& p : pictures) {
        // Any format but 5 is tiled as RGBA8; the format field written below must make the same
        // choice.
        texels.push_back(p.format == Rgb5a3 ? tileRgb5a3(p) : tileRgba8(p));
        total = alignTpl32(total + texels.back().size());
    }
    std::vector<uint8_t> out(total, 0);
    putTpl32(out, 0, Version);
    putTpl32(out, 4, uint32_t(count));
    putTpl32(out, 8, uint32_t(table));
    std::size_t at = data;
    for (std::size_t i = 0; i < count; ++i) {
        const TplPicture& p = pictures[i];
        const std::size_t h = headers + i * 36;
        putTpl32(out, table + i * 8, uint32_t(h));
        putTpl32(out, table + i * 8 + 4, 0);
        putTpl16(out, h, p.width);
        putTpl16(out, h + 2, p.height);
        putTpl32(out, h + 4, p.format == Rgb5a3 ? Rgb5a3 : 6u);
        putTpl32(out, h + 8, uint32_t(at));
        putTpl32(out, h + 12, p.wrapS);
        putTpl32(out, h + 16, p.wrapT);
        putTpl32(out, h + 20, p.minFilter);
        putTpl32(out, h + 24, p.magFilter);
        out[h + 28] = 1; // one level
        for (std::size_t b = 0; b < texels[i].size(); ++b)
            out[at + b] = texels[i][b];
        // Must advance exactly as the total did above, or texels would miss their offsets or run
        // past the buffer.
        at = alignTpl32(at + texels[i].size());
    }
    return out;
}

TplPicture framedPicture(uint16_t width, uint16_t height, uint32_t fillRgba, uint32_t borderRgba) {
    TplPicture p;
    p.width = width;
    p.height = height;
    // The cast makes the product std::size_t, as two large 16-bit sides would overflow int.
    p.rgba.resize(std::size_t(width) * height * 4);
    for (std::size_t y = 0; y < height; ++y)
        for (std::size_t x = 0; x < width; ++x) {
            // A side of 4 or less leaves no fill: at width 4, x = 2 already meets x + 2 >= width.
            const bool border = x < 2 || y < 2 || x + 2 >= width || y + 2 >= height;
            const uint32_t c = border ? borderRgba : fillRgba;
            uint8_t* d = &p.rgba[(y * width + x) * 4];
            d[0] = uint8_t(c >> 24);
            d[1] = uint8_t(c >> 16);
            d[2] = uint8_t(c >> 8);
            d[3] = uint8_t(c);
        }
    return p;
}

} // namespace ZOK::tools
