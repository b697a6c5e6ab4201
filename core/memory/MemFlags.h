#pragma once
// Allocation flags: the small word that picks the heap of one allocation.
#include "core/types.h"

namespace ZOK {

enum MEM_Flag : u32 {
    MEM_FLAG_MEM1 = 0x01,             // prefer the MEM1 heap (wins over MEM2)
    MEM_FLAG_MEM2 = 0x02,             // prefer the MEM2 heap
    MEM_FLAG_NO_FALLBACK = 0x04,      // never fall back to the other main heap
    MEM_FLAG_REALLOC_IN_PLACE = 0x08, // a reallocation may shrink where it lies (forced flags only)
    MEM_FLAG_TEMP_HEAP_1 = 0x40,      // try temporary heap 1 first
    MEM_FLAG_TEMP_HEAP_0 = 0x80       // try temporary heap 0 first (wins over heap 1)
};

enum MEM_TempHeap : u32 { MEM_TempHeap_0 = 0, MEM_TempHeap_1 = 1, MEM_TempHeap_Count = 2 };

// Alignment that the allocation hooks ask of the manager for every block
// they hand to C++ code: the host ABI aligns any object of fundamental
// alignment to 16 bytes, while a raw heap block is only 4-byte aligned.
enum : u32 { MEM_HOST_MIN_ALIGN = 16 };

// Flags of one allocation: the calling thread's forced flags when it has
// pushed any, else MEM1 for the categories kept in MEM1 and MEM2 for every
// other (any value above the known categories included). The size does not
// influence the result.
u32 ComputeMemFlagStrategie(u32 size, u32 category);

} // namespace ZOK
