/*
 * Swaps the two allocation function pointers in Memory for counters that pass requests on to the C
 * heap. Tests built on the fixture read the static counters to see how many blocks a container
 * took, how big and in which category, and set failing to act out an exhausted heap. The counters
 * outlive a single test, so SetUp clears them before it installs the hooks.
 */
#pragma once
// Test fixture that routes Memory::mallocCategory and Memory::free through
// counting hooks (per category), can make every allocation fail, and puts
// the previous hooks back afterwards.
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/memory/Memory.h"

namespace ZOK {
namespace test {

struct CountingHooks {
    static inline int allocs[64] = {};
    static inline unsigned long lastSize[64] = {};
    static inline int frees = 0;
    static inline int live = 0;
    static inline bool failing = false;

    static void reset() {
        for (int i = 0; i < 64; ++i) {
            allocs[i] = 0;
            lastSize[i] = 0;
        }
        frees = 0;
        live = 0;
        failing = false;
    }
    static int totalAllocs() {
        int n = 0;
        for (int a : allocs)
            n += a;
        return n;
    }
    // A refused request returns before any counter moves. Categories past 63 are counted in slot
    // 63.
    static void* mallocCategory(unsigned long size, MemoryId::ZOK_ALLOCATOR_IDS category) {
        if (failing)
            return nullptr;
        const u32 c = u32(category) < 64 ? u32(category) : 63;
        ++allocs[c];
        lastSize[c] = size;
        ++live;
        return std::malloc(size);
    }
    // Null is ignored, so it does not upset the balance kept in live.
    static void free(void* p) {
        if (!p)
            return;
        ++frees;
        --live;
        std::free(p);
    }
};

class ContainerMemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedMalloc = Memory::m_mallocCategoryFunction;
        m_savedFree = Memory::m_freeFunction;
        CountingHooks::reset();
        Memory::m_mallocCategoryFunction = &CountingHooks::mallocCategory;
        Memory::m_freeFunction = &CountingHooks::free;
    }
    void TearDown() override {
        // Containers local to a test body are destroyed before this runs, so they have already
        // returned their blocks.
        EXPECT_EQ(CountingHooks::live, 0) << "container blocks left allocated";
        Memory::m_mallocCategoryFunction = m_savedMalloc;
        Memory::m_freeFunction = m_savedFree;
    }

private:
    Memory::MallocCategoryFunction m_savedMalloc = nullptr;
    Memory::FreeFunction m_savedFree = nullptr;
};

} // namespace test
} // namespace ZOK
