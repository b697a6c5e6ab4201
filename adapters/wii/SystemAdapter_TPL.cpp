#include "adapters/wii/SystemAdapter_TPL.h"

#include <sdk/os/OS.h>

#include "core/file/hwFile.h"
#include "core/memory/Memory.h"

namespace ZOK {

namespace {

u32 tplWord(const u8* p) { return (u32(p[0]) << 24) | (u32(p[1]) << 16) | (u32(p[2]) << 8) | u32(p[3]); }

bool tplFits(u32 size, u32 offset, u32 length) { return offset <= size && length <= size - offset; }

// The picture table, when it fits.
bool tplTable(const u8* file, u32 size, u32& count, u32& table) {
    if (!file || size < 12 || tplWord(file) != SystemAdapter_TPL::Version)
        return false;
    count = tplWord(file + 4);
    table = tplWord(file + 8);
    return count <= (size / 8) && tplFits(size, table, count * 8);
}

} // namespace

bool SystemAdapter_TPL::readAndAlloc(u8** out, const String& path, u32* size) {
    if (!out)
        return false;
    *out = nullptr;
    hwFile file;
    if (!file.open(path, 0, 0))
        return false;
    const u64 length = file.getLength();
    if (length == 0 || length > 0x10000000u) {
        file.close();
        return false;
    }
    const u32 rounded = (u32(length) + 31u) & ~31u;
    u8* buffer = static_cast<u8*>(Memory::alignedMallocCategory(rounded, 32, MemoryId::mId_TextureFile));
    if (!buffer) {
        file.close();
        return false;
    }
    WII_memset(buffer, 0, rounded);
    u32 read = 0;
    if (!file.read(buffer, u32(length), &read) || read != u32(length)) {
        Memory::alignedFree(buffer);
        file.close();
        return false;
    }
    file.close();
    if (size)
        *size = read;
    DCFlushRange(buffer, rounded);
    *out = buffer;
    return true;
}

bool SystemAdapter_TPL::unpack(u8* file, u32 size) {
    u32 count = 0, table = 0;
    if (!tplTable(file, size, count, table))
        return false;
    for (u32 i = 0; i < count; ++i) {
        const u32 texture = tplWord(file + table + i * 8);
        const u32 palette = tplWord(file + table + i * 8 + 4);
        if (texture && !tplFits(size, texture, TextureHeaderSize))
            return false;
        if (palette && !tplFits(size, palette, PaletteHeaderSize))
            return false;
    }
    for (u32 i = 0; i < count; ++i) {
        const u32 texture = tplWord(file + table + i * 8);
        const u32 palette = tplWord(file + table + i * 8 + 4);
        if (texture)
            file[texture + 35] = 1;
        if (palette)
            file[palette + 2] = 1;
    }
    return true;
}

u32 SystemAdapter_TPL::getPictureCount(const u8* file, u32 size) {
    u32 count = 0, table = 0;
    return tplTable(file, size, count, table) ? count : 0;
}

const u8* SystemAdapter_TPL::getTexels(const u8* file, u32 size, u32 picture, u32 bytes) {
    u32 count = 0, table = 0;
    if (!tplTable(file, size, count, table) || picture >= count)
        return nullptr;
    const u32 texture = tplWord(file + table + picture * 8);
    if (!texture || !tplFits(size, texture, TextureHeaderSize))
        return nullptr;
    const u32 texels = tplWord(file + texture + 8);
    return tplFits(size, texels, bytes) ? file + texels : nullptr;
}

} // namespace ZOK
