#pragma once
// The category allocator behind Vector, Map and List: every block is taken
// with Memory::mallocCategory in memory category K and given back with
// Memory::free. The standard containers cannot cope with a null block, so an
// allocation that fails stops the program with a message instead of letting
// the container write through a null pointer.
#include <cstddef>
#include <new>
#include <utility>

#include "core/container/ContainerFwd.h"

namespace ZOK {

// Allocates count x elementSize bytes in a category; never returns null (a
// failed or overflowing request ends the program, see containerAllocFailed).
void* containerAllocate(std::size_t count, std::size_t elementSize, u32 category);
// Gives back a block of containerAllocate; null is ignored.
void containerFree(void* p);
// Reports an allocation that a standard container cannot survive and aborts.
[[noreturn]] void containerAllocFailed(std::size_t bytes, u32 category);

template <class T, u32 K>
class AllocVector {
public:
    typedef T value_type;
    typedef std::size_t size_type;
    typedef std::ptrdiff_t difference_type;
    typedef std::true_type is_always_equal;

    template <class U>
    struct rebind {
        typedef AllocVector<U, K> other;
    };

    static constexpr u32 category = K;

    AllocVector() noexcept {}
    template <class U>
    AllocVector(const AllocVector<U, K>&) noexcept {}

    // Storage for n elements in category K.
    T* allocate(std::size_t n) { return static_cast<T*>(containerAllocate(n, sizeof(T), K)); }
    void deallocate(T* p, std::size_t) noexcept { containerFree(p); }

    // Constructs an element at p from the arguments (a copy for construct(p, v)); nothing when p is null.
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        if (p)
            ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
    // Runs the destructor of the element at p; nothing when p is null.
    template <class U>
    void destroy(U* p) {
        if (p)
            p->~U();
    }

    friend bool operator==(const AllocVector&, const AllocVector&) noexcept { return true; }
    friend bool operator!=(const AllocVector&, const AllocVector&) noexcept { return false; }
};

// Nodes of every Map live in category 12, nodes of every List in category 16.
template <class T>
using MyAllocMap = AllocVector<T, MemoryId::mId_MapNode>;
template <class T>
using AllocList = AllocVector<T, MemoryId::mId_ListNode>;

} // namespace ZOK
