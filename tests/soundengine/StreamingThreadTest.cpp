// The streaming thread on the virtual clock, its passes let through one by
// one: the request table, the message ring, the turns of several clients,
// suspension and stop, the running flag; then a streamer's reinit against
// the thread in each of its states, and a whole stream read through the
// thread end to end.
#include <gtest/gtest.h>
#include <sdk/host/HostConfig.h>
#include <sdk/os/OS.h>

#include <string.h>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>
#include <vector>

#include "core/thread/Thread.h"
#include "core/thread/ThreadSettings.h"
#include "soundengine/AsyncReadStreamer.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/SeekableStreamPart.h"
#include "soundengine/SornThread.h"
#include "soundengine/SornTime.h"
#include "soundengine/StreamingThread.h"
#include "tests/soundengine/StreamingSupport.h"

namespace sorn_streaming_thread_test {

using sorn::StreamingRequest;
using soundtest::RecordingSource;
using State = sorn::StreamingRequest::State;

class StreamingThreadTest : public soundtest::StreamingThreadFixture {
protected:
    RecordingSource source{soundtest::streamingBytes(4096)};
    u8 sink[4096] = {};
};

TEST_F(StreamingThreadTest, TwoHundredFiftySixRequestsFillTheTable) {
    std::set<const StreamingRequest*> seen;
    StreamingRequest* first = nullptr;
    for (u32 i = 0; i < sorn::StreamingThread::RequestCount; ++i) {
        StreamingRequest* r = thread.addReadRequest(&source, i, 1, &sink[i]);
        if (i == 0)
            first = r;
        ASSERT_NE(r, nullptr) << i;
        // The lowest free one each time.
        EXPECT_EQ(r, &thread.getRequest(i));
        EXPECT_EQ(r->getState(), StreamingRequest::StatePending);
        seen.insert(r);
    }
    EXPECT_EQ(seen.size(), 256u);
    EXPECT_EQ(thread.addReadRequest(&source, 0, 1, sink), nullptr);
    EXPECT_EQ(thread.getPendingMessageCount(), 256u);
    // A withdrawal's close still finds room behind the 256 adds.
    EXPECT_TRUE(thread.withdrawReadRequest(first));
    EXPECT_EQ(thread.getPendingMessageCount(), 257u);
    EXPECT_EQ(first->getState(), StreamingRequest::StateWithdrawn);
}

TEST_F(StreamingThreadTest, MessagesWaitUntilTheThreadRuns) {
    StreamingRequest* a = thread.addReadRequest(&source, 0, 16, sink);
    StreamingRequest* b = thread.addReadRequest(&source, 16, 16, sink + 16);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(thread.getPendingMessageCount(), 2u);
    EXPECT_EQ(thread.getActiveRequest(0), nullptr);
    startThread();
    // Waiting before its first pass: nothing taken, nothing read.
    EXPECT_EQ(thread.getPendingMessageCount(), 2u);
    EXPECT_TRUE(source.getReads().empty());
    passes(1);
    EXPECT_EQ(thread.getPendingMessageCount(), 0u);
    EXPECT_EQ(thread.getActiveRequest(0), a);
    EXPECT_EQ(thread.getActiveRequest(1), b);
    // One read per pass.
    EXPECT_EQ(a->getState(), StreamingRequest::StateDone);
    EXPECT_EQ(a->getBytesRead(), 16u);
    EXPECT_EQ(b->getState(), StreamingRequest::StatePending);
    EXPECT_EQ(source.getReads().size(), 1u);
    passes(1);
    EXPECT_EQ(b->getState(), StreamingRequest::StateDone);
    EXPECT_EQ(memcmp(sink, source.getBytes().data(), 32), 0);
}

// Each client keeps one request in flight and posts the next once it has
// its result: the rotation index puts the new one behind the other
// client's, so the two are served in turn.
TEST_F(StreamingThreadTest, ClientsAreServedInTurn) {
    RecordingSource other(soundtest::streamingBytes(4096));
    RecordingSource* sources[2] = {&source, &other};
    StreamingRequest* inFlight[2] = {};
    u64 next[2] = {0, 0};
    startThread();
    std::vector<int> order;
    for (int pass = 0; pass < 8; ++pass) {
        for (int c = 0; c < 2; ++c) {
            if (inFlight[c] && inFlight[c]->getState() == StreamingRequest::StateDone) {
                order.push_back(c);
                thread.closeReadRequest(inFlight[c]);
                inFlight[c] = nullptr;
            }
            if (!inFlight[c]) {
                inFlight[c] = thread.addReadRequest(sources[c], next[c], 8, sink + 512 * c + next[c]);
                ASSERT_NE(inFlight[c], nullptr);
                next[c] += 8;
            }
        }
        passes(1);
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 0, 1, 0, 1, 0}));
    EXPECT_EQ(memcmp(sink, source.getBytes().data(), 32), 0);
    EXPECT_EQ(memcmp(sink + 512, other.getBytes().data(), 24), 0);
}

