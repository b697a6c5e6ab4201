/*
 * Makes test pictures and mip chains and encodes them as cooked texture bytes: a header, then the
 * pixel data of the levels. Pixels are packed as 0xRRGGBBAA, row by row, and a level's rgba must
 * hold width x height of them. The compressed kinds go through encode(), which walks 8 x 8 tiles
 * and has encodeBlock() write four 8-byte blocks for each. Multi-byte header fields and block
 * colours are stored high byte first.
 */
#include "tools/writers/TextureWriter.h"

#include <algorithm>
#include <cstring>

namespace ZOK::tools {

namespace {

void putBe32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
    out[at] = uint8_t(v >> 24);
    out[at + 1] = uint8_t(v >> 16);
    out[at + 2] = uint8_t(v >> 8);
    out[at + 3] = uint8_t(v);
}

// Never goes below 1, so a 4 x 1 level is followed by 2 x 1 and then 1 x 1.
uint32_t half(uint32_t v) { return v > 1 ? v / 2 : 1; }

struct Rgb {
    int r, g, b;
};

// Keeps the top 5, 6 and 5 bits, so channels must be 0 to 255: (255, 128, 0) gives 0xFC00.
uint32_t to565(const Rgb& c) { return (uint32_t(c.r >> 3) << 11) | (uint32_t(c.g >> 2) << 5) | uint32_t(c.b >> 3); }

// The high bits are repeated in the low ones so that full scale stays full: red 31 gives 248 | 7 =
// 255, where a plain shift would stop at 248.
Rgb from565(uint32_t v) {
    const uint32_t r = v >> 11, g = (v >> 5) & 63, b = v & 31;
    return {int((r << 3) | (r >> 2)), int((g << 2) | (g >> 4)), int((b << 3) | (b >> 2))};
}

int dist2(const Rgb& a, const Rgb& b) {
    const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return dr * dr + dg * dg + db * db;
}

// One 4 x 4 block at (bx, by) of the picture: 8 bytes. `alphaAsGrey`
// encodes the alpha channel as grey, opaque.
void encodeBlock(const TextureLevel& level, uint32_t bx, uint32_t by, bool alphaAsGrey, uint8_t out[8]) {
    Rgb texel[16];
    bool inside[16], clear[16];
    bool anyClear = false, any = false;
    // The bounds start inverted, so the first opaque texel sets both.
    Rgb lo{255, 255, 255}, hi{0, 0, 0};
    for (uint32_t y = 0; y < 4; ++y)
        for (uint32_t x = 0; x < 4; ++x) {
            const uint32_t i = y * 4 + x, px = bx + x, py = by + y;
            // Blocks can reach past the picture: at width 5, the second block has only its first
            // column inside. Outside texels do not affect the colour range and keep index 0.
            inside[i] = px < level.width && py < level.height;
            clear[i] = false;
            texel[i] = {0, 0, 0};
            if (!inside[i])
                continue;
            const uint32_t c = level.rgba[size_t(py) * level.width + px];
            const int a = int(c & 255);
            if (alphaAsGrey) {
                texel[i] = {a, a, a};
            } else {
                texel[i] = {int(c >> 24), int((c >> 16) & 255), int((c >> 8) & 255)};
                clear[i] = a < 128;
            }
            if (clear[i]) {
                anyClear = true;
                continue;
            }
            any = true;
            lo = {std::min(lo.r, texel[i].r), std::min(lo.g, texel[i].g), std::min(lo.b, texel[i].b)};
            hi = {std::max(hi.r, texel[i].r), std::max(hi.g, texel[i].g), std::max(hi.b, texel[i].b)};
        }
    if (!any)
        lo = hi = {0, 0, 0};
    uint32_t c0 = to565(hi), c1 = to565(lo);
    // Four colours need c0 > c1; three colours and transparent need c0 <= c1.
    if (anyClear) {
        // Swapping the end colours picks the transparent mode without changing the colours
        // themselves. Equal values already select it and need no swap.
        if (c0 > c1)
            std::swap(c0, c1);
    } else if (c0 < c1) {
        std::swap(c0, c1);
    }
    Rgb pal[4];
    pal[0] = from565(c0);
    pal[1] = from565(c1);
    // Only this many entries are searched. When c0 equals c1, as in a block of one colour, index 3
    // would decode as transparent, so opaque texels must not get it.
    int colours = 4;
    if (c0 > c1) {
        pal[2] = {(2 * pal[0].r + pal[1].r) / 3, (2 * pal[0].g + pal[1].g) / 3, (2 * pal[0].b + pal[1].b) / 3};
        pal[3] = {(pal[0].r + 2 * pal[1].r) / 3, (pal[0].g + 2 * pal[1].g) / 3, (pal[0].b + 2 * pal[1].b) / 3};
    } else {
        pal[2] = {(pal[0].r + pal[1].r) / 2, (pal[0].g + pal[1].g) / 2, (pal[0].b + pal[1].b) / 2};
        colours = 3;
    }
    out[0] = uint8_t(c0 >> 8);
    out[1] = uint8_t(c0);
    out[2] = uint8_t(c1 >> 8);
    out[3] = uint8_t(c1);
    for (uint32_t y = 0; y < 4; ++y) {
        uint8_t row = 0;
        for (uint32_t x = 0; x < 4; ++x) {
            const uint32_t i = y * 4 + x;
            uint32_t best = 0;
            if (clear[i]) {
                best = 3;
            } else if (inside[i]) {
                int bestD = dist2(texel[i], pal[0]);
                for (int k = 1; k < colours; ++k) {
                    const int d = dist2(texel[i], pal[k]);
                    if (d < bestD) {
                        bestD = d;
                        best = uint32_t(k);
                    }
                }
            }
            // The leftmost texel takes the top two bits: indices 0, 1, 2, 3 give 00 01 10 11,
            // which is 0x1B.
            row = uint8_t(row | (best << (6 - 2 * x)));
        }
        out[4 + y] = row;
    }
}

std::vector<uint8_t> encode(const TextureLevel& level, bool alphaAsGrey) {
    const uint32_t tilesX = (level.width + 7) / 8, tilesY = (level.height + 7) / 8;
    // Sizes are rounded up to whole tiles of 32 bytes: a 10 x 4 level takes 2 x 1 tiles, 64 bytes.
    std::vector<uint8_t> out(size_t(tilesX) * tilesY * 32, 0);
    size_t at = 0;
    for (uint32_t ty = 0; ty < tilesY; ++ty)
        for (uint32_t tx = 0; tx < tilesX; ++tx)
            for (uint32_t b = 0; b < 4; ++b) { // top left, top right, bottom left, bottom right
                encodeBlock(level, tx * 8 + (b & 1) * 4, ty * 8 + (b >> 1) * 4, alphaAsGrey, &out[at]);
                at += 8;
            }
    return out;
}

void append(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes) {
    out.insert(out.end(), bytes.begin(), bytes.end());
}

} // namespace

