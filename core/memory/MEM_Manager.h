#pragma once
// The one global memory manager: a heap over each memory arena (MEM1, MEM2),
// up to two temporary heaps over lent memory, the forced allocation flags of
// each thread and one lock around every heap operation. With its per-thread
// caches on (the program's start-up turns them on), small blocks of the main
// heaps are handed out and taken back by each thread without the lock, and
// reach the heaps in batches (MEM_ThreadCache.h).
//
// The operations are static and act on the global instance. Before it exists
// (or after it is gone) they fall back to the C library, so that blocks made
// before start-up, and in unit tests that create no manager, stay ordinary
// C-library blocks. A block no heap owns is handed back to the C library.
#include <sdk/os/OS.h>

#include "core/memory/MEM_Heap.h"
#include "core/memory/MemFlags.h"

namespace ZOK {

enum : u32 {
    MEM_THREAD_RECORD_COUNT = 16,
    MEM_THREAD_FLAG_DEPTH = 8 // forced-flag stack entries, the base included
};

struct MEM_ThreadInfo {
    u32 m_stack[MEM_THREAD_FLAG_DEPTH];
    i32 m_top;
    u32 m_current; // forced flags, 0 = none
    u32 m_inUse;
};

class MEM_Manager {
public:
    // Points ms_pInstance at the static instance and creates it once.
    // With HostConfig::systemAllocator set at creation, the manager makes no
    // main heaps and hands every block to the C library (temporary heaps over
    // lent memory still work), so that valgrind and the leak checker see them.
    static void s_Create();
    static void s_Destroy();
    static bool bUsesSystemAllocator();
    static MEM_Manager* ms_pInstance;

    // Allocation with explicit flags; alignment 0 to 4 means none. Null on
    // failure, for size 0 and for 128 MiB or more.
    static void* p_AllocAlignExt(unsigned long size, unsigned long align, u32 flags);
    // Frees a block of any heap; null is ignored.
    static void Free(void* p);
    // Null p allocates with the thread's forced flags; size 0 frees and gives
    // null; on failure the old block stays and the result is null.
    static void* p_ReallocAlign(void* p, unsigned long size, unsigned long align);
    static void ReallocCopy(void* oldBlock, void* newBlock, MEM_Heap* oldHeap, MEM_Heap* newHeap);
    // 0 for the MEM1 heap, 1 for the MEM2 heap, -1 otherwise.
    static i32 uGetHeapFromAddress(const void* p);
    // True when a heap of the live manager (temporary heaps included) owns p.
    static bool bIsHeapAddress(const void* p);

    // Thread records: the main thread uses record 0; an engine thread takes
    // one of records 1-15 at its start and gives it back at its end (with
    // the blocks its cache holds). A thread with no record of the manager's
    // (a host thread that never registered, or one past the fifteen) has a
    // record of its own, never the main thread's.
    static void RegisterThread();
    static void UnregisterThread();

    // Per-thread caches of small blocks (core/memory/MEM_ThreadCache.h) for
    // the live manager, from now until it is destroyed; off at creation and
    // with the C-library switch.
    static void EnableThreadCaches();
    static bool bUsesThreadCaches();
    // The calling thread's cached blocks back to the heaps.
    static void FlushThreadCache();

    // Temporary heap `which` (0 or 1) over [memory, memory + size). False when
    // no manager exists, the slot is taken or the record cannot be had.
    static bool CreateTempHeap(u32 which, void* memory, u32 size);
    // True when the heap was empty and is gone; false otherwise.
    static bool bDestroyTempHeap(u32 which);

    // Force the calling thread's allocation flags for a stretch of code. A
    // push past the stack's depth, or a pop with nothing pushed, is refused
    // (false); the pop still leaves the forced flags at 0.
    static bool PushThreadFlags(u32 flags);
    static bool PopThreadFlags();
    static u32 GetThreadFlags(); // the calling thread's forced flags

    MEM_Heap* GetMainHeap(u32 index) { return &m_heaps[index & 1]; }
    MEM_Heap* GetTempHeap(u32 which) { return which < MEM_TempHeap_Count ? m_tempHeaps[which] : nullptr; }

private:
    friend u32 ComputeMemFlagStrategie(u32 size, u32 category);
    friend class MEM_ThreadCache;

    void Create();
    void Destroy();
    MEM_ThreadInfo* currentThreadInfo();
    MEM_Heap* ownerOf(const void* p);
    void* allocLocked(u32 size, u32 align, u32 flags);
    // Does p lie in a temporary heap's memory? Without the lock.
    bool bInTemporaryRange(const void* p) const {
        if (!__atomic_load_n(&m_tempRangeCount, __ATOMIC_RELAXED))
            return false;
        const uPtr a = reinterpret_cast<uPtr>(p);
        for (const auto& r : m_tempRange) {
            if (a >= __atomic_load_n(&r[0], __ATOMIC_RELAXED) && a < __atomic_load_n(&r[1], __ATOMIC_RELAXED))
                return true;
        }
        return false;
    }
    void setTemporaryRange(u32 which, const MEM_Heap* heap);
    void lock() { OSLockMutex(&m_lock); }
    void unlock() { OSUnlockMutex(&m_lock); }

    MEM_Heap* m_tempHeaps[MEM_TempHeap_Count];
    OSMutex m_lock;
    MEM_ThreadInfo m_threadInfo[MEM_THREAD_RECORD_COUNT];
    MEM_Heap m_heaps[2];   // MEM1, MEM2
    u32 m_systemAllocator; // 1: main blocks come from the C library
    u32 m_threadCaches;    // 1: small blocks go through per-thread caches
    // [base, end) of each temporary heap, 0 when none: read without the lock.
    uPtr m_tempRange[MEM_TempHeap_Count][2];
    u32 m_tempRangeCount; // temporary heaps that exist
};

// Set while the manager's heaps exist.
extern bool MEM_Manager_bInitHasBeenDone;

} // namespace ZOK
