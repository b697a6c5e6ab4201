#pragma once
// Slot allocator bookkeeping. Nothing in the engine creates the manager;
// only its destruction is wired in (the application framework's destructor).
#include <sdk/os/OS.h>

#include "core/types.h"

namespace ZOK {

class slotAllocator {
public:
    // The global lock of every slot allocator.
    static OSMutex m_csSlot;
};

class slotAllocatorManager {
public:
    // A growable array of slot pointers, in plain storage: SafeArray
    // (core/container) is built on this memory module, which does not
    // include the containers.
    struct SlotArray {
        void** m_data;
        u32 m_size;
        u32 m_capacity;

        // Capacity 0 releases the storage.
        void setCapacity(u32 capacity);
    };

    // When an instance exists: destroys the slot lock, releases both arrays,
    // deletes the instance and clears the pointer. Otherwise nothing.
    static void destroy();

    static slotAllocatorManager* m_this;

    SlotArray m_allocators;
    SlotArray m_slots;
};

} // namespace ZOK
