/*
 * Keeps the calling thread's engine index in one thread-local slot, and reads missing storage, a
 * failed slot claim or an out-of-range word as NoRow.
 */
#include "core/thread/ThreadInfo.h"

#include "core/thread/ThreadSettings.h"

namespace ZOK {

ThreadLocalStorage ThreadInfo::m_threadEngineIndex;

i32 ThreadInfo::getEngineIndex() {
    if (!Thread_LocalStorageManager::currentStorage() || m_threadEngineIndex.slot() < 0)
        return ThreadSettings::NoRow;
    const uPtr value = m_threadEngineIndex.getValue();
    return value < uPtr(ThreadSettings::RowCount) ? i32(value) : i32(ThreadSettings::NoRow);
}

void ThreadInfo::setEngineIndex(i32 index) { m_threadEngineIndex.setValue(uPtr(index)); }

} // namespace ZOK
