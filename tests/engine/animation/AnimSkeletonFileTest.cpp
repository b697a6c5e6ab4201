// The cooked skeleton file and the common animation loader: a hand-written
// fixture, round trips through our writer, refused files with their causes,
// and loads through the file manager.
#include <gtest/gtest.h>

#include <string>

#include "core/archive/ArchiveMemory.h"
#include "core/file/FileServer.h"
#include "engine/animation/AnimPolyline.h"
#include "engine/animation/AnimSkeleton.h"
#include "support/AnimationFixtures.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tools/writers/AnimationWriter.h"

namespace animskeletonfiletest {

using namespace ZOK;
using testsupport::be32At;
using testsupport::Bytes;
using testsupport::SkeletonFixture;

// The size is passed apart from the bytes so that a test can offer just a prefix of a file without
// copying it, as the truncation test does. It must not exceed bytes.size(), since only the raw
// pointer goes on to the reader.
bool readSkeleton(AnimSkeleton& s, const Bytes& bytes, size_t size) {
    return testsupport::readAnimationFile(s, bytes.data(), size);
}
bool readSkeleton(AnimSkeleton& s, const Bytes& bytes) { return readSkeleton(s, bytes, bytes.size()); }

// What a refused load must leave behind: no bones, no rest poses, no polyline bank and a root
// index of -1, the value an empty skeleton gives too.
bool isCleared(const AnimSkeleton& s) {
    return s.getBoneCount() == 0 && s.getRestPoseCount() == 0 && !s.getPolylineBank() && s.getRootIndex() == -1;
}

// Three bones with identifiers of their own, two polylines (one closed,
// with a named point).
void buildSkeleton(tools::SkeletonBuilder& b) {
    // The identifiers 0x40 to 0x42 differ from the indexes 0 to 2 on purpose: code that took one
    // for the other would fail its lookups instead of passing by luck.
    const i32 root = b.bone("root", -1, 0x40);
    const i32 spine = b.bone("spine", root, 0x41);
    const i32 arm = b.bone("arm", spine, 0x42);
    b.rest(root).m_posLocal = Vec2d(1.f, 2.f);
    b.rest(spine).m_length = 3.f;
    b.rest(spine).m_angleLocal = 0.5f;
    b.rest(arm).m_scale = Vec2d(2.f, -1.f);
    b.rest(arm).m_alpha = 0.25f;
    b.rest(arm).m_depth = 4.f;
    const u32 back = b.polyline("back", 1, 4);
    b.point(back, spine, Vec2d(0.f, 0.f));
    b.point(back, arm, Vec2d(1.f, 0.5f));
    // The 1 is the index of the point within "back", so the name belongs to the second point, the
    // one on arm.
    b.namePoint(back, "top", 1);
    const u32 grip = b.polyline("grip");
    b.point(grip, arm, Vec2d(0.5f, 0.f));
}

Bytes builtSkeletonFile() {
    tools::SkeletonBuilder b;
    buildSkeleton(b);
    return b.write();
}

// The floats are compared exactly, because a value written to the file and read back must keep its
// bits. A failed ASSERT leaves only this helper: the calling test goes on. The count checks come
// first because the loops index both skeletons with the count of a.
void expectSameSkeleton(const AnimSkeleton& a, const AnimSkeleton& b) {
    ASSERT_EQ(a.getBoneCount(), b.getBoneCount());
    for (u32 i = 0; i < a.getBoneCount(); ++i) {
        const AnimBone& x = *a.getBoneAt(i32(i));
        const AnimBone& y = *b.getBoneAt(i32(i));
        EXPECT_EQ(x.m_name, y.m_name);
        EXPECT_EQ(x.m_flags, y.m_flags);
        // Parents are compared by index, with -1 for none, as the pointers belong to two different
        // skeletons and can't be equal.
        EXPECT_EQ(x.m_parent ? x.m_parent->m_index : -1, y.m_parent ? y.m_parent->m_index : -1);
        EXPECT_EQ(x.m_orderPos, y.m_orderPos);
        // Goes through the name lookup of both skeletons, so a wrong name map shows even when the
        // names stored in the bones agree.
        EXPECT_EQ(a.getBoneIndex(x.m_name), b.getBoneIndex(y.m_name));
        const AnimBoneDyn& p = a.getRestBone(i);
        const AnimBoneDyn& q = b.getRestBone(i);
        EXPECT_EQ(p.m_posLocal, q.m_posLocal);
        EXPECT_EQ(p.m_scale, q.m_scale);
        EXPECT_EQ(p.m_length, q.m_length);
        EXPECT_EQ(p.m_angleLocal, q.m_angleLocal);
        EXPECT_EQ(p.m_alpha, q.m_alpha);
        EXPECT_EQ(p.m_depth, q.m_depth);
    }
    // Only the sizes are compared here. Which bones are members is covered by the m_flags check
    // above, since bit 3 marks a bone of the minimal list.
    ASSERT_EQ(a.getMinimalList().size(), b.getMinimalList().size());
    // Both banks must be present or both absent. The early return below tests a alone, and b's
    // bank is dereferenced after it.
    ASSERT_EQ(a.getPolylineBank() != nullptr, b.getPolylineBank() != nullptr);
    if (!a.getPolylineBank())
        return;
    ASSERT_EQ(a.getPolylineBank()->getPolylineCount(), b.getPolylineBank()->getPolylineCount());
    for (u32 p = 0; p < a.getPolylineBank()->getPolylineCount(); ++p) {
        const AnimPolyline& x = a.getPolylineBank()->getPolylineAt(p);
        AnimPolyline* y = nullptr;
        // Found by name, not by position, so this also exercises the name map of b's bank. The
        // ASSERT keeps y from being used while null.
        ASSERT_TRUE(b.getPolyline(x.getName(), y));
        EXPECT_EQ(x.m_loop, y->m_loop);
        EXPECT_EQ(x.m_type, y->m_type);
        ASSERT_EQ(x.getPointCount(), y->getPointCount());
        for (u32 i = 0; i < x.getPointCount(); ++i) {
            EXPECT_EQ(x.getPointAt(i).m_localPos, y->getPointAt(i).m_localPos);
            EXPECT_EQ(x.getPointAt(i).m_boneId, y->getPointAt(i).m_boneId);
            // m_bone is followed without a null check: both skeletons must have had their points
            // resolved to bones before they are compared.
            EXPECT_EQ(x.getPointAt(i).m_bone->m_index, y->getPointAt(i).m_bone->m_index);
        }
        EXPECT_EQ(x.getNamedPointCount(), y->getNamedPointCount());
    }
}

TEST(AnimSkeletonFileTest, TheHandWrittenFixtureReads) {
    SkeletonFixture fixture;
    AnimSkeleton s;
    ASSERT_TRUE(readSkeleton(s, fixture.bytes())) << readFailureCauseName(s.getLoadFailure().cause);
    ASSERT_EQ(s.getBoneCount(), 3u);
    // The fixture lists its bones child first: hand 0, arm 1, root 2. Index order and hierarchy
    // order are therefore opposite, which the order checks below rely on.
    const i32 hand = s.getBoneIndex(StringID("hand")), arm = s.getBoneIndex(StringID("arm")),
              root = s.getBoneIndex(StringID("root"));
    EXPECT_EQ(hand, 0);
    EXPECT_EQ(arm, 1);
    EXPECT_EQ(root, 2);
    // Parents through the bones' link ids; the root's id names nothing.
    EXPECT_EQ(s.getBoneAt(hand)->m_parent, s.getBoneAt(arm));
    EXPECT_EQ(s.getBoneAt(arm)->m_parent, s.getBoneAt(root));
    EXPECT_EQ(s.getBoneAt(root)->m_parent, nullptr);
    ASSERT_EQ(s.getBoneAt(hand)->m_links.size(), 1u);
    EXPECT_EQ(s.getBoneAt(hand)->m_links[0], 0xDEADu);
    // The identifiers are the file's, not the indexes.
    EXPECT_EQ(s.getBoneIndexFromIdentifier(0x0A), root);
    EXPECT_EQ(s.getBoneIndexFromIdentifier(0x0C), arm);
    // 1 is the index of arm but the identifier of no bone, so a lookup that fell back to indexes
    // would return 1 here instead of -1.
    EXPECT_EQ(s.getBoneIndexFromIdentifier(1), -1);
    // Parents first, "root" at the head.
    EXPECT_EQ(s.getRootIndex(), root);
    // The order is root, arm, hand at positions 0, 1, 2, while their file indexes are 2, 1, 0.
    EXPECT_EQ(s.getBoneAt(arm)->m_orderPos, 1);
    EXPECT_EQ(s.getBoneAt(hand)->m_orderPos, 2);
    const AnimBoneDyn& r = s.getRestBone(u32(root));
    EXPECT_EQ(r.m_posLocal, Vec2d(1.f, 2.f));
    EXPECT_EQ(r.m_length, 3.f);
    EXPECT_EQ(r.m_depth, 0.75f);
    EXPECT_EQ(r.m_alpha, 0.5f);
    EXPECT_EQ(s.getRestBone(u32(arm)).m_posLocal, Vec2d(0.f, 0.5f));
    for (u8 i = 0; i < 8; ++i)
        EXPECT_EQ(s.getOpaqueValue()[i], u8(i + 1));
    // The polyline's points hang on arm and hand by identifier; the minimal
    // list is every bone, and bit 3 is set on each (the file's other bits
    // kept).
    AnimPolyline* edge = nullptr;
    ASSERT_TRUE(s.getPolyline(StringID("edge"), edge));
    EXPECT_EQ(edge->getType(), AnimPolyline::PolylineType(2));
    EXPECT_EQ(edge->getPointAt(0).m_bone, s.getBoneAt(arm));
    EXPECT_EQ(edge->getPointAt(1).m_bone, s.getBoneAt(hand));
    EXPECT_EQ(edge->getPointIndex(StringID("tip")), 1);
    // The points of "edge" name only arm and hand. The third member is root, which comes in as
    // their ancestor.
    EXPECT_EQ(s.getMinimalList().size(), 3u);
    // 0x09 is bit 3 for the minimal list plus bit 0, which came from the file. The 0x08 of arm is
    // bit 3 alone.
    EXPECT_EQ(s.getBoneAt(hand)->m_flags, 0x09);
    EXPECT_EQ(s.getBoneAt(arm)->m_flags, 0x08);

    // Without a polyline bank: the root alone is minimal, and the file's
    // bit 3 on arm is not kept as a list membership.
    SkeletonFixture plain;
    plain.polylineFlag = 0;
    AnimSkeleton t;
    ASSERT_TRUE(readSkeleton(t, plain.bytes()));
    EXPECT_EQ(t.getPolylineBank(), nullptr);
    AnimPolyline* none = nullptr;
    EXPECT_FALSE(t.getPolyline(StringID("edge"), none));
    EXPECT_EQ(t.getMinimalList().size(), 1u);
    // The index taken from the first skeleton still fits, because both fixtures list the same
    // bones in the same order.
    EXPECT_EQ(t.getBoneAt(arm)->m_flags, 0x00);
}

TEST(AnimSkeletonFileTest, WrittenSkeletonsReadBackToTheSameBytes) {
    tools::SkeletonBuilder built;
    buildSkeleton(built);
    const Bytes bytes = built.write();
    // version 4; two maps of 3 (2 x 32); 3 bones of 17 bytes and the count
    // (55); 3 pose records of 44 and the count (136); 8 opaque bytes; the
    // flag (4); the bank: count 4, "back" 56, "grip" 36, name map 24.
    EXPECT_EQ(bytes.size(), 4u + 64u + 55u + 136u + 8u + 4u + 120u);
    // The version word comes first in the file, high byte first. A file that says 10 is refused in
    // BadFilesAreRefusedWithTheirCause.
    EXPECT_EQ(be32At(bytes, 0), 11u);
    AnimSkeleton read;
    ASSERT_TRUE(readSkeleton(read, bytes)) << readFailureCauseName(read.getLoadFailure().cause);
    expectSameSkeleton(built.skeleton(), read);
    // Checked on its own because expectSameSkeleton does not look up bones by identifier. 0x42 was
    // given to arm, the third bone.
    EXPECT_EQ(read.getBoneIndexFromIdentifier(0x42), 2);
    // Comparing bytes also covers what expectSameSkeleton leaves out, such as the eight opaque
    // bytes.
    EXPECT_EQ(tools::writeSkeletonFile(read), bytes);

    // The fixture, whose ids are not our writer's, is stable after one pass.
    SkeletonFixture fixture;
    AnimSkeleton once;
    ASSERT_TRUE(readSkeleton(once, fixture.bytes()));
    // The first output is not compared with the fixture's own bytes. What must hold is that a
    // second read and write gives the same bytes as the first.
    const Bytes first = tools::writeSkeletonFile(once);
    AnimSkeleton twice;
    ASSERT_TRUE(readSkeleton(twice, first));
    expectSameSkeleton(once, twice);
    EXPECT_EQ(tools::writeSkeletonFile(twice), first);

    // An empty skeleton and one bone.
    tools::SkeletonBuilder empty;
    AnimSkeleton e;
    ASSERT_TRUE(readSkeleton(e, empty.write()));
    EXPECT_EQ(e.getRootIndex(), -1);
    // With no bones there is no root to put in the list, so it is empty, whereas a skeleton with
    // bones and no polylines lists its root.
    EXPECT_EQ(e.getMinimalList().size(), 0u);
    tools::SkeletonBuilder one;
    one.bone("root");
    AnimSkeleton o;
    ASSERT_TRUE(readSkeleton(o, one.write()));
    EXPECT_EQ(o.getRootIndex(), 0);

    // A polyline named by an id alone is found by that id once read back.
    tools::SkeletonBuilder hashed;
    const i32 root = hashed.bone("root");
    const u32 line = hashed.polyline(StringID(0x21392CD6u));
    hashed.point(line, root, Vec2d(0.f, 0.f));
    hashed.point(line, root, Vec2d(1.f, 0.f));
    AnimSkeleton h;
    ASSERT_TRUE(readSkeleton(h, hashed.write()));
    AnimPolyline* found = nullptr;
    ASSERT_TRUE(h.getPolyline(StringID(0x21392CD6u), found));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->getName(), StringID(0x21392CD6u));

