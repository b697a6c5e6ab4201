// Memory arenas and cache control.
//
// Each arena is one block of host address space, reserved on the first arena
// call with the size then in the host configuration. It is mapped without
// backing, so pages cost nothing until they are touched. Allocation from the
// low end only moves the low bound up; nothing is given back.
#include <stdint.h>
#include <string.h>
#include <sys/mman.h>

#include <mutex>

#include "sdk/host/HostConfig.h"
#include "sdk/os/OS.h"
#include "sdk/os/OSSync.h"

namespace {

struct Arena {
    uint8_t* start;
    uint8_t* lo;
    uint8_t* hi;
    size_t mapped;
};

std::mutex g_arenaLock;
bool g_reserved = false;
Arena g_arenas[2];

enum : uint32_t {
    DefaultMem1 = HOST_DEFAULT_MEM1_ARENA_SIZE,
    DefaultMem2 = HOST_DEFAULT_MEM2_ARENA_SIZE,
    ArenaAlign = 32
};

void reserve(Arena& a, uint32_t size) {
    size = (size + ArenaAlign - 1) & ~(ArenaAlign - 1);
    void* p = size ? mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)
                   : MAP_FAILED;
    if (p == MAP_FAILED) {
        // No space: an empty arena (lo == hi) from which nothing can be had.
        a.start = a.lo = a.hi = nullptr;
        a.mapped = 0;
        return;
    }
    a.start = a.lo = static_cast<uint8_t*>(p); // page aligned, so 32-byte aligned
    a.hi = a.start + size;
    a.mapped = size;
}

// Reserves both arenas on first use. Called with the lock held.
Arena& arena(int which) {
    if (!g_reserved) {
        const HostConfig* config = HostGetConfig();
        reserve(g_arenas[0], config && config->mem1ArenaSize ? config->mem1ArenaSize : DefaultMem1);
        reserve(g_arenas[1], config && config->mem2ArenaSize ? config->mem2ArenaSize : DefaultMem2);
        g_reserved = true;
    }
    return g_arenas[which];
}

void* getLo(int which) {
    std::lock_guard<std::mutex> hold(g_arenaLock);
    return arena(which).lo;
}

void* getHi(int which) {
    std::lock_guard<std::mutex> hold(g_arenaLock);
    return arena(which).hi;
}

void setLo(int which, void* lo) {
    std::lock_guard<std::mutex> hold(g_arenaLock);
    Arena& a = arena(which);
    uint8_t* p = static_cast<uint8_t*>(lo);
    // The low bound stays inside the arena.
    if (p >= a.start && p <= a.hi)
        a.lo = p;
}

void* allocLo(int which, uint32_t size, uint32_t align) {
    std::lock_guard<std::mutex> hold(g_arenaLock);
    Arena& a = arena(which);
    if (!a.start)
        return nullptr;
    if (align == 0)
        align = 1;
    if (align & (align - 1))
        return nullptr;
    uintptr_t p = (reinterpret_cast<uintptr_t>(a.lo) + align - 1) & ~uintptr_t(align - 1);
    uintptr_t hi = reinterpret_cast<uintptr_t>(a.hi);
    if (p > hi || hi - p < size)
        return nullptr;
    // The new low bound keeps the requested alignment for the next caller.
    uintptr_t next = (p + size + align - 1) & ~uintptr_t(align - 1);
    a.lo = reinterpret_cast<uint8_t*>(next < hi ? next : hi);
    return reinterpret_cast<void*>(p);
}

} // namespace

extern "C" {

void* OSGetMEM1ArenaHi(void) { return getHi(0); }
void* OSGetMEM1ArenaLo(void) { return getLo(0); }
void* OSGetMEM2ArenaHi(void) { return getHi(1); }
void* OSGetMEM2ArenaLo(void) { return getLo(1); }
void OSSetMEM1ArenaLo(void* lo) { setLo(0, lo); }
void OSSetMEM2ArenaLo(void* lo) { setLo(1, lo); }
void* OSAllocFromMEM1ArenaLo(uint32_t size, uint32_t align) { return allocLo(0, size, align); }
void* OSAllocFromMEM2ArenaLo(uint32_t size, uint32_t align) { return allocLo(1, size, align); }

// MEM2 is seen by the audio hardware at physical address 0x10000000: a
// block of the MEM2 arena has a 32-bit address there; any other host
// address has none (0).
uint32_t OSCachedToPhysical(const void* addr) {
    std::lock_guard<std::mutex> hold(g_arenaLock);
    const Arena& a = arena(1);
    const uint8_t* p = static_cast<const uint8_t*>(addr);
    if (!a.start || p < a.start || p >= a.start + a.mapped)
        return 0;
    return 0x10000000u + uint32_t(p - a.start);
}

void* OSPhysicalToCached(uint32_t physical) {
    std::lock_guard<std::mutex> hold(g_arenaLock);
    const Arena& a = arena(1);
    if (!a.start || physical < 0x10000000u || physical - 0x10000000u >= a.mapped)
        return nullptr;
    return a.start + (physical - 0x10000000u);
}

void OSHostResetArenas(void) {
    std::lock_guard<std::mutex> hold(g_arenaLock);
    // The old ranges give their pages back but stay reserved, so the C
    // library can never hand out an address that a retired heap once owned.
    for (Arena& a : g_arenas) {
        if (a.start)
            madvise(a.start, a.mapped, MADV_DONTNEED);
        a = Arena();
    }
    g_reserved = false;
}

// The host keeps memory coherent: flushes and invalidations have nothing to
// do. Zeroing through the cache has a visible result, so the range is zeroed.
void DCFlushRange(void*, uint32_t) {}
void DCFlushRangeNoSync(void*, uint32_t) {}
void DCStoreRange(void*, uint32_t) {}
void DCInvalidateRange(void*, uint32_t) {}
void DCZeroRange(void* addr, uint32_t nBytes) {
    if (addr && nBytes)
        memset(addr, 0, nBytes);
}
void ICInvalidateRange(void*, uint32_t) {}
void PPCSync(void) {}

} // extern "C"
