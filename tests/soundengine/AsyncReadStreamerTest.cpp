// The double-buffered streamer over a memory source, with the streaming
// thread's passes run on the test's own thread (the thread is not started):
// what it asks for, and what read gives back from the preload and the two
// buffers.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "soundengine/AsyncReadStreamer.h"
#include "soundengine/StreamingThread.h"
#include "tests/soundengine/StreamingSupport.h"

namespace sorn_streamer_test {

using sorn::AsyncReadStreamer;
using sorn::StreamingRequest;
using soundtest::RecordingSource;

struct Range {
    u64 position, size;
};

class AsyncReadStreamerTest : public ::testing::Test {
protected:
    // A streamer over a source of n bytes whose first preload bytes are in
    // memory.
    void setUp(u64 n, u64 preload, u64 buffer) {
        source = std::make_unique<RecordingSource>(soundtest::streamingBytes(n));
        ASSERT_TRUE(streamer.allocateBuffers(buffer));
        streamer.setStreamingThread(&thread);
        ASSERT_TRUE(streamer.setStreamData(preload ? const_cast<u8*>(source->getBytes().data()) : nullptr, preload,
                                           source.get(), this));
    }
    // An update that may ask, then the thread's pass (which serves it).
    void pump(u32 n) {
        for (u32 i = 0; i < n; ++i) {
            streamer.update(true);
            thread.processPass();
        }
        streamer.update(true);
    }
    std::vector<Range> threadReads() const {
        std::vector<Range> out;
        for (const RecordingSource::Read& r : source->getReads())
            out.push_back({r.position, r.size});
        return out;
    }
    // Reads n bytes and checks they are the source's at the position.
    u64 readChecked(u64 n) {
        const u64 at = streamer.getPosition();
        std::vector<u8> got(n, 0xEE);
        const u64 count = streamer.read(got.data(), n);
        EXPECT_LE(at + count, source->getBytes().size());
        EXPECT_EQ(memcmp(got.data(), source->getBytes().data() + at, count), 0) << "at " << at;
        return count;
    }

