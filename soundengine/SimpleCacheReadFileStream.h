#pragma once
// A read-only stream over a file of the file manager, read through one
// static cache shared by every stream (the sound adapter reserves it): the
// sound loader reads a file's small chunks without one file read each.
//
// Main thread and the resource thread take turns (one stream reads at a
// time: the cache is shared).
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

    // Opens the file for reading (mode 2) and reads its size; false when it
    // does not open or there is no file manager.
    bool open(String const& path);
    void close();
    bool isOpen() const { return m_file != nullptr; }

    u64 read(void* dst, u64 size) override;
    u64 write(const void*, u64) override { return 0; }
    bool seek(i64 offset, int origin) override;
    u64 getPosition() const override { return m_position; }
    u64 getSize() const override { return m_size; }
    bool isWriting() const override { return false; }

    static bool allocateStaticCache(u64 size);
    static void freeStaticCache();
    static u64 getStaticCacheSize() { return s_cacheSize; }

private:
    File* m_file;
    u64 m_size;
    u64 m_position;

    static u8* s_cache;
    static u64 s_cacheSize;
    // What the cache holds: the stream, the file offset and the byte count.
    static const SimpleCacheReadFileStream* s_cacheOwner;
    static u64 s_cacheOffset;
    static u64 s_cacheFilled;
};

} // namespace ZOK
