/*
 * Runs the disc interface against real files in a temporary folder that stands for the disc. Paths
 * are turned into entry numbers, entries are opened into records, and each record then carries one
 * read at a time. A read is finished on the caller's thread when nothing is in its way, and by a
 * worker otherwise. The host calls hold the drive, inject faults or status sequences, and log the
 * reads. That state is shared by the whole process, so every test starts and ends with a reset.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sdk/dvd/DVDHost.h"
#include "sdk/dvd/dvd.h"
#include "sdk/host/HostConfig.h"

namespace {

namespace fs = std::filesystem;

// Gives each test its own empty root folder, set in the host configuration for as long as the test
// runs.
class DVDTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/zok_dvd_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        // The configuration keeps a bare pointer into m_root, so the string must not change while
        // it is set. TearDown clears the pointer before the string goes away.
        HostGetConfig()->discRoot = m_root.c_str();
        DVDHostReset();
    }
    void TearDown() override {
        HostGetConfig()->discRoot = nullptr;
        DVDHostReset();
        std::error_code ec;
        // With an error code, a failed removal throws nothing, so cleaning up cannot end the test
        // run.
        fs::remove_all(m_root, ec);
    }

    // Creates a file below the root, with any folders it needs, and returns its content for
    // comparison. The bytes run 3, 10, 17 and so on, and repeat only after 256, so a read from a
    // slightly wrong offset does not match.
    std::vector<unsigned char> writeFile(std::string const& rel, size_t size) {
        fs::path p = fs::path(m_root) / rel;
        fs::create_directories(p.parent_path());
        std::vector<unsigned char> bytes(size);
        for (size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<unsigned char>(i * 7 + 3);
        // The stream is a temporary that closes at the end of this statement, so the bytes are
        // written out before a test opens the file.
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<char const*>(bytes.data()), std::streamsize(size));
        return bytes;
    }

    std::string m_root;
};

// Reads refuse a buffer that is not aligned to 32 bytes, which a plain array on the stack would
// not guarantee.
struct alignas(32) Buffer {
    unsigned char bytes[512];
};

// Atomic because the callbacks may run on the worker while the test thread looks at these values.
std::atomic<int> g_calls{0};
std::atomic<int32_t> g_lastResult{0};
std::vector<int> g_order; // priorities in completion order (worker thread only)

void countingCallback(int32_t result, DVDFileInfo* fi) {
    g_lastResult = result;
    g_order.push_back(fi->cb.priority);
    // Raised last, so a thread that sees the new count also sees the result stored before it.
    ++g_calls;
}

TEST_F(DVDTest, LookupIgnoresCaseAndRefusesEscapes) {
    writeFile("Data/Level1/Scene.ISC", 10);
    // The spelling differs from the one on disk and begins with a slash; the forms below must lead
    // to the same entry number.
    int32_t const a = DVDConvertPathToEntrynum("/data/level1/scene.isc");
    ASSERT_GE(a, 0);
    EXPECT_EQ(DVDConvertPathToEntrynum("DATA/LEVEL1/SCENE.ISC"), a);
    EXPECT_EQ(DVDConvertPathToEntrynum("Data//Level1/./Scene.ISC"), a);
    EXPECT_EQ(DVDConvertPathToEntrynum("/data/level1/missing.isc"), -1);
    EXPECT_EQ(DVDConvertPathToEntrynum("data\\level1\\scene.isc"), -1);
    // This path would end up inside the root again, yet any step upwards is refused.
    EXPECT_EQ(DVDConvertPathToEntrynum("data/../data/level1/scene.isc"), -1);
    EXPECT_EQ(DVDConvertPathToEntrynum(nullptr), -1);
    std::string const longPath(DVD_MAX_PATH, 'a');
    EXPECT_EQ(DVDConvertPathToEntrynum(longPath.c_str()), -1);

    // A folder has an entry but does not open as a file.
    int32_t const dir = DVDConvertPathToEntrynum("data/LEVEL1");
    ASSERT_GE(dir, 0);
    DVDFileInfo fi;
    EXPECT_FALSE(DVDFastOpen(dir, &fi));
    // A failed open marks the record with -1 instead of leaving it as it was.
    EXPECT_EQ(fi.entrynum, -1);

    ASSERT_TRUE(DVDFastOpen(a, &fi));
    EXPECT_EQ(DVDGetLength(&fi), 10u);
    EXPECT_TRUE(DVDClose(&fi));
}

// Only regular files open: a FIFO would block open() for a writer that never
// comes. Each other kind is refused at once and named.
TEST_F(DVDTest, OnlyRegularFilesOpenAndTheRestSayWhatTheyAre) {
    writeFile("file.bin", 8);
    fs::create_directories(fs::path(m_root) / "folder");
    // Creates the pipe with no writer, so an attempt to open it for reading in the usual way would
    // hang the test.
    ASSERT_EQ(mkfifo((fs::path(m_root) / "pipe.ipk").c_str(), 0644), 0);
    struct Case {
        const char* path;
        bool opens;
        const char* refusal;
    };
    const Case cases[] = {
        {"file.bin", true, nullptr},
        {"folder", false, "a directory"},
        {"PIPE.ipk", false, "a FIFO"},
        {"missing.bin", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        DVDFileInfo fi;
        EXPECT_EQ(DVDOpen(c.path, &fi) != 0, c.opens);
        if (c.opens) {
            EXPECT_TRUE(DVDClose(&fi));
        }
        const char* refusal = DVDHostGetOpenRefusal(c.path);
        // Null stands for no refusal and is replaced by a word, so that both sides compare as
        // text. A missing file has no refusal either: it was not found, which is different from
        // being turned away.
        EXPECT_STREQ(refusal ? refusal : "(none)", c.refusal ? c.refusal : "(none)");
    }
}

TEST_F(DVDTest, NoRootMeansNoDisc) {
    writeFile("a.bin", 4);
    HostGetConfig()->discRoot = nullptr;
    // The reset follows the change of root, as in SetUp, so nothing known about the old root can
    // answer the lookup.
    DVDHostReset();
    EXPECT_EQ(DVDConvertPathToEntrynum("a.bin"), -1);
}

TEST_F(DVDTest, AsyncReadDeliversBytesPadsAndLogs) {
    auto bytes = writeFile("f.bin", 100);
    DVDFileInfo fi;
    ASSERT_TRUE(DVDOpen("F.BIN", &fi));
    Buffer buf;
    // The fill value shows what the read wrote: zeros from 100 to 127 can only come from the
    // padding, and byte 128 must still hold 0xAA.
    std::memset(buf.bytes, 0xAA, sizeof(buf.bytes));
    g_calls = 0;
    // The file's 100 bytes rounded up to a multiple of 32 make 128. The result reports those 128
    // and not the 100 that exist.
    ASSERT_TRUE(DVDReadAsyncPrio(&fi, buf.bytes, 128, 0, countingCallback, DVD_PRIO_MEDIUM));
    DVDHostWaitIdle();
    EXPECT_EQ(g_calls.load(), 1);
    EXPECT_EQ(g_lastResult.load(), 128);
    EXPECT_EQ(DVDGetCommandBlockStatus(&fi.cb), DVD_STATE_END);
    EXPECT_EQ(std::memcmp(buf.bytes, bytes.data(), 100), 0);
    for (int i = 100; i < 128; ++i)
        EXPECT_EQ(buf.bytes[i], 0) << i;
    EXPECT_EQ(buf.bytes[128], 0xAA); // nothing beyond the length asked for

    ASSERT_EQ(DVDHostGetReadCount(), 1u);
    DVDHostRead r;
    ASSERT_TRUE(DVDHostGetRead(0, &r));
    EXPECT_EQ(r.offset, 0u);
    EXPECT_EQ(r.length, 128u);
    EXPECT_EQ(r.result, 128);
    EXPECT_EQ(r.entrynum, fi.entrynum);

    // Blocking form, at an offset.
    EXPECT_EQ(DVDReadPrio(&fi, buf.bytes, 32, 64, DVD_PRIO_HIGH), 32);
    EXPECT_EQ(std::memcmp(buf.bytes, bytes.data() + 64, 32), 0);
    DVDClose(&fi);
}

TEST_F(DVDTest, RefusesMisalignedAndOutOfFileReads) {
    writeFile("f.bin", 100);
    DVDFileInfo fi;
    ASSERT_TRUE(DVDOpen("f.bin", &fi));
    Buffer buf;
    // Each of these calls has one bad argument, so each rule is tested alone. They are turned down
    // before they become reads, which is why the log stays empty.
    EXPECT_FALSE(DVDReadAsyncPrio(&fi, buf.bytes + 4, 32, 0, nullptr, 2)); // buffer
    EXPECT_FALSE(DVDReadAsyncPrio(&fi, buf.bytes, 33, 0, nullptr, 2));     // length
    EXPECT_FALSE(DVDReadAsyncPrio(&fi, buf.bytes, 32, 2, nullptr, 2));     // offset
    EXPECT_FALSE(DVDReadAsyncPrio(&fi, buf.bytes, 0, 0, nullptr, 2));
    EXPECT_EQ(DVDHostGetReadCount(), 0u);
    // Starting past the end fails.
    EXPECT_EQ(DVDReadPrio(&fi, buf.bytes, 32, 128, 2), DVD_RESULT_FATAL_ERROR);
    EXPECT_EQ(DVDGetCommandBlockStatus(&fi.cb), DVD_STATE_FATAL_ERROR);
    DVDClose(&fi);
    // A closed record reads nothing.
    EXPECT_FALSE(DVDReadAsyncPrio(&fi, buf.bytes, 32, 0, nullptr, 2));
}

TEST_F(DVDTest, HeldDriveServesByPriorityThenOrder) {
    writeFile("f.bin", 1000);
    // One record per read, because a record cannot carry a second read while its first is waiting.
    DVDFileInfo files[4];
    Buffer bufs[4];
    int const prios[4] = {3, 0, 2, 0};
    for (auto& f : files)
        ASSERT_TRUE(DVDOpen("f.bin", &f));
    // Holding the drive first lets all four reads queue up. Otherwise each would be served as it
    // came and the order would show nothing.
    DVDHostSetDriveStatus(DVD_STATE_COVER_OPEN);
    g_order.clear();
    g_calls = 0;
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(DVDReadAsyncPrio(&files[i], bufs[i].bytes, 32, i * 32, countingCallback, prios[i]));
    EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_COVER_OPEN);
    EXPECT_EQ(DVDGetCommandBlockStatus(&files[0].cb), DVD_STATE_WAITING);
    // A read already in flight on a record cannot be started again.
    EXPECT_FALSE(DVDReadAsyncPrio(&files[0], bufs[0].bytes, 32, 0, countingCallback, 0));
    EXPECT_EQ(g_calls.load(), 0);
    DVDHostSetDriveStatus(DVD_STATE_END);
    DVDHostWaitIdle();
    ASSERT_EQ(g_order.size(), 4u);
    // Smaller numbers go first, and equal ones in the order they were asked for. The offsets are i
    // * 32, so the log must begin with 32 and 96, the reads with i 1 and 3.
    EXPECT_EQ(g_order, (std::vector<int>{0, 0, 2, 3}));
    DVDHostRead r;
    ASSERT_TRUE(DVDHostGetRead(0, &r));
    EXPECT_EQ(r.offset, 32u); // the first of the two priority-0 reads
    ASSERT_TRUE(DVDHostGetRead(1, &r));
    EXPECT_EQ(r.offset, 96u);
    EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_END);
}

TEST_F(DVDTest, InjectedFaultsCountDownOrStay) {
    writeFile("Dir/F.bin", 64);
    // The count is how many times the fault strikes: with 1, the first lookup fails and the next
    // one works. The path is matched without regard to case or a leading slash.
    DVDHostInjectFault("/dir/f.BIN", DVD_HOST_FAULT_LOOKUP, 1);
    EXPECT_EQ(DVDConvertPathToEntrynum("dir/f.bin"), -1);
    int32_t const num = DVDConvertPathToEntrynum("dir/f.bin");
    ASSERT_GE(num, 0);

    DVDFileInfo fi;
    DVDHostInjectFault("dir/f.bin", DVD_HOST_FAULT_OPEN, 2);
    EXPECT_FALSE(DVDFastOpen(num, &fi));
    EXPECT_FALSE(DVDFastOpen(num, &fi));
    ASSERT_TRUE(DVDFastOpen(num, &fi));

    Buffer buf;
    // A count of -1 keeps the fault until it is replaced, and the 0 set after the loop takes it
    // away.
    DVDHostInjectFault("dir/f.bin", DVD_HOST_FAULT_READ, -1);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(DVDReadPrio(&fi, buf.bytes, 64, 0, 2), DVD_RESULT_FATAL_ERROR);
        EXPECT_EQ(DVDGetCommandBlockStatus(&fi.cb), DVD_STATE_FATAL_ERROR);
    }
    DVDHostInjectFault("dir/f.bin", DVD_HOST_FAULT_READ, 0);
    EXPECT_EQ(DVDReadPrio(&fi, buf.bytes, 64, 0, 2), 64);
    // Three failed reads and one good one: reads that fail by a fault are logged too.
    EXPECT_EQ(DVDHostGetReadCount(), 4u);
    DVDClose(&fi);
}

// A list of drive statuses, with the read's result and the record's status expected once all of
// them have been polled. The last status decides the outcome: END completes the read, the other
// endings used here fail it.
struct SequenceCase {
    std::vector<int32_t> statuses;
    int32_t expectedResult;
    int32_t expectedBlockStatus;
};

TEST_F(DVDTest, StatusSequenceHoldsTheReadUntilPolled) {
    writeFile("f.bin", 64);
    SequenceCase const cases[] = {
        {{DVD_STATE_COVER_OPEN, DVD_STATE_COVER_OPEN, DVD_STATE_BUSY, DVD_STATE_END}, 64, DVD_STATE_END},
        {{DVD_STATE_NO_DISK, DVD_STATE_FATAL_ERROR}, DVD_RESULT_FATAL_ERROR, DVD_STATE_FATAL_ERROR},
        {{DVD_STATE_RETRY}, DVD_RESULT_FATAL_ERROR, DVD_STATE_RETRY},
    };
    for (SequenceCase const& c : cases) {
        DVDFileInfo fi;
        ASSERT_TRUE(DVDOpen("f.bin", &fi));
        DVDHostInjectStatusSequence("F.bin", c.statuses.data(), uint32_t(c.statuses.size()));
        Buffer buf;
        g_calls = 0;
        ASSERT_TRUE(DVDReadAsyncPrio(&fi, buf.bytes, 64, 0, countingCallback, 2));
        // Wait until the worker has taken the read and holds it.
        while (DVDGetCommandBlockStatus(&fi.cb) == DVD_STATE_WAITING) {
        }
        for (int32_t expected : c.statuses) {
            // Each poll of the drive moves the sequence on by one, and the last one releases the
            // read. The count is therefore checked before the poll, while the read must still be
            // held.
            EXPECT_EQ(g_calls.load(), 0);
            EXPECT_EQ(DVDGetDriveStatus(), expected);
        }
        DVDHostWaitIdle();
        EXPECT_EQ(g_calls.load(), 1);
        EXPECT_EQ(g_lastResult.load(), c.expectedResult);
        EXPECT_EQ(DVDGetCommandBlockStatus(&fi.cb), c.expectedBlockStatus);
        // The sequence is used up, so the drive reports its normal status again for the next case.
        EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_END);
        DVDClose(&fi);
    }
}

TEST_F(DVDTest, CancelOfQueuedAndHeldReads) {
    writeFile("f.bin", 64);
    DVDFileInfo fi;
    ASSERT_TRUE(DVDOpen("f.bin", &fi));
    Buffer buf;

    DVDHostSetDriveStatus(DVD_STATE_NO_DISK);
    g_calls = 0;
    ASSERT_TRUE(DVDReadAsyncPrio(&fi, buf.bytes, 64, 0, countingCallback, 2));
    // Cancelling a queued read runs its callback before returning, so the count can be checked
    // without waiting.
    EXPECT_EQ(DVDCancel(&fi.cb), 0);
    EXPECT_EQ(g_calls.load(), 1);
    EXPECT_EQ(g_lastResult.load(), DVD_RESULT_CANCELED);
    EXPECT_EQ(DVDGetCommandBlockStatus(&fi.cb), DVD_STATE_CANCELED);
    // Lifts the hold, so that the next read is held by its sequence alone.
    DVDHostSetDriveStatus(DVD_STATE_END);

    // Cancelling a read held by a sequence ends it at once.
    int32_t const seq[] = {DVD_STATE_COVER_OPEN, DVD_STATE_END};
    DVDHostInjectStatusSequence("f.bin", seq, 2);
    ASSERT_TRUE(DVDReadAsyncPrio(&fi, buf.bytes, 64, 0, countingCallback, 2));
    // Waits until the worker has taken the read; cancelled earlier, it would still be a queued
    // read, which is the case already covered above.
    while (DVDGetCommandBlockStatus(&fi.cb) == DVD_STATE_WAITING) {
    }
    EXPECT_EQ(DVDCancel(&fi.cb), 0);
    EXPECT_EQ(g_calls.load(), 2);
    EXPECT_EQ(g_lastResult.load(), DVD_RESULT_CANCELED);
    // Cancelling a finished read does nothing.
    EXPECT_EQ(DVDCancel(&fi.cb), 0);
    EXPECT_EQ(g_calls.load(), 2);
    DVDClose(&fi);
}

// Not atomic, so it may be read only when no callback can be running: after a read finished on
// this thread, or after DVDHostWaitIdle.
std::thread::id g_callbackThread;

void threadCallback(int32_t result, DVDFileInfo*) {
    g_lastResult = result;
    g_callbackThread = std::this_thread::get_id();
    ++g_calls;
}

// A read that need not wait runs on the caller's thread and is done when the
// call returns; one that must wait (the drive is held, or another waits
// before it) still goes to the worker, in priority order.
TEST_F(DVDTest, ReadThatNeedNotWaitRunsOnTheCallersThread) {
    auto bytes = writeFile("f.bin", 256);
    DVDFileInfo fi;
    ASSERT_TRUE(DVDOpen("f.bin", &fi));
    Buffer buf;
    g_calls = 0;
    ASSERT_TRUE(DVDReadAsyncPrio(&fi, buf.bytes, 64, 32, threadCallback, DVD_PRIO_MEDIUM));
    // There is no DVDHostWaitIdle before these checks on purpose, since waiting would hide a read
    // that went to the worker.
    EXPECT_EQ(g_calls.load(), 1);
    EXPECT_EQ(g_callbackThread, std::this_thread::get_id());
    EXPECT_EQ(g_lastResult.load(), 64);
    EXPECT_EQ(DVDGetCommandBlockStatus(&fi.cb), DVD_STATE_END);
    EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_END);
    EXPECT_EQ(std::memcmp(buf.bytes, bytes.data() + 32, 64), 0);
    DVDHostRead r;
    ASSERT_EQ(DVDHostGetReadCount(), 1u);
    ASSERT_TRUE(DVDHostGetRead(0, &r));
    EXPECT_EQ(r.offset, 32u);
    EXPECT_EQ(r.length, 64u);
    EXPECT_EQ(r.priority, DVD_PRIO_MEDIUM);
    EXPECT_EQ(r.result, 64);

    // Faults are taken by these reads as by queued ones.
    DVDHostInjectFault("f.bin", DVD_HOST_FAULT_READ, 1);
    ASSERT_TRUE(DVDReadAsyncPrio(&fi, buf.bytes, 64, 0, threadCallback, DVD_PRIO_MEDIUM));
    EXPECT_EQ(g_lastResult.load(), DVD_RESULT_FATAL_ERROR);
    EXPECT_EQ(DVDGetCommandBlockStatus(&fi.cb), DVD_STATE_FATAL_ERROR);
    EXPECT_EQ(DVDReadPrio(&fi, buf.bytes, 64, 0, 2), 64);
    // The good read, the one that met the fault and the good one after it.
    EXPECT_EQ(DVDHostGetReadCount(), 3u);

    // Held drive: queued, served by the worker once released.
    DVDHostSetDriveStatus(DVD_STATE_COVER_OPEN);
    g_calls = 0;
    ASSERT_TRUE(DVDReadAsyncPrio(&fi, buf.bytes, 64, 0, threadCallback, DVD_PRIO_MEDIUM));
    EXPECT_EQ(g_calls.load(), 0);
    EXPECT_EQ(DVDGetCommandBlockStatus(&fi.cb), DVD_STATE_WAITING);
    DVDHostSetDriveStatus(DVD_STATE_END);
    DVDHostWaitIdle();
    EXPECT_EQ(g_calls.load(), 1);
    // The id was this thread's after the earlier reads, so a different one shows that the worker
    // ran the callback.
    EXPECT_NE(g_callbackThread, std::this_thread::get_id());
    DVDClose(&fi);
}

// While the worker holds a read of a status sequence, later reads of other
// files wait behind it as on a drive that serves one command at a time.
TEST_F(DVDTest, ReadsWaitBehindAHeldSequence) {
    writeFile("a.bin", 64);
    writeFile("b.bin", 64);
    DVDFileInfo a, b;
    ASSERT_TRUE(DVDOpen("a.bin", &a));
    ASSERT_TRUE(DVDOpen("b.bin", &b));
    int32_t const seq[] = {DVD_STATE_COVER_OPEN, DVD_STATE_END};
    DVDHostInjectStatusSequence("a.bin", seq, 2);
    Buffer bufA, bufB;
    g_calls = 0;
    ASSERT_TRUE(DVDReadAsyncPrio(&a, bufA.bytes, 64, 0, threadCallback, 2));
    // The second read must not be started before the worker holds the first, or it might not find
    // anything to wait behind.
    while (DVDGetCommandBlockStatus(&a.cb) == DVD_STATE_WAITING) {
    }
    ASSERT_TRUE(DVDReadAsyncPrio(&b, bufB.bytes, 64, 0, threadCallback, 2));
    EXPECT_EQ(DVDGetCommandBlockStatus(&b.cb), DVD_STATE_WAITING);
    EXPECT_EQ(g_calls.load(), 0);
    // These two polls use up the sequence and release the first read; the second can only follow
    // it, as the log order confirms.
    EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_COVER_OPEN);
    EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_END);
    DVDHostWaitIdle();
    EXPECT_EQ(g_calls.load(), 2);
    DVDHostRead r;
    ASSERT_TRUE(DVDHostGetRead(0, &r));
    EXPECT_EQ(r.entrynum, a.entrynum);
    ASSERT_TRUE(DVDHostGetRead(1, &r));
    EXPECT_EQ(r.entrynum, b.entrynum);
    DVDClose(&a);
    DVDClose(&b);
}

// Threads reading files side by side each get their own bytes, and every
// read is logged once.
TEST_F(DVDTest, ThreadsReadSideBySide) {
    constexpr int Threads = 4;
    constexpr int Reads = 200;
    // Filled before the first thread starts and only read afterwards, so the threads can share it
    // without a lock.
    std::vector<std::vector<unsigned char>> bytes;
    for (int t = 0; t < Threads; ++t)
        bytes.push_back(writeFile("f" + std::to_string(t) + ".bin", 512));
    std::atomic<int> bad{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < Threads; ++t) {
        // The index is captured by value, because the loop goes on changing it while the threads
        // run.
        threads.emplace_back([&, t] {
            DVDFileInfo fi;
            // Failures are counted and checked once after the join, instead of being asserted
            // inside the threads.
            if (!DVDOpen(("f" + std::to_string(t) + ".bin").c_str(), &fi)) {
                ++bad;
                return;
            }
            Buffer buf;
            for (int i = 0; i < Reads; ++i) {
                // Offsets run from 0 to 224 in steps of 32. The furthest read ends at 224 + 256 =
                // 480, within the 512 bytes, so no padding comes into the comparison.
                int32_t const offset = (i % 8) * 32;
                if (DVDReadPrio(&fi, buf.bytes, 256, offset, 2) != 256 ||
                    std::memcmp(buf.bytes, bytes[size_t(t)].data() + offset, 256) != 0)
                    ++bad;
            }
            DVDClose(&fi);
        });
    }
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(bad.load(), 0);
    // 4 threads with 200 reads each make 800 entries; a lost or doubled entry would change the
    // count.
    EXPECT_EQ(DVDHostGetReadCount(), uint32_t(Threads * Reads));
    EXPECT_EQ(DVDGetDriveStatus(), DVD_STATE_END);
}

} // namespace
