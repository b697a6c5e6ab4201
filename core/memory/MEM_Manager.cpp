#include "core/memory/MEM_Manager.h"

#include <malloc.h>
#include <stdlib.h>

#include <new>

#include <sdk/host/HostConfig.h>
#include <sdk/os/OS.h>

#include "core/memory/MEM_ThreadCache.h"
#include "core/memory/Memory.h"
#include "core/thread/ThreadLocalStorage.h"

namespace ZOK {

MEM_Manager* MEM_Manager::ms_pInstance = nullptr;
bool MEM_Manager_bInitHasBeenDone = false;

namespace {

// Trivial type: lives in zeroed static storage and needs no constructor, so
// the start-up object may create it before any dynamic initialiser runs.
MEM_Manager g_manager;

// The thread-local slot whose value is the index of the thread's record.
// Until its static initialiser has run (the manager is created earlier) and
// after its destructor, every thread uses record 0.
bool g_slotReady = false;
struct ThreadRecordSlot {
    ThreadLocalStorage m_tls;
    ThreadRecordSlot() { g_slotReady = true; }
    ~ThreadRecordSlot() { g_slotReady = false; }
};
ThreadRecordSlot g_threadRecordSlot;

// Heap ranges of the last manager destroyed. The arenas stay mapped, so a
// block freed after the manager is gone (late exit-time destructors) is left
// alone instead of being handed to the C library.
uPtr g_retired[2][2];

bool isRetired(const void* p) {
    uPtr a = reinterpret_cast<uPtr>(p);
    for (auto& r : g_retired) {
        if (a >= r[0] && a < r[1])
            return true;
    }
    return false;
}

// Categories kept in MEM1, as bits of a 64-bit mask.
constexpr u64 Mem1Categories = (1ull << 5) | (1ull << 6) | (1ull << 10) | (1ull << 18) | (1ull << 27) | (1ull << 28) |
                               (1ull << 36) | (1ull << 39) | (1ull << 48) | (1ull << 49) | (1ull << 50) | (1ull << 51) |
                               (1ull << 53) | (1ull << 54) | (1ull << 58);

bool isPowerOfTwo(unsigned long v) { return v && !(v & (v - 1)); }

// ---- C-library side: blocks from before the manager, or with none at all.

void* cAlloc(unsigned long size, unsigned long align) {
    if (align <= MEM_HOST_MIN_ALIGN)
        return ::malloc(size);
    if (!isPowerOfTwo(align))
        return nullptr;
    void* p = nullptr;
    return posix_memalign(&p, align, size) == 0 ? p : nullptr;
}

void cFree(void* p) {
    if (!isRetired(p))
        ::free(p);
}

void* cRealloc(void* p, unsigned long size, unsigned long align) {
    if (isRetired(p))
        return nullptr; // a block of a manager that is gone cannot move
    if (size == 0) {
        ::free(p);
        return nullptr;
    }
    if (align <= MEM_HOST_MIN_ALIGN)
        return ::realloc(p, size);
    void* n = cAlloc(size, align);
    if (!n)
        return nullptr;
    unsigned long old = malloc_usable_size(p);
    WII_memcpy(n, p, old < size ? old : size);
    ::free(p);
    return n;
}

class ScopedLock {
public:
    explicit ScopedLock(OSMutex* m) : m_mutex(m) { OSLockMutex(m_mutex); }
    ~ScopedLock() { OSUnlockMutex(m_mutex); }
    ScopedLock(const ScopedLock&) = delete;
    ScopedLock& operator=(const ScopedLock&) = delete;

private:
    OSMutex* m_mutex;
};

} // namespace

// ------------------------------------------------------------- lifecycle

void MEM_Manager::s_Create() {
    ms_pInstance = &g_manager;
    g_manager.Create();
}

bool MEM_Manager::bUsesSystemAllocator() { return ms_pInstance && ms_pInstance->m_systemAllocator; }

void MEM_Manager::s_Destroy() {
    if (ms_pInstance)
        ms_pInstance->Destroy();
    ms_pInstance = nullptr;
}

static void createArenaHeap(MEM_Heap& heap, void* lo, void* hi, void* (*take)(uint32_t, uint32_t)) {
    uPtr l = (reinterpret_cast<uPtr>(lo) + 31) & ~uPtr(31);
    uPtr h = reinterpret_cast<uPtr>(hi);
    u32 size = 0;
    if (lo && h > l)
        size = static_cast<u32>(h - l > uPtr(MEM_MAX_ALLOC) ? uPtr(MEM_MAX_ALLOC) : h - l);
    void* memory = size ? take(size, 32) : nullptr;
    heap.Create(memory ? size : 0, memory, 1);
}

void MEM_Manager::Create() {
    if (MEM_Manager_bInitHasBeenDone)
        return;
    MEM_Manager_bInitHasBeenDone = true;
    m_tempHeaps[0] = m_tempHeaps[1] = nullptr;
    const HostConfig* config = HostGetConfig();
    m_systemAllocator = config && config->systemAllocator ? 1 : 0;
    if (m_systemAllocator) {
        // No main heaps: every block is a C-library block.
        m_heaps[0].Create(0, nullptr, 1);
        m_heaps[1].Create(0, nullptr, 1);
    } else {
        createArenaHeap(m_heaps[0], OSGetMEM1ArenaLo(), OSGetMEM1ArenaHi(), OSAllocFromMEM1ArenaLo);
        createArenaHeap(m_heaps[1], OSGetMEM2ArenaLo(), OSGetMEM2ArenaHi(), OSAllocFromMEM2ArenaLo);
    }
    OSInitMutex(&m_lock);
    for (MEM_ThreadInfo& t : m_threadInfo)
        t = MEM_ThreadInfo();
    __atomic_store_n(&m_threadCaches, 0u, __ATOMIC_RELAXED);
    for (u32 i = 0; i < MEM_TempHeap_Count; ++i)
        setTemporaryRange(i, nullptr);
    MEM_ThreadCache::NewGeneration();
    // A thread of the SDK's drains its cache before its end is seen: the
    // main thread may destroy the manager as soon as it has seen the end.
    OSHostSetThreadEndHook(&MEM_ThreadCache::ThreadEnded);
}

void MEM_Manager::Destroy() {
    if (!MEM_Manager_bInitHasBeenDone)
        return;
    for (u32 i = 0; i < 2; ++i) {
        g_retired[i][0] = reinterpret_cast<uPtr>(m_heaps[i].GetBase());
        g_retired[i][1] = reinterpret_cast<uPtr>(m_heaps[i].GetEnd());
    }
    OSDestroyMutex(&m_lock);
    __atomic_store_n(&m_threadCaches, 0u, __ATOMIC_RELAXED);
    m_tempHeaps[0] = m_tempHeaps[1] = nullptr;
    for (u32 i = 0; i < MEM_TempHeap_Count; ++i)
        setTemporaryRange(i, nullptr);
    m_heaps[0].Create(0, nullptr, 1);
    m_heaps[1].Create(0, nullptr, 1);
    MEM_Manager_bInitHasBeenDone = false;
}

// ------------------------------------------------------- thread records

MEM_ThreadInfo* MEM_Manager::currentThreadInfo() {
    // Before the slot exists only the main thread runs (static start-up).
    if (!g_slotReady)
        return &m_threadInfo[0];
    uPtr* storage = Thread_LocalStorageManager::currentStorage();
    const i32 slot = g_threadRecordSlot.m_tls.slot();
    if (storage && slot >= 0) {
        const uPtr index = storage[slot];
        if (index > 0 && index < uPtr(MEM_THREAD_RECORD_COUNT))
            return &m_threadInfo[index];
    }
    Thread_LocalStorageManager* tls = Thread_LocalStorageManager::instance();
    if (storage && tls && storage == tls->m_mainStorage)
        return &m_threadInfo[0];
    // Any other thread: its own record, so that no two threads share one.
    return MEM_ThreadCache::OwnRecord();
}

void MEM_Manager::RegisterThread() {
    MEM_Manager* m = ms_pInstance;
    // A thread without storage could not find its record again.
    if (!m || !g_slotReady || g_threadRecordSlot.m_tls.slot() < 0 || !Thread_LocalStorageManager::currentStorage())
        return;
    ScopedLock guard(&m->m_lock);
    for (u32 i = 1; i < MEM_THREAD_RECORD_COUNT; ++i) {
        MEM_ThreadInfo& t = m->m_threadInfo[i];
        if (!t.m_inUse) {
            t = MEM_ThreadInfo(); // a new thread starts with no forced flags
            t.m_inUse = 1;
            g_threadRecordSlot.m_tls.setValue(i);
            return;
        }
    }
    // None free: the thread keeps the record its slot already names.
}

void MEM_Manager::UnregisterThread() {
    MEM_Manager* m = ms_pInstance;
    if (!m || !g_slotReady)
        return;
    FlushThreadCache();
    uPtr index = g_threadRecordSlot.m_tls.getValue();
    if (index == 0 || index >= MEM_THREAD_RECORD_COUNT)
        return;
    ScopedLock guard(&m->m_lock);
    m->m_threadInfo[index].m_inUse = 0;
    g_threadRecordSlot.m_tls.setValue(0);
}

void MEM_Manager::EnableThreadCaches() {
    if (MEM_Manager* m = ms_pInstance) {
        if (!m->m_systemAllocator)
            __atomic_store_n(&m->m_threadCaches, 1u, __ATOMIC_RELAXED);
    }
}

bool MEM_Manager::bUsesThreadCaches() {
    MEM_Manager* m = ms_pInstance;
    return m && __atomic_load_n(&m->m_threadCaches, __ATOMIC_RELAXED);
}

void MEM_Manager::FlushThreadCache() {
    if (MEM_Manager* m = ms_pInstance)
        MEM_ThreadCache::Flush(*m);
}

bool MEM_Manager::PushThreadFlags(u32 flags) {
    MEM_Manager* m = ms_pInstance;
    if (!m)
        return false;
    MEM_ThreadInfo* t = m->currentThreadInfo();
    if (t->m_top < 0)
        t->m_top = 0;
    if (t->m_top + 1 >= static_cast<i32>(MEM_THREAD_FLAG_DEPTH))
        return false; // full: never write past the stack
    t->m_current = flags;
    t->m_stack[++t->m_top] = flags;
    return true;
}

bool MEM_Manager::PopThreadFlags() {
    MEM_Manager* m = ms_pInstance;
    if (!m)
        return false;
    MEM_ThreadInfo* t = m->currentThreadInfo();
    if (t->m_top <= 0 || t->m_top >= static_cast<i32>(MEM_THREAD_FLAG_DEPTH)) {
        // Nothing pushed: stay at the base, with no forced flags.
        t->m_top = 0;
        t->m_current = 0;
        return false;
    }
    --t->m_top;
    t->m_current = t->m_stack[t->m_top];
    return true;
}

u32 MEM_Manager::GetThreadFlags() {
    MEM_Manager* m = ms_pInstance;
    return m ? m->currentThreadInfo()->m_current : 0;
}

u32 ComputeMemFlagStrategie(u32 size, u32 category) {
    (void)size;
    if (MEM_Manager* m = MEM_Manager::ms_pInstance) {
        u32 forced = m->currentThreadInfo()->m_current;
        if (forced)
            return forced;
    }
    return category < 64 && ((Mem1Categories >> category) & 1) ? MEM_FLAG_MEM1 : MEM_FLAG_MEM2;
}

// ------------------------------------------------------------ allocation

MEM_Heap* MEM_Manager::ownerOf(const void* p) {
    for (MEM_Heap* t : m_tempHeaps) {
        if (t && t->bContains(p))
            return t;
    }
    for (MEM_Heap& h : m_heaps) {
        if (h.bContains(p))
            return &h;
    }
    return nullptr;
}

void* MEM_Manager::allocLocked(u32 size, u32 align, u32 flags) {
    void* p = nullptr;
    if (flags & (MEM_FLAG_TEMP_HEAP_0 | MEM_FLAG_TEMP_HEAP_1)) {
        MEM_Heap* t = m_tempHeaps[(flags & MEM_FLAG_TEMP_HEAP_0) ? 0 : 1];
        if (t)
            p = t->p_AllocAlign(size, align);
    }
    if (!p && m_systemAllocator)
        return cAlloc(size, align < MEM_HOST_MIN_ALIGN ? MEM_HOST_MIN_ALIGN : align);
    if (!p) {
        u32 main = (flags & MEM_FLAG_MEM1) ? 0 : (flags & MEM_FLAG_MEM2) ? 1 : (size <= 128 ? 0 : 1);
        p = m_heaps[main].p_AllocAlign(size, align);
        if (!p && !(flags & MEM_FLAG_NO_FALLBACK))
            p = m_heaps[main ^ 1].p_AllocAlign(size, align);
    }
    return p;
}

void* MEM_Manager::p_AllocAlignExt(unsigned long size, unsigned long align, u32 flags) {
    if (size == 0 || size >= MEM_MAX_ALLOC || align >= MEM_MAX_ALLOC)
        return nullptr;
    if (align > 4 && !isPowerOfTwo(align))
        return nullptr;
    MEM_Manager* m = ms_pInstance;
    if (!m)
        return cAlloc(size, align);
    const bool cached = __atomic_load_n(&m->m_threadCaches, __ATOMIC_RELAXED);
    if (cached && size <= MEM_POOL_MAX_ELEMENT && !(flags & (MEM_FLAG_TEMP_HEAP_0 | MEM_FLAG_TEMP_HEAP_1))) {
        if (void* p = MEM_ThreadCache::Alloc(*m, static_cast<u32>(size), static_cast<u32>(align), flags))
            return p;
    }
    void* p = nullptr;
    {
        ScopedLock guard(&m->m_lock);
        p = m->allocLocked(static_cast<u32>(size), static_cast<u32>(align), flags);
    }
    if (!p && cached && MEM_ThreadCache::HeldCount()) {
        // The blocks this thread holds may be what the heap lacks.
        MEM_ThreadCache::Flush(*m);
        ScopedLock guard(&m->m_lock);
        p = m->allocLocked(static_cast<u32>(size), static_cast<u32>(align), flags);
    }
    return p;
}

void MEM_Manager::Free(void* p) {
    if (!p)
        return;
    MEM_Manager* m = ms_pInstance;
    if (m) {
        if (__atomic_load_n(&m->m_threadCaches, __ATOMIC_RELAXED) && MEM_ThreadCache::Free(*m, p))
            return;
        ScopedLock guard(&m->m_lock);
        if (MEM_Heap* h = m->ownerOf(p)) {
            h->Free(p);
            return;
        }
    }
    cFree(p);
}

bool MEM_Manager::bIsHeapAddress(const void* p) {
    MEM_Manager* m = ms_pInstance;
    if (!m || !p)
        return false;
    ScopedLock guard(&m->m_lock);
    return m->ownerOf(p) != nullptr;
}

i32 MEM_Manager::uGetHeapFromAddress(const void* p) {
    MEM_Manager* m = ms_pInstance;
    if (!m)
        return -1;
    if (m->m_heaps[0].bContains(p))
        return 0;
    if (m->m_heaps[1].bContains(p))
        return 1;
    return -1;
}

void MEM_Manager::ReallocCopy(void* oldBlock, void* newBlock, MEM_Heap* oldHeap, MEM_Heap* newHeap) {
    u32 oldSize = oldHeap->uGetUserSizeFromUserAddress(oldBlock);
    u32 newSize = newHeap->uGetUserSizeFromUserAddress(newBlock);
    MEM_Heap::s_CopyUserBytes(newBlock, newSize, newSize, oldBlock, oldSize);
}

void* MEM_Manager::p_ReallocAlign(void* p, unsigned long size, unsigned long align) {
    if (!p)
        return p_AllocAlignExt(size, align, GetThreadFlags());
    if (size >= MEM_MAX_ALLOC || align >= MEM_MAX_ALLOC || (align > 4 && !isPowerOfTwo(align)))
        return nullptr; // cannot be had anywhere: the old block stays
    MEM_Manager* m = ms_pInstance;
    if (!m)
        return cRealloc(p, size, align);
    OSLockMutex(&m->m_lock);
    MEM_Heap* owner = m->ownerOf(p);
    if (!owner) {
        // Not ours (made before the manager): the C library moves it.
        OSUnlockMutex(&m->m_lock);
        return cRealloc(p, size, align);
    }
    if (size == 0) {
        owner->Free(p);
        OSUnlockMutex(&m->m_lock);
        return nullptr;
    }
    void* result = nullptr;
    {
        u32 s = static_cast<u32>(size);
        u32 a = static_cast<u32>(align);
        u32 forced = m->currentThreadInfo()->m_current;
        result = owner->p_ReallocAlign(p, s, a, forced & MEM_FLAG_REALLOC_IN_PLACE);
        if (!result) {
            // Out of the owner: a main heap block moves to the other main
            // heap; a temporary heap block to the heaps its flags pick.
            void* n = nullptr;
            if (owner == &m->m_heaps[0] || owner == &m->m_heaps[1])
                n = m->m_heaps[owner == &m->m_heaps[0] ? 1 : 0].p_AllocAlign(s, a);
            else
                n = m->allocLocked(s, a, forced);
            if (n) {
                u32 oldSize = owner->uGetUserSizeFromUserAddress(p);
                if (MEM_Heap* newOwner = m->ownerOf(n)) {
                    // ReallocCopy, keeping the new block's slack poisoned.
                    MEM_Heap::s_CopyUserBytes(n, newOwner->uGetUserSizeFromUserAddress(n), s, p, oldSize);
                } else {
                    // A C-library block (system allocator): copy what fits.
                    MEM_Heap::s_CopyUserBytes(n, s, s, p, oldSize);
                }
                owner->Free(p);
                result = n;
            }
        }
    }
    OSUnlockMutex(&m->m_lock);
    return result;
}

// ---------------------------------------------------------- temporary heaps

void MEM_Manager::setTemporaryRange(u32 which, const MEM_Heap* heap) {
    __atomic_store_n(&m_tempRange[which][0], heap ? reinterpret_cast<uPtr>(heap->GetBase()) : 0, __ATOMIC_RELAXED);
    __atomic_store_n(&m_tempRange[which][1], heap ? reinterpret_cast<uPtr>(heap->GetEnd()) : 0, __ATOMIC_RELAXED);
    u32 count = 0;
    for (const auto& r : m_tempRange)
        count += __atomic_load_n(&r[1], __ATOMIC_RELAXED) != 0;
    __atomic_store_n(&m_tempRangeCount, count, __ATOMIC_RELAXED);
}

bool MEM_Manager::CreateTempHeap(u32 which, void* memory, u32 size) {
    MEM_Manager* m = ms_pInstance;
    if (!m || which >= MEM_TempHeap_Count)
        return false;
    ScopedLock guard(&m->m_lock);
    if (m->m_tempHeaps[which])
        return false; // one heap per slot
    void* record = m->allocLocked(sizeof(MEM_Heap), MEM_HOST_MIN_ALIGN, m->currentThreadInfo()->m_current);
    if (!record)
        return false;
    MEM_Heap* heap = ::new (record) MEM_Heap();
    heap->Create(size, memory, 0);
    m->m_tempHeaps[which] = heap;
    m->setTemporaryRange(which, heap);
    return true;
}

bool MEM_Manager::bDestroyTempHeap(u32 which) {
    MEM_Manager* m = ms_pInstance;
    if (!m || which >= MEM_TempHeap_Count)
        return false;
    ScopedLock guard(&m->m_lock);
    MEM_Heap* heap = m->m_tempHeaps[which];
    if (!heap || !heap->bIsEmpty())
        return false;
    DCFlushRange(heap->GetBase(), static_cast<uint32_t>(heap->GetEnd() - heap->GetBase()));
    // The lent memory goes back to its owner open again.
    ZOK_MEM_UNPOISON(heap->GetBase(), heap->GetEnd() - heap->GetBase());
    m->m_tempHeaps[which] = nullptr;
    m->setTemporaryRange(which, nullptr);
    if (MEM_Heap* h = m->ownerOf(heap))
        h->Free(heap);
    else
        cFree(heap); // the record came from the C library (system allocator)
    return true;
}

} // namespace ZOK
