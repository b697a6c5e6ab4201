#include "core/file/hwFile.h"

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#include <sdk/host/HostConfig.h>
#include <sdk/nand/nand.h>

#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/string/String8.h"

namespace ZOK {

std::atomic<u32> hwFile::m_ReadCounter{0};
std::atomic<bool> hwFile::m_BigWaitInitDone{false};
std::atomic<i32> hwFile::m_BigWait{0};

namespace {

inline u32 roundUp32(u32 v) { return (v + 31u) & ~31u; }
inline u32 roundUp4(u32 v) { return (v + 3u) & ~3u; }
inline u32 roundDown4(u32 v) { return v & ~3u; }

// One-shot alarm that raises hwFile::m_BigWait once disc reads have been in
// flight for a second. Its thread sleeps on the OS clock, so a virtual clock
// drives it too. Arming and cancelling happen with interrupts disabled; the
// alarm fires with interrupts disabled, taking the same locks in the same
// order (interrupts, then the alarm's own lock).
class BigWaitAlarm {
public:
    ~BigWaitAlarm() {
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_stop = true;
        }
        m_wake.notify_all();
        OSHostWakeSleepers();
        if (m_thread.joinable())
            m_thread.join();
    }

    void create() {
        std::lock_guard<std::mutex> g(m_lock);
        if (!m_thread.joinable())
            m_thread = std::thread([this] { run(); });
    }

    // Every disc read arms and cancels the alarm, so neither wakes the
    // thread unless it must: only when it is idle, when the new deadline is
    // earlier than the one it sleeps on, or when it sleeps on the other
    // clock. A cancel or a later deadline is noticed when it wakes.
    void set(OSTime delay) {
        bool wake;
        {
            std::lock_guard<std::mutex> g(m_lock);
            bool const virtualClock = HostIsVirtualClock() != 0;
            m_deadline = OSGetTime() + delay;
            m_armed = true;
            wake = !m_sleeping || m_deadline < m_sleepDeadline || virtualClock != m_sleepVirtual;
        }
        if (wake)
            m_wake.notify_all();
    }

