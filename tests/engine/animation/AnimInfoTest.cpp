// The frame evaluation: a play list of weighted tracks summed on the rest
// pose, the blend with a frozen previous frame, the minimal mode, animation
// space to world space, and the runs of animation polyline points.
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/animation/AnimInfo.h"
#include "engine/animation/AnimPolyline.h"
#include "tests/engine/animation/AnimFrameTestSupport.h"

namespace animinfotest {

using namespace ZOK;
using animframetest::milliKey;
using animframetest::TrackRig;

// Tolerance for the EXPECT_NEAR checks. The expected values are worked out by hand, while the pose
// comes from f32 sums and rotations, so exact equality is kept for poses that must not have been
// touched.
constexpr f32 Eps = 1e-4f;
constexpr f32 HalfPi = 1.5707963f;

// Skeleton: root (0) at rest local (0, 1), arm (1) on its tip, both of
// length 1; polyline "edge" from the arm's origin to its tip, "hand" on the
// arm's tip only (minimal list: root and arm).
// Track "walk" (facing right): root moves by (1, 0), turns by 0.5 rad and
// scales by 2 over frames 0 to 10; the arm turns by 1 rad; polyline "edge"
// from frame 0. Track "wave": the arm turns by -1 rad at every frame; the
// root turns to 4 rad.
class AnimInfoTest : public ::testing::Test {
protected:
    // Builds the skeleton before the tracks, because each track is added to the rig together with
    // the skeleton it animates. The bones in a track follow the skeleton's order, root first and
    // then arm.
    void SetUp() override {
        m_root = m_sb.bone("root");
        m_arm = m_sb.bone("arm", m_root);
        m_sb.rest(m_root).m_posLocal = Vec2d(0.f, 1.f);
        m_sb.rest(m_root).m_length = 1.f;
        m_sb.rest(m_arm).m_length = 1.f;
        const u32 edge = m_sb.polyline("edge");
        m_sb.point(edge, m_arm, Vec2d(0.f, 0.f));
        m_sb.point(edge, m_arm, Vec2d(1.f, 0.f));
        m_skeleton = &m_sb.skeleton();

        tools::TrackBuilder walk;
        TrackRig::milli(walk);
        // Key values are in thousandths: frame 10 holds an angle of 500 (0.5 rad), a move of
        // (1000, 0), which is (1, 0), and scales of 2000, which is 2. Frame 5 therefore samples to
        // 0.25 rad, (0.5, 0) and 1.5.
        walk.bone({milliKey(0, 0, 0, 0), milliKey(10, 500, 1000, 0, 2000, 2000)});
        walk.bone({milliKey(0, 0, 0, 0), milliKey(10, 1000, 0, 0)});
        walk.polylineFrame(0.f, {"edge"});
        walk.track().m_flags = 2;
        walk.track().m_lastFrame = 10.f;
        m_walk = &m_rig.add(walk, m_skeleton, "anim/walk.anm");

        tools::TrackBuilder wave;
        TrackRig::milli(wave);
        // A single key at frame 0 holds for the whole track, so wave gives the same pose at
        // whatever frame a test plays it, including frame 10 next to walk.
        wave.bone({milliKey(0, 4000, 0, 0)});
        wave.bone({milliKey(0, -1000, 0, 0)});
        wave.track().m_flags = 2;
        m_wave = &m_rig.add(wave, m_skeleton, "anim/wave.anm");
    }

    // Replaces the play list instead of adding to it, and gives every entry the same frame. It
    // evaluates nothing: the pose changes only at the SetFrame that the test calls next.
    void play(AnimInfo& info, std::initializer_list<std::pair<const AnimTrackExt*, f32>> tracks, f32 frame) {
        info.m_frameInfo.clear();
        for (const auto& t : tracks) {
            AnimFrameInfo e;
            e.m_track = t.first;
            e.m_weight = t.second;
            e.m_frame = frame;
            info.m_frameInfo.push_back(e);
        }
    }
    // Reads the evaluated pose, so SetFrame must have filled the bone list first. The index is the
    // one the skeleton builder returned for the bone.
    const AnimBoneDyn& bone(const AnimInfo& info, i32 i) const { return info.m_currentFrame.m_bones[u32(i)]; }

