// Byte layouts of the graphics stand-in: vertex attributes in display
// lists, textures in the processor's tiles, YUV pairs, frame hashes and PNG.
#include <png.h>
#include <pthread.h>
#include <setjmp.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <sdk/gx/GXRaster.h>
#include <sdk/gx/GXRasterInternal.h>

namespace gxraster {

namespace {

bool isMatrixIndex(uint32_t attr) { return attr < GX_VA_POS; }
bool isColour(uint32_t attr) { return attr == GX_VA_CLR0 || attr == GX_VA_CLR1; }

uint32_t compBytes(uint32_t compType) {
    switch (compType) {
    case GX_U8:
    case GX_S8:
        return 1;
    case GX_U16:
    case GX_S16:
        return 2;
    default:
        return 4;
    }
}

uint32_t colourBytes(uint32_t compType) {
    switch (compType) {
    case GX_RGB565:
    case GX_RGBA4:
        return 2;
    case GX_RGB8:
    case GX_RGBA6:
        return 3;
    default:
        return 4;
    }
}

// Tile size (texels) and bytes per tile of a texture format.
bool tileOf(uint32_t format, uint32_t* tw, uint32_t* th, uint32_t* bytes) {
    switch (format) {
    case GX_TF_I8:
        *tw = 8, *th = 4, *bytes = 32;
        return true;
    case GX_TF_IA8:
    case GX_TF_RGB565:
        *tw = 4, *th = 4, *bytes = 32;
        return true;
    case GX_TF_RGBA8:
        *tw = 4, *th = 4, *bytes = 64;
        return true;
    case GX_TF_CMPR:
        *tw = 8, *th = 8, *bytes = 32;
        return true;
    default:
        return false;
    }
}

uint32_t expand5(uint32_t v) { return (v << 3) | (v >> 2); }
uint32_t expand6(uint32_t v) { return (v << 2) | (v >> 4); }

void put(uint8_t* p, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    p[0] = uint8_t(r);
    p[1] = uint8_t(g);
    p[2] = uint8_t(b);
    p[3] = uint8_t(a);
}

void rgb565(uint32_t v, uint8_t* out) { put(out, expand5(v >> 11), expand6((v >> 5) & 63), expand5(v & 31), 255); }

// One 4x4 block of the compressed format: two RGB565 end colours
// (big-endian), then 2-bit indices, a row a byte, the leftmost texel in the
// top bits. c0 > c1: four colours; else three and transparent black.
void decodeCmprBlock(const uint8_t* b, uint8_t pal[4][4]) {
    const uint32_t c0 = (uint32_t(b[0]) << 8) | b[1];
    const uint32_t c1 = (uint32_t(b[2]) << 8) | b[3];
    rgb565(c0, pal[0]);
    rgb565(c1, pal[1]);
    for (int k = 0; k < 3; ++k) {
        const uint32_t x = pal[0][k], y = pal[1][k];
        if (c0 > c1) {
            pal[2][k] = uint8_t((2 * x + y) / 3);
            pal[3][k] = uint8_t((x + 2 * y) / 3);
        } else {
            pal[2][k] = uint8_t((x + y) / 2);
            pal[3][k] = 0;
        }
    }
    pal[2][3] = 255;
    pal[3][3] = c0 > c1 ? 255 : 0;
}

} // namespace

uint32_t attrWords(uint32_t attr, uint32_t type, uint32_t cnt) {
    if (type == GX_INDEX8 || type == GX_INDEX16)
        return 1;
    if (attr == GX_VA_POS)
        return cnt == GX_POS_XY ? 2 : 3;
    if (attr == GX_VA_NRM)
        return 3;
    if (isColour(attr))
        return 1;
    if (attr >= GX_VA_TEX0)
        return cnt == GX_TEX_S ? 1 : 2;
    return 1;
}

uint32_t listAttrBytes(uint32_t attr, uint32_t type, uint32_t cnt, uint32_t compType) {
    if (type == GX_INDEX8)
        return 1;
    if (type == GX_INDEX16)
        return 2;
    if (isMatrixIndex(attr))
        return 1;
    if (isColour(attr))
        return colourBytes(compType);
    return attrWords(attr, type, cnt) * compBytes(compType);
}

uint32_t encodeListAttr(uint32_t attr, uint32_t type, uint32_t cnt, uint32_t compType, const uint32_t* w, uint32_t n,
                        uint8_t* out) {
    uint32_t at = 0;
    auto be = [&](uint32_t v, uint32_t bytes) {
        for (uint32_t i = bytes; i-- > 0;)
            out[at++] = uint8_t(v >> (8 * i));
    };
    if (type == GX_INDEX8 || type == GX_INDEX16 || isMatrixIndex(attr)) {
        be(n ? w[0] : 0, type == GX_INDEX16 ? 2 : 1);
        return at;
    }
    if (isColour(attr)) {
        const uint32_t c = n ? w[0] : 0;
        const uint32_t bytes = colourBytes(compType);
        be(bytes == 4 ? c : (bytes == 3 ? c >> 8 : c & 0xFFFF), bytes);
        return at;
    }
    const uint32_t bytes = compBytes(compType);
    for (uint32_t i = 0; i < n && i < 3; ++i)
        be(w[i], bytes);
    return at;
}

bool texFormatKnown(uint32_t format) {
    uint32_t a, b, c;
    return tileOf(format, &a, &b, &c);
}

uint32_t texLevelBytes(uint32_t width, uint32_t height, uint32_t format) {
    uint32_t tw, th, bytes;
    if (!tileOf(format, &tw, &th, &bytes))
        return 0;
    return ((width + tw - 1) / tw) * ((height + th - 1) / th) * bytes;
}

uint32_t texBufferSize(uint32_t width, uint32_t height, uint32_t format, uint32_t levels) {
    uint64_t total = 0;
    for (uint32_t l = 0; l < levels; ++l) {
        total += texLevelBytes(width, height, format);
        if (width == 1 && height == 1)
            break;
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
    }
    return total > 0xFFFFFFFFu ? 0xFFFFFFFFu : uint32_t(total);
}

namespace {

// RGBA8, the screen copies' format: a tile row's four texels at a time from
// its A R pairs and its G B pairs.
void decodeRgba8(const uint8_t* src, uint32_t width, uint32_t height, uint8_t* rgba) {
    const uint32_t tilesX = (width + 3) / 4, tilesY = (height + 3) / 4;
    for (uint32_t ty = 0; ty < tilesY; ++ty)
        for (uint32_t tx = 0; tx < tilesX; ++tx) {
            const uint8_t* t = src + (size_t(ty) * tilesX + tx) * 64;
            const uint32_t px = tx * 4;
            for (uint32_t y = 0; y < 4 && ty * 4 + y < height; ++y) {
                const uint8_t* ar = t + 8 * y;
                const uint8_t* gb = t + 32 + 8 * y;
                uint8_t* o = rgba + (size_t(ty * 4 + y) * width + px) * 4;
#if defined(__SSE2__)
                if (px + 4 <= width) {
                    // Words A R G B, turned to R G B A.
                    const __m128i w = _mm_unpacklo_epi16(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(ar)),
                                                         _mm_loadl_epi64(reinterpret_cast<const __m128i*>(gb)));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(o),
                                     _mm_or_si128(_mm_srli_epi32(w, 8), _mm_slli_epi32(w, 24)));
                    continue;
                }
#endif
                for (uint32_t x = 0; x < 4 && px + x < width; ++x)
                    put(o + 4 * x, ar[2 * x + 1], gb[2 * x], gb[2 * x + 1], ar[2 * x]);
            }
        }
}

} // namespace

