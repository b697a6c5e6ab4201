#include "core/thread/ThreadLocalStorage.h"

namespace ZOK {

namespace {

// The manager lives in static storage: it is made before the memory manager
// exists, and it holds only plain data, so it is zero before anything runs.
Thread_LocalStorageManager s_manager;

} // namespace

void Thread_LocalStorageManager::s_Create() {
    if (instance())
        return;
    Thread_LocalStorageManager* m = &s_manager;
    for (i32 i = 0; i < TLS_SLOT_COUNT; ++i) {
        m->m_slotUsed[i] = 0;
        m->m_mainStorage[i] = 0;
    }
    OSInitMutex(&m->m_lock);
    // The creating thread is the main thread.
    OSSetThreadSpecific(0, m->m_mainStorage);
    setInstance(m);
}

void Thread_LocalStorageManager::s_Destroy() {
    Thread_LocalStorageManager* m = instance();
    if (!m)
        return;
    clearInstance(m);
    if (OSGetThreadSpecific(0) == m->m_mainStorage)
        OSSetThreadSpecific(0, nullptr);
    OSDestroyMutex(&m->m_lock);
}

i32 Thread_LocalStorageManager::claimSlot() {
    OSLockMutex(&m_lock);
    i32 slot = -1;
    for (i32 i = 0; i < TLS_SLOT_COUNT; ++i) {
        if (!m_slotUsed[i]) {
            m_slotUsed[i] = 1;
            slot = i;
            break;
        }
    }
    OSUnlockMutex(&m_lock);
    return slot;
}

void Thread_LocalStorageManager::releaseSlot(i32 slot) {
    if (slot < 0 || slot >= TLS_SLOT_COUNT)
        return;
    OSLockMutex(&m_lock);
    m_slotUsed[slot] = 0;
    OSUnlockMutex(&m_lock);
}

uPtr* Thread_LocalStorageManager::currentStorage() { return static_cast<uPtr*>(OSGetThreadSpecific(0)); }

ThreadLocalStorage::ThreadLocalStorage() {
    Thread_LocalStorageManager::s_Create();
    Thread_LocalStorageManager* m = Thread_LocalStorageManager::instance();
    m_slot = m->claimSlot();
    if (m_slot >= 0)
        m->m_mainStorage[m_slot] = 0;
}

ThreadLocalStorage::~ThreadLocalStorage() {
    // At exit the manager may already be gone.
    if (Thread_LocalStorageManager* m = Thread_LocalStorageManager::instance())
        m->releaseSlot(m_slot);
    m_slot = -1;
}

uPtr ThreadLocalStorage::getValue() const {
    uPtr* storage = Thread_LocalStorageManager::currentStorage();
    if (!storage || m_slot < 0)
        return 0;
    return storage[m_slot];
}

void ThreadLocalStorage::setValue(uPtr value) const {
    uPtr* storage = Thread_LocalStorageManager::currentStorage();
    if (!storage || m_slot < 0)
        return;
    storage[m_slot] = value;
}

} // namespace ZOK