TEST_F(StreamingThreadTest, ANewRequestTakesTheFirstEmptySlotFromTheRotationIndex) {
    StreamingRequest* r0 = thread.addReadRequest(&source, 0, 4, sink);
    thread.addReadRequest(&source, 4, 4, sink + 4);
    thread.addReadRequest(&source, 8, 4, sink + 8);
    startThread();
    passes(1);
    EXPECT_EQ(thread.getRotationIndex(), 1u);
    ASSERT_EQ(r0->getState(), StreamingRequest::StateDone);
    thread.closeReadRequest(r0);
    StreamingRequest* r3 = thread.addReadRequest(&source, 12, 4, sink + 12);
    // r0 is not free until the thread has taken its close.
    EXPECT_EQ(r3, &thread.getRequest(3));
    passes(1);
    EXPECT_EQ(thread.getActiveRequest(0), nullptr); // emptied by the close, and not reused
    EXPECT_EQ(thread.getActiveRequest(3), r3);
    EXPECT_EQ(r0->getState(), StreamingRequest::StateFree);
    EXPECT_EQ(thread.getRotationIndex(), 2u);
}

TEST_F(StreamingThreadTest, ASourceAlreadyAtTheOffsetIsNotSought) {
    startThread();
    struct Case {
        u64 offset;
        u32 seeks; // after this request
    };
    const Case cases[] = {{0, 0}, {10, 0}, {20, 0}, {100, 1}, {110, 1}, {50, 2}};
    for (const Case& c : cases) {
        StreamingRequest* r = thread.addReadRequest(&source, c.offset, 10, sink);
        passes(1);
        ASSERT_EQ(r->getState(), StreamingRequest::StateDone);
        EXPECT_EQ(source.getSeeks(), c.seeks) << c.offset;
        EXPECT_EQ(memcmp(sink, source.getBytes().data() + c.offset, 10), 0) << c.offset;
        thread.closeReadRequest(r);
    }
}

TEST_F(StreamingThreadTest, ReadsPastTheEndAreShortAndUnreachableOffsetsGiveNothing) {
    startThread();
    StreamingRequest* tail = thread.addReadRequest(&source, 4090, 100, sink);
    StreamingRequest* beyond = thread.addReadRequest(&source, 5000, 100, sink);
    passes(2);
    EXPECT_EQ(tail->getBytesRead(), 6u);
    EXPECT_EQ(beyond->getState(), StreamingRequest::StateDone);
    EXPECT_EQ(beyond->getBytesRead(), 0u);
}

TEST_F(StreamingThreadTest, WhileItCannotProcessRequestsStayPending) {
    thread.setAllow(false);
    StreamingRequest* r = thread.addReadRequest(&source, 0, 16, sink);
    startThread();
    passes(3);
    EXPECT_EQ(r->getState(), StreamingRequest::StatePending);
    EXPECT_EQ(thread.getPendingMessageCount(), 1u);
    EXPECT_TRUE(source.getReads().empty());
    thread.setAllow(true);
    passes(1);
    EXPECT_EQ(r->getState(), StreamingRequest::StateDone);
}

TEST_F(StreamingThreadTest, AStopWhileSuspendedEndsTheThread) {
    thread.setAllow(false);
    StreamingRequest* r = thread.addReadRequest(&source, 0, 16, sink);
    startThread();
    thread.open();
    thread.stop();
    ASSERT_TRUE(advanceUntil([&] { return !thread.isRunning(); }));
    EXPECT_EQ(r->getState(), StreamingRequest::StatePending);
}

TEST_F(StreamingThreadTest, TheRunningFlagCoversPreRunToPostRunAndTheThreadStartsAgain) {
    EXPECT_FALSE(thread.isRunning());
    startThread();
    EXPECT_TRUE(thread.isRunning());
    EXPECT_TRUE(thread.m_runningInPreRun);
    EXPECT_TRUE(thread.m_runningInRun);
    // On the thread table's "MusicThread" row.
    ASSERT_EQ(m_manager->getThreadCount(), 1u);
    EXPECT_EQ(m_manager->getThreadAt(0)->getSettings(), &ZOK::ThreadSettings::m_settings[ZOK::eThread_Music]);
    EXPECT_STREQ(m_manager->getThreadAt(0)->getSettings()->m_name, "MusicThread");
    EXPECT_EQ(m_manager->getThreadAt(0)->getPriorityClass(), 5);
    // One loop at a time.
    EXPECT_FALSE(thread.start());
    ASSERT_TRUE(endThread());
    EXPECT_TRUE(thread.m_runningInPostRun);
    EXPECT_FALSE(thread.isRunning());
    // Stopped and started again, it serves what was posted meanwhile.
    StreamingRequest* r = thread.addReadRequest(&source, 0, 8, sink);
    ASSERT_TRUE(thread.start());
    ASSERT_TRUE(advanceUntil([&] { return r->getState() == StreamingRequest::StateDone; }));
    EXPECT_EQ(memcmp(sink, source.getBytes().data(), 8), 0);
}

