#pragma once
// Shared inside the graphics stand-in: the display-list encoding of vertex
// attributes, texture sizes, and the rasteriser's entry points that the
// emulated processor (GX.cpp) and the video stand-in call.
#include <stdint.h>
#include <string.h>

#include <sdk/gx/GXHost.h>

namespace gxraster {

// The frame's and the display copy's bytes are stored a word at a time, the
// first byte in the word's low bits.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "a little-endian host");

// Bytes of one attribute in a display list, and its encoding from the
// recorder's words (see GXHost.h); the bytes written.
uint32_t listAttrBytes(uint32_t attr, uint32_t type, uint32_t cnt, uint32_t compType);
uint32_t encodeListAttr(uint32_t attr, uint32_t type, uint32_t cnt, uint32_t compType, const uint32_t* words,
                        uint32_t n, uint8_t* out);
// Words (components) of one attribute as the recorder stores it.
uint32_t attrWords(uint32_t attr, uint32_t type, uint32_t cnt);

// Texture memory: whole tiles per level.
bool texFormatKnown(uint32_t format);
uint32_t texLevelBytes(uint32_t width, uint32_t height, uint32_t format);
uint32_t texBufferSize(uint32_t width, uint32_t height, uint32_t format, uint32_t levels);
// Decodes one level from the tiled layout into RGBA bytes.
void decodeTexLevel(const uint8_t* src, uint32_t width, uint32_t height, uint32_t format, uint8_t* rgba);
// Byte offset of texel (x, y) of a copy format's tiled image of the given
// width, and its bytes per texel in the tile (RGBA8 keeps two halves).
bool copyFormatKnown(uint32_t format);
void encodeCopyTexel(uint8_t* dst, uint32_t width, uint32_t x, uint32_t y, uint32_t format, uint32_t rgb);

inline uint8_t clamp8(int v) { return uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v)); }

// The frame hash (GXRaster.h) in parts: the size, then the pixels' bytes in
// order.
inline uint64_t frameHashBytes(uint64_t h, const uint8_t* bytes, size_t n) {
    size_t i = 0;
    // Eight bytes a load, taken in order from the word's low byte.
    for (; i + 8 <= n; i += 8) {
        uint64_t word;
        memcpy(&word, bytes + i, 8);
        for (int k = 0; k < 8; ++k) {
            h ^= (word >> (8 * k)) & 255;
            h *= 0x100000001b3ull;
        }
    }
    for (; i < n; ++i) {
        h ^= bytes[i];
        h *= 0x100000001b3ull;
    }
    return h;
}
inline uint64_t frameHashStart(uint32_t width, uint32_t height) {
    const uint8_t size[8] = {uint8_t(width),  uint8_t(width >> 8),  uint8_t(width >> 16),  uint8_t(width >> 24),
                             uint8_t(height), uint8_t(height >> 8), uint8_t(height >> 16), uint8_t(height >> 24)};
    return frameHashBytes(0xcbf29ce484222325ull, size, 8);
}

// Studio range (BT.601, integer): Y 16..235, U and V 128 +- 112; the pair
// shares the chroma of the two pixels' mean (GXHostEncodeYuvPair).
inline void encodeYuvPair(uint32_t rgb0, uint32_t rgb1, uint8_t out[4]) {
    const int r0 = (rgb0 >> 16) & 255, g0 = (rgb0 >> 8) & 255, b0 = rgb0 & 255;
    const int r1 = (rgb1 >> 16) & 255, g1 = (rgb1 >> 8) & 255, b1 = rgb1 & 255;
    const int r = (r0 + r1 + 1) >> 1, g = (g0 + g1 + 1) >> 1, b = (b0 + b1 + 1) >> 1;
    // The four bytes in one store.
    const uint32_t y0 = clamp8(((66 * r0 + 129 * g0 + 25 * b0 + 128) >> 8) + 16);
    const uint32_t u = clamp8(((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128);
    const uint32_t y1 = clamp8(((66 * r1 + 129 * g1 + 25 * b1 + 128) >> 8) + 16);
    const uint32_t v = clamp8(((112 * r - 94 * g - 18 * b + 128) >> 8) + 128);
    const uint32_t word = y0 | (u << 8) | (y1 << 16) | (v << 24);
    memcpy(out, &word, 4);
}

inline void decodeYuvPair(const uint8_t in[4], uint32_t* rgb0, uint32_t* rgb1) {
    const int d = in[1] - 128, e = in[3] - 128;
    for (int k = 0; k < 2; ++k) {
        const int c = in[2 * k] - 16;
        const uint32_t r = clamp8((298 * c + 409 * e + 128) >> 8);
        const uint32_t g = clamp8((298 * c - 100 * d - 208 * e + 128) >> 8);
        const uint32_t b = clamp8((298 * c + 516 * d + 128) >> 8);
        *(k ? rgb1 : rgb0) = (r << 16) | (g << 8) | b;
    }
}

// The processor executes one record (the rasteriser is on).
void execute(const GXHostRecord& r);
// Everything handed to the rasteriser's threads (triangles, texture copies)
// is done: called when the processor stops, before the program can look at
// what it wrote or exit (GXRasterSpan.h).
void settleBands();
void reset();
// The specialised draw loops (on by default); off, every draw takes the
// general loop. They give the same bytes: tests compare the two.
void setFastPaths(bool on);
// Triangles drawn by a specialised loop so far.
uint64_t fastTriangleCount();
// The span loop's AVX2 build where the processor has it (the default); off,
// its build for the base instruction set. Both give the same bytes.
void setWideSpans(bool on);
// Whether this processor runs the AVX2 build (asked of it at run time).
bool wideSpansAvailable();
// Triangles drawn by the AVX2 build so far.
uint64_t wideTriangleCount();
// Triangles drawn by the texture-mix loop (the blurs' program on
// axis-aligned coordinates) so far.
uint64_t mixTriangleCount();
// Triangles drawn by the axis-aligned loop (other programs whose textured
// stages' coordinates follow x and y alone, on triangles at least 32 pixels
// wide) so far.
uint64_t axisTriangleCount();
// Triangles handed to the band threads (HostConfig::rasterThreads: those
// with rows of a thread other than the drawing thread) so far.
uint64_t bandedTriangleCount();
// The configured video mode's frame-buffer size (set by VIConfigure).
void setVideoFrameSize(uint32_t width, uint32_t height);

// A frame written as a PNG file by the frame files' thread (GXFrameFiles.cpp);
// the pixels are copied. One caller at a time (the processor). A file that
// cannot be written is named on stderr.
void writeFrameFile(const char* path, const uint8_t* rgba, uint32_t width, uint32_t height);
// Waits until every queued frame file is written.
void finishFrameFiles();
// Gives the PNG writer's kept blocks back to the C library (no file being
// written).
void releasePngBlocks();

} // namespace gxraster
