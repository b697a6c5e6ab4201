#pragma once
// Texture-palette files of the system screens, read whole from the disc.
// File layout (big-endian): version 0x0020AF30, picture count, offset of the
// picture table; per picture the offsets of its texture header and of its
// palette header (0: none). A texture header holds its texel-data offset at
// byte 8 and, at byte 35, a flag set once the header has been unpacked; a
// palette header its flag at byte 2 and its data offset at byte 8.
//
// The host keeps the offsets (a pointer does not fit the 32-bit words):
// unpack checks every offset against the file and sets the flags, and the
// pictures' bytes are reached through getTexels.
#include "core/string/String.h"
#include "core/types.h"

namespace ZOK {

class SystemAdapter_TPL {
public:
    static constexpr u32 Version = 0x0020AF30u;
    static constexpr u32 TextureHeaderSize = 36;
    static constexpr u32 PaletteHeaderSize = 12;

    // Reads the disc file into a new 32-byte aligned buffer of its length
    // rounded up to 32 (category mId_TextureFile); *size (when given) gets
    // the bytes read. False, with nothing allocated, when it does not open or
    // read. The caller frees the buffer with Memory::alignedFree.
    static bool readAndAlloc(u8** out, const String& path, u32* size);
    // Checks the file and marks its headers unpacked. False (nothing
    // changed) for another version, or a table or header outside the file.
    static bool unpack(u8* file, u32 size);
    static u32 getPictureCount(const u8* file, u32 size);
    // The `bytes` texel bytes of a picture, or null when the picture is
    // missing or its data do not fit in the file.
    static const u8* getTexels(const u8* file, u32 size, u32 picture, u32 bytes);
};

} // namespace ZOK
