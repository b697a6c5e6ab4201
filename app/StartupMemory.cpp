// The program's first static initialiser: it builds the thread-local storage
// manager and the memory manager before any other object of the program, and
// routes every allocation of the program through them, the global new and
// delete included.
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <new>

#include <sdk/host/HostConfig.h>
#include <sdk/host/HostMemory.h>

#include "core/memory/MEM_Manager.h"
#include "core/memory/MemFlags.h"
#include "core/memory/Memory.h"
#include "core/thread/ThreadLocalStorage.h"

using namespace ZOK;

namespace {

// ---- Manager-backed hooks. An aligned block made through them carries no
// header: the manager aligns it itself.

void* wii_Realloc(void* p, unsigned long size) { return MEM_Manager::p_ReallocAlign(p, size, MEM_HOST_MIN_ALIGN); }

unsigned long wiiAlign(unsigned long align) {
    return align < MEM_HOST_MIN_ALIGN ? static_cast<unsigned long>(MEM_HOST_MIN_ALIGN) : align;
}

void* wii_AlignedMalloc(unsigned long size, unsigned long align) {
    return MEM_Manager::p_AllocAlignExt(size, wiiAlign(align),
                                        ComputeMemFlagStrategie(static_cast<u32>(size), MemoryId::mId_Default));
}

void* wii_AlignedMallocCategory(unsigned long size, unsigned long align, MemoryId::ZOK_ALLOCATOR_IDS category) {
    return MEM_Manager::p_AllocAlignExt(size, wiiAlign(align),
                                        ComputeMemFlagStrategie(static_cast<u32>(size), category));
}

void* wii_AlignedRealloc(void* p, unsigned long size, unsigned long align) {
    return MEM_Manager::p_ReallocAlign(p, size, wiiAlign(align));
}

void wii_AlignedFree(void* p) { MEM_Manager::Free(p); }

class ToBeCalledBeforeEverybodyElse {
public:
    ToBeCalledBeforeEverybodyElse() {
        // Arena sizes and the allocator switch come from the environment:
        // the arenas are fixed here, long before main reads its arguments.
        HostReadEnvironment();
        Thread_LocalStorageManager::s_Create(); // does nothing when it exists
        MEM_Manager::s_Create();
        // Small blocks through per-thread caches (none with the C-library
        // switch).
        MEM_Manager::EnableThreadCaches();
        Memory::setReallocFunction(wii_Realloc);
        Memory::setAlignedMallocFunction(wii_AlignedMalloc);
        Memory::setAlignedMallocCategoryFunction(wii_AlignedMallocCategory);
        Memory::setAlignedReallocFunction(wii_AlignedRealloc);
        Memory::setAlignedFreeFunction(wii_AlignedFree);
    }
    ~ToBeCalledBeforeEverybodyElse() {
        MEM_Manager::s_Destroy();
        Thread_LocalStorageManager::s_Destroy();
    }
};

// Priority 101, the first a program may use: before every other static of
// the program, whatever the link order.
__attribute__((init_priority(101))) ToBeCalledBeforeEverybodyElse INIT_MEM;

// The standard requires a distinct non-null block even for 0 bytes.
std::size_t atLeastOne(std::size_t size) { return size ? size : 1; }

// The plain operators never answer null: the compiler constructs through
// their result without a check. With no exceptions, running out of memory
// stops the program, naming what was asked.
[[noreturn]] void outOfMemory(std::size_t size, MemoryId::ZOK_ALLOCATOR_IDS category) {
    std::fprintf(stderr, "zok: out of memory: operator new of %zu bytes (memory category %u) failed\n", size,
                 static_cast<unsigned>(category));
    std::fflush(stderr);
    std::abort();
}

// The program's blocks come from the memory manager; the emulated devices'
// own memory (sdk/host/HostMemory.h) from the C library, which the manager
// hands back to when such a block is freed (it lies outside its heaps).
void* newBlock(std::size_t size) {
    if (HostInDeviceMemory())
        return std::malloc(size);
    return Memory::mallocCategory(size, MemoryId::mId_Default);
}

void* newAlignedBlock(std::size_t size, std::align_val_t align) {
    const unsigned long a = static_cast<unsigned long>(align);
    if (HostInDeviceMemory()) {
        void* p = nullptr;
        return posix_memalign(&p, a < sizeof(void*) ? sizeof(void*) : a, size) == 0 ? p : nullptr;
    }
    return Memory::alignedMallocCategory(size, a, MemoryId::mId_Default);
}

void* checked(void* p, std::size_t size) {
    if (!p)
        outOfMemory(size, MemoryId::mId_Default);
    return p;
}

} // namespace

// ---- Global allocation operators. The nothrow forms answer null on
// failure; the plain ones stop the program (see outOfMemory).

void* operator new(std::size_t size) { return checked(newBlock(atLeastOne(size)), size); }
void* operator new[](std::size_t size) { return checked(newBlock(atLeastOne(size)), size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return newBlock(atLeastOne(size)); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return newBlock(atLeastOne(size)); }
void* operator new(std::size_t size, std::align_val_t align) {
    return checked(newAlignedBlock(atLeastOne(size), align), size);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return checked(newAlignedBlock(atLeastOne(size), align), size);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return newAlignedBlock(atLeastOne(size), align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return newAlignedBlock(atLeastOne(size), align);
}

void operator delete(void* p) noexcept {
    if (p)
        Memory::free(p);
}
void operator delete[](void* p) noexcept {
    if (p)
        Memory::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    if (p)
        Memory::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    if (p)
        Memory::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    if (p)
        Memory::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    if (p)
        Memory::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    if (p)
        Memory::alignedFree(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    if (p)
        Memory::alignedFree(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    if (p)
        Memory::alignedFree(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    if (p)
        Memory::alignedFree(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    if (p)
        Memory::alignedFree(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    if (p)
        Memory::alignedFree(p);
}
