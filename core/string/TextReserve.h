#pragma once
// Per-thread reserves of 256-byte text slots, shared by String (16-bit
// reserves) and String8 (8-bit reserves). One TextReserveSet holds the slot
// block of every row of the thread table and one TextThreadReserve per row.
//
// A reserve's free list belongs to one OS thread: the first thread of the
// row that uses it claims it (and gives the claim up when it ends), then
// takes and returns slots without a lock or atomic operation. A row may run
// more than one OS thread at a time (a row started twice); the threads that
// do not hold the claim use the heap. Slots released by any other thread
// wait in the reserve's to-be-freed list, under its critical section, until
// the owner's next flushToBeFreed.
#include <atomic>
#include <cstddef>

#include <sdk/os/OS.h>

#include "core/container/SafeArray.h"
#include "core/memory/Memory.h"
#include "core/thread/ThreadSettings.h"
#include "core/types.h"

namespace ZOK {

class TextThreadReserve {
public:
    TextThreadReserve();
    ~TextThreadReserve();

    // Under the critical section: queue a slot for the owner's next flush.
    void setFreeNextFrame(u32 slot);
    // Under the critical section: moves every queued slot, in order, to the
    // end of the free list and empties the queue. Owner thread only.
    void flushToBeFreed();

    u32 getFreeCount() const { return m_free.size(); }
    u32 getPendingCount();

    u32 m_threadIndex;
    u32 m_slotCount;
    u8* m_base;
    SafeArray<u32> m_toBeFreed;
    SafeArray<u32> m_free;
    OSMutex m_lock;
    std::atomic<u64> m_claim; // token of the owning thread, 0 when unclaimed
};

class TextReserveSet {
public:
    enum : u32 { SlotBytes = 256 };

    ZOK_ENGINE_ALLOCATION()

    // Builds the reserves from the thread table's 16-bit (eightBit false) or
    // 8-bit slot counts; record and slot block in `category`. Null when the
    // record cannot be allocated.
    static TextReserveSet* create(bool eightBit, MemoryId::ZOK_ALLOCATOR_IDS category);
    static void destroy(TextReserveSet* set);

    // A slot of the calling thread's reserve: its bytes, and the slot word
    // (index << 8 | thread row) in *slotWord. Null when the thread has no
    // row, no free slot, or another thread of its row owns the reserve.
    u8* takeSlot(u32* slotWord);
    // Gives back the slot of a slot word: onto the free list when the
    // calling thread owns its reserve, else to that reserve's to-be-freed
    // list.
    void releaseSlot(u32 slotWord);
    // The calling thread's flushToBeFreed (when it owns its reserve).
    void flushCallingThread();

    TextThreadReserve* reserveOf(u32 row) { return row < ThreadSettings::RowCount ? &m_reserves[row] : nullptr; }
    // Free and pending slot counts of a row's reserve in a set (0 without
    // a set or a row).
    static u32 freeCount(TextReserveSet* set, u32 row);
    static u32 pendingCount(TextReserveSet* set, u32 row);
    // The reserve the calling thread owns, claiming its row's reserve on
    // first use; null when it has no row or another thread owns it.
    TextThreadReserve* ownReserve();

    u8* m_block;
    u32 m_totalSlots;
    u32 m_kind;       // 0: 16-bit texts, 1: 8-bit texts
    u64 m_generation; // distinguishes this set from earlier ones
    TextThreadReserve m_reserves[ThreadSettings::RowCount];
};

// Engine row of the calling thread, ThreadSettings::NoRow when it has none.
u32 textReserveCurrentRow();

// True when the object lies on the calling thread's stack, in an active
// frame within 4096 bytes above the current position (wider under
// AddressSanitizer). Only such texts may take a slot.
bool textReserveIsOnCurrentStack(const void* object);

} // namespace ZOK