void decodeTexLevel(const uint8_t* src, uint32_t width, uint32_t height, uint32_t format, uint8_t* rgba) {
    uint32_t tw, th, tb;
    if (!tileOf(format, &tw, &th, &tb))
        return;
    if (format == GX_TF_RGBA8) {
        decodeRgba8(src, width, height, rgba);
        return;
    }
    const uint32_t tilesX = (width + tw - 1) / tw;
    const uint32_t tilesY = (height + th - 1) / th;
    for (uint32_t ty = 0; ty < tilesY; ++ty)
        for (uint32_t tx = 0; tx < tilesX; ++tx) {
            const uint8_t* t = src + (size_t(ty) * tilesX + tx) * tb;
            for (uint32_t y = 0; y < th; ++y)
                for (uint32_t x = 0; x < tw; ++x) {
                    const uint32_t px = tx * tw + x, py = ty * th + y;
                    if (px >= width || py >= height)
                        continue;
                    uint8_t* o = rgba + (size_t(py) * width + px) * 4;
                    const uint32_t i = y * tw + x;
                    switch (format) {
                    case GX_TF_I8:
                        put(o, t[i], t[i], t[i], t[i]);
                        break;
                    case GX_TF_IA8:
                        put(o, t[2 * i + 1], t[2 * i + 1], t[2 * i + 1], t[2 * i]);
                        break;
                    case GX_TF_RGB565:
                        rgb565((uint32_t(t[2 * i]) << 8) | t[2 * i + 1], o);
                        break;
                    case GX_TF_RGBA8:
                        put(o, t[2 * i + 1], t[32 + 2 * i], t[32 + 2 * i + 1], t[2 * i]);
                        break;
                    case GX_TF_CMPR: {
                        // Four 4x4 blocks: top left, top right, bottom left, bottom right.
                        const uint8_t* b = t + ((y / 4) * 2 + (x / 4)) * 8;
                        uint8_t pal[4][4];
                        decodeCmprBlock(b, pal);
                        const uint32_t idx = (b[4 + (y & 3)] >> (6 - 2 * (x & 3))) & 3;
                        memcpy(o, pal[idx], 4);
                        break;
                    }
                    }
                }
        }
}

