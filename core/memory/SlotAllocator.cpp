#include "core/memory/SlotAllocator.h"

#include "core/memory/Memory.h"

namespace ZOK {

OSMutex slotAllocator::m_csSlot;
slotAllocatorManager* slotAllocatorManager::m_this = nullptr;

void slotAllocatorManager::SlotArray::setCapacity(u32 capacity) {
    if (capacity == m_capacity)
        return;
    void** data = nullptr;
    if (capacity) {
        data = static_cast<void**>(Memory::mallocCategory(capacity * sizeof(void*), MemoryId::mId_ArrayPointer));
        if (!data)
            return; // allocation failed: the array stays as it was
        u32 keep = m_size < capacity ? m_size : capacity;
        if (keep)
            WII_memcpy(data, m_data, keep * sizeof(void*));
    }
    Memory::free(m_data);
    m_data = data;
    m_capacity = capacity;
    if (m_size > capacity)
        m_size = capacity;
}

void slotAllocatorManager::destroy() {
    slotAllocatorManager* instance = m_this;
    if (!instance)
        return;
    OSDestroyMutex(&slotAllocator::m_csSlot);
    instance->m_allocators.setCapacity(0);
    instance->m_slots.setCapacity(0);
    // Released through the hooks whatever the global delete of the program
    // is: the instance is always made through them.
    instance->~slotAllocatorManager();
    Memory::free(instance);
    m_this = nullptr;
}

} // namespace ZOK
