#pragma once
// The engine's allocation entry points: a static table of hooks that the
// program points at the memory manager at start-up, and the category-aware
// allocation operators. Allocation never throws: failure is a null result.
#include <new>

#include "core/memory/MemoryId.h"

namespace ZOK {

class Memory {
public:
    typedef void* (*ReallocFunction)(void* p, unsigned long size);
    typedef void* (*MallocFunction)(unsigned long size);
    typedef void* (*MallocCategoryFunction)(unsigned long size, MemoryId::ZOK_ALLOCATOR_IDS category);
    typedef void (*FreeFunction)(void* p);
    typedef void* (*AlignedMallocFunction)(unsigned long size, unsigned long align);
    typedef void* (*AlignedMallocCategoryFunction)(unsigned long size, unsigned long align,
                                                   MemoryId::ZOK_ALLOCATOR_IDS category);
    typedef void* (*AlignedReallocFunction)(void* p, unsigned long size, unsigned long align);
    typedef void (*AlignedFreeFunction)(void* p);

    static void* malloc(unsigned long size);
    static void* mallocCategory(unsigned long size, MemoryId::ZOK_ALLOCATOR_IDS category);
    static void* realloc(void* p, unsigned long size);
    static void free(void* p);
    static void* alignedMalloc(unsigned long size, unsigned long align);
    static void* alignedMallocCategory(unsigned long size, unsigned long align, MemoryId::ZOK_ALLOCATOR_IDS category);
    static void* alignedRealloc(void* p, unsigned long size, unsigned long align);
    static void alignedFree(void* p);

    static void setReallocFunction(ReallocFunction f);
    static void setAlignedMallocFunction(AlignedMallocFunction f);
    static void setAlignedMallocCategoryFunction(AlignedMallocCategoryFunction f);
    static void setAlignedReallocFunction(AlignedReallocFunction f);
    static void setAlignedFreeFunction(AlignedFreeFunction f);

    static ReallocFunction m_reallocFunction;
    static MallocFunction m_mallocFunction;
    static MallocCategoryFunction m_mallocCategoryFunction;
    static FreeFunction m_freeFunction;
    static AlignedMallocFunction m_alignedMallocFunction;
    static AlignedMallocCategoryFunction m_alignedMallocCategoryFunction;
    static AlignedReallocFunction m_alignedReallocFunction;
    static AlignedFreeFunction m_alignedFreeFunction;
};

// Block copy and fill used by the heaps and the containers.
void* WII_memcpy(void* dst, const void* src, unsigned long n);
void* WII_memset(void* dst, int value, unsigned long n);

} // namespace ZOK

// Class-level allocation through the engine's memory: `new T` takes the
// default category, `new (category) T` the given one, both null on failure
// (the constructor then does not run); `delete` gives the block back to
// Memory::free whatever the program's global operators do.
#define ZOK_ENGINE_ALLOCATION()                                                                                        \
    static void* operator new(std::size_t size) noexcept {                                                             \
        return ::ZOK::Memory::mallocCategory(size, ::ZOK::MemoryId::mId_Default);                                      \
    }                                                                                                                  \
    static void* operator new(std::size_t size, ::ZOK::MemoryId::ZOK_ALLOCATOR_IDS category) noexcept {                \
        return ::ZOK::Memory::mallocCategory(size, category);                                                          \
    }                                                                                                                  \
    static void* operator new(std::size_t, void* where) noexcept { return where; }                                     \
    static void operator delete(void* p) noexcept {                                                                    \
        if (p)                                                                                                         \
            ::ZOK::Memory::free(p);                                                                                    \
    }                                                                                                                  \
    static void operator delete(void* p, ::ZOK::MemoryId::ZOK_ALLOCATOR_IDS) noexcept {                                \
        if (p)                                                                                                         \
            ::ZOK::Memory::free(p);                                                                                    \
    }                                                                                                                  \
    static void operator delete(void*, void*) noexcept {}

// Category-aware allocation: `new (category) T` and `new (category) T[n]`.
// Objects made this way are released with plain `delete` / `delete[]`, which
// the program routes to Memory::free.
void* operator new(std::size_t size, ZOK::MemoryId::ZOK_ALLOCATOR_IDS category) noexcept;
void* operator new[](std::size_t size, ZOK::MemoryId::ZOK_ALLOCATOR_IDS category) noexcept;
void operator delete(void* p, ZOK::MemoryId::ZOK_ALLOCATOR_IDS category) noexcept;
void operator delete[](void* p, ZOK::MemoryId::ZOK_ALLOCATOR_IDS category) noexcept;
