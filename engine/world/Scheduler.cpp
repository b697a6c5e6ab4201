/*
 * Runs a pushed job to its end inside pushJob, then frees it unless it is kept, so a caller must
 * not touch an unkept job after the push.
 */
#include "engine/world/Scheduler.h"

namespace ZOK {

Scheduler* Scheduler::m_Instance = nullptr;

void Job::destroy(Job* job) {
    if (!job)
        return;
    if (Scheduler::m_Instance)
        Scheduler::m_Instance->destroyJob(job);
    else
        delete job;
}

void Job::destroySelf(Job* job) {
    if (job && !job->m_keep)
        delete job;
}

void Scheduler::initSingleton() {
    if (!m_Instance)
        m_Instance = new (MemoryId::mId_System) Scheduler();
}

void Scheduler::destroySingleton() {
    delete m_Instance;
    // Null again, so Job::destroy falls back to a plain delete.
    m_Instance = nullptr;
}

void Scheduler::pushJob(Job* job) {
    if (!job)
        return;
    job->execute(1);
    Job::destroySelf(job);
}

void Scheduler::destroyJob(Job* job) { delete job; }

} // namespace ZOK
