/*
 * Turns one large cooked actor template into a compressed entry of the template database. The
 * file's length is checked before any memory is taken, so a file that does not qualify costs only
 * an open and a close. The plain and the packed block both belong to the function that asked for
 * them and are freed before it returns.
 */
#include "engine/resources/TemplatePrefetch.h"

#include "core/Assert.h"
#include "core/file/File.h"
#include "core/file/FileOpen.h"
#include "core/file/FileServer.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "engine/compress/Compress.h"

namespace ZOK {

namespace {

// The file whole in a new block of `size` bytes, or null.
u8* readWhole(const String& cookedName, u32 minimumSize, u32& size) {
    File* file = FileOpen::openFile(cookedName, FILE_MODE_READ);
    if (!file)
        return nullptr;
    u8* bytes = nullptr;
    const u64 length = file->getLength();
    // The minimum itself does not qualify: with 153600, a file of 153600 bytes is refused and one
    // of 153601 is read. The upper bound keeps the cast to u32 from cutting the length.
    if (length > minimumSize && length <= 0xFFFFFFFFull) {
        size = u32(length);
        bytes = static_cast<u8*>(Memory::mallocCategory(size, MemoryId::mId_FileBuffer));
        u32 got = 0;
        // A short read counts as a failure, so a partly filled block is never returned.
        if (bytes && !(file->read(bytes, size, &got) && got == size)) {
            Memory::free(bytes);
            bytes = nullptr;
        }
    }
    FileOpen::closeFile(file);
    return bytes;
}

} // namespace

bool TemplatePrefetch::cacheLargeActorTemplate(const Path& path, PrefetchFactory::Params& params) {
    TemplateDatabase* db = TemplateDatabase::instance();
    TemplateClientHandler* handler = params.m_templateClientHandler;
    if (!db || !handler || path.getExtension() != "act" || db->hasCacheTemplate(path))
        return false;

    String cookedName = path.getString();
    ZOK_ASSERT_MSG(TemplateSingleton<FileServer>::instance(), "the record makes the file server");
    if (const FileServer* fs = TemplateSingleton<FileServer>::instance())
        cookedName = fs->getCookedName(cookedName, 1);
    u32 size = 0;
    u8* bytes = readWhole(cookedName, LargeActorTemplateSize, size);
    if (!bytes)
        return false;

    bool cached = false;
    const u32 room = Compress::computeSizeRequired(size);
    u8* packed = static_cast<u8*>(Memory::mallocCategory(room, MemoryId::mId_FileBuffer));
    if (packed) {
        const u32 packedSize = Compress::compressBuffer(packed, room, bytes, size);
        if (packedSize) {
            // The id is registered only after compression has succeeded, so a failure leaves the
            // handler as it was.
            handler->addUsedTemplate(StringID(path.getStringID()));
            db->addToCache(handler, path, size, packedSize, packed);
            cached = true;
        }
        Memory::free(packed);
    }
    Memory::free(bytes);
    return cached;
}

} // namespace ZOK