TEST_F(StreamingThreadTest, TheClockCountsSecondsOfTheOsClock) {
    const float start = sorn::Time::getTime();
    HostAdvanceTime(OSMillisecondsToTicks(1500));
    EXPECT_NEAR(sorn::Time::getTime() - start, 1.5f, 1e-3f); // float seconds since the first reading
    // Sleeps wait for the clock (here a thread that drives it itself).
    HostSetClockDriver(nullptr);
    const OSTime before = OSGetTime();
    sorn::Thread::sleep(15);
    EXPECT_EQ(OSGetTime() - before, OSMillisecondsToTicks(15));
}

// reinit takes back a request the thread has not begun, whether the thread
// is stopped, suspended or running; the thread frees it when it next runs.
TEST_F(StreamingThreadTest, ReinitWithdrawsAPendingRequestInEveryThreadState) {
    enum Start { NotStarted, Suspended, Running };
    const struct {
        const char* name;
        Start start;
    } cases[] = {{"stopped", NotStarted}, {"suspended", Suspended}, {"running", Running}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(endThread());
        thread.close();
        thread.setAllow(c.start != Suspended);
        RecordingSource data(soundtest::streamingBytes(1000));
        sorn::AsyncReadStreamer streamer;
        ASSERT_TRUE(streamer.allocateBuffers(64));
        streamer.setStreamingThread(&thread);
        streamer.setStreamData(nullptr, 0, &data, nullptr);
        if (c.start != NotStarted)
            startThread();
        streamer.update(true);
        const StreamingRequest* r = streamer.getBufferRequest(0);
        ASSERT_NE(r, nullptr);
        // Returns at once: the clock does not move meanwhile.
        const OSTime before = OSGetTime();
        streamer.reinit();
        EXPECT_EQ(OSGetTime(), before);
        EXPECT_TRUE(streamer.canReinit());
        EXPECT_EQ(r->getState(), StreamingRequest::StateWithdrawn);
        // Out of use until the thread has taken the close.
        if (c.start == NotStarted)
            startThread();
        thread.setAllow(true);
        passes(1);
        EXPECT_EQ(r->getState(), StreamingRequest::StateFree);
        EXPECT_TRUE(data.getReads().empty());
    }
}

// A read the thread has begun always ends: reinit waits for it, on the
// clock it drives itself.
TEST_F(StreamingThreadTest, ReinitWaitsForAReadInProgress) {
    HostSetClockDriver(nullptr);
    RecordingSource data(soundtest::streamingBytes(1000));
    sorn::AsyncReadStreamer streamer;
    ASSERT_TRUE(streamer.allocateBuffers(64));
    streamer.setStreamingThread(&thread);
    streamer.setStreamData(nullptr, 0, &data, nullptr);
    startThread();
    streamer.update(true);
    const StreamingRequest* r = streamer.getBufferRequest(0);
    const OSTime readEnds = OSGetTime() + OSMillisecondsToTicks(40);
    data.holdReadsUntil(readEnds);
    thread.permit(1);
    while (!data.hasEnteredARead())
        std::this_thread::yield();
    EXPECT_EQ(r->getState(), StreamingRequest::StateReading);
    streamer.reinit();
    EXPECT_GE(OSGetTime(), readEnds);
    EXPECT_TRUE(streamer.canReinit());
    EXPECT_EQ(data.getReads().size(), 1u);
    // Done and closed; free once the thread has taken the close.
    EXPECT_EQ(r->getState(), StreamingRequest::StateDone);
    ASSERT_TRUE(advanceUntil([&] { return thread.getAsks() >= 2; }));
    passes(1);
    EXPECT_EQ(r->getState(), StreamingRequest::StateFree);
}

