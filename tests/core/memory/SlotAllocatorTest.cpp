/*
 * Plants a hand-built slotAllocatorManager in m_this and checks that destroy clears it, and that
 * destroy may be called when there is none.
 */
#include <gtest/gtest.h>

#include <new>

#include "core/memory/Memory.h"
#include "core/memory/SlotAllocator.h"

using namespace ZOK;

TEST(SlotAllocator, DestroyWithoutAnInstanceDoesNothing) {
    ASSERT_EQ(slotAllocatorManager::m_this, nullptr);
    slotAllocatorManager::destroy();
    EXPECT_EQ(slotAllocatorManager::m_this, nullptr);
}

TEST(SlotAllocator, DestroyReleasesTheArraysTheLockAndTheInstance) {
    OSInitMutex(&slotAllocator::m_csSlot);
    void* storage = Memory::mallocCategory(sizeof(slotAllocatorManager), MemoryId::mId_Singleton);
    ASSERT_NE(storage, nullptr);
    slotAllocatorManager* m = ::new (storage) slotAllocatorManager();
    m->m_allocators.setCapacity(8);
    m->m_allocators.m_size = 3;
    m->m_slots.setCapacity(4);
    ASSERT_NE(m->m_allocators.m_data, nullptr);
    // Three elements are cut to two here, so the size has to drop along with the capacity.
    m->m_allocators.setCapacity(2); // shrinking keeps what fits
    EXPECT_EQ(m->m_allocators.m_size, 2u);
    EXPECT_EQ(m->m_allocators.m_capacity, 2u);
    // From here destroy owns the instance and its storage, so the test frees neither itself.
    slotAllocatorManager::m_this = m;

    slotAllocatorManager::destroy(); // ASan reports the arrays if they leak
    EXPECT_EQ(slotAllocatorManager::m_this, nullptr);
    EXPECT_TRUE(OSTryLockMutex(&slotAllocator::m_csSlot));
    OSUnlockMutex(&slotAllocator::m_csSlot);
    slotAllocatorManager::destroy(); // a second call finds nothing
}