TextureLevel solidLevel(uint32_t width, uint32_t height, uint32_t rgba) {
    TextureLevel l;
    l.width = width;
    l.height = height;
    l.rgba.assign(size_t(width) * height, rgba);
    return l;
}

TextureLevel checkerLevel(uint32_t width, uint32_t height, uint32_t rgbaA, uint32_t rgbaB) {
    TextureLevel l = solidLevel(width, height, rgbaA);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
            if ((x + y) & 1)
                l.rgba[size_t(y) * width + x] = rgbaB;
    return l;
}

std::vector<TextureLevel> mipChain(const TextureLevel& base, uint32_t mipCount) {
    std::vector<TextureLevel> levels{base};
    for (uint32_t m = 0; m < mipCount; ++m) {
        // src refers into levels, and the push_back below may move the vector's storage, so src
        // must not be used after it.
        const TextureLevel& src = levels.back();
        TextureLevel dst;
        dst.width = half(src.width);
        dst.height = half(src.height);
        dst.rgba.resize(size_t(dst.width) * dst.height);
        for (uint32_t y = 0; y < dst.height; ++y)
            for (uint32_t x = 0; x < dst.width; ++x) {
                uint32_t sum[4] = {0, 0, 0, 0}, n = 0;
                for (uint32_t dy = 0; dy < 2; ++dy)
                    for (uint32_t dx = 0; dx < 2; ++dx) {
                        const uint32_t sx = 2 * x + dx, sy = 2 * y + dy;
                        // A source one pixel wide or high has no second column or row, so n counts
                        // the texels really summed and the average stays right.
                        if (sx >= src.width || sy >= src.height)
                            continue;
                        const uint32_t c = src.rgba[size_t(sy) * src.width + sx];
                        for (int k = 0; k < 4; ++k)
                            sum[k] += (c >> (24 - 8 * k)) & 255;
                        ++n;
                    }
                uint32_t c = 0;
                // Adding n / 2 rounds to nearest: a sum of 10 over 4 texels gives 12 / 4 = 3, not
                // 2.
                for (int k = 0; k < 4; ++k)
                    c |= ((sum[k] + n / 2) / n) << (24 - 8 * k);
                dst.rgba[size_t(y) * dst.width + x] = c;
            }
        levels.push_back(std::move(dst));
    }
    return levels;
}

