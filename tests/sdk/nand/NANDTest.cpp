/*
 * Runs the NAND file library against a throwaway host folder and checks its result codes, its file
 * positions and the bytes that reach the host disk. The fixture points the host configuration at a
 * fresh root for each test; tests write through the library and compare with hostBytes, which
 * reads the host file directly and so works even while the simulated power is off. Faults are
 * armed through the NANDHost calls before the operation they are to hit, and NANDHostPowerOn
 * brings the storage back after a cut. Asynchronous results arrive in an AsyncState, which the
 * tests read after NANDHostWaitIdle.
 */
#include <gtest/gtest.h>

#include <stdlib.h>
#include <sys/stat.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sdk/host/HostConfig.h"
#include "sdk/nand/NANDHost.h"
#include "sdk/nand/nand.h"

namespace {

namespace fs = std::filesystem;

// The configuration points into m_root's characters, so m_root must stay unchanged from SetUp
// until TearDown has cleared the pointer.
class NANDTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing X characters in place, so this has to be a writable array
        // and not a pointer to a literal.
        char tmpl[] = "/tmp/zok_nand_test_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        HostGetConfig()->nandRoot = m_root.c_str();
        // The order matters: the root is set first, then the host state is reset, then the library
        // starts, and only then is the home folder asked for.
        NANDHostReset();
        ASSERT_EQ(NANDInit(), NAND_RESULT_OK);
        ASSERT_EQ(NANDGetHomeDir(m_home), NAND_RESULT_OK);
    }
    void TearDown() override {
        // Cleared before the folder goes and before m_root is destroyed, so the configuration is
        // not left with a dangling pointer.
        HostGetConfig()->nandRoot = nullptr;
        NANDHostReset();
        // With an error_code a failed removal is reported in ec instead of thrown out of the
        // teardown.
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }

    // Gives a path inside the storage, not on the host. m_root has to be put in front of it to
    // reach the host file by hand.
    std::string homePath(char const* name) const { return std::string(m_home) + "/" + name; }

    // A missing file gives an empty vector, because the stream does not open and the iterators
    // meet at once; a comparison with non-empty bytes then fails.
    std::vector<unsigned char> hostBytes(std::string const& nandPath) {
        char host[512];
        EXPECT_TRUE(NANDHostGetHostPath(nandPath.c_str(), host, sizeof(host)));
        std::ifstream in(host, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }

    // Creates the file and writes the bytes through the library.
    void store(std::string const& path, std::vector<unsigned char> const& bytes) {
        // An existing file is accepted so that a test can store over it. Since a write does not
        // shorten a file, storing fewer bytes than it holds leaves the old tail in place.
        int32_t const r = NANDCreate(path.c_str(), NAND_PERM_OWNER_MASK, 0);
        ASSERT_TRUE(r == NAND_RESULT_OK || r == NAND_RESULT_EXISTS);
        NANDFileInfo fi;
        ASSERT_EQ(NANDOpen(path.c_str(), &fi, NAND_ACCESS_WRITE), NAND_RESULT_OK);
        ASSERT_EQ(NANDWrite(&fi, bytes.data(), uint32_t(bytes.size())), int32_t(bytes.size()));
        ASSERT_EQ(NANDClose(&fi), NAND_RESULT_OK);
    }

    std::string m_root;
    char m_home[NAND_MAX_PATH];
};

// Byte i is seed + 13 * i, modulo 256: seed 1 gives 1, 14, 27. As 13 is odd, the values repeat
// only after 256 bytes, so a read from a slightly wrong offset shows. Two different seeds differ
// at every index, which lets the power cut tests tell old bytes from new ones.
std::vector<unsigned char> pattern(size_t n, unsigned char seed) {
    std::vector<unsigned char> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = static_cast<unsigned char>(seed + i * 13);
    return v;
}

