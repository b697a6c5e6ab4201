/*
 * Routes the sound engine's memory calls to the installed allocator or, without one, to a default
 * whose MEM2 blocks come from the memory manager or a first-fit pool. The pool takes regions from
 * the MEM2 arena, splits blocks on allocation and joins free neighbours on release. One lock
 * guards the pool, and each locked entry first checks that the arena is still the one the regions
 * came from. Blocks carry no record of their allocator, so a free must reach the one that served
 * the block.
 */
#include "soundengine/SornMemory.h"

#include <sdk/os/OS.h>

#include <string.h>

#include <mutex>
#include <new>

#include "core/memory/MEM_Manager.h"
#include "core/memory/Memory.h"

namespace sorn {

namespace {

// A block of a pool region: the header sits just before the 32-byte aligned
// payload, and the blocks of a region lie back to back in address order.
struct Mem2PoolBlock {
    u64 size; // payload bytes, a multiple of 32
    Mem2PoolBlock* next;
    u32 free;
    u32 magic;
    u64 pad;
};
static_assert(sizeof(Mem2PoolBlock) == 32, "the header keeps the payload 32-byte aligned");

const u32 Mem2PoolMagic = 0x4D454D32;
const u64 Mem2RegionSize = 1u << 20;
const u64 Mem2MaxBlock = 64u << 20;
const u32 Mem2MaxRegions = 256;

struct Mem2Pool {
    std::mutex lock;
    Mem2PoolBlock* regions[Mem2MaxRegions] = {};
    u32 regionCount = 0;
    const void* arenaBase = nullptr; // the MEM2 arena the regions came from
};

// A reset of the host arenas (tests) retires the regions taken so far.
void mem2PoolFollowArena(Mem2Pool& pool) {
    // The cached address of the MEM2 base serves as the arena's identity. When it changes, the old
    // headers may no longer be readable, so this must run under the lock before a region is
    // walked.
    const void* base = OSPhysicalToCached(0x10000000u);
    if (base == pool.arenaBase)
        return;
    pool.regionCount = 0;
    pool.arenaBase = base;
}

Mem2Pool& mem2Pool() {
    static Mem2Pool pool;
    return pool;
}

void* mem2PoolAlloc(Mem2Pool& pool, u64 size) {
    for (u32 r = 0; r < pool.regionCount; ++r)
        for (Mem2PoolBlock* b = pool.regions[r]; b; b = b->next) {
            if (!b->free || b->size < size)
                continue;
            // A split needs room for a second header plus at least 32 payload bytes; with less to
            // spare the caller gets the whole block. Taking 4096 bytes from a fresh region's
            // 1048544 leaves a free block of 1044416, the missing 32 being its header.
            if (b->size >= size + 2 * sizeof(Mem2PoolBlock)) {
                Mem2PoolBlock* rest = reinterpret_cast<Mem2PoolBlock*>(reinterpret_cast<u8*>(b + 1) + size);
                rest->size = b->size - size - sizeof(Mem2PoolBlock);
                rest->next = b->next;
                rest->free = 1;
                rest->magic = Mem2PoolMagic;
                b->size = size;
                b->next = rest;
            }
            b->free = 0;
            return b + 1;
        }
    if (pool.regionCount == Mem2MaxRegions)
        return nullptr;
    // A region is 1 MiB unless the request and its header need more: a 2 MiB request takes a
    // region of 2097184 bytes.
    u64 regionSize = size + sizeof(Mem2PoolBlock) > Mem2RegionSize ? size + sizeof(Mem2PoolBlock) : Mem2RegionSize;
    void* region = OSAllocFromMEM2ArenaLo(u32(regionSize), 32);
    if (!region)
        return nullptr;
    Mem2PoolBlock* first = static_cast<Mem2PoolBlock*>(region);
    first->size = regionSize - sizeof(Mem2PoolBlock);
    first->next = nullptr;
    first->free = 1;
    first->magic = Mem2PoolMagic;
    pool.regions[pool.regionCount++] = first;
    // The new region's single free block holds at least size bytes, so this second pass succeeds
    // and the recursion goes no deeper.
    return mem2PoolAlloc(pool, size);
}

// True when the pool owned the block.
bool mem2PoolFree(Mem2Pool& pool, void* p) {
    // The owner is found by comparing payload addresses, never by reading a header in front of p,
    // so a foreign pointer simply answers false.
    for (u32 r = 0; r < pool.regionCount; ++r) {
        Mem2PoolBlock* found = nullptr;
        for (Mem2PoolBlock* b = pool.regions[r]; b; b = b->next)
            if (b + 1 == p) {
                found = b;
                break;
            }
        if (!found)
            continue;
        found->free = 1;
        // Neighbours that are free become one block.
        for (Mem2PoolBlock* b = pool.regions[r]; b && b->next;) {
            if (b->free && b->next->free) {
                // b stays where it is after a merge, so a run of three free blocks collapses into
                // one. Adding the sizes is valid because list neighbours are also neighbours in
                // memory.
                b->size += sizeof(Mem2PoolBlock) + b->next->size;
                b->next = b->next->next;
            } else {
                b = b->next;
            }
        }
        return true;
    }
    return false;
}

bool mem2ManagerOwnsMem2() { return ZOK::MEM_Manager::ms_pInstance && !ZOK::MEM_Manager::bUsesSystemAllocator(); }

// The calls of a program that installed no allocator.
class DefaultAllocator : public Allocator {
public:
    void* malloc(u64 size, Memory::Type) override {
        if (size == 0 || size > Mem2MaxBlock)
            return nullptr;
        return ZOK::Memory::alignedMallocCategory((unsigned long)size, 16, ZOK::MemoryId::mId_SoundEngine);
    }

