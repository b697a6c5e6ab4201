/*
 * Loads a whole file into a reading archive by two routes. An open file is read straight into the
 * archive's buffer; a named one goes through a temporary buffer, so the archive is filled only
 * once the read succeeded and the file is closed. An empty file fails on the first route and
 * succeeds on the second.
 */
#include "core/file/ReadWholeFile.h"

#include "core/archive/ArchiveMemory.h"
#include "core/file/File.h"
#include "core/file/FileOpen.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"

namespace ZOK {

ReadFailureCause readOpenFileToArchive(File& file, ArchiveMemory& archive) {
    const u64 length = file.getLength();
    if (length == 0)
        return ReadFailureCause::TooShort;
    // The cast below keeps 32 bits: a length of 0x100000000 would become 0.
    if (length > 0xFFFFFFFFull)
        return ReadFailureCause::OutOfMemory;
    const u32 size = u32(length);
    u8* buffer = archive.createReadingBuffer(size);
    if (!buffer)
        return ReadFailureCause::OutOfMemory;
    u32 count = 0;
    // The archive is not cleared on failure, so its bytes count only after None.
    if (!file.read(buffer, size, &count) || count != size)
        return ReadFailureCause::CannotRead;
    return ReadFailureCause::None;
}

bool readWholeFileToArchive(const String& name, ArchiveMemory& archive) {
    archive.clear();
    File* file = FileOpen::openFile(name, FILE_MODE_READ);
    if (!file)
        return false;
    const u64 length = file->getLength();
    bool ok = false;
    u8* bytes = nullptr;
    u32 size = 0;
    if (length <= 0xFFFFFFFFull) {
        size = u32(length);
        if (size == 0) {
            ok = true;
        } else {
            bytes = static_cast<u8*>(Memory::mallocCategory(size, MemoryId::mId_Utility));
            u32 got = 0;
            ok = bytes && file->read(bytes, size, &got) && got == size;
        }
    }
    FileOpen::closeFile(file);
    if (ok) {
        // For an empty file size is 0 here, and a null target is then no failure.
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
