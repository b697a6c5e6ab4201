#pragma once
// Allocation counting for benchmarks that must not allocate once warm: the
// engine's memory hooks are wrapped, and the program's global operator new
// counts too. Include in exactly one source file of a benchmark program
// (it defines the global operator new and delete of that program).
//
// A test program has its own global operators: it defines
// ZOK_ALLOCATION_COUNTER_HOOKS_ONLY before the include and counts the
// engine's allocations (containers, category new) through the hooks alone.
//
// To find a counted allocation, set ZOK_BENCH_ALLOCATION_BACKTRACES=N: the
// first N counted allocations each print their call stack on stderr
// (addresses with their module and offset; addr2line -f -C -e <program>
// names them, or the symbols show directly in a build linked with
// -rdynamic).
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <new>

#include "core/memory/Memory.h"
#include "core/types.h"

namespace benchsupport {

using namespace ZOK;

inline bool s_counting = false;
inline u64 s_allocations = 0;

inline Memory::MallocFunction s_malloc = nullptr;
inline Memory::MallocCategoryFunction s_mallocCategory = nullptr;
inline Memory::ReallocFunction s_realloc = nullptr;
inline Memory::AlignedMallocFunction s_alignedMalloc = nullptr;
inline Memory::AlignedMallocCategoryFunction s_alignedMallocCategory = nullptr;
inline Memory::AlignedReallocFunction s_alignedRealloc = nullptr;

// The backtraces still to print (ZOK_BENCH_ALLOCATION_BACKTRACES), and a
// guard: the first backtrace may itself allocate.
inline u64 s_backtracesLeft = 0;
inline bool s_inBacktrace = false;

inline void printBacktrace() {
    s_inBacktrace = true;
    void* frames[48];
    const int n = backtrace(frames, 48);
    std::fprintf(stderr, "counted allocation %llu:\n", static_cast<unsigned long long>(s_allocations));
    backtrace_symbols_fd(frames, n, 2);
    s_inBacktrace = false;
}

inline void count() {
    if (!s_counting || s_inBacktrace)
        return;
    ++s_allocations;
    if (s_backtracesLeft) {
        --s_backtracesLeft;
        printBacktrace();
    }
}
inline void* countMalloc(unsigned long size) {
    count();
    return s_malloc(size);
}
inline void* countMallocCategory(unsigned long size, MemoryId::ZOK_ALLOCATOR_IDS category) {
    count();
    return s_mallocCategory(size, category);
}
inline void* countRealloc(void* p, unsigned long size) {
    count();
    return s_realloc(p, size);
}
inline void* countAlignedMalloc(unsigned long size, unsigned long align) {
    count();
    return s_alignedMalloc(size, align);
}
inline void* countAlignedMallocCategory(unsigned long size, unsigned long align, MemoryId::ZOK_ALLOCATOR_IDS category) {
    count();
    return s_alignedMallocCategory(size, align, category);
}
inline void* countAlignedRealloc(void* p, unsigned long size, unsigned long align) {
    count();
    return s_alignedRealloc(p, size, align);
}

inline void installCountingHooks() {
    if (s_malloc)
        return;
    if (const char* n = std::getenv("ZOK_BENCH_ALLOCATION_BACKTRACES"))
        s_backtracesLeft = std::strtoull(n, nullptr, 10);
    s_malloc = Memory::m_mallocFunction;
    s_mallocCategory = Memory::m_mallocCategoryFunction;
    s_realloc = Memory::m_reallocFunction;
    s_alignedMalloc = Memory::m_alignedMallocFunction;
    s_alignedMallocCategory = Memory::m_alignedMallocCategoryFunction;
    s_alignedRealloc = Memory::m_alignedReallocFunction;
    Memory::m_mallocFunction = countMalloc;
    Memory::m_mallocCategoryFunction = countMallocCategory;
    Memory::m_reallocFunction = countRealloc;
    Memory::m_alignedMallocFunction = countAlignedMalloc;
    Memory::m_alignedMallocCategoryFunction = countAlignedMallocCategory;
    Memory::m_alignedReallocFunction = countAlignedRealloc;
}

} // namespace benchsupport

#ifndef ZOK_ALLOCATION_COUNTER_HOOKS_ONLY
// Counts the C++ allocations too.
void* operator new(std::size_t size) {
    benchsupport::count();
    if (void* p = std::malloc(size ? size : 1))
        return p;
    std::abort(); // built without exceptions
}
// GCC, seeing this delete inlined after a standard container's new, takes
// the free for a mismatch: both are this file's, over malloc.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
#endif
