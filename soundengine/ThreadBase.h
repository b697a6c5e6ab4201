#pragma once
// A thread object of the sound engine: startThread has the bridge start an
// OS thread that runs preRun, run and postRun, with the running flag set
// from the start until postRun has returned. The owner that stops the
// thread waits for the flag to clear before it destroys the object.
#include <atomic>

#include "core/types.h"

namespace sorn {

class ThreadBase {
public:
    ThreadBase() {}
    ThreadBase(const ThreadBase&) = delete;
    ThreadBase& operator=(const ThreadBase&) = delete;
    // The thread must have ended (asserted).
    virtual ~ThreadBase();

    virtual void preRun() {}
    virtual void run() = 0;
    virtual void postRun() {}

    // Starts the thread through sorn::Thread::beginThread. False when it could
    // not be created, and while the object still runs a thread (a second
    // thread would run the same loop on the same state): a thread asked to
    // stop is started again once its running flag has cleared.
    bool startThread();
    // Set from startThread until the thread's postRun has returned.
    bool isRunning() const;

    // The new thread's entry: preRun, run, postRun.
    void internalRun();

private:
    std::atomic<bool> m_running{false};
};

} // namespace sorn
