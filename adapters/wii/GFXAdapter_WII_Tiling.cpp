// Linear texel images to the graphics processor's tiles, for the texture
// loader. Kept apart from the rest of the texture code so that it depends on
// nothing but the tile geometry (the tiling benchmark builds it alone).
#include "adapters/wii/GFXAdapter_WII.h"

namespace ZOK {

namespace {

// Bytes of one 32-bit level in 4 x 4 tiles of 64 bytes (GXGetTexBufferSize
// of GX_TF_RGBA8).
uPtr tilingRgba8LevelBytes(u32 width, u32 height) { return uPtr((width + 3) / 4) * ((height + 3) / 4) * 64; }

} // namespace

void GFXAdapter_WII::GDK_buffer_TileForWii(void* dst, const void* src, u32 width, u32 height, u32 bitsPerPixel) {
    u32 tileW = 4;
    const u32 tileH = 4;
    if (bitsPerPixel == 8)
        tileW = 8;
    else if (bitsPerPixel != 16 && bitsPerPixel != 32)
        return;
    const u32 bytesPerTexel = bitsPerPixel / 8;
    const u8* in = static_cast<const u8*>(src);
    u8* out = static_cast<u8*>(dst);
    const u32 tilesX = (width + tileW - 1) / tileW;
    const u32 tilesY = (height + tileH - 1) / tileH;
    const u32 tileBytes = tileW * tileH * bytesPerTexel;
    for (u32 ty = 0; ty < tilesY; ++ty)
        for (u32 tx = 0; tx < tilesX; ++tx) {
            u8* tile = out + (uPtr(ty) * tilesX + tx) * tileBytes;
            const bool whole = (tx + 1) * tileW <= width && (ty + 1) * tileH <= height;
            if (whole && bitsPerPixel == 32) {
                // A whole tile: four rows of four texels, no edge tests.
                for (u32 y = 0; y < 4; ++y) {
                    const u8* row = in + (uPtr(ty * 4 + y) * width + tx * 4) * 4;
                    u8* ar = tile + 8 * y;
                    u8* gb = tile + 32 + 8 * y;
                    for (u32 x = 0; x < 4; ++x) {
                        ar[2 * x] = row[4 * x];
                        ar[2 * x + 1] = row[4 * x + 1];
                        gb[2 * x] = row[4 * x + 2];
                        gb[2 * x + 1] = row[4 * x + 3];
                    }
                }
                continue;
            }
            for (u32 y = 0; y < tileH; ++y)
                for (u32 x = 0; x < tileW; ++x) {
                    const u32 px = tx * tileW + x, py = ty * tileH + y;
                    const u32 i = y * tileW + x;
                    // Texels past the level's edge are padding: zero.
                    static const u8 Pad[4] = {0, 0, 0, 0};
                    const u8* t = (px < width && py < height) ? in + (uPtr(py) * width + px) * bytesPerTexel : Pad;
                    if (bitsPerPixel == 32) {
                        // A and R in the first half of the tile, G and B in the second.
                        tile[2 * i] = t[0];
                        tile[2 * i + 1] = t[1];
                        tile[32 + 2 * i] = t[2];
                        tile[32 + 2 * i + 1] = t[3];
                    } else {
                        for (u32 b = 0; b < bytesPerTexel; ++b)
                            tile[i * bytesPerTexel + b] = t[b];
                    }
                }
        }
}

void GFXAdapter_WII::GDK_images_TileForWii(void* dst, const void* src, u16 width, u16 height, u32 mipCount) {
    u8* out = static_cast<u8*>(dst);
    const u8* in = static_cast<const u8*>(src);
    u32 w = width, h = height;
    for (u32 level = 0; level <= mipCount; ++level) {
        GDK_buffer_TileForWii(out, in, w, h, 32);
        in += uPtr(w) * h * 4;
        out += tilingRgba8LevelBytes(w, h);
        if (w == 1 && h == 1)
            break;
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
}

} // namespace ZOK
