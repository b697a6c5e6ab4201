// The allocation hook table, its initial hooks and the category-aware
// operators. The initial hooks go through the memory manager, which hands
// out C-library blocks while no manager exists.
//
// Every hook asks the manager for at least MEM_HOST_MIN_ALIGN: a raw heap
// block is only 4-byte aligned, while C++ objects on this host expect the
// 16-byte alignment of the platform allocator.
#include "core/memory/Memory.h"

#include <malloc.h>
#include <stdlib.h>
#include <string.h>

#include "core/memory/MEM_Manager.h"
#include "core/memory/MemFlags.h"

namespace ZOK {

namespace {

unsigned long hostAlign(unsigned long align) {
    return align < MEM_HOST_MIN_ALIGN ? static_cast<unsigned long>(MEM_HOST_MIN_ALIGN) : align;
}
bool isPowerOfTwo(unsigned long v) { return v && !(v & (v - 1)); }

void* defaultMalloc(unsigned long size) {
    return MEM_Manager::p_AllocAlignExt(size, MEM_HOST_MIN_ALIGN,
                                        ComputeMemFlagStrategie(static_cast<u32>(size), MemoryId::mId_Default));
}

void* defaultMallocCategory(unsigned long size, MemoryId::ZOK_ALLOCATOR_IDS category) {
    return MEM_Manager::p_AllocAlignExt(size, MEM_HOST_MIN_ALIGN,
                                        ComputeMemFlagStrategie(static_cast<u32>(size), category));
}

void* defaultRealloc(void* p, unsigned long size) { return MEM_Manager::p_ReallocAlign(p, size, MEM_HOST_MIN_ALIGN); }

void defaultFree(void* p) { MEM_Manager::Free(p); }

// ---- Aligned hooks over the plain ones: a block of size + align + 16 bytes,
// the user address the first multiple of align more than 16 bytes past its
// start, and just before it two pointer-sized words: the requested size, then
// the block's own address. With no manager they use the C library directly
// (so a block made before start-up is a plain C-library block).

enum : unsigned long { AlignedHeader = 2 * sizeof(void*) };

void storeWord(unsigned char* at, uPtr value) { memcpy(at, &value, sizeof(value)); }
uPtr loadWord(const unsigned char* at) {
    uPtr v;
    memcpy(&v, at, sizeof(v));
    return v;
}

void* cAligned(unsigned long size, unsigned long align) {
    void* p = nullptr;
    return posix_memalign(&p, hostAlign(align), size) == 0 ? p : nullptr;
}

void* placeAligned(void* raw, unsigned long size, unsigned long align) {
    if (!raw)
        return nullptr;
    unsigned char* start = static_cast<unsigned char*>(raw);
    unsigned char* user =
        reinterpret_cast<unsigned char*>((reinterpret_cast<uPtr>(start) + AlignedHeader + align) & ~uPtr(align - 1));
    storeWord(user - AlignedHeader, size);
    storeWord(user - sizeof(void*), reinterpret_cast<uPtr>(start));
    return user;
}

bool alignedRequestValid(unsigned long size, unsigned long align) {
    return size != 0 && isPowerOfTwo(align) && size < MEM_MAX_ALLOC && align < MEM_MAX_ALLOC;
}

void* defaultAlignedMalloc(unsigned long size, unsigned long align) {
    if (!alignedRequestValid(size, align))
        return nullptr;
    if (!MEM_Manager::ms_pInstance || MEM_Manager::bUsesSystemAllocator())
        return cAligned(size, align);
    return placeAligned(Memory::malloc(size + align + AlignedHeader), size, align);
}

void* defaultAlignedMallocCategory(unsigned long size, unsigned long align, MemoryId::ZOK_ALLOCATOR_IDS category) {
    if (!alignedRequestValid(size, align))
        return nullptr;
    if (!MEM_Manager::ms_pInstance || MEM_Manager::bUsesSystemAllocator())
        return cAligned(size, align);
    return placeAligned(Memory::mallocCategory(size + align + AlignedHeader, category), size, align);
}

void defaultAlignedFree(void* p) {
    if (!p)
        return;
    if (MEM_Manager::bIsHeapAddress(p)) {
        const unsigned char* user = static_cast<const unsigned char*>(p);
        Memory::free(reinterpret_cast<void*>(loadWord(user - sizeof(void*))));
        return;
    }
    MEM_Manager::Free(p); // a C-library block
}

void* defaultAlignedRealloc(void* p, unsigned long size, unsigned long align) {
    if (!isPowerOfTwo(align))
        return nullptr;
    if (!p)
        return defaultAlignedMalloc(size, align);
    if (size == 0) {
        defaultAlignedFree(p);
        return nullptr;
    }
    unsigned long oldSize;
    if (MEM_Manager::bIsHeapAddress(p))
        oldSize = static_cast<unsigned long>(loadWord(static_cast<unsigned char*>(p) - AlignedHeader));
    else
        oldSize = malloc_usable_size(p);
    // Always moves; the old block stays when no new one can be had.
    void* n = defaultAlignedMalloc(size, align);
    if (!n)
        return nullptr;
    WII_memcpy(n, p, oldSize < size ? oldSize : size);
    defaultAlignedFree(p);
    return n;
}

} // namespace

Memory::ReallocFunction Memory::m_reallocFunction = defaultRealloc;
Memory::MallocFunction Memory::m_mallocFunction = defaultMalloc;
Memory::MallocCategoryFunction Memory::m_mallocCategoryFunction = defaultMallocCategory;
Memory::FreeFunction Memory::m_freeFunction = defaultFree;
Memory::AlignedMallocFunction Memory::m_alignedMallocFunction = defaultAlignedMalloc;
Memory::AlignedMallocCategoryFunction Memory::m_alignedMallocCategoryFunction = defaultAlignedMallocCategory;
Memory::AlignedReallocFunction Memory::m_alignedReallocFunction = defaultAlignedRealloc;
Memory::AlignedFreeFunction Memory::m_alignedFreeFunction = defaultAlignedFree;

void* Memory::malloc(unsigned long size) { return m_mallocFunction(size); }
void* Memory::mallocCategory(unsigned long size, MemoryId::ZOK_ALLOCATOR_IDS category) {
    return m_mallocCategoryFunction(size, category);
}
void* Memory::realloc(void* p, unsigned long size) { return m_reallocFunction(p, size); }
void Memory::free(void* p) { m_freeFunction(p); }
void* Memory::alignedMalloc(unsigned long size, unsigned long align) { return m_alignedMallocFunction(size, align); }
void* Memory::alignedMallocCategory(unsigned long size, unsigned long align, MemoryId::ZOK_ALLOCATOR_IDS category) {
    return m_alignedMallocCategoryFunction(size, align, category);
}
void* Memory::alignedRealloc(void* p, unsigned long size, unsigned long align) {
    return m_alignedReallocFunction(p, size, align);
}
void Memory::alignedFree(void* p) { m_alignedFreeFunction(p); }

// A null hook is never stored: the table always has something to call.
void Memory::setReallocFunction(ReallocFunction f) {
    if (f)
        m_reallocFunction = f;
}
void Memory::setAlignedMallocFunction(AlignedMallocFunction f) {
    if (f)
        m_alignedMallocFunction = f;
}
void Memory::setAlignedMallocCategoryFunction(AlignedMallocCategoryFunction f) {
    if (f)
        m_alignedMallocCategoryFunction = f;
}
void Memory::setAlignedReallocFunction(AlignedReallocFunction f) {
    if (f)
        m_alignedReallocFunction = f;
}
void Memory::setAlignedFreeFunction(AlignedFreeFunction f) {
    if (f)
        m_alignedFreeFunction = f;
}

// ---- Copy and fill. The console version claims whole destination cache
// lines before writing them; on the host the library routines give the same
// bytes.

void* WII_memcpy(void* dst, const void* src, unsigned long n) {
    if (n)
        memcpy(dst, src, n);
    return dst;
}

void* WII_memset(void* dst, int value, unsigned long n) {
    if (n)
        memset(dst, value & 0xFF, n);
    return dst;
}

} // namespace ZOK

void* operator new(std::size_t size, ZOK::MemoryId::ZOK_ALLOCATOR_IDS category) noexcept {
    return ZOK::Memory::mallocCategory(size, category);
}

void* operator new[](std::size_t size, ZOK::MemoryId::ZOK_ALLOCATOR_IDS category) noexcept {
    return ZOK::Memory::mallocCategory(size, category);
}

void operator delete(void* p, ZOK::MemoryId::ZOK_ALLOCATOR_IDS) noexcept {
    if (p)
        ZOK::Memory::free(p);
}

void operator delete[](void* p, ZOK::MemoryId::ZOK_ALLOCATOR_IDS) noexcept {
    if (p)
        ZOK::Memory::free(p);
}
