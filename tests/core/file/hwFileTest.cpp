/*
 * Runs hwFile against an emulated disc drive whose root is a temporary directory. The fixture
 * writes real files there, and each test then compares three views of an operation: the bytes the
 * caller gets, the results passed to the file layer's callback, and the log of reads the drive
 * received. Injected faults, a settable drive status and a virtual clock produce failures and
 * delays on demand. Root, drive, callback and clock are global state, so each has to be put back
 * before the next test.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <sdk/dvd/DVDHost.h>
#include <sdk/host/HostConfig.h>
#include <sdk/os/OS.h>

#include "core/file/hwFile.h"
#include "core/string/String.h"

namespace {

namespace fs = std::filesystem;
using ZOK::FileOperation;
using ZOK::hwFile;
using ZOK::String;

// Records every result the file layer reports and answers through `answer`.
struct CallbackLog {
    // Guards calls, because results are also reported from the reader threads that some tests
    // start.
    std::mutex lock;
    std::vector<std::pair<int, int>> calls; // (operation, result)
    int (*answer)(FileOperation, int) = nullptr;
};
CallbackLog g_log;

// The file layer goes on with the value returned here, not with the one it reported. Passing the
// result through therefore leaves its behaviour unchanged, while answering 0 for a failed read
// suppresses the retry.
int recordingCallback(FileOperation op, int result) {
    std::lock_guard<std::mutex> g(g_log.lock);
    g_log.calls.emplace_back(int(op), result);
    return g_log.answer ? g_log.answer(op, result) : result;
}

std::vector<std::pair<int, int>> callsOf(FileOperation op) {
    std::lock_guard<std::mutex> g(g_log.lock);
    std::vector<std::pair<int, int>> out;
    for (auto const& c : g_log.calls)
        if (c.first == int(op))
            out.push_back(c);
    return out;
}

class hwFileTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this has to be a writable array.
        char tmpl[] = "/tmp/zok_hwfile_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        // The configuration keeps a pointer into m_root, so m_root must not change while a test
        // runs. TearDown clears the pointer before the string is destroyed.
        HostGetConfig()->discRoot = m_root.c_str();
        DVDHostReset();
        g_log.calls.clear();
        g_log.answer = nullptr;
        m_previous = ZOK::File::setOnFileOperationResultCallback(recordingCallback);
    }
    void TearDown() override {
        ZOK::File::setOnFileOperationResultCallback(m_previous);
        HostGetConfig()->discRoot = nullptr;
        DVDHostReset();
        // With an error code, remove_all reports a failure without throwing, so cleanup cannot end
        // the test run.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    std::vector<u8> writeFile(std::string const& rel, size_t size) {
        fs::path p = fs::path(m_root) / rel;
        fs::create_directories(p.parent_path());
        std::vector<u8> bytes(size);
        // i * 131 alone repeats every 256 bytes. Mixing in i >> 8 makes neighbouring blocks
        // differ: byte 0 is 0 and byte 256 is 1, so data from the wrong block is noticed.
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<u8>((i * 131) ^ (i >> 8));
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a test opens it.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(size));
        return bytes;
    }

    static DVDHostRead readAt(u32 index) {
        DVDHostRead r{};
        EXPECT_TRUE(DVDHostGetRead(index, &r));
        return r;
    }

    std::string m_root;
    ZOK::FileOperationResultCallback m_previous = nullptr;
};

TEST_F(hwFileTest, OpensIgnoringCaseAndBackslashes) {
    writeFile("World/Level_1/Scene.ISC", 40);
    hwFile f;
    EXPECT_TRUE(f.open(String("world\\LEVEL_1\\scene.isc"), 2, 0));
    EXPECT_TRUE(f.isOpen());
    EXPECT_EQ(f.getLength(), 40u);
    // A handle with all bits set means that no file is open; zero is not the marker.
    EXPECT_NE(f.getHandle(), reinterpret_cast<void*>(~uPtr(0)));
    f.close();
    EXPECT_EQ(f.getHandle(), reinterpret_cast<void*>(~uPtr(0)));
    EXPECT_EQ(f.getLength(), 0u);

    EXPECT_TRUE(hwFile::exists(String("WORLD/level_1/SCENE.isc")));
    EXPECT_FALSE(hwFile::exists(String("world/level_1/none.isc")));
    auto exists = callsOf(ZOK::FileOperation_Exists);
    ASSERT_EQ(exists.size(), 2u);
    EXPECT_EQ(exists[0].second, 1);
    EXPECT_EQ(exists[1].second, 0);

    String const norm = hwFile::normalizeWIIPath(String("a\\b\\c.ckd"));
    EXPECT_TRUE(norm == "a/b/c.ckd");
}

TEST_F(hwFileTest, MissingFileIsTriedTwiceThenFails) {
    hwFile f;
    EXPECT_FALSE(f.open(String("none.bin"), 2, 0));
    EXPECT_FALSE(f.isOpen());
    auto opens = callsOf(ZOK::FileOperation_Open);
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[0].second, -1);
    EXPECT_EQ(opens[1].second, -1);
    u8 buf[4];
    u32 count = 7;
    // The count is set to 0 even when no file is open, so a caller that looks only at the count
    // never sees the old 7.
    EXPECT_FALSE(f.read(buf, 4, &count));
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(f.seek(3, 0), 0);
}

TEST_F(hwFileTest, LookupFailureRecoversOnRetryAndOpenFailureFails) {
    writeFile("a.bin", 64);
    // One failed lookup is used up by the first attempt, and the automatic second attempt
    // succeeds.
    DVDHostInjectFault("a.bin", DVD_HOST_FAULT_LOOKUP, 1);
    hwFile f;
    EXPECT_TRUE(f.open(String("a.bin"), 2, 0));
    auto opens = callsOf(ZOK::FileOperation_Open);
    ASSERT_EQ(opens.size(), 2u);
    EXPECT_EQ(opens[0].second, -1);
    EXPECT_GE(opens[1].second, 0);

    // A failure in the open step itself is not retried, unlike a failed lookup: one fault is
    // enough to fail the call. It also leaves f closed, although f had the file open before.
    DVDHostInjectFault("a.bin", DVD_HOST_FAULT_OPEN, 1);
    EXPECT_FALSE(f.open(String("a.bin"), 2, 0));
    EXPECT_FALSE(f.isOpen());
    EXPECT_TRUE(f.open(String("a.bin"), 2, 0));
}

TEST_F(hwFileTest, OverlongPathIsRefusedWithoutDiscAccess) {
    std::string const longName(DVD_MAX_PATH + 10, 'x');
    hwFile f;
    EXPECT_FALSE(f.open(String(longName.c_str()), 2, 0));
    // The callback saw nothing, so the length is checked before the first attempt.
    EXPECT_TRUE(callsOf(ZOK::FileOperation_Open).empty());
    EXPECT_FALSE(hwFile::exists(String(longName.c_str())));
}

// One read request, the offset and length of the first drive read it must cause, and the byte
// count the caller must get.
struct ChunkCase {
    char const* name;
    u32 fileSize;
    u32 position;
    u32 n;
    u32 expectedOffset;
    u32 expectedLength;
    u32 expectedCount;
};

// Each first read misses the cache once; the chunk read is fixed by the file
// size, the position and the size asked for.
TEST_F(hwFileTest, CacheRefillChunks) {
    // Position 10 rounds down to offset 8, and the bytes up to 110 plus 8192 of read-ahead round
    // up to 8320. Near the end of the file the chunk moves back to stop there: 12256 + 8224 =
    // 20480. The 100-byte file is read as 128, the next multiple of 32. The request for 40000
    // starts with a capped read of 16384 and needs more reads after it.
    ChunkCase const cases[] = {
        {"100 at 10 of 50 KB", 51200, 10, 100, 8, 8320, 100},
        {"last 10 of 20480", 20480, 20470, 10, 12256, 8224, 10},
        {"whole 100-byte file", 100, 0, 200, 0, 128, 100},
        {"big read capped at 16 KB", 51200, 0, 40000, 0, 16384, 40000},
    };
    for (ChunkCase const& c : cases) {
        SCOPED_TRACE(c.name);
        DVDHostReset();
        auto const bytes = writeFile("f.bin", c.fileSize);
        hwFile f;
        ASSERT_TRUE(f.open(String("f.bin"), 2, 0));
        EXPECT_EQ(f.seek(c.position, 0), c.position);
        // The filler shows any byte written beyond the count, such as the rounding from 100 to 128
        // bytes leaking to the caller.
        std::vector<u8> out(c.n, 0xEE);
        u32 count = 0;
        EXPECT_TRUE(f.read(out.data(), c.n, &count));
        EXPECT_EQ(count, c.expectedCount);
        EXPECT_EQ(std::memcmp(out.data(), bytes.data() + c.position, count), 0);
        for (u32 i = count; i < c.n; ++i)
            ASSERT_EQ(out[i], 0xEE) << "byte past the end of the file handed out at " << i;
        ASSERT_GE(DVDHostGetReadCount(), 1u);
        DVDHostRead const first = readAt(0);
        EXPECT_EQ(first.offset, c.expectedOffset);
        EXPECT_EQ(first.length, c.expectedLength);
        EXPECT_EQ(first.priority, DVD_PRIO_MEDIUM);
    }
}

TEST_F(hwFileTest, SmallReadsAreServedFromTheReadAhead) {
    auto const bytes = writeFile("f.bin", 51200);
    hwFile f;
    ASSERT_TRUE(f.open(String("f.bin"), 2, 0));
    f.seek(10, 0);
    u8 out[8000];
    // Loads the range from 8 to 8328. The next two reads end at 210 and 8210, so both are served
    // from memory.
    ASSERT_TRUE(f.read(out, 100));
    EXPECT_EQ(DVDHostGetReadCount(), 1u);
    ASSERT_TRUE(f.read(out, 100));  // the next 100: no disc access
    ASSERT_TRUE(f.read(out, 8000)); // still inside the 8 KB read ahead
    EXPECT_EQ(DVDHostGetReadCount(), 1u);
    EXPECT_EQ(std::memcmp(out, bytes.data() + 210, 8000), 0);
    EXPECT_EQ(f.getPosition(), 8210u);
    // Seeking back inside the cached range needs no disc access either.
    EXPECT_EQ(f.seek(50, 0), 50);
    ASSERT_TRUE(f.read(out, 10));
    EXPECT_EQ(std::memcmp(out, bytes.data() + 50, 10), 0);
    EXPECT_EQ(DVDHostGetReadCount(), 1u);
    // A read across the end of the cached range takes one more disc read.
    f.seek(8300, 0);
    // 8300 to 8400 crosses the end of the range at 8328, so the first 28 bytes can come from
    // memory and the rest needs the drive.
    ASSERT_TRUE(f.read(out, 100));
    EXPECT_EQ(std::memcmp(out, bytes.data() + 8300, 100), 0);
    EXPECT_EQ(DVDHostGetReadCount(), 2u);
}

TEST_F(hwFileTest, RandomReadsMatchTheFileAndKeepDriveRules) {
    u32 const size = 70001;
    auto const bytes = writeFile("r.bin", size);
    hwFile f;
    ASSERT_TRUE(f.open(String("r.bin"), 2, 0));
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 rng(42);
    std::vector<u8> out(40000);
    for (int i = 0; i < 300; ++i) {
        // Reaches up to 49 bytes past the end, where a read must give 0 bytes. Testing pos against
        // size first keeps the unsigned size - pos below from wrapping.
        u32 const pos = rng() % (size + 50);
        u32 const n = (i % 10 == 0) ? rng() % 40000 : rng() % 700;
        f.seek(pos, 0);
        u32 count = 0;
        f.read(out.data(), n, &count);
        u32 const expected = pos >= size ? 0 : std::min(n, size - pos);
        ASSERT_EQ(count, expected) << "pos " << pos << " n " << n;
        ASSERT_EQ(std::memcmp(out.data(), bytes.data() + pos, count), 0);
    }
    u32 const reads = DVDHostGetReadCount();
    for (u32 i = reads > 256 ? reads - 256 : 0; i < reads; ++i) {
        DVDHostRead const r = readAt(i);
        // Offsets must be multiples of 4 and lengths multiples of 32, up to 16384. A read may pass
        // the end of the file only through that rounding: 70001 becomes 70016.
        EXPECT_EQ(r.offset % 4, 0u);
        EXPECT_EQ(r.length % 32, 0u);
        EXPECT_LE(r.length, 16384u);
        EXPECT_LT(r.offset, size);
        EXPECT_LE(r.offset + r.length, (size + 31u) & ~31u);
    }
    // Sequential reading of the whole file reads each byte about once.
    DVDHostReset();
    hwFile g;
    ASSERT_TRUE(g.open(String("r.bin"), 2, 0));
    std::vector<u8> all;
    u8 piece[1000];
    u32 count = 0;
    // 70001 bytes make 70 full pieces and one of a single byte. That short read still returns
    // true, so its byte is kept; only the read after it, with nothing left, ends the loop.
    while (g.read(piece, sizeof(piece), &count))
        all.insert(all.end(), piece, piece + count);
    EXPECT_EQ(all, bytes);
    EXPECT_LE(DVDHostGetReadCount(), size / 8192 + 2);
}

// Long reads into buffers the drive can fill skip the cache; whatever the
// buffer's alignment, the caller gets the file's bytes and not one byte more,
// and the drive sees only reads it accepts.
TEST_F(hwFileTest, LongReadsIntoAnyBufferMatchTheFileAndStopAtTheirEnd) {
    u32 const size = 70001;
    auto const bytes = writeFile("l.bin", size);
    struct Case {
        u32 bufferOffset; // from a 32-byte boundary
        u32 position;
        u32 n;
    };
    // The cases vary buffer alignment, start and end. Position 3 is no multiple of 4, and offsets
    // 8 and 16 misalign the buffer. 53600 + 16416 = 70016 asks for 15 bytes more than the file
    // has, while 53601 + 16400 stops exactly at its end.
    Case const cases[] = {
        {0, 0, 40000},     {0, 0, size},      {0, 64, 50001},    {0, 3, 40000},      {8, 0, 40000},
        {0, 40000, 40000}, {0, 53600, 16416}, {0, 53601, 16400}, {16, 20000, 33333}, {0, 0, 16384},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(testing::Message() << "buffer+" << c.bufferOffset << " pos " << c.position << " n " << c.n);
        DVDHostReset();
        hwFile f;
        ASSERT_TRUE(f.open(String("l.bin"), 2, 0));
        // A small read first, so that the cache holds a range of its own.
        u8 head[10];
        ASSERT_TRUE(f.read(head, 10));
        // Alignment takes up to 31 bytes and the offset up to 16, so at least 81 marker bytes
        // remain behind the request.
        std::vector<u8> storage(c.n + 128, 0xEE);
        u8* out = storage.data();
        // Moves up to the next 32-byte boundary. The outer mask turns 32 into 0 when the address
        // is already aligned.
        out += (32 - (reinterpret_cast<uintptr_t>(out) & 31)) & 31;
        out += c.bufferOffset;
        u32 const spare = static_cast<u32>(storage.data() + storage.size() - out);
        std::fill(storage.begin(), storage.end(), 0xEE);
        f.seek(c.position, 0);
        u32 count = 0;
        EXPECT_TRUE(f.read(out, c.n, &count));
        u32 const expected = std::min(c.n, size - c.position);
        ASSERT_EQ(count, expected);
        EXPECT_EQ(std::memcmp(out, bytes.data() + c.position, count), 0);
        for (u32 i = count; i < spare; ++i)
            ASSERT_EQ(out[i], 0xEE) << "byte written past the read at " << i;
        EXPECT_EQ(f.getPosition(), c.position + count);
        // The file goes on from there, and what was cached before is still right.
        u8 next[10] = {};
        u32 more = 0;
        if (c.position + count < size) {
            EXPECT_TRUE(f.read(next, 10, &more));
            EXPECT_EQ(std::memcmp(next, bytes.data() + c.position + count, more), 0);
        }
        f.seek(0, 0);
        ASSERT_TRUE(f.read(head, 10));
        EXPECT_EQ(std::memcmp(head, bytes.data(), 10), 0);
        for (u32 i = 0; i < DVDHostGetReadCount(); ++i) {
            DVDHostRead const r = readAt(i);
            EXPECT_EQ(r.offset % 4, 0u);
            EXPECT_EQ(r.length % 32, 0u);
            EXPECT_LE(r.length, 16384u);
            EXPECT_LE(r.offset + r.length, (size + 31u) & ~31u);
        }
    }
}

TEST_F(hwFileTest, SeekOrigins) {
    writeFile("f.bin", 100);
    hwFile f;
    ASSERT_TRUE(f.open(String("f.bin"), 2, 0));
    // Origin 2 counts back from the end: 100 - 16 = 84. Origin 1 adds to the current position,
    // giving 84 + 6 = 90 and then 90 - 80 = 10.
    EXPECT_EQ(f.seek(16, 2), 84);
    EXPECT_EQ(f.seek(6, 1), 90);
    EXPECT_EQ(f.seek(-80, 1), 10);
    EXPECT_EQ(f.seek(0, 0), 0);
    u8 b[20];
    EXPECT_TRUE(f.read(b, 20));
    EXPECT_EQ(f.seek(0, 2), 100);
    u32 count = 5;
    EXPECT_FALSE(f.read(b, 20, &count)); // at the end: nothing
    EXPECT_EQ(count, 0u);
}

TEST_F(hwFileTest, OneReadFailureIsRetried) {
    auto const bytes = writeFile("f.bin", 1000);
    hwFile f;
    ASSERT_TRUE(f.open(String("f.bin"), 2, 0));
    // The last argument is the number of reads to fail. After one failure the second try succeeds,
    // and the caller sees only a complete read.
    DVDHostInjectFault("f.bin", DVD_HOST_FAULT_READ, 1);
    std::vector<u8> out(1000);
    u32 count = 0;
    EXPECT_TRUE(f.read(out.data(), 1000, &count));
    EXPECT_EQ(count, 1000u);
    EXPECT_EQ(std::memcmp(out.data(), bytes.data(), 1000), 0);
    EXPECT_EQ(DVDHostGetReadCount(), 2u);
    auto reads = callsOf(ZOK::FileOperation_Read);
    ASSERT_EQ(reads.size(), 2u);
    EXPECT_EQ(reads[0].second, DVD_STATE_FATAL_ERROR);
    EXPECT_EQ(reads[1].second, DVD_STATE_END);
}

int excuseEverything(FileOperation, int) { return 0; }

// A read that keeps failing ends the read with false; what the cache held
// from before is delivered, nothing stale after it, and the read ends.
TEST_F(hwFileTest, PersistentReadFailureReportsFailureWithoutStaleBytes) {
    auto const bytes = writeFile("f.bin", 51200);
    for (int excuse = 0; excuse < 2; ++excuse) {
        SCOPED_TRACE(excuse ? "callback answers 0" : "callback keeps the status");
        DVDHostReset();
        g_log.answer = excuse ? excuseEverything : nullptr;
        hwFile f;
        ASSERT_TRUE(f.open(String("f.bin"), 2, 0));
        u8 first[100];
        ASSERT_TRUE(f.read(first, 100)); // cache now holds [0, 8320)
        u32 const before = DVDHostGetReadCount();
        // With -1 the reads keep failing until the fault is set to 0 below.
        DVDHostInjectFault("f.bin", DVD_HOST_FAULT_READ, -1);
        f.seek(8300, 0);
        std::vector<u8> out(5000, 0xEE);
        u32 count = 0;
        EXPECT_FALSE(f.read(out.data(), 5000, &count));
        // The cached range ends at 8320, so 8320 - 8300 = 20 bytes can still be delivered before
        // the failure.
        EXPECT_EQ(count, 20u); // the cached tail only
        EXPECT_EQ(std::memcmp(out.data(), bytes.data() + 8300, 20), 0);
        for (u32 i = 20; i < out.size(); ++i)
            ASSERT_EQ(out[i], 0xEE) << i;
        u32 const tries = DVDHostGetReadCount() - before;
        // An answer of 0 from the callback stops the second try, but the read still has to return
        // false.
        EXPECT_EQ(tries, excuse ? 1u : 2u);
        // Asking again neither loops nor hands out stale cache bytes.
        f.seek(9000, 0);
        EXPECT_FALSE(f.read(out.data(), 100, &count));
        EXPECT_EQ(count, 0u);
        DVDHostInjectFault("f.bin", DVD_HOST_FAULT_READ, 0);
        f.seek(9000, 0);
        EXPECT_TRUE(f.read(out.data(), 100, &count));
        EXPECT_EQ(std::memcmp(out.data(), bytes.data() + 9000, 100), 0);
    }
    g_log.answer = nullptr;
}

TEST_F(hwFileTest, BigWaitRisesAfterOneSecondOfReadsInFlight) {
    writeFile("f.bin", 256);
    HostSetVirtualClock(1);
    // The flag is static and stays set once raised, so a value from an earlier test would spoil
    // the checks.
    hwFile::m_BigWait = 0;

    // A read that finishes at once never raises it.
    {
        hwFile f;
        ASSERT_TRUE(f.open(String("f.bin"), 2, 0));
        u8 b[16];
        ASSERT_TRUE(f.read(b, 16));
        EXPECT_EQ(hwFile::m_ReadCounter.load(), 0u);
        HostAdvanceTime(OSSecondsToTicks(2));
        EXPECT_EQ(hwFile::m_BigWait.load(), 0);
    }

    // A read held by the drive for a second raises it.
    DVDHostSetDriveStatus(DVD_STATE_COVER_OPEN);
    std::atomic<bool> done{false};
    std::thread reader([&] {
        hwFile f;
        u8 b[16];
        bool const opened = f.open(String("f.bin"), 2, 0);
        bool const read = opened && f.read(b, 16);
        EXPECT_TRUE(read);
        done = true;
    });
    // The limit uses real time because the virtual clock moves only when the test advances it. It
    // keeps a missing read from hanging the loop.
    auto const limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (hwFile::m_ReadCounter.load() == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    ASSERT_EQ(hwFile::m_ReadCounter.load(), 1u);
    // The count and the alarm change together with interrupts disabled: once
    // we get them, the alarm is set.
    OSRestoreInterrupts(OSDisableInterrupts());
    HostAdvanceTime(OSMillisecondsToTicks(500));
    // 500 ms is short of the second. The next step makes 1100 ms, and the loop then waits because
    // the flag is raised on another thread.
    EXPECT_EQ(hwFile::m_BigWait.load(), 0);
    HostAdvanceTime(OSMillisecondsToTicks(600));
    while (hwFile::m_BigWait.load() == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    EXPECT_EQ(hwFile::m_BigWait.load(), 1);
    EXPECT_FALSE(done.load());
    // Lets the held read finish. This must come before the join, which would otherwise wait for a
    // read that cannot end.
    DVDHostSetDriveStatus(DVD_STATE_END);
    reader.join();
    EXPECT_TRUE(done.load());
    EXPECT_EQ(hwFile::m_ReadCounter.load(), 0u);
    EXPECT_TRUE(hwFile::m_BigWaitInitDone.load());
    hwFile::m_BigWait = 0; // what the disc-error thread does once resolved
    HostSetVirtualClock(0);
}

// The alarm's thread sleeps on the deadline of a read that already ended when
// the next one starts: the new read's own second still counts from its start.
TEST_F(hwFileTest, BigWaitCountsFromTheReadInFlightNotAnEarlierOne) {
    writeFile("f.bin", 256);
    HostSetVirtualClock(1);
    hwFile::m_BigWait = 0;
    {
        hwFile f;
        ASSERT_TRUE(f.open(String("f.bin"), 2, 0));
        u8 b[16];
        ASSERT_TRUE(f.read(b, 16));
    }
    // The first read's deadline lies at 1000 ms. The second read starts at 500 ms, so its own
    // deadline is 1500 ms. The steps below reach 1100 ms, where the flag must still be down, and
    // then 1600 ms, where it must rise.
    HostAdvanceTime(OSMillisecondsToTicks(500));
    DVDHostSetDriveStatus(DVD_STATE_COVER_OPEN);
    std::thread reader([&] {
        hwFile f;
        u8 b[16];
        EXPECT_TRUE(f.open(String("f.bin"), 2, 0) && f.read(b, 16));
    });
    auto const limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (hwFile::m_ReadCounter.load() == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    ASSERT_EQ(hwFile::m_ReadCounter.load(), 1u);
    OSRestoreInterrupts(OSDisableInterrupts());
    // Past the first read's second, short of this one's.
    HostAdvanceTime(OSMillisecondsToTicks(600));
    // A real pause gives the alarm's thread time to wake at the old deadline. Without it, the
    // check could pass before a wrong flag was raised.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(hwFile::m_BigWait.load(), 0);
    HostAdvanceTime(OSMillisecondsToTicks(500));
    while (hwFile::m_BigWait.load() == 0 && std::chrono::steady_clock::now() < limit)
        std::this_thread::yield();
    EXPECT_EQ(hwFile::m_BigWait.load(), 1);
    DVDHostSetDriveStatus(DVD_STATE_END);
    reader.join();
    EXPECT_EQ(hwFile::m_ReadCounter.load(), 0u);
    hwFile::m_BigWait = 0;
    HostSetVirtualClock(0);
}

} // namespace
