#pragma once
// Twenty words of thread-local storage per engine thread. The main thread's
// words belong to the storage manager; every other engine thread's words are
// the first member of its Thread. A ThreadLocalStorage static claims one slot
// at static initialisation.
#include <sdk/os/OS.h>

#include "core/TemplateSingleton.h"
#include "core/types.h"

namespace ZOK {

enum { TLS_SLOT_COUNT = 20 };

class Thread_LocalStorageManager : public TemplateSingleton<Thread_LocalStorageManager> {
public:
    // Creates the single manager when none exists: slot flags cleared, the
    // main thread's words cleared and made its thread-specific data.
    static void s_Create();
    // Forgets the manager (at exit); its slot flags and words go with it.
    // instance() is null before s_Create and after s_Destroy.
    static void s_Destroy();

    // First free slot, or -1 when all twenty are taken. Under the lock.
    i32 claimSlot();
    void releaseSlot(i32 slot);

    // The calling thread's twenty words (null on a thread that has none).
    static uPtr* currentStorage();

    OSMutex m_lock;
    i32 m_slotUsed[TLS_SLOT_COUNT];
    uPtr m_mainStorage[TLS_SLOT_COUNT];
};

class ThreadLocalStorage {
public:
    // Claims a slot (creating the manager if needed) and sets the main
    // thread's word of it to 0.
    ThreadLocalStorage();
    ~ThreadLocalStorage();
    ThreadLocalStorage(const ThreadLocalStorage&) = delete;
    ThreadLocalStorage& operator=(const ThreadLocalStorage&) = delete;

    i32 slot() const { return m_slot; }
    // The calling thread's word of this slot; 0 on a thread without storage
    // or when the claim failed.
    uPtr getValue() const;
    void setValue(uPtr value) const;

private:
    i32 m_slot;
};

} // namespace ZOK
