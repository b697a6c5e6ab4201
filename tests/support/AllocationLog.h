#pragma once
// A log of the engine's category allocations (Memory::mallocCategory, what
// `new (category) T` and the class allocators call) and of the blocks given
// back through Memory::free, made on the constructing thread while the log
// lives; with failAllocation(n) the n-th allocation counted from the log's
// start (0 first) fails and gives null, as a full heap would. One log at a
// time; header only.
#include <cstdlib>
#include <thread>
#include <vector>

#include "core/memory/Memory.h"
#include "core/types.h"

namespace testsupport {

class AllocationLog {
public:
    struct Allocation {
        const void* block; // null for the failed one
        unsigned long size;
        u32 category;
    };

    AllocationLog() : m_thread(std::this_thread::get_id()) {
        s_log = this;
        m_previousMalloc = ZOK::Memory::m_mallocCategoryFunction;
        m_previousFree = ZOK::Memory::m_freeFunction;
        ZOK::Memory::m_mallocCategoryFunction = &logMalloc;
        ZOK::Memory::m_freeFunction = &logFree;
    }
    ~AllocationLog() {
        ZOK::Memory::m_mallocCategoryFunction = m_previousMalloc;
        ZOK::Memory::m_freeFunction = m_previousFree;
        s_log = nullptr;
    }
    AllocationLog(const AllocationLog&) = delete;
    AllocationLog& operator=(const AllocationLog&) = delete;

    void failAllocation(int index) { m_failAt = index; }

    // Position of the allocation that made this live block, or -1. The
    // latest allocation at an address is the block's own: an earlier one
    // there was freed and the address given out again.
    int indexOf(const void* block) const {
        for (size_t i = m_allocations.size(); i-- > 0;)
            if (block && m_allocations[i].block == block)
                return int(i);
        return -1;
    }
    // Position of a block among the frees, or -1; from the `from`-th free on
    // (freeCount() when the block was made: without ASan's quarantine an
    // address freed before it may be the block's own).
    int freeIndexOf(const void* block, size_t from = 0) const {
        for (size_t i = from; i < m_frees.size(); ++i)
            if (block && m_frees[i] == block)
                return int(i);
        return -1;
    }

    const std::vector<Allocation>& allocations() const { return m_allocations; }
    size_t freeCount() const { return m_frees.size(); }

private:
    static void* logMalloc(unsigned long size, ZOK::MemoryId::ZOK_ALLOCATOR_IDS category) {
        AllocationLog* log = s_log;
        if (!log || std::this_thread::get_id() != log->m_thread)
            return log ? log->m_previousMalloc(size, category) : nullptr;
        void* block = int(log->m_allocations.size()) == log->m_failAt ? nullptr : log->m_previousMalloc(size, category);
        log->m_allocations.push_back({block, size, u32(category)});
        return block;
    }
    static void logFree(void* p) {
        AllocationLog* log = s_log;
        if (!log) {
            std::free(p);
            return;
        }
        if (p && std::this_thread::get_id() == log->m_thread)
            log->m_frees.push_back(p);
        log->m_previousFree(p);
    }

    static inline AllocationLog* s_log = nullptr;
    std::thread::id m_thread;
    ZOK::Memory::MallocCategoryFunction m_previousMalloc = nullptr;
    ZOK::Memory::FreeFunction m_previousFree = nullptr;
    int m_failAt = -1;
    std::vector<Allocation> m_allocations;
    std::vector<const void*> m_frees;
};

} // namespace testsupport