    // So is a bone named by its key alone, in its place among the others.
    tools::SkeletonBuilder keyed;
    const i32 base = keyed.bone("root");
    // The call returns the index of the new bone, 1, the next one after "root".
    EXPECT_EQ(keyed.bone(StringID(0x4897C384u), base), 1);
    AnimSkeleton k;
    ASSERT_TRUE(readSkeleton(k, keyed.write()));
    EXPECT_EQ(k.getBoneIndex(StringID(0x4897C384u)), 1);
    // No identifier was given to this bone, and it is found under 1, the same number as its index.
    EXPECT_EQ(k.getBoneIndexFromIdentifier(1), 1);
}

TEST(AnimSkeletonFileTest, BadFilesAreRefusedWithTheirCause) {
    // A case spoils the file in one of two ways: fault changes the fixture before its bytes are
    // laid out, patch changes the finished bytes. Either pointer may be null, and the loop tests
    // both.
    struct Case {
        const char* what;
        void (*fault)(SkeletonFixture&);
        // Gets the fixture for its offsets. Counts are stored high byte first, so 0x10 written
        // over the first byte of the bone count 3 gives 0x10000003. The polyline patch goes 4
        // bytes past the flag to reach the bank's count of 1, which becomes 0x7F000001.
        void (*patch)(Bytes&, const SkeletonFixture&);
        ReadFailureCause cause;
        // The value that was refused, as an unsigned word: an index of -1 is reported as
        // 0xFFFFFFFF.
        u32 detail;
    } cases[] = {
        {"another version", [](SkeletonFixture& f) { f.version = 10; }, nullptr, ReadFailureCause::WrongVersion, 10},
        {"a name map index outside the bones", [](SkeletonFixture& f) { f.rootNameValue = 3; }, nullptr,
         ReadFailureCause::BadValue, 3},
        {"a negative identifier map index", [](SkeletonFixture& f) { f.armIdValue = -1; }, nullptr,
         ReadFailureCause::BadValue, 0xFFFFFFFFu},
        {"a rest pose of fewer records than bones", [](SkeletonFixture& f) { f.restCount = 2; }, nullptr,
         ReadFailureCause::BadCount, 2},
        {"a map count larger than the bytes", [](SkeletonFixture& f) { f.nameValuesCount = 0x40000000; }, nullptr,
         ReadFailureCause::BadCount, 0x40000000},
        {"a bone count larger than the bytes", nullptr,
         [](Bytes& b, const SkeletonFixture& f) { b[f.boneCountAt] = 0x10; }, ReadFailureCause::BadCount, 0x10000003},
        {"a polyline count larger than the bytes", nullptr,
         [](Bytes& b, const SkeletonFixture& f) { b[f.polylineFlagAt + 4] = 0x7F; }, ReadFailureCause::BadCount,
         0x7F000001},
    };
    for (const Case& c : cases) {
        SkeletonFixture fixture;
        if (c.fault)
            c.fault(fixture);
        // The fault has to come before this call and the patch after it, as the first edits fields
        // and the second edits the result.
        Bytes bytes = fixture.bytes();
        if (c.patch)
            c.patch(bytes, fixture);
        AnimSkeleton s;
        EXPECT_FALSE(readSkeleton(s, bytes)) << c.what;
        EXPECT_EQ(s.getLoadFailure().cause, c.cause) << c.what;
        EXPECT_EQ(s.getLoadFailure().detail, c.detail) << c.what;
        // In the rest pose case the bones come earlier in the file than the bad count, so the
        // refusal has to drop what was already read.
        EXPECT_TRUE(isCleared(s)) << c.what;
    }
}

