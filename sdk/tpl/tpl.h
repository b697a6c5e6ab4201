#pragma once
// Texture-palette (TPL) files stand-in. A file is big-endian and is used in
// place, as read from the disc; offsets stay offsets (a 32-bit field cannot
// hold a host pointer) and are resolved against the file's start on use, so
// marking a file as converted twice is harmless. Every call is given the
// file's size and checks what it reads against it: a bad file is refused
// whole.
//
// Layout:
//   file header (12 bytes): u32 version (TPL_VERSION), u32 picture count,
//     u32 offset of the picture table
//   picture table: per picture, u32 offset of its texture header and u32
//     offset of its palette header (0: none)
//   texture header (TPL_TEXTURE_HEADER_SIZE bytes): u16 width, u16 height,
//     u32 GX texture format, u32 texel data offset (byte 8), u32 wrap s,
//     u32 wrap t, u32 min filter, u32 mag filter, u8 level count (1: no
//     mips, byte 28), bytes 29-34 zero, u8 converted flag (byte 35)
//   palette header (TPL_PALETTE_HEADER_SIZE bytes): u16 entry count, u8
//     converted flag (byte 2), u8 zero, u32 entry format, u32 entry data
//     offset (byte 8); entries are 2 bytes each
#include <stdint.h>

#include "sdk/gx/gx.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
    TPL_VERSION = 0x0020AF30u,
    TPL_FILE_HEADER_SIZE = 12,
    TPL_TABLE_ENTRY_SIZE = 8,
    TPL_TEXTURE_HEADER_SIZE = 36,
    TPL_PALETTE_HEADER_SIZE = 12,
    TPL_TEXTURE_FLAG_OFFSET = 35,
    TPL_PALETTE_FLAG_OFFSET = 2,
    TPL_DATA_OFFSET = 8,
    TPL_MAX_PICTURES = 1024,
    TPL_MAX_SIDE = 1024
};

// The file as it lies in memory; only its header is named here.
typedef struct TPLPalette {
    uint8_t header[TPL_FILE_HEADER_SIZE];
} TPLPalette;

// One picture, resolved.
typedef struct TPLDescriptor {
    uint16_t width, height;
    uint32_t format;
    const uint8_t* texels;
    uint32_t texelBytes;
    uint32_t wrapS, wrapT;
    uint32_t minFilter, magFilter;
    uint8_t levels;
    const uint8_t* palette; // null without a palette
    uint16_t paletteEntries;
    uint32_t paletteFormat;
} TPLDescriptor;

// True when the version is TPL_VERSION and the picture count, every offset,
// every header and every texel and palette block lie within the size, and
// the texture and palette headers overlap neither the file header, nor the
// table, nor each other (so that marking a file converted changes no field
// a check reads).
int TPLCheck(const TPLPalette* file, uint32_t size);
// Sets the converted flag of every texture and palette header of a file
// that passes TPLCheck (the offsets stay offsets); false, the file
// untouched, otherwise.
int TPLMarkConverted(TPLPalette* file, uint32_t size);
uint32_t TPLGetVersion(const TPLPalette* file, uint32_t size);
uint32_t TPLGetPictureCount(const TPLPalette* file, uint32_t size);
// Fills *out with picture id; false (nothing written) for a refused file or
// an id past the count.
int TPLGet(const TPLPalette* file, uint32_t size, uint32_t id, TPLDescriptor* out);
// A texture object over picture id: its texels, size, format, wraps,
// filters and levels. False (the object untouched) as TPLGet.
int TPLGetGXTexObjFromPalette(const TPLPalette* file, uint32_t size, GXTexObj* obj, uint32_t id);

#ifdef __cplusplus
}
#endif
