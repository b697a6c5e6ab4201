#pragma once
// The music's streaming thread: the sound engine's streaming loop on the
// thread "MusicThread", with the bundles open for it around the loop, and a
// suspension the music manager asks for. The main thread writes "suspend
// requested"; the thread copies it into "suspended" before each service
// pass, so a suspension takes effect at the next pass. Both flags are
// atomics (release stores, acquire loads).
#include <atomic>

#include "engine/sound/MusicManager.h"
#include "soundengine/StreamingThread.h"

namespace ZOK {

class ZOKStreamingThread : public sorn::StreamingThread, public MusicManager::StreamingThread {
public:
    ZOKStreamingThread() {}
    ~ZOKStreamingThread() override {}

    // The file manager's bundles open for this thread (when there is one).
    void preRun() override;
    void run() override { sorn::StreamingThread::run(); }
    void postRun() override;
    // Suspended := suspend requested; true when not suspended.
    bool canProcessRequest() override;

    bool startStreaming() override { return start(); }
    void stopAndWait() override;
    bool isSuspendRequested() const override { return m_suspendRequested.load(std::memory_order_acquire); }
    void setSuspendRequested(bool requested) override {
        m_suspendRequested.store(requested, std::memory_order_release);
    }
    bool isSuspended() const override { return m_suspended.load(std::memory_order_acquire); }
    bool isCaughtUp() const override { return !isRunning() || isResting(); }

private:
    std::atomic<bool> m_suspendRequested{false};
    std::atomic<bool> m_suspended{false};
};

} // namespace ZOK
