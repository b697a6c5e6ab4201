/*
 * Creates threads and owns them through a growable pointer array guarded by one lock. A thread
 * enters the array once it has been created, and leaves it either when it is found finished or
 * when a caller unregisters it. Both removals hand the thread out of the array under the lock,
 * then delete it with the lock released.
 */
#include "engine/adapters/ThreadManager.h"

#include "core/memory/Memory.h"
#include "core/thread/Synchronize.h"
#include "core/thread/Thread.h"
#include "core/thread/ThreadSettings.h"

namespace ZOK {

namespace {

char const* const PriorityNames[] = {
    "Thread_Priority_Idle",        "Thread_Priority_Lowest",  "Thread_Priority_BelowNormal",  "Thread_Priority_Normal",
    "Thread_Priority_AboveNormal", "Thread_Priority_Highest", "Thread_Priority_TimeCritical",
};

char const* const AffinityNames[] = {
    "Thread_HardwareThread0", "Thread_HardwareThread1", "Thread_HardwareThread2", "Thread_HardwareThread3",
    "Thread_HardwareThread4", "Thread_HardwareThread5", "Thread_HardwareThread6", "Thread_HardwareThread7",
};

} // namespace

ZOK_ThreadManager::ZOK_ThreadManager() : m_threads(nullptr), m_count(0), m_capacity(0) {
    Synchronize::createCriticalSection(&m_lock);
    setInstance(this);
    // The constructing thread is recorded as the main one, so the manager must be constructed on
    // the main thread.
    ThreadSettings::m_settings[eThread_Main].setOSThread(Synchronize::getCurrentThreadId());
}

ZOK_ThreadManager::~ZOK_ThreadManager() {
    Synchronize::destroyCriticalSection(&m_lock);
    if (m_threads)
        Memory::free(m_threads);
    m_threads = nullptr;
    m_count = 0;
    m_capacity = 0;
    clearInstance(this);
}

// The caller holds the lock, since the array is replaced here. Capacity starts at 8 and doubles:
// with 8 slots full, a request for 9 allocates 16. On failure the old array and its contents
// remain in use.
bool ZOK_ThreadManager::reserve(u32 count) {
    if (count <= m_capacity)
        return true;
    u32 capacity = m_capacity ? m_capacity * 2 : 8;
    while (capacity < count)
        capacity *= 2;
    Thread** grown =
        static_cast<Thread**>(Memory::mallocCategory(capacity * sizeof(Thread*), MemoryId::mId_ArrayPointer));
    if (!grown)
        return false;
    for (u32 i = 0; i < m_count; ++i)
        grown[i] = m_threads[i];
    if (m_threads)
        Memory::free(m_threads);
    m_threads = grown;
    m_capacity = capacity;
    return true;
}

Thread* ZOK_ThreadManager::createThread(ThreadFunction function, void* argument, ThreadSettings& settings) {
    csAutoLock lock(&m_lock);
    // The slot is secured before the thread exists, so a thread that has been created can always
    // be recorded.
    if (!reserve(m_count + 1))
        return nullptr;
    Thread* thread = new (MemoryId::mId_System) Thread();
    if (!thread)
        return nullptr;
    if (!thread->create(function, argument, settings)) {
        delete thread;
        return nullptr;
    }
    m_threads[m_count++] = thread;
    return thread;
}

// Removes the earliest registered thread that is no longer running and passes its ownership to the
// caller; null when all still run. Later entries move down one place, which keeps registration
// order.
Thread* ZOK_ThreadManager::takeFirstFinished() {
    csAutoLock lock(&m_lock);
    for (u32 i = 0; i < m_count; ++i) {
        Thread* thread = m_threads[i];
        if (!thread->isRunning()) {
            for (u32 j = i + 1; j < m_count; ++j)
                m_threads[j - 1] = m_threads[j];
            --m_count;
            return thread;
        }
    }
    return nullptr;
}

// True means the caller now owns the thread. When two callers compete for the same thread, only
// the one that removed it gets true and deletes it.
bool ZOK_ThreadManager::take(Thread* thread) {
    csAutoLock lock(&m_lock);
    for (u32 i = 0; i < m_count; ++i) {
        if (m_threads[i] == thread) {
            for (u32 j = i + 1; j < m_count; ++j)
                m_threads[j - 1] = m_threads[j];
            --m_count;
            return true;
        }
    }
    return false;
}

// The thread leaves the list under the lock and is deleted after it: a
// deletion may wait for the thread's last instructions, and that thread may
// itself be asking the manager for a new thread.
void ZOK_ThreadManager::CheckActiveThreads() {
    // At most one thread is deleted per call; other finished ones wait for later calls.
    if (Thread* finished = takeFirstFinished())
        delete finished;
}

void ZOK_ThreadManager::unregisterThread(Thread* thread) {
    if (thread && take(thread))
        delete thread;
}

void ZOK_ThreadManager::dumpThreadsActivity() {
    csAutoLock lock(&m_lock);
    for (u32 i = 0; i < m_count; ++i) {
        String priority = getPriorityName(m_threads[i]->getPriorityClass());
        String affinity = getAffinityName(m_threads[i]->getHardwareThread());
        (void)priority;
        (void)affinity;
    }
}

String ZOK_ThreadManager::getPriorityName(i32 priority) {
    // The table size bounds the index, so a value outside 0 to 6 gives an empty string.
    if (priority < 0 || priority >= i32(sizeof(PriorityNames) / sizeof(PriorityNames[0])))
        return String();
    return String(PriorityNames[priority]);
}

String ZOK_ThreadManager::getAffinityName(i32 hardwareThread) {
    if (hardwareThread < 0 || hardwareThread >= i32(sizeof(AffinityNames) / sizeof(AffinityNames[0])))
        return String();
    return String(AffinityNames[hardwareThread]);
}

u32 ZOK_ThreadManager::getThreadCount() {
    csAutoLock lock(&m_lock);
    return m_count;
}

Thread* ZOK_ThreadManager::getThreadAt(u32 index) {
    csAutoLock lock(&m_lock);
    // The lock is released between getThreadCount and this call, so an index that was valid then
    // may now be past the end and gives null.
    return index < m_count ? m_threads[index] : nullptr;
}

} // namespace ZOK