    TrackRig m_rig;
    tools::SkeletonBuilder m_sb;
    AnimSkeleton* m_skeleton = nullptr;
    i32 m_root = -1, m_arm = -1;
    AnimTrackExt* m_walk = nullptr;
    AnimTrackExt* m_wave = nullptr;
};

TEST_F(AnimInfoTest, ThePlayListSumsWeightedSamplesOnTheRestPose) {
    const AnimTrackExt unloaded; // no resource
    struct Case {
        const char* name;
        std::vector<std::pair<const AnimTrackExt*, f32>> tracks;
        f32 frame;
        int keepRootRotation;
        bool evaluated;
        Vec2d rootPosLocal;
        f32 rootAngle, armAngle, rootScale;
    };
    // Expected values are the rest pose plus weight times sample. For walk and wave at frame 10,
    // the root angle is 0.5 + 4 = 4.5 and the arm is 1 - 1 = 0; dividing by the total weight of 2
    // would give 2.25 for the root. The root's local y stays 1 from the rest pose, because walk
    // moves it along x only.
    const Case cases[] = {
        {"one track at half way", {{m_walk, 1.f}}, 5.f, 1, true, {0.5f, 1.f}, 0.25f, 0.5f, 1.5f},
        {"two halves of one track add to the full sample",
         {{m_walk, 0.5f}, {m_walk, 0.5f}},
         5.f,
         1,
         true,
         {0.5f, 1.f},
         0.25f,
         0.5f,
         1.5f},
        {"weights are not normalised", {{m_walk, 1.f}, {m_wave, 1.f}}, 10.f, 1, true, {1.f, 1.f}, 4.5f, 0.f, 2.f},
        {"a negative frame is frame 0", {{m_walk, 1.f}}, -4.f, 1, true, {0.f, 1.f}, 0.f, 0.f, 1.f},
        {"keep root rotation 0 zeroes the root's angle", {{m_walk, 1.f}}, 10.f, 0, true, {1.f, 1.f}, 0.f, 1.f, 2.f},
        {"an empty play list evaluates nothing", {}, 5.f, 1, false, {}, 0.f, 0.f, 0.f},
        {"an entry without loaded track evaluates nothing",
         {{m_walk, 1.f}, {&unloaded, 1.f}},
         5.f,
         1,
         false,
         {},
         0.f,
         0.f,
         0.f},
        {"a first entry without track evaluates nothing", {{nullptr, 1.f}}, 5.f, 1, false, {}, 0.f, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimInfo info;
        // A frame already evaluated: what an empty evaluation must leave.
        play(info, {{m_wave, 1.f}}, 0.f);
        info.SetFrame();
        // A copy, not a reference, since the second SetFrame works on the same list and the
        // comparison needs the values from before it.
        const AnimBoneDynList before = info.m_currentFrame.m_bones;
        info.m_frameInfo.clear();
        // The list is filled by hand here because play takes an initializer list and the case
        // stores a vector.
        for (const auto& t : c.tracks) {
            AnimFrameInfo e;
            e.m_track = t.first;
            e.m_weight = t.second;
            e.m_frame = c.frame;
            info.m_frameInfo.push_back(e);
        }
        // Set after the first evaluation, so the pose kept in "before" is made with the default
        // setting in every case.
        info.m_keepRootRotation = c.keepRootRotation;
        info.SetFrame();
        // Two bones are expected even when nothing is evaluated: the earlier pose must stay whole,
        // not be cleared.
        ASSERT_EQ(info.m_currentFrame.m_bones.size(), 2u);
        if (!c.evaluated) {
            for (u32 i = 0; i < 2; ++i) {
                // Exact comparison, because a skipped evaluation must not write the bones at all.
                // In the unloaded case walk comes first in the list, so this also shows that one
                // bad entry stops the evaluation before the good one has changed the pose.
                EXPECT_EQ(bone(info, i32(i)).m_angleLocal, before[i].m_angleLocal);
                EXPECT_EQ(bone(info, i32(i)).m_posEnd.x, before[i].m_posEnd.x);
            }
            continue;
        }
        EXPECT_NEAR(bone(info, m_root).m_posLocal.x, c.rootPosLocal.x, Eps);
        EXPECT_NEAR(bone(info, m_root).m_posLocal.y, c.rootPosLocal.y, Eps);
        EXPECT_NEAR(bone(info, m_root).m_angleLocal, c.rootAngle, Eps);
        EXPECT_NEAR(bone(info, m_arm).m_angleLocal, c.armAngle, Eps);
        EXPECT_NEAR(bone(info, m_root).m_scale.x, c.rootScale, Eps);
        // The root ends at the position whatever the track moves it by.
        EXPECT_NEAR(bone(info, m_root).m_pos.x, 0.f, Eps);
        EXPECT_NEAR(bone(info, m_root).m_pos.y, 0.f, Eps);
    }
}

// Scale weights act as exponents, unlike those of angles and positions, which are factors. Moving
// from 1 halfway to 2 would give 1.5 per entry and 2.25 for the product, which this test would
// reject.
TEST_F(AnimInfoTest, ScalesOfTwoHalfEntriesMultiplyToTheSample) {
    AnimInfo info;
    play(info, {{m_walk, 0.5f}, {m_walk, 0.5f}}, 10.f);
    info.SetFrame();
    // 2^0.5 x 2^0.5.
    EXPECT_NEAR(bone(info, m_root).m_scale.x, 2.f, Eps);
    EXPECT_NEAR(bone(info, m_root).m_scale.y, 2.f, Eps);
}

TEST_F(AnimInfoTest, ThePreviousFrameBlendsBonesAndLendsItsPatchDataAboveOneHalf) {
    struct Case {
        const char* name;
        f32 factor;
        int shortest;
        bool previousPolylines;
        f32 rootAngle;
    };
    // Previous: walk at frame 10 (root 0.5 rad, arm 1, "edge" shown).
    // Current: wave (root 4 rad, arm -1, no polyline).
    const f32 shortDelta = (0.5f - 4.f) + 2.f * MTH_PI; // 2.78 the short way round
    // The blend starts at the current pose and moves toward the previous one by the factor. With
    // 0.4 the root gets 4 - 0.4 x 3.5 = 2.6 by the direct way; the short way adds a full turn to
    // the difference and gives 4 + 0.4 x 2.783 = 5.113, so the angle is not wrapped back.
    const Case cases[] = {
        {"0.6 takes the previous polylines", 0.6f, 0, true, 4.f + 0.6f * (0.5f - 4.f)},
        {"0.4 takes the current ones", 0.4f, 0, false, 4.f + 0.4f * (0.5f - 4.f)},
        {"the shortest path", 0.4f, 1, false, 4.f + 0.4f * shortDelta},
        {"a factor of 0 does not blend", 0.f, 1, false, 4.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimInfo info;
        play(info, {{m_walk, 1.f}}, 10.f);
        info.SetFrame();
        // Must follow the SetFrame of walk and come before that of wave: it freezes the pose
        // evaluated last as the one to blend with.
        info.setPrev(c.factor);
        info.m_shortestAngleBlend = c.shortest;
        play(info, {{m_wave, 1.f}}, 0.f);
        info.SetFrame();
        // Polylines cannot be mixed like angles, so the names come whole from one side. Walk shows
        // one and wave none, which makes the size tell the side.
        EXPECT_EQ(info.m_currentFrame.m_polylineNames.size(), c.previousPolylines ? 1u : 0u);
        EXPECT_NEAR(bone(info, m_root).m_angleLocal, c.rootAngle, Eps);
        if (c.factor > 0.f) {
            // The arm goes from -1 toward 1, a difference of 2. That is less than half a turn, so
            // the same formula holds with and without the shortest path. At 0.6 the arm ends at
            // 0.2.
            EXPECT_NEAR(bone(info, m_arm).m_angleLocal, -1.f + c.factor * 2.f, Eps);
            // Scale blends linearly between the frames, from wave's 1 to walk's 2, so 0.4 gives
            // 1.4. This differs from the weights within a play list, which multiply.
            EXPECT_NEAR(bone(info, m_root).m_scale.x, 1.f * (1.f - c.factor) + 2.f * c.factor, Eps);
        }
    }
    // clearPrev ends the blend.
    AnimInfo info;
    play(info, {{m_walk, 1.f}}, 10.f);
    info.SetFrame();
    info.setPrev(0.6f);
    info.clearPrev();
    // A negative factor marks that there is no previous frame.
    EXPECT_LT(info.m_prevFactor, 0.f);
    play(info, {{m_wave, 1.f}}, 0.f);
    info.SetFrame();
    EXPECT_NEAR(bone(info, m_root).m_angleLocal, 4.f, Eps);
}

TEST_F(AnimInfoTest, MinimalModeTouchesOnlyTheMinimalListAndDoesNotBlend) {
    const i32 tail = m_sb.bone("tail", m_root); // on no polyline: outside the minimal list
    // The skeleton is fetched again after the bone is added, and the size check proves that the
    // new bone stayed off the minimal list.
    m_skeleton = &m_sb.skeleton();
    ASSERT_EQ(m_skeleton->getMinimalList().size(), 2u);
    tools::TrackBuilder b;
    TrackRig::milli(b);
    b.bone({milliKey(0, 100, 0, 0)});
    b.bone({milliKey(0, 200, 0, 0)});
    // The third bone entry belongs to tail. If minimal mode sampled it, its angle would be 0.3 x 2
    // = 0.6 below.
    b.bone({milliKey(0, 300, 0, 0)});
    AnimTrackExt& ext = m_rig.add(b, m_skeleton, "anim/three.anm");
    AnimInfo info;
    play(info, {{&ext, 1.f}}, 0.f);
    info.SetFrame();
    // Leaves a previous frame with root 0.1 and a factor of one half. A blend would give 0.15 for
    // the root, so the 0.2 expected below shows that minimal mode ignores it.
    info.setPrev(0.5f);
    info.m_minimal = 1;
    play(info, {{&ext, 2.f}}, 0.f);
    info.SetFrame();
    EXPECT_NEAR(bone(info, m_root).m_angleLocal, 0.2f, Eps); // no blend toward 0.1
    EXPECT_NEAR(bone(info, m_arm).m_angleLocal, 0.4f, Eps);
    EXPECT_NEAR(bone(info, tail).m_angleLocal, 0.f, Eps); // rest pose only
}

TEST_F(AnimInfoTest, LocalToWorldPlacesTheRootAtThePositionScaledTurnedAndMirrored) {
    struct Case {
        const char* name;
        int flipped;
        u32 trackFlags;
        f32 angle;
        Vec2d scale;
        int useRootPos;
        Vec2d rootEnd;
        int mirror;
    };
    // Root of length 1 at rest, the actor at (10, 20).
    const Case cases[] = {
        {"plain", 1, 2, 0.f, {1.f, 1.f}, 0, {11.f, 20.f}, 0},
        {"scaled", 1, 2, 0.f, {2.f, 3.f}, 0, {12.f, 20.f}, 0},
        {"turned", 1, 2, HalfPi, {1.f, 1.f}, 0, {10.f, 21.f}, 0},
        {"flipped on a right-facing track", 0, 2, 0.f, {1.f, 1.f}, 0, {9.f, 20.f}, 1},
        {"flipped on a left-facing track", 1, 0, 0.f, {1.f, 1.f}, 0, {9.f, 20.f}, 1},
        {"not flipped on a left-facing track", 0, 0, 0.f, {1.f, 1.f}, 0, {11.f, 20.f}, 0},
        {"flipped and turned", 0, 2, HalfPi, {2.f, 2.f}, 0, {10.f, 18.f}, 1},
        {"from the root position", 1, 2, 0.f, {2.f, 2.f}, 1, {12.f, 20.f}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tools::TrackBuilder b;
        TrackRig::milli(b);
        b.bone({milliKey(0, 0, 500, 0)}); // the root moved by (0.5, 0): still ends at the position
        b.bone({});
        b.track().m_flags = c.trackFlags;
        AnimTrackExt& ext = m_rig.add(b, m_skeleton, "anim/pose.anm");
        AnimInfo info;
        play(info, {{&ext, 1.f}}, 0.f);
        info.m_position = Vec2d(10.f, 20.f);
        info.m_flipped = c.flipped;
        info.m_angle = c.angle;
        info.m_scale = c.scale;
        info.SetFrame();
        if (c.useRootPos) {
            // Converts the pose a second time, after SetFrame has already done so. The end must
            // still be at 10 + 2 = 12; a scale applied on top of the first would put it at 14.
            ASSERT_TRUE(info.ComputeBonesFromLocalToWorld(1));
        }
        EXPECT_NEAR(bone(info, m_root).m_pos.x, 10.f, Eps);
        EXPECT_NEAR(bone(info, m_root).m_pos.y, 20.f, Eps);
        EXPECT_NEAR(bone(info, m_root).m_posEnd.x, c.rootEnd.x, Eps);
        EXPECT_NEAR(bone(info, m_root).m_posEnd.y, c.rootEnd.y, Eps);
        EXPECT_EQ(info.m_globalData.m_mirror, c.mirror);
    }
    AnimInfo none;
    EXPECT_FALSE(none.ComputeBonesFromLocalToWorld(0)); // no track, no skeleton
}

TEST_F(AnimInfoTest, PolylineRunsAreMadeOnceAndFollowThePose) {
    AnimInfo info;
    play(info, {{m_walk, 1.f}}, 0.f);
    info.m_position = Vec2d(5.f, 0.f);
    info.m_flipped = 1; // a right-facing track drawn unmirrored
    info.SetFrame();
    // The first request for a name makes its run of points. The sizes below show that the run is
    // reserved in the current and the previous frame alike, so both lists keep the same layout.
    Vec2d* edge = info.getPolylinePointBuffer(StringID("edge"), 0);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(info.getPolylinePointCount(StringID("edge")), 2u);
    EXPECT_EQ(info.getPolylinePointBuffer(StringID("edge"), 0), edge); // reused
    EXPECT_EQ(info.m_currentFrame.m_polylinePoints.size(), 2u);
    EXPECT_EQ(info.m_prevFrame.m_polylinePoints.size(), 2u);
    EXPECT_EQ(info.getPolylinePointBuffer(StringID("absent"), 0), nullptr);
    // The arm's origin and tip, at the root's tip: (6, 0) and (7, 0).
    EXPECT_NEAR(edge[0].x, 6.f, Eps);
    EXPECT_NEAR(edge[1].x, 7.f, Eps);
    info.m_position = Vec2d(5.f, 3.f);
    info.SetFrame();
    // The run is requested again after the pose has moved and must hold the new positions. The
    // list still has 2 points, so a new evaluation refills the run rather than adding another.
    edge = info.getPolylinePointBuffer(StringID("edge"), 0);
    EXPECT_NEAR(edge[1].y, 3.f, Eps);
    EXPECT_EQ(info.m_currentFrame.m_polylinePoints.size(), 2u);
}

TEST_F(AnimInfoTest, APolylineOfAnotherSkeletonWithMorePointsGetsARunOfItsOwn) {
    AnimInfo info;
    // This AnimInfo is kept for the whole test, so the run of 2 points made here still exists when
    // the second skeleton asks for the same name.
    play(info, {{m_walk, 1.f}}, 0.f);
    info.SetFrame();
    ASSERT_NE(info.getPolylinePointBuffer(StringID("edge"), 0), nullptr);
    // A second skeleton whose "edge" has four points.
    tools::SkeletonBuilder other;
    const i32 root = other.bone("root");
    const i32 arm = other.bone("arm", root);
    other.rest(root).m_posLocal = Vec2d(0.f, 1.f);
    const u32 edge = other.polyline("edge");
    // Four points at 0, 1/3, 2/3 and 1 along the arm, twice as many as the existing run holds.
    for (int i = 0; i < 4; ++i)
        other.point(edge, arm, Vec2d(f32(i) / 3.f, 0.f));
    tools::TrackBuilder b;
    TrackRig::milli(b);
    b.bone({milliKey(0, 0, 0, 0)});
    b.bone({milliKey(0, 0, 0, 0)});
    b.polylineFrame(0.f, {"edge"});
    AnimTrackExt& ext = m_rig.add(b, &other.skeleton(), "anim/other.anm");
    play(info, {{&ext, 1.f}}, 0.f);
    info.SetFrame();
    EXPECT_EQ(info.getPolylinePointCount(StringID("edge")), 4u);
    // The old 2 points plus a new run of 4. Reusing the old run because its name matches would
    // write 2 points past its end.
    EXPECT_GE(info.m_currentFrame.m_polylinePoints.size(), 6u); // never written past its run
    EXPECT_EQ(info.m_prevFrame.m_polylinePoints.size(), info.m_currentFrame.m_polylinePoints.size());
}

TEST_F(AnimInfoTest, ABoneMaskShorterThanThePoseSkipsTheBonesPastItsEnd) {
    AnimInfo info;
    play(info, {{m_walk, 1.f}}, 10.f);
    // The mask holds an entry for the root only. The arm, at index 1, lies past its end and counts
    // as masked out, so it keeps its rest angle 0 instead of walk's 1 rad.
    info.m_frameInfo[0].m_boneMask.push_back(1);
    info.SetFrame();
    EXPECT_NEAR(bone(info, m_root).m_angleLocal, 0.5f, Eps);
    EXPECT_NEAR(bone(info, m_arm).m_angleLocal, 0.f, Eps);
}

} // namespace animinfotest