bool copyFormatKnown(uint32_t format) {
    return format == GX_TF_RGBA8 || format == GX_TF_RGB565 || format == GX_CTF_G8 || format == GX_CTF_RG8;
}

void encodeCopyTexel(uint8_t* dst, uint32_t width, uint32_t x, uint32_t y, uint32_t format, uint32_t rgb) {
    const uint32_t r = (rgb >> 16) & 255, g = (rgb >> 8) & 255, b = rgb & 255;
    if (format == GX_CTF_G8) { // I8 layout, 8x4 tiles
        const uint32_t tilesX = (width + 7) / 8;
        dst[((y / 4) * tilesX + x / 8) * 32 + (y & 3) * 8 + (x & 7)] = uint8_t(g);
        return;
    }
    const uint32_t tilesX = (width + 3) / 4;
    const uint32_t i = (y & 3) * 4 + (x & 3);
    if (format == GX_TF_RGBA8) {
        uint8_t* t = dst + ((y / 4) * tilesX + x / 4) * 64;
        t[2 * i] = 255; // the frame buffer has no alpha
        t[2 * i + 1] = uint8_t(r);
        t[32 + 2 * i] = uint8_t(g);
        t[32 + 2 * i + 1] = uint8_t(b);
        return;
    }
    uint8_t* t = dst + ((y / 4) * tilesX + x / 4) * 32 + 2 * i;
    if (format == GX_TF_RGB565) {
        const uint32_t v = ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
        t[0] = uint8_t(v >> 8);
        t[1] = uint8_t(v);
    } else { // GX_CTF_RG8, read back as IA8: green in the alpha byte, red in the intensity byte
        t[0] = uint8_t(g);
        t[1] = uint8_t(r);
    }
}

} // namespace gxraster

