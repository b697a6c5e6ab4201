#pragma once
// Streaming under test: a memory source that records the reads and seeks
// the streaming thread makes (and can hold a read until a time on the
// virtual clock), a streaming thread whose passes the test lets through one
// by one, and a fixture that runs it on the virtual clock with a thread
// manager.
#include <gtest/gtest.h>
#include <sdk/host/HostConfig.h>
#include <sdk/os/OS.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/adapters/ThreadManager.h"
#include "soundengine/Atomic.h"
#include "soundengine/Serializer.h"
#include "soundengine/StreamingThread.h"

namespace soundtest {

// Bytes 0, 1, 2 ... of a source of n bytes, varied so that a shifted range
// does not compare equal.
inline std::vector<u8> streamingBytes(u64 n) {
    std::vector<u8> bytes(n);
    for (u64 i = 0; i < n; ++i)
        bytes[i] = u8(i * 7 + (i >> 8));
    return bytes;
}

struct StreamingSourceBytes {
    std::vector<u8> bytes;
};

class RecordingSource : private StreamingSourceBytes, public sorn::MemoryStream {
public:
    struct Read {
        u64 position;
        u64 size;
        u64 got;
        void* destination;
    };

    explicit RecordingSource(std::vector<u8> data)
        : StreamingSourceBytes{std::move(data)}, sorn::MemoryStream(bytes.data(), bytes.size()) {}

    const std::vector<u8>& getBytes() const { return bytes; }

    u64 read(void* dst, u64 size) override {
        m_entered.store(true, std::memory_order_release);
        // A read in progress until the virtual clock reaches the time.
        const OSTime until = m_holdUntil.load(std::memory_order_acquire);
        while (OSGetTime() < until)
            OSHostWaitUntil(until);
        const u64 at = getPosition();
        const u64 got = sorn::MemoryStream::read(dst, size);
        std::lock_guard<std::mutex> hold(m_lock);
        m_reads.push_back({at, size, got, dst});
        return got;
    }
    bool seek(i64 offset, int origin) override {
        {
            std::lock_guard<std::mutex> hold(m_lock);
            ++m_seeks;
        }
        return sorn::MemoryStream::seek(offset, origin);
    }

    std::vector<Read> getReads() const {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_reads;
    }
    u32 getSeeks() const {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_seeks;
    }
    void holdReadsUntil(OSTime time) { m_holdUntil.store(time, std::memory_order_release); }
    bool hasEnteredARead() const { return m_entered.load(std::memory_order_acquire); }

private:
    mutable std::mutex m_lock;
    std::vector<Read> m_reads;
    u32 m_seeks = 0;
    std::atomic<OSTime> m_holdUntil{0};
    std::atomic<bool> m_entered{false};
};

// Each pass of the loop waits in canProcessRequest until the test lets it
// through (permit), unless the gate is open; it then answers `allow`. The
// running flag is written down in preRun, run and postRun.
class SteppedStreamingThread : public sorn::StreamingThread {
public:
    bool canProcessRequest() override {
        std::unique_lock<std::mutex> hold(m_lock);
        ++m_asks;
        m_changed.notify_all();
        m_changed.wait(hold, [&] { return m_open || m_permits > 0; });
        if (!m_open)
            --m_permits;
        return m_allow;
    }
    void preRun() override { m_runningInPreRun = isRunning(); }
    void run() override {
        m_runningInRun = isRunning();
        sorn::StreamingThread::run();
    }
    void postRun() override { m_runningInPostRun = isRunning(); }

    // Lets n more passes through; answers the count of asks at which the
    // thread waits again after them.
    u32 permit(u32 n) {
        std::lock_guard<std::mutex> hold(m_lock);
        m_permits += n;
        m_changed.notify_all();
        return m_asks + n;
    }
    // Open: the passes run without waiting for permits.
    void open() {
        std::lock_guard<std::mutex> hold(m_lock);
        m_open = true;
        m_changed.notify_all();
    }
    void close() {
        std::lock_guard<std::mutex> hold(m_lock);
        m_open = false;
        m_permits = 0;
    }
    void setAllow(bool allow) {
        std::lock_guard<std::mutex> hold(m_lock);
        m_allow = allow;
    }
    u32 getAsks() {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_asks;
    }

    std::atomic<bool> m_runningInPreRun{false}, m_runningInRun{false}, m_runningInPostRun{false};

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    u32 m_asks = 0;
    u32 m_permits = 0;
    bool m_open = false;
    bool m_allow = true;
};

class StreamingThreadFixture : public ::testing::Test {
protected:
    void SetUp() override {
        HostSetVirtualClock(1);
        m_manager = std::make_unique<ZOK::ZOK_ThreadManager>();
    }
    void TearDown() override {
        EXPECT_TRUE(endThread());
        HostClearClockDriver();
        // The manager's records of the threads that ended.
        for (int i = 0; i < 1000 && m_manager->getThreadCount(); ++i) {
            m_manager->CheckActiveThreads();
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        EXPECT_EQ(m_manager->getThreadCount(), 0u);
        m_manager.reset();
        HostSetVirtualClock(0);
    }

    // Moves the virtual clock a millisecond at a time until done() holds;
    // false after 20 s of real time.
    template <class Done>
    static bool advanceUntil(Done done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            HostAdvanceTime(OSMillisecondsToTicks(1));
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        return true;
    }

    // Starts the thread and waits until its first pass waits at the gate.
    void startThread() {
        const u32 asks = thread.getAsks();
        ASSERT_TRUE(thread.start());
        ASSERT_TRUE(advanceUntil([&] { return thread.getAsks() > asks; }));
    }
    // Lets n passes run (each with its 15 ms sleep) and waits for the next.
    void passes(u32 n) {
        const u32 target = thread.permit(n);
        ASSERT_TRUE(advanceUntil([&] { return thread.getAsks() >= target; }));
    }
    // Stops the thread and waits until it has ended.
    bool endThread() {
        thread.stop();
        thread.open();
        return advanceUntil([&] { return !thread.isRunning(); });
    }

    std::unique_ptr<ZOK::ZOK_ThreadManager> m_manager;
    SteppedStreamingThread thread;
};

} // namespace soundtest