// Follows one 300-byte file through the synchronous calls, then opens it again for writing only
// and for reading only to check that each mode refuses the other operation.
TEST_F(NANDTest, CreateOpenReadWriteSeekLength) {
    std::string const path = homePath("slot_0.sav");
    EXPECT_EQ(NANDCreate(path.c_str(), NAND_PERM_OWNER_MASK, 0), NAND_RESULT_OK);
    EXPECT_EQ(NANDCreate(path.c_str(), NAND_PERM_OWNER_MASK, 0), NAND_RESULT_EXISTS);

    auto const data = pattern(300, 1);
    NANDFileInfo fi;
    ASSERT_EQ(NANDOpen(path.c_str(), &fi, NAND_ACCESS_RW), NAND_RESULT_OK);
    EXPECT_EQ(NANDWrite(&fi, data.data(), 300), 300);
    uint32_t len = 0;
    EXPECT_EQ(NANDGetLength(&fi, &len), NAND_RESULT_OK);
    EXPECT_EQ(len, 300u);
    EXPECT_EQ(NANDSeek(&fi, 288, NAND_SEEK_SET), 288);
    // From the end, 300 - 10 is 290; from there, 290 - 5 is 285. Going back 400 more would land at
    // -115, which is refused and leaves the position at 285, as the 15 bytes of the next read
    // show.
    EXPECT_EQ(NANDSeek(&fi, -10, NAND_SEEK_END), 290);
    EXPECT_EQ(NANDSeek(&fi, -5, NAND_SEEK_CUR), 285);
    EXPECT_EQ(NANDSeek(&fi, -400, NAND_SEEK_CUR), NAND_RESULT_INVALID);
    unsigned char back[32] = {0};
    EXPECT_EQ(NANDRead(&fi, back, 32), 15); // only 15 bytes left
    EXPECT_EQ(std::memcmp(back, data.data() + 285, 15), 0);
    EXPECT_EQ(NANDClose(&fi), NAND_RESULT_OK);
    // The first close ends the record's use, so a second close on it is an error and not a silent
    // success.
    EXPECT_EQ(NANDClose(&fi), NAND_RESULT_INVALID);

    // Writing overwrites in place and never shortens the file.
    ASSERT_EQ(NANDOpen(path.c_str(), &fi, NAND_ACCESS_WRITE), NAND_RESULT_OK);
    EXPECT_EQ(NANDWrite(&fi, "abc", 3), 3);
    EXPECT_EQ(NANDRead(&fi, back, 1), NAND_RESULT_ACCESS);
    NANDClose(&fi);
    auto stored = hostBytes(path);
    ASSERT_EQ(stored.size(), 300u);
    EXPECT_EQ(std::memcmp(stored.data(), "abc", 3), 0);
    // Byte 3 is the first one after "abc" and still comes from the first write.
    EXPECT_EQ(stored[3], data[3]);

    // Relative paths are taken from the home folder.
    ASSERT_EQ(NANDOpen("slot_0.sav", &fi, NAND_ACCESS_READ), NAND_RESULT_OK);
    EXPECT_EQ(NANDWrite(&fi, "x", 1), NAND_RESULT_ACCESS);
    NANDClose(&fi);
}

// Separates the three kinds of refusal: NOEXISTS for a missing file or parent folder, INVALID for
// a malformed path, ACCESS for a mode the file's permissions do not allow.
TEST_F(NANDTest, PathAndPermissionErrors) {
    NANDFileInfo fi;
    EXPECT_EQ(NANDOpen("/tmp/none.bin", &fi, NAND_ACCESS_READ), NAND_RESULT_NOEXISTS);
    // Creating a file does not create the folders above it.
    EXPECT_EQ(NANDCreate("/nofolder/a.bin", NAND_PERM_OWNER_MASK, 0), NAND_RESULT_NOEXISTS);
    EXPECT_EQ(NANDCreate("/tmp/../escape.bin", NAND_PERM_OWNER_MASK, 0), NAND_RESULT_INVALID);
    // The prefix plus NAND_MAX_PATH letters is over the limit whatever the constant's value.
    std::string const longPath = "/tmp/" + std::string(NAND_MAX_PATH, 'a');
    EXPECT_EQ(NANDCreate(longPath.c_str(), NAND_PERM_OWNER_MASK, 0), NAND_RESULT_INVALID);
    EXPECT_EQ(NANDOpen(longPath.c_str(), &fi, NAND_ACCESS_READ), NAND_RESULT_INVALID);
    EXPECT_EQ(NANDCreate(nullptr, NAND_PERM_OWNER_MASK, 0), NAND_RESULT_INVALID);

    // Owner read only: opening for writing is refused.
    ASSERT_EQ(NANDCreate("/tmp/ro.bin", NAND_PERM_OWNER_READ, 0), NAND_RESULT_OK);
    EXPECT_EQ(NANDOpen("/tmp/ro.bin", &fi, NAND_ACCESS_WRITE), NAND_RESULT_ACCESS);
    EXPECT_EQ(NANDOpen("/tmp/ro.bin", &fi, NAND_ACCESS_READ), NAND_RESULT_OK);
    NANDClose(&fi);
}

