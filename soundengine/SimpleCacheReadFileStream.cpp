#include "soundengine/SimpleCacheReadFileStream.h"

#include <string.h>

#include "core/file/File.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "engine/adapters/FileManager.h"

namespace ZOK {

u8* SimpleCacheReadFileStream::s_cache = nullptr;
u64 SimpleCacheReadFileStream::s_cacheSize = 0;
const SimpleCacheReadFileStream* SimpleCacheReadFileStream::s_cacheOwner = nullptr;
u64 SimpleCacheReadFileStream::s_cacheOffset = 0;
u64 SimpleCacheReadFileStream::s_cacheFilled = 0;

SimpleCacheReadFileStream::SimpleCacheReadFileStream() : m_file(nullptr), m_size(0), m_position(0) {}

SimpleCacheReadFileStream::~SimpleCacheReadFileStream() { close(); }

bool SimpleCacheReadFileStream::open(String const& path) {
    close();
    FileManager* files = FileManager::instance();
    if (!files)
        return false;
    m_file = files->openFile(path, FILE_MODE_READ);
    if (!m_file)
        return false;
    m_size = m_file->getLength();
    m_position = 0;
    return true;
}

void SimpleCacheReadFileStream::close() {
    if (s_cacheOwner == this)
        s_cacheOwner = nullptr;
    if (m_file)
        if (FileManager* files = FileManager::instance())
            files->closeFile(m_file);
    m_file = nullptr;
    m_size = 0;
    m_position = 0;
}

u64 SimpleCacheReadFileStream::read(void* dst, u64 size) {
    if (!m_file || m_position >= m_size)
        return 0;
    if (size > m_size - m_position)
        size = m_size - m_position;
    u8* out = static_cast<u8*>(dst);
    u64 done = 0;
    while (done < size) {
        const u64 at = m_position + done;
        if (s_cacheOwner == this && at >= s_cacheOffset && at < s_cacheOffset + s_cacheFilled) {
            u64 n = s_cacheOffset + s_cacheFilled - at;
            if (n > size - done)
                n = size - done;
            memcpy(out + done, s_cache + (at - s_cacheOffset), size_t(n));
            done += n;
            continue;
        }
        const u64 left = size - done;
        // Large reads (sample data) go straight to the caller's memory.
        if (!s_cache || left >= s_cacheSize) {
            if (m_file->seek(i64(at), 0) != i64(at))
                break;
            u32 count = 0;
            m_file->read(out + done, u32(left), &count);
            done += count;
            if (count < left)
                break;
            continue;
        }
        s_cacheOwner = nullptr;
        if (m_file->seek(i64(at), 0) != i64(at))
            break;
        u32 count = 0;
        m_file->read(s_cache, u32(s_cacheSize), &count);
        if (count == 0)
            break;
        s_cacheOwner = this;
        s_cacheOffset = at;
        s_cacheFilled = count;
    }
    m_position += done;
    return done;
}

bool SimpleCacheReadFileStream::seek(i64 offset, int origin) {
    if (!m_file || origin < 0 || origin > 2)
        return false;
    const i64 base = origin == 0 ? 0 : (origin == 1 ? i64(m_position) : i64(m_size));
    const i64 target = base + offset;
    if (target < 0 || u64(target) > m_size)
        return false;
    m_position = u64(target);
    return true;
}

bool SimpleCacheReadFileStream::allocateStaticCache(u64 size) {
    freeStaticCache();
    if (!size)
        return false;
    s_cache = static_cast<u8*>(Memory::alignedMallocCategory((unsigned long)size, 32, MemoryId::mId_SoundManager));
    s_cacheSize = s_cache ? size : 0;
    return s_cache != nullptr;
}

void SimpleCacheReadFileStream::freeStaticCache() {
    if (s_cache)
        Memory::alignedFree(s_cache);
    s_cache = nullptr;
    s_cacheSize = 0;
    s_cacheOwner = nullptr;
    s_cacheFilled = 0;
}

} // namespace ZOK