std::vector<uint8_t> encodeCmpr(const TextureLevel& level) { return encode(level, false); }

std::vector<uint8_t> encodeCmprAlpha(const TextureLevel& level) { return encode(level, true); }

std::vector<uint8_t> cookedTextureHeader(uint32_t width, uint32_t height, uint32_t mipCount, uint32_t tag,
                                         const CookedTextureOptions& options) {
    std::vector<uint8_t> h(CookedHeaderSize, 0);
    // Laid out like a DDS header: its magic and size, then our fields.
    h[0] = 'D', h[1] = 'D', h[2] = 'S', h[3] = ' ';
    putBe32(h, 4, 124);
    putBe32(h, 12, height);
    putBe32(h, 16, width);
    putBe32(h, 28, mipCount);
    uint32_t bias;
    // The bit pattern is copied, not converted to an integer, so a float of 1.0 is stored as 3F 80
    // 00 00.
    std::memcpy(&bias, &options.lodBias, 4);
    putBe32(h, 32, bias);
    putBe32(h, 36, options.halfAlpha);
    putBe32(h, 40, options.reduced);
    putBe32(h, 44, options.aniso);
    putBe32(h, 84, tag);
    return h;
}

std::vector<uint8_t> writeCookedTexture(CookedTextureKind kind, const std::vector<TextureLevel>& levels,
                                        const CookedTextureOptions& options) {
    // The header is made from levels[0], so an empty list has to leave here.
    if (levels.empty())
        return {};
    const uint32_t tag = kind == CookedTextureKind::Compressed        ? CookedTagCompressed
                         : kind == CookedTextureKind::CompressedAlpha ? CookedTagCompressedAlpha
                                                                      : 0x41524742u; // "ARGB"
    // The base level must come first, and the stored count leaves it out: three levels give 2.
    std::vector<uint8_t> out =
        cookedTextureHeader(levels[0].width, levels[0].height, uint32_t(levels.size() - 1), tag, options);
    switch (kind) {
    case CookedTextureKind::Rgba32:
        for (const TextureLevel& l : levels)
            for (uint32_t c : l.rgba) {
                out.push_back(uint8_t(c));       // A
                out.push_back(uint8_t(c >> 24)); // R
                out.push_back(uint8_t(c >> 16)); // G
                out.push_back(uint8_t(c >> 8));  // B
            }
        break;
    case CookedTextureKind::Compressed:
        for (const TextureLevel& l : levels)
            append(out, encodeCmpr(l));
        break;
    // The colour blocks of all levels come first, then the alpha blocks of all levels, so the
    // pixel data is twice the size of the Compressed kind.
    case CookedTextureKind::CompressedAlpha:
        for (const TextureLevel& l : levels)
            append(out, encodeCmpr(l));
        for (const TextureLevel& l : levels)
            append(out, encodeCmprAlpha(l));
        break;
    }
    return out;
}

} // namespace ZOK::tools