namespace {

// libpng's and deflate's blocks are kept for the next file: each file
// allocates the same few sizes, and giving them back to the C library makes
// it return pages to the system, which stops every thread of the program.
// Each block has its size in front. The store is never destroyed: the frame
// files' thread may still be writing while the program's statics go, and
// gives the blocks back itself once it has stopped (releasePngBlocks).
struct PngBlocks {
    pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
    void* kept[16] = {};
};

PngBlocks& pngBlocks() {
    static PngBlocks b;
    return b;
}

png_voidp pngAlloc(png_structp, png_alloc_size_t size) {
    PngBlocks& b = pngBlocks();
    pthread_mutex_lock(&b.lock);
    for (void*& k : b.kept)
        if (k && *static_cast<size_t*>(k) == size) {
            void* block = k;
            k = nullptr;
            pthread_mutex_unlock(&b.lock);
            return static_cast<uint8_t*>(block) + 16;
        }
    pthread_mutex_unlock(&b.lock);
    void* block = malloc(size + 16);
    if (!block)
        return nullptr;
    *static_cast<size_t*>(block) = size;
    return static_cast<uint8_t*>(block) + 16;
}

void pngFree(png_structp, png_voidp p) {
    if (!p)
        return;
    void* block = static_cast<uint8_t*>(p) - 16;
    PngBlocks& b = pngBlocks();
    pthread_mutex_lock(&b.lock);
    for (void*& k : b.kept)
        if (!k) {
            k = block;
            block = nullptr;
            break;
        }
    pthread_mutex_unlock(&b.lock);
    free(block); // no room: given back
}

// A PNG of 8-bit RGBA rows, with deflate at its fastest level and every row
// filtered against the one above (a frame of a few flat areas takes about a
// third of the default's time, for a file a little larger). libpng reports
// failures by a long jump back here: only plain C values live in this frame.
bool writePng(FILE* file, const uint8_t* rgba, uint32_t width, uint32_t height) {
    png_structp png =
        png_create_write_struct_2(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr, nullptr, pngAlloc, pngFree);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    for (uint32_t y = 0; y < height; ++y)
        png_write_row(png, rgba + size_t(y) * width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

void gxraster::releasePngBlocks() {
    PngBlocks& b = pngBlocks();
    pthread_mutex_lock(&b.lock);
    for (void*& k : b.kept) {
        free(k);
        k = nullptr;
    }
    pthread_mutex_unlock(&b.lock);
}

extern "C" {

void GXHostEncodeYuvPair(uint32_t rgb0, uint32_t rgb1, uint8_t out[4]) { gxraster::encodeYuvPair(rgb0, rgb1, out); }

void GXHostDecodeYuvPair(const uint8_t in[4], uint32_t* rgb0, uint32_t* rgb1) {
    gxraster::decodeYuvPair(in, rgb0, rgb1);
}

uint64_t GXHostFrameHash(const uint8_t* rgba, uint32_t width, uint32_t height) {
    return gxraster::frameHashBytes(gxraster::frameHashStart(width, height), rgba, size_t(width) * height * 4);
}

int GXHostWritePng(const char* path, const uint8_t* rgba, uint32_t width, uint32_t height) {
    if (!path || !rgba || !width || !height)
        return 0;
    FILE* file = fopen(path, "wb");
    if (!file)
        return 0;
    const bool written = writePng(file, rgba, width, height);
    const bool closed = fclose(file) == 0;
    if (written && closed)
        return 1;
    remove(path); // nothing half written is left
    return 0;
}

int GXHostReadPng(const char* path, uint8_t** rgba, uint32_t* width, uint32_t* height) {
    png_image image;
    memset(&image, 0, sizeof(image));
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path))
        return 0;
    image.format = PNG_FORMAT_RGBA;
    const size_t bytes = PNG_IMAGE_SIZE(image);
    uint8_t* buf = static_cast<uint8_t*>(malloc(bytes ? bytes : 1));
    if (!buf || !png_image_finish_read(&image, nullptr, buf, 0, nullptr)) {
        free(buf);
        png_image_free(&image);
        return 0;
    }
    *rgba = buf;
    *width = image.width;
    *height = image.height;
    return 1;
}

} // extern "C"
