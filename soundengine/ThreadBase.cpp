#include "soundengine/ThreadBase.h"

#include "core/Assert.h"
#include "soundengine/Atomic.h"
#include "soundengine/SornThread.h"

namespace sorn {

ThreadBase::~ThreadBase() { ZOK_ASSERT_MSG(!isRunning(), "thread object %p destroyed while its thread runs", this); }

bool ThreadBase::startThread() {
    // The flag is set before the thread exists, so that a second start
    // between the creation and the thread's first instruction is refused.
    bool idle = false;
    if (!m_running.compare_exchange_strong(idle, true, std::memory_order_acq_rel))
        return false;
    if (Thread::beginThread(this))
        return true;
    Atomic::setWithMemBarrier(m_running, false);
    return false;
}

bool ThreadBase::isRunning() const { return Atomic::getWithMemBarrier(m_running); }

void ThreadBase::internalRun() {
    Atomic::setWithMemBarrier(m_running, true);
    preRun();
    run();
    postRun();
    // Last touch of the object by its thread: the owner may destroy it now.
    Atomic::setWithMemBarrier(m_running, false);
}

} // namespace sorn
