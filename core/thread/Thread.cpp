/*
 * Starts an OS thread from a table row and tears it down again. create allocates the stack, fills
 * the call record and the local storage, then resumes the thread; funcCaller runs on the new
 * thread, claims the row and calls the function. m_running is the atomic flag between the two
 * sides.
 */
#include "core/thread/Thread.h"

#include "core/memory/MEM_Manager.h"
#include "core/memory/MemFlags.h"
#include "core/memory/Memory.h"
#include "core/thread/ThreadInfo.h"
#include "core/thread/ThreadSettings.h"

namespace ZOK {

Thread::Thread() : m_stack(nullptr), m_osThread(), m_call(), m_running(0), m_settings(nullptr) {
    for (i32 i = 0; i < TLS_SLOT_COUNT; ++i)
        m_localStorage[i] = 0;
}

Thread::~Thread() {
    if (!OSIsThreadTerminated(&m_osThread)) {
        OSCancelThread(&m_osThread);
        OSHostWaitThreadEnd(&m_osThread);
    }
    // Runs after the thread has ended, so the entry can no longer write this address into the row.
    if (m_settings)
        m_settings->clearOSThreadIf(&m_osThread);
    if (m_stack) {
        Memory::alignedFree(m_stack);
        m_stack = nullptr;
    }
}

i32 Thread::getPriorityClass() const { return m_settings ? m_settings->m_priorityClass : -1; }

bool Thread::create(Function fn, void* arg, ThreadSettings& row) {
    // The stack stays allocated after the function returns, so an object that ran once cannot be
    // started again.
    if (m_stack || !fn)
        return false;

    m_settings = &row;
    m_call.m_function = fn;
    m_call.m_argument = arg;
    m_call.m_thread = this;
    m_call.m_engineIndex = row.m_engineIndex;

    // Thread stacks live in MEM1 whatever the category says.
    MEM_Manager::PushThreadFlags(MEM_FLAG_MEM1);
    m_stack = Memory::alignedMallocCategory(row.m_stackSize, 32, MemoryId::mId_System);
    MEM_Manager::PopThreadFlags();
    if (!m_stack)
        return false;

    __atomic_store_n(&m_running, 1, __ATOMIC_RELEASE);
    // The OS takes the high end of the stack, which grows downwards: a block at 0x1000 with size
    // 0x8000 gives 0x9000.
    void* stackTop = static_cast<u8*>(m_stack) + row.m_stackSize;
    if (!OSCreateThread(&m_osThread, funcCaller, &m_call, stackTop, row.m_stackSize,
                        ThreadSettings::osPriority(row.m_priorityClass), OS_THREAD_ATTR_DETACH)) {
        __atomic_store_n(&m_running, 0, __ATOMIC_RELEASE);
        Memory::alignedFree(m_stack);
        m_stack = nullptr;
        return false;
    }

    for (i32 i = 0; i < TLS_SLOT_COUNT; ++i)
        m_localStorage[i] = 0;
    // Until the entry stores the row's index, the thread reads "no row",
    // never row 0: a thread without a row must not use the main thread's
    // tables.
    const i32 indexSlot = ThreadInfo::m_threadEngineIndex.slot();
    if (indexSlot >= 0)
        m_localStorage[indexSlot] = uPtr(ThreadSettings::NoRow);
    // The storage is attached before the resume, since the entry stores its engine index through
    // it.
    m_osThread.specific[0] = m_localStorage;

    OSResumeThread(&m_osThread);
    return true;
}

void* Thread::funcCaller(void* record) {
    CallRecord* call = static_cast<CallRecord*>(record);
    Thread* thread = call->m_thread;

    MEM_Manager::RegisterThread();
    if (call->m_engineIndex != -1) {
        ThreadSettings* row = thread->m_settings;
        if (row->m_setIndex != 0)
            ThreadInfo::setEngineIndex(call->m_engineIndex);
        // Recorded before the function runs, so a table lookup from inside it already finds the
        // row.
        row->setOSThread(OSGetCurrentThread());
    }

    call->m_function(call->m_argument);

    MEM_Manager::UnregisterThread();
    // Last touch of the Thread object: from here it may be deleted.
    __atomic_store_n(&thread->m_running, 0, __ATOMIC_RELEASE);
    return nullptr;
}

} // namespace ZOK
