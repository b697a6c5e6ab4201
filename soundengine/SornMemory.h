#pragma once
// The sound engine's allocations, all through one allocator. The engine's
// bridge installs its allocator at start-up (Memory::init) and removes it at
// shutdown (Memory::uninit); while none is installed (before init, after
// uninit, in tests and tools) the calls go to a default allocator: ordinary
// blocks from the engine's allocation functions, sample blocks from MEM2,
// 32-byte aligned, so that the audio hardware reaches them through their
// physical address (OSCachedToPhysical). Without a memory manager that owns
// MEM2, the default's sample blocks come from a pool of regions taken from
// the MEM2 arena, given back to the pool when freed.
#include <atomic>

#include "core/types.h"

namespace sorn {

class Allocator;

class Memory {
public:
    // Travels with every request so that the allocator can pick an
    // accounting category.
    enum Type : u32 {
        TypeObject = 0,       // chunk nodes, singletons, rings, other bookkeeping
        TypeStreamBuffer = 1, // the streamers' double buffers
        TypeSampleData = 3,   // sample bodies loaded from files
    };

    // Installs the allocator every call below goes to; null is uninit.
    static void init(Allocator* allocator);
    static void uninit();
    // The installed allocator, null when none (the calls then go to the
    // default allocator).
    static Allocator* getInstalled() { return ms_allocator.load(std::memory_order_acquire); }

    static void* malloc(u64 size, Type type);
    static void free(void* p);
    // 32-byte aligned, from MEM2.
    static void* mallocMem2Aligned32(u64 size, Type type);
    static void freeMem2Aligned32(void* p);
    static u64 getUsedSize();
    static void memcpy(void* dst, const void* src, u64 size);
    static void memZero(void* dst, u64 size);

    // Reverses the four bytes of the value in place.
    static void endianSwap(u32& value);

    // MEM2 blocks handed out and not freed, whichever allocator served them
    // (for the tests' leak checks).
    static u32 getMem2BlockCount();

private:
    static std::atomic<Allocator*> ms_allocator;
};

// What the engine's bridge implements. Slot order is the interface's.
class Allocator {
public:
    virtual ~Allocator() {}
    // Null when the block cannot be had.
    virtual void* malloc(u64 size, Memory::Type type) = 0;
    virtual void free(void* p) = 0;
    virtual void* mallocMem2Aligned32(u64 size, Memory::Type type) = 0;
    virtual void freeMem2Aligned32(void* p) = 0;
    // Bytes in use, where the allocator keeps count (0 otherwise).
    virtual u64 getUsedSize() = 0;
    virtual void memcpy(void* dst, const void* src, u64 size) = 0;
    virtual void memZero(void* dst, u64 size) = 0;
};

} // namespace sorn
