#pragma once
// The sound engine's allocations. Ordinary blocks come from the engine's
// allocator; sample blocks come from MEM2, 32-byte aligned, so that the
// audio hardware reaches them through their physical address
// (OSCachedToPhysical). Without a memory manager that owns MEM2 (unit
// tests, tools), the sample blocks come from a pool of regions taken from
// the MEM2 arena, given back to the pool when freed.
#include "core/types.h"

namespace sorn {

class Memory {
public:
    // The allocation type is recorded for the caller's bookkeeping only.
    static void* malloc(u64 size, u32 type);
    static void free(void* p);
    // Null for size 0, for a size over 64 MiB, and when MEM2 is full.
    static void* mallocMem2Aligned32(u64 size, u32 type);
    static void freeMem2Aligned32(void* p);
    // Sample blocks alive (for the tests' leak checks).
    static u32 getMem2BlockCount();
};

} // namespace sorn