    sorn::StreamingThread thread;
    std::unique_ptr<RecordingSource> source;
    AsyncReadStreamer streamer;
};

TEST_F(AsyncReadStreamerTest, ReadsComeFromThePreloadAndTheBuffersInTurn) {
    struct Case {
        const char* name;
        u64 sourceSize, preload, buffer;
        u32 pumps;
        std::vector<Range> threadReads; // what the thread was asked, in order
        std::vector<u64> reads;         // sizes asked of read
        std::vector<u64> got;           // and what it gave
    };
    const Case cases[] = {
        {"a source no longer than its preload asks for nothing", 100, 100, 16, 3, {}, {150}, {100}},
        {"a tail of at most twice the buffer is one read", 100, 40, 32, 2, {{40, 60}}, {100}, {100}},
        {"a longer tail is a buffer, then the rest at once", 105, 40, 32, 2, {{40, 32}, {72, 33}}, {105}, {72}},
        {"across the preload and a buffer", 200, 10, 32, 2, {{10, 32}, {42, 32}}, {20}, {20}},
        {"across two buffers", 200, 0, 32, 2, {{0, 32}, {32, 32}}, {20, 30}, {20, 30}},
        {"over three ranges only the first two", 200, 10, 32, 2, {{10, 32}, {42, 32}}, {70, 40}, {42, 32}},
        {"past the data nothing, and the position stays", 200, 0, 32, 1, {{0, 32}}, {32, 10}, {32, 0}},
        {"nothing before the thread has read", 200, 0, 32, 0, {}, {8}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        streamer.reinit();
        setUp(c.sourceSize, c.preload, c.buffer);
        pump(c.pumps);
        const std::vector<Range> asked = threadReads();
        ASSERT_EQ(asked.size(), c.threadReads.size());
        for (size_t i = 0; i < asked.size(); ++i) {
            EXPECT_EQ(asked[i].position, c.threadReads[i].position) << i;
            EXPECT_EQ(asked[i].size, c.threadReads[i].size) << i;
        }
        u64 expectedPosition = 0;
        for (size_t i = 0; i < c.reads.size(); ++i) {
            EXPECT_EQ(readChecked(c.reads[i]), c.got[i]) << "read " << i;
            expectedPosition += c.got[i];
            EXPECT_EQ(streamer.getPosition(), expectedPosition) << "read " << i;
        }
        EXPECT_EQ(streamer.getSize(), c.sourceSize);
    }
}

// Drained while it streams, the buffers take turns and every byte arrives
// once, in order.
TEST_F(AsyncReadStreamerTest, DrainingAlternatesTheBuffers) {
    setUp(1000, 100, 64);
    std::vector<u8> drained;
    for (int frame = 0; frame < 200 && drained.size() < 1000; ++frame) {
        streamer.update(true);
        thread.processPass();
        u8 chunk[50];
        const u64 n = streamer.read(chunk, sizeof(chunk));
        drained.insert(drained.end(), chunk, chunk + n);
    }
    EXPECT_EQ(drained, source->getBytes());
    const std::vector<RecordingSource::Read> reads = source->getReads();
    ASSERT_GE(reads.size(), 3u);
    u64 next = 100;
    for (size_t i = 0; i < reads.size(); ++i) {
        EXPECT_EQ(reads[i].position, next) << i;
        // A buffer at a time; the last one takes the tail of up to twice that.
        EXPECT_EQ(reads[i].size, i + 1 < reads.size() ? 64u : 1000u - next) << i;
        EXPECT_EQ(reads[i].destination, streamer.getBufferData(i % 2)) << i;
        next += reads[i].size;
    }
    EXPECT_EQ(next, 1000u);
}

TEST_F(AsyncReadStreamerTest, OnlyARewindSeeks) {
    setUp(200, 10, 32);
    pump(1);
    u8 got[16];
    ASSERT_EQ(streamer.read(got, 16), 16u);
    EXPECT_FALSE(streamer.seek(10, 0));
    EXPECT_FALSE(streamer.seek(4, 1));
    EXPECT_EQ(streamer.getPosition(), 16u);
    EXPECT_TRUE(streamer.seek(0, 0));
    EXPECT_EQ(streamer.getPosition(), 0u);
    EXPECT_EQ(streamer.getSize(), 200u);
    // The preload is still there to read from the start.
    EXPECT_EQ(readChecked(10), 10u);
}

// Back to idle, the streamer forgets the preload with the rest of the
// data: its owner may free it.
TEST_F(AsyncReadStreamerTest, ReinitForgetsTheDataAndThePreload) {
    setUp(200, 50, 32);
    pump(1);
    streamer.reinit();
    u8 got[16];
    EXPECT_EQ(streamer.read(got, 16), 0u);
    EXPECT_EQ(streamer.getSize(), 0u);
    EXPECT_EQ(streamer.getRequestPosition(), 0u);
    EXPECT_EQ(streamer.getBufferFilled(0), 0u);
    streamer.update(true);
    EXPECT_EQ(streamer.getBufferRequest(0), nullptr);
}

TEST_F(AsyncReadStreamerTest, UpdateWithoutReadsOnlyTakesFinishedOnes) {
    setUp(200, 0, 32);
    streamer.update(true);
    thread.processPass();
    streamer.update(false);
    EXPECT_EQ(streamer.getBufferFilled(0), 32u);
    EXPECT_EQ(streamer.getBufferRequest(0), nullptr);
    EXPECT_EQ(streamer.getBufferRequest(1), nullptr);
    EXPECT_EQ(streamer.getRequestPosition(), 32u);
    EXPECT_TRUE(streamer.canReinit());
}

// New data replaces the old at the next update that may read: what was
// asked of the old source is thrown away.
TEST_F(AsyncReadStreamerTest, NewDataResetsTheBuffersOnceTheReadsAreIn) {
    setUp(200, 0, 32);
    pump(1); // buffer 0 holds [0, 32), buffer 1 is asked for [32, 64)
    RecordingSource other(soundtest::streamingBytes(300));
    ASSERT_TRUE(streamer.setStreamData(nullptr, 0, &other, nullptr));
    streamer.update(true); // still busy: the old request is pending
    EXPECT_NE(streamer.getBufferRequest(1), nullptr);
    thread.processPass();
    streamer.update(true); // the old read is taken, then the reset, then a new request
    EXPECT_EQ(streamer.getBufferFilled(0), 0u);
    EXPECT_EQ(streamer.getBufferFilled(1), 0u);
    ASSERT_NE(streamer.getBufferRequest(0), nullptr);
    EXPECT_EQ(streamer.getBufferRequest(0)->getSource(), &other);
    EXPECT_EQ(streamer.getBufferRequest(0)->getOffset(), 0u);
    EXPECT_EQ(streamer.getSize(), 200u); // the total size stays until a rewind
    EXPECT_TRUE(streamer.seek(0, 0));
    EXPECT_EQ(streamer.getSize(), 300u);
    streamer.reinit();
}

TEST_F(AsyncReadStreamerTest, AFullRequestTableLeavesTheBufferFreeUntilTheNextUpdate) {
    RecordingSource filler(soundtest::streamingBytes(16));
    u8 sink[sorn::StreamingThread::RequestCount];
    std::vector<StreamingRequest*> taken;
    for (u32 i = 0; i < sorn::StreamingThread::RequestCount; ++i)
        taken.push_back(thread.addReadRequest(&filler, 0, 1, &sink[i]));
    setUp(200, 0, 32);
    streamer.update(true);
    EXPECT_EQ(streamer.getBufferRequest(0), nullptr);
    EXPECT_EQ(streamer.getBufferFilled(0), 0u);
    // One request is served and given back: the streamer gets it.
    thread.processPass();
    thread.closeReadRequest(taken[0]);
    thread.processPass();
    streamer.update(true);
    ASSERT_NE(streamer.getBufferRequest(0), nullptr);
    EXPECT_EQ(streamer.getBufferRequest(0), taken[0]);
    EXPECT_EQ(streamer.getBufferStart(0), 0u);
    streamer.reinit();
}

TEST_F(AsyncReadStreamerTest, BuffersAreTwiceTheNominalSizeAndZeroed) {
    ASSERT_TRUE(streamer.allocateBuffers(36608));
    EXPECT_EQ(streamer.getNominalBufferSize(), 36608u);
    for (u32 b = 0; b < 2; ++b) {
        const u8* data = static_cast<const u8*>(streamer.getBufferData(b));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data[0], 0);
        EXPECT_EQ(data[2 * 36608 - 1], 0);
    }
    streamer.freeBuffers();
    EXPECT_EQ(streamer.getNominalBufferSize(), 0u);
    EXPECT_EQ(streamer.getBufferData(0), nullptr);
    // A size that cannot be had leaves no buffers.
    EXPECT_FALSE(streamer.allocateBuffers(u64(1) << 40));
    EXPECT_EQ(streamer.getBufferData(0), nullptr);
    EXPECT_EQ(streamer.getBufferData(1), nullptr);
    EXPECT_EQ(streamer.getNominalBufferSize(), 0u);
}

} // namespace sorn_streamer_test
