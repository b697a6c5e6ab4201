/*
 * Gives containers their memory blocks by category and turns a failed request into a message and
 * an abort, so callers need no null check.
 */
#include "core/container/AllocVector.h"

#include <cstdio>
#include <cstdlib>

#include "core/memory/Memory.h"

namespace ZOK {

void* containerAllocate(std::size_t count, std::size_t elementSize, u32 category) {
    // Dividing first catches a product that would wrap: with a 64-bit size, 2^61 elements of 8
    // bytes would come out as 0 bytes.
    if (elementSize != 0 && count > static_cast<std::size_t>(-1) / elementSize)
        containerAllocFailed(static_cast<std::size_t>(-1), category);
    const std::size_t bytes = count * elementSize;
    void* p =
        Memory::mallocCategory(static_cast<unsigned long>(bytes), static_cast<MemoryId::ZOK_ALLOCATOR_IDS>(category));
    if (!p)
        containerAllocFailed(bytes, category);
    return p;
}

void containerFree(void* p) {
    if (p)
        Memory::free(p);
}

void containerAllocFailed(std::size_t bytes, u32 category) {
    std::fprintf(stderr, "Out of memory: container block of %zu bytes in memory category %u\n", bytes,
                 static_cast<unsigned>(category));
    std::fflush(stderr);
    std::abort();
}

} // namespace ZOK
