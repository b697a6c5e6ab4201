#include "soundengine/SornAllocator.h"

#include <sdk/os/OS.h>

#include "core/memory/MEM_Manager.h"
#include "core/memory/MemFlags.h"
#include "core/memory/Memory.h"

namespace ZOK {

namespace {

// The engine's calls take 32-bit sizes: a larger request is refused, not
// cut short.
bool sornAllocatorFits(u64 size) { return size != 0 && size <= 0xFFFFFFFFull; }

} // namespace

MemoryId::ZOK_ALLOCATOR_IDS SornAllocator::getCategory(sorn::Memory::Type type) {
    switch (type) {
    case sorn::Memory::TypeSampleData:
        return MemoryId::mId_SoundEngine;
    case sorn::Memory::TypeStreamBuffer:
        return MemoryId::mId_SoundEngine2;
    default:
        return MemoryId::mId_SoundManager;
    }
}

void* SornAllocator::malloc(u64 size, sorn::Memory::Type type) {
    if (!sornAllocatorFits(size))
        return nullptr;
    // What the engine's operator new[](size, category) does; called directly
    // so that the free below matches it whatever the program's global
    // operators are.
    return Memory::mallocCategory((unsigned long)u32(size), getCategory(type));
}

void SornAllocator::free(void* p) {
    if (p)
        Memory::free(p);
}

void* SornAllocator::mallocAligned(u64 size, u64 alignment, sorn::Memory::Type type) {
    if (!sornAllocatorFits(size) || alignment > 0xFFFFFFFFull)
        return nullptr;
    return Memory::alignedMallocCategory((unsigned long)u32(size), (unsigned long)u32(alignment), getCategory(type));
}

void SornAllocator::freeAligned(void* p) {
    if (!p)
        return;
    // A block of the host pool goes back to the pool.
    if (!sorn::Memory::freeHostMem2(p))
        Memory::alignedFree(p);
}

void* SornAllocator::mallocMem2Aligned32(u64 size, sorn::Memory::Type type) {
    if (!sornAllocatorFits(size))
        return nullptr;
    if (!sorn::Memory::hostManagerOwnsMem2())
        return sorn::Memory::mallocHostMem2(size);
    MEM_Manager::PushThreadFlags(MEM_FLAG_MEM2);
    void* p = mallocAligned(size, 32, type);
    MEM_Manager::PopThreadFlags();
    if (p && !OSCachedToPhysical(p)) {
        freeAligned(p);
        return nullptr;
    }
    return p;
}

void SornAllocator::memcpy(void* dst, const void* src, u64 size) {
    if (size)
        WII_memcpy(dst, src, (unsigned long)size);
}

void SornAllocator::memZero(void* dst, u64 size) {
    if (size)
        WII_memset(dst, 0, (unsigned long)size);
}

} // namespace ZOK