TEST_F(NANDTest, MoveReplacesAndDeleteRemoves) {
    store(homePath("slot_1.sav"), pattern(10, 1));
    store("/tmp/slot_1.sav", pattern(20, 2));
    // The second argument is the destination folder; the file keeps its own name there. The 10
    // bytes already under that name give way to the 20 moved ones.
    EXPECT_EQ(NANDMove("/tmp/slot_1.sav", m_home), NAND_RESULT_OK);
    EXPECT_EQ(hostBytes(homePath("slot_1.sav")), pattern(20, 2));
    NANDFileInfo fi;
    EXPECT_EQ(NANDOpen("/tmp/slot_1.sav", &fi, NAND_ACCESS_READ), NAND_RESULT_NOEXISTS);
    // The first move took the source away, so repeating it finds nothing, and the moved file is
    // still there to delete.
    EXPECT_EQ(NANDMove("/tmp/slot_1.sav", m_home), NAND_RESULT_NOEXISTS);
    EXPECT_EQ(NANDDelete(homePath("slot_1.sav").c_str()), NAND_RESULT_OK);
    EXPECT_EQ(NANDDelete(homePath("slot_1.sav").c_str()), NAND_RESULT_NOEXISTS);
}

TEST_F(NANDTest, TypeTellsAFileFromAFolder) {
    store(homePath("slot_0.sav"), pattern(4, 1));
    ASSERT_EQ(NANDCreateDir(homePath("slot_1.sav").c_str(), NAND_PERM_OWNER_MASK, 0), NAND_RESULT_OK);
    // The pipe is made straight on the host to get an entry that exists but is neither a file nor
    // a folder.
    ASSERT_EQ(::mkfifo((m_root + homePath("pipe")).c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::string path;
        int32_t result;
        uint8_t type;
    } cases[] = {
        {"a file", homePath("slot_0.sav"), NAND_RESULT_OK, NAND_TYPE_FILE},
        {"a folder", homePath("slot_1.sav"), NAND_RESULT_OK, NAND_TYPE_DIR},
        {"nothing", homePath("slot_2.sav"), NAND_RESULT_NOEXISTS, NAND_TYPE_NONE},
        {"neither", homePath("pipe"), NAND_RESULT_INVALID, NAND_TYPE_NONE},
        {"a path out of the storage", "/tmp/../x", NAND_RESULT_INVALID, 0xEE},
    };
    for (const Case& c : cases) {
        // The preset shows whether the call wrote its output. A missing entry or a pipe sets
        // NAND_TYPE_NONE, while the refused path leaves 0xEE untouched.
        uint8_t type = 0xEE;
        EXPECT_EQ(NANDGetType(c.path.c_str(), &type), c.result) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
    }
    EXPECT_EQ(NANDGetType(homePath("slot_0.sav").c_str(), nullptr), NAND_RESULT_INVALID);
    // A folder does not open as a file.
    NANDFileInfo fi;
    EXPECT_EQ(NANDOpen(homePath("slot_1.sav").c_str(), &fi, NAND_ACCESS_READ), NAND_RESULT_INVALID);
}

TEST_F(NANDTest, CheckAnswersMissingRoom) {
    // Starts at a value other than 0, so the zero below must have been written by the call.
    uint32_t answer = 99;
    EXPECT_EQ(NANDCheck(10, 4, &answer), NAND_RESULT_OK);
    EXPECT_EQ(answer, 0u);
    // The request is for 10 blocks and 4 inodes. Home has 5 and 10, so it lacks blocks; the system
    // side has 100 and 2, so it lacks inodes. The call still returns OK, and the shortage is told
    // only by the bits in the answer.
    NANDHostSetFreeSpace(5, 10, 100, 2);
    EXPECT_EQ(NANDCheck(10, 4, &answer), NAND_RESULT_OK);
    EXPECT_EQ(answer, uint32_t(NAND_CHECK_HOME_NO_SPACE | NAND_CHECK_SYS_NO_INODE));
}

TEST_F(NANDTest, InjectedCreateFailureAndShortWrite) {
    // The last argument counts the failures to deliver: 1 is used up by one matching create, -1
    // goes on until removed, and 0 removes the fault. A null path matches any file.
    NANDHostInjectCreateFailure("/tmp/a.bin", NAND_RESULT_MAXFILES, 1);
    EXPECT_EQ(NANDCreate("/tmp/a.bin", NAND_PERM_OWNER_MASK, 0), NAND_RESULT_MAXFILES);
    EXPECT_EQ(NANDCreate("/tmp/b.bin", NAND_PERM_OWNER_MASK, 0), NAND_RESULT_OK); // other path
    EXPECT_EQ(NANDCreate("/tmp/a.bin", NAND_PERM_OWNER_MASK, 0), NAND_RESULT_OK);
    NANDHostInjectCreateFailure(nullptr, NAND_RESULT_MAXBLOCKS, -1);
    EXPECT_EQ(NANDCreate("/tmp/c.bin", NAND_PERM_OWNER_MASK, 0), NAND_RESULT_MAXBLOCKS);
    EXPECT_EQ(NANDCreate("/tmp/d.bin", NAND_PERM_OWNER_MASK, 0), NAND_RESULT_MAXBLOCKS);
    NANDHostInjectCreateFailure(nullptr, 0, 0);
    EXPECT_EQ(NANDCreate("/tmp/c.bin", NAND_PERM_OWNER_MASK, 0), NAND_RESULT_OK);

    NANDHostInjectShortWrite("/tmp/a.bin", 7, 1);
    auto const data = pattern(64, 3);
    NANDFileInfo fi;
    ASSERT_EQ(NANDOpen("/tmp/a.bin", &fi, NAND_ACCESS_WRITE), NAND_RESULT_OK);
    // A short write returns the count stored and moves the position by as much, so the caller goes
    // on from byte 7 with the remaining 57 and the file comes out whole.
    EXPECT_EQ(NANDWrite(&fi, data.data(), 64), 7);
    EXPECT_EQ(NANDWrite(&fi, data.data() + 7, 57), 57);
    NANDClose(&fi);
    EXPECT_EQ(hostBytes("/tmp/a.bin"), data);
}

TEST_F(NANDTest, PowerCutKeepsStoredBytesAndStopsEverything) {
    std::string const path = homePath("slot_2.sav");
    auto const before = pattern(100, 5);
    store(path, before);
    auto const after = pattern(100, 9);

    // The cut comes after 40 bytes of the 100: bytes 0 to 39 are then new and bytes 40 to 99 still
    // old.
    NANDHostInjectPowerCut(path.c_str(), 40);
    NANDFileInfo fi;
    ASSERT_EQ(NANDOpen(path.c_str(), &fi, NAND_ACCESS_WRITE), NAND_RESULT_OK);
    EXPECT_EQ(NANDWrite(&fi, after.data(), 100), NAND_RESULT_FATAL_ERROR);
    EXPECT_TRUE(NANDHostIsPoweredOff());
    EXPECT_EQ(NANDClose(&fi), NAND_RESULT_FATAL_ERROR);
    EXPECT_EQ(NANDCreate("/tmp/x.bin", NAND_PERM_OWNER_MASK, 0), NAND_RESULT_FATAL_ERROR);

    // Restoring the power does not revive files that were open at the cut; the record now answers
    // INVALID where it answered FATAL_ERROR while the power was off.
    NANDHostPowerOn();
    EXPECT_FALSE(NANDHostIsPoweredOff());
    EXPECT_EQ(NANDClose(&fi), NAND_RESULT_INVALID); // stale record
    auto stored = hostBytes(path);
    ASSERT_EQ(stored.size(), 100u);
    EXPECT_EQ(std::memcmp(stored.data(), after.data(), 40), 0); // torn write
    EXPECT_EQ(std::memcmp(stored.data() + 40, before.data() + 40, 60), 0);
}

// Contrasts with the plain write above: a safe open keeps the new bytes away from the real file
// until NANDSimpleSafeClose, so a cut in the middle of the write costs nothing already stored.
TEST_F(NANDTest, SafeWriteSurvivesPowerCutAndCommitsOnClose) {
    std::string const path = homePath("banner.bin");
    auto const before = pattern(64, 1);
    auto const after = pattern(64, 2);
    store(path, before);
    unsigned char work[64];

    NANDFileInfo fi;
    // A safe open needs a work buffer; without one it is refused.
    EXPECT_EQ(NANDSimpleSafeOpen(path.c_str(), &fi, NAND_ACCESS_WRITE, nullptr, 0), NAND_RESULT_INVALID);
    ASSERT_EQ(NANDSimpleSafeOpen(path.c_str(), &fi, NAND_ACCESS_WRITE, work, sizeof(work)), NAND_RESULT_OK);
    // A null path lets the cut hit whichever file is written next, here after 10 of the 64 bytes.
    NANDHostInjectPowerCut(nullptr, 10);
    EXPECT_EQ(NANDWrite(&fi, after.data(), 64), NAND_RESULT_FATAL_ERROR);
    NANDHostPowerOn();
    EXPECT_EQ(hostBytes(path), before);

    ASSERT_EQ(NANDSimpleSafeOpen(path.c_str(), &fi, NAND_ACCESS_WRITE, work, sizeof(work)), NAND_RESULT_OK);
    EXPECT_EQ(NANDWrite(&fi, after.data(), 64), 64);
    EXPECT_EQ(hostBytes(path), before); // not in place before the close
    EXPECT_EQ(NANDSimpleSafeClose(&fi), NAND_RESULT_OK);
    EXPECT_EQ(hostBytes(path), after);
}

// Collects what asyncCallback reports. The fields are atomic so that the test may read them
// whichever thread runs the callback.
struct AsyncState {
    std::atomic<int> calls{0};
    std::atomic<int32_t> result{0};
};

// Finds its AsyncState through the block's user data, so NANDSetUserData must come before the
// asynchronous call. The result is stored before the count goes up, so a reader that sees the new
// count also sees the result belonging to it.
void asyncCallback(int32_t result, NANDCommandBlock* block) {
    AsyncState* st = static_cast<AsyncState*>(NANDGetUserData(block));
    st->result = result;
    ++st->calls;
}

// A power cut at each commit step, before or after the step took effect:
// the call fails, the console is off, and the storage holds either the old
// or the new state, never a mix.
TEST_F(NANDTest, PowerCutDuringTheCommit) {
    struct Row {
        uint32_t step;
        // 0 cuts the power just before the step takes effect, 1 just after it.
        BOOL after;
        bool wantNewInPlace; // the home file holds the new bytes afterwards
        bool wantTmpLeft;    // the written file still lies in /tmp (moves only)
    };
    // For the safe close and the move, the new bytes are in place only when the cut comes after
    // the step. A move cut before its step also leaves the source in /tmp. The plain close has the
    // new bytes in place even when cut before the step, because the write had already stored them.
    Row const rows[] = {
        {NAND_HOST_COMMIT_SAFE_CLOSE, 0, false, false}, {NAND_HOST_COMMIT_SAFE_CLOSE, 1, true, false},
        {NAND_HOST_COMMIT_MOVE, 0, false, true},        {NAND_HOST_COMMIT_MOVE, 1, true, false},
        {NAND_HOST_COMMIT_CLOSE, 0, true, false}, // a plain write is stored as it goes
    };
    std::string const path = homePath("slot_1.sav");
    auto const before = pattern(96, 3);
    auto const after = pattern(96, 4);
    for (Row const& r : rows) {
        SCOPED_TRACE(testing::Message() << "step " << r.step << " after " << r.after);
        // Starts each row with the power on and /tmp emptied, so nothing from the row before can
        // satisfy the checks.
        NANDHostPowerOn();
        store(path, before);
        NANDFileInfo fi;
        unsigned char work[96];
        int32_t result = 0;
        if (r.step == NAND_HOST_COMMIT_SAFE_CLOSE) {
            ASSERT_EQ(NANDSimpleSafeOpen(path.c_str(), &fi, NAND_ACCESS_WRITE, work, sizeof(work)), NAND_RESULT_OK);
            ASSERT_EQ(NANDWrite(&fi, after.data(), 96), 96);
            // Armed after the write has succeeded, so that the only thing left to fail is the
            // close.
            NANDHostInjectCommitPowerCut(path.c_str(), r.step, r.after);
            result = NANDSimpleSafeClose(&fi);
        } else if (r.step == NAND_HOST_COMMIT_MOVE) {
            store("/tmp/slot_1.sav", after);
            // For a move the cut is matched against the source path, not the destination.
            NANDHostInjectCommitPowerCut("/tmp/slot_1.sav", r.step, r.after);
            result = NANDMove("/tmp/slot_1.sav", m_home);
        } else {
            ASSERT_EQ(NANDOpen(path.c_str(), &fi, NAND_ACCESS_WRITE), NAND_RESULT_OK);
            ASSERT_EQ(NANDWrite(&fi, after.data(), 96), 96);
            NANDHostInjectCommitPowerCut(path.c_str(), r.step, r.after);
            result = NANDClose(&fi);
        }
        EXPECT_EQ(result, NAND_RESULT_FATAL_ERROR);
        EXPECT_TRUE(NANDHostIsPoweredOff());
        // While the power is off even a plain open of an existing file fails, so the checks below
        // go to the host files.
        EXPECT_EQ(NANDOpen(path.c_str(), &fi, NAND_ACCESS_READ), NAND_RESULT_FATAL_ERROR);
        // What the console finds when it starts again ("/tmp" is emptied).
        EXPECT_EQ(hostBytes(path), r.wantNewInPlace ? after : before);
        // The host path is worked out once and checked twice: before the restart it shows whether
        // the move had taken the source away, after it that /tmp was emptied.
        char host[512];
        ASSERT_TRUE(NANDHostGetHostPath("/tmp/slot_1.sav", host, sizeof(host)));
        EXPECT_EQ(fs::exists(host), r.wantTmpLeft);
        NANDHostPowerOn();
        EXPECT_EQ(hostBytes(path), r.wantNewInPlace ? after : before);
        EXPECT_FALSE(fs::exists(host));
    }
    // A cut armed for another path or another step does not fire.
    NANDHostInjectCommitPowerCut(path.c_str(), NAND_HOST_COMMIT_MOVE, 0);
    // store ends with a plain close of another file, so it matches neither the path nor the step
    // of the armed cut.
    store(homePath("other.sav"), before);
    EXPECT_FALSE(NANDHostIsPoweredOff());
}

TEST_F(NANDTest, InjectedReadErrors) {
    std::string const path = homePath("slot_0.sav");
    auto const bytes = pattern(64, 6);
    store(path, bytes);
    NANDFileInfo fi;
    ASSERT_EQ(NANDOpen(path.c_str(), &fi, NAND_ACCESS_READ), NAND_RESULT_OK);
    // The fill value shows that a failed read leaves the caller's buffer alone.
    std::vector<unsigned char> buf(64, 0xEE);
    // Two errors are armed: the synchronous read takes the first and the asynchronous one the
    // second, so the third read succeeds.
    NANDHostInjectReadError(path.c_str(), NAND_RESULT_ECC_CRIT, 2);
    EXPECT_EQ(NANDRead(&fi, buf.data(), 64), NAND_RESULT_ECC_CRIT);
    EXPECT_EQ(buf, std::vector<unsigned char>(64, 0xEE)); // nothing delivered

    AsyncState st;
    NANDCommandBlock block;
    // Cleared before the user data is set; the other way round would wipe the pointer the callback
    // needs.
    std::memset(&block, 0, sizeof(block));
    NANDSetUserData(&block, &st);
    // OK here only means that the request was accepted. The read error itself arrives through the
    // callback.
    ASSERT_EQ(NANDReadAsync(&fi, buf.data(), 64, asyncCallback, &block), NAND_RESULT_OK);
    NANDHostWaitIdle();
    EXPECT_EQ(st.calls.load(), 1);
    EXPECT_EQ(st.result.load(), NAND_RESULT_ECC_CRIT);
    // The count is used up: the position did not move, the bytes read well.
    EXPECT_EQ(NANDRead(&fi, buf.data(), 64), 64);
    EXPECT_EQ(buf, bytes);

    // Any path, kept until removed.
    NANDHostInjectReadError(nullptr, NAND_RESULT_CORRUPT, -1);
    for (int i = 0; i < 3; ++i) {
        // The full read above left the position at the end, 64. Without going back to 0 the last
        // read, after the error is removed, would have no bytes to return.
        ASSERT_EQ(NANDSeek(&fi, 0, NAND_SEEK_SET), 0);
        EXPECT_EQ(NANDRead(&fi, buf.data(), 8), NAND_RESULT_CORRUPT);
    }
    NANDHostInjectReadError(nullptr, NAND_RESULT_CORRUPT, 0);
    EXPECT_EQ(NANDRead(&fi, buf.data(), 8), 8);
    EXPECT_EQ(NANDClose(&fi), NAND_RESULT_OK);
}

TEST_F(NANDTest, StoredBytesDamagedAfterTheWrite) {
    std::string const path = homePath("slot_2.sav");
    auto const bytes = pattern(50, 8);
    store(path, bytes);
    // The last argument is a mask XORed into each byte of the range, here bytes 10 to 12. The
    // return value tells whether anything was changed, so a zero mask gives false.
    EXPECT_TRUE(NANDHostDamageStoredBytes(path.c_str(), 10, 3, 0x01));
    EXPECT_TRUE(NANDHostDamageStoredBytes(path.c_str(), 48, 100, 0xFF)); // clipped to the end
    EXPECT_FALSE(NANDHostDamageStoredBytes(path.c_str(), 50, 4, 0xFF));  // past the end
    EXPECT_FALSE(NANDHostDamageStoredBytes(path.c_str(), 0, 4, 0));      // no change
    EXPECT_FALSE(NANDHostDamageStoredBytes(homePath("none.sav").c_str(), 0, 4, 0xFF));
    auto expected = bytes;
    for (int i = 10; i < 13; ++i)
        expected[i] ^= 0x01;
    // Of the 100 bytes asked for from offset 48, only 48 and 49 exist in the 50-byte file.
    expected[48] ^= 0xFF;
    expected[49] ^= 0xFF;
    NANDFileInfo fi;
    ASSERT_EQ(NANDOpen(path.c_str(), &fi, NAND_ACCESS_READ), NAND_RESULT_OK);
    std::vector<unsigned char> buf(50);
    EXPECT_EQ(NANDRead(&fi, buf.data(), 50), 50); // the storage itself does not notice
    EXPECT_EQ(buf, expected);
    EXPECT_EQ(NANDClose(&fi), NAND_RESULT_OK);
}

// No cut comes first: switching the power on empties /tmp by itself. The create then returns OK
// and not EXISTS, so the name is free and the folder is still there.
TEST_F(NANDTest, PowerOnEmptiesTmp) {
    store("/tmp/slot_0.sav", pattern(4, 0));
    NANDHostPowerOn();
    NANDFileInfo fi;
    EXPECT_EQ(NANDOpen("/tmp/slot_0.sav", &fi, NAND_ACCESS_READ), NAND_RESULT_NOEXISTS);
    EXPECT_EQ(NANDCreate("/tmp/slot_0.sav", NAND_PERM_OWNER_MASK, 0), NAND_RESULT_OK);
}

TEST_F(NANDTest, AsyncReadAndWriteCallBack) {
    std::string const path = homePath("slot_0.sav");
    store(path, pattern(20480, 0));
    AsyncState st;
    NANDCommandBlock block;
    std::memset(&block, 0, sizeof(block));
    NANDSetUserData(&block, &st);

    NANDFileInfo fi;
    ASSERT_EQ(NANDOpen(path.c_str(), &fi, NAND_ACCESS_READ), NAND_RESULT_OK);
    ASSERT_EQ(NANDSeek(&fi, 288, NAND_SEEK_SET), 288);
    // 20480 - 288 = 20192, exactly the rest of the file from the seek position. The buffer has to
    // stay alive until NANDHostWaitIdle returns.
    std::vector<unsigned char> buf(20192);
    ASSERT_EQ(NANDReadAsync(&fi, buf.data(), 20192, asyncCallback, &block), NAND_RESULT_OK);
    NANDHostWaitIdle();
    EXPECT_EQ(st.calls.load(), 1);
    EXPECT_EQ(st.result.load(), 20192);
    auto const expected = pattern(20480, 0);
    EXPECT_EQ(std::memcmp(buf.data(), expected.data() + 288, 20192), 0);
    NANDClose(&fi);

    ASSERT_EQ(NANDOpen(path.c_str(), &fi, NAND_ACCESS_WRITE), NAND_RESULT_OK);
    auto const fresh = pattern(20480, 7);
    ASSERT_EQ(NANDWriteAsync(&fi, fresh.data(), 20480, asyncCallback, &block), NAND_RESULT_OK);
    NANDHostWaitIdle();
    // The same AsyncState serves both transfers, so the count is a running total: one for the read
    // and one for the write.
    EXPECT_EQ(st.calls.load(), 2);
    EXPECT_EQ(st.result.load(), 20480);
    NANDClose(&fi);
    EXPECT_EQ(hostBytes(path), fresh);

    // A power cut in an asynchronous write: no callback ever comes.
    ASSERT_EQ(NANDOpen(path.c_str(), &fi, NAND_ACCESS_WRITE), NAND_RESULT_OK);
    NANDHostInjectPowerCut(path.c_str(), 100);
    ASSERT_EQ(NANDWriteAsync(&fi, expected.data(), 20480, asyncCallback, &block), NAND_RESULT_OK);
    NANDHostWaitIdle();
    // The write was accepted, but the cut after 100 bytes ends it without a report, so the count
    // stays at 2. NANDHostWaitIdle still returns in that case.
    EXPECT_EQ(st.calls.load(), 2);
    EXPECT_TRUE(NANDHostIsPoweredOff());
    // With the power already off the request is refused by the call itself and not through the
    // callback.
    EXPECT_EQ(NANDReadAsync(&fi, buf.data(), 10, asyncCallback, &block), NAND_RESULT_FATAL_ERROR);
}

TEST_F(NANDTest, BannerHeaderAndSize) {
    // One icon adds 29344 - 24736 = 4608 bytes. The structure has room for 8 of them: 24736 + 8 *
    // 4608 = 61600.
    EXPECT_EQ(NAND_BANNER_SIZE(1), 29344u);
    EXPECT_EQ(NAND_BANNER_SIZE(0), 24736u);
    EXPECT_EQ(sizeof(NANDBanner), size_t(NAND_BANNER_SIZE(8)));
    // Static, to keep a structure of about 60 KB off the stack.
    static NANDBanner banner;
    // Filled with 0xFF so that the zeros found below, up to the last checked place of the short
    // second line, must come from NANDInitBanner.
    std::memset(&banner, 0xFF, sizeof(banner));
    uint16_t const title[] = {'T', 'i', 't', 0};
    uint16_t const sub[] = {'S', 0};
    NANDInitBanner(&banner, 0, title, sub);
    EXPECT_EQ(banner.flag, 0u);
    EXPECT_EQ(banner.iconSpeed, 0);
    EXPECT_EQ(banner.comment[0][0], 'T');
    EXPECT_EQ(banner.comment[0][3], 0);
    EXPECT_EQ(banner.comment[1][0], 'S');
    EXPECT_EQ(banner.comment[1][31], 0);
}

TEST_F(NANDTest, NoRootMeansFatal) {
    HostGetConfig()->nandRoot = nullptr;
    // The reset follows the change of root, as in SetUp; without a root, creating a file and
    // asking for the home folder both fail as fatal.
    NANDHostReset();
    EXPECT_EQ(NANDCreate("/tmp/a.bin", NAND_PERM_OWNER_MASK, 0), NAND_RESULT_FATAL_ERROR);
    char home[NAND_MAX_PATH];
    EXPECT_EQ(NANDGetHomeDir(home), NAND_RESULT_FATAL_ERROR);
}

TEST_F(NANDTest, TheRootIsCheckedAsTheStorageUsesIt) {
    char why[256] = "";
    EXPECT_TRUE(NANDHostCheckRoot(why, sizeof(why)));
    // "/tmp" made a file: every staged copy would fail.
    fs::remove_all(m_root + "/tmp");
    // The unnamed stream closes at the end of the statement, so the file is on the disk before the
    // check runs.
    std::ofstream(m_root + "/tmp") << "x";
    EXPECT_FALSE(NANDHostCheckRoot(why, sizeof(why)));
    EXPECT_STREQ(why, "its folder /tmp is a file, not a folder");
    // A root that is a file.
    const std::string file = m_root + "/root_file";
    // Lies inside the temporary root, so TearDown removes it with the rest. The string must live
    // as long as the configuration points at its characters.
    std::ofstream(file) << "x";
    HostGetConfig()->nandRoot = file.c_str();
    NANDHostReset();
    EXPECT_FALSE(NANDHostCheckRoot(why, sizeof(why)));
    EXPECT_STREQ(why, "is a file, not a folder");
    // No root: there is no storage, nothing to refuse.
    HostGetConfig()->nandRoot = nullptr;
    NANDHostReset();
    // The check passes without a root although file calls then fail as fatal, so a true answer
    // does not mean that there is storage to use.
    EXPECT_TRUE(NANDHostCheckRoot(why, sizeof(why)));
    HostGetConfig()->nandRoot = m_root.c_str();
}

} // namespace