    void free(void* p) override {
        if (p)
            ZOK::Memory::alignedFree(p);
    }

    void* mallocMem2Aligned32(u64 size, Memory::Type) override { return Memory::mallocHostMem2(size); }

    void freeMem2Aligned32(void* p) override {
        // A block of a retired region is dropped with its region.
        if (p && !Memory::freeHostMem2(p) && ZOK::MEM_Manager::bIsHeapAddress(p))
            ZOK::MEM_Manager::Free(p);
    }

    // Nothing is counted here (as in the engine's allocator).
    u64 getUsedSize() override { return 0; }

    void memcpy(void* dst, const void* src, u64 size) override {
        // The C library's memcpy does not accept null pointers even for zero bytes, so an empty
        // copy must not reach it.
        if (size)
            ::memcpy(dst, src, size_t(size));
    }

    void memZero(void* dst, u64 size) override {
        if (size)
            ::memset(dst, 0, size_t(size));
    }
};

// Never destroyed: static destructors that run after it may still free.
DefaultAllocator& defaultAllocator() {
    alignas(DefaultAllocator) static unsigned char storage[sizeof(DefaultAllocator)];
    static DefaultAllocator* allocator = new (storage) DefaultAllocator();
    return *allocator;
}

// Never null: without an installed allocator the calls go to the default.
Allocator& allocator() {
    Allocator* installed = Memory::getInstalled();
    return installed ? *installed : defaultAllocator();
}

std::atomic<u32> g_mem2Blocks{0};

} // namespace

std::atomic<Allocator*> Memory::ms_allocator{nullptr};

// The release store pairs with the acquire in getInstalled: a thread that sees the pointer also
// sees the allocator fully built.
void Memory::init(Allocator* allocator) { ms_allocator.store(allocator, std::memory_order_release); }

void Memory::uninit() { ms_allocator.store(nullptr, std::memory_order_release); }

void* Memory::malloc(u64 size, Type type) { return allocator().malloc(size, type); }

void Memory::free(void* p) { allocator().free(p); }

void* Memory::mallocMem2Aligned32(u64 size, Type type) {
    void* p = allocator().mallocMem2Aligned32(size, type);
    // Only successful allocations count, and freeMem2Aligned32 likewise skips null, so the count
    // returns to zero once each block is freed once.
    if (p)
        g_mem2Blocks.fetch_add(1, std::memory_order_relaxed);
    return p;
}

void Memory::freeMem2Aligned32(void* p) {
    if (p)
        g_mem2Blocks.fetch_sub(1, std::memory_order_relaxed);
    allocator().freeMem2Aligned32(p);
}

u64 Memory::getUsedSize() { return allocator().getUsedSize(); }

void Memory::memcpy(void* dst, const void* src, u64 size) { allocator().memcpy(dst, src, size); }

void Memory::memZero(void* dst, u64 size) { allocator().memZero(dst, size); }

void Memory::endianSwap(u32& value) {
    // 0x11223344 becomes 0x44332211; applying it twice restores the value.
    value = (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

void* Memory::mallocHostMem2(u64 size) {
    if (size == 0 || size > Mem2MaxBlock)
        return nullptr;
    // Rounds up to a multiple of 32, as the pool's headers require: 100 becomes 128. The limit was
    // checked before, so the addition cannot overflow.
    size = (size + 31) & ~u64(31);
    Mem2Pool& pool = mem2Pool();
    std::lock_guard<std::mutex> hold(pool.lock);
    mem2PoolFollowArena(pool);
    void* p = nullptr;
    if (mem2ManagerOwnsMem2()) {
        p = ZOK::MEM_Manager::p_AllocAlignExt((unsigned long)size, 32, ZOK::MEM_FLAG_MEM2);
        // A block without a physical address is useless to the audio hardware, so it goes back and
        // the pool is tried instead.
        if (p && !OSCachedToPhysical(p)) {
            ZOK::MEM_Manager::Free(p);
            p = nullptr;
        }
    }
    if (!p)
        p = mem2PoolAlloc(pool, size);
    return p;
}

bool Memory::freeHostMem2(void* p) {
    if (!p)
        return false;
    Mem2Pool& pool = mem2Pool();
    std::lock_guard<std::mutex> hold(pool.lock);
    mem2PoolFollowArena(pool);
    // False also for a block that came from MEM_Manager, which the caller must then free there.
    return mem2PoolFree(pool, p);
}

bool Memory::hostManagerOwnsMem2() { return mem2ManagerOwnsMem2(); }

u32 Memory::getMem2BlockCount() { return g_mem2Blocks.load(std::memory_order_relaxed); }

} // namespace sorn
