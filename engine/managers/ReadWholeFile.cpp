/*
 * Reads through a temporary buffer, so the archive receives bytes only after a complete read and
 * the file is closed before the copy.
 */
#include "engine/managers/ReadWholeFile.h"

#include "core/archive/ArchiveMemory.h"
#include "core/file/File.h"
#include "core/file/FileOpen.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"

namespace ZOK {

bool readWholeFileToArchive(const String& name, ArchiveMemory& archive) {
    archive.clear();
    File* file = FileOpen::openFile(name, FILE_MODE_READ);
    if (!file)
        return false;
    const u64 length = file->getLength();
    bool ok = false;
    u8* bytes = nullptr;
    u32 size = 0;
    // Sizes are 32-bit from here on; without this test a length of 0x100000001 would be cut to 1.
    if (length <= 0xFFFFFFFFull) {
        size = u32(length);
        // An empty file succeeds without a buffer and gives an empty archive.
        if (size == 0) {
            ok = true;
        } else {
            bytes = static_cast<u8*>(Memory::mallocCategory(size, MemoryId::mId_Utility));
            u32 got = 0;
            // A short read counts as a failure.
            ok = bytes && file->read(bytes, size, &got) && got == size;
        }
    }
    FileOpen::closeFile(file);
    if (ok) {
        u8* target = archive.createReadingBuffer(size);
        if (size && !target)
            ok = false;
        else if (size)
            __builtin_memcpy(target, bytes, size);
    }
    if (bytes)
        Memory::free(bytes);
    if (!ok) {
        archive.clear();
        return false;
    }
    archive.setCursor(0);
    return true;
}

} // namespace ZOK
