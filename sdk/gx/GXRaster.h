#pragma once
// Host side of the rasteriser: what the emulated graphics processor drew.
// Switched on by HostConfig::rasterise before GXInit. The processor draws
// into an embedded frame buffer of 640 x 528 pixels (RGB8 colour without
// alpha, 24-bit depth, near = 0) as it executes the stream, in order; a
// display copy writes YUV 4:2:2 (bytes Y0 U Y1 V, studio range) into the
// external frame buffer, which is then decoded whole into the next frame.
//
// Frame hash: 64-bit FNV-1a (offset basis 0xcbf29ce484222325, prime
// 0x100000001b3) over the width and the height as 4 little-endian bytes
// each, then the RGBA bytes of every pixel, row by row from the top. The
// arithmetic is integer or fixed-order float (-ffp-contract=off), so every
// build gives the same bytes.
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { GXHOST_EFB_WIDTH = 640, GXHOST_EFB_HEIGHT = 528 };

// What the rasteriser met that it does not draw (bits of unsupportedMask).
enum {
    GXHOST_UNSUP_VTXFMT = 1u << 0,   // a vertex format other than 0, an attribute type it does not read
    GXHOST_UNSUP_LIGHTING = 1u << 1, // lights enabled, channel 1
    GXHOST_UNSUP_TEXGEN = 1u << 2,   // a generation function/source, normalisation, post-transform
    GXHOST_UNSUP_TEV = 1u << 3,      // a TEV input, order or indirect setting
    GXHOST_UNSUP_BLEND = 1u << 4,    // logic ops other than copy
    GXHOST_UNSUP_ALPHACMP = 1u << 5, // an alpha compare that can fail
    GXHOST_UNSUP_TEXFMT = 1u << 6,   // a texture or copy format
    GXHOST_UNSUP_PIXFMT = 1u << 7,   // a frame-buffer format other than RGB8 + Z24, gamma, z texture, fog
    GXHOST_UNSUP_COPY = 1u << 8,     // a mipmapped texture copy, a copy without a destination
    GXHOST_UNSUP_COMMAND = 1u << 9,  // a display-list command other than a primitive or a no-op
};

typedef struct GXHostRasterStats {
    uint32_t unsupported;     // draws and copies that met an unsupported setting
    uint32_t unsupportedMask; // which kinds (GXHOST_UNSUP_*)
    uint32_t dropped;         // primitives or draws dropped: bad numbers, bad indices, data that ends early,
                              // vertices of no attribute
    uint32_t triangles;       // triangles rasterised (after clipping)
    uint32_t frames;          // display copies decoded into frames
} GXHostRasterStats;
const GXHostRasterStats* GXHostGetRasterStats(void);
void GXHostClearRasterStats(void);

// The embedded frame buffer: colour 0xRRGGBB and 24-bit depth of a pixel;
// 0 outside it.
uint32_t GXHostEfbColor(uint32_t x, uint32_t y);
uint32_t GXHostEfbDepth(uint32_t x, uint32_t y);

typedef struct GXHostFrame {
    uint32_t number; // 1 for the first display copy's frame; 0: none yet
    uint32_t width, height;
    uint64_t hash;
    const uint8_t* rgba; // width x height x 4 bytes, alpha 255
} GXHostFrame;
// The last frame; valid until the next display copy.
GXHostFrame GXHostLastFrame(void);

// A memory block that is an external frame buffer: a display copy into it
// decodes the whole block (bytes / (2 x width) lines). The video stand-in
// registers the buffers it is given; a copy to an unknown address registers
// one of the configured video mode's size there, or of the copy's own size.
void GXHostRegisterFrameBuffer(const void* base, uint32_t bytes, uint32_t width);

// Nonzero: a reset (GXInit, GXHostReset) leaves the embedded frame buffer as
// it is, pixels and all, instead of making it afresh at the next draw: for
// callers that run many short streams and read no pixel (the display-list
// fuzz target). Default 0.
void GXHostKeepFrameBufferOnReset(int keep);

// The limit of an attribute array (bytes from its base) taken by the next
// GXSetArray of that attribute: reads beyond it drop the draw. 0: no limit
// (the engine's arrays). For tests and the fuzz target.
void GXHostSetArrayLimit(uint32_t attr, uint32_t bytes);

uint64_t GXHostFrameHash(const uint8_t* rgba, uint32_t width, uint32_t height);
// Writes an RGBA image as an 8-bit RGBA PNG; 1 on success.
int GXHostWritePng(const char* path, const uint8_t* rgba, uint32_t width, uint32_t height);
// Reads an 8-bit RGB or RGBA PNG into *rgba (malloc'd, freed by the caller
// with free); 1 on success.
int GXHostReadPng(const char* path, uint8_t** rgba, uint32_t* width, uint32_t* height);

// Studio-range YUV of two pixels (0xRRGGBB each) and back, as the display
// copy and the frame decoder do it.
void GXHostEncodeYuvPair(uint32_t rgb0, uint32_t rgb1, uint8_t out[4]);
void GXHostDecodeYuvPair(const uint8_t in[4], uint32_t* rgb0, uint32_t* rgb1);

#ifdef __cplusplus
}
#endif