TEST(AnimSkeletonFileTest, TruncatedFilesAreRefused) {
    const Bytes files[] = {SkeletonFixture().bytes(), builtSkeletonFile()};
    // Tries each length from 0 up to one byte short of the whole file, for both the fixture and
    // our writer's output.
    for (const Bytes& bytes : files)
        for (size_t n = 0; n < bytes.size(); ++n) {
            AnimSkeleton s;
            ASSERT_FALSE(readSkeleton(s, bytes, n)) << "the first " << n << " bytes";
            // Which cause is given depends on where the cut falls. A value cut in the middle is
            // TooShort. A count that can be read but whose records don't fit in the bytes left is
            // BadCount.
            const ReadFailureCause cause = s.getLoadFailure().cause;
            EXPECT_TRUE(cause == ReadFailureCause::TooShort || cause == ReadFailureCause::BadCount)
                << n << ": " << readFailureCauseName(cause);
            EXPECT_TRUE(isCleared(s));
        }
}

// An animation file that records what the loader hands it.
class RecordingFile : public AnimationSerialize {
public:
    void serialize(ArchiveMemory& archive, int platformFlag) override {
        m_platformFlag = platformFlag;
        // One word is enough to tell which stored file was opened, as the tests give the files
        // different values.
        archive.serialize(m_word);
    }
    void link() override { ++m_links; }
    void clear() override { ++m_clears; }
    void postProcess(const String& path, const String& platform, int flag) override {
        m_path = scenetest::textOf(path);
        m_platform = scenetest::textOf(platform);
        m_flag = flag;
    }
    // The two flags start at -1 so that a call that never came can be told from one that passed 0.
    int m_platformFlag = -1, m_links = 0, m_clears = 0, m_flag = -1;
    u32 m_word = 0;
    std::string m_path, m_platform;
};

class AnimationLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { m_server.rebuildCookDepot(String("WII")); }
    // Puts a file where loadFile looks for a path on a platform.
    std::string put(const char* path, const char* platform, const Bytes& bytes) {
        // The name is asked of the server, so the tests need not spell out how a cooked path is
        // built. It is returned so that a test can later swap the contents of the same file.
        const std::string name = scenetest::textOf(m_server.getCookedNamePlatform(String(path), String(platform), 1));
        m_files.files[name] = bytes;
        return name;
    }
    // Declared before the server, so it is constructed first and destroyed last.
    scenetest::MemoryFileManager m_files;
    FileServer m_server;
};

TEST_F(AnimationLoaderTest, LoadFileReadsTheCookedNameAndPostProcesses) {
    const char* path = "characters/hero/hero.skl";
    put(path, "WII", builtSkeletonFile());
    AnimSkeleton s;
    ASSERT_TRUE(s.loadFile(String(path), String("WII"), 0));
    EXPECT_EQ(s.getBoneCount(), 3u);
    EXPECT_EQ(s.getMinimalList().size(), 3u) << "post-processed";
    EXPECT_FALSE(s.getLoadFailure().isSet());
    EXPECT_EQ(m_files.closes, m_files.opens) << "the file is given back";

    // The platform flag is 1 for "WII" in any case, 0 otherwise; postProcess
    // gets the load's own arguments.
    put("a/b.skl", "wii", testsupport::Bytes{0, 0, 0, 7});
    // The same path holds 7 for "wii" and 9 for "PC", so opening the file of the wrong platform
    // shows in m_word.
    put("a/b.skl", "PC", testsupport::Bytes{0, 0, 0, 9});
    RecordingFile wii, pc;
    ASSERT_TRUE(wii.loadFile(String("a/b.skl"), String("wii"), 5));
    EXPECT_EQ(wii.m_platformFlag, 1);
    EXPECT_EQ(wii.m_word, 7u);
    EXPECT_EQ(wii.m_links, 1);
    // postProcess sees the path as the caller gave it, not the cooked name under which the bytes
    // were found.
    EXPECT_EQ(wii.m_path, "a/b.skl");
    EXPECT_EQ(wii.m_platform, "wii");
    EXPECT_EQ(wii.m_flag, 5);
    ASSERT_TRUE(pc.loadFile(String("a/b.skl"), String("PC"), 0));
    EXPECT_EQ(pc.m_platformFlag, 0);
    EXPECT_EQ(pc.m_word, 9u);
}