// A file written by the chunk writer, read for its headers only, then its
// samples streamed through the thread from the data chunk's offset.
TEST_F(StreamingThreadTest, AStreamedDataChunkArrivesWholeEndToEnd) {
    sorn::RiffChunkManager::createSingleton();
    const std::vector<u8> samples = soundtest::streamingBytes(200000);
    const u8 fmt[16] = {0, 2, 0, 2, 0, 0, 0x7D, 0, 0, 0, 0xFA, 0, 0, 8, 0, 4};
    sorn::RiffChunk* root = sorn::RiffChunk::create();
    root->setList("RIFF", "WAVE");
    sorn::RiffChunk* fmtChunk = sorn::RiffChunk::create();
    ASSERT_TRUE(fmtChunk->setLeaf("fmt ", fmt, sizeof(fmt)));
    root->addChild(fmtChunk);
    sorn::RiffChunk* data = sorn::RiffChunk::create();
    ASSERT_TRUE(data->setLeaf("datS", samples.data(), u32(samples.size())));
    root->addChild(data);
    root->computeSizes();
    sorn::WaveFile written;
    written.setRoot(root);
    sorn::MemoryStream out;
    sorn::Serializer writer(&out);
    written.serialize(writer);
    ASSERT_FALSE(writer.hasError());
    const std::vector<u8> file(out.getWritten().begin(), out.getWritten().end());

    // Headers only: the samples stay on "disc".
    sorn::RiffChunkManager::singleton()->m_loadData = false;
    sorn::MemoryStream disc(file.data(), file.size());
    sorn::Serializer reader(&disc);
    sorn::WaveFile headers;
    ASSERT_TRUE(headers.read(reader));
    EXPECT_EQ(headers.getChunkData("datS"), nullptr);
    const u32 offset = headers.getChunkOffsetInStream("datS");
    ASSERT_EQ(headers.getChunkSize("datS"), 200000u);
    EXPECT_EQ(offset, 8u + 4 + 8 + 16 + 8);

    // A prebuffer of one nominal buffer, then the thread.
    const u64 buffer = 36608;
    sorn::SeekableStreamPart window;
    window.set(&disc, offset, 200000);
    std::vector<u8> preload(buffer);
    ASSERT_EQ(window.read(preload.data(), buffer), buffer);
    sorn::AsyncReadStreamer streamer;
    ASSERT_TRUE(streamer.allocateBuffers(buffer));
    streamer.setStreamingThread(&thread);
    streamer.setStreamData(preload.data(), buffer, &window, nullptr);
    streamer.seek(0, 0);
    thread.open();
    ASSERT_TRUE(thread.start());
    std::vector<u8> drained;
    std::vector<u8> chunk(4096);
    ASSERT_TRUE(advanceUntil([&] {
        streamer.update(true);
        const u64 n = streamer.read(chunk.data(), chunk.size());
        drained.insert(drained.end(), chunk.begin(), chunk.begin() + n);
        return drained.size() >= samples.size();
    }));
    EXPECT_EQ(drained.size(), samples.size());
    EXPECT_TRUE(drained == samples);
    EXPECT_EQ(streamer.getPosition(), 200000u);
    EXPECT_TRUE(endThread());
    sorn::RiffChunkManager::destroySingleton();
}

// Counts its passes.
class CountedPassesThread : public sorn::StreamingThread {
public:
    bool canProcessRequest() override {
        ++passes;
        return true;
    }
    std::atomic<u32> passes{0};
};

// The passes fall on a grid of 15 ms from the loop's start, whatever steps
// the clock takes and whenever the thread wakes: once the thread rests,
// every pass due by the clock has run and none more. (Passes timed from
// each wake would fall a pass behind after a few frames of 1/60 s.)
TEST_F(StreamingThreadTest, PassesKeepToTheirGridAndRestOnceEveryDuePassRan) {
    CountedPassesThread grid;
    EXPECT_FALSE(grid.isResting());
    const OSTime start = OSGetTime();
    ASSERT_TRUE(grid.start());
    auto untilResting = [&] {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!grid.isResting()) {
            if (std::chrono::steady_clock::now() > giveUp)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(20));
        }
        return true;
    };
    ASSERT_TRUE(untilResting());
    EXPECT_EQ(grid.passes.load(), 1u);
    const OSTime pass = OSMillisecondsToTicks(sorn::StreamingThread::PassMilliseconds);
    for (u32 frame = 0; frame < 24; ++frame) {
        // A frame of 1/60 s in two steps, the thread not waited for between.
        HostAdvanceTime(OSMillisecondsToTicks(1));
        HostAdvanceTime(OS_TIMER_CLOCK / 60 - OSMillisecondsToTicks(1));
        ASSERT_TRUE(untilResting()) << frame;
        EXPECT_EQ(grid.passes.load(), u32((OSGetTime() - start) / pass) + 1) << frame;
    }
    grid.stop();
    EXPECT_TRUE(advanceUntil([&] { return !grid.isRunning(); }));
    EXPECT_FALSE(grid.isResting());
}

} // namespace sorn_streaming_thread_test
