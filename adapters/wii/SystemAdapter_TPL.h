#pragma once
// Pictures in texture-palette files for the screens the system adapter shows
// outside the engine's renderer (warning, start-up logos, banned-button
// icon, save banner). A file is read whole from the disc and drawn as one
// screen-space quad straight through GX, restoring the state it touches.
// Every call takes the file's size: a file whose count or offsets do not fit
// it is refused and never drawn.
#include <sdk/tpl/tpl.h>

#include "core/math/Vec2d.h"
#include "core/types.h"

namespace ZOK {

class String;

class SystemAdapter_TPL {
public:
    // Reads the disc file into a new 32-byte aligned buffer of its length
    // rounded up to 32 bytes (memory category 55; the caller frees it with
    // Memory::alignedFree). *size (when given) gets the bytes read. False,
    // with nothing allocated, when the file does not open or read.
    static bool readAndAlloc(TPLPalette** out, String const& path, u32* size);
    // Marks the file's pictures and palettes as converted (the offsets stay
    // offsets and are resolved on use, so a second call changes nothing).
    // False, the file untouched, for another version or a file whose table,
    // headers or data do not fit its size.
    static bool unpack(TPLPalette* file, u32 fileSize);
    // The first `bytes` texel bytes of a picture, or null for a refused file,
    // a missing picture or one whose texels are fewer.
    static const u8* getTexels(const TPLPalette* file, u32 fileSize, u32 picture, u32 bytes);
    // Draws the first picture at position with the given size and alpha;
    // on a 16:9 console with fillSides, white bars of the same alpha fill
    // the screen left and right of it. False, nothing drawn, for a refused
    // file.
    static bool draw(TPLPalette* file, u32 fileSize, Vec2d const& position, Vec2d const& size, u8 alpha, int fillSides);
};

} // namespace ZOK
