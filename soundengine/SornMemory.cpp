#include "soundengine/SornMemory.h"

#include <sdk/os/OS.h>

#include <mutex>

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
    u32 live = 0;
    const void* arenaBase = nullptr; // the MEM2 arena the regions came from
};

// A reset of the host arenas (tests) retires the regions taken so far.
void mem2PoolFollowArena(Mem2Pool& pool) {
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
    return mem2PoolAlloc(pool, size);
}

// True when the pool owned the block.
bool mem2PoolFree(Mem2Pool& pool, void* p) {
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

} // namespace

void* Memory::malloc(u64 size, u32) {
    if (size == 0 || size > Mem2MaxBlock)
        return nullptr;
    return ZOK::Memory::alignedMallocCategory((unsigned long)size, 16, ZOK::MemoryId::mId_SoundEngine);
}

void Memory::free(void* p) {
    if (p)
        ZOK::Memory::alignedFree(p);
}

void* Memory::mallocMem2Aligned32(u64 size, u32) {
    if (size == 0 || size > Mem2MaxBlock)
        return nullptr;
    size = (size + 31) & ~u64(31);
    Mem2Pool& pool = mem2Pool();
    std::lock_guard<std::mutex> hold(pool.lock);
    mem2PoolFollowArena(pool);
    void* p = nullptr;
    if (mem2ManagerOwnsMem2()) {
        p = ZOK::MEM_Manager::p_AllocAlignExt((unsigned long)size, 32, ZOK::MEM_FLAG_MEM2);
        if (p && !OSCachedToPhysical(p)) {
            ZOK::MEM_Manager::Free(p);
            p = nullptr;
        }
    }
    if (!p)
        p = mem2PoolAlloc(pool, size);
    if (p)
        ++pool.live;
    return p;
}

void Memory::freeMem2Aligned32(void* p) {
    if (!p)
        return;
    Mem2Pool& pool = mem2Pool();
    std::lock_guard<std::mutex> hold(pool.lock);
    mem2PoolFollowArena(pool);
    // A block of a retired region is dropped with its region.
    if (!mem2PoolFree(pool, p) && ZOK::MEM_Manager::bIsHeapAddress(p))
        ZOK::MEM_Manager::Free(p);
    --pool.live;
}

u32 Memory::getMem2BlockCount() {
    Mem2Pool& pool = mem2Pool();
    std::lock_guard<std::mutex> hold(pool.lock);
    return pool.live;
}

} // namespace sorn
