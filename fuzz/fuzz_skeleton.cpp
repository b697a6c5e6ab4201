// Fuzzes the skeleton reader: the input is a cooked skeleton file (with or
// without its polyline bank), read as the animation loader reads it (from
// memory with the archive's linker, linked, then post-processed).
//
// A skeleton that reads is posed in full and in minimal mode and its
// polylines are computed (every walk must end, every index stay inside);
// then it is written, read back (whole, without failure) and written again:
// both writes must be the same bytes.
#include <cstdint>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/string/String.h"
#include "engine/animation/AnimPolyline.h"
#include "engine/animation/AnimSkeleton.h"
#include "fuzz/AnimationFuzzSupport.h"
#include "fuzz/FuzzSupport.h"
#include "support/AnimationFixtures.h"
#include "tools/writers/AnimationWriter.h"

using namespace ZOK;

namespace {

bool roundTrips(const std::vector<u8>& bytes, bool report = false) {
    return zokfuzz::animationRoundTrips<AnimSkeleton>(bytes, tools::writeSkeletonFile, report);
}

void checkLists(const AnimSkeleton& s) {
    const u32 count = s.getBoneCount();
    zokfuzz::check(s.getRestPoseCount() == count, "one rest record per bone");
    zokfuzz::check(s.getBonesOrder().size() == count, "the order lists every bone");
    std::vector<u8> seen(count, 0);
    for (u32 i = 0; i < count; ++i) {
        const AnimBone* bone = s.getBonesOrder()[i];
        zokfuzz::check(bone == s.getBoneAt(bone->m_index) && !seen[u32(bone->m_index)],
                       "the order lists each bone once");
        seen[u32(bone->m_index)] = 1;
        zokfuzz::check(bone->m_orderPos == i32(i), "each bone knows its place in the order");
    }
    u32 flagged = 0;
    for (u32 i = 0; i < count; ++i)
        flagged += (s.getBoneAt(i32(i))->m_flags & AnimBone::Flag_Minimal) ? 1u : 0u;
    zokfuzz::check(flagged == s.getMinimalList().size() && flagged <= count, "bit 3 marks the minimal list");
}

void pose(const AnimSkeleton& s) {
    AnimBoneDynList bones;
    bones.resize(s.getBoneCount());
    for (i32 minimal = 0; minimal < 2; ++minimal) {
        AnimGlobalData global;
        s.SetTPause(bones);
        s.ComputeBonesGlobalPos(bones, minimal);
        s.ComputeBonesEnd(bones, minimal, minimal);
        s.Translate(bones, Vec2d(1.f, -2.f), global, minimal);
        s.Scale(bones, Vec2d(-1.f, 2.f), global, minimal);
        s.Rotate(bones, 0.5f, global, minimal);
        s.SwapHorizontal(bones, global, minimal);
        for (u32 i = 0; i < s.getBoneCount() && i < 64; ++i)
            s.RotateBone(bones, i32(i), 0.25f);
        if (const AnimPolylineBank* bank = s.getPolylineBank())
            for (u32 p = 0; p < bank->getPolylineCount(); ++p) {
                const AnimPolyline& polyline = bank->getPolylineAt(p);
                std::vector<Vec2d> points(polyline.getPointCount());
                polyline.ComputeGlobalPos(bones, points.data(), global);
                for (u32 i = 0; i < polyline.getPointCount(); ++i) {
                    const AnimBone* bone = polyline.getPointAt(i).m_bone;
                    zokfuzz::check(bone ? s.getBoneAt(bone->m_index) == bone : s.getBoneCount() == 0,
                                   "a point hangs on a bone of the skeleton (none only without bones)");
                }
                polyline.getPointIndex(StringID("tip"));
            }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    AnimSkeleton s;
    if (!testsupport::readAnimationFile(s, data, size)) {
        zokfuzz::check(s.getBoneCount() == 0 && !s.getPolylineBank(), "a refused file leaves nothing");
        return 0;
    }
    checkLists(s);
    pose(s);
    zokfuzz::check(roundTrips(tools::writeSkeletonFile(s), true), "a written skeleton reads back whole");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes, bool ours) {
        zokfuzz::putAnimationSeed<AnimSkeleton>(dir, name, bytes, ours, tools::writeSkeletonFile, failures);
    };
    {
        tools::SkeletonBuilder b;
        put("empty", b.write(), true);
    }
    {
        tools::SkeletonBuilder b;
        b.bone("root");
        put("one_bone", b.write(), true);
    }
    {
        // A body whose root is not first, identifiers of its own, two
        // polylines with named points.
        tools::SkeletonBuilder b;
        const i32 spine = b.bone("spine", -1, 0x21);
        const i32 root = b.bone("root", -1, 0x20);
        const i32 arm = b.bone("arm", spine, 0x22);
        const i32 hand = b.bone("hand", arm, 0x23);
        b.skeleton().setBoneParent(spine, root);
        b.rest(root).m_posLocal = Vec2d(0.f, 1.f);
        b.rest(arm).m_length = 2.f;
        b.rest(hand).m_scale = Vec2d(1.f, -1.f);
        const u32 back = b.polyline("back", 1, 2);
        b.point(back, spine, Vec2d(0.f, 0.f));
        b.point(back, spine, Vec2d(1.f, 0.5f));
        b.namePoint(back, "top", 1);
        const u32 grip = b.polyline("grip");
        b.point(grip, hand, Vec2d(1.f, 0.f));
        b.namePoint(grip, "tip", 0);
        put("body_with_polylines", b.write(), true);
    }
    {
        // A parent cycle, as bad data may hold.
        tools::SkeletonBuilder b;
        const i32 a = b.bone("a");
        const i32 c = b.bone("c", a);
        b.skeleton().setBoneParent(a, c);
        const u32 line = b.polyline("line");
        b.point(line, c, Vec2d());
        put("parent_cycle", b.write(), true);
    }
    {
        testsupport::SkeletonFixture fixture;
        put("hand_written", fixture.bytes(), false);
        fixture.polylineFlag = 0;
        put("hand_written_no_polylines", fixture.bytes(), false);
    }
    return failures;
}
