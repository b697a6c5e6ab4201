/*
 * Brackets the streaming loop with loading and unloading the bundles, gates its passes on the
 * suspend flag, and lets another thread block until the loop ends.
 */
#include "soundengine/ZOKStreamingThread.h"

#include "engine/adapters/FileManager.h"
#include "soundengine/SornThread.h"

namespace ZOK {

namespace {

const u32 EndPollMilliseconds = 5;

} // namespace

void ZOKStreamingThread::preRun() {
    // A program without a file manager (a test) reads no bundles.
    if (FileManager* files = FileManager::instance())
        files->loadBundles();
}

void ZOKStreamingThread::postRun() {
    if (FileManager* files = FileManager::instance())
        files->unloadBundles();
}

bool ZOKStreamingThread::canProcessRequest() {
    // Read once, so the published flag and the returned answer agree even if the request changes
    // midway.
    const bool suspended = m_suspendRequested.load(std::memory_order_acquire);
    m_suspended.store(suspended, std::memory_order_release);
    return !suspended;
}

void ZOKStreamingThread::stopAndWait() {
    stop();
    // No timeout: the caller sleeps in 5 ms steps until isRunning() turns false.
    while (isRunning())
        sorn::Thread::sleep(EndPollMilliseconds);
}

} // namespace ZOK
