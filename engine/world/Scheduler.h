#pragma once
// Units of work that engine components hand over each frame (Job) and the
// scheduler that runs them. In this system a pushed job runs at once, on
// the calling thread; nothing is queued and the scheduler never calls a
// job's synchronize step.
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {

class Job {
public:
    Job() : m_keep(0) {}

    // Virtual operations, in slot order.
    virtual u32 getTag() const { return 0xFFFFFFFFu; } // no tag
    virtual void execute(int) {}
    virtual void synchronize() {}
    virtual i32 needsSynchronize() const { return 0; }
    virtual ~Job() {}

    // 0: the scheduler deletes the job once it ran; otherwise the owner
    // keeps it, pushes it again and deletes it itself.
    void setKeep(i32 keep) { m_keep = keep; }
    i32 isKept() const { return m_keep; }

    // Through the scheduler when it exists, else directly; null does nothing.
    static void destroy(Job* job);
    // Deletes the job unless it is null or kept.
    static void destroySelf(Job* job);

    ZOK_ENGINE_ALLOCATION()

private:
    i32 m_keep;
};

class Scheduler {
public:
    // Makes the scheduler (memory category 26) into m_Instance when none
    // exists; called once at start-up.
    static void initSingleton();
    // Deletes it; m_Instance becomes null.
    static void destroySingleton();

    // execute(1) at once on the calling thread, then Job::destroySelf.
    void pushJob(Job* job);
    // Deletes the job (nothing for null).
    void destroyJob(Job* job);

    static Scheduler* m_Instance;

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