TEST_F(AnimationLoaderTest, FailedLoadsLeaveTheObjectClearedWithACause) {
    const char* path = "characters/hero/hero.skl";
    const Bytes good = builtSkeletonFile();
    const std::string name = put(path, "WII", good);
    AnimSkeleton s;
    // This load has to succeed, so that the failures below have bones to clear. The same object is
    // then reused, and a failure must replace the cause left by the one before.
    ASSERT_TRUE(s.loadFile(String(path), String("WII"), 0));

    // A parse that would run past the data: false, and what was there is
    // gone. Cut in the bones, the file is short of the count's records.
    m_files.files[name] = Bytes(good.begin(), good.begin() + 100);
    EXPECT_FALSE(s.loadFile(String(path), String("WII"), 0));
    EXPECT_EQ(s.getLoadFailure().cause, ReadFailureCause::BadCount);
    // The 100 bytes hold the version (4), the maps (64) and the bone count (4), which leaves 28.
    // Three bones of 17 bytes need 51, so the count 3 is refused before a bone is read.
    EXPECT_EQ(s.getLoadFailure().detail, 3u);
    EXPECT_TRUE(isCleared(s));
    m_files.files[name] = Bytes(good.begin(), good.begin() + 2);
    EXPECT_FALSE(s.loadFile(String(path), String("WII"), 0));
    EXPECT_EQ(s.getLoadFailure().cause, ReadFailureCause::TooShort) << "cut in the version word";

    m_files.files[name] = Bytes();
    EXPECT_FALSE(s.loadFile(String(path), String("WII"), 0));
    EXPECT_EQ(s.getLoadFailure().cause, ReadFailureCause::TooShort) << "an empty file";

    // Nothing was put under this path, so there is no file to open. The empty file above does open
    // and fails only on its first read.
    EXPECT_FALSE(s.loadFile(String("characters/nobody.skl"), String("WII"), 0));
    EXPECT_EQ(s.getLoadFailure().cause, ReadFailureCause::CannotOpen);

    // openBinary asks whether the file exists unless told not to.
    const int opens = m_files.opens;
    RecordingFile r;
    // The second argument is 0 to ask first and 1 to skip the question. Neither call can succeed,
    // as the file is absent; the count of opens tells them apart.
    EXPECT_FALSE(r.openBinary(String("zok_cooked/wii/none.skl.ckd"), 0, 1));
    EXPECT_EQ(m_files.opens, opens) << "not opened after the exist check";
    EXPECT_FALSE(r.openBinary(String("zok_cooked/wii/none.skl.ckd"), 1, 1));
    // opens counts attempts, so it goes up although the file is missing.
    EXPECT_EQ(m_files.opens, opens + 1);
    // openBinary clears the object even when it returns false.
    EXPECT_GT(r.m_clears, 0);
}

} // namespace animskeletonfiletest
