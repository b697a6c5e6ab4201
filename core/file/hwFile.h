#pragma once
// A file of the game disc. Reads go through a 16 KB aligned cache: a miss
// reads what was asked plus 8 KB ahead, with the 32-byte aligned buffers and
// lengths and 4-byte aligned offsets the drive requires. A disc read blocks
// only the calling thread; a failed open or read is tried once more. While
// disc reads have been in flight for a second, m_BigWait is raised for the
// system-message manager's disc-error thread, which clears it.
#include <atomic>

#include <sdk/dvd/dvd.h>
#include <sdk/os/OS.h>

#include "core/file/File.h"

namespace ZOK {

class String8;

class hwFile : public File {
public:
    enum : u32 { CacheCapacity = 0x4000, ReadAhead = 0x2000 };

    hwFile();
    ~hwFile() override;
    hwFile(hwFile const&) = delete;
    hwFile& operator=(hwFile const&) = delete;

    // Mode and flags are accepted and not interpreted.
    bool open(String const& path, u32 mode, u32 flags) override;
    using File::read;
    using File::write;
    // True when bytes were delivered and no disc read failed. A failed disc
    // read ends the read: count holds the bytes delivered before it, the
    // cache is emptied, and the result is false.
    bool read(void* dst, u32 n, u32* count) override;
    bool write(void const* src, u32 n, u32* count) override;
    void close() override;
    u64 getLength() override;
    i64 seek(i64 offset, u16 origin) override;
    // The DVD record, or all ones when closed.
    void* getHandle() override;

    bool isOpen() const { return m_entryNum >= 0; }
    u32 getPosition() const { return m_position; }

    // Whether the disc holds the path (backslashes taken as "/"); the answer
    // goes through the result callback.
    static bool exists(String const& path);
    static String normalizeWIIPath(String const& path);
    // Home folder of the title in console storage, fetched once; empty while
    // the storage cannot give it.
    static String8 const& getNANDHomeDir();
    // True when fsBlocks blocks and inodes entries still fit (the storage's
    // answer mask is left in *answer when given).
    static bool checkAvailableSpace(u32 fsBlocks, u32 inodes, u32* answer);

    static std::atomic<u32> m_ReadCounter;      // disc reads in flight, all files
    static std::atomic<bool> m_BigWaitInitDone; // the watchdog alarm exists
    static std::atomic<i32> m_BigWait;          // 1 after a second of reads in flight

    // Wait record of one disc read; the completion callback fills it.
    struct WaitRecord {
        volatile i32 result; // 0 while the read runs; bytes, or -1 on a failure
        OSThread* thread;    // the waiting thread
        hwFile* file;
    };

private:
    bool openOnce(String const& path);
    bool DVDReadToCache(u32 start, u32 chunk);
    // One read of the whole chunk, tried once more after a reported failure.
    bool DVDReadAsyncWait(void* buffer, u32 length, u32 offset);
    u32 copyFromCache(u8* dst, u32 n);
    void updateAvailable();
    static void readCallback(i32 result, DVDFileInfo* info);

    DVDFileInfo m_fileInfo;
    i32 m_entryNum;      // -1 when closed
    u32 m_cacheCapacity; // CacheCapacity while open
    u8* m_cache;         // 32-byte aligned, category mId_FileBuffer
    u32 m_cacheStart;    // file offset of the cached bytes
    u32 m_cacheLength;   // cached bytes, at the end of the buffer
    u32 m_available;     // cached bytes from the position on
    u32 m_position;
    u32 m_retryCount; // 0 or 1, shared by open and read

    WaitRecord m_wait;
    OSMutex m_waitMutex;
    OSCond m_waitCond;
};

} // namespace ZOK
