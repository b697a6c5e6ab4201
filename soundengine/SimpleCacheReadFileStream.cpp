/*
 * Serves the start of a file from a shared memory block and the rest from the file itself. Opening
 * claims the block with an atomic exchange and fills it; closing gives it back for the next
 * stream. While the position lies inside the cached part, the file stands at the end of that part,
 * so a read can run from one into the other without a seek.
 */
#include "soundengine/SimpleCacheReadFileStream.h"

#include <string.h>

#include "core/Assert.h"
#include "core/file/File.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "engine/adapters/FileManager.h"

namespace ZOK {

u8* SimpleCacheReadFileStream::s_cache = nullptr;
u64 SimpleCacheReadFileStream::s_cacheSize = 0;
std::atomic<const SimpleCacheReadFileStream*> SimpleCacheReadFileStream::s_cacheHolder{nullptr};

SimpleCacheReadFileStream::SimpleCacheReadFileStream() : m_file(nullptr), m_size(0), m_position(0), m_cached(0) {}

SimpleCacheReadFileStream::~SimpleCacheReadFileStream() { close(); }

void SimpleCacheReadFileStream::releaseCache() {
    const SimpleCacheReadFileStream* self = this;
    // The exchange succeeds only if this stream is the holder, so closing a stream without the
    // cache leaves another's claim alone. It works on a local copy because a failed exchange
    // overwrites the expected value.
    s_cacheHolder.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
    m_cached = 0;
}

bool SimpleCacheReadFileStream::open(String const& path) {
    close();
    FileManager* files = FileManager::instance();
    if (!files)
        return false;
    files->reloadBundles();
    m_file = files->openFile(path, FILE_MODE_READ);
    if (!m_file)
        return false;
    m_size = m_file->getLength();
    // Without a cache m_cached stays 0, and every read goes to the file.
    if (!s_cache || !s_cacheSize)
        return true;
    const SimpleCacheReadFileStream* none = nullptr;
    const bool took = s_cacheHolder.compare_exchange_strong(none, this, std::memory_order_acq_rel);
    ZOK_ASSERT_MSG(took, "two sound file streams use the shared read cache at once");
    if (!took)
        return true; // release builds read this file without the cache
    const u64 want = m_size < s_cacheSize ? m_size : s_cacheSize;
    u32 count = 0;
    m_file->read(s_cache, u32(want), &count);
    if (count < want) {
        // A size of 0 makes later reads return nothing; the file itself stays open until close.
        m_size = 0;
        releaseCache();
        return false;
    }
    // Set only after the whole part has been read, since read copies from the cache up to this
    // count.
    m_cached = want;
    return true;
}

void SimpleCacheReadFileStream::close() {
    releaseCache();
    if (m_file) {
        ZOK_ASSERT_MSG(FileManager::instance(),
                       "the file was opened through the file manager, which outlives the stream");
        if (FileManager* files = FileManager::instance())
            files->closeFile(m_file);
    }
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
    if (m_position < m_cached) {
        u64 n = m_cached - m_position;
        if (n > size)
            n = size;
        // With 1000 bytes cached, reading 300 at position 900 copies 100 here and takes 200 from
        // the file, which already stands at 1000.
        memcpy(out, s_cache + m_position, size_t(n));
        done = n;
    }
    // Past the cached part the file stands at the position (placeFile).
    while (done < size) {
        const u64 left = size - done;
        // The file call takes a 32-bit count, so larger requests go in several pieces; a short
        // piece ends the loop.
        const u32 ask = left > 0xFFFFFFFFull ? 0xFFFFFFFFu : u32(left);
        u32 count = 0;
        m_file->read(out + done, ask, &count);
        done += count;
        if (count < ask)
            break;
    }
    m_position += done;
    return done;
}

void SimpleCacheReadFileStream::placeFile(u64 oldPosition) {
    if (m_position >= m_cached)
        m_file->seek(i64(m_position), 0);
    else if (oldPosition > m_cached)
        m_file->seek(i64(m_cached), 0);
}

bool SimpleCacheReadFileStream::seek(i64 offset, int origin) {
    if (!m_file || (origin != 0 && origin != 1))
        return false;
    const i64 base = origin == 0 ? 0 : i64(m_position);
    const i64 target = base + offset;
    if (target < 0 || u64(target) > m_size)
        return false;
    const u64 old = m_position;
    m_position = u64(target);
    placeFile(old);
    return true;
}

bool SimpleCacheReadFileStream::allocateStaticCache(u64 size) {
    freeStaticCache();
    if (!size)
        return false;
    s_cache = static_cast<u8*>(Memory::alignedMallocCategory((unsigned long)size, 32, MemoryId::mId_SoundManager));
    // The size stays 0 when the allocation fails, so open falls back to reading from the file
    // alone.
    s_cacheSize = s_cache ? size : 0;
    return s_cache != nullptr;
}

void SimpleCacheReadFileStream::freeStaticCache() {
    // A holder still copies from this block in read, so streams must be closed before it is freed
    // or allocated anew.
    ZOK_ASSERT_MSG(!s_cacheHolder.load(std::memory_order_acquire),
                   "the shared read cache goes while a stream holds it");
    if (s_cache)
        Memory::alignedFree(s_cache);
    s_cache = nullptr;
    s_cacheSize = 0;
}

} // namespace ZOK
