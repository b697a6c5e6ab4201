#pragma once
// Per-thread caches of small blocks in front of the memory manager's lock.
//
// With the caches on (MEM_Manager::EnableThreadCaches), a thread keeps the
// pool elements (8 to 128 bytes) of the two main heaps that it frees, per
// heap and element size, and serves its small allocations from them. An
// empty list is refilled from the heap's pools, and a full one gives half
// back, a batch at a time under one lock; a thread's blocks go back to the
// heaps when it unregisters, when it ends (before a thread of the SDK's
// says it has ended) and when an allocation would fail otherwise. For the heaps a cached block is still allocated: the
// heap checks hold, and the categories pick the heap as before (a block is only ever handed out again for its own
// heap). Temporary heaps and the C-library switch bypass the caches.
//
// A cached block is poisoned for the sanitizer like a free one, and carries
// a tag in its words after the list link, so that a second free of it is
// seen; a second free of a block the heap holds free is seen from the pool
// page's flags. Either asserts, and is ignored in release builds.
#include "core/types.h"

namespace ZOK {

class MEM_Manager;
struct MEM_ThreadInfo;

class MEM_ThreadCache {
public:
    // A block from the calling thread's cache, or null when the request is
    // not one the caches serve or the heap's pools have nothing left (the
    // locked path then serves it, falling back as it does).
    static void* Alloc(MEM_Manager& m, u32 size, u32 align, u32 flags);
    // Takes p when it is a pool element of a main heap (or ignores a second
    // free of one); false: p is for the locked path.
    static bool Free(MEM_Manager& m, void* p);
    // The calling thread's blocks back to the heaps. Takes the lock.
    static void Flush(MEM_Manager& m);
    // The calling thread ends: its blocks go back to the heaps and it
    // caches no more. Threads the SDK made call it before their end is
    // published (the SDK's thread-end hook, set by the manager's creation);
    // any other thread when its thread-local objects are destroyed. Once
    // only; later calls do nothing.
    static void ThreadEnded();
    // Blocks the calling thread holds (for tests).
    static u32 HeldCount();

    // The forced-flags record of a thread that holds none of the manager's.
    static MEM_ThreadInfo* OwnRecord();
    // A new manager: every thread's cache of the last one is dropped unseen
    // (its heaps are gone).
    static void NewGeneration();

    // The manager's lock for a scope.
    class Locked {
    public:
        explicit Locked(MEM_Manager& m);
        ~Locked();
        Locked(const Locked&) = delete;
        Locked& operator=(const Locked&) = delete;

    private:
        MEM_Manager& m_manager;
    };
};

} // namespace ZOK