    void cancel() {
        std::lock_guard<std::mutex> g(m_lock);
        m_armed = false;
    }

private:
    void run() {
        std::unique_lock<std::mutex> g(m_lock);
        for (;;) {
            m_wake.wait(g, [this] { return m_stop || m_armed; });
            if (m_stop)
                return;
            OSTime const deadline = m_deadline;
            m_sleeping = true;
            m_sleepDeadline = deadline;
            if (HostIsVirtualClock()) {
                // Only HostAdvanceTime moves this clock, and every move wakes
                // the OS sleepers. Deadlines never move earlier on it.
                m_sleepVirtual = true;
                g.unlock();
                OSHostWaitUntil(deadline);
                g.lock();
            } else {
                // Real time: a timed wait on our own lock, so that an earlier
                // deadline or a switch to the virtual clock is never missed.
                m_sleepVirtual = false;
                OSTime const now = OSGetTime();
                if (now < deadline)
                    m_wake.wait_for(g, std::chrono::nanoseconds((deadline - now) * 4000 / 243 + 1));
            }
            m_sleeping = false;
            // Re-armed for later, or cancelled: no need to take the
            // interrupts-off lock; sleep again on what is set now.
            if (m_stop)
                return;
            if (!m_armed || m_deadline != deadline)
                continue;
            g.unlock();
            BOOL const level = OSDisableInterrupts();
            g.lock();
            // A cancel or a later deadline in between: nothing fires now.
            bool const fire = !m_stop && m_armed && m_deadline == deadline && OSGetTime() >= deadline;
            if (fire) {
                m_armed = false;
                hwFile::m_BigWait.store(1);
            }
            g.unlock();
            OSRestoreInterrupts(level);
            g.lock();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::thread m_thread;
    OSTime m_deadline = 0;
    bool m_armed = false;
    bool m_stop = false;
    // What the thread sleeps on, so that set() wakes it only when needed.
    OSTime m_sleepDeadline = 0;
    bool m_sleeping = false;
    bool m_sleepVirtual = false;
};

BigWaitAlarm& bigWaitAlarm() {
    static BigWaitAlarm alarm;
    return alarm;
}

// Disc path of an engine path: backslashes become "/", each unit its low
// byte. False when it does not fit the drive's path buffer.
bool toDiscPath(String const& path, char (&out)[DVD_MAX_PATH]) {
    u32 const len = path.getLen();
    if (len >= DVD_MAX_PATH)
        return false;
    u16 const* units = path.cStr();
    for (u32 i = 0; i < len; ++i) {
        char const c = static_cast<char>(units[i] & 0xFF);
        out[i] = c == '\\' ? '/' : c;
    }
    out[len] = 0;
    return true;
}

} // namespace

hwFile::hwFile()
    : m_entryNum(-1), m_cacheCapacity(0), m_cache(nullptr), m_cacheStart(0), m_cacheLength(0), m_available(0),
      m_position(0), m_retryCount(0) {
    std::memset(&m_fileInfo, 0, sizeof(m_fileInfo));
    m_fileInfo.entrynum = -1;
    m_wait.result = 0;
    m_wait.thread = nullptr;
    m_wait.file = this;
    OSInitMutex(&m_waitMutex);
    OSInitCond(&m_waitCond);
}

hwFile::~hwFile() {
    close();
    OSDestroyCond(&m_waitCond);
    OSDestroyMutex(&m_waitMutex);
}

bool hwFile::open(String const& path, u32 mode, u32 flags) {
    close();
    char discPath[DVD_MAX_PATH];
    if (!toDiscPath(path, discPath))
        return false; // refused: never copied past the buffer
    i32 const found = DVDConvertPathToEntrynum(discPath);
    i32 const answer = callOnResultCallback(found, FileOperation_Open);
    if (answer < 0) {
        if (m_retryCount == 0) {
            m_retryCount = 1;
            return open(path, mode, flags);
        }
        return false;
    }
    m_retryCount = 0;
    m_entryNum = answer;
    m_cache = static_cast<u8*>(Memory::alignedMallocCategory(CacheCapacity, 32, MemoryId::mId_FileBuffer));
    if (!m_cache) {
        m_entryNum = -1;
        close();
        return false;
    }
    std::memset(m_cache, 0, CacheCapacity);
    m_cacheCapacity = CacheCapacity;
    if (!DVDFastOpen(m_entryNum, &m_fileInfo)) {
        m_entryNum = -1;
        close();
        return false;
    }
    return m_entryNum >= 0;
}

bool hwFile::read(void* dst, u32 n, u32* count) {
    u32 got = 0;
    if (count)
        *count = 0;
    if (m_entryNum < 0 || !m_cache)
        return false;
    u8* out = static_cast<u8*>(dst);
    if (!out && n)
        return false;
    u32 const length = m_fileInfo.length;

    u32 copied = copyFromCache(out, n);
    got += copied;
    bool failed = false;
    while (got < n && m_position < length) {
        u32 const remaining = n - got;
        // A long read into a buffer the drive can fill goes straight there,
        // a cache's worth at a time, whole 32-byte blocks only; the rest
        // comes through the cache.
        u32 const left = length - m_position;
        u32 const direct = (remaining < left ? remaining : left) & ~31u;
        if (direct >= CacheCapacity && (m_position & 3u) == 0 && (reinterpret_cast<uPtr>(out + got) & 31u) == 0) {
            if (!DVDReadAsyncWait(out + got, CacheCapacity, m_position)) {
                failed = true;
                break;
            }
            m_position += CacheCapacity;
            got += CacheCapacity;
            updateAvailable();
            continue;
        }
        u32 chunk = remaining > CacheCapacity ? CacheCapacity : roundUp32(remaining + ReadAhead);
        if (chunk > CacheCapacity)
            chunk = CacheCapacity;
        u32 start;
        if (length <= chunk) {
            chunk = roundUp32(length);
            start = 0;
        } else {
            u32 const lastStart = roundUp4(length - chunk);
            start = roundDown4(m_position);
            if (start > lastStart)
                start = lastStart;
        }
        if (!DVDReadToCache(start, chunk)) {
            failed = true;
            break;
        }
        copied = copyFromCache(out + got, n - got);
        got += copied;
        if (copied == 0)
            break; // cannot happen after a good refill; never spin
    }
    if (count)
        *count = got;
    return !failed && got > 0;
}

bool hwFile::write(void const*, u32, u32* count) {
    if (count)
        *count = 0;
    return false;
}

void hwFile::close() {
    if (m_entryNum >= 0 || m_fileInfo.entrynum >= 0)
        DVDClose(&m_fileInfo);
    if (m_cache)
        Memory::alignedFree(m_cache);
    m_cache = nullptr;
    m_cacheCapacity = 0;
    m_cacheStart = 0;
    m_cacheLength = 0;
    m_available = 0;
    m_position = 0;
    m_entryNum = -1;
    std::memset(&m_fileInfo, 0, sizeof(m_fileInfo));
    m_fileInfo.entrynum = -1;
}

u64 hwFile::getLength() { return m_fileInfo.length; }

i64 hwFile::seek(i64 offset, u16 origin) {
    if (m_entryNum < 0)
        return 0;
    u32 const old = m_position;
    switch (origin) {
    case 0:
        m_position = static_cast<u32>(offset);
        break;
    case 1:
        m_position = static_cast<u32>(m_position + offset);
        break;
    case 2:
        m_position = static_cast<u32>(static_cast<i64>(m_fileInfo.length) - offset);
        break;
    default:
        break;
    }
    if (m_position != old)
        updateAvailable();
    return m_position;
}

void* hwFile::getHandle() {
    if (m_entryNum < 0)
        return reinterpret_cast<void*>(~uPtr(0));
    return &m_fileInfo;
}

void hwFile::updateAvailable() {
    if (m_cacheLength && m_position >= m_cacheStart && m_position - m_cacheStart < m_cacheLength)
        m_available = m_cacheStart + m_cacheLength - m_position;
    else
        m_available = 0;
}

// Copies from the cached range at the position, never past the file's end
// (the last chunk is padded to 32 bytes).
u32 hwFile::copyFromCache(u8* dst, u32 n) {
    u32 const length = m_fileInfo.length;
    u32 k = n < m_available ? n : m_available;
    u32 const left = m_position < length ? length - m_position : 0;
    if (k > left)
        k = left;
    if (k == 0)
        return 0;
    u8 const* src = m_cache + (m_cacheCapacity - m_cacheLength) + (m_position - m_cacheStart);
    std::memcpy(dst, src, k);
    m_position += k;
    m_available -= k;
    return k;
}

bool hwFile::DVDReadToCache(u32 start, u32 chunk) {
    // The range is invalid until the read succeeded: a failed read leaves no
    // stale bytes that could pass for file data.
    m_cacheStart = 0;
    m_cacheLength = 0;
    m_available = 0;
    if (chunk == 0 || chunk > m_cacheCapacity)
        return false;
    if (!DVDReadAsyncWait(m_cache + (m_cacheCapacity - chunk), chunk, start))
        return false;
    m_cacheStart = start;
    m_cacheLength = chunk;
    updateAvailable();
    return true;
}

void hwFile::readCallback(i32 result, DVDFileInfo* info) {
    BOOL const level = OSDisableInterrupts();
    BigWaitAlarm& alarm = bigWaitAlarm();
    alarm.cancel();
    u32 const left = m_ReadCounter.fetch_sub(1) - 1;
    if (left > 0)
        alarm.set(OSSecondsToTicks(1));
    WaitRecord* wait = static_cast<WaitRecord*>(info->cb.userData);
    if (wait) {
        hwFile* file = wait->file;
        OSLockMutex(&file->m_waitMutex);
        wait->result = result != 0 ? result : -1;
        OSSignalCond(&file->m_waitCond);
        OSUnlockMutex(&file->m_waitMutex);
    }
    OSRestoreInterrupts(level);
}

bool hwFile::DVDReadAsyncWait(void* buffer, u32 length, u32 offset) {
    if (!m_BigWaitInitDone.load()) {
        bigWaitAlarm().create();
        m_BigWaitInitDone.store(true);
    }
    {
        BOOL const level = OSDisableInterrupts();
        if (m_ReadCounter.fetch_add(1) + 1 == 1)
            bigWaitAlarm().set(OSSecondsToTicks(1));
        OSRestoreInterrupts(level);
    }
    m_wait.result = 0;
    m_wait.thread = OSGetCurrentThread();
    m_fileInfo.cb.userData = &m_wait;
    bool const started = DVDReadAsyncPrio(&m_fileInfo, buffer, static_cast<i32>(length), static_cast<i32>(offset),
                                          readCallback, DVD_PRIO_MEDIUM) != 0;
    if (!started) {
        // Nothing in flight after all: undo the count the callback would drop.
        BOOL const level = OSDisableInterrupts();
        bigWaitAlarm().cancel();
        if (m_ReadCounter.fetch_sub(1) - 1 > 0)
            bigWaitAlarm().set(OSSecondsToTicks(1));
        OSRestoreInterrupts(level);
        m_wait.result = -1;
    } else {
        OSLockMutex(&m_waitMutex);
        while (m_wait.result == 0)
            OSWaitCond(&m_waitCond, &m_waitMutex);
        OSUnlockMutex(&m_waitMutex);
    }
    i32 const status = started ? DVDGetCommandBlockStatus(&m_fileInfo.cb) : DVD_STATE_FATAL_ERROR;
    i32 const answer = callOnResultCallback(status, FileOperation_Read);
    if (answer != 0) {
        if (m_retryCount == 0) {
            m_retryCount = 1;
            DVDCancel(&m_fileInfo.cb);
            return DVDReadAsyncWait(buffer, length, offset);
        }
        return false;
    }
    m_retryCount = 0;
    // The answer may excuse a read that did not deliver: only a read of the
    // whole chunk fills the cache.
    i32 const bytes = m_wait.result > 0 ? m_wait.result : 0;
    return static_cast<u32>(bytes) == length;
}

bool hwFile::exists(String const& path) {
    char discPath[DVD_MAX_PATH];
    bool found = false;
    if (toDiscPath(path, discPath))
        found = DVDConvertPathToEntrynum(discPath) >= 0;
    return callOnResultCallback(found ? 1 : 0, FileOperation_Exists) != 0;
}

String hwFile::normalizeWIIPath(String const& path) {
    String result(path);
    result.replace('\\', '/');
    return result;
}

String8 const& hwFile::getNANDHomeDir() {
    static String8 home;
    static OSMutex lock; // zeroed: a free mutex
    OSLockMutex(&lock);
    if (home.isEmpty()) {
        char dir[NAND_MAX_PATH];
        if (NANDGetHomeDir(dir) == NAND_RESULT_OK) {
            dir[NAND_MAX_PATH - 1] = 0;
            home.setText(dir);
        }
    }
    OSUnlockMutex(&lock);
    return home;
}

bool hwFile::checkAvailableSpace(u32 fsBlocks, u32 inodes, u32* answer) {
    u32 mask = 0;
    bool const ok = NANDCheck(fsBlocks, inodes, &mask) == NAND_RESULT_OK;
    if (answer)
        *answer = mask;
    return ok && mask == 0;
}

} // namespace ZOK
