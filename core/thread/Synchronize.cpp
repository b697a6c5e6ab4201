/*
 * Builds an event from a flag guarded by a mutex and a condition variable that wakes its waiters,
 * and wraps events and plain mutexes in static calls that skip null. An event must be initialised
 * before its other calls and destroyed only once no thread uses it.
 */
#include "core/thread/Synchronize.h"

namespace ZOK {

void ZOK_THREAD_EVENT::init(char const* /*name*/, int autoReset) {
    OSInitCond(&m_cond);
    OSInitMutex(&m_mutex);
    m_signaled = 1;
    m_autoReset = autoReset;
}

void ZOK_THREAD_EVENT::set() {
    OSLockMutex(&m_mutex);
    m_signaled = 1;
    OSSignalCond(&m_cond);
    OSUnlockMutex(&m_mutex);
}

void ZOK_THREAD_EVENT::reset() {
    OSLockMutex(&m_mutex);
    m_signaled = 0;
    OSUnlockMutex(&m_mutex);
}

void ZOK_THREAD_EVENT::wait() {
    OSLockMutex(&m_mutex);
    // The flag is tested again after each wake-up, because another waiter may have taken an
    // auto-reset signal first.
    while (m_signaled == 0)
        OSWaitCond(&m_cond, &m_mutex);
    // Cleared while the mutex is still held, so two waiters cannot both consume one auto-reset
    // signal. A manual-reset event stays signalled until reset() runs.
    if (m_autoReset != 0)
        m_signaled = 0;
    OSUnlockMutex(&m_mutex);
}

void ZOK_THREAD_EVENT::destroy() {
    OSDestroyCond(&m_cond);
    OSDestroyMutex(&m_mutex);
}

void Synchronize::createCriticalSection(OSMutex* cs) {
    if (cs)
        OSInitMutex(cs);
}

void Synchronize::enterCriticalSection(OSMutex* cs) {
    if (cs)
        OSLockMutex(cs);
}

void Synchronize::leaveCriticalSection(OSMutex* cs) {
    if (cs)
        OSUnlockMutex(cs);
}

void Synchronize::destroyCriticalSection(OSMutex* cs) {
    if (cs)
        OSDestroyMutex(cs);
}

void Synchronize::createEvent(ZOK_THREAD_EVENT* event, char const* name, int autoReset) {
    if (event)
        event->init(name, autoReset);
}

void Synchronize::setEvent(ZOK_THREAD_EVENT* event) {
    if (event)
        event->set();
}

void Synchronize::resetEvent(ZOK_THREAD_EVENT* event) {
    if (event)
        event->reset();
}

void Synchronize::waitEvent(ZOK_THREAD_EVENT* event) {
    if (event)
        event->wait();
}

void Synchronize::destroyEvent(ZOK_THREAD_EVENT* event) {
    if (event)
        event->destroy();
}

OSThread* Synchronize::getCurrentThreadId() { return OSGetCurrentThread(); }

} // namespace ZOK
