#pragma once
// A read-only stream over a file of the file manager whose first bytes come
// from one static cache shared by every stream (the sound adapter reserves
// it): open reads the start of the file into the cache, so that the sound
// loader reads a file's small chunks without one file read each; what lies
// beyond the cached part is read from the file.
//
// One stream holds the cache at a time, from its open to its close: the
// loaders that use it create one stream per file on the thread that loads
// sounds. A second stream opening while one holds the cache asserts, and in
// release reads its file without the cache.
#include <atomic>

#include "core/types.h"
#include "soundengine/Serializer.h"

namespace ZOK {

class File;
class String;

class SimpleCacheReadFileStream : public sorn::SeekableStream {
public:
    SimpleCacheReadFileStream();
    // Closes the file.
    ~SimpleCacheReadFileStream() override;
    SimpleCacheReadFileStream(const SimpleCacheReadFileStream&) = delete;
    SimpleCacheReadFileStream& operator=(const SimpleCacheReadFileStream&) = delete;

    // Opens the file for reading (mode 2), takes its size and reads its
    // first bytes (up to the cache's size) into the cache; the file stays
    // open just after them. False when it does not open, when there is no
    // file manager, or when the cached part cannot be read whole (size 0).
    bool open(String const& path);
    // Closes the file and gives the cache back.
    void close();
    bool isOpen() const { return m_file != nullptr; }

    u64 read(void* dst, u64 size) override;
    u64 write(const void*, u64) override { return 0; }
    // Origins 0 and 1; false (position unchanged) for others and for a
    // target outside [0, size].
    bool seek(i64 offset, int origin) override;
    u64 getPosition() const override { return m_position; }
    u64 getSize() const override { return m_file ? m_size : 0; }
    bool isWriting() const override { return false; }

    // Bytes of the file held in the cache (0 when the stream has none).
    u64 getCachedSize() const { return m_cached; }

    static bool allocateStaticCache(u64 size);
    static void freeStaticCache();
    static u64 getStaticCacheSize() { return s_cacheSize; }

private:
    // The file follows the position once it passes the cached part.
    void placeFile(u64 oldPosition);
    void releaseCache();

    File* m_file;
    u64 m_size;
    u64 m_position;
    u64 m_cached; // the first bytes of the file, in the cache

    static u8* s_cache;
    static u64 s_cacheSize;
    // The stream that holds the cache, null when none.
    static std::atomic<const SimpleCacheReadFileStream*> s_cacheHolder;
};

} // namespace ZOK
