/*
 * Holds the fixed table of engine threads and answers which row the calling thread runs.
 * Thread::create reads a row's stack size and priority class, the started thread records itself in
 * the row, and the Thread destructor takes that record out. The OS thread pointer is the field
 * that changes at run time here, so it goes through atomic calls.
 */
#include "core/thread/ThreadSettings.h"

#include <sdk/os/OS.h>

#include "core/id/IdServer.h"
#include "core/string/String.h"
#include "core/string/String8.h"

namespace ZOK {

// The arguments are not in field order: the stack size comes fourth here but is stored after the
// three counts. Row 12 thus becomes class 3, 16 ids, 4 and 4 text slots, 0x8000 bytes, index 12.
#define ZOK_THREAD_ROW(index, name, priorityClass, stackSize, ids, textSlots, text8Slots)                              \
    { name, priorityClass, ids, textSlots, text8Slots, stackSize, index, ThreadSettings::NoThread(), 1 }

ThreadSettings ThreadSettings::m_settings[ThreadSettings::RowCount] = {
    ZOK_THREAD_ROW(0, "MainThread", 3, 0x10000, 16384, 16, 16),
    ZOK_THREAD_ROW(1, "MusicThread", 5, 0x10000, 16, 4, 4),
    ZOK_THREAD_ROW(2, "SCAdapter", 3, 0x10000, 0, 4, 4),
    ZOK_THREAD_ROW(3, "TCPReceive_Package", 3, 0x10000, 0, 0, 0),
    ZOK_THREAD_ROW(4, "FileWatcher", 3, 0x10000, 0, 4, 4),
    ZOK_THREAD_ROW(5, "ResourceManager_Run", 3, 0x10000, 1024, 4, 4),
    ZOK_THREAD_ROW(6, "runAsyncScene", 3, 0x10000, 8192, 8, 8),
    ZOK_THREAD_ROW(7, "VideoCapture1", 3, 0x10000, 0, 4, 4),
    ZOK_THREAD_ROW(8, "VideoCapture2", 3, 0x10000, 0, 4, 4),
    ZOK_THREAD_ROW(9, "VideoCapture3", 3, 0x10000, 0, 4, 4),
    ZOK_THREAD_ROW(10, "VideoCapture4", 3, 0x10000, 0, 4, 4),
    ZOK_THREAD_ROW(11, "cookBackGround", 5, 0x10000, 8192, 4, 4),
    ZOK_THREAD_ROW(12, "taskManager", 3, 0x8000, 16, 4, 4),
    ZOK_THREAD_ROW(13, "saveManager", 3, 0x10000, 16, 4, 4),
    ZOK_THREAD_ROW(14, "TRCManager", 5, 0x10000, 0, 4, 4),
    ZOK_THREAD_ROW(15, "LoadingSequence", 4, 0x10000, 16384, 16, 16),
};

#undef ZOK_THREAD_ROW

// Smaller results are more urgent, so class 0 gives 31 and class 6 gives 0. An unknown class runs
// at 16, like class 3.
i32 ThreadSettings::osPriority(i32 priorityClass) {
    switch (priorityClass) {
    case 0:
        return 31;
    case 1:
        return 30;
    case 2:
        return 17;
    case 3:
        return 16;
    case 4:
        return 15;
    case 5:
        return 1;
    case 6:
        return 0;
    default:
        return 16;
    }
}

OSThread* ThreadSettings::getOSThread() const { return __atomic_load_n(&m_osThread, __ATOMIC_ACQUIRE); }

void ThreadSettings::setOSThread(OSThread* thread) { __atomic_store_n(&m_osThread, thread, __ATOMIC_RELEASE); }

bool ThreadSettings::clearOSThreadIf(OSThread* thread) {
    // A failed exchange writes the value it found into expected, hence the local copy. A row
    // already taken by another thread is left alone.
    OSThread* expected = thread;
    return __atomic_compare_exchange_n(&m_osThread, &expected, NoThread(), false, __ATOMIC_ACQ_REL, __ATOMIC_ACQUIRE);
}

i32 ThreadSettings::getCurrentThreadId() {
    OSThread* current = OSGetCurrentThread();
    for (i32 row = 0; row < RowCount; ++row) {
        if (m_settings[row].getOSThread() == current)
            return row;
    }
    return NoRow;
}

bool ThreadSettings::isMainThread() {
    OSThread* main = m_settings[eThread_Main].getOSThread();
    return main == NoThread() || main == OSGetCurrentThread();
}

void ThreadSettings::threadStartFrame() {
    // Per-frame housekeeping of the calling thread's tables: the id server's
    // deferred releases, then the 16-bit and 8-bit text slots handed back by
    // other threads.
    if (IdServer* ids = IdServer::instance())
        ids->updateThreadsData();
    String::updateThreadsData();
    String8::updateThreadsData();
}

} // namespace ZOK
